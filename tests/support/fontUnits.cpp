// Starts and stops the units that fonts and mats need.
#include "tests/support/fontUnits.h"

#include "framework/zukDataFile.h"
#include "framework/zukFont.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"

// Starts the framework units one after another; fontUnitsStop ends them in exactly the reverse
// order, so each unit goes while those started before it are still up.
void fontUnitsStart() {
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    FontUnitInitialization();
    ModelUnitInitialization();
}

void fontUnitsStop() {
    ModelUnitFinalization();
    FontUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
}
