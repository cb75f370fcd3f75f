// Level 1 won on Easy without cheats by the plainest route: stand at the
// start, facing up the passage as the level begins, and hold the toss from
// the first hit until the hen falls. The player in the passage's mouth
// closes the only way out of the hen's corner, so the hen walks nowhere but
// down the passage and back; it first sees the player, and throws, as it
// comes round the far corner, and then walks toward the start in the line
// of the player's eggs for several seconds.
#include "tests/e2e/journey.h"

namespace {

class LevelOne : public Journey {};

TEST_F(LevelOne, WonOnEasyByStandingAndTossingUpThePassage) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(WinLevelOneOnEasy());
    ASSERT_NO_FATAL_FAILURE(QuitFromVictory());
}

} // namespace
