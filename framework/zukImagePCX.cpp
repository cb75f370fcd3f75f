// zukImagePCX: the PCX reader (run-length scan lines of 1-bit, 8-bit and
// three-plane 24-bit pictures). Depends on zukImageReader.
#include "framework/zukImageReader.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Scan lines start right after these bytes: readPicture reads exactly this many first, and
// readPalette seeks back to this offset when it is done at the file's end.
constexpr int64_t headerBytes = 128;
// The 256-colour palette: a marker byte 12 and 768 colour bytes at the end.
constexpr int64_t paletteBytes = 769;
constexpr uint8_t paletteMarker = 12;
// A byte with both top bits set starts a run: its low six bits are the count and the next byte is
// the value, so 0xC5 0x20 stands for five bytes of 0x20. A lone value of 0xC0 or above must
// therefore be stored as a run of one.
constexpr uint8_t runFlags = 0xC0;

// bytesPerLine counts one plane's bytes, not the whole scan line's. Width and height are 64-bit
// and signed because corners in the wrong order make them zero or negative, which must reach
// ImageSizeValid unchanged.
struct pcxHeader {
    uint8_t version = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t planes = 0;
    int32_t bytesPerLine = 0;
    int64_t width = 0;
    int64_t height = 0;
};

pcxHeader parseHeader(const uint8_t* bytes) {
    pcxHeader header;
    header.version = bytes[1];
    header.bitsPerPixel = bytes[3];
    // Both corners belong to the picture, hence the 1 added: columns 0 to 319 give a width of 320.
    header.width = int64_t(UtilLoad16(bytes + 8)) - UtilLoad16(bytes + 4) + 1;
    header.height = int64_t(UtilLoad16(bytes + 10)) - UtilLoad16(bytes + 6) + 1;
    header.planes = bytes[65];
    header.bytesPerLine = UtilLoad16(bytes + 66);
    return header;
}

bool isMonochrome(const pcxHeader& header) {
    return header.planes == 1 && header.bitsPerPixel == 1;
}

bool isPalettised(const pcxHeader& header) {
    return header.planes == 1 && header.bitsPerPixel == 8;
}

// A known layout whose scan line holds a whole row.
bool layoutReadable(const pcxHeader& header) {
    int64_t bytesPerPlane = 0;
    if (isMonochrome(header)) {
        // Eight pixels to a byte, rounded up: a width of 10 needs 2 bytes.
        bytesPerPlane = (header.width + 7) / 8;
    } else if (isPalettised(header) || header.planes == 3) {
        bytesPerPlane = header.width;
    } else {
        return false;
    }
    // convertRow relies on this: it reads width pixels from each plane without checking the
    // buffer's end. Surplus bytes are padding that it never looks at.
    return bytesPerPlane <= header.bytesPerLine;
}

void greyRamp(imageData& frame) {
    for (uint32_t i = 0; i < 256; ++i) {
        // The multiplication copies i into all three colour bytes: 128 becomes 0x808080.
        frame.palette[i] = i * 0x010101;
    }
}

bool readPalette(imageFile& file, imageData& frame) {
    const int64_t start = int64_t(file.size()) - paletteBytes;
    // A file too short to end in a palette cannot hold the marker.
    if (start < 0) {
        greyRamp(frame);
        // Nothing has been read or moved here, so the file still stands at the first scan line.
        return true;
    }
    uint8_t marker = 0;
    if (!file.seek(start) || !file.readU8(marker)) {
        return false;
    }
    if (marker == paletteMarker) {
        uint8_t colours[768];
        if (!file.read(colours, sizeof colours)) {
            return false;
        }
        for (size_t i = 0; i < 256; ++i) {
            const uint8_t* c = colours + 3 * i;
            frame.palette[i] = (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
        }
    } else {
        greyRamp(frame);
    }
    // The palette lies at the end of the file, so the position must return to the first scan line
    // before decodeScanLine runs.
    return file.seek(headerBytes);
}

// A run may reach past the scan line's end; its excess is dropped.
bool decodeScanLine(imageFile& file, std::vector<uint8_t>& line) {
    // The line holds every plane of one row, so a run may cross from one plane into the next. Each
    // pass consumes at least one byte, so a run count of zero adds nothing but cannot loop
    // forever: the file's end stops it.
    size_t filled = 0;
    while (filled < line.size()) {
        uint8_t byte = 0;
        if (!file.readU8(byte)) {
            return false;
        }
        size_t count = 1;
        if (byte >= runFlags) {
            count = byte & 0x3F;
            if (!file.readU8(byte)) {
                return false;
            }
        }
        count = std::min(count, line.size() - filled);
        std::fill_n(line.begin() + std::ptrdiff_t(filled), count, byte);
        filled += count;
    }
    return true;
}

void convertRow(const pcxHeader& header, const uint8_t* line, const imageData& frame,
                uint32_t* row) {
    const int32_t width = frame.width;
    if (isMonochrome(header)) {
        for (int32_t x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 takes bit 5 of byte 1.
            row[x] = (line[x / 8] >> (7 - x % 8)) & 1 ? 0x00FFFFFF : 0;
        }
    } else if (isPalettised(header)) {
        for (int32_t x = 0; x < width; ++x) {
            row[x] = frame.palette[line[x]];
        }
    } else {
        // The planes lie bytesPerLine apart, not width apart, since each may end in padding.
        const uint8_t* green = line + header.bytesPerLine;
        const uint8_t* blue = green + header.bytesPerLine;
        for (int32_t x = 0; x < width; ++x) {
            row[x] = (uint32_t(line[x]) << 16) | (uint32_t(green[x]) << 8) | blue[x];
        }
    }
}

bool readPicture(imageFile& file, imageData& frame) {
    uint8_t bytes[headerBytes];
    if (!file.read(bytes, sizeof bytes)) {
        return false;
    }
    const pcxHeader header = parseHeader(bytes);
    // This test must precede the narrowing to 32 bits and the allocation below, both of which
    // trust the size.
    if (!ImageSizeValid(header.width, header.height) || !layoutReadable(header)) {
        return false;
    }
    frame.width = int32_t(header.width);
    frame.height = int32_t(header.height);
    frame.bitsPerPixel = uint8_t(header.bitsPerPixel * header.planes);
    frame.pixels.assign(size_t(header.width * header.height), 0);
    // The palette has to be in place before the first convertRow, which turns indexes into colours
    // at once.
    if (isPalettised(header) && header.version == 5 && !readPalette(file, frame)) {
        return false;
    }
    // One buffer serves all rows; decodeScanLine either fills it completely or fails, so nothing
    // of the previous row shows through.
    std::vector<uint8_t> line(size_t(header.planes) * size_t(header.bytesPerLine));
    for (int32_t y = 0; y < frame.height; ++y) {
        if (!decodeScanLine(file, line)) {
            return false;
        }
        convertRow(header, line.data(), frame,
                   frame.pixels.data() + size_t(y) * size_t(frame.width));
    }
    return true;
}

} // namespace

// head must already point to a frame, as it is dereferenced here. When readPicture fails,
// ImageReadSingle puts the placeholder in place of whatever was decoded.
void ImageOpenPCX(const std::string& fileName, imageData*& head) {
    ImageReadSingle(fileName, *head, readPicture);
}
