// Vornhal as a player meets it: copied with the sample game's archive into a
// temporary game folder with a sandboxed home, on a white-rooted Xvfb, driven
// by xdotool, its message boxes answered from the environment and read from
// standard error.
#include "game/UntMainArt.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testFolders.h"
#include "tests/support/windowCloseRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Runs the built program as a child process and judges it from outside, by screen pixels, window
// lists, exit codes, its standard error and the files it leaves. Start spawns the child and comes
// back once the launcher's background is on the screen, so the clicks that follow have something
// to hit. Wait reaps the child and clears its pid, which leaves TearDown to kill only a child that
// is still held. The child gets its environment when it is spawned, so a test changes variables
// before it calls Start.
extern char** environ;

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Shown and Click add this origin, so the tests can speak in the launcher's own coordinates. A
// launcher placed elsewhere would fail LauncherShown and with it every Start.
constexpr int32_t launcherLeft = 382;
constexpr int32_t launcherTop = 230;

// Waits up to 15 s for the condition.
bool eventually(const std::function<bool()>& condition) {
    // 300 rounds with a 50 ms sleep make the 15 s; the time the condition itself takes comes on
    // top.
    for (int i = 0; i < 300; i++) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The ASSERT leaves only this helper: the test is marked as failed but goes on with its next line.
void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

// Drops the alpha byte so that art pixels compare equal to colours read from the screen:
// 0xFF102030 becomes 0x102030.
uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFFu; }

