// Full screen on a first run, each on an X server of one size alone: the game
// starts in a 1024 x 768 window, the options screen's Full screen takes the
// server's mode where it lists no 1024 x 768, and the next run starts full
// screen in the mode taken and shows the options' display lines exactly as
// the first run showed them after the click.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/screenObjects.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const caption = "Zorph V: Kelvaroon";

class FullScreen : public Journey {
  protected:
    // The render window of that size, and the focus on it.
    void TakeWindow(int32_t width, int32_t height) {
        ASSERT_TRUE(eventually([&] { return shownWindow(caption, width, height) != 0; }))
            << run.log();
        window = shownWindow(caption, width, height);
        ASSERT_TRUE(windowRect(window, area));
        ASSERT_TRUE(focusWindow(window));
    }
    // The options' display lines: the mode's buttons and text, Full screen
    // and its value.
    std::vector<uint32_t> DisplayLines() const { return Region(Letterboxed({100, 168, 340, 96})); }

    // The first run's Full screen at a server of that size: the mode taken,
    // its log line (none where the server lists 1024 x 768), the settings
    // written; then the second run in that mode.
    void Visit(int32_t width, int32_t height) {
        const std::string taken = std::to_string(width) + "x" + std::to_string(height);
        const std::string line = "GameDisplaySetFullscreen - 1024x768 is not a mode of the "
                                 "monitor; taking " +
                                 taken + ".";
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(ClickCentredPlay());
        ASSERT_NO_FATAL_FAILURE(TakeWindow(1024, 768));
        ASSERT_TRUE(Shows("mainmenu", "OPTIONS")) << run.log();
        ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "OPTIONS", "optionsMenu", "BACK"));
        screenRect value;
        ASSERT_TRUE(screenObjectRect("optionsMenu", "FULLSCREENVALUE", value));
        const screenRect valueRect{value.left, value.top, 60, 28};
        const std::vector<uint32_t> off = Region(valueRect);
        ASSERT_NO_FATAL_FAILURE(ClickObject("optionsMenu", "FULL_SCREEN"));
        if (width != 1024) {
            ASSERT_TRUE(run.waitForLog(line)) << run.log();
        } else {
            ASSERT_TRUE(Changes(valueRect, off)) << run.log();
        }
        ASSERT_NO_FATAL_FAILURE(TakeWindow(width, height));
        EXPECT_EQ(area.left, 0);
        EXPECT_EQ(area.top, 0);
        // The window has its new size before the switch has ended; the switch
        // ends with the cursor on the button just clicked, where the picture
        // now has it. Until the game draws its pointer there, a move may be
        // put back.
        const screenRect clicked = Centre("optionsMenu", "FULL_SCREEN");
        ASSERT_NO_FATAL_FAILURE(PointerRestsAt(clicked.left, clicked.top));
        const screenRect away = Letterboxed({80, 620, 1, 1});
        ASSERT_NO_FATAL_FAILURE(PointerTo(away.left, away.top));
        const std::vector<uint32_t> shown = DisplayLines();
        Shot("full-screen-" + taken);
        run.terminate();
        EXPECT_EQ(run.wait(), 0) << run.errors();
        EXPECT_EQ(run.log().find("is not a mode") == std::string::npos, width == 1024) << run.log();
        for (const std::string& saved :
             {"Width=" + std::to_string(width) + "\r\n",
              "Height=" + std::to_string(height) + "\r\n", std::string("Fullscreen=Yes\r\n")}) {
            EXPECT_THAT(run.settings(), HasSubstr(saved));
        }

        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(ClickCentredPlay());
        ASSERT_NO_FATAL_FAILURE(TakeWindow(width, height));
        // The game reads the main menu once it has switched to full screen.
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\mainmenu.vmc"))) << run.log();
        // The menu starts its pointer where the cursor is: a second move,
        // drawn, shows that it reads the mouse and takes the click.
        const screenRect options = Centre("mainmenu", "OPTIONS");
        ASSERT_NO_FATAL_FAILURE(PointerTo(options.left + 3, options.top + 3));
        ASSERT_NO_FATAL_FAILURE(PointerTo(options.left, options.top));
        ASSERT_TRUE(xdotool("click 1"));
        // The pointer rests on the menu's button, far from the lines, until they show.
        EXPECT_TRUE(eventually([&] { return DisplayLines() == shown; }))
            << "the first run's lines after the click are not those of the mode taken";
        Shot("full-screen-" + taken + "-again");
        run.terminate();
        EXPECT_EQ(run.wait(), 0) << run.errors();
        EXPECT_THAT(run.log(), Not(HasSubstr("is not a mode"))) << run.log();
        EXPECT_THAT(run.log(), Not(HasSubstr("Error: "))) << run.log();
    }
};

TEST_F(FullScreen, At1024By768) { Visit(1024, 768); }

TEST_F(FullScreen, At1280By1024) { Visit(1280, 1024); }

TEST_F(FullScreen, At1920By1080) { Visit(1920, 1080); }

} // namespace
