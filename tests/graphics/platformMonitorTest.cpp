// Monitors and modes from SDL on Xvfb, real full screen of the render windows
// on a monitor (of one mode and of several), and message boxes answered from
// the environment.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/platformApp.h"
#include "platform/platformMessageBox.h"
#include "platform/platformMonitor.h"
#include "platform/platformWindow.h"
#include "tests/support/desktopInput.h"
#include "tests/support/programHarness.h"
#include "tests/support/screenModes.h"
#include "tests/support/screenPixels.h"

#include <cstdlib>

namespace {

class Monitor : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(PlatformAppStart()); }
    void TearDown() override { PlatformAppStop(); }
};

bool isFullscreen(PlatformWindowHandle window) {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window)) & SDL_WINDOW_FULLSCREEN) != 0;
}

TEST_F(Monitor, XvfbHasOneMonitorWithItsScreenMode) {
    EXPECT_EQ(PlatformMonitorCount(), 1);
    PlatformDisplayMode mode;
    ASSERT_TRUE(PlatformMonitorGetMode(0, 0, mode));
    // A depth of 24 is kept in 4-byte pixels, which count as 32 bits.
    EXPECT_EQ(mode, (PlatformDisplayMode{1024, 768, 32, mode.refreshRate}));
    EXPECT_FALSE(PlatformMonitorGetMode(0, 1, mode));
    EXPECT_FALSE(PlatformMonitorGetMode(1, 0, mode));
    EXPECT_EQ(mode, PlatformDisplayMode{});

    PlatformRect bounds;
    ASSERT_TRUE(PlatformMonitorGetBounds(0, bounds));
    EXPECT_EQ(bounds.right - bounds.left, 1024);
    EXPECT_EQ(bounds.bottom - bounds.top, 768);
    EXPECT_FALSE(PlatformMonitorGetBounds(3, bounds));
}

TEST_F(Monitor, SwitchingPutsTheMonitorsWindowsIntoFullScreen) {
    PlatformWindowHandle render = PlatformWindowCreate("render", 10, 10, 640, 480, 0);
    EXPECT_EQ(PlatformMonitorSetMode(0, 0), PlatformDisplayChangeSuccessful);
    EXPECT_TRUE(isFullscreen(render));
    EXPECT_FALSE(isFullscreen(PlatformAppGetWindow())) << "the hidden window stays as it is";
    EXPECT_EQ(PlatformMonitorSetMode(0, 7), PlatformDisplayChangeBadMode);

    EXPECT_EQ(PlatformMonitorRestoreDesktop(), PlatformDisplayChangeSuccessful);
    EXPECT_FALSE(isFullscreen(render));
    EXPECT_EQ(PlatformMonitorRestoreDesktop(), PlatformDisplayChangeSuccessful);
}

// SDL applies a full-screen window's mode again when its size is set, and
// puts the cursor back where it last saw it: the switch is made once, and a
// move the player made since it stays.
TEST_F(Monitor, AFullScreenWindowTakesNoSizeAndKeepsThePlayersMove) {
    PlatformWindowHandle render = PlatformWindowCreate("render", 10, 10, 640, 480, 0);
    ASSERT_EQ(PlatformMonitorSetMode(0, 0), PlatformDisplayChangeSuccessful);
    SDL_Window* window = static_cast<SDL_Window*>(render);
    ASSERT_TRUE(pointerMove(100, 100));
    ASSERT_TRUE(eventually([&] {
        PlatformAppProcessMessages();
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        return SDL_GetMouseFocus() == window && x == 100 && y == 100;
    }));
    // Moved again while the program is busy: SDL has not seen it.
    ASSERT_TRUE(xdotool("mousemove --sync 300 200"));
    PlatformWindowSetClientSize(render, 640, 480);
    EXPECT_EQ(xdotoolOutput("getmouselocation --shell").substr(0, 12), "X=300\nY=200\n");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(PlatformMonitorRestoreDesktop(), PlatformDisplayChangeSuccessful);
}

// The server's 1024 x 768 with two smaller modes listed beside it; SDL
// reads the list when it starts.
class MonitorOfThreeModes : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(modes.ok());
        ASSERT_TRUE(PlatformAppStart());
    }
    void TearDown() override { PlatformAppStop(); }

    // The monitor's mode number of that size; -1 when it lists none.
    static int32_t numberOf(int32_t width, int32_t height) {
        PlatformDisplayMode mode;
        for (int32_t number = 0; PlatformMonitorGetMode(0, number, mode); ++number) {
            if (mode.width == width && mode.height == height) {
                return number;
            }
        }
        return -1;
    }

    ScreenModes modes{{{800, 600}, {640, 480}}};
};

