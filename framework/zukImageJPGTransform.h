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
    // While the coefficients come in: bit v for row v and bit 8 + u for
    // column u in use, and the sizes of all of them or-ed, which is at least
    // the largest and below twice it.
    uint32_t used = 0;
    uint32_t magnitudes = 0;

    // The DC coefficient, whose predictor may have grown to any size.
    void setFirst(int32_t value, uint16_t quantiser) {
        const int32_t product = jpgSaturate(int64_t(value) * quantiser);
        if (product != 0) place(0, product);
    }

    // An AC coefficient of 15 bits at most: its product fits 32 bits.
    void set(int32_t coded, int32_t value, uint16_t quantiser) {
        const int32_t product = value * int32_t(quantiser);
        if (product != 0) place(jpgUnitTables.naturalOf[size_t(coded)], product);
    }

    // Rows, columns and the extreme mark from what came in.
    void finish() {
        rows = used & 255u;
        columns = (used >> 8) == 0 ? 0u : 32u - uint32_t(__builtin_clz(used >> 8));
        extreme = magnitudes > uint32_t(jpgOrdinaryCoefficient);
    }

    // Back to all zeros for the next block, touching only the rows in use.
    void clear() {
        for (uint32_t v = 0; v < 8; ++v) {
            if ((rows & (1u << v)) != 0) std::fill_n(natural.begin() + 8 * v, 8, 0);
        }
        rows = 0;
        columns = 0;
        extreme = false;
        used = 0;
        magnitudes = 0;
    }

  private:
    void place(uint32_t at, int32_t product) {
        natural[at] = product;
        used |= (1u << (at / 8)) | (256u << (at % 8));
        magnitudes |= product < 0 ? 0u - uint32_t(product) : uint32_t(product);
    }
};

// The 64 samples of the block plus 128, as the direct sum of the table
// products gives them; sample rows lie stride samples apart.
void jpgTransform(const jpgBlock& block, int32_t* samples, size_t stride);
