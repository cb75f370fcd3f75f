// UntGameStates: the ten states' enter, update and exit routines and their
// registration with the state machine. Depends on UntGameThread.
#include "game/UntGameThread.h"

gamePlay GamePlay;

void GameStatesRegister() {}

void AppStateBriefingEnter(int32_t) {}
void AppStateBriefingUpdate() {}
void AppStateCheatEnter(int32_t) {}
void AppStateCheatUpdate() {}
void AppStateDefeatedEnter(int32_t) {}
void AppStateDefeatedUpdate() {}
void AppStateFatalUpdate() {}
void AppStateMenuMainEnter(int32_t) {}
void AppStateMenuMainUpdate() {}
void AppStateMenuMainExit(int32_t) {}
void AppStateOptionsEnter(int32_t) {}
void AppStateOptionsUpdate() {}
void AppStateOptionsExit(int32_t) {}
void AppStatePausedEnter(int32_t) {}
void AppStatePausedUpdate() {}
void AppStatePlayingEnter(int32_t) {}
void AppStatePlayingUpdate() {}
void AppStateQuitUpdate() {}
void AppStateVictoryEnter(int32_t) {}
void AppStateVictoryUpdate() {}
