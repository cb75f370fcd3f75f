// Vornhal as a player meets it: copied with the sample game's archive into a
// temporary game folder with a sandboxed home, on a white-rooted Xvfb, driven
// by xdotool, its message boxes answered from the environment and read from
// standard error.
#include "game/UntMainArt.h"
#include "tests/support/desktopInput.h"
#include "tests/support/launcherScreen.h"
#include "tests/support/programHarness.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testFolders.h"
#include "tests/support/windowCloseRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int32_t launcherLeft = launcherScreenLeft;
constexpr int32_t launcherTop = launcherScreenTop;

// Drops the alpha byte of the art, because colours read from the screen are compared as plain RGB.
uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFFu; }

class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        run.installProgram(builtVornhal());
        run.installArchive();
    }

    // Returns once the launcher's background is on the screen, since a click sent earlier would
    // find no window. Environment, settings and helper files must be in place before this call.
    void Start(const std::vector<std::string>& arguments = {}, const std::string& folder = "") {
        ASSERT_TRUE(run.start("Vornhal", arguments, folder));
        ASSERT_TRUE(eventually([&] { return LauncherShown(); })) << run.errors();
    }

    // Takes launcher coordinates and adds the launcher's screen position, as Click does.
    static uint32_t Shown(int32_t x, int32_t y) {
        uint32_t colour = 0;
        screenPixel(launcherLeft + x, launcherTop + y, colour);
        return colour;
    }
    // A point of the background inside the outline, away from the buttons.
    static bool LauncherShown() {
        // Column 129 of the launcher shows column 137 of the art, eight further on, while the row
        // is the same. The art is a flat array, hence row * width + column.
        return Shown(129, 60) == rgb(launcherArtBackground[60 * launcherArtBackgroundWidth + 137]);
    }
    static void Click(int32_t x, int32_t y) {
        ASSERT_TRUE(pointerClick(launcherLeft + x, launcherTop + y));
    }

    TestFolders folders;
    // Built from folders, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    ProgramHarness run{folders};
};

TEST_F(Program, TheLauncherStandsCentredInItsOutlineAndLightsPlay) {
    Start();
    // Outside the outline the white root shows.
    EXPECT_EQ(Shown(0, 0), 0xFFFFFFu);
    EXPECT_EQ(Shown(258, 307), 0xFFFFFFu);
    // A sample pixel inside the play button, whose top left corner is at (62, 215). It is compared
    // with the same pixel of the button's art.
    const int32_t column = 10;
    const int32_t row = 5;
    const size_t offset = size_t(row * launcherArtWideWidth + column);
    EXPECT_EQ(Shown(62 + column, 215 + row), rgb(launcherArtPlay[1][offset]));
    // The pointer rests at (122, 228), away from the sampled pixel at (72, 220). The button's
    // picture then changes from art 1 to art 2.
    ASSERT_TRUE(pointerMove(launcherLeft + 62 + 60, launcherTop + 228));
    EXPECT_TRUE(eventually(
        [&] { return Shown(62 + column, 215 + row) == rgb(launcherArtPlay[2][offset]); }));
    run.terminate();
    // A requested termination must also end in an orderly way, with exit code 0.
    EXPECT_EQ(run.wait(), 0);
}

