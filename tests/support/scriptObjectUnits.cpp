// Starts and stops the units that script objects need.
#include "tests/support/scriptObjectUnits.h"

#include "framework/zukDataFile.h"
#include "framework/zukFont.h"
#include "framework/zukGraphics.h"
#include "framework/zukIni.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukMat.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"
#include "script/zukScript.h"

namespace {

// Starts the units in a fixed order and stops them in exactly the reverse one, so that each unit
// goes down before those started ahead of it. Whether graphics took part is kept in this flag,
// which lets the stop function leave it out without being told. The flag describes the latest
// start only, so a start needs its stop before the next start.
bool graphicsStarted = false;

} // namespace

void scriptObjectUnitsStart(bool graphics) {
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    IniUnitInitialization();
    InputUnitInitialization();
    FontUnitInitialization();
    ModelUnitInitialization();
    graphicsStarted = graphics;
    if (graphics) {
        GraphicsUnitInitialization();
    }
    MatUnitInitialization();
    ScriptUnitInitialization();
}

void scriptObjectUnitsStop() {
    ScriptUnitFinalization();
    MatUnitFinalization();
    if (graphicsStarted) {
        GraphicsUnitFinalization();
    }
    ModelUnitFinalization();
    FontUnitFinalization();
    InputUnitFinalization();
    IniUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
}
