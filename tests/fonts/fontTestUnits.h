// Fixtures for the font tests. FontUnitsTest: the units a font needs and a display known to
// the model and font units only (no GL context: glyph models stay uncompiled, textures get no
// tiles). FontGLTest: a window with a GL context as a real graphics display, and read-back of
// what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/testFolders.h"
#include "tools/writers/fotBuilder.h"

class FontUnitsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the font into the program folder as Bin/Fonts/<name> and returns the name the
    // game would use for it.
    std::string fontFile(const fotSpec& spec, const std::string& name = "test.fot") const;
    std::string fontFile(const std::string& bytes, const std::string& name = "test.fot") const;
    std::vector<std::string> errors() const;

    TestFolders folders;
    int32_t display = 1;
};

class FontGLTest : public FontUnitsTest {
  protected:
    static constexpr int32_t width = 256;
    static constexpr int32_t height = 96;

    void SetUp() override;
    void TearDown() override;

    // Runs draw inside a frame under the 2D projection and returns the picture as 0x00RRGGBB,
    // top row first.
    std::vector<uint32_t> render(const std::function<void()>& draw) const;
    // The pixel whose centre lies nearest the point (x, y) of the 2D projection, which maps
    // w - 1 units onto w pixels.
    static uint32_t at(const std::vector<uint32_t>& picture, double x, double y);
    // Every pixel whose centre lies at least one pixel inside the rectangle has the colour
    // (alpha ignored).
    static void expectFilled(const std::vector<uint32_t>& picture, double x, double y, double w,
                             double h, uint32_t colour);
    static bool contains(const std::vector<uint32_t>& picture, uint32_t colour);
    // Gives back every GL object, replaces the display's context with a new one and rebuilds,
    // as a display reset does.
    void resetContext();

    void* window = nullptr;
};
