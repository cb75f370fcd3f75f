// jpegReference: expected pixels of simple JPEG files.
#include "tests/codecs/jpegReference.h"

#include "framework/zukImageJPG.h"

#include <algorithm>
#include <cmath>

namespace {

// Coded position k holds the coefficient of natural position order[k].
constexpr int32_t naturalOrder[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                      12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                      35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                      58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

int32_t channel(double value)
{
    return int32_t(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

std::vector<int32_t> blockSamples(const jpegBlock& block, uint16_t quantiser)
{
    int32_t natural[64] = {};
    for (int32_t k = 0; k < 64; ++k) natural[naturalOrder[k]] = block.coefficients[size_t(k)] * quantiser;
    std::vector<int32_t> samples(64);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) samples[size_t(y * 8 + x)] = ImageJPGIDCTSample(natural, x, y) + 128;
    }
    return samples;
}

// The inverse DCT by its definition, in doubles.
int32_t exactSample(const int32_t* natural, int32_t x, int32_t y)
{
    const double pi = std::acos(-1.0);
    double sum = 0;
    for (int32_t v = 0; v < 8; ++v) {
        for (int32_t u = 0; u < 8; ++u) {
            const double cu = u == 0 ? std::sqrt(0.5) : 1.0;
            const double cv = v == 0 ? std::sqrt(0.5) : 1.0;
            sum += cu * cv * natural[v * 8 + u] * std::cos((2 * x + 1) * u * pi / 16) * std::cos((2 * y + 1) * v * pi / 16);
        }
    }
    return int32_t(std::clamp(std::lround(sum / 4 + 128), 0L, 255L));
}

} // namespace

uint32_t JpegReferenceColour(int32_t y, int32_t cb, int32_t cr)
{
    const int32_t red = channel(y + 1.402 * (cr - 128));
    const int32_t green = channel(y - 0.34414 * (cb - 128) - 0.71414 * (cr - 128));
    const int32_t blue = channel(y + 1.772 * (cb - 128));
    return uint32_t((red << 16) | (green << 8) | blue);
}

std::vector<uint32_t> JpegReferencePixels(const jpegSimpleLayout& layout, const std::vector<jpegBlock>& blocks,
                                          int32_t mcuCount)
{
    std::vector<uint32_t> pixels(size_t(layout.width) * layout.height, 0);
    const int32_t mcuWidth = 8 * layout.h;
    const int32_t mcuHeight = 8 * layout.v;
    const int32_t across = (layout.width + mcuWidth - 1) / mcuWidth;
    const int32_t perMcu = JpegSimpleBlocksPerMcu(layout);
    for (int32_t m = 0; m < mcuCount; ++m) {
        const size_t first = size_t(m * perMcu);
        std::vector<std::vector<int32_t>> luma;
        for (int32_t b = 0; b < layout.h * layout.v; ++b) luma.push_back(blockSamples(blocks[first + size_t(b)], layout.quantiser));
        const std::vector<int32_t> cb = blockSamples(blocks[first + size_t(perMcu - 2)], layout.quantiser);
        const std::vector<int32_t> cr = blockSamples(blocks[first + size_t(perMcu - 1)], layout.quantiser);
        for (int32_t y = 0; y < mcuHeight; ++y) {
            for (int32_t x = 0; x < mcuWidth; ++x) {
                const int32_t px = (m % across) * mcuWidth + x;
                const int32_t py = (m / across) * mcuHeight + y;
                if (px >= layout.width || py >= layout.height) continue;
                const int32_t l = luma[size_t((y / 8) * layout.h + x / 8)][size_t((y % 8) * 8 + x % 8)];
                const size_t c = size_t((y / layout.v) * 8 + x / layout.h);
                pixels[size_t(py) * layout.width + size_t(px)] = JpegReferenceColour(l, cb[c], cr[c]);
            }
        }
    }
    return pixels;
}

std::vector<uint32_t> JpegReferencePixels(const jpegCoefficients& file, bool exact)
{
    int32_t hMax = 1;
    int32_t vMax = 1;
    for (const jpegComponentCoefficients& part : file.components) {
        hMax = std::max(hMax, part.h);
        vMax = std::max(vMax, part.v);
    }
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < file.height; ++y) {
        for (int32_t x = 0; x < file.width; ++x) {
            int32_t samples[3];
            for (size_t c = 0; c < 3; ++c) {
                const jpegComponentCoefficients& part = file.components[c];
                const int32_t column = x * part.h / hMax;
                const int32_t row = y * part.v / vMax;
                const int32_t* block = part.block(column / 8, row / 8);
                samples[c] = exact ? exactSample(block, column % 8, row % 8)
                                   : ImageJPGIDCTSample(block, column % 8, row % 8) + 128;
            }
            pixels.push_back(JpegReferenceColour(samples[0], samples[1], samples[2]));
        }
    }
    return pixels;
}
