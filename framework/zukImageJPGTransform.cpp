// zukImageJPGTransform: the inverse DCT in exact doubles, four columns at
// once, built twice: for any x86-64 processor and for one with AVX2, taken
// when the processor has it.
#include "framework/zukImageJPGTransform.h"

#include "framework/zukImageJPGVectors.h"

#include <cstring>

namespace {

// The table entries are products Kx(u) x Ky(v) = 100 k[x][u] k[y][v], so the
// 64-term sum of each sample splits into a pass over rows and one over
// columns with the same integers; the factor 100 cancels against 4 000 000.
// Coefficients are at most 2^31 and |k| at most 100, so every partial sum is
// an integer below 2^51, which doubles hold exactly, and the quotient of
// such a sum by 40 000 truncates to the right integer. Rows of zeros and
// the columns of zeros on the right add nothing and are skipped.
[[gnu::always_inline]] inline void transformBody(const jpgBlock& block, int32_t* samples,
                                                 size_t stride) {
    const auto& down = jpgUnitTables.kReal;
    const auto& across = jpgUnitTables.kRealTransposed;
    jpgDoubles rows[8][2];
    for (size_t v = 0; v < 8; ++v) {
        if ((block.rows & (1u << v)) == 0) continue;
        jpgDoubles* row = rows[v];
        row[0] = jpgDoubles{};
        row[1] = jpgDoubles{};
        for (size_t u = 0; u < block.columns; ++u) {
            const double f = block.natural[v * 8 + u];
            jpgDoubles left;
            jpgDoubles right;
            jpgLoad(left, &across[u][0]);
            jpgLoad(right, &across[u][4]);
            row[0] += f * left;
            row[1] += f * right;
        }
    }
    const jpgDoubles lowest = jpgDoubles{} - 2147483648.0;
    const jpgDoubles highest = jpgDoubles{} + 2147483647.0;
    for (size_t y = 0; y < 8; ++y) {
        jpgDoubles totals[2] = {};
        for (size_t v = 0; v < 8; ++v) {
            if ((block.rows & (1u << v)) == 0) continue;
            totals[0] += down[y][v] * rows[v][0];
            totals[1] += down[y][v] * rows[v][1];
        }
        for (size_t x = 0; x < 2; ++x) {
            int32_t* out = samples + y * stride + 4 * x;
            if (!block.extreme) {
                // The reciprocal is rounded up, so that a multiple of 40 000
                // gives at least its quotient; below 1.5 x 10^9 the product
                // then truncates exactly like the division.
                const jpgIntegers whole =
                    __builtin_convertvector(totals[x] * jpgUnitTables.reciprocal, jpgIntegers);
                const jpgIntegers shifted = whole + 128;
                std::memcpy(out, &shifted, sizeof shifted);
                continue;
            }
            jpgDoubles quotient = totals[x] / 40000.0;
            quotient = quotient < lowest ? lowest : quotient;
            quotient = quotient > highest ? highest : quotient;
            const jpgIntegers whole = __builtin_convertvector(quotient, jpgIntegers);
            for (size_t lane = 0; lane < 4; ++lane)
                out[lane] = jpgSaturate(int64_t(whole[lane]) + 128);
        }
    }
}

__attribute__((target("avx2"))) void transformWide(const jpgBlock& block, int32_t* samples,
                                                   size_t stride) {
    transformBody(block, samples, stride);
}

void transformNarrow(const jpgBlock& block, int32_t* samples, size_t stride) {
    transformBody(block, samples, stride);
}

// A block whose only coefficient is the DC one: every table entry it meets,
// Kx(0) x Ky(0), is the same, so all 64 samples equal the one that the
// transform's arithmetic gives, computed here once the same way.
void transformFlat(const jpgBlock& block, int32_t* samples, size_t stride) {
    const double total =
        jpgUnitTables.kReal[0][0] * (block.natural[0] * jpgUnitTables.kRealTransposed[0][0]);
    int32_t sample = 0;
    if (!block.extreme) {
        sample = int32_t(total * jpgUnitTables.reciprocal) + 128;
    } else {
        const double quotient = std::clamp(total / 40000.0, -2147483648.0, 2147483647.0);
        sample = jpgSaturate(int64_t(int32_t(quotient)) + 128);
    }
    for (size_t y = 0; y < 8; ++y) std::fill_n(samples + y * stride, 8, sample);
}

} // namespace

void jpgTransform(const jpgBlock& block, int32_t* samples, size_t stride) {
    if (block.rows <= 1 && block.columns <= 1) {
        transformFlat(block, samples, stride);
    } else if (jpgUnitTables.wide) {
        transformWide(block, samples, stride);
    } else {
        transformNarrow(block, samples, stride);
    }
}
