// zukImageSaveTGA: writes the head frame as a run-length encoded true-colour
// TGA (image type 10) with a top-left origin. Depends on zukImage and the
// shared writer helpers.
#include "framework/zukImage.h"

#include "framework/zukImageWriter.h"

#include <algorithm>

namespace {

constexpr int64_t packetMost = 127;

// Palettised frames hold their colours in the pixels, so they go out as
// 24-bit pixels; no pixel has more than 4 bytes.
uint32_t depthStored(uint32_t bits) {
    if (bits <= 8) return 24;
    return std::min<uint32_t>(bits, 32);
}

void pixelAppend(imageBytes& file, uint32_t pixel, uint32_t bytesPerPixel) {
    for (uint32_t b = 0; b < bytesPerPixel; ++b) file.put8(pixel >> (8 * b));
}

// Packets of 1 to 127 pixels: runs of equal pixels, and raw packets that
// end before a pixel that starts a run.
void packetsAppend(imageBytes& file, const uint32_t* pixels, int64_t count,
                   uint32_t bytesPerPixel) {
    int64_t i = 0;
    while (count - i >= 2) {
        int64_t end = i + 2;
        if (pixels[i + 1] == pixels[i]) {
            while (end < count && end - i < packetMost && pixels[end] == pixels[i]) ++end;
            file.put8(0x80 + uint32_t(end - i - 1));
            pixelAppend(file, pixels[i], bytesPerPixel);
        } else {
            while (end < count && end - i < packetMost) {
                if (pixels[end] == pixels[end - 1]) {
                    --end;
                    break;
                }
                ++end;
            }
            file.put8(uint32_t(end - i - 1));
            for (int64_t k = i; k < end; ++k) pixelAppend(file, pixels[k], bytesPerPixel);
        }
        i = end;
    }
    if (count - i == 1) {
        file.put8(0);
        pixelAppend(file, pixels[i], bytesPerPixel);
    }
}

} // namespace

void ImageSaveTGA(const std::string& fileName, imageData* head) {
    imageBytes file;
    if (head != nullptr && ImageWriterFrameUsable(*head)) {
        const imageData& frame = *head;
        const uint32_t depth = depthStored(frame.bitsPerPixel);
        file.put8(0);
        file.put8(0);
        file.put8(10);
        file.zeros(5);
        file.put16(0);
        file.put16(0);
        file.put16(uint32_t(frame.width));
        file.put16(uint32_t(frame.height));
        file.put8(depth);
        file.put8(0x28);
        packetsAppend(file, frame.pixels.data(), int64_t(frame.width) * frame.height, depth / 8);
    }
    ImageWriterFileWrite(fileName, file);
}
