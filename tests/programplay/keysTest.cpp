// Keys through the program: the screenshot key in the main menu saves the
// whole window as numbered pictures, and the chat line typed in play
// switches the read-out and warps to a level.
#include "tests/programplay/playGame.h"

#include "tests/support/desktopInput.h"
#include "tests/support/imageTools.h"
#include "tests/support/levelWriter.h"
#include "tests/support/windowCloseRequest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

const char* const mainMenu = "Bin\\Menus\\Scripts\\mainmenu.vmc";
constexpr uintmax_t windowPictureSize = 54 + 1024 * 768 * 3;
// Longer than a frame of the game under llvmpipe, so each key is the only
// release of its frame. Typed in lower case: xdotool types capitals through
// a borrowed key code, and the chat line upper-cases the key names anyway.
constexpr int32_t typeDelay = 400;

class Keys : public PlayGameTest {
  protected:
    std::string Picture(int32_t n) const {
        return folders.home() + "Pictures/Zorph V/screenshot" + std::to_string(n) + ".bmp";
    }

    // Opens the chat line, types the text and applies it. The line opens when
    // T is released and empties its keys then, so typing waits a moment.
    static bool Chat(const std::string& text) {
        const bool opened = keyPress("t");
        std::this_thread::sleep_for(1s);
        return opened && xdotool("type --delay " + std::to_string(typeDelay) + " '" + text + "'") &&
               keyPress("Return");
    }

    void Close() {
        ASSERT_TRUE(sendWindowCloseRequest(window));
        EXPECT_EQ(run.wait(), 0) << run.errors();
    }
};

// A red band across the top of a black menu shows the picture upright.
TEST_F(Keys, TheScreenshotKeyInTheMainMenuSavesTheWholeWindow) {
    WriteScreen(mainMenu, "",
                ".object color BAND display 1\n    left 0\n    top 0\n    width 1024\n    height 100\n"
                "    color 0xFF0000\n    alpha 255\n    visible 1\n    enabled 0\n.end\n");
    folders.setPicturesEntry("$HOME/Pictures");
    ASSERT_TRUE(StartGame()) << run.errors();
    ASSERT_TRUE(FocusGame()) << run.errors();
    // Keys before the menu is up go nowhere: press until the first picture comes.
    ASSERT_TRUE(eventually([&] {
        return keyPress("l") &&
               eventually([&] { return folders.fileSize(Picture(1)) == windowPictureSize; }, 3s);
    })) << run.errors();
    int32_t next = 2;
    while (folders.fileSize(Picture(next)) != 0) {
        ++next;
    }
    ASSERT_TRUE(keyPress("l"));
    EXPECT_TRUE(eventually([&] { return folders.fileSize(Picture(next)) == windowPictureSize; }));

    const std::string ppm = folders.root() + "shot.ppm";
    ASSERT_TRUE(ToolRun({"sh", "-c", "bmptopnm \"$0\" > \"$1\"", Picture(1), ppm}));
    int32_t w = 0;
    int32_t h = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(PpmRead(ppm, w, h, pixels));
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    EXPECT_EQ(pixels[size_t(50 * width + 500)], 0xFF0000u);
    EXPECT_EQ(pixels[size_t(700 * width + 500)], 0x000000u);
    Close();
}

// Once the read-out shows, the HUD turns the turning down to 37 percent,
// which settings.ini keeps; level 7 is a marker level.
TEST_F(Keys, TheChatLineSwitchesTheReadoutAndWarpsToALevel) {
    WriteScreen(mainMenu, ".routine AppPlayGame\n", "", "    push 1\n    callapp AppPlayGame\n");
    WriteScreen("Bin\\Menus\\Scripts\\briefing.vmc", ".routine AppDoneBriefing\n", "", "",
                "    jumpne [fb-1] 16 done\n    callapp AppDoneBriefing\n");
    WriteScreen("Bin\\Menus\\Scripts\\cheat.vmc", ".routine AppCheatGetText\n", "", "",
                "    jumpne [fb-1] 15 done\n    push \"\"\n    callapp AppCheatGetText\n    pop\n");
    WriteScreen("Bin\\Hud\\hud.vmc", ".routine AppGetInfo\n.routine AppTurnSensitivitySet\n", "", "",
                "    jumpne [fb-1] 13 done\n    push \"\"\n    callapp AppGetInfo\n"
                "    jumpeq [fb+0] \" \" hidden\n    push 37\n    callapp AppTurnSensitivitySet\n    pop\n"
                "hidden:\n    pop\n");
    WriteStartLevel();
    WriteMarkerLevel(7);

    ASSERT_TRUE(StartGame()) << run.errors();
    ASSERT_TRUE(FocusGame()) << run.errors();
    ASSERT_TRUE(run.waitForLog("File \"Bin\\Hud\\hud.vmc\" read from disk.")) << run.log();
    ASSERT_TRUE(Chat("moth"));
    // Play again before the next line.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(Chat("warps 7"));
    EXPECT_TRUE(run.waitForLog(MarkerLine(7), 1, 30s)) << run.log();
    Close();
    EXPECT_THAT(run.settings(), HasSubstr("Action 3 Control 1=Mouse Left 37\r\n"));
}

} // namespace
