// Coming back to the game from another program under a real window manager
// (openbox, started by the test), each on an X server of one size alone: the
// player faces a wall of the practice level, another client takes the focus
// and gives it back, and the view is the same to the pixel: neither the
// pointer's travel over the game while the other client had the focus, nor
// the jumps of the cursor on the way back, turn the player. Windowed (back by
// a click on the title bar) and full screen (minimised, then activated). And
// Alt+Tab from full-screen play to another client: the desktop comes back in
// its own mode with the pointer where the game held it.
#include "tests/e2e/journey.h"

#include "tests/support/childProcess.h"
#include "tests/support/desktopInput.h"
#include "tests/support/screenModes.h"
#include "tests/support/screenObjects.h"
#include "tests/support/windowManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const caption = "Zorph V: Kelvaroon";
constexpr uint32_t heartRed = 0xE84040;
constexpr uint32_t promptGold = 0xF2B632;

bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(int32_t(a >> shift & 0xFFu) - int32_t(b >> shift & 0xFFu)) > 24) {
            return false;
        }
    }
    return true;
}

class FocusReturn : public Journey {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Journey::SetUp());
        manager = std::make_unique<WindowManagerProcess>();
        ASSERT_TRUE(manager->running()) << "openbox did not start";
    }

    // Waits until the game's window of that size has the focus; a
    // full-screen one once it stands at the screen's corner.
    void TakeFocusedWindow(int32_t width, int32_t height, bool fullScreen = false) {
        ASSERT_TRUE(eventually([&] {
            window = shownWindow(caption, width, height);
            return window != 0 && windowRect(window, area) &&
                   (!fullScreen || (area.left == 0 && area.top == 0)) &&
                   xdotoolOutput("getwindowfocus") == std::to_string(window);
        })) << "no focused "
            << width << "x" << height << " window\n"
            << run.log();
    }

    bool HeartShown() {
        // The heart's left lobe, 11, 12 into its icon.
        return eventually([&] {
            return ShowsColour(Letterboxed({28 + 9, 708 + 10, 4, 4}), heartRed);
        });
    }

    // A windowed game of that size on its practice level.
    void StartPractice(int32_t width, int32_t height) {
        folders.writeFile(folders.programFolder() + "settings.ini",
                          "[Video]\r\nWidth=" + std::to_string(width) + "\r\nHeight=" +
                              std::to_string(height) + "\r\nBPP=32\r\nFullscreen=No\r\n");
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(ClickCentredPlay());
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\mainmenu.vmc"))) << run.log();
        ASSERT_NO_FATAL_FAILURE(TakeFocusedWindow(width, height));
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("mainmenu", "PRACTICE"));
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\briefing.vmc"))) << run.log();
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("briefing", "START"));
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Hud\\hud.vmc"))) << run.log();
        ASSERT_TRUE(HeartShown()) << run.log();
    }

    // Play holds the cursor at the window's centre.
    bool CursorCentred() {
        return eventually([&] {
            int32_t x = 0;
            int32_t y = 0;
            return pointerLocation(x, y) && x == area.left + area.width / 2 &&
                   y == area.top + area.height / 2;
        });
    }

    // The level starts looking up the corridor at the hen; five moves of 100
    // pixels, each taken back by the centring, turn the player to the wall
    // beside the start, which fills the view, whatever the hen does.
    void TurnToTheWall() {
        for (int32_t i = 0; i < 5; ++i) {
            ASSERT_TRUE(CursorCentred());
            ASSERT_TRUE(xdotool("mousemove_relative -- 100 0"));
        }
        ASSERT_TRUE(CursorCentred());
    }

    // The view above the HUD once a frame has taken every input made before:
    // the chat line, opened by its key, shows over it. Enter closes the line.
    std::vector<uint32_t> View() {
        screenRect prompt;
        EXPECT_TRUE(screenObjectRect("cheat", "PROMPT", prompt));
        const screenRect say = Letterboxed({prompt.left, prompt.top, 60, 28});
        const auto prompting = [&] {
            const std::vector<uint32_t> shown = Region(say);
            return std::count_if(shown.begin(), shown.end(),
                                 [](uint32_t c) { return near(c, promptGold); }) >= 10;
        };
        EXPECT_TRUE(keyPress("t"));
        EXPECT_TRUE(eventually(prompting)) << "no chat line\n" << run.log();
        const std::vector<uint32_t> view = Region(Letterboxed({160, 160, 700, 380}));
        EXPECT_TRUE(keyPress("Return"));
        EXPECT_TRUE(eventually([&] { return !prompting(); })) << "the chat line stays\n"
                                                              << run.log();
        return view;
    }

    // The manager shows the game's window minimised.
    bool Iconic() const {
        return commandOutput("xprop -id " + std::to_string(window) + " WM_STATE").find("Iconic") !=
               std::string::npos;
    }

    // Another client comes and takes the focus; it stays to the end.
    void Away() {
        others.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{"xmessage", "-geometry", "+0+0", "away"}));
        ASSERT_TRUE(others.back()->started());
        ASSERT_TRUE(eventually([] {
            return xdotoolOutput("getactivewindow getwindowname") == "xmessage";
        })) << "the other client never had the focus";
    }

    void ExpectSameView(const std::vector<uint32_t>& before, const std::string& shot) {
        const std::vector<uint32_t> after = View();
        ASSERT_EQ(after.size(), before.size());
        size_t changed = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            changed += after[i] != before[i] ? 1 : 0;
        }
        if (changed != 0) {
            Shot("turned-" + shot);
        }
        EXPECT_EQ(changed, 0u) << "the view changed: the player turned (" << shot << ")";
    }

    // Windowed: the pointer travels over the game while the other client
    // has the focus, then a click on the title bar brings the game back.
    void BackByTheTitleBar(int32_t width, int32_t height) {
        const std::vector<uint32_t> before = View();
        ASSERT_NO_FATAL_FAILURE(Away());
        ASSERT_TRUE(pointerMove(area.left + area.width / 4, area.top + area.height * 3 / 4));
        ASSERT_TRUE(pointerMove(area.left + 30, area.top + 40));
        frameSides frame;
        ASSERT_TRUE(windowFrame(window, frame));
        ASSERT_GT(frame.top, 0);
        // Left of the centre: a first motion taken from there would turn.
        ASSERT_TRUE(pointerClick(area.left + area.width / 4, area.top - frame.top / 2));
        ASSERT_NO_FATAL_FAILURE(TakeFocusedWindow(width, height));
        ASSERT_NO_FATAL_FAILURE(ExpectSameView(before, "windowed"));
    }

    // Full screen: the game minimises when the other client takes the focus;
    // the manager restores it when asked to activate it (as its alt+Tab
    // does), in the game's mode.
    void BackByActivation(int32_t screenWidth, int32_t screenHeight) {
        ASSERT_TRUE(keyPress("Escape"));
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\optionsMenu.vmc")))
            << run.log();
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("optionsMenu", "FULL_SCREEN"));
        ASSERT_NO_FATAL_FAILURE(TakeFocusedWindow(screenWidth, screenHeight, true));
        // The switch ends with the cursor put back on the button.
        const screenRect clicked = Centre("optionsMenu", "FULL_SCREEN");
        ASSERT_NO_FATAL_FAILURE(PointerRestsAt(clicked.left, clicked.top));
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("optionsMenu", "RETURN"));
        ASSERT_TRUE(HeartShown()) << run.log();
        const std::vector<uint32_t> before = View();
        // From the second time on the manager keeps the minimised window
        // where the restored one lay before.
        for (int32_t trip = 0; trip < 2; ++trip) {
            ASSERT_NO_FATAL_FAILURE(Away());
            ASSERT_TRUE(eventually([&] {
                return commandOutput("xprop -id " + std::to_string(window) + " WM_STATE")
                           .find("Iconic") != std::string::npos;
            })) << "the game never minimised\n"
                << run.log();
            ASSERT_TRUE(xdotool("windowactivate " + std::to_string(window)));
            ASSERT_NO_FATAL_FAILURE(TakeFocusedWindow(screenWidth, screenHeight, true));
            ASSERT_TRUE(HeartShown()) << run.log();
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameView(before, "full-screen"));
    }

    void Visit(int32_t screenWidth, int32_t screenHeight, int32_t width, int32_t height) {
        ASSERT_NO_FATAL_FAILURE(StartPractice(width, height));
        ASSERT_NO_FATAL_FAILURE(TurnToTheWall());
        ASSERT_NO_FATAL_FAILURE(BackByTheTitleBar(width, height));
        ASSERT_NO_FATAL_FAILURE(BackByActivation(screenWidth, screenHeight));
        Shot("focus-return-" + std::to_string(screenWidth) + "x" + std::to_string(screenHeight));
        run.terminate();
        EXPECT_EQ(run.wait(), 0) << run.errors();
        EXPECT_THAT(run.log(), Not(HasSubstr("Error: "))) << run.log();
    }

    std::unique_ptr<WindowManagerProcess> manager;
    std::vector<std::unique_ptr<ChildProcess>> others;
};

