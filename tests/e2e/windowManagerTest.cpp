// The game under a real window manager (openbox, started by the test), each
// on an X server of one size alone: its window keeps the whole frame, title
// bar first, on the screen at the first run, taking the largest size that
// fits where the one asked for does not, and gets back the size it had when
// full screen is turned off; the cursor stays on the button clicked; the
// options' arrows step over the sizes that do not fit and leave a window of
// the same size where the player put it; the size taken is saved. A screen
// made smaller by another program refits the window. Where no size fits, the
// window takes the smallest with its title bar on the screen.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/screenModes.h"
#include "tests/support/screenSize.h"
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

// An arrow of the options' display mode and the window size it leads to.
struct arrowStep {
    std::string button;
    int32_t width;
    int32_t height;
};

class WindowManager : public Journey {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Journey::SetUp());
        manager = std::make_unique<WindowManagerProcess>();
        ASSERT_TRUE(manager->running()) << "openbox did not start";
    }

    // Waits for the render window of that size with a title bar and its whole
    // frame on the screen, or, for a window larger than the screen holds,
    // with its frame's top and left on it.
    void TakeFramedWindow(int32_t width, int32_t height, bool whole = true) {
        frameSides frame;
        const bool framed = eventually([&] {
            window = shownWindow(caption, width, height);
            return window != 0 && windowRect(window, area) && windowFrame(window, frame) &&
                   frame.top > 0 && area.left - frame.left >= 0 && area.top - frame.top >= 0 &&
                   (!whole || (area.left + width + frame.right <= screenWidth &&
                               area.top + height + frame.bottom <= screenHeight));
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

    // One arrow's click: the window takes the size, framed on the screen; a
    // window that keeps its size, dragged first, stays where it was dragged to.
    void StepMode(const arrowStep& step) {
        const screenRect before = area;
        if (step.width == before.width && step.height == before.height) {
            // Half way to the screen's corner: a new place each time.
            ASSERT_TRUE(xdotool("windowmove " + std::to_string(window) + " " +
                                std::to_string(before.left / 2) + " " +
                                std::to_string(before.top / 2)));
            ASSERT_TRUE(eventually([&] {
                return windowRect(window, area) &&
                       (area.left != before.left || area.top != before.top);
            })) << "still at "
                << area.left << ", " << area.top;
        }
        const screenRect dragged = area;
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("optionsMenu", step.button));
        ASSERT_NO_FATAL_FAILURE(TakeFramedWindow(step.width, step.height));
        // A frame that draws the pointer moved on has taken the click.
        const screenRect aside = Letterboxed({80, 620, 1, 1});
        ASSERT_NO_FATAL_FAILURE(PointerTo(aside.left, aside.top));
        ASSERT_TRUE(windowRect(window, area));
        if (step.width == before.width && step.height == before.height) {
            EXPECT_EQ(area.left, dragged.left) << step.button;
            EXPECT_EQ(area.top, dragged.top) << step.button;
        }
    }

    // A first run at a screen of that size: the window it starts in, Full
    // screen on and off on the options screen, the window it ends in, then
    // the arrows' steps.
    void Visit(int32_t width, int32_t height, int32_t windowWidth, int32_t windowHeight,
               const std::vector<arrowStep>& steps) {
        screenWidth = width;
        screenHeight = height;
        const std::string screen = sizeText(width, height);
        const std::string windowed = sizeText(windowWidth, windowHeight);
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(ClickCentredPlay());
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\mainmenu.vmc"))) << run.log();
        // The game has placed its window before it reads its first menu.
        ASSERT_NO_FATAL_FAILURE(TakeFramedWindow(windowWidth, windowHeight));
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("mainmenu", "OPTIONS"));
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\optionsMenu.vmc")))
            << run.log();
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("optionsMenu", "FULL_SCREEN"));
        ASSERT_TRUE(run.waitForLog("GameDisplaySetFullscreen - " + windowed +
                                   " is not a mode of the monitor; taking " + screen + "."))
            << run.log();
        ASSERT_NO_FATAL_FAILURE(TakeFullScreen("optionsMenu", "FULL_SCREEN"));
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("optionsMenu", "FULL_SCREEN"));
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
        const size_t fits = countOf(run.log(), "GameDisplayFitWindow");
        for (const arrowStep& step : steps) {
            ASSERT_NO_FATAL_FAILURE(StepMode(step));
        }
        EXPECT_EQ(countOf(run.log(), "GameDisplayFitWindow"), fits) << run.log();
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
// 800 x 600, and so again after full screen; no other size fits, so neither
// arrow moves the window.
TEST_F(WindowManager, At1024By768) {
    Visit(1024, 768, 800, 600, {{"NEXT_MODE", 800, 600}, {"PREVIOUS_MODE", 800, 600}});
    EXPECT_EQ(countOf(run.log(), fitLine("1024x768", "800x600")), 1) << run.log();
}

