// zukImageJPGTransform: a block's dequantised coefficients and the exact
// inverse DCT of them into samples; private to zukImageJPG*.cpp.
#pragma once

#include "framework/zukImageJPGTables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// Up to this size the samples of a block lie within 1.5 x 10^9 (a sum grows
// by at most 770 x 770 per coefficient size), far inside 32 bits.
constexpr int64_t jpgOrdinaryCoefficient = 100000000;

// A block's dequantised coefficients in natural order and the rows that
// hold any.
struct jpgBlock {
    alignas(32) std::array<int32_t, 64> natural{};
    uint32_t rows = 0;
    // One past the rightmost column that holds any.
    uint32_t columns = 0;
    // Some coefficient is above jpgOrdinaryCoefficient in size.
    bool extreme = false;

    void set(int32_t coded, int32_t value, uint16_t quantiser) {
        const int64_t product = int64_t(value) * quantiser;
        if (product == 0) return;
        const uint8_t at = jpgUnitTables.naturalOf[size_t(coded)];
        natural[at] = jpgSaturate(product);
        rows |= 1u << (at / 8);
        columns = std::max<uint32_t>(columns, at % 8 + 1u);
        extreme = extreme || product > jpgOrdinaryCoefficient || product < -jpgOrdinaryCoefficient;
    }

    // Back to all zeros for the next block, touching only the rows in use.
    void clear() {
        for (uint32_t v = 0; v < 8; ++v) {
            if ((rows & (1u << v)) != 0) std::fill_n(natural.begin() + 8 * v, 8, 0);
        }
        rows = 0;
        columns = 0;
        extreme = false;
    }
};

// The 64 samples of the block plus 128, as the direct sum of the table
// products gives them; sample rows lie stride samples apart.
void jpgTransform(const jpgBlock& block, int32_t* samples, size_t stride);
