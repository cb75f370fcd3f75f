// The installed game folder: `cmake --install` of this build into a
// temporary folder writes the programs, the game's files and a valid desktop
// entry, and nothing else; the installed Vornhal reaches its main menu and
// saves a screenshot with no pictures folder known, and the installed
// Cleanup offers and deletes it.
#include "tests/support/desktopInput.h"
#include "tests/support/imageTools.h"
#include "tests/support/launcherScreen.h"
#include "tests/support/programHarness.h"
#include "tests/support/screenObjects.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testFolders.h"
#include "tests/support/windowCloseRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

std::set<std::string> entriesBelow(const std::string& folder) {
    std::set<std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        entries.insert(fs::relative(entry.path(), folder).string());
    }
    return entries;
}

TEST(Install, TheInstalledFolderPlaysAndCleanupTakesTheScreenshotsBack) {
    TestFolders folders;
    ProgramHarness run{folders};
    const std::string game = folders.programFolder();
    ASSERT_TRUE(ToolRun({"cmake", "--install", ZUK_BUILD_DIR, "--prefix", game}));
    EXPECT_EQ(entriesBelow(game),
              (std::set<std::string>{
                  "Vornhal", "Cleanup", "Bin.qza", "settings.ini", "manual", "manual/index.html",
                  "licenses", "licenses/fonts-dejavu-core.txt", "zorph-v.desktop", "zorph-v.svg"}));
    EXPECT_TRUE(ToolRun({"desktop-file-validate", game + "zorph-v.desktop"}));
    EXPECT_THAT(folders.readFile(game + "zorph-v.desktop"),
                ::testing::HasSubstr("Exec=\"" + game + "Vornhal\"\n"));

    // Once the main menu shows, the screenshot key saves a picture; with no
    // pictures folder it goes under the user-data folder.
    const std::string shots = folders.userDataFolder() + "Zorph V/";
    ASSERT_TRUE(run.start("Vornhal") && launcherClickPlay()) << run.errors();
    const unsigned long window = gameWindowShown(1024, 768);
    ASSERT_NE(window, 0u) << run.errors();
    screenRect area;
    ASSERT_TRUE(windowRect(window, area));
    ASSERT_TRUE(focusWindow(window));
    ASSERT_TRUE(
        eventually([&] { return screenObjectShown("mainmenu", "QUIT", area.left, area.top); }));
    ASSERT_TRUE(keyPress("l"));
    ASSERT_TRUE(eventually([&] { return folders.fileSize(shots + "screenshot1.bmp") > 0; }))
        << run.log();
    ASSERT_TRUE(sendWindowCloseRequest(window));
    ASSERT_EQ(run.wait(), 0) << run.errors();

    // Tab to the screenshots box, tick it, Tab to OK and press it.
    ASSERT_TRUE(run.start("Cleanup"));
    const std::string dialog =
        xdotoolOutput("search --sync --onlyvisible --name '^Zorph V: Cleanup$'");
    ASSERT_FALSE(dialog.empty());
    ASSERT_TRUE(xdotool("windowfocus --sync " + dialog + " key Tab space Tab space"));
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_FALSE(fs::exists(shots));
    EXPECT_FALSE(fs::exists(folders.userDataFolder() + "results.log"));
    EXPECT_TRUE(fs::exists(game + "settings.ini"));
}

// Exec is one quoted argument: in it %, $, quotes and backticks of the
// folder are escaped, then its backslashes doubled as in every value; Path
// and Icon keep the folder as it is.
TEST(Install, TheDesktopEntryQuotesAndEscapesTheFolder) {
    TestFolders folders;
    const std::string game = folders.root() + "50% off $x \"q\" `t`";
    ASSERT_TRUE(ToolRun({"cmake", "--install", ZUK_BUILD_DIR, "--prefix", game}));
    EXPECT_TRUE(fs::exists(game + "/Vornhal"));
    const std::string entry = game + "/zorph-v.desktop";
    EXPECT_TRUE(ToolRun({"desktop-file-validate", entry}));
    const std::string text = folders.readFile(entry);
    EXPECT_THAT(text, ::testing::HasSubstr("\nExec=\"" + folders.root() +
                                           R"(50%% off \\$x \\"q\\" \\`t\\`/Vornhal")" + "\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\nPath=" + game + "\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\nIcon=" + game + "/zorph-v.svg\n"));
}

} // namespace
