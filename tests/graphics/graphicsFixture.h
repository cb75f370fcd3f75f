// The graphics tests' fixture: temporary folders, the application object, the
// units a display needs (log, models, fonts, input areas), the graphics unit,
// the log's lines, and a GL layer whose calls can be made to fail.
#pragma once

#include "framework/zukGraphics.h"
#include "platform/platformGL.h"
#include "platform/platformMonitor.h"
#include "tests/support/testFolders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The real GL calls, counted, each of which a test can make fail.
struct fakeGLCalls {
    int32_t choose = 0;
    int32_t setFormat = 0;
    int32_t create = 0;
    int32_t makeCurrent = 0;
    int32_t release = 0; // makeCurrent with no context
    int32_t remove = 0;
    int32_t swap = 0;
    bool failChoose = false;
    bool failSetFormat = false;
    bool failCreate = false;
    bool failMakeCurrent = false;
    bool failRelease = false;
    bool failDelete = false;
    bool failSwap = false;
    // Swaps succeed without touching SDL (for counting frames quickly).
    bool fakeSwap = false;
    // "current", "release" and "delete", in the order they happened.
    std::vector<std::string> sequence;
};

fakeGLCalls& FakeGL();
// Installs the counting table with every count 0 and nothing failing.
void FakeGLInstall();

class GraphicsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the units with these switches; a monitor source installed before
    // serves the unit's enumeration.
    void StartUnits(const std::vector<std::string>& switches = {});
    void StopUnits();
    // The log's lines after its header, and the texts of its error lines.
    std::vector<std::string> LogLines() const;
    std::vector<std::string> ErrorLines() const;
    // A shown 64 x 48 window and a display named "Primary" on it.
    int32_t AddDisplay();

    TestFolders folders;
    PlatformWindowHandle window = nullptr;
    bool started = false;
};