// Without a window manager nobody else fits a full-screen window to a new
// mode: each switch leaves the window the mode's size at the corner, on the
// server itself, by the time it returns.
TEST_F(MonitorOfThreeModes, AFullScreenWindowTakesEachNewModeAtTheMonitorsCorner) {
    PlatformWindowHandle render = PlatformWindowCreate("render of modes", 10, 10, 640, 480, 0);
    struct step {
        int32_t width;
        int32_t height;
    };
    for (const step& s : {step{1024, 768}, step{800, 600}, step{640, 480}, step{1024, 768}}) {
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        const int32_t number = numberOf(s.width, s.height);
        ASSERT_NE(number, -1) << size;
        ASSERT_EQ(PlatformMonitorSetMode(0, number), PlatformDisplayChangeSuccessful) << size;
        EXPECT_TRUE(isFullscreen(render)) << size;
        EXPECT_EQ(xdotoolOutput("getdisplaygeometry"),
                  std::to_string(s.width) + " " + std::to_string(s.height));
        const unsigned long shown = shownWindow("render of modes", s.width, s.height);
        screenRect rect;
        ASSERT_NE(shown, 0u) << "no window of " << size;
        ASSERT_TRUE(windowRect(shown, rect));
        EXPECT_EQ(rect.left, 0) << size;
        EXPECT_EQ(rect.top, 0) << size;
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(render), &width, &height);
        EXPECT_EQ(width, s.width) << size;
        EXPECT_EQ(height, s.height) << size;
    }
    EXPECT_EQ(PlatformMonitorRestoreDesktop(), PlatformDisplayChangeSuccessful);
    EXPECT_EQ(xdotoolOutput("getdisplaygeometry"), "1024 768");
}

// Another program sets the monitor to a smaller or a larger mode while a
// window is full screen in 800 x 600: the same switch asked again shows
// 800 x 600 once more, the window the whole of it at the corner.
TEST_F(MonitorOfThreeModes, TheSwitchAskedAgainPutsItsModeBackAfterAnotherProgramsChange) {
    PlatformWindowHandle render = PlatformWindowCreate("render of modes", 10, 10, 640, 480, 0);
    const int32_t number = numberOf(800, 600);
    ASSERT_NE(number, -1);
    ASSERT_EQ(PlatformMonitorSetMode(0, number), PlatformDisplayChangeSuccessful);
    struct change {
        int32_t width;
        int32_t height;
    };
    for (const change& c : {change{640, 480}, change{1024, 768}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_TRUE(ScreenModeShow(c.width, c.height)) << size;
        ASSERT_EQ(xdotoolOutput("getdisplaygeometry"),
                  std::to_string(c.width) + " " + std::to_string(c.height));
        ASSERT_EQ(PlatformMonitorSetMode(0, number), PlatformDisplayChangeSuccessful) << size;
        EXPECT_EQ(xdotoolOutput("getdisplaygeometry"), "800 600") << "after " << size;
        const unsigned long shown = shownWindow("render of modes", 800, 600);
        screenRect rect;
        ASSERT_NE(shown, 0u) << "no window of 800x600 after " << size;
        ASSERT_TRUE(windowRect(shown, rect));
        EXPECT_EQ(rect.left, 0) << size;
        EXPECT_EQ(rect.top, 0) << size;
    }
    EXPECT_TRUE(isFullscreen(render));
    EXPECT_EQ(PlatformMonitorRestoreDesktop(), PlatformDisplayChangeSuccessful);
    EXPECT_EQ(xdotoolOutput("getdisplaygeometry"), "1024 768");
}

TEST(MessageBox, HeadlessAnswersComeFromTheEnvironment) {
    struct answerCase {
        const char* answer;
        PlatformMessageBoxKind kind;
        int32_t expected;
    };
    const answerCase cases[] = {
        {"yes", PlatformMessageBoxKind::YesNo, PlatformMessageBoxYes},
        {"YES", PlatformMessageBoxKind::YesNo, PlatformMessageBoxYes},
        {"no", PlatformMessageBoxKind::YesNo, PlatformMessageBoxNo},
        {"ok", PlatformMessageBoxKind::YesNo, PlatformMessageBoxNo},
        {"yes", PlatformMessageBoxKind::Information, PlatformMessageBoxOk},
        {"no", PlatformMessageBoxKind::Information, PlatformMessageBoxOk},
    };
    for (const answerCase& c : cases) {
        setenv("ZUK_MESSAGEBOX_ANSWER", c.answer, 1);
        testing::internal::CaptureStderr();
        int32_t answer = PlatformMessageBoxShow("Run  anyway?", "Zorph V: Kelvaroon", c.kind);
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, c.expected) << c.answer;
        EXPECT_EQ(printed, "Zorph V: Kelvaroon: Run  anyway?\n");
    }
    setenv("ZUK_MESSAGEBOX_ANSWER", "yes", 1);
}

} // namespace