// Left for a client that stays and brought back once, then left by Alt+Tab:
// the game's window leaving full screen may stand anywhere, the desktop's
// pointer stays where play held it.
TEST_F(FocusReturn, AltTabFromFullScreenPlayLeavesThePointer) {
    const ScreenModes modes({{1024, 768}, {800, 600}});
    ASSERT_TRUE(modes.ok());
    folders.writeFile(folders.programFolder() + "settings.ini",
                      "[Video]\r\nWidth=1024\r\nHeight=768\r\nBPP=32\r\nFullscreen=Yes\r\n");
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(ClickCentredPlay());
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\mainmenu.vmc"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(TakeFocusedWindow(1024, 768, true));
    ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("mainmenu", "EASY"));
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\briefing.vmc"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(Away());
    ASSERT_TRUE(eventually([&] { return Iconic(); })) << "the game never minimised\n" << run.log();
    ASSERT_TRUE(xdotool("windowactivate " + std::to_string(window)));
    ASSERT_NO_FATAL_FAILURE(TakeFocusedWindow(1024, 768, true));
    ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("briefing", "START"));
    ASSERT_TRUE(HeartShown()) << run.log();
    ASSERT_TRUE(CursorCentred());

    const int32_t centreX = area.left + area.width / 2;
    const int32_t centreY = area.top + area.height / 2;
    ASSERT_TRUE(keyPress("alt+Tab"));
    int32_t x = 0;
    int32_t y = 0;
    const bool left = eventually([&] {
        return xdotoolOutput("getdisplaygeometry") == "1280 1024" && Iconic() &&
               xdotoolOutput("getactivewindow getwindowname") == "xmessage" &&
               pointerLocation(x, y) && x == centreX && y == centreY;
    });
    Shot("focus-return-alt-tab");
    EXPECT_TRUE(left) << "the desktop " << xdotoolOutput("getdisplaygeometry")
                      << ", the pointer at " << x << ", " << y << "\n"
                      << run.log();
    run.terminate();
    EXPECT_EQ(run.wait(), 0) << run.errors();
}

TEST_F(FocusReturn, At1024By768) { Visit(1024, 768, 800, 600); }

TEST_F(FocusReturn, At1920By1080) { Visit(1920, 1080, 1024, 768); }

} // namespace
