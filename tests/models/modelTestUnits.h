// modelTestUnits: the units the model tests run on, started fresh for each
// test with the log in a scratch folder; and a GL display to draw on and read
// pixels back from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platformWindow.h"
#include "tests/support/testFolders.h"

class modelUnitTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Error lines logged so far, without "Error: ".
    std::vector<std::string> Errors() const;
    // Absolute path of a file in the test's folder.
    std::string Path(const std::string& name) const;
    // Writes the file and gives its absolute path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // Writes a TGA picture (pixels 0xAARRGGBB, top row first) and gives its path.
    std::string WriteImage(const std::string& name, int32_t width, int32_t height, uint8_t depth,
                           const std::vector<uint32_t>& pixels) const;

    TestFolders folders;
};

// A window with its display and rendering context, the 2D projection set so
// that one unit is one pixel.
class glDisplay {
  public:
    glDisplay(int32_t width, int32_t height);
    ~glDisplay();
    glDisplay(const glDisplay&) = delete;
    glDisplay& operator=(const glDisplay&) = delete;

    int32_t Id() const { return id; }
    // Makes the display current, clears it black and sets the projection.
    void Begin() const;
    // 0x00RRGGBB at (x, y) of the back buffer, y growing downward.
    uint32_t Pixel(int32_t x, int32_t y) const;
    // Every pixel, top row first.
    std::vector<uint32_t> Pixels() const;
    // Frees the rendering context and makes a new one.
    void RecreateContext() const;

  private:
    void Prepare() const;

    int32_t width;
    int32_t height;
    PlatformWindowHandle window = nullptr;
    int32_t id = 0;
};
