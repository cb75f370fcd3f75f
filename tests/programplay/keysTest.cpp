// Keys through the program: the screenshot key in the main menu saves the
// whole window as numbered pictures, and the chat line typed in play
// switches the read-out and warps to a level.
#include "tests/programplay/playGame.h"

#include "tests/support/desktopInput.h"
#include "tests/support/imageTools.h"
#include "tests/support/levelWriter.h"
#include "tests/support/screenPixels.h"
#include "tests/support/windowCloseRequest.h"

#include <gmock/gmock.h>

#include <cctype>

namespace {

using ::testing::HasSubstr;

const char* const mainMenu = "Bin\\Menus\\Scripts\\mainmenu.vmc";
constexpr uintmax_t windowPictureSize = 54 + 1024 * 768 * 3;
constexpr uint32_t red = 0xFF0000u;
constexpr uint32_t band = 0x00FF00u;
constexpr uint32_t mark = 0x0000FFu;
// The chat screen's mark: 4 pixels wide for the empty line, 8 more for
// each character the line holds.
int32_t markWidth(size_t characters) { return 4 + 8 * static_cast<int32_t>(characters); }

class Keys : public PlayGameTest {
  protected:
    std::string Picture(int32_t n) const {
        return folders.home() + "Pictures/Zorph V/screenshot" + std::to_string(n) + ".bmp";
    }

    uint32_t Shown(int32_t x, int32_t y) const {
        screenRect rect;
        uint32_t colour = 1;
        if (windowRect(window, rect)) {
            screenPixel(rect.left + x, rect.top + y, colour);
        }
        return colour;
    }

    // The chat screen shows a green band while it is open and a blue mark
    // as wide as the line it has taken so far of one of the texts (typed in
    // lower case: xdotool types capitals through a borrowed key code, and
    // the chat line upper-cases the key names anyway).
    void WriteChatScreen(const std::vector<std::string>& texts) const {
        std::string steps;
        int32_t label = 0;
        for (const std::string& text : texts) {
            for (size_t length = 0; length <= text.size(); length++) {
                std::string line = text.substr(0, length);
                for (char& c : line) {
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
                const std::string next = "step" + std::to_string(label++);
                steps += "    jumpne [fb+0] \"" + line + "_\" " + next +
                         "\n    setproperty MARK width " + std::to_string(markWidth(length)) +
                         "\n" + next + ":\n";
            }
        }
        WriteScreen(
            "Bin\\Menus\\Scripts\\cheat.vmc", ".routine AppCheatGetText\n",
            ".object color BAND display 1\n    left 0\n    top 0\n    width 1024\n    height 100\n"
            "    color 0x00FF00\n    alpha 255\n    visible 1\n    enabled 0\n.end\n"
            ".object color MARK display 1\n    left 0\n    top 200\n    width 4\n    height 20\n"
            "    color 0x0000FF\n    alpha 255\n    visible 1\n    enabled 0\n.end\n",
            "",
            "    jumpne [fb-1] 15 done\n    push \"\"\n    callapp AppCheatGetText\n" + steps +
                "    pop\n");
    }

    // Opens the chat line from play, types the text a key at a time (of two
    // keys released in one frame the line takes one, so each waits until the
    // line holds it) and applies it; true once the chat screen has gone.
    bool Chat(const std::string& text) {
        if (!keyPress("t") || !eventually([&] { return Shown(500, 50) == band; })) {
            return false;
        }
        for (size_t i = 0; i < text.size(); i++) {
            const std::string key = text[i] == ' ' ? "space" : std::string(1, text[i]);
            if (!keyPress(key) ||
                !eventually([&] { return Shown(markWidth(i + 1) - 2, 210) == mark; })) {
                return false;
            }
        }
        return keyPress("Return") && eventually([&] { return Shown(500, 50) != band; });
    }

    void Close() {
        ASSERT_TRUE(sendWindowCloseRequest(window));
        EXPECT_EQ(run.wait(), 0) << run.errors();
    }
};

// A red band across the top of a black menu shows the picture upright.
TEST_F(Keys, TheScreenshotKeyInTheMainMenuSavesTheWholeWindow) {
    WriteScreen(
        mainMenu, "",
        ".object color BAND display 1\n    left 0\n    top 0\n    width 1024\n    height 100\n"
        "    color 0xFF0000\n    alpha 255\n    visible 1\n    enabled 0\n.end\n");
    folders.setPicturesEntry("$HOME/Pictures");
    ASSERT_TRUE(StartGame()) << run.errors();
    ASSERT_TRUE(FocusGame()) << run.errors();
    // Keys go nowhere before the menu is up: it shows its band once it reads them.
    ASSERT_TRUE(eventually([&] { return Shown(500, 50) == red; })) << run.errors();
    ASSERT_TRUE(keyPress("l"));
    EXPECT_TRUE(eventually([&] { return folders.fileSize(Picture(1)) == windowPictureSize; }))
        << run.errors();
    ASSERT_TRUE(keyPress("l"));
    EXPECT_TRUE(eventually([&] { return folders.fileSize(Picture(2)) == windowPictureSize; }))
        << run.errors();

    const std::string ppm = folders.root() + "shot.ppm";
    ASSERT_TRUE(ToolRun({"sh", "-c", "bmptopnm \"$0\" > \"$1\"", Picture(1), ppm}));
    int32_t w = 0;
    int32_t h = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(PpmRead(ppm, w, h, pixels));
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    EXPECT_EQ(pixels[size_t(50 * width + 500)], red);
    EXPECT_EQ(pixels[size_t(700 * width + 500)], 0x000000u);
    Close();
}

// Once the read-out shows, the HUD turns the turning down to 37 percent,
// which settings.ini keeps; level 7 is a marker level.
TEST_F(Keys, TheChatLineSwitchesTheReadoutAndWarpsToALevel) {
    WriteScreen(mainMenu, ".routine AppPlayGame\n", "", "    push 1\n    callapp AppPlayGame\n");
    WriteScreen("Bin\\Menus\\Scripts\\briefing.vmc", ".routine AppDoneBriefing\n", "", "",
                "    jumpne [fb-1] 16 done\n    callapp AppDoneBriefing\n");
    WriteChatScreen({"moth", "warps 7"});
    WriteScreen(
        "Bin\\Hud\\hud.vmc", ".routine AppGetInfo\n.routine AppTurnSensitivitySet\n", "", "",
        "    jumpne [fb-1] 13 done\n    push \"\"\n    callapp AppGetInfo\n"
        "    jumpeq [fb+0] \" \" hidden\n    push 37\n    callapp AppTurnSensitivitySet\n    pop\n"
        "hidden:\n    pop\n");
    WriteStartLevel();
    WriteMarkerLevel(7);

    ASSERT_TRUE(StartGame()) << run.errors();
    ASSERT_TRUE(FocusGame()) << run.errors();
    ASSERT_TRUE(run.waitForLog("File \"Bin\\Hud\\hud.vmc\" read from disk.")) << run.log();
    ASSERT_TRUE(Chat("moth"));
    ASSERT_TRUE(Chat("warps 7"));
    EXPECT_TRUE(run.waitForLog(MarkerLine(7))) << run.log();
    Close();
    EXPECT_THAT(run.settings(), HasSubstr("Action 3 Control 1=Mouse Left 37\r\n"));
}

} // namespace
