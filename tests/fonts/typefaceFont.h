// Makes a .FOT font from a real typeface (DejaVu Sans through FreeType), as outside input for
// measuring and wrapping: characters 32..126, each cell one pixel wider and taller than the
// typeface's advance and line height, glyphs white with their coverage as alpha.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/writers/fotBuilder.h"

struct typefaceFont {
    fotSpec spec;
    std::array<int32_t, 256> advance{}; // FreeType's advance in whole pixels, by character
};

// The path of DejaVu Sans on a Debian machine.
std::string typefacePath();
// Renders the typeface at pixelSize; fails the calling test when FreeType cannot.
typefaceFont typefaceFontBuild(const std::string& path, int32_t pixelSize);
