// UntGameLevelHud: the HUD script with the level map over it, and the
// indicators the map-reveal cheat adds. Depends on zukModel, OpenGL and the
// script runtime.
#include "game/UntGameThread.h"

#include "framework/zukModel.h"
#include "script/zukScript.h"

#include <GL/gl.h>

namespace {

// Pick-ups, or the enemies still standing, of the draw list at their cells.
void revealEntities(bool enemies) {
    for (const drawListEntry& item : GameDrawList) {
        if (item.entity == 0) {
            break;
        }
        const entity& e = GameLevel.entities[static_cast<size_t>(item.entity)];
        const bool shown =
            enemies ? (e.type == 5 || e.type == 6) && e.state > 0 : e.type >= 2 && e.type <= 4;
        if (shown) {
            GameRenderMapIndicator(game.models.map[enemies ? mapModelEnemy : mapModelItem],
                                   e.column - 0.5, e.row - 0.5);
        }
    }
}

} // namespace

// The HUD script leaves its 2D projection current; the map and its
// indicators go over it, items under enemies, the player on top.
void GameRenderHud() {
    ScriptRender(game.scripts.hud, game.display);
    glPushMatrix();
    glTranslated(886, 10, 0);
    ModelDraw(game.models.map[mapModelMap]);
    if (game.cheats.mapReveal) {
        revealEntities(false);
        revealEntities(true);
    }
    GameRenderMapIndicator(game.models.map[mapModelPlayer], game.playerX, game.playerZ);
    glPopMatrix();
}
