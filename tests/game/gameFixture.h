// The game tests' fixture: temporary folders standing for the game folder,
// the application, every unit in the program's order (OpenAL faked), and
// the launcher in the global mainForm, with the game calls of its loop
// counted and scripted.
#pragma once

#include "game/UntMain.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// What the scripted game calls do and how often they ran.
struct scriptedGame {
    bool initResult = true;
    int32_t inits = 0;
    int32_t frames = 0;
    int32_t shutdowns = 0;
    // Runs inside each frame with the frame's number (from 1); its result is the frame's.
    std::function<bool(int32_t)> frame = [](int32_t) { return true; };
    std::function<void()> init = [] {};
};

scriptedGame& ScriptedGame();

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces the launcher's game calls with the scripted ones.
    void ScriptGame();
    // The texts of the log's error lines.
    std::vector<std::string> ErrorLines() const;
    // Runs before the units start (a mode source, switches).
    virtual void BeforeUnits() {}

    TestFolders folders;

  private:
    std::string savedFolder;
};

// GameTest with the game's display "Primary" on a plain window, its context
// current and the viewport covering it.
class WindowedGameTest : public GameTest {
  protected:
    void OpenDisplay(int32_t width, int32_t height);
    void TearDown() override;

    void* window = nullptr;
};

// Runs the routine from a script that pushes parameters 1..n (assembler
// literals) and calls it; gives them back after the call, parameter 1 first.
std::vector<std::string> CallRoutine(const std::string& routine,
                                     const std::vector<std::string>& params);