class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(VORNHAL_PROGRAM, program());
        std::filesystem::copy_file(VORNHAL_ARCHIVE, folders.programFolder() + "Bin.qza");
        // In a build with AddressSanitizer, leaks found at exit would change the exit code and add
        // text to standard error, and the tests check both.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    void TearDown() override {
        // Still set when a test stopped early or Wait ran out of time. SIGKILL cannot be caught,
        // so the blocking waitpid after it comes back.
        if (child != 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        // The variable lives in the test process and would reach the children of later tests, so
        // an answer of "no" must not outlast its test.
        setenv("ZUK_MESSAGEBOX_ANSWER", "yes", 1);
    }
    std::string program() const { return folders.programFolder() + "Vornhal"; }

    // Puts the program's path in front as argv[0]. An empty folder leaves the child in the test's
    // own working directory.
    void Start(std::vector<std::string> arguments = {}, const std::string& folder = "") {
        arguments.insert(arguments.begin(), program());
        std::vector<char*> argv;
        for (std::string& a : arguments) {
            // These pointers lead into the strings of arguments, so that vector must not change
            // again before the spawn.
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 2 goes to a file emptied at each start, so Errors shows this run only. File
        // actions run in the order they were added: the file is opened before the change of
        // folder.
        posix_spawn_file_actions_addopen(&actions, 2, errorFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!folder.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        }
        ASSERT_EQ(posix_spawn(&child, program().c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // A click sent before the launcher is painted would go to whatever stands there, so no
        // test continues before this.
        ASSERT_TRUE(eventually([&] { return LauncherShown(); })) << Errors();
    }
    // The exit code, -1 when the program had not ended after 15 s.
    int32_t Wait() {
        int status = 0;
        // With WNOHANG waitpid returns 0 while the child runs, which lets eventually ask again
        // instead of blocking for good.
        bool ended = eventually([&] { return waitpid(child, &status, WNOHANG) == child; });
        if (!ended) {
            // The pid stays set here, so TearDown kills the program that did not end.
            return -1;
        }
        // Once reaped, the pid may be given to another process, so TearDown must not signal it.
        child = 0;
        // A death by signal maps to 128 plus its number, as in a shell. Tests that send SIGTERM
        // and expect 0 thus require the program to end by itself: killed by the signal, it would
        // give 128 + 15 = 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string errorFile() const { return folders.root() + "stderr.txt"; }
    std::string Errors() const { return folders.readFile(errorFile()); }
    std::string Settings() const { return folders.readFile(folders.userDataFolder() + "settings.ini"); }
    std::string Log() const { return folders.readFile(folders.userDataFolder() + "results.log"); }

    static uint32_t Shown(int32_t x, int32_t y) {
        uint32_t colour = 0;
        screenPixel(launcherLeft + x, launcherTop + y, colour);
        return colour;
    }
    // A point of the background inside the outline, away from the buttons.
    static bool LauncherShown() {
        // The art's column 137 stands at launcher x 129, a shift of 8, while the rows agree.
        return Shown(129, 60) == rgb(launcherArtBackground[60 * launcherArtBackgroundWidth + 137]);
    }
    static void Click(int32_t x, int32_t y) {
        xdotool("mousemove " + std::to_string(launcherLeft + x) + " " + std::to_string(launcherTop + y));
        // Gives the launcher time to take in the pointer's new place before the button goes down.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        xdotool("click 1");
    }

    // Destroyed with the fixture, after TearDown, so the folders object outlives the child that
    // works in them.
    TestFolders folders;
    pid_t child = 0;
};

TEST_F(Program, TheLauncherStandsCentredInItsOutlineAndLightsPlay) {
    Start();
    // Outside the outline the white root shows.
    EXPECT_EQ(Shown(0, 0), 0xFFFFFFu);
    EXPECT_EQ(Shown(258, 307), 0xFFFFFFu);
    const int32_t column = 10;
    const int32_t row = 5;
    // The art is stored row by row, so the pixel at column 10 of row 5 lies at 5 * width + 10.
    // Play's corner is at (62, 215), which puts the same pixel at (72, 220) in the launcher.
    const size_t offset = size_t(row * launcherArtWideWidth + column);
    EXPECT_EQ(Shown(62 + column, 215 + row), rgb(launcherArtPlay[1][offset]));
    xdotool("mousemove " + std::to_string(launcherLeft + 62 + 60) + " " + std::to_string(launcherTop + 228));
    // Image 1 shows the button at rest, image 2 with the pointer on it. The repaint comes some
    // time after the move, hence the polling.
    EXPECT_TRUE(eventually([&] { return Shown(62 + column, 215 + row) == rgb(launcherArtPlay[2][offset]); }));
    kill(child, SIGTERM);
    EXPECT_EQ(Wait(), 0);
}

TEST_F(Program, ExitEndsTheProgramAndVerListsTheUnitsInOrder) {
    Start({"-ver"});
    Click(97 + 30, 281 + 13);
    EXPECT_EQ(Wait(), 0) << Errors();
    std::string log = Log();
    std::vector<std::string> lines = {"Framework Versions:",       "    zukLog - Version 1.0",
                                      "    zukMath - Version Alpha.0", "    zukImageJPG - Version Alpha.0",
                                      "    zukImageGIF - Version Alpha.0", "    zukImage - Version Alpha.0",
                                      "    zukFont - Version 1.0",    "    zukModel - Version Alpha.0",
                                      "    zukIni - Version 1.0",     "    zukInput - Version 1.0",
                                      "    zukGraphics - Version Alpha.0", "    zukAudio - Version 1.0",
                                      "    zukState - Version Alpha.0", "    zukMat - Version 1.0",
                                      "    zukScript - Version Alpha.0"};
    size_t at = 0;
    for (const std::string& line : lines) {
        // Each search starts behind the last match, so a unit listed too early is not found. Other
        // lines may stand in between, and the "\r\n" makes the version the end of its line.
        size_t found = log.find(line + "\r\n", at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << log;
        at = found + line.size();
    }
}

TEST_F(Program, PlayAnsweredNoKeepsTheLauncher) {
    // Has to precede Start, which hands the environment to the child.
    setenv("ZUK_MESSAGEBOX_ANSWER", "no", 1);
    Start();
    Click(62 + 60, 215 + 13);
    EXPECT_TRUE(eventually([&] { return Errors().find("Would you like to run") != std::string::npos; }));
    EXPECT_TRUE(LauncherShown());
    kill(child, SIGTERM);
    EXPECT_EQ(Wait(), 0);
}

TEST_F(Program, PlayOpensTheRenderWindowAndClosingItEndsTheGameInOrder) {
    Start({"-window"});
    // Launcher and render window carry the same title, so only the window ids tell them apart.
    const std::vector<unsigned long> launcher = shownWindows("Zorph V: Kelvaroon");
    ASSERT_EQ(launcher.size(), 1u);
    Click(62 + 60, 215 + 13);
    // The render window takes the launcher's place.
    std::vector<unsigned long> windows;
    EXPECT_TRUE(eventually([&] {
        windows = shownWindows("Zorph V: Kelvaroon");
        // One window with another id means both that the render window is up and that the launcher
        // has gone; either window alone, or both together, would not do.
        return windows.size() == 1 && windows != launcher;
    })) << Errors();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(sendWindowCloseRequest(windows[0]));
    EXPECT_EQ(Wait(), 0) << Errors();
    EXPECT_THAT(Settings(), HasSubstr("[Video]\r\nWidth=1024\r\nHeight=768\r\nBPP=32\r\n"
                                      "Fullscreen=No\r\nJaggy Graphics=No\r\n"));
}

// The screen has neither the asked mode nor 800 x 600: the game cannot
// start, the player is pointed to the log and the settings stay as they were.
TEST_F(Program, AModeTheScreenLacksEndsWithTheFatalBoxAndKeepsTheSettings) {
    const std::string settings = "[Video]\r\nWidth=1600\r\nHeight=1200\r\nBPP=32\r\n";
    folders.writeFile(folders.userDataFolder() + "settings.ini", settings);
    Start({"-window"});
    Click(62 + 60, 215 + 13);
    // The fatal error also ends with code 0, so only the box and the log tell it from a normal
    // end.
    EXPECT_EQ(Wait(), 0);
    EXPECT_THAT(Errors(), HasSubstr("Zorph V: Kelvaroon: A fatal error has occurred.  Please consult "
                                    "the file results.log for details."));
    EXPECT_THAT(Log(), HasSubstr("Error: GameInit - Unable to find suitable display mode.\r\n"));
    // Compares just the beginning: the program may add to the file, but the lines written above
    // must stay byte for byte.
    EXPECT_EQ(Settings().substr(0, settings.size()), settings);
    EXPECT_THAT(Settings(), Not(HasSubstr("Width=0")));
}

TEST_F(Program, TheManualOpensThroughXdgOpen) {
    folders.writeFile("manual/index.html", "<html></html>");
    const std::string bin = folders.root() + "bin/";
    folders.writeFile(bin + "xdg-open", "#!/bin/sh\necho \"$@\" > '" + folders.root() + "opened.txt'\n");
    std::filesystem::permissions(bin + "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string, because the setenv below may make the pointer from getenv invalid.
    const std::string path = getenv("PATH");
    setenv("PATH", (bin.substr(0, bin.size() - 1) + ":" + path).c_str(), 1);
    Start();
    Click(150 + 48, 248 + 13);
    EXPECT_TRUE(eventually([&] { return !folders.readFile(folders.root() + "opened.txt").empty(); }));
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(folders.readFile(folders.root() + "opened.txt"), folders.programFolder() + "manual/index.html\n");
    kill(child, SIGTERM);
    EXPECT_EQ(Wait(), 0);
}

TEST_F(Program, UninstallStartsTheUninstallerInTheGameFolderAndEnds) {
    const std::string record = folders.root() + "uninstalled.txt";
    // Records the working folder on the first line and the number of arguments on the second.
    folders.writeFile("unins000.exe", "#!/bin/sh\npwd > '" + record + "'\necho \"$#\" >> '" + record + "'\n");
    std::filesystem::permissions(folders.programFolder() + "unins000.exe", std::filesystem::perms::owner_all);
    // Started from another folder, so the program folder in the record shows that the program
    // chose it for the uninstaller.
    Start({}, folders.root());
    Click(11 + 48, 248 + 13);
    EXPECT_EQ(Wait(), 0);
    // The uninstaller is a process of its own and may write its record after the program has
    // ended.
    EXPECT_TRUE(eventually([&] { return !folders.readFile(record).empty(); }));
    std::string folder = folders.programFolder();
    // pwd prints no slash at the end, unlike programFolder.
    folder.pop_back();
    EXPECT_EQ(folders.readFile(record), folder + "\n0\n");
}

TEST_F(Program, DraggingTheBackgroundMovesTheLauncher) {
    Start();
    xdotool("mousemove " + std::to_string(launcherLeft + 129) + " " + std::to_string(launcherTop + 60));
    xdotool("mousedown 1");
    // Five steps of 20 left and 10 up take the pointer from (511, 290) to (411, 240). The pauses
    // let the launcher follow while the button is held.
    for (int step = 1; step <= 5; step++) {
        xdotool("mousemove " + std::to_string(launcherLeft + 129 - 20 * step) + " " +
                std::to_string(launcherTop + 60 - 10 * step));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    xdotool("mouseup 1");
    uint32_t moved = 0;
    EXPECT_TRUE(eventually([&] {
        // The pixel grabbed at the start must now lie 100 further left and 50 higher, under the
        // pointer again.
        screenPixel(launcherLeft + 129 - 100, launcherTop + 60 - 50, moved);
        return moved == rgb(launcherArtBackground[60 * launcherArtBackgroundWidth + 137]);
    }));
    kill(child, SIGTERM);
    EXPECT_EQ(Wait(), 0);
}

} // namespace
