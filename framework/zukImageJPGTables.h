// zukImageJPGTables: the JPEG unit's tables, private to zukImageJPG*.cpp.
// Built once by ImageJPGUnitInitialization, then only read.
#pragma once

#include "framework/zukImageJPGColour.h"

#include <array>
#include <cstdint>
#include <limits>

struct jpgTables {
    // k[t][w] x 10 is the inverse DCT factor Kt(w); the 8 x 8 x 8 x 8 table
    // entry [x][y][u][v] is Kx(u) x Ky(v) = 100 x k[x][u] x k[y][v].
    std::array<std::array<int32_t, 8>, 8> k;
    // k as doubles, and transposed (kRealTransposed[w][t] = k[t][w]) for the
    // pass that runs along t.
    alignas(32) std::array<std::array<double, 8>, 8> kReal;
    alignas(32) std::array<std::array<double, 8>, 8> kRealTransposed;
    // The processor has AVX2, for the transform's and the conversion's
    // wider builds.
    bool wide;
    int32_t idct[8][8][8][8];
    // 1 / 40 000 rounded up: the smallest double at or above it.
    double reciprocal;
    // For each position of the natural order, its index in the coded order.
    std::array<uint8_t, 64> zigzag;
    // The reverse: for each index of the coded order, its natural position.
    std::array<uint8_t, 64> naturalOf;
    jpgColourTables colour;
};

extern jpgTables jpgUnitTables;

inline int32_t jpgSaturate(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}
