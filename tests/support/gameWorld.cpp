// gameWorld: the tests' access to the game world.
#include "tests/support/gameWorld.h"

#include "game/UntGameTick.h"

gameWorld& TestWorld() { return GameWorldEdit(); }

entity& TestEntity(int32_t slot) { return EditEntity(slot); }

void TestWorldClear() { GameWorldEdit() = gameWorld(); }
