// zukImageReader: what the bitmap readers of zukImage share, private to them:
// a data-file handle that is closed on every path, little-endian fields, and
// the device-independent bitmap rows of BMP, ICO, CUR and ANI files.
#pragma once

#include "framework/zukImageFormats.h"
#include "framework/zukUtilities.h"

#include <array>
#include <cstdint>
#include <string>

// An open data file for the length of one read; closing is the destructor's,
// so no early return can leak the handle. Small fields come from a read-ahead
// of its own: each data-file read moves that layer's buffer, which made
// byte-sized reads the readers' main cost.
class imageFile {
  public:
    explicit imageFile(const std::string& fileName);
    ~imageFile();
    imageFile(const imageFile&) = delete;
    imageFile& operator=(const imageFile&) = delete;

    bool isOpen() const { return handle > 0; }
    int32_t size() const;
    bool seek(int64_t position);
    // Bytes delivered so far, for readers that count what a chunk used.
    int64_t consumed() const { return delivered; }

    // All count bytes, or false.
    bool read(void* buffer, int64_t count);
    // Up to count bytes, as many as are delivered; what the file does not
    // hold stays as it was.
    int64_t readSome(void* buffer, int64_t count);
    bool readU8(uint8_t& value);
    bool readU16(uint16_t& value);
    bool readU32(uint32_t& value);
    // Reads and drops count bytes; false when the file ends first.
    bool skip(int64_t count);

  private:
    // Bytes delivered, fewer than count when the file ends.
    int64_t fetch(uint8_t* out, int64_t count);

    int32_t handle;
    int64_t delivered = 0;
    std::array<uint8_t, 16384> ahead;
    int32_t aheadStart = 0;
    int32_t aheadEnd = 0;
};

// Opens the file and reads the head frame with read; a false result makes the
// frame the placeholder. A file that does not open leaves the frame as it was.
void ImageReadSingle(const std::string& fileName, imageData& frame,
                     bool (*read)(imageFile&, imageData&));

// count little-endian pixels of 3 bytes (blue, green, red) into 0x00RRGGBB.
void ImageUnpack24(const uint8_t* bytes, size_t count, uint32_t* out);

// The BITMAPINFOHEADER fields the readers use.
struct dibHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
};

constexpr int32_t dibHeaderBytes = 40;

// How a 16-bit pixel word gives one colour channel.
struct dibChannel {
    uint32_t shift = 0;
    uint32_t mask = 0x1F;
    uint32_t maximum = 31;
};

// Red, green, blue.
struct dibChannels {
    dibChannel red{10, 0x1F, 31};
    dibChannel green{5, 0x1F, 31};
    dibChannel blue{0, 0x1F, 31};
};

// Reads the 40-byte header from its raw bytes.
dibHeader DibHeaderParse(const uint8_t* bytes);
bool DibHeaderRead(imageFile& file, dibHeader& header);

// Number of colour-table entries for the bit count: colours used when above
// 0, else 2^bits, folded into 1..256.
int32_t DibColourCount(const dibHeader& header);
bool DibColourTableRead(imageFile& file, imageData& frame, int32_t count);

// The rows of width x height pixels, bottom row first. Palettised rows and
// their padding must be complete; 16-, 24- and 32-bit rows may end early
// (missing pixels read as 0). keepFourthByte: 32-bit pixels keep it as alpha.
bool DibRowsRead(imageFile& file, imageData& frame, const dibChannels& channels,
                 bool keepFourthByte);

// The icon mask, bottom row first: maskValue is added to the alpha byte of
// every pixel whose bit is set.
bool DibMaskRead(imageFile& file, imageData& frame, uint32_t maskValue);

// Sets size and bit count from the header and sizes the pixels, all 0; false
// for a size no reader accepts.
bool DibFrameSize(imageData& frame, int32_t width, int32_t height, uint16_t bitCount);

// One icon image as ICO and ANI store it: header, colour table, rows, mask.
// pixelsLeft is what the whole file may still decode: images can share their
// bytes, so a small file could otherwise ask for any number of large frames.
bool DibIconRead(imageFile& file, imageData& frame, uint32_t maskValue, int64_t& pixelsLeft);
// The same from an already read header.
bool DibIconReadAfterHeader(imageFile& file, imageData& frame, const dibHeader& header,
                            uint32_t maskValue, int64_t& pixelsLeft);
