// Vornhal driven by keys as a player would: the screenshot key in the main
// menu writes numbered pictures of the whole window, and the chat line typed
// in play switches the read-out and jumps to a level. Marker levels, whose
// missing texture names them in results.log, show which level was built.
#include "tests/support/desktopInput.h"
#include "tests/support/imageTools.h"
#include "tests/support/launcherScreen.h"
#include "tests/support/levelWriter.h"
#include "tests/support/programHarness.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testFolders.h"
#include "tests/support/windowCloseRequest.h"
#include "tools/vmcasm/vmcAssembler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using namespace std::chrono_literals;

constexpr uintmax_t windowPictureSize = 54 + 1024 * 768 * 3;
// Longer than a frame of the game under llvmpipe, so each key is the only
// release of its frame. Typed in lower case: xdotool types capitals through
// a borrowed key code, and the chat line upper-cases the key names anyway.
constexpr int32_t typeDelay = 400;

class KeysProgram : public ::testing::Test {
  protected:
    // Starts the game windowed and waits for its render window.
    void Play() {
        ASSERT_TRUE(run.start("Vornhal", {"-window"}));
        ASSERT_TRUE(eventually([] { return LauncherShown(); })) << run.errors();
        const std::vector<unsigned long> launcher = shownWindows("Zorph V: Kelvaroon");
        ASSERT_TRUE(LauncherClick(launcherPlayX, launcherPlayY));
        ASSERT_TRUE(eventually([&] {
            const std::vector<unsigned long> shown = shownWindows("Zorph V: Kelvaroon");
            if (shown.size() == 1 && shown != launcher) {
                window = shown[0];
            }
            return window != 0;
        })) << run.errors();
        ASSERT_TRUE(focusWindow(window));
    }

    // Closes the render window; the game ends and keeps its settings.
    void Close() {
        ASSERT_TRUE(sendWindowCloseRequest(window));
        EXPECT_EQ(run.wait(), 0) << run.errors();
        EXPECT_THAT(run.settings(), HasSubstr("[Video]\r\nWidth=1024\r\nHeight=768\r\n"));
    }

    // Assembles a screen script into the game folder.
    void WriteScript(const std::string& path, const std::string& source) const {
        vmcAssembly assembly;
        std::string error;
        ASSERT_TRUE(VmcAssemble(source, "screen.vms", {}, assembly, error)) << error;
        folders.writeFile(path, std::string(assembly.file.begin(), assembly.file.end()));
    }

    // A level whose floor texture is missing: building it logs its name.
    void WriteMarkerLevel(int32_t level, const std::string& type) const {
        levelWriter()
            .section("properties")
            .pair("type", type)
            .section("textures")
            .pair("1", Marker(level))
            .grid("floor", std::vector<std::string>(25, std::string(25, '1')))
            .entity(1, 3, 3)
            .write(folders, level);
    }
    static std::string Marker(int32_t level) { return "Bin\\Textures\\marker" + std::to_string(level) + ".bmp"; }

    // Opens the chat line, types the text and applies it. The line opens when
    // T is released and empties its keys then, so typing waits a moment.
    static bool Chat(const std::string& text) {
        const bool opened = keyPress("t");
        std::this_thread::sleep_for(1s);
        return opened && xdotool("type --delay " + std::to_string(typeDelay) + " '" + text + "'") &&
               keyPress("Return");
    }

    std::string Pictures() const { return folders.home() + "Pictures/Zorph V/"; }

    TestFolders folders;
    ProgramHarness run{folders};
    unsigned long window = 0;
};


TEST_F(KeysProgram, TheScreenshotKeyInTheMainMenuSavesTheWholeWindow) {
    run.installPackedGame();
    folders.setPicturesEntry("$HOME/Pictures");
    Play();
    // Keys before the menu is up go nowhere: press until the first picture comes.
    ASSERT_TRUE(eventually([&] {
        return keyPress("l") && eventually([&] { return folders.fileSize(Pictures() + "screenshot1.bmp") == windowPictureSize; }, 3s);
    })) << run.errors();
    int32_t next = 2;
    while (fs::exists(Pictures() + "screenshot" + std::to_string(next) + ".bmp")) {
        ++next;
    }
    ASSERT_TRUE(keyPress("l"));
    const std::string second = Pictures() + "screenshot" + std::to_string(next) + ".bmp";
    EXPECT_TRUE(eventually([&] { return folders.fileSize(second) == windowPictureSize; }));
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(ToolRun({"sh", "-c", "bmptopnm \"$0\" > \"$1\"", Pictures() + "screenshot1.bmp", folders.root() + "shot.ppm"}));
    ASSERT_TRUE(PpmRead(folders.root() + "shot.ppm", width, height, pixels));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    // The menu as drawn, not an empty buffer.
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), pixels[0]), int64_t(pixels.size()));
    Close();
}

// The menu starts a game at once, the briefing leaves for play at once, and
// the HUD jumps to marker level 5 as soon as the read-out shows on a normal
// level; levels 5 and 7 are boss levels, where it stays.
TEST_F(KeysProgram, TheChatLineSwitchesTheReadoutAndWarpsToALevel) {
    run.installLooseGame();
    WriteScript("Bin/Menus/Scripts/mainmenu.vmc", ".routine AppPlayGame\n"
                                                  ".object display SCREEN display 1\n width 1024\n height 768\n.end\n"
                                                  ".listener listen\n.code\n return\nlisten:\n"
                                                  " jumpne [fb-1] 7 done\n push 1\n callapp AppPlayGame\n pop\n"
                                                  "done:\n return\n");
    WriteScript("Bin/Menus/Scripts/briefing.vmc", ".routine AppDoneBriefing\n"
                                                  ".object display SCREEN display 1\n width 1024\n height 768\n.end\n"
                                                  ".listener listen\n.code\n return\nlisten:\n"
                                                  " jumpne [fb-1] 16 done\n callapp AppDoneBriefing\n"
                                                  "done:\n return\n");
    WriteScript("Bin/Hud/hud.vmc", ".routine AppGetInfo\n.routine AppLevelTypeGet\n.routine AppLevelSet\n"
                                   ".object display SCREEN display 1\n width 1024\n height 768\n.end\n"
                                   ".listener listen\n.code\n return\nlisten:\n"
                                   " jumpne [fb-1] 13 done\n push \"\"\n callapp AppGetInfo\n"
                                   " jumpeq [fb+0] \" \" hidden\n push 0\n callapp AppLevelTypeGet\n"
                                   " jumpne [fb+1] 1 elsewhere\n push 5\n callapp AppLevelSet\n pop\n"
                                   "elsewhere:\n pop\nhidden:\n pop\ndone:\n return\n");
    WriteMarkerLevel(1, "normal");
    WriteMarkerLevel(5, "boss");
    WriteMarkerLevel(7, "boss");
    Play();
    ASSERT_TRUE(run.waitForLog(Marker(1), 1, 30s)) << run.log();
    // Play begins in the frame after the briefing's.
    std::this_thread::sleep_for(1s);

    ASSERT_TRUE(Chat("moth"));
    EXPECT_TRUE(run.waitForLog(Marker(5), 1, 30s)) << run.log();
    std::this_thread::sleep_for(1s);

    ASSERT_TRUE(Chat("warps 7"));
    EXPECT_TRUE(run.waitForLog(Marker(7), 1, 30s)) << run.log();
    Close();
}

} // namespace
