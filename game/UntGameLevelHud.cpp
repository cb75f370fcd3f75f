// UntGameLevelHud: the HUD script with the level map over it, and the
// indicators the map-reveal cheat adds. Depends on zukModel, OpenGL and the
// script runtime.
#include "game/UntGameDraw.h"
#include "game/UntGameStates.h"
#include "game/UntGameWorld.h"

#include "framework/zukModel.h"
#include "script/zukScript.h"

#include <GL/gl.h>

namespace {

// Pick-ups, or the enemies still standing, of the draw list at their cells.
void revealEntities(bool enemies) {
    for (const drawListEntry& item : GameWorld().drawList) {
        if (item.entity == 0) {
            break;
        }
        const entity& e = WorldEntity(item.entity);
        const bool shown = enemies ? IsLiveEnemy(e) : IsPickup(e);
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
    const gamePlayer& player = WorldPlayer();
    ScriptRender(game.scripts.hud, game.display);
    glPushMatrix();
    glTranslated(886, 10, 0);
    ModelDraw(game.models.map[mapModelMap]);
    if (game.cheats.mapReveal) {
        revealEntities(false);
        revealEntities(true);
    }
    GameRenderMapIndicator(game.models.map[mapModelPlayer], player.x, player.z);
    glPopMatrix();
}
