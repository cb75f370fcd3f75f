// zukImageJPGColour: building the colour tables, and the formulas in doubles
// for the samples the tables leave to them.
#include "framework/zukImageJPGColour.h"

#include <cmath>

namespace {

int32_t channel(double value) {
    return int32_t(std::nearbyint(std::fmin(std::fmax(value, 0.0), 255.0)));
}

} // namespace

void jpgColourTablesBuild(jpgColourTables& tables) {
    for (int32_t sample = 0; sample < 256; ++sample) {
        const int32_t d = sample - 128;
        const size_t at = size_t(sample);
        // 1.402 d and 1.772 d in thousandths: never a half for red; blue's
        // halves are marked.
        tables.red[at] = int32_t(std::lround(1.402 * d));
        tables.blue[at] = int32_t(std::lround(1.772 * d));
        tables.blueTies[at] = (1772 * d) % 1000 == 500 || (1772 * d) % 1000 == -500;
        tables.greenOfCb[at] = int32_t(std::lround(-0.34414 * d * 1048576.0));
        tables.greenOfCr[at] = int32_t(std::lround(-0.71414 * d * 1048576.0));
        tables.greenTieCr[at] = -1;
    }
    // Green in hundred-thousandths: -(34414 Cb + 71414 Cr) is a half when it
    // is 50 000 from a multiple of 100 000.
    for (int32_t cb = 0; cb < 256; ++cb) {
        for (int32_t cr = 0; cr < 256; ++cr) {
            const int32_t rest = (34414 * (cb - 128) + 71414 * (cr - 128)) % 100000;
            if (rest == 50000 || rest == -50000) tables.greenTieCr[size_t(cb)] = int16_t(cr);
        }
    }
}

uint32_t jpgColourFormulas(int32_t y, int32_t cb, int32_t cr) {
    const double luma = y;
    const double blue = double(cb) - 128.0;
    const double red = double(cr) - 128.0;
    const uint32_t r = uint32_t(channel(luma + 1.402 * red));
    const uint32_t g = uint32_t(channel(luma - 0.34414 * blue - 0.71414 * red));
    const uint32_t b = uint32_t(channel(luma + 1.772 * blue));
    return (r << 16) | (g << 8) | b;
}
