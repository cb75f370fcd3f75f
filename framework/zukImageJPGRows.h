// zukImageJPGRows: one row of MCUs as decoded samples, a plane per component
// at its own resolution, and its conversion into the frame's pixels; private
// to zukImageJPG*.cpp.
#pragma once

#include "framework/zukImage.h"

#include <array>
#include <cstdint>
#include <vector>

// How the components' resolutions relate: all full; luminance full and the
// chroma components sharing a lower one; anything else.
enum class jpgLayout { full, sharedChroma, mixed };

struct jpgRowPlanes {
    // Component c's plane is width[c] samples across and 8 v down; MCU m's
    // blocks start at column m x 8 h.
    std::array<std::vector<int32_t>, 3> samples;
    std::array<int32_t, 3> width{};
    std::array<int32_t, 3> h{};
    // Each component's resolution against the MCU's: 0 full, 1 half.
    std::array<int32_t, 3> shiftAcross{};
    std::array<int32_t, 3> shiftDown{};
    int32_t mcuWidth = 0;
    int32_t mcuHeight = 0;
    jpgLayout layout = jpgLayout::mixed;
    // With shared chroma, each pair is converted once for all its pixels:
    // what one row of chroma pairs adds to red, green and blue, spread
    // to the pixels' resolution, and which pairs take the formulas instead.
    std::array<std::vector<int32_t>, 3> added;
    std::vector<uint8_t> formulas;
};

// Planes for MCUs of h x v blocks per component (1 or 2 each), enough of
// them across to cover width pixels.
jpgRowPlanes jpgRowPlanesMake(const std::array<int32_t, 3>& h, const std::array<int32_t, 3>& v,
                              int32_t width);

// Where block b of MCU m of component c starts; rows lie width[c] apart.
inline int32_t* jpgRowBlock(jpgRowPlanes& planes, size_t c, int32_t m, int32_t b) {
    const int32_t h = planes.h[c];
    const int32_t column = 8 * (m * h + b % h);
    return planes.samples[c].data() + size_t(8 * (b / h) * planes.width[c] + column);
}

// Converts the row's first columns pixel columns into the frame, whose row
// top is the row's first; the rows below the frame's height are left.
void jpgRowWrite(imageData& frame, jpgRowPlanes& planes, int32_t top, int32_t columns);
