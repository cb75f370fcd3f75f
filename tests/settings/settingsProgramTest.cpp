// settings.ini written by whole Vornhal programs: two games of one user
// quitting at the same moment each keep the other's keys, and the first
// write carries the settings shipped beside the program over.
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
#include <filesystem>
#include <set>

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
    for (const unsigned long window : shownWindows(title)) {
        sendWindowCloseRequest(window);
    }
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
    ASSERT_TRUE(first.start("Vornhal"));
    ASSERT_TRUE(eventually([&] { return shownWindows(title).size() == 1 && launcherDrawn(); }))
        << first.errors();
    ASSERT_TRUE(pointerClick(launcherScreenLeft + 97 + 30, launcherScreenTop + 281 + 13));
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

} // namespace
