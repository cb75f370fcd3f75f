// zukImageBMP: the Windows bitmap reader (uncompressed and bit-field files).
// Depends on zukImageReader for the rows and the data-file handle.
#include "framework/zukImageReader.h"

#include <bit>

namespace {

constexpr uint16_t bmpSignature = 0x4D42;
constexpr int64_t fileHeaderBytes = 14;
constexpr uint32_t compressionNone = 0;
constexpr uint32_t compressionBitFields = 3;
// Header sizes whose colour table follows the longer header.
constexpr uint32_t headerV4Bytes = 108;
constexpr uint32_t headerV5Bytes = 124;

dibChannel channelFromMask(uint32_t mask) {
    dibChannel channel;
    channel.shift = uint32_t(std::countr_zero(mask));
    const int ones = std::countr_one(mask >> channel.shift);
    channel.maximum = ones >= 8 ? 255 : (1u << ones) - 1;
    channel.mask = (mask >> channel.shift) & 0xFF;
    return channel;
}

bool readMasks(imageFile& file, dibChannels& channels, bool& zeroMask) {
    uint32_t masks[3];
    for (uint32_t& mask : masks) {
        if (!file.readU32(mask)) {
            return false;
        }
    }
    zeroMask = masks[0] == 0 || masks[1] == 0 || masks[2] == 0;
    if (!zeroMask) {
        channels.red = channelFromMask(masks[0]);
        channels.green = channelFromMask(masks[1]);
        channels.blue = channelFromMask(masks[2]);
    }
    return true;
}

bool isPalettised(uint8_t bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

bool isTrueColour(uint8_t bits) { return bits == 16 || bits == 24 || bits == 32; }

// Reads the headers and drops the bytes up to the colour table or the rows,
// as the file's pixel offset says.
bool readHeaders(imageFile& file, dibHeader& header, dibChannels& channels) {
    uint8_t fileHeader[fileHeaderBytes];
    if (!file.read(fileHeader, sizeof fileHeader) || UtilLoad16(fileHeader) != bmpSignature ||
        !DibHeaderRead(file, header)) {
        return false;
    }
    const uint32_t offBits = UtilLoad32(fileHeader + 10);
    int64_t counted = fileHeaderBytes + dibHeaderBytes;
    bool zeroMask = false;
    if (header.compression == compressionBitFields) {
        if (!readMasks(file, channels, zeroMask)) {
            return false;
        }
        counted += 12;
    } else if (header.compression != compressionNone) {
        return false;
    }
    const auto bits = uint8_t(header.bitCount);
    // A mask without bits gives no channel to scale.
    if (zeroMask && bits == 16) {
        return false;
    }
    // Longer headers put the colour table after their own end.
    const int64_t headerEnd = fileHeaderBytes + header.size;
    if ((header.size == headerV4Bytes || header.size == headerV5Bytes) && counted < headerEnd) {
        if (!file.skip(headerEnd - counted)) {
            return false;
        }
        counted = headerEnd;
    }
    if (bits <= 8) {
        counted += 4 * int64_t(ImageIntPower(2, bits));
    }
    return counted >= offBits || file.skip(offBits - counted);
}

// False makes the frame the placeholder.
bool readBitmap(imageFile& file, imageData& frame) {
    dibHeader header;
    dibChannels channels;
    if (!readHeaders(file, header, channels) ||
        !DibFrameSize(frame, header.width, header.height, header.bitCount)) {
        return false;
    }
    const auto bits = uint8_t(header.bitCount);
    if (isPalettised(bits)) {
        return DibColourTableRead(file, frame, DibColourCount(header)) &&
               DibRowsRead(file, frame, channels, true);
    }
    // Other bit counts keep a blank frame of their size.
    if (isTrueColour(bits)) {
        DibRowsRead(file, frame, channels, true);
    }
    return true;
}

} // namespace

void ImageOpenBMP(const std::string& fileName, imageData*& head) {
    ImageReadSingle(fileName, *head, readBitmap);
}
