// UntMain: the screenshot of the current display, saved as a picture file.
// Depends on UntMain.
#include "game/UntMain.h"

void TmainForm::MainThreadDisplayScreenshot() {}