TEST_F(Program, ExitEndsTheProgramAndVerListsTheUnitsInOrder) {
    Start({"-ver"});
    Click(97 + 30, 281 + 13);
    EXPECT_EQ(run.wait(), 0) << run.errors();
    std::string log = run.log();
    std::vector<std::string> lines = {"Framework Versions:",
                                      "    zukLog - Version 1.0",
                                      "    zukMath - Version Alpha.0",
                                      "    zukImageJPG - Version Alpha.0",
                                      "    zukImageGIF - Version Alpha.0",
                                      "    zukImage - Version Alpha.0",
                                      "    zukFont - Version 1.0",
                                      "    zukModel - Version Alpha.0",
                                      "    zukIni - Version 1.0",
                                      "    zukInput - Version 1.0",
                                      "    zukGraphics - Version Alpha.0",
                                      "    zukAudio - Version 1.0",
                                      "    zukState - Version Alpha.0",
                                      "    zukMat - Version 1.0",
                                      "    zukScript - Version Alpha.0"};
    size_t at = 0;
    for (const std::string& line : lines) {
        // Each search starts where the last match ended, so the lines must come in this order,
        // though others may stand between them. The line end is part of the search, so "Version
        // 1.0" cannot match a longer number.
        size_t found = log.find(line + "\r\n", at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << log;
        at = found + line.size();
    }
}

TEST_F(Program, PlayAnsweredNoKeepsTheLauncher) {
    // Has to be set before Start, because a process receives its environment when it is launched.
    run.setEnvironment("ZUK_MESSAGEBOX_ANSWER", "no");
    Start();
    Click(62 + 60, 215 + 13);
    EXPECT_TRUE(run.waitForErrors("Would you like to run"));
    // Answering no must leave the launcher on the screen, not just keep the process running.
    EXPECT_TRUE(LauncherShown());
    run.terminate();
    EXPECT_EQ(run.wait(), 0);
}

TEST_F(Program, PlayOpensTheRenderWindowAndClosingItEndsTheGameInOrder) {
    Start({"-window"});
    // The launcher and the render window have the same title, so only the window id tells them
    // apart. It is noted before the click.
    const std::vector<unsigned long> launcher = shownWindows("Zorph V: Kelvaroon");
    ASSERT_EQ(launcher.size(), 1u);
    Click(62 + 60, 215 + 13);
    // The render window takes the launcher's place.
    std::vector<unsigned long> windows;
    EXPECT_TRUE(eventually([&] {
        windows = shownWindows("Zorph V: Kelvaroon");
        // Waits for exactly one window with a new id; while both or neither are shown, the wait
        // goes on.
        return windows.size() == 1 && windows != launcher;
    })) << run.errors();
    // Guards windows[0] below in case the wait ran out.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(sendWindowCloseRequest(windows[0]));
    EXPECT_EQ(run.wait(), 0) << run.errors();
    // The test wrote no settings file, so these values are the program's own, saved by the time it
    // has ended.
    EXPECT_THAT(run.settings(), HasSubstr("[Video]\r\nWidth=1024\r\nHeight=768\r\nBPP=32\r\n"
                                          "Fullscreen=No\r\nJaggy Graphics=No\r\n"));
}

// The screen lists neither the asked mode nor 800 x 600 and cannot hold a
// window of the asked size: the game plays in an 800 x 600 window and keeps it.
TEST_F(Program, AModeTheScreenLacksPlaysInAWindowThatFits) {
    // Written before the start so that the program reads 1600 x 1200 as the asked mode.
    folders.writeFile(folders.userDataFolder() + "settings.ini",
                      "[Video]\r\nWidth=1600\r\nHeight=1200\r\nBPP=32\r\n");
    Start({"-window"});
    Click(62 + 60, 215 + 13);
    EXPECT_TRUE(eventually([&] { return shownWindow("Zorph V: Kelvaroon", 800, 600) != 0; }))
        << run.log();
    run.terminate();
    // The settings are read only after the program has ended, and must hold the size really used,
    // not the one asked for.
    EXPECT_EQ(run.wait(), 0);
    EXPECT_THAT(run.log(), Not(HasSubstr("Unable to find suitable display mode")));
    EXPECT_THAT(run.settings(),
                HasSubstr("Width=800\r\nHeight=600\r\nBPP=32\r\nFullscreen=No\r\n"));
}

TEST_F(Program, TheManualOpensThroughXdgOpen) {
    folders.writeFile("manual/index.html", "<html></html>");
    const std::string bin = folders.root() + "bin/";
    // Stands in for the desktop's opener: it writes its arguments to a file instead of starting a
    // browser.
    folders.writeFile(bin + "xdg-open",
                      "#!/bin/sh\necho \"$@\" > '" + folders.root() + "opened.txt'\n");
    std::filesystem::permissions(bin + "xdg-open", std::filesystem::perms::owner_all);
    // The folder goes first in PATH, without its trailing slash, so this script is found before an
    // installed one. The old PATH stays behind it for the other tools.
    run.setEnvironment("PATH", bin.substr(0, bin.size() - 1) + ":" + getenv("PATH"));
    Start();
    Click(150 + 48, 248 + 13);
    // The script runs as a process of its own, so its file may appear some time after the click;
    // the test waits until it has content.
    EXPECT_TRUE(
        eventually([&] { return !folders.readFile(folders.root() + "opened.txt").empty(); }));
    EXPECT_EQ(folders.readFile(folders.root() + "opened.txt"),
              folders.programFolder() + "manual/index.html\n");
    run.terminate();
    EXPECT_EQ(run.wait(), 0);
}

TEST_F(Program, UninstallStartsTheUninstallerInTheGameFolderAndEnds) {
    const std::string record = folders.root() + "uninstalled.txt";
    folders.writeFile("unins000.exe",
                      "#!/bin/sh\npwd > '" + record + "'\necho \"$#\" >> '" + record + "'\n");
    std::filesystem::permissions(folders.programFolder() + "unins000.exe",
                                 std::filesystem::perms::owner_all);
    // Started from another folder on purpose: the recorded path can be the game folder only if the
    // launcher sets it for the uninstaller.
    Start({}, folders.root());
    Click(11 + 48, 248 + 13);
    EXPECT_EQ(run.wait(), 0);
    EXPECT_TRUE(eventually([&] { return !folders.readFile(record).empty(); }));
    std::string folder = folders.programFolder();
    // pwd prints no trailing slash, so it is removed here. The 0 after it means that no arguments
    // were passed.
    folder.pop_back();
    EXPECT_EQ(folders.readFile(record), folder + "\n0\n");
}

TEST_F(Program, DraggingTheBackgroundMovesTheLauncher) {
    Start();
    ASSERT_TRUE(pointerMove(launcherLeft + 129, launcherTop + 60));
    ASSERT_TRUE(xdotool("mousedown 1"));
    // Five steps of (-20, -10) with the button held add up to (-100, -50). The pauses spread them
    // out, so the drag arrives as several movements and not as one jump.
    for (int step = 1; step <= 5; step++) {
        ASSERT_TRUE(pointerMove(launcherLeft + 129 - 20 * step, launcherTop + 60 - 10 * step));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(xdotool("mouseup 1"));
    uint32_t moved = 0;
    EXPECT_TRUE(eventually([&] {
        // The background point that was at (129, 60) must now appear at (29, 10), so it is
        // compared with the same art pixel as in LauncherShown.
        screenPixel(launcherLeft + 129 - 100, launcherTop + 60 - 50, moved);
        return moved == rgb(launcherArtBackground[60 * launcherArtBackgroundWidth + 137]);
    }));
    run.terminate();
    EXPECT_EQ(run.wait(), 0);
}

} // namespace
