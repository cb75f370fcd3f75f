// The game under a real window manager (openbox, started by the test), each
// on an X server of one size alone: its window keeps the whole frame, title
// bar first, on the screen at the first run and again when full screen is
// turned off, taking the largest size that fits where the one it had does
// not; the cursor stays on the button clicked; the size taken is saved.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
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

std::string fitLine(const std::string& from, const std::string& to) {
    return "GameDisplayFitWindow - " + from +
           " does not fit the screen with the window's frame; taking " + to + ".";
}

class WindowManager : public Journey {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Journey::SetUp());
        manager = std::make_unique<WindowManagerProcess>();
        ASSERT_TRUE(manager->running()) << "openbox did not start";
    }

    // Waits for the render window of that size with a title bar and its whole
    // frame on the screen.
    void TakeFramedWindow(int32_t width, int32_t height) {
        frameSides frame;
        const bool framed = eventually([&] {
            window = shownWindow(caption, width, height);
            return window != 0 && windowRect(window, area) && windowFrame(window, frame) &&
                   frame.top > 0 && area.left - frame.left >= 0 && area.top - frame.top >= 0 &&
                   area.left + width + frame.right <= screenWidth &&
                   area.top + height + frame.bottom <= screenHeight;
        });
        if (!framed) {
            Shot("unframed-" + sizeText(width, height));
            FAIL() << "no " << sizeText(width, height)
                   << " window with its frame on the screen: at " << area.left << ", " << area.top
                   << ", frame " << frame.left << ", " << frame.top << ", " << frame.right << ", "
                   << frame.bottom << "\n"
                   << run.log();
        }
    }

    // The full-screen window at the monitor's corner, without a frame.
    void TakeFullScreen(const std::string& script, const std::string& button) {
        ASSERT_TRUE(eventually([&] {
            window = shownWindow(caption, screenWidth, screenHeight);
            return window != 0 && windowRect(window, area) && area.left == 0 && area.top == 0;
        })) << run.log();
        const screenRect on = Centre(script, button);
        ASSERT_NO_FATAL_FAILURE(PointerRestsAt(on.left, on.top));
        frameSides frame;
        ASSERT_TRUE(windowFrame(window, frame));
        EXPECT_EQ(frame.top, 0);
    }

    // A click on the button once the game has drawn its pointer there.
    void Click(const std::string& script, const std::string& button) {
        const screenRect on = Centre(script, button);
        ASSERT_NO_FATAL_FAILURE(PointerTo(on.left + 3, on.top + 3));
        ASSERT_NO_FATAL_FAILURE(PointerTo(on.left, on.top));
        ASSERT_TRUE(xdotool("click 1"));
    }

    // A first run at a screen of that size: the window it starts in, Full
    // screen on and off on the options screen, the window it ends in.
    void Visit(int32_t width, int32_t height, int32_t windowWidth, int32_t windowHeight) {
        screenWidth = width;
        screenHeight = height;
        const std::string screen = sizeText(width, height);
        const std::string windowed = sizeText(windowWidth, windowHeight);
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(ClickCentredPlay());
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\mainmenu.vmc"))) << run.log();
        // The game has placed its window before it reads its first menu.
        ASSERT_NO_FATAL_FAILURE(TakeFramedWindow(windowWidth, windowHeight));
        ASSERT_NO_FATAL_FAILURE(Click("mainmenu", "OPTIONS"));
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\optionsMenu.vmc")))
            << run.log();
        ASSERT_NO_FATAL_FAILURE(Click("optionsMenu", "FULL_SCREEN"));
        ASSERT_TRUE(run.waitForLog("GameDisplaySetFullscreen - " + windowed +
                                   " is not a mode of the monitor; taking " + screen + "."))
            << run.log();
        ASSERT_NO_FATAL_FAILURE(TakeFullScreen("optionsMenu", "FULL_SCREEN"));
        ASSERT_NO_FATAL_FAILURE(Click("optionsMenu", "FULL_SCREEN"));
        ASSERT_TRUE(run.waitForLog(fitLine(screen, windowed))) << run.log();
        ASSERT_NO_FATAL_FAILURE(TakeFramedWindow(windowWidth, windowHeight));
        // The switch ends with the cursor put back on the button; the window
        // stays where it was placed.
        const screenRect placed = area;
        const screenRect clicked = Centre("optionsMenu", "FULL_SCREEN");
        ASSERT_NO_FATAL_FAILURE(PointerRestsAt(clicked.left, clicked.top));
        ASSERT_TRUE(windowRect(window, area));
        EXPECT_EQ(area.left, placed.left);
        EXPECT_EQ(area.top, placed.top);
        Shot("window-manager-" + screen);
        run.terminate();
        EXPECT_EQ(run.wait(), 0) << run.errors();
        for (const std::string& saved : {"Width=" + std::to_string(windowWidth) + "\r\n",
                                         "Height=" + std::to_string(windowHeight) + "\r\n",
                                         std::string("Fullscreen=No\r\n")}) {
            EXPECT_THAT(run.settings(), HasSubstr(saved));
        }
        EXPECT_THAT(run.log(), Not(HasSubstr("Error: "))) << run.log();
    }

    std::unique_ptr<WindowManagerProcess> manager;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
};

// The first run's 1024 x 768 window with its title bar does not fit: it plays
// 800 x 600, and so again after full screen.
TEST_F(WindowManager, At1024By768) {
    Visit(1024, 768, 800, 600);
    EXPECT_EQ(countOf(run.log(), fitLine("1024x768", "800x600")), 2) << run.log();
}

// The first run's window fits; after full screen the screen's size does not.
TEST_F(WindowManager, At1920By1080) {
    Visit(1920, 1080, 1024, 768);
    EXPECT_EQ(countOf(run.log(), "GameDisplayFitWindow"), 1) << run.log();
}

} // namespace
