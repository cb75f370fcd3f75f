// zukImageSaveBMP: writes the head frame as an uncompressed Windows bitmap,
// rows bottom up. Depends on zukImage and the shared writer helpers.
#include "framework/zukImage.h"

#include "framework/zukImageWriter.h"

void ImageSaveBMP(const std::string& fileName, imageData* head) {
    imageBytes file;
    if (head != nullptr && ImageWriterFrameUsable(*head)) {
        const imageData& frame = *head;
        const int64_t imageBytesCount =
            ImageWriterRowBytes(frame.width, frame.bitsPerPixel) * frame.height;
        const int64_t table = ImageWriterTableBytes(frame.bitsPerPixel);
        // One allocation: a full-screen picture is megabytes.
        file.bytes.reserve(size_t(54 + table + imageBytesCount));
        // BITMAPFILEHEADER
        file.put16(0x4D42);
        file.put32(uint32_t(54 + table + imageBytesCount));
        file.put32(0);
        file.put32(uint32_t(54 + table));
        // BITMAPINFOHEADER
        file.put32(40);
        file.put32(uint32_t(frame.width));
        file.put32(uint32_t(frame.height));
        file.put16(1);
        file.put16(frame.bitsPerPixel);
        file.put32(0);
        file.put32(uint32_t(imageBytesCount));
        file.put32(4724);
        file.put32(4724);
        file.put32(0);
        file.put32(0);
        ImageWriterPaletteAppend(file, frame);
        ImageWriterRowsAppend(file, frame);
    }
    ImageWriterFileWrite(fileName, file);
}
