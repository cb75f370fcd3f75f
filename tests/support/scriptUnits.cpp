// Starts and stops the units the script runtime needs.
#include "tests/support/scriptUnits.h"

#include "framework/zukDataFile.h"
#include "framework/zukIni.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "script/zukScript.h"
#include "tests/support/logLines.h"

// Starts six units, the script unit last, stops them again, and reads the logged errors back from
// the test's user data folder.
void scriptUnitsStart() {
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    IniUnitInitialization();
    InputUnitInitialization();
    ScriptUnitInitialization();
}

// The exact reverse of the start, so each unit stops while those started before it are still up.
void scriptUnitsStop() {
    ScriptUnitFinalization();
    InputUnitFinalization();
    IniUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
}

std::vector<std::string> ScriptUnitTest::logErrors() const {
    return logErrorLines(folders.userDataFolder());
}
