// UntGameRoutines: the routines the scripts call, registered by name.
// Depends on UntGameThread and the script runtime.
#include "game/UntGameThread.h"

void GameRoutinesRegister() {}
