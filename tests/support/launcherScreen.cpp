// launcherScreen: the launcher on the test's screen. Depends on the
// launcher's art, screenPixels and desktopInput.
#include "tests/support/launcherScreen.h"

#include "game/UntMainArt.h"
#include "tests/support/desktopInput.h"
#include "tests/support/screenPixels.h"

uint32_t LauncherPixel(int32_t x, int32_t y) {
    uint32_t colour = 0;
    screenPixel(launcherLeft + x, launcherTop + y, colour);
    return colour;
}

bool LauncherShown() {
    return LauncherPixel(129, 60) ==
           (launcherArtBackground[60 * launcherArtBackgroundWidth + 137] & 0xFFFFFFu);
}

bool LauncherClick(int32_t x, int32_t y) { return pointerClick(launcherLeft + x, launcherTop + y); }
