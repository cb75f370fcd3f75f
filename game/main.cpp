// Vornhal: starts the application and the framework units in their fixed
// order, runs until the launcher closes, then finalises them in reverse.
#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukFont.h"
#include "framework/zukGraphics.h"
#include "framework/zukImage.h"
#include "framework/zukImageGIF.h"
#include "framework/zukImageJPG.h"
#include "framework/zukIni.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukMat.h"
#include "framework/zukMath.h"
#include "framework/zukModel.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "platform/platformApp.h"
#include "platform/platformCommandLine.h"
#include "platform/platformError.h"

#include <cstdio>

namespace {

void unitsInitialise() {
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    MathUnitInitialization();
    ImageJPGUnitInitialization();
    ImageGIFUnitInitialization();
    ImageUnitInitialization();
    FontUnitInitialization();
    ModelUnitInitialization();
    IniUnitInitialization();
    InputUnitInitialization();
    GraphicsUnitInitialization();
    AudioUnitInitialization();
    StateUnitInitialization();
    MatUnitInitialization();
}

void unitsFinalise() {
    MatUnitFinalization();
    StateUnitFinalization();
    AudioUnitFinalization();
    GraphicsUnitFinalization();
    InputUnitFinalization();
    IniUnitFinalization();
    ModelUnitFinalization();
    FontUnitFinalization();
    ImageUnitFinalization();
    ImageGIFUnitFinalization();
    ImageJPGUnitFinalization();
    MathUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
}

} // namespace

int main(int argc, char** argv) {
    PlatformCommandLineSet(std::vector<std::string>(argv + 1, argv + argc));
    if (!PlatformAppStart()) {
        std::fprintf(stderr, "Vornhal: %s\n", PlatformErrorGetText().c_str());
        return 1;
    }
    unitsInitialise();
    PlatformAppSetTitle("Zorph V: Kelvaroon");
    unitsFinalise();
    PlatformAppStop();
    return 0;
}
