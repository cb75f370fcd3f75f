// UntGameScreenshot: saving the frame as a picture. Depends on UntGameThread.
#include "game/UntGameThread.h"

void GameScreenshot() {}
