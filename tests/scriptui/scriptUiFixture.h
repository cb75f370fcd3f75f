// The script tests' screen: a 1280 x 1024 window as display 1 with a GL
// context on a monitor source that lists the window's size, the framework
// units and the script unit, a probe routine that records what a listener
// receives, a pointer and selection buttons driven through the input unit,
// and the frame loop with read-back of what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/zukInput.h"
#include "script/zukScript.h"
#include "script/zukScriptRecords.h"
#include "tests/support/testFolders.h"

// One event as the listener saw it: code and name.
using scriptEventSeen = std::pair<int32_t, std::string>;

class ScriptUiTest : public ::testing::Test {
  protected:
    static constexpr int32_t screenWidth = 1280;
    static constexpr int32_t screenHeight = 1024;

    void SetUp() override;
    void TearDown() override;

    // An empty script whose listener calls the probe (app routine 0) and
    // returns; fileName is stored as given.
    int32_t NewScript(const std::string& fileName = "Bin\\Menus\\Scripts\\test.vmc");
    static script& Record(int32_t scriptId);
    // Appends the object to the script and to its draw list (stable by order).
    static void Add(int32_t scriptId, const objEntry& object);
    // A Fill display object covering the window one unit per pixel.
    objEntry FillDisplay() const;
    // Shown, enabled objects whose first frame holds one model on the display
    // (undrawn: hit tests need only the frame set's place and size).
    objEntry ButtonAt(const std::string& name, int32_t left, int32_t top, int32_t width,
                      int32_t height) const;
    objEntry MatAt(int32_t left, int32_t top, const matData& mat) const;
    // The events the probe recorded since the last call, oldest first.
    static std::vector<scriptEventSeen> TakeEvents();
    // The same without the ticks.
    static std::vector<scriptEventSeen> TakeInputEvents();

    // The pointer and buttons as the mouse would move them, in window pixels.
    void PointTo(int32_t x, int32_t y) const;
    void Button(int32_t button, bool down) const;

    // events, InputUpdate, ScriptUpdate, render begin, ScriptRender, end.
    void Frame(int32_t scriptId) { FrameRead(scriptId, false); }
    // A frame and its picture read before the swap, 0x00RRGGBB, top row first.
    std::vector<uint32_t> Picture(int32_t scriptId) { return FrameRead(scriptId, true); }
    static uint32_t At(const std::vector<uint32_t>& picture, int32_t x, int32_t y) {
        return picture[static_cast<size_t>(y) * screenWidth + static_cast<size_t>(x)];
    }

    std::vector<uint32_t> FrameRead(int32_t scriptId, bool read);

    // The active set's action events that frames took after the script's
    // update, as the game's states do, oldest first.
    inputBuffer actionsTaken;
    TestFolders folders;
    void* window = nullptr;
    int32_t display = 0;
};
