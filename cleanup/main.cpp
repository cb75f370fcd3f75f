// Cleanup: run when the game is uninstalled. Shows the dialog and deletes
// what the player chose, and the log in any case.
#include "cleanup/UntCleanupWindow.h"
#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformCommandLine.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    PlatformCommandLineSet(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    DataFileUnitInitialization();
    LogUnitInitialization();
    UtilUnitInitialization();
    {
        // Without a display the toolkit ends the program here, before the
        // form has looked at or deleted anything.
        cleanupWindow dialog("Zorph V: Cleanup");
        dialog.run();
    }
    UtilUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
    return 0;
}
