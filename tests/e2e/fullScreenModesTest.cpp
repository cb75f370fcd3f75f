// The options' mode arrows in full screen on a 1280 x 1024 server that lists
// 1024 x 768 and 640 x 480 beside its own mode, with a real window manager
// (openbox, started by the test) and without: after each arrow the screen
// has the new mode and the window fills it at the corner, the picture and
// the game's pointer fitted to it; Full screen turned off at the end, clicked
// on the last mode's picture, gives a window of that size, centred.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/screenModes.h"
#include "tests/support/windowManager.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const caption = "Zorph V: Kelvaroon";

std::string sizeText(int32_t width, int32_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// An arrow and the mode it leads to.
struct modeStep {
    const char* button;
    int32_t width;
    int32_t height;
};

// Up to the screen's own mode, past the window sizes 1152 x 864 and
// 800 x 600, which full screen steps over, and on past either end.
const modeStep steps[] = {
    {"NEXT_MODE", 1280, 1024},    {"NEXT_MODE", 640, 480},     {"PREVIOUS_MODE", 1280, 1024},
    {"PREVIOUS_MODE", 1024, 768}, {"PREVIOUS_MODE", 640, 480},
};

// Each rebuild of the displays reads the menus' pictures again.
const std::string rebuilt = "File \"Bin\\Menus\\Images\\Next Mode 1.bmp\" read from disk.";

class FullScreenModes : public Journey {
  protected:
    // Where the last switch was clicked, in the window's pixels.
    screenRect clickedAt;

    // Clicks a button that switches the mode and waits until the switch has
    // run to its end: SDL puts the cursor back where it saw it last on the
    // way, which would undo a move made before. The rebuilds are counted once
    // a frame has drawn the pointer on the button: the screen's own reads
    // are in the log by then.
    void Switch(const char* button) {
        const screenRect on = Centre("optionsMenu", button);
        clickedAt = on;
        ASSERT_NO_FATAL_FAILURE(PointerTo(on.left + 3, on.top + 3));
        ASSERT_NO_FATAL_FAILURE(PointerTo(on.left, on.top));
        const int32_t rebuilds = countOf(run.log(), rebuilt);
        ASSERT_TRUE(xdotool("click 1"));
        ASSERT_TRUE(run.waitForLog(rebuilt, rebuilds + 1)) << button << "\n" << run.log();
    }

    // The game draws its pointer where the cursor is, at two places of the
    // letterboxed screen off its controls: the picture and the pointer's
    // mapping both take the whole window.
    void PictureFills() {
        const screenRect left = Letterboxed({80, 620, 1, 1});
        ASSERT_NO_FATAL_FAILURE(PointerTo(left.left, left.top));
        const screenRect right = Letterboxed({700, 600, 1, 1});
        ASSERT_NO_FATAL_FAILURE(PointerTo(right.left, right.top));
    }

    // Full screen turned on puts the cursor back on the button clicked, as
    // the new picture has it, once the switch is over; only then does a move
    // stay. An arrow leaves the cursor where it was in the window.
    void ShowsAllOfIt(const char* button) {
        const screenRect clicked =
            std::string(button) == "FULL_SCREEN" ? Centre("optionsMenu", button) : clickedAt;
        PointerRestsAt(clicked.left, clicked.top);
        if (!HasFatalFailure()) {
            PictureFills();
        }
        if (HasFatalFailure()) {
            Shot("full-screen-modes-no-pointer-" + sizeText(area.width, area.height));
        }
    }

    void Visit(bool managed) {
        std::unique_ptr<WindowManagerProcess> manager;
        if (managed) {
            manager = std::make_unique<WindowManagerProcess>();
            ASSERT_TRUE(manager->running()) << "openbox did not start";
        }
        const ScreenModes modes({{1024, 768}, {640, 480}});
        ASSERT_TRUE(modes.ok());
        // A saved size that is no mode, with no 800 x 600 listed to fall
        // back to, starts as a window: the switch to full screen then changes
        // the window's size, so the cursor put back on the button clicked
        // shows that the switch has ended.
        folders.writeFile(folders.programFolder() + "settings.ini",
                          "[Video]\r\nWidth=1152\r\nHeight=864\r\nBPP=32\r\nFullscreen=No\r\n");
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(OpenOptions(1152, 864));
        // Full screen takes the listed mode nearest the window's size.
        ASSERT_NO_FATAL_FAILURE(Switch("FULL_SCREEN"));
        ASSERT_THAT(run.log(), HasSubstr("is not a mode of the monitor; taking 1024x768"));
        ASSERT_NO_FATAL_FAILURE(TakeMode(1024, 768));
        ASSERT_NO_FATAL_FAILURE(ShowsAllOfIt("FULL_SCREEN"));
        const std::string tag = managed ? "-managed" : "";
        for (const modeStep& step : steps) {
            ASSERT_NO_FATAL_FAILURE(Switch(step.button));
            ASSERT_NO_FATAL_FAILURE(TakeMode(step.width, step.height)) << step.button;
            ASSERT_NO_FATAL_FAILURE(ShowsAllOfIt(step.button)) << step.button;
            Shot("full-screen-modes-" + sizeText(step.width, step.height) + tag);
        }
        // Off: the window of the game's size, centred on the desktop's 1280 x 1024.
        // No pointer is moved after this switch, so its end needs no sign.
        ASSERT_NO_FATAL_FAILURE(Switch("FULL_SCREEN"));
        frameSides frame;
        const bool windowed = eventually([&] {
            window = shownWindow(caption, 640, 480);
            frame = {};
            return xdotoolOutput("getdisplaygeometry") == "1280 1024" && window != 0 &&
                   windowRect(window, area) && area.left == 320 && area.top == 272 &&
                   (!managed || (windowFrame(window, frame) && frame.top > 0));
        });
        if (!windowed) {
            Shot("full-screen-modes-not-windowed" + tag);
            FAIL() << "no 640x480 window at 320, 272: at " << area.left << ", " << area.top << "\n"
                   << run.log();
        }
        Shot("full-screen-modes-off" + tag);
        run.terminate();
        EXPECT_EQ(run.wait(), 0) << run.errors();
        EXPECT_THAT(run.log(), Not(HasSubstr("playing windowed"))) << run.log();
        EXPECT_THAT(run.log(), Not(HasSubstr("Error: "))) << run.log();
        for (const char* saved : {"Width=640\r\n", "Height=480\r\n", "Fullscreen=No\r\n"}) {
            EXPECT_THAT(run.settings(), HasSubstr(saved));
        }
    }
};

TEST_F(FullScreenModes, WithoutAManager) { Visit(false); }

TEST_F(FullScreenModes, UnderAManager) { Visit(true); }

} // namespace
