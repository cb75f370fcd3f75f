// gameUnits: the game's framework units for tests and benchmarks.
// Depends on the framework units, the script unit and fakeOpenAL.
#include "tests/support/gameUnits.h"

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
#include "tests/support/fakeOpenAL.h"

void GameUnitsStart() {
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
    AudioOpenALSetTable(&FakeOpenALTable());
    AudioUnitInitialization();
    StateUnitInitialization();
    MatUnitInitialization();
    ScriptUnitInitialization();
}

void GameUnitsStop() {
    ScriptUnitFinalization();
    MatUnitFinalization();
    StateUnitFinalization();
    AudioUnitFinalization();
    AudioOpenALSetTable(nullptr);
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
