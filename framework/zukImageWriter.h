// zukImageWriter: what the image writers share, private to zukImageSave*.cpp:
// a little-endian byte buffer, the pixel rows of BMP and ICO files, palette
// look-ups and writing a finished file. Depends on zukImage and zukDataFile.
#pragma once

#include "framework/zukImageFormats.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The bytes of a file being assembled, little-endian.
struct imageBytes {
    std::vector<uint8_t> bytes;

    void put8(uint32_t value) { bytes.push_back(uint8_t(value)); }
    void put16(uint32_t value);
    void put32(uint32_t value);
    void zeros(int64_t count) { bytes.insert(bytes.end(), size_t(count), 0); }
};

// Creates (or empties) the file and writes the bytes; a failed create or
// write leaves it as far as it got.
void ImageWriterFileWrite(const std::string& fileName, const uint8_t* bytes, size_t count);
void ImageWriterFileWrite(const std::string& fileName, const imageBytes& file);

// True when the frame holds width x height pixels, so the writers may index
// them; other frames are written as an empty file.
bool ImageWriterFrameUsable(const imageData& frame);

// Bytes of one stored row: ceil(width x bits / 8) rounded up to a multiple
// of 4.
int64_t ImageWriterRowBytes(int64_t width, int64_t bits);

// Bytes of a colour table of 2^bits entries for 8 bits or fewer, else 0.
int64_t ImageWriterTableBytes(int32_t bits);

// The nearest palette index of each colour, remembered per colour.
class imagePaletteIndexer {
  public:
    explicit imagePaletteIndexer(const imageData& frame) : frame(frame) {}
    uint8_t index(uint32_t colour);

  private:
    const imageData& frame;
    std::unordered_map<uint32_t, uint8_t> known;
};

// The first 2^bits palette entries, four bytes each as stored, for 8 bits or
// fewer.
void ImageWriterPaletteAppend(imageBytes& file, const imageData& frame);

// Every row of the frame, the bottom row first, in the frame's bit depth,
// each padded with zero bytes to ImageWriterRowBytes. Depths that no format
// stores give zero rows of that length.
void ImageWriterRowsAppend(imageBytes& file, const imageData& frame);

// The upper-cased extension of a file name, from its last dot; "" for none.
std::string ImageWriterExtension(const std::string& fileName);
