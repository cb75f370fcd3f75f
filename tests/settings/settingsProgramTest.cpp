// settings.ini written by whole Vornhal programs: two games of one user
// quitting at the same moment each keep the other's keys, the first write
// carries the settings shipped beside the program over, a quit is one
// rewrite, and a lock that another program keeps holds a quit only a few
// seconds.
#include "game/UntMainArt.h"
#include "tests/support/desktopInput.h"
#include "tests/support/launcherScreen.h"
#include "tests/support/programHarness.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testFolders.h"
#include "tests/support/windowCloseRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;

const char* const title = "Zorph V: Kelvaroon";

// Every "[section]" + key of a settings file, without case.
std::set<std::string> keysOf(const std::string& text) {
    std::set<std::string> keys;
    std::string section;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        for (char& c : line) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (!line.empty() && line[0] == '[') {
            section = line;
        } else if (line.find('=') != std::string::npos) {
            keys.insert(section + line.substr(0, line.find('=')));
        }
        start = end + 2;
    }
    return keys;
}

// The rewrites of settings.ini in a folder since the watch began, as the
// kernel reports them: a rename onto the name, or a link that makes it.
class rewriteWatch {
  public:
    explicit rewriteWatch(const std::string& folder)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watching_ =
            fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE) >= 0;
    }
    ~rewriteWatch() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    rewriteWatch(const rewriteWatch&) = delete;
    rewriteWatch& operator=(const rewriteWatch&) = delete;
    bool watching() const { return watching_; }
    // Takes in what the kernel has queued so far.
    int32_t rewrites() {
        alignas(inotify_event) char buffer[65536];
        ssize_t got = 0;
        while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && std::string(event->name) == "settings.ini") {
                    ++rewrites_;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return rewrites_;
    }

  private:
    int fd_;
    bool watching_ = false;
    int32_t rewrites_ = 0;
};

// A point of the launcher's background, away from its buttons, shows.
bool launcherDrawn() {
    uint32_t colour = 0;
    screenPixel(launcherScreenLeft + 129, launcherScreenTop + 60, colour);
    return (colour & 0xFFFFFFu) ==
           (launcherArtBackground[60 * launcherArtBackgroundWidth + 137] & 0xFFFFFFu);
}

class Settings : public ::testing::Test {
  protected:
    void SetUp() override { first.installPackedGame(); }

    std::string userCopy() const { return folders.userDataFolder() + "settings.ini"; }

    // Starts Vornhal and waits for its launcher to show.
    void showLauncher(ProgramHarness& game, const std::vector<std::string>& arguments = {}) {
        ASSERT_TRUE(game.start("Vornhal", arguments));
        ASSERT_TRUE(eventually([&] { return shownWindows(title).size() == 1 && launcherDrawn(); }))
            << game.errors();
    }

    // Leaves the launcher by its Exit button.
    static void pressExit() {
        ASSERT_TRUE(pointerClick(launcherScreenLeft + 97 + 30, launcherScreenTop + 281 + 13));
    }

    // Closes every shown window of the game: the render window quits it.
    static void closeWindows() {
        for (const unsigned long window : shownWindows(title)) {
            sendWindowCloseRequest(window);
        }
    }

    // Starts a windowed game on a launcher that shows on top and presses
    // Play; the game's render window is then one more shown window.
    void play(ProgramHarness& game) {
        const std::vector<unsigned long> before = shownWindows(title);
        ASSERT_TRUE(game.start("Vornhal", {"-window"}));
        std::vector<unsigned long> now;
        ASSERT_TRUE(eventually([&] { return (now = shownWindows(title)).size() > before.size(); }))
            << game.errors();
        unsigned long launcher = 0;
        for (const unsigned long window : now) {
            if (std::find(before.begin(), before.end(), window) == before.end()) {
                launcher = window;
            }
        }
        // The other game's render window may lie over the new launcher.
        ASSERT_TRUE(focusWindow(launcher));
        ASSERT_TRUE(eventually(launcherDrawn)) << game.errors();
        ASSERT_TRUE(pointerClick(launcherScreenLeft + 62 + 60, launcherScreenTop + 215 + 13));
        ASSERT_TRUE(eventually([&] {
            now = shownWindows(title);
            return now.size() == before.size() + 1 &&
                   std::find(now.begin(), now.end(), launcher) == now.end();
        })) << game.errors();
    }

    TestFolders folders;
    ProgramHarness first{folders};
    ProgramHarness second{folders};
};

using TwoGames = Settings;

