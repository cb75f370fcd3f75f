// The options' mode arrows in full screen, each on an X server of one size
// alone, which lists that mode alone, with a real window manager (openbox,
// started by the test) and without: the arrows change nothing and full
// screen stays after each. Full screen turned off then gives back the window
// it replaced, its whole frame on the screen, centred.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/windowManager.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const caption = "Zorph V: Kelvaroon";

struct arrowsSetup {
    bool manager;
    // The server's size, its only mode.
    int32_t screenWidth;
    int32_t screenHeight;
    // Where full screen turned off puts the first run's 1024 x 768 window.
    int32_t windowLeft;
    int32_t windowTop;
};

class FullScreenArrows : public Journey {
  protected:
    // The full-screen window at the screen's corner, without a frame (the
    // manager takes the frame away after the window has its place).
    void TakeFullScreen(const arrowsSetup& setup) {
        const bool full = eventually([&] {
            window = shownWindow(caption, setup.screenWidth, setup.screenHeight);
            frameSides frame;
            return window != 0 && windowRect(window, area) && area.left == 0 && area.top == 0 &&
                   (!windowFrame(window, frame) || frame.top == 0);
        });
        if (!full) {
            Shot("not-full-screen-" + std::to_string(setup.screenWidth));
            FAIL() << "not full screen\n" << run.log();
        }
        ASSERT_TRUE(focusWindow(window));
    }

    // The 1024 x 768 window at its place, its whole frame on the screen.
    void TakeWindow(const arrowsSetup& setup) {
        frameSides frame;
        const bool placed = eventually([&] {
            window = shownWindow(caption, 1024, 768);
            frame = {};
            return window != 0 && windowRect(window, area) && area.left == setup.windowLeft &&
                   area.top == setup.windowTop &&
                   (!setup.manager || (windowFrame(window, frame) && frame.top > 0));
        });
        if (!placed) {
            Shot("not-placed-" + std::to_string(setup.screenWidth));
            FAIL() << "no 1024x768 window at " << setup.windowLeft << ", " << setup.windowTop
                   << ": at " << area.left << ", " << area.top << "\n"
                   << run.log();
        }
        EXPECT_GE(area.left - frame.left, 0);
        EXPECT_GE(area.top - frame.top, 0);
        EXPECT_LE(area.left + area.width + frame.right, setup.screenWidth);
        EXPECT_LE(area.top + area.height + frame.bottom, setup.screenHeight);
        ASSERT_TRUE(focusWindow(window));
    }

    // A frame that draws the pointer moved off the buttons has taken the
    // click before the move.
    void PointerOffTheButtons() {
        const screenRect away = Letterboxed({80, 620, 1, 1});
        ASSERT_NO_FATAL_FAILURE(PointerTo(away.left, away.top));
    }

    // Clicks Full screen. The switch ends with the cursor put back on the
    // button, where the new picture has it; until the game draws its pointer
    // there a move may be put back.
    void SwitchFullScreen(const std::function<void()>& takeWindow) {
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("optionsMenu", "FULL_SCREEN"));
        ASSERT_NO_FATAL_FAILURE(takeWindow());
        const screenRect clicked = Centre("optionsMenu", "FULL_SCREEN");
        ASSERT_NO_FATAL_FAILURE(PointerRestsAt(clicked.left, clicked.top));
        ASSERT_NO_FATAL_FAILURE(PointerOffTheButtons());
    }

    void Visit(const arrowsSetup& setup) {
        const std::string screen =
            std::to_string(setup.screenWidth) + "x" + std::to_string(setup.screenHeight);
        std::unique_ptr<WindowManagerProcess> manager;
        if (setup.manager) {
            manager = std::make_unique<WindowManagerProcess>();
            ASSERT_TRUE(manager->running()) << "openbox did not start";
        }
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(OpenOptions(1024, 768));
        ASSERT_NO_FATAL_FAILURE(SwitchFullScreen([&] { TakeFullScreen(setup); }));
        // The mode's line and Full screen's value, as full screen shows them.
        const screenRect lines = Letterboxed({100, 168, 340, 96});
        const std::vector<uint32_t> fullScreenLines = Region(lines);
        for (const char* arrow : {"NEXT_MODE", "PREVIOUS_MODE"}) {
            ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("optionsMenu", arrow));
            // A frame after the click has taken it.
            ASSERT_NO_FATAL_FAILURE(PointerOffTheButtons());
            ASSERT_NO_FATAL_FAILURE(TakeFullScreen(setup)) << arrow;
            EXPECT_TRUE(Region(lines) == fullScreenLines) << arrow << " changed the lines";
        }
        Shot("full-screen-arrows-" + screen + (setup.manager ? "-managed" : ""));
        ASSERT_NO_FATAL_FAILURE(SwitchFullScreen([&] { TakeWindow(setup); }));
        Shot("full-screen-arrows-" + screen + (setup.manager ? "-managed" : "") + "-off");
        run.terminate();
        EXPECT_EQ(run.wait(), 0) << run.errors();
        EXPECT_THAT(run.log(), Not(HasSubstr("playing windowed"))) << run.log();
        EXPECT_THAT(run.log(), Not(HasSubstr("Error: "))) << run.log();
        for (const char* saved : {"Width=1024\r\n", "Height=768\r\n", "Fullscreen=No\r\n"}) {
            EXPECT_THAT(run.settings(), HasSubstr(saved));
        }
    }
};

// Full screen takes the screen's one mode; off, the window gets back the
// 1024 x 768 it had, centred.
TEST_F(FullScreenArrows, UnderAManagerOnOneMode) { Visit({true, 1920, 1080, 448, 156}); }

TEST_F(FullScreenArrows, WithoutAManagerOnOneMode) { Visit({false, 1366, 768, 171, 0}); }

} // namespace
