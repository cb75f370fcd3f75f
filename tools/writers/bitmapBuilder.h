// bitmapBuilder: Windows bitmap files and the bitmap images inside icon,
// cursor and animated cursor files, built from pixel values given top row
// first.
#pragma once

#include <cstdint>
#include <vector>

// One bitmap image. values: width x height entries, top row first: palette
// indexes for 8 bits or fewer, the 16-bit word for 16, 0xAARRGGBB for 24 and
// 32 (24 keeps the low three bytes); missing values are 0.
struct dibImage {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    // Written as given (B, G, R, 0 each).
    std::vector<uint32_t> palette;
    std::vector<uint32_t> values;
    // Icons only: one 0 or 1 per pixel, top row first; empty = all 0.
    std::vector<uint8_t> mask;
};

// The packed rows, bottom row first, each padded to 4 bytes.
std::vector<uint8_t> DibRowsBuild(const dibImage& image);

// BITMAPINFOHEADER, colour table, rows and mask of an icon image (biHeight
// twice the height).
std::vector<uint8_t> DibIconImageBuild(const dibImage& image);

struct bmpFile {
    dibImage image;
    // 40 (the classic header), 108 or 124: the longer ones are zero-filled.
    uint32_t headerSize = 40;
    // Red, green, blue: written after a 40-byte header, inside a longer one.
    std::vector<uint32_t> masks;
    // Bytes between the colour table and the rows.
    uint32_t gap = 0;
    // 0: computed from the layout.
    uint32_t offBits = 0;
    uint16_t signature = 0x4D42;
};

std::vector<uint8_t> BmpFileBuild(const bmpFile& file);
