// UntGameThread: the game unit's fields and its random numbers.
// Depends on UntGameThread.h.
#include "game/UntGameThread.h"

#include <random>

gameFields game;

namespace {

// One generator for the whole game, so a test can seed it and replay.
std::mt19937 generator;

} // namespace

void GameRandomSeed(uint32_t seed) { generator.seed(seed); }

int32_t GameRandomInt(int32_t range) {
    if (range < 1) {
        return 0;
    }
    return std::uniform_int_distribution<int32_t>(0, range - 1)(generator);
}

double GameRandomDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); }
