// The first menu in an 800 x 600 window, on an X server of that size alone,
// the window's size coming from the first run's fallback, from a bad width
// and from the settings: before the mouse moves, the menu draws its pointer
// where the Play click left the cursor and a click there takes the button
// under it.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/screenObjects.h"

#include <regex>

namespace {

const char* const caption = "Zorph V: Kelvaroon";

class FirstMenu : public Journey {
  protected:
    // Where the cursor is, in the render window's pixels.
    bool Cursor(int32_t& x, int32_t& y) const {
        std::smatch found;
        const std::string shell = xdotoolOutput("getmouselocation --shell");
        if (!std::regex_search(shell, found, std::regex("X=(-?[0-9]+)\\s+Y=(-?[0-9]+)"))) {
            return false;
        }
        x = std::stoi(found[1].str()) - area.left;
        y = std::stoi(found[2].str()) - area.top;
        return true;
    }

    void Visit(const std::string& video) {
        if (!video.empty()) {
            folders.writeFile(folders.programFolder() + "settings.ini",
                              "[Video]\r\n" + video + "Fullscreen=No\r\n");
        }
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(ClickCentredPlay());
        ASSERT_TRUE(eventually([&] { return (window = shownWindow(caption, 800, 600)) != 0; }))
            << run.log();
        ASSERT_TRUE(windowRect(window, area));
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_TRUE(Cursor(x, y));
        screenRect rect;
        ASSERT_TRUE(screenObjectRect("mainmenu", "PRACTICE", rect));
        const screenRect button = Letterboxed(rect);
        ASSERT_TRUE(x >= button.left && x < button.left + button.width && y >= button.top &&
                    y < button.top + button.height)
            << "the Play click left the cursor at " << x << ", " << y << ", off Practice";
        constexpr uint32_t pointerYellow = 0xFFD46A;
        if (!eventually([&] { return ShowsColour({x + 5, y + 13, 2, 2}, pointerYellow); })) {
            Shot("first-menu-pointer-" + std::to_string(x) + "-" + std::to_string(y));
            FAIL() << "no pointer drawn at the cursor, " << x << ", " << y;
        }
        // The server sends the click after whatever it told the window before, so
        // by the time the menu takes it, it has read every motion the window's
        // moves left behind: the pointer must still be on Practice.
        ASSERT_TRUE(xdotool("click 1"));
        if (!run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\briefing.vmc"))) {
            Shot("first-menu-click-" + std::to_string(x) + "-" + std::to_string(y));
            FAIL() << "the click at " << x << ", " << y << " did not take Practice\n" << run.log();
        }
        run.terminate();
        EXPECT_EQ(run.wait(), 0) << run.errors();
    }
};

TEST_F(FirstMenu, FirstRun) { Visit(""); }

TEST_F(FirstMenu, NegativeWidth) { Visit("Width=-5\r\n"); }

TEST_F(FirstMenu, Width800) { Visit("Width=800\r\n"); }

} // namespace
