// playGame: Vornhal in a temporary game folder of test scripts instead of
// the sample game. Each screen's script is a 1024 x 768 display plus what a
// test gives it; "once" code runs at the screen's first tick, so the main
// menu can start a game and the briefing can start play on their own.
// Scripts cannot log: their listeners leave traces the tests can read, a
// marker level whose error line lands in results.log or a setting that
// settings.ini shows after shut-down.
#pragma once

#include "tests/support/programHarness.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PlayGameTest : public ::testing::Test {
  protected:
    static constexpr int32_t width = 1024;
    static constexpr int32_t height = 768;

    void SetUp() override;

    // A screen script at that data-file path (backslashes): the routines it
    // calls, objects, code run at its first tick, and listener code for the
    // game's events (the event's code in [fb-1]).
    void WriteScreen(const std::string& name, const std::string& routines = "",
                     const std::string& objects = "", const std::string& once = "",
                     const std::string& events = "") const;
    // Level 1: an empty 25 x 25 board with the player in the middle.
    void WriteStartLevel() const;
    // A level file that only gives the error line of MarkerLine.
    void WriteMarkerLevel(int32_t level) const;
    static std::string MarkerLine(int32_t level);

    // Starts Vornhal in a window, with the further switches, and clicks Play;
    // false when a step fails.
    bool StartGame(const std::vector<std::string>& switches = {});
    // Waits for the render window and gives it the focus.
    bool FocusGame();

    TestFolders folders;
    ProgramHarness run{folders};
    unsigned long window = 0;
};
