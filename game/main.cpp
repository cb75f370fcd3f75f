// Vornhal: starts the application and the units in their fixed order, shows
// the launcher and runs until it closes, then finalises them in reverse.
#include "game/UntMain.h"
#include "platform/platformApp.h"
#include "platform/platformCommandLine.h"
#include "platform/platformError.h"

#include <cstdio>

namespace {

// The launcher waits for events; this bounds the wait so that changes of
// the desktop are still noticed.
constexpr uint32_t launcherWaitMs = 100;

} // namespace

int main(int argc, char** argv) {
    PlatformCommandLineSet(std::vector<std::string>(argv + 1, argv + argc));
    if (!PlatformAppStart()) {
        std::fprintf(stderr, "Vornhal: %s\n", PlatformErrorGetText().c_str());
        return 1;
    }
    MainUnitsInitialise();
    PlatformAppSetTitle(TmainForm::caption);
    mainForm = new TmainForm();
    mainForm->Show();
    // The launcher's handlers run the game itself; the program ends with it.
    while (!mainForm->Closed()) {
        PlatformAppWaitEvent(launcherWaitMs);
        PlatformAppProcessMessages();
    }
    delete mainForm;
    mainForm = nullptr;
    MainUnitsFinalise();
    PlatformAppStop();
    return 0;
}
