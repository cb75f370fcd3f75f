// UntGameTick: what the tick's and the level loading's files share: the world
// open for writing and the tick's steps. Internal to those files (and the
// tests' world helper). Depends on UntGameWorld.
#pragma once

#include "game/UntGameWorld.h"

#include <cstdint>

// The world for its writers.
gameWorld& GameWorldEdit();

// Corrects a proposed position at the walls and live enemies of the old cell.
void GamePlayerCollide(double& x, double& z, double oldX, double oldZ);
void GamePlayerBob(bool running, double x, double z);
void GamePlayerTossEgg();

void GamePickupsUpdate();
void GameEnemiesUpdate();
void GameEggsUpdate();
bool GameEnemySeesPlayer(int32_t index);
// -1 the player hit (enemy eggs), the index of a hit enemy (player eggs), 0.
int32_t GameEggHitTest(entityKind eggType, double x, double z);
void GameHudSetEnemies();

// Shorthands of the world's parts for writing.
inline levelData& EditLevel() { return GameWorldEdit().level; }
inline gamePlayer& EditPlayer() { return GameWorldEdit().player; }
inline entity& EditEntity(int32_t slot) {
    return GameWorldEdit().level.entities[static_cast<size_t>(slot)];
}
