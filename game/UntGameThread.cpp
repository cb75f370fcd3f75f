// UntGameThread: the game unit's fields and its random numbers.
// Depends on UntGameThread.h.
#include "game/UntGameThread.h"

#include <deque>
#include <random>

gameFields game;

namespace {

// One generator for the whole game, so a test can seed it and replay.
std::mt19937 generator;
std::deque<int32_t> scripted;

} // namespace

void GameRandomSeed(uint32_t seed) { generator.seed(seed); }

int32_t GameRandomInt(int32_t range) {
    if (range < 1) {
        return 0;
    }
    if (!scripted.empty()) {
        const int32_t value = scripted.front();
        scripted.pop_front();
        return static_cast<int32_t>((int64_t{value} % range + range) % range);
    }
    return std::uniform_int_distribution<int32_t>(0, range - 1)(generator);
}

void GameRandomScript(const std::vector<int32_t>& values) { scripted.assign(values.begin(), values.end()); }

double GameRandomDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); }
