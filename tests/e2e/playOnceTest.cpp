// Play taken once, on an X server without a window manager: a double-click
// on Play, another click on it and Return over the launcher while the
// acceleration question is open all come before the main menu is shown, so
// the menu (whose Hard button lies where Play was) acts on none of them.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/launcherScreen.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const caption = "Zorph V: Kelvaroon";

class PlayOnce : public Journey {};

TEST_F(PlayOnce, PressesBeforeTheMainMenuShowsDoNothing) {
    // The system's own question box, answered as a player answers it.
    run.setEnvironment("ZUK_MESSAGEBOX_ANSWER", "");
    ASSERT_NO_FATAL_FAILURE(Launch());
    screenRect launcherRect;
    ASSERT_TRUE(windowRect(launcher, launcherRect));
    const int32_t playX = launcherRect.left + 128;
    const int32_t playY = launcherRect.top + 228;
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(playX) + " " + std::to_string(playY)));
    ASSERT_TRUE(xdotool("click --repeat 2 --delay 120 1"));
    unsigned long box = 0;
    screenRect boxRect;
    ASSERT_TRUE(eventually([&] { return messageBoxShown(caption, box, boxRect); })) << run.log();
    ASSERT_TRUE(playY < boxRect.top || playY >= boxRect.top + boxRect.height)
        << "the question covers Play";
    ASSERT_TRUE(pointerClick(playX, playY));
    ASSERT_TRUE(focusWindow(launcher));
    ASSERT_TRUE(keyPress("Return"));
    ASSERT_TRUE(focusWindow(box));
    ASSERT_TRUE(keyPress("Return"));

    ASSERT_NE(window = gameWindowShown(1024, 768), 0u) << run.log();
    ASSERT_TRUE(windowRect(window, area));
    ASSERT_TRUE(Shows("mainmenu", "OPTIONS")) << run.log();
    // A frame that draws the pointer where it was moved to has taken every
    // input made before it.
    const screenRect away = Letterboxed({80, 620, 1, 1});
    ASSERT_NO_FATAL_FAILURE(PointerTo(away.left, away.top));
    Shot("play-once");
    EXPECT_TRUE(IsShown("mainmenu", "OPTIONS"));
    run.terminate();
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_THAT(run.log(), Not(HasSubstr(ReadFromDisk("Bin\\Menus\\Scripts\\briefing.vmc"))));
    EXPECT_THAT(run.log(), Not(HasSubstr("Error: "))) << run.log();
}

} // namespace
