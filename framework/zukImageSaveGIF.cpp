// zukImageSaveGIF: writes the head frame as a one-image GIF with a 256-entry
// global colour table: the LZW encoder and the bit packer of its sub-blocks.
// Depends on zukImage and the shared writer helpers.
#include "framework/zukImage.h"

#include "framework/zukImageWriter.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int32_t clearCode = 256;
constexpr int32_t endCode = 257;
constexpr int32_t subBlockMost = 255;

// Codes packed into sub-blocks; byte 0 of the buffer is kept for the length.
class codeWriter {
  public:
    explicit codeWriter(imageBytes& file) : file(file), buffer{0, 0} {}

    void write(int32_t code, int32_t width) {
        ImageBitsWrite(code, width, bitPosition, bytePosition, buffer);
        // 255 complete data bytes and a started one: a full sub-block.
        if (bytePosition > subBlockMost) {
            buffer[0] = subBlockMost;
            file.bytes.insert(file.bytes.end(), buffer.begin(), buffer.begin() + subBlockMost + 1);
            buffer.erase(buffer.begin() + 1, buffer.begin() + subBlockMost + 1);
            bytePosition -= subBlockMost;
        }
    }

    void finish() {
        const int32_t count = bitPosition == 0 ? bytePosition - 1 : bytePosition;
        for (int32_t at = 1; at <= count; at += subBlockMost) {
            const int32_t length = std::min(subBlockMost, count - at + 1);
            file.put8(uint32_t(length));
            file.bytes.insert(file.bytes.end(), buffer.begin() + at, buffer.begin() + at + length);
        }
        file.put8(0);
        file.put8(';');
    }

  private:
    imageBytes& file;
    std::vector<uint8_t> buffer;
    int32_t bitPosition = 0;
    int32_t bytePosition = 1;
};

// The string table holds prefix code and index pairs; each string is in it
// once, so a look-up finds the code a search of the table would.
class lzwEncoder {
  public:
    explicit lzwEncoder(codeWriter& writer) : writer(writer) {
        reset();
        writer.write(clearCode, width);
    }

    void put(uint8_t index) {
        if (prefix < 0) {
            prefix = index;
            return;
        }
        const uint32_t key = (uint32_t(prefix) << 8) | index;
        const auto found = strings.find(key);
        if (found != strings.end()) {
            prefix = found->second;
            return;
        }
        strings.emplace(key, ++last);
        writer.write(prefix, width);
        if (last == limit) {
            ++width;
            limit *= 2;
            // Data codes stay within 11 bits: the table starts again.
            if (width > 11) {
                writer.write(clearCode, width);
                reset();
            }
        }
        prefix = index;
    }

    void finish() {
        if (prefix >= 0) writer.write(prefix, width);
        writer.write(endCode, width);
        writer.finish();
    }

  private:
    void reset() {
        strings.clear();
        last = endCode;
        width = 9;
        limit = 512;
    }

    codeWriter& writer;
    std::unordered_map<uint32_t, int32_t> strings;
    int32_t prefix = -1;
    int32_t last = endCode;
    int32_t width = 9;
    int32_t limit = 512;
};

void gifAppend(imageBytes& file, imageData& frame) {
    // Only frames whose alpha means opacity have transparent pixels.
    const bool transparent = frame.bitsPerPixel == 32;
    frame.bitsPerPixel = 8;
    for (char c : std::string(transparent ? "GIF89a" : "GIF87a")) file.put8(uint8_t(c));
    file.put16(uint32_t(frame.width));
    file.put16(uint32_t(frame.height));
    file.put8(0xF7);
    file.put8(0);
    file.put8(0);
    for (uint32_t colour : frame.palette) {
        file.put8(colour >> 16);
        file.put8(colour >> 8);
        file.put8(colour);
    }
    if (transparent) {
        for (uint32_t value : {0x21, 0xF9, 4, 0x09, 0, 0, 255, 0}) file.put8(value);
    }
    file.put8(',');
    file.put32(0);
    file.put16(uint32_t(frame.width));
    file.put16(uint32_t(frame.height));
    file.put8(0);
    file.put8(8);

    // Opaque pixels are matched against entries 0 to 254 only: entry 255 is
    // made a copy of 254, which wins the tie.
    imageData opaque;
    opaque.bitsPerPixel = 8;
    opaque.palette = frame.palette;
    if (transparent) opaque.palette[255] = opaque.palette[254];
    imagePaletteIndexer indexer(opaque);
    codeWriter writer(file);
    lzwEncoder encoder(writer);
    const size_t count = size_t(frame.width) * size_t(frame.height);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t pixel = frame.pixels[i];
        encoder.put(transparent && (pixel >> 24) == 0 ? 255 : indexer.index(pixel));
    }
    encoder.finish();
}

} // namespace

void ImageSaveGIF(const std::string& fileName, imageData* head) {
    imageBytes file;
    if (head != nullptr && ImageWriterFrameUsable(*head)) gifAppend(file, *head);
    ImageWriterFileWrite(fileName, file);
}

void ImageBitsWrite(int32_t code, int32_t bitCount, int32_t& bitPosition, int32_t& bytePosition,
                    std::vector<uint8_t>& buffer) {
    if (bytePosition < 0 || bitPosition < 0 || bitPosition > 7) return;
    if (buffer.size() <= size_t(bytePosition)) buffer.resize(size_t(bytePosition) + 1, 0);
    for (int32_t i = 0; i < bitCount && i < 32; ++i) {
        if ((uint32_t(code) >> i) & 1) buffer[size_t(bytePosition)] |= uint8_t(1 << bitPosition);
        if (++bitPosition > 7) {
            bitPosition = 0;
            ++bytePosition;
            if (buffer.size() <= size_t(bytePosition))
                buffer.push_back(0);
            else
                buffer[size_t(bytePosition)] = 0;
        }
    }
}
