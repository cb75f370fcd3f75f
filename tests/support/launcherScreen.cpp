// launcherScreen: finding the launcher and the render window by caption and
// size. Depends on desktopInput, screenPixels and the program harness's wait.
#include "tests/support/launcherScreen.h"

#include "tests/support/desktopInput.h"
#include "tests/support/programHarness.h"
#include "tests/support/screenPixels.h"

namespace {

const char* const caption = "Zorph V: Kelvaroon";

} // namespace

bool launcherClickPlay() {
    if (!eventually([] { return shownWindow(caption, 259, 308) != 0; })) {
        return false;
    }
    return pointerClick(launcherScreenLeft + 62 + 66, launcherScreenTop + 215 + 13);
}

unsigned long gameWindowShown(int32_t width, int32_t height) {
    unsigned long window = 0;
    eventually([&] {
        window = shownWindow(caption, width, height);
        return window != 0;
    });
    return window;
}
