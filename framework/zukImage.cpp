// zukImage: unit start and end, frame lists, the placeholder image and the
// small helpers that readers and writers share. Depends on zukLog and the
// platform clipboard.
#include "framework/zukImageFormats.h"

#include "framework/zukLog.h"
#include "platform/platformClipboard.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Nothing uses the identifier; it is kept as the registration gave it.
uint32_t clipboardFormat = 0;

int64_t areaLimit = imageMaxArea;

constexpr uint32_t placeholderWhite = 0x00FFFFFF;
constexpr uint32_t placeholderRed = 0x00FF0000;
constexpr int32_t placeholderSide = 16;

} // namespace

void ImageUnitInitialization() {
    LogVersion("zukImage - Version Alpha.0");
    clipboardFormat = PlatformClipboardRegisterFormat("Hexwane Interactive Image Data");
}

void ImageUnitFinalization() { clipboardFormat = 0; }

imageData* ImageFrameAdd(imageData*& head) {
    auto* frame = new imageData;
    if (head == nullptr) {
        head = frame;
        return frame;
    }
    imageData* last = head;
    while (last->next != nullptr) {
        last = last->next;
    }
    last->next = frame;
    frame->previous = last;
    return frame;
}

imageData* ImageFrameNew(imageData*& head) { return ImageFrameAdd(head); }

void ImageListFree(imageData*& head) {
    while (head != nullptr) {
        imageData* next = head->next;
        delete head;
        head = next;
    }
}

void ImageDelete(imageData*& head) { ImageListFree(head); }

void ImagePlaceholderSet(imageData& frame) {
    frame.placeholder = 1;
    frame.width = placeholderSide;
    frame.height = placeholderSide;
    // A fresh array, so that a rejected large picture gives its memory back.
    frame.pixels = std::vector<uint32_t>(placeholderSide * placeholderSide, placeholderWhite);
    // Border, then both diagonals, by index into the 256 pixels.
    for (int32_t i = 0; i < placeholderSide; ++i) {
        for (int32_t index : {i, 240 + i, 16 * i, 16 * i + 15, 17 * i, 15 * i + 15}) {
            frame.pixels[index] = placeholderRed;
        }
    }
}

uint8_t ImagePaletteNearest(const imageData& frame, uint32_t colour) {
    if (frame.bitsPerPixel > 8) {
        return 0;
    }
    const uint32_t entries = 1u << frame.bitsPerPixel;
    uint8_t best = 0;
    // Above the largest distance (3 x 255), so entry 0 always replaces it.
    int32_t bestDistance = 768;
    for (uint32_t index = 0; index < entries; ++index) {
        const uint32_t entry = frame.palette[index];
        int32_t distance = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            distance +=
                std::abs(int32_t((colour >> shift) & 0xFF) - int32_t((entry >> shift) & 0xFF));
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = uint8_t(index);
        }
    }
    return best;
}

int32_t ImageIntPower(int32_t base, int32_t n) {
    if (n < 0) {
        return base;
    }
    // Squaring gives the same wrapped product as n multiplications.
    uint32_t result = 1;
    uint32_t factor = uint32_t(base);
    for (uint32_t e = uint32_t(n); e != 0; e >>= 1) {
        if (e & 1) {
            result *= factor;
        }
        factor *= factor;
    }
    return int32_t(result);
}

int32_t ImageIntLog(int32_t base, int32_t value) {
    int32_t count = 0;
    // A base of 0 cannot divide and 1 never brings the value down.
    if (base == 0 || base == 1) {
        return 0;
    }
    while (value > 1) {
        value /= base;
        ++count;
    }
    return count;
}

bool ImageSizeValid(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width <= imageMaxSide && height <= imageMaxSide &&
           width * height <= areaLimit;
}

int64_t ImageAreaLimit() { return areaLimit; }

void ImageAreaLimitSet(int64_t area) { areaLimit = std::min(area, imageMaxArea); }
