// jpegReference: expected pixels of simple JPEG files.
#include "tests/codecs/jpegReference.h"

#include "framework/zukImageJPG.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

// Coded position k holds the coefficient of natural position order[k].
constexpr int32_t naturalOrder[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Clamps while still a double, so a far outlying value never reaches the integer conversion. Under
// the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t channel(double value) { return int32_t(std::clamp(std::nearbyint(value), 0.0, 255.0)); }

// Dequantises, puts the coefficients in natural order and shifts the samples by 128 without
// clamping them. With a quantiser of 1, a DC of 80 alone gives 9 + 128 = 137 everywhere. Each
// product must fit 32 bits.
std::vector<int32_t> blockSamples(const jpegBlock& block, uint16_t quantiser) {
    int32_t natural[64] = {};
    for (int32_t k = 0; k < 64; ++k)
        natural[naturalOrder[k]] = block.coefficients[size_t(k)] * quantiser;
    std::vector<int32_t> samples(64);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x)
            samples[size_t(y * 8 + x)] = ImageJPGIDCTSample(natural, x, y) + 128;
    }
    return samples;
}

// The inverse DCT by its definition, in doubles.
int32_t exactSample(const int32_t* natural, int32_t x, int32_t y) {
    const double pi = std::acos(-1.0);
    double sum = 0;
    for (int32_t v = 0; v < 8; ++v) {
        for (int32_t u = 0; u < 8; ++u) {
            const double cu = u == 0 ? std::sqrt(0.5) : 1.0;
            const double cv = v == 0 ? std::sqrt(0.5) : 1.0;
            sum += cu * cv * natural[v * 8 + u] * std::cos((2 * x + 1) * u * pi / 16) *
                   std::cos((2 * y + 1) * v * pi / 16);
        }
    }
    // Rounded once, after the shift, then clamped. A DC of 80 sums to 40, and 40 / 4 + 128 = 138,
    // where the integer transform gives 137.
    return int32_t(std::clamp(std::lround(sum / 4 + 128), 0L, 255L));
}

// The decoder's integer transform of a whole block: its table entries are
// 100 x k[x][u] x k[y][v], so the 64-term sums split into a pass along rows
// and one down columns, exact in 64 bits. Samples come level-shifted.
void integerBlock(const int32_t* natural, int32_t* samples, size_t stride) {
    // Built on the first call and kept. The coarse constants are the point: 70 for 100 x
    // sqrt(1/2), 19 / 100 for pi / 16 and 629 / 100 for a full turn. For t = 7 and w = 7 the angle
    // 1995 wraps to 108 and the entry is 47; without the wrap it would be 45. Exact cosines here
    // would no longer match the decoder.
    static const auto k = [] {
        std::array<std::array<int64_t, 8>, 8> table{};
        for (int32_t t = 0; t < 8; ++t) {
            table[size_t(t)][0] = 70;
            for (int32_t w = 1; w < 8; ++w)
                table[size_t(t)][size_t(w)] =
                    std::lround(100.0 * std::cos(((2 * t + 1) * 19 * w) % 629 / 100.0));
        }
        return table;
    }();
    // The first pass keeps full sums; dividing or rounding here would change the truncation at the
    // end.
    int64_t rows[8][8];
    for (size_t v = 0; v < 8; ++v) {
        for (size_t x = 0; x < 8; ++x) {
            rows[v][x] = 0;
            for (size_t u = 0; u < 8; ++u) rows[v][x] += k[x][u] * natural[v * 8 + u];
        }
    }
    for (size_t y = 0; y < 8; ++y) {
        for (size_t x = 0; x < 8; ++x) {
            int64_t sum = 0;
            for (size_t v = 0; v < 8; ++v) sum += k[y][v] * rows[v][x];
            // One division, truncating toward zero: a DC of 80 gives 39200000 / 4000000 = 9, and
            // -80 gives -9. No entry of k exceeds 100 in size, so 100 x sum stays below about
            // 1.4e17 and fits 64 bits. The quotient is held to the 32-bit range before the shift.
            const int64_t sample =
                std::clamp<int64_t>(100 * sum / 4000000, INT32_MIN, INT32_MAX) + 128;
            // Adding 128 can only pass the upper end, so only that end needs a second limit.
            samples[y * stride + x] = int32_t(std::min<int64_t>(sample, INT32_MAX));
        }
    }
}

} // namespace

// The samples may lie outside 0 to 255; only the finished channels are clamped. For y = 100, cb =
// 128, cr = 200, red is 200.9, green 48.6 and blue 100, which gives 0xC93164.
uint32_t JpegReferenceColour(int32_t y, int32_t cb, int32_t cr) {
    // Subtracted as a double, so a sample at the end of the 32-bit range cannot overflow.
    const double blueDifference = double(cb) - 128;
    const double redDifference = double(cr) - 128;
    const int32_t red = channel(y + 1.402 * redDifference);
    const int32_t green = channel(y - 0.34414 * blueDifference - 0.71414 * redDifference);
    const int32_t blue = channel(y + 1.772 * blueDifference);
    return uint32_t((red << 16) | (green << 8) | blue);
}

