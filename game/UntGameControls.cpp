// UntGameControls: the game's control sets and their defaults.
// Depends on UntGameThread and zukInput.
#include "game/UntGameThread.h"

void GameControlsInit() {}
