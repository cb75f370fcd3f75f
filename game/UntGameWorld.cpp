// UntGameWorld: the one game world and what every reader may ask of an
// entity. Depends on nothing but the world's own types.
#include "game/UntGameTick.h"

namespace {

gameWorld world;

} // namespace

const gameWorld& GameWorld() { return world; }

gameWorld& GameWorldEdit() { return world; }

bool IsEnemy(const entity& e) {
    return e.type == entityKind::smallEnemy || e.type == entityKind::boss;
}

bool IsLiveEnemy(const entity& e) { return IsEnemy(e) && e.health > 0; }

bool IsPickup(const entity& e) {
    return e.type == entityKind::nestEgg || e.type == entityKind::eggCarton ||
           e.type == entityKind::healthPack;
}

bool IsEgg(const entity& e) {
    return e.type == entityKind::playerEgg || e.type == entityKind::enemyEgg;
}

double EntityX(const entity& e) { return e.column + e.subX / 63.0 - 1; }

double EntityZ(const entity& e) { return e.row + e.subZ / 63.0 - 1; }
