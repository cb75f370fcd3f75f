// UntGameLevelView: the 3D view of the level: perspective camera at the
// player's eye, the level model, then the entities of the draw list as
// camera-facing quads and egg splats. Depends on zukModel, OpenGL and GLU.
#include "game/UntGameDraw.h"
#include "game/UntGameLevelFrustum.h"
#include "game/UntGameLevelOrder.h"
#include "game/UntGameStates.h"
#include "game/UntGameWorld.h"

#include "framework/zukModel.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

int32_t sprite(int32_t index) { return game.models.sprites[static_cast<size_t>(index)]; }

// The entity's model when it faces the camera, 0 when it draws none.
int32_t billboardModel(const entity& e) {
    switch (e.type) {
        case entityKind::nestEgg:
            return sprite(spriteNestEgg);
        case entityKind::eggCarton:
            return sprite(spriteCarton);
        case entityKind::healthPack:
            return sprite(spriteHealth);
        case entityKind::smallEnemy:
            return e.frame >= 1 && e.frame <= 7 ? sprite(spriteChicken1 + e.frame - 1) : 0;
        case entityKind::boss:
            return e.frame >= 1 && e.frame <= 6 ? sprite(spriteScrambler1 + e.frame - 1) : 0;
        default:
            return 0;
    }
}

void drawBillboard(int32_t modelId) {
    glRotated(-WorldPlayer().viewAngle, 0, 1, 0);
    ModelDraw(modelId);
}

// Frames 1 to 4 are the egg in flight; 5 to 8 its splat, turned into one of
// the four wall directions and faded by its alpha.
void drawEgg(const entity& e) {
    static constexpr int32_t flight[4] = {spriteEgg1, spriteEgg1 + 1, spriteEgg1 + 2,
                                          spriteEgg1 + 1};
    glTranslated(e.x, 0, e.z);
    if (e.frame >= 1 && e.frame <= 4) {
        drawBillboard(sprite(flight[e.frame - 1]));
    } else if (e.frame >= 5 && e.frame <= 8) {
        const int32_t splat = sprite(spriteSplatter);
        glRotated(90.0 * (e.frame - 5), 0, 1, 0);
        ModelColorSet(splat, 255, 255, 255, e.splatAlpha);
        ModelDraw(splat);
        ModelColorSet(splat, 255, 255, 255, 255);
    }
}

// Pick-ups stand at their cell's centre, enemies where they walk.
void drawEntity(const entity& e) {
    switch (e.type) {
        case entityKind::nestEgg:
        case entityKind::eggCarton:
        case entityKind::healthPack:
            glTranslated(e.column - 0.5, 0, e.row - 0.5);
            drawBillboard(billboardModel(e));
            break;
        case entityKind::smallEnemy:
        case entityKind::boss:
            glTranslated(EntityX(e), 0, EntityZ(e));
            drawBillboard(billboardModel(e));
            break;
        case entityKind::playerEgg:
        case entityKind::enemyEgg:
            drawEgg(e);
            break;
        default:
            break;
    }
}

} // namespace

void GameRenderLevel() {
    const gamePlayer& player = WorldPlayer();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(levelViewFov, levelViewAspect, levelViewNear, levelViewFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(player.viewAngle, 0, 1, 0);
    glTranslated(-player.x, player.bob - 0.2, -player.z);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    LevelDrawModel({.x = player.x, .z = player.z, .angle = player.viewAngle});
    // Entities are drawn far to near and blend over each other.
    glDepthMask(GL_FALSE);
    for (const drawListEntry& item : GameWorld().drawList) {
        if (item.entity == 0) {
            break;
        }
        glPushMatrix();
        drawEntity(WorldEntity(item.entity));
        glPopMatrix();
    }
    glDepthMask(GL_TRUE);
}
