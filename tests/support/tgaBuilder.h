// tgaBuilder: TGA files for the image tests: the 18-byte header, image ID,
// colour map and the pixel data as given.
#pragma once

#include <cstdint>
#include <vector>

struct tgaFile {
    uint8_t imageType = 2;
    uint8_t mapType = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntryBits = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 24;
    uint8_t descriptor = 0;
    std::vector<uint8_t> id;
    // Zero bytes standing for the colour map (mapLength entries).
    bool writeMap = true;
    // Raw pixels or packets, as stored.
    std::vector<uint8_t> data;
};

std::vector<uint8_t> TgaFileBuild(const tgaFile& file);

// The low depth / 8 bytes of each pixel, little-endian.
std::vector<uint8_t> TgaPixels(const std::vector<uint32_t>& pixels, uint8_t depth);
