// statesFixture: the game's framework units in the program's order with the
// script unit, the fake OpenAL, the display "Primary" on a window, the ten
// states registered, and screen scripts whose listener reports every event
// to a probe routine.
#pragma once

#include "framework/zukAudio.h"
#include "game/UntGameStates.h"
#include "tests/support/gameWorld.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// One listener run as the probe saw it.
struct probeEvent {
    std::string script; // the script's file name
    std::string code;   // "i:7"
    std::string name;   // "s:APPSCRIPTENTER"
    friend bool operator==(const probeEvent&, const probeEvent&) = default;
};

void PrintTo(const probeEvent& event, std::ostream* out);

class StatesTest : public ::testing::Test {
  protected:
    static constexpr int32_t width = 640;
    static constexpr int32_t height = 480;

    void SetUp() override;
    void TearDown() override;

    // A screen script at that data-file path (backslashes): a display of
    // displayWidth x displayHeight, the objects of body, and a listener that
    // runs listen and then calls the probe.
    void WriteScript(const std::string& name, const std::string& body = "",
                     const std::string& listen = "", int32_t displayWidth = width,
                     int32_t displayHeight = height) const;
    // A script of that assembler source at that data-file path.
    void WriteScriptSource(const std::string& name, const std::string& source) const;
    // Every screen script, the level 1 with a player start, and menu.ogg.
    void WriteGame() const;
    void WriteSound(const std::string& name) const;
    // The events the probe recorded since the last call, oldest first.
    static std::vector<probeEvent> TakeEvents();
    std::vector<std::string> Errors() const;
    // The lines of the log after its header.
    std::vector<std::string> LogLines() const;
    // 1 paused, 2 playing, 3 stopped or no such sound.
    static soundStatus Status(int32_t soundId);
    // The back buffer's pixel (0x00RRGGBB, y growing downward).
    static uint32_t Pixel(int32_t x, int32_t y);
    // Releases an action of the set as a bound key would.
    static void Release(const std::string& setName, const std::string& action);

    TestFolders folders;
    void* window = nullptr;
};
