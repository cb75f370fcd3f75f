// Copies with a file missing: what the player meets instead of a crash.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using ::testing::HasSubstr;

class BrokenCopy : public Journey {
  protected:
    void Remove(const std::string& path) {
        std::filesystem::remove_all(folders.programFolder() + path);
    }
};

TEST_F(BrokenCopy, WithoutTheMainMenuTheGameEndsWithTheFatalMessage) {
    Remove("Bin/Menus/Scripts/mainmenu.vmc");
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_THAT(
        run.log(),
        HasSubstr("Error: AppStateMenuMainEnter - Unable to load script for main menu.\r\n"));
    EXPECT_THAT(
        run.errors(),
        HasSubstr("A fatal error has occurred.  Please consult the file results.log for details."));
}

TEST_F(BrokenCopy, WithoutThePauseScreenPauseStillPausesAndResumes) {
    Remove("Bin/Menus/Scripts/Paused.vmc");
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    ASSERT_TRUE(Press("p", "Error: AppStatePausedEnter - Unable to load Pause script.\r\n"))
        << run.log();
    // Paused and playing look alike here, but play centres the cursor in
    // every pass and pause does not: the cursor set aside comes back to the
    // centre once play goes on, and only then do the keys reach play.
    PointerAside();
    ASSERT_TRUE(keyPress("p"));
    ASSERT_TRUE(eventually([&] {
        int32_t x = 0;
        int32_t y = 0;
        return pointerLocation(x, y) && x == area.left + area.width / 2 &&
               y == area.top + area.height / 2;
    })) << "play does not go on";
    // The first steps tell that play takes the keys.
    const std::string steps = ReadFromDisk(Footsteps("Level91.plan"));
    ASSERT_TRUE(WalkUntil("w", [&] { return run.log().find(steps) != std::string::npos; }))
        << run.log();
    // Only play opens the chat line.
    ASSERT_TRUE(Press("t", ReadFromDisk("Bin\\Menus\\Scripts\\cheat.vmc"))) << run.log();
    run.terminate();
    EXPECT_EQ(run.wait(), 0) << run.errors();
}

// A missing level logs nothing; the briefing opens, finds no level and
// hands back to the main menu, whose music starts again.
TEST_F(BrokenCopy, WithoutTheFirstLevelTheMainMenuReturns) {
    Remove("Bin/Levels/Level1");
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(ClickObject("mainmenu", "EASY"));
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\briefing.vmc"))) << run.log();
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Music\\menu.ogg"), 2)) << run.log();
    ASSERT_NO_FATAL_FAILURE(ClickObject("mainmenu", "QUIT"));
    EXPECT_EQ(run.wait(), 0) << run.errors();
}

TEST_F(BrokenCopy, CleanupWithNothingToOfferClosesAtOnce) {
    Remove("settings.ini");
    folders.setPicturesEntry("$HOME");
    ASSERT_TRUE(run.start("Cleanup"));
    EXPECT_EQ(run.wait(), 0) << run.errors();
}

} // namespace