TEST_F(TwoGames, QuittingTogetherKeepEveryKey) {
    ASSERT_NO_FATAL_FAILURE(play(first));
    closeWindows();
    ASSERT_EQ(first.wait(), 0) << first.errors();
    const std::set<std::string> every = keysOf(first.settings());
    ASSERT_TRUE(every.count("[video]fullscreen") && every.count("[audio]music volume") &&
                every.count("[input control set game controls]action 1 control 1"))
        << first.settings();
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(userCopy());
        ASSERT_NO_FATAL_FAILURE(play(first));
        ASSERT_NO_FATAL_FAILURE(play(second));
        const std::vector<unsigned long> windows = shownWindows(title);
        ASSERT_EQ(windows.size(), 2u);
        for (const unsigned long window : windows) {
            sendWindowCloseRequest(window);
        }
        EXPECT_EQ(first.wait(), 0) << first.errors();
        EXPECT_EQ(second.wait(), 0) << second.errors();
        EXPECT_EQ(keysOf(first.settings()), every) << "round " << round << "\n" << first.settings();
        EXPECT_THAT(first.log(), ::testing::Not(HasSubstr("Unable to write")));
    }
}

// The shipped settings.ini says windowed; leaving the launcher by Exit
// writes the user's copy, which starts as that file, so Play stays windowed.
using FirstRun = Settings;

TEST_F(FirstRun, ShippedSettingsOutliveTheFirstExit) {
    const std::string shipped = folders.readFile("settings.ini");
    ASSERT_THAT(shipped, HasSubstr("Fullscreen=No"));
    ASSERT_NO_FATAL_FAILURE(showLauncher(first));
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_EQ(first.wait(), 0) << first.errors();
    const std::string written = folders.readFile(userCopy());
    EXPECT_EQ(written.substr(0, shipped.size()), shipped);
    EXPECT_THAT(written, HasSubstr("[Audio]\r\n"));

    ASSERT_TRUE(first.start("Vornhal"));
    std::vector<unsigned long> launcher;
    ASSERT_TRUE(eventually(
        [&] { return (launcher = shownWindows(title)).size() == 1 && launcherDrawn(); }));
    ASSERT_TRUE(pointerClick(launcherScreenLeft + 62 + 60, launcherScreenTop + 215 + 13));
    std::vector<unsigned long> windows;
    ASSERT_TRUE(eventually([&] {
        windows = shownWindows(title);
        return windows.size() == 1 && windows != launcher;
    })) << first.errors();
    sendWindowCloseRequest(windows[0]);
    ASSERT_EQ(first.wait(), 0) << first.errors();
    EXPECT_THAT(folders.readFile(userCopy()), HasSubstr("Fullscreen=No\r\n"));
}

// A quit writes the video mode, the volumes and the control sets in one
// rewrite, so a kill at any moment leaves the old file or the new one:
// whether Exit leaves the launcher (the file made from the shipped one) or
// the game's window closes (the file replaced).
using OneQuit = Settings;

TEST_F(OneQuit, IsOneRewrite) {
    std::filesystem::create_directories(folders.userDataFolder());
    rewriteWatch watch(folders.userDataFolder());
    ASSERT_TRUE(watch.watching());
    ASSERT_NO_FATAL_FAILURE(showLauncher(first));
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_EQ(first.wait(), 0) << first.errors();
    EXPECT_EQ(watch.rewrites(), 1);
    EXPECT_THAT(first.settings(), HasSubstr("[Audio]\r\n"));

    ASSERT_NO_FATAL_FAILURE(play(first));
    closeWindows();
    ASSERT_EQ(first.wait(), 0) << first.errors();
    EXPECT_EQ(watch.rewrites(), 2);
    const std::set<std::string> keys = keysOf(first.settings());
    for (const char* key : {"[video]width", "[video]jaggy graphics", "[audio]voice volume",
                            "[input control set game controls]action count"}) {
        EXPECT_EQ(keys.count(key), 1u) << key << "\n" << first.settings();
    }
}

// Another program keeps settings.ini locked: the quit gives up on it after
// a few seconds, says so in one line and ends, and the file stays as it was.
using HeldLock = Settings;

TEST_F(HeldLock, HoldsTheQuitOnlyAFewSeconds) {
    const std::string kept = "[Video]\r\nFullscreen=No\r\n";
    folders.writeFile(userCopy(), kept);
    const int holder = open(userCopy().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    ASSERT_NO_FATAL_FAILURE(play(first));
    closeWindows();
    EXPECT_TRUE(first.waitForLog("stays locked by another program; the settings are not written."))
        << first.log();
    EXPECT_EQ(first.wait(), 0) << first.errors();
    close(holder);
    EXPECT_THAT(first.log(), HasSubstr("\r\nError: IniWriteString - \"" + userCopy() +
                                       "\" stays locked by another program; the settings are "
                                       "not written.\r\n"));
    EXPECT_EQ(countOf(first.log(), "IniWriteString"), 1) << first.log();
    EXPECT_EQ(first.settings(), kept);
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folders.userDataFolder())) {
        entries.push_back(entry.path().filename().string());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"results.log", "settings.ini"}));
}

} // namespace
