// The game's random numbers: a seed replays its sequence, results stay in range.
#include "game/UntGameStates.h"
#include "tests/support/gameWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Seeding on entry makes the result depend on the arguments alone, whatever was drawn before. It
// also resets the generator the other tests share.
std::vector<int32_t> draws(uint32_t seed, int32_t range, int count) {
    GameRandomSeed(seed);
    std::vector<int32_t> result;
    for (int i = 0; i < count; i++) {
        result.push_back(GameRandomInt(range));
    }
    return result;
}

TEST(GameRandom, ASeedReplaysItsSequence) {
    EXPECT_EQ(draws(7, 1000, 50), draws(7, 1000, 50));
    EXPECT_NE(draws(7, 1000, 50), draws(8, 1000, 50));
}

TEST(GameRandom, ResultsStayInRange) {
    struct rangeCase {
        int32_t range;
        int32_t low;
        int32_t high;
    };
    // A range of n gives 0 to n - 1, so 3 gives 0, 1 or 2. Negative, zero and one all give 0.
    const rangeCase cases[] = {
        {-5, 0, 0}, {0, 0, 0}, {1, 0, 0}, {3, 0, 2}, {INT32_MAX, 0, INT32_MAX - 1}};
    // A fixed seed keeps the run repeatable, so a failure comes back.
    GameRandomSeed(1);
    for (const rangeCase& c : cases) {
        for (int i = 0; i < 200; i++) {
            int32_t value = GameRandomInt(c.range);
            ASSERT_GE(value, c.low) << c.range;
            ASSERT_LE(value, c.high) << c.range;
        }
    }
    for (int i = 0; i < 200; i++) {
        double value = GameRandomDouble();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

} // namespace
