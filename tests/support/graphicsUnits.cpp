// graphicsUnits: the framework units under a graphics display.
// Depends on the framework units and platformCommandLine.
#include "tests/support/graphicsUnits.h"

#include "framework/zukDataFile.h"
#include "framework/zukFont.h"
#include "framework/zukGraphics.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"
#include "platform/platformCommandLine.h"

// Stores the command line first, then initialises the framework units one by one with graphics
// last. The stop function walks the same list backwards, so a unit added to one belongs at the
// mirrored place in the other.
void GraphicsUnitsStart(const std::vector<std::string>& switches) {
    PlatformCommandLineSet(switches);
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    FontUnitInitialization();
    ModelUnitInitialization();
    GraphicsUnitInitialization();
}

// The switches given at the start stay set.
void GraphicsUnitsStop() {
    GraphicsUnitFinalization();
    ModelUnitFinalization();
    FontUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
}
