// levelFixture: folders, the game's units (the audio unit on the fake
// OpenAL) and the world cleared, for the level tests.
#pragma once

#include "game/UntGameDraw.h"
#include "game/UntGameStates.h"
#include "tests/support/gameWorld.h"
#include "tests/support/levelWriter.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LevelTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The error lines of the log, without their "Error: ".
    std::vector<std::string> Errors() const;
    // What the log holds for an error of the level file with this ending.
    static std::string LevelError(const std::string& ending, int32_t level = 1);
    // A sound file in the program folder.
    void WriteSound(const std::string& name) const;

    TestFolders folders;
};

// With the game's display "Primary" on a 320 x 240
// window, culling as the game sets it, and the game's model ids cleared.
class LevelViewTest : public LevelTest {
  protected:
    static constexpr int32_t width = 320;
    static constexpr int32_t height = 240;

    void SetUp() override;
    void TearDown() override;

    // A 32-bit bitmap of one colour (0xAARRGGBB) in the program folder.
    void WriteBitmap(const std::string& name, uint32_t colour, int32_t side = 4) const;
    // Compiles the written level 1 and sorts its entities.
    void CompileLevel(const levelWriter& writer);
    // Clears the frame, draws the 3D view and gives the back buffer's pixel
    // (0x00RRGGBB, y growing downward) before any swap.
    void RenderLevel() const;
    uint32_t Pixel(int32_t x, int32_t y) const;
    // Pixel projection, one unit a pixel, for the HUD's 2D drawing.
    void Begin2D() const;

    void* window = nullptr;
};
