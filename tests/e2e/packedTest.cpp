// The packed copy as it ships: the archive beside the program, a practice
// level won, and a clean run leaves no log at all.
#include "tests/e2e/journey.h"

#include <filesystem>

namespace {

class PackedCopy : public Journey {
  protected:
    void SetUp() override {
        folders.setPicturesEntry("$HOME/Pictures");
        run.installPackedGame();
    }
};

TEST_F(PackedCopy, PracticeWonLeavesNoLog) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    // No log tells when the hen falls: a toss may already have hit Next on
    // the victory screen, which leads on to the next briefing.
    bool briefing = false;
    ASSERT_TRUE(TossUntil([&] {
        briefing = IsShown("briefing", "START");
        return briefing || IsShown("victory", "MAIN_MENU");
    }));
    if (briefing) {
        ASSERT_NO_FATAL_FAILURE(Go("briefing", "BACK", "mainmenu", "QUIT"));
    } else {
        ASSERT_NO_FATAL_FAILURE(Go("victory", "MAIN_MENU", "mainmenu", "QUIT"));
    }
    ASSERT_NO_FATAL_FAILURE(ClickObject("mainmenu", "QUIT"));
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_FALSE(std::filesystem::exists(folders.userDataFolder() + "results.log")) << run.log();
    EXPECT_FALSE(std::filesystem::exists(folders.programFolder() + "results.log"));
}

} // namespace
