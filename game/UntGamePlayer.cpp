// UntGamePlayer: the player's fields, the simulation pass and the writers of
// health and eggs. Depends on UntGameThread.
#include "game/UntGameThread.h"

gamePlayer GamePlayer;

void GameUpdate() {}
void GamePlayerSetEggs(int32_t) {}
void GamePlayerSetHealth(int32_t) {}
