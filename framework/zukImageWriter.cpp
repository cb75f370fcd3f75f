// zukImageWriter: the byte buffer, row packing, palette look-ups and file
// output shared by the image writers. Depends on zukImage and zukDataFile.
#include "framework/zukImageWriter.h"

#include "framework/zukDataFile.h"
#include "framework/zukUtilities.h"

#include <algorithm>

namespace {

// The raw-file layer counts in int32; longer files go out in pieces.
constexpr size_t writePiece = size_t(1) << 30;

// Scales 0..255 to 0..31 with the fraction dropped: 255 gives 31, but 254 gives 30 and 128 gives
// 15.
uint32_t channel5(uint32_t colour, int32_t shift) { return ((colour >> shift) & 0xFF) * 31 / 255; }

// One switch per row, not per pixel: the depth decides the whole loop.
void rowPack(uint8_t* row, const uint32_t* pixels, int32_t width, uint32_t bits,
             imagePaletteIndexer& indexer) {
    switch (bits) {
        case 1:
        case 2:
        case 4:
        case 8:
            for (int32_t x = 0; x < width; ++x) {
                const uint64_t bit = uint64_t(x) * bits;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0. Pixels are OR-ed in, so the row must be zero on entry and each index
                // must fit in the depth.
                row[bit / 8] |= uint8_t(indexer.index(pixels[x]) << (8 - bits - bit % 8));
            }
            break;
        case 16:
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t colour = pixels[x];
                // Five bits per channel, top bit clear: 0xFF0000 becomes 0x7C00, stored as 00 7C.
                const uint32_t word =
                    (channel5(colour, 16) << 10) | (channel5(colour, 8) << 5) | channel5(colour, 0);
                row[2 * x] = uint8_t(word);
                row[2 * x + 1] = uint8_t(word >> 8);
            }
            break;
        case 24:
            // Blue, green, red.
            for (int32_t x = 0; x < width; ++x, row += 3) {
                const uint32_t colour = pixels[x];
                row[0] = uint8_t(colour);
                row[1] = uint8_t(colour >> 8);
                row[2] = uint8_t(colour >> 16);
            }
            break;
        // Only 32 arrives here, because ImageWriterRowsAppend turns away depths that depthStored
        // refuses.
        default:
            // 32 bits: blue, green, red, alpha.
            for (int32_t x = 0; x < width; ++x, row += 4) {
                const uint32_t colour = pixels[x];
                for (uint32_t b = 0; b < 4; ++b) row[b] = uint8_t(colour >> (8 * b));
            }
            break;
    }
}

// Keep this list in step with the cases of rowPack: an extra depth here would fall into its
// default and write four bytes per pixel.
bool depthStored(uint32_t bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

} // namespace

void imageBytes::put16(uint32_t value) {
    put8(value);
    put8(value >> 8);
}

// Low half first: 0x11223344 is appended as 44 33 22 11.
void imageBytes::put32(uint32_t value) {
    put16(value);
    put16(value >> 16);
}

void ImageWriterFileWrite(const std::string& fileName, const uint8_t* bytes, size_t count) {
    const int32_t handle = DataFileRawCreate(fileName);
    if (handle == 0) return;
    // With a count of 0 the loop is skipped, which leaves a created, empty file.
    for (size_t at = 0; at < count; at += writePiece) {
        const size_t piece = std::min(writePiece, count - at);
        // Leaves the loop rather than the function, so the handle is still closed.
        if (!DataFileRawWrite(handle, bytes + at, int32_t(piece))) break;
    }
    DataFileRawClose(handle);
}

void ImageWriterFileWrite(const std::string& fileName, const imageBytes& file) {
    ImageWriterFileWrite(fileName, file.bytes.data(), file.bytes.size());
}

bool ImageWriterFrameUsable(const imageData& frame) {
    // The signs are tested first, since a negative size cast to unsigned would become huge.
    return frame.width >= 0 && frame.height >= 0 &&
           frame.pixels.size() >= uint64_t(frame.width) * uint64_t(frame.height);
}

int64_t ImageWriterRowBytes(int64_t width, int64_t bits) {
    // Three pixels of 24 bits fill 9 bytes and give 12; ten pixels of 1 bit fill 2 and give 4.
    return ((width * bits + 7) / 8 + 3) / 4 * 4;
}

int64_t ImageWriterTableBytes(int32_t bits) { return bits <= 8 ? int64_t(4) << bits : 0; }

uint8_t imagePaletteIndexer::index(uint32_t colour) {
    // The alpha byte plays no part in the distance.
    const uint32_t key = colour & 0x00FFFFFF;
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    // The answer is kept for the indexer's lifetime, so the frame must outlive it and its palette
    // must not change meanwhile.
    const uint8_t value = ImagePaletteNearest(frame, key);
    known.emplace(key, value);
    return value;
}

void ImageWriterPaletteAppend(imageBytes& file, const imageData& frame) {
    if (frame.bitsPerPixel > 8) return;
    for (int32_t i = 0; i < (1 << frame.bitsPerPixel); ++i) file.put32(frame.palette[size_t(i)]);
}

void ImageWriterRowsAppend(imageBytes& file, const imageData& frame) {
    const size_t rowBytes = size_t(ImageWriterRowBytes(frame.width, frame.bitsPerPixel));
    // Taken before the resize, so rows follow whatever the buffer already holds.
    const size_t start = file.bytes.size();
    // One zero-filled block for every row: the padding and the depths that
    // store nothing stay zero.
    file.bytes.resize(start + rowBytes * size_t(frame.height));
    if (!depthStored(frame.bitsPerPixel)) return;
    imagePaletteIndexer indexer(frame);
    // Fetched after the resize, which may move the buffer.
    uint8_t* row = file.bytes.data() + start;
    for (int32_t y = frame.height - 1; y >= 0; --y, row += rowBytes) {
        rowPack(row, frame.pixels.data() + size_t(y) * size_t(frame.width), frame.width,
                frame.bitsPerPixel, indexer);
    }
}

std::string ImageWriterExtension(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return "";
    // The dot is kept: "shot.old.bmp" gives ".BMP".
    return UtilUpperCase(fileName.substr(dot));
}
