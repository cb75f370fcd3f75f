// zukImageJPGColour: the JPEG unit's YCbCr to RGB conversion in integers, by
// tables that give what the written formulas give in doubles; private to
// zukImageJPG*.cpp. The tables are built with the unit's others.
#pragma once

#include "framework/zukImageJPG.h"

#include <array>
#include <cstdint>

struct jpgColourTables {
    // Per sample value: red and blue added to Y, rounded; green's two parts
    // in units of 2^-20, to be added and rounded.
    std::array<int32_t, 256> red;
    std::array<int32_t, 256> blue;
    std::array<int32_t, 256> greenOfCb;
    std::array<int32_t, 256> greenOfCr;
    // Where the exact value lies halfway between two integers, the rounding
    // goes by how the doubles came out: those pairs take the formulas. Blue
    // ties on its own; green ties for one Cr per Cb at most (-1 none).
    std::array<bool, 256> blueTies;
    std::array<int16_t, 256> greenTieCr;
};

void jpgColourTablesBuild(jpgColourTables& tables);

// What one chroma sample pair adds to Y, or that the pixel takes the
// formulas (Cb or Cr outside 0..255, or a tie).
struct jpgChroma {
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t cb;
    int32_t cr;
    bool formulas;
};

// The written formulas in doubles, rounded halves to even and clamped.
uint32_t jpgColourFormulas(int32_t y, int32_t cb, int32_t cr);

// Without a branch: samples outside 0..255 look up a masked index, whose
// values the formulas then replace.
inline jpgChroma jpgChromaOf(const jpgColourTables& tables, int32_t cb, int32_t cr) {
    const size_t b = uint32_t(cb) & 255u;
    const size_t r = uint32_t(cr) & 255u;
    jpgChroma chroma{0, 0, 0, cb, cr, false};
    chroma.formulas = (int32_t((uint32_t(cb) | uint32_t(cr)) > 255u) | int32_t(tables.blueTies[b]) |
                       int32_t(tables.greenTieCr[b] == int32_t(r))) != 0;
    chroma.red = tables.red[r];
    chroma.blue = tables.blue[b];
    chroma.green = (tables.greenOfCb[b] + tables.greenOfCr[r] + (1 << 19)) >> 20;
    return chroma;
}

// Y plus what its chroma adds, each channel clamped to 0..255.
inline uint32_t jpgPack(int32_t y, int32_t red, int32_t green, int32_t blue) {
    // Beyond this range every channel is 0 or 255 whatever it adds.
    const int32_t luma = ImageJPGClamp(y, -512, 767);
    const uint32_t r = uint32_t(ImageJPGClamp(luma + red, 0, 255));
    const uint32_t g = uint32_t(ImageJPGClamp(luma + green, 0, 255));
    const uint32_t b = uint32_t(ImageJPGClamp(luma + blue, 0, 255));
    return (r << 16) | (g << 8) | b;
}

inline uint32_t jpgPixel(int32_t y, const jpgChroma& chroma) {
    if (chroma.formulas) return jpgColourFormulas(y, chroma.cb, chroma.cr);
    return jpgPack(y, chroma.red, chroma.green, chroma.blue);
}
