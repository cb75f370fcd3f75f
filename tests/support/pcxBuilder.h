// pcxBuilder: PCX files for the image tests: a 128-byte header, run-length
// scan lines and an optional 256-colour palette at the end.
#pragma once

#include <cstdint>
#include <vector>

struct pcxFile {
    uint8_t version = 5;
    uint8_t bitsPerPixel = 8;
    uint8_t planes = 1;
    uint16_t xMin = 0;
    uint16_t yMin = 0;
    uint16_t xMax = 0;
    uint16_t yMax = 0;
    uint16_t bytesPerLine = 0;
    // The run-length data as stored, all scan lines.
    std::vector<uint8_t> data;
    // Written after the data behind the marker byte when not empty (768 bytes).
    uint8_t paletteMarker = 12;
    std::vector<uint8_t> palette;
};

// Run-length encodes scan-line bytes: runs of 2 or more, and bytes of 0xC0 or
// above, as a count byte and the value; other bytes as themselves.
std::vector<uint8_t> PcxEncode(const std::vector<uint8_t>& bytes);

std::vector<uint8_t> PcxFileBuild(const pcxFile& file);
