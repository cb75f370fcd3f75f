// jpegCoefficients: the quantised coefficient blocks and quantisation tables
// of a baseline JPEG file as libjpeg reads them, so that tests can compute
// what a file of another encoder must decode to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct jpegComponentCoefficients {
    int32_t h = 1;
    int32_t v = 1;
    // Blocks across and down, padded to whole MCUs.
    int32_t across = 0;
    int32_t down = 0;
    // Dequantised coefficients in natural order, a block per 64.
    std::vector<int32_t> natural;
    const int32_t* block(int32_t column, int32_t row) const {
        return natural.data() + 64 * (row * across + column);
    }
};

struct jpegCoefficients {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<jpegComponentCoefficients> components;
};

// False when libjpeg cannot read the file.
bool JpegCoefficientsRead(const std::string& path, jpegCoefficients& out);
