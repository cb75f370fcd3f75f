// Level 1 won on Easy without cheats by the plainest route: stand at the
// start, facing up the passage as the level begins, and hold the toss from
// the first hit until the hen falls. The player in the passage's mouth
// closes the only way out of the hen's corner, so the hen walks nowhere but
// down the passage and back; it first sees the player, and throws, as it
// comes round the far corner, and then walks toward the start in the line
// of the player's eggs for several seconds.
#include "tests/e2e/journey.h"

#include "tests/support/logLines.h"

namespace {

class LevelOne : public Journey {};

TEST_F(LevelOne, WonOnEasyByStandingAndTossingUpThePassage) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "EASY", "briefing", "START"));
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Levels\\Level1\\Level.lev"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    Shot("level-one");
    // The first hit: the hen has come round the corner into the passage.
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Sounds\\grunt player.wav"))) << run.log();
    ASSERT_TRUE(TossUntil(ReadFromDisk("Bin\\Sounds\\defeated diduvurizo.wav"))) << run.log();
    // The pointer is off the victory screen's buttons, so none shows lit.
    if (!ShowsWithPointerAside("victory", "NEXT")) {
        Shot("failed-level-one-victory");
        FAIL() << run.log();
    }
    EXPECT_EQ(countOf(run.log(), ReadFromDisk("Bin\\Sounds\\defeated player.wav")), 0);
    ASSERT_NO_FATAL_FAILURE(Go("victory", "MAIN_MENU", "mainmenu", "QUIT"));
    ASSERT_NO_FATAL_FAILURE(ClickObject("mainmenu", "QUIT"));
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_TRUE(logErrorLines(folders.userDataFolder()).empty()) << run.log();
}

} // namespace
