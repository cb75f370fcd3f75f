// zukImageTGA: the Truevision TGA reader for uncompressed and run-length
// true-colour files. Depends on zukImageReader.
#include "framework/zukImageReader.h"

#include <algorithm>

namespace {

constexpr int64_t headerBytes = 18;
constexpr uint8_t typeTrueColour = 2;
constexpr uint8_t typeRunLength = 10;
// A pixel is kept in one 32-bit value and takes at least one byte: a depth
// below 8 would read no bytes at all, so a bare header could fill any size.
constexpr uint8_t shallowestPixel = 8;
constexpr uint8_t deepestPixel = 32;
constexpr uint8_t runPacket = 0x80;

struct tgaHeader {
    uint8_t idLength = 0;
    uint8_t mapType = 0;
    uint8_t imageType = 0;
    uint16_t mapLength = 0;
    uint8_t mapEntryBits = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 0;
};

tgaHeader parseHeader(const uint8_t* bytes) {
    tgaHeader header;
    header.idLength = bytes[0];
    header.mapType = bytes[1];
    header.imageType = bytes[2];
    header.mapLength = UtilLoad16(bytes + 5);
    header.mapEntryBits = bytes[7];
    header.width = UtilLoad16(bytes + 12);
    header.height = UtilLoad16(bytes + 14);
    header.depth = bytes[16];
    return header;
}

// File pixels of pixelBytes each, little-endian, into 32-bit values.
void unpack(const uint8_t* bytes, size_t count, int32_t pixelBytes, uint32_t* out) {
    if (pixelBytes == 4) {
        for (size_t i = 0; i < count; ++i) {
            out[i] = UtilLoad32(bytes + 4 * i);
        }
        return;
    }
    if (pixelBytes == 3) {
        ImageUnpack24(bytes, count, out);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        uint32_t value = 0;
        for (int32_t b = 0; b < pixelBytes; ++b) {
            value |= uint32_t(bytes[b]) << (8 * b);
        }
        out[i] = value;
        bytes += pixelBytes;
    }
}

// Reads count pixels into out, a piece at a time.
bool readPixels(imageFile& file, uint32_t* out, size_t count, int32_t pixelBytes) {
    constexpr size_t piece = 1024;
    uint8_t bytes[piece * 4];
    while (count > 0) {
        const size_t n = std::min(count, piece);
        if (!file.read(bytes, int64_t(n) * pixelBytes)) {
            return false;
        }
        unpack(bytes, n, pixelBytes, out);
        out += n;
        count -= n;
    }
    return true;
}

// Room for count pixels after the stored ones, of at most total. The array
// grows a piece at a time as pixels arrive, so that clearing the new part
// costs little while it is still in the cache.
constexpr size_t growthPiece = 4096;

uint32_t* roomFor(imageData& frame, size_t stored, size_t count, size_t total) {
    if (frame.pixels.size() < stored + count) {
        frame.pixels.resize(std::min(total, stored + std::max(count, growthPiece)));
    }
    return frame.pixels.data() + stored;
}

bool readUncompressed(imageFile& file, imageData& frame, size_t total, int32_t pixelBytes) {
    for (size_t stored = 0; stored < total; stored += growthPiece) {
        const size_t n = std::min(growthPiece, total - stored);
        if (!readPixels(file, roomFor(frame, stored, n, total), n, pixelBytes)) {
            return false;
        }
    }
    return true;
}

// Packets; pixels beyond the frame are read and dropped.
bool readRunLength(imageFile& file, imageData& frame, size_t total, int32_t pixelBytes) {
    uint32_t packet[128];
    size_t stored = 0;
    while (stored < total) {
        uint8_t packetHeader = 0;
        if (!file.readU8(packetHeader)) {
            return false;
        }
        const size_t count = size_t(packetHeader & 0x7F) + 1;
        const size_t kept = std::min(count, total - stored);
        uint32_t* out = roomFor(frame, stored, kept, total);
        if (packetHeader >= runPacket) {
            if (!readPixels(file, packet, 1, pixelBytes)) {
                return false;
            }
            std::fill_n(out, kept, packet[0]);
        } else if (kept == count) {
            if (!readPixels(file, out, count, pixelBytes)) {
                return false;
            }
        } else {
            if (!readPixels(file, packet, count, pixelBytes)) {
                return false;
            }
            std::copy_n(packet, kept, out);
        }
        stored += kept;
    }
    return true;
}

bool readPicture(imageFile& file, imageData& frame) {
    uint8_t bytes[headerBytes];
    if (!file.read(bytes, sizeof bytes)) {
        return false;
    }
    const tgaHeader header = parseHeader(bytes);
    const bool knownType = header.imageType == typeTrueColour || header.imageType == typeRunLength;
    const bool knownDepth = header.depth >= shallowestPixel && header.depth <= deepestPixel;
    if (!knownType || !knownDepth || !ImageSizeValid(header.width, header.height)) {
        return false;
    }
    frame.width = header.width;
    frame.height = header.height;
    frame.bitsPerPixel = header.depth;
    const size_t total = size_t(header.width) * header.height;
    frame.pixels.clear();
    frame.pixels.reserve(total);
    int64_t skipped = header.idLength;
    if (header.mapType == 1) {
        skipped += int64_t(header.mapLength) * ((header.mapEntryBits + 7) / 8);
    }
    if (!file.skip(skipped)) {
        return false;
    }
    // The origin bits of the descriptor are not consulted: the first pixel of
    // the file is row 0, column 0.
    const int32_t pixelBytes = header.depth / 8;
    if (header.imageType == typeTrueColour) {
        return readUncompressed(file, frame, total, pixelBytes);
    }
    return readRunLength(file, frame, total, pixelBytes);
}

} // namespace

void ImageOpenTGA(const std::string& fileName, imageData*& head) {
    ImageReadSingle(fileName, *head, readPicture);
}
