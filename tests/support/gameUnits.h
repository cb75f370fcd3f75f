// gameUnits: the game-play fixture. The units a level needs in program
// order, the game's display "Primary" on a small window, the fake OpenAL,
// the game's controls, states 2, 6, 7 and 8 with playing current, a fake
// clock that the test moves, scripted random draws, the HUD's events caught
// and the sounds opened read back from the log.
#pragma once

#include "game/UntGameStates.h"
#include "tests/support/fakeClock.h"
#include "tests/support/gameWorld.h"
#include "tests/support/levelWriter.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GamePlayUnits {
  public:
    static constexpr int32_t hudScript = 7;

    GamePlayUnits();
    ~GamePlayUnits();
    GamePlayUnits(const GamePlayUnits&) = delete;
    GamePlayUnits& operator=(const GamePlayUnits&) = delete;

    // Floor 1 (footstep "step.wav") on every cell, no walls: the start of a
    // level that the test adds entities and walls to.
    static levelWriter OpenBoard();
    // Writes, opens and compiles level 1, sorts its entities, enters the
    // playing state and counts the ticks from now; false when the level
    // does not open.
    bool Play(const levelWriter& level);
    // Moves the clock on and runs one pass of the simulation.
    void Pass(uint32_t ms);
    // n passes of one tick each.
    void Ticks(int32_t n);
    // A control of "Game Controls" changes value, as the devices report it.
    void Set(int32_t code, int32_t value);

    static entity& Slot(int32_t index) { return TestEntity(index); }
    // Codes of the events sent to the HUD since the last call.
    std::vector<int32_t> TakeEvents();
    // Data-file names of the files read since the last call.
    std::vector<std::string> TakeFilesRead();

    TestFolders folders;
    FakeClock clock{1000};
    void* window = nullptr;

  private:
    size_t logRead_ = 0;
};

class GamePlayTest : public ::testing::Test, public GamePlayUnits {
  protected:
    void Play(const levelWriter& level) { ASSERT_TRUE(GamePlayUnits::Play(level)); }
};
