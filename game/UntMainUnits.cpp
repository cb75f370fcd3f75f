// UntMain: the framework and script units the program starts, in their fixed
// order, and their finalisation in reverse. Depends on every unit's header.
#include "game/UntMain.h"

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
#include "script/zukScript.h"

void MainUnitsInitialise() {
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
    ScriptUnitInitialization();
}

void MainUnitsFinalise() {
    // The volumes and control sets that the units save go out as one
    // rewrite (with the game's settings, when a game's shut-down left its
    // group open: the settings unit ends that one).
    IniWriteGroupBegin();
    ScriptUnitFinalization();
    MatUnitFinalization();
    StateUnitFinalization();
    AudioUnitFinalization();
    GraphicsUnitFinalization();
    InputUnitFinalization();
    IniWriteGroupEnd();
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
