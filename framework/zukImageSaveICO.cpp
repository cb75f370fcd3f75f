// zukImageSaveICO: writes every frame of a list as one icon (".ICO") or
// cursor file, each image with its colour data and its AND mask from the
// alpha bytes. Depends on zukImage and the shared writer helpers.
#include "framework/zukImage.h"

#include "framework/zukImageWriter.h"

namespace {

int64_t maskRowBytes(int64_t width) { return ImageWriterRowBytes(width, 1); }

int64_t resourceBytes(const imageData& frame) {
    return 40 + ImageWriterTableBytes(frame.bitsPerPixel) +
           (ImageWriterRowBytes(frame.width, frame.bitsPerPixel) + maskRowBytes(frame.width)) *
               frame.height;
}

// A mask bit is set exactly where the pixel is masked, alpha not 0.
void maskAppend(imageBytes& file, const imageData& frame) {
    for (int32_t y = frame.height - 1; y >= 0; --y) {
        const size_t start = file.bytes.size();
        file.zeros(maskRowBytes(frame.width));
        const uint32_t* row = frame.pixels.data() + size_t(y) * size_t(frame.width);
        for (int32_t x = 0; x < frame.width; ++x) {
            if ((row[x] >> 24) != 0) file.bytes[start + size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
}

void imageAppend(imageBytes& file, const imageData& frame) {
    file.put32(40);
    file.put32(uint32_t(frame.width));
    file.put32(uint32_t(frame.height) * 2);
    file.put16(1);
    file.put16(frame.bitsPerPixel);
    file.zeros(24);
    ImageWriterPaletteAppend(file, frame);
    ImageWriterRowsAppend(file, frame);
    maskAppend(file, frame);
}

} // namespace

void ImageSaveICO(const std::string& fileName, imageData* head) {
    imageBytes file;
    uint32_t count = 0;
    bool usable = head != nullptr;
    for (const imageData* frame = head; frame != nullptr; frame = frame->next) {
        usable = usable && ImageWriterFrameUsable(*frame);
        ++count;
    }
    if (usable) {
        file.put16(0);
        file.put16(ImageWriterExtension(fileName) == ".ICO" ? 1 : 2);
        file.put16(count);
        int64_t offset = 6 + 16 * int64_t(count);
        for (const imageData* frame = head; frame != nullptr; frame = frame->next) {
            const int64_t size = resourceBytes(*frame);
            file.put8(uint32_t(frame->width));
            file.put8(uint32_t(frame->height));
            file.put8(uint32_t(ImageIntPower(2, frame->bitsPerPixel)));
            file.put8(0);
            file.put16(0);
            file.put16(0);
            file.put32(uint32_t(size));
            file.put32(uint32_t(offset));
            offset += size;
        }
        for (const imageData* frame = head; frame != nullptr; frame = frame->next)
            imageAppend(file, *frame);
    }
    ImageWriterFileWrite(fileName, file);
}