std::vector<uint32_t> JpegReferencePixels(const jpegSimpleLayout& layout,
                                          const std::vector<jpegBlock>& blocks, int32_t mcuCount) {
    std::vector<uint32_t> pixels(size_t(layout.width) * layout.height, 0);
    const int32_t mcuWidth = 8 * layout.h;
    const int32_t mcuHeight = 8 * layout.v;
    // Rounded up to count a partial MCU at the right edge: a width of 20 with MCUs of 16 gives 2.
    const int32_t across = (layout.width + mcuWidth - 1) / mcuWidth;
    const int32_t perMcu = JpegSimpleBlocksPerMcu(layout);
    for (int32_t m = 0; m < mcuCount; ++m) {
        // An MCU's blocks lie together, h x v of luma, then one Cb and one Cr. The caller must
        // supply perMcu blocks for each of the mcuCount MCUs.
        const size_t first = size_t(m * perMcu);
        std::vector<std::vector<int32_t>> luma;
        for (int32_t b = 0; b < layout.h * layout.v; ++b)
            luma.push_back(blockSamples(blocks[first + size_t(b)], layout.quantiser));
        const std::vector<int32_t> cb =
            blockSamples(blocks[first + size_t(perMcu - 2)], layout.quantiser);
        const std::vector<int32_t> cr =
            blockSamples(blocks[first + size_t(perMcu - 1)], layout.quantiser);
        for (int32_t y = 0; y < mcuHeight; ++y) {
            for (int32_t x = 0; x < mcuWidth; ++x) {
                const int32_t px = (m % across) * mcuWidth + x;
                const int32_t py = (m / across) * mcuHeight + y;
                // Edge MCUs reach beyond the picture; their surplus samples have no pixel.
                if (px >= layout.width || py >= layout.height) continue;
                const int32_t l =
                    luma[size_t((y / 8) * layout.h + x / 8)][size_t((y % 8) * 8 + x % 8)];
                // With h and v of 2, the pixel at x = 11, y = 3 takes sample 27 of luma block 1
                // and chroma sample 1 x 8 + 5 = 13.
                const size_t c = size_t((y / layout.v) * 8 + x / layout.h);
                pixels[size_t(py) * layout.width + size_t(px)] =
                    JpegReferenceColour(l, cb[c], cr[c]);
            }
        }
    }
    return pixels;
}

std::vector<uint32_t> JpegReferencePixels(const jpegCoefficients& file, bool exact) {
    int32_t hMax = 1;
    int32_t vMax = 1;
    for (const jpegComponentCoefficients& part : file.components) {
        hMax = std::max(hMax, part.h);
        vMax = std::max(vMax, part.v);
    }
    // Each component's samples, its blocks side by side.
    std::vector<std::vector<int32_t>> planes;
    // The first three components are taken as Y, Cb and Cr by position, so the file must have at
    // least three.
    for (size_t c = 0; c < 3; ++c) {
        const jpegComponentCoefficients& part = file.components[c];
        // The plane is whole blocks wide, often wider than the picture, and the lookup below must
        // use the same row length.
        const int32_t width = 8 * part.across;
        std::vector<int32_t> plane(size_t(width) * size_t(8 * part.down));
        for (int32_t row = 0; row < part.down; ++row) {
            for (int32_t column = 0; column < part.across; ++column) {
                int32_t* samples =
                    plane.data() + size_t(8 * row) * size_t(width) + size_t(8 * column);
                if (!exact) {
                    integerBlock(part.block(column, row), samples, size_t(width));
                    continue;
                }
                for (int32_t y = 0; y < 8; ++y) {
                    for (int32_t x = 0; x < 8; ++x)
                        samples[y * width + x] = exactSample(part.block(column, row), x, y);
                }
            }
        }
        planes.push_back(std::move(plane));
    }
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < file.height; ++y) {
        for (int32_t x = 0; x < file.width; ++x) {
            int32_t samples[3];
            for (size_t c = 0; c < 3; ++c) {
                const jpegComponentCoefficients& part = file.components[c];
                // Integer division repeats samples: with v = 1 and vMax = 2, picture rows 4 and 5
                // both read row 2. A component with the largest factors is read one to one.
                const size_t row = size_t(y * part.v / vMax);
                samples[c] = planes[c][row * size_t(8 * part.across) + size_t(x * part.h / hMax)];
            }
            pixels.push_back(JpegReferenceColour(samples[0], samples[1], samples[2]));
        }
    }
    return pixels;
}