// The first run's window fits and comes back after full screen; the arrows
// step over the screen's own size, wrapping past either end.
TEST_F(WindowManager, At1920By1080) {
    Visit(1920, 1080, 1024, 768, {{"NEXT_MODE", 800, 600}, {"PREVIOUS_MODE", 1024, 768}});
    EXPECT_EQ(countOf(run.log(), "GameDisplayFitWindow"), 0) << run.log();
}

// Another program makes the screen smaller under the first run's window:
// the game notices, takes the largest size that fits with the frame and
// centres it on the screen that is left.
TEST_F(WindowManager, At1280By1024MadeSmaller) {
    screenWidth = 1280;
    screenHeight = 1024;
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(ClickCentredPlay());
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\mainmenu.vmc"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(TakeFramedWindow(1024, 768));
    const ScreenSizeChange smaller(1024, 768);
    ASSERT_TRUE(smaller.ok());
    screenWidth = 1024;
    screenHeight = 768;
    ASSERT_TRUE(run.waitForLog(fitLine("1024x768", "800x600"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(TakeFramedWindow(800, 600));
    // Centred on the screen that is left, as a pick places a new size.
    EXPECT_EQ(area.left, 112);
    EXPECT_EQ(area.top, 84);
    // The menu drawn again in the window's new size, the game's pointer on it.
    const screenRect on = Centre("mainmenu", "OPTIONS");
    ASSERT_NO_FATAL_FAILURE(PointerTo(on.left, on.top));
    Shot("window-manager-made-smaller");
    run.terminate();
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_THAT(run.log(), Not(HasSubstr("Error: "))) << run.log();
}

// A monitor that lists 1280 x 1024, 1024 x 768 and 800 x 600, set to
// 800 x 600 before the game starts: no listed size fits with the title bar,
// so the first run's window takes the smallest, its title bar on the screen,
// and so again after full screen.
TEST_F(WindowManager, At800By600OfThreeModes) {
    const ScreenModes modes({{1024, 768}, {800, 600}});
    ASSERT_TRUE(modes.ok());
    ASSERT_TRUE(ScreenModeShow(800, 600));
    screenWidth = 800;
    screenHeight = 600;
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(ClickCentredPlay());
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\mainmenu.vmc"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(TakeFramedWindow(800, 600, false));
    EXPECT_THAT(run.log(), HasSubstr("GameDisplayFitWindow - 1024x768 does not fit the screen with "
                                     "the window's frame; no listed size does; taking the "
                                     "smallest, 800x600."));
    ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("mainmenu", "OPTIONS"));
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\optionsMenu.vmc"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("optionsMenu", "FULL_SCREEN"));
    ASSERT_NO_FATAL_FAILURE(TakeFullScreen("optionsMenu", "FULL_SCREEN"));
    // Full screen is the window's size: the end of the switch shows nothing
    // outside, and the cursor put back on the button may come after a move.
    // The pointer rests on the button, so it is clicked where it is.
    ASSERT_TRUE(xdotool("click 1"));
    ASSERT_NO_FATAL_FAILURE(TakeFramedWindow(800, 600, false));
    // The switch ends with the cursor put back on the button; the window
    // stays where it was placed.
    const screenRect placed = area;
    const screenRect clicked = Centre("optionsMenu", "FULL_SCREEN");
    ASSERT_NO_FATAL_FAILURE(PointerRestsAt(clicked.left, clicked.top));
    frameSides frame;
    ASSERT_TRUE(windowRect(window, area) && windowFrame(window, frame));
    EXPECT_EQ(area.left, placed.left);
    EXPECT_EQ(area.top, placed.top);
    EXPECT_GE(area.top - frame.top, 0);
    Shot("window-manager-800x600-of-three-modes");
    run.terminate();
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_THAT(run.log(), Not(HasSubstr("Error: "))) << run.log();
}

} // namespace
