// Level 2 won on Easy without cheats, reached as a player reaches it: Level 1
// won by its own journey's route, then the victory screen's NEXT. The start
// stands in the door of the Scrambler's long barn, looking up it. Backing
// onto the carton behind the start while tossing, the player comes up
// against the wall there, takes the carton and holds the barn's one way
// out: the Scrambler walks nowhere but up and down the barn, in the line of
// the player's eggs, so every egg tossed hits it.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"

namespace {

class LevelTwo : public Journey {};

TEST_F(LevelTwo, WonOnEasyAfterLevelOneByBackingOntoTheCartonAndTossingUpTheBarn) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(WinLevelOneOnEasy());
    ASSERT_NO_FATAL_FAILURE(Go("victory", "NEXT", "briefing", "START"));
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Levels\\Level2\\Level.lev"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    // The Scrambler throws from the moment play begins, so the walk and the
    // toss start at once. Backward is held all through: the player comes up
    // against the wall behind the carton, within its reach, so the carton is
    // taken however slowly the frames come; every egg tossed flies up the
    // barn.
    ASSERT_TRUE(keyDown("s"));
    const bool won = TossUntil(ReadFromDisk("Bin\\Sounds\\defeated scrambler.wav"));
    ASSERT_TRUE(keyUp("s"));
    ASSERT_TRUE(won) << run.log();
    // The last level: the victory screen offers no next one.
    if (!ShowsWithPointerAside("victory", "MAIN_MENU")) {
        Shot("failed-level-two-victory");
        FAIL() << run.log();
    }
    EXPECT_FALSE(IsShown("victory", "NEXT"));
    EXPECT_EQ(countOf(run.log(), ReadFromDisk("Bin\\Sounds\\grunt scrambler.wav")), 4);
    ASSERT_NO_FATAL_FAILURE(QuitFromVictory());
}

} // namespace
