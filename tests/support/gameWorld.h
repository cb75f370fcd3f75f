// gameWorld: the game world as the tests set it up and read it back; the one
// way a test or a benchmark reaches the world for writing.
#pragma once

#include "game/UntGameWorld.h"

#include <cstdint>

gameWorld& TestWorld();
entity& TestEntity(int32_t slot);
// The world as before any level: no board, no entities, the player at the
// origin, an empty draw list.
void TestWorldClear();
