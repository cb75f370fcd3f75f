// zukImageSaveBMP: writes the head frame as an uncompressed Windows bitmap,
// rows bottom up, or 24-bit rows a caller puts straight into the file.
// Depends on zukImage and the shared writer helpers.
#include "framework/zukImage.h"

#include "framework/zukImageWriter.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int64_t headerBytes = 54;

// BITMAPFILEHEADER and BITMAPINFOHEADER of a picture whose colour table and
// rows take the given bytes.
void headerAppend(imageBytes& file, int32_t width, int32_t height, int32_t bits, int64_t table,
                  int64_t rows) {
    file.put16(0x4D42);
    file.put32(uint32_t(headerBytes + table + rows));
    file.put32(0);
    file.put32(uint32_t(headerBytes + table));
    file.put32(40);
    file.put32(uint32_t(width));
    file.put32(uint32_t(height));
    file.put16(1);
    file.put16(uint32_t(bits));
    file.put32(0);
    file.put32(uint32_t(rows));
    file.put32(4724);
    file.put32(4724);
    file.put32(0);
    file.put32(0);
}

} // namespace

void ImageSaveBMP(const std::string& fileName, imageData* head) {
    imageBytes file;
    if (head != nullptr && ImageWriterFrameUsable(*head)) {
        const imageData& frame = *head;
        const int64_t imageBytesCount =
            ImageWriterRowBytes(frame.width, frame.bitsPerPixel) * frame.height;
        const int64_t table = ImageWriterTableBytes(frame.bitsPerPixel);
        // One allocation: a full-screen picture is megabytes.
        file.bytes.reserve(size_t(headerBytes + table + imageBytesCount));
        headerAppend(file, frame.width, frame.height, frame.bitsPerPixel, table, imageBytesCount);
        ImageWriterPaletteAppend(file, frame);
        ImageWriterRowsAppend(file, frame);
    }
    ImageWriterFileWrite(fileName, file);
}

void ImageSaveBMPRows(const std::string& fileName, int32_t width, int32_t height,
                      const std::function<void(uint8_t* rows)>& fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int64_t rowBytes = ImageWriterRowBytes(width, 24);
    const int64_t rows = rowBytes * height;
    imageBytes header;
    headerAppend(header, width, height, 24, 0, rows);
    // Left uninitialised: fill writes every pixel byte.
    const size_t total = size_t(headerBytes + rows);
    const auto file = std::make_unique_for_overwrite<uint8_t[]>(total);
    std::memcpy(file.get(), header.bytes.data(), header.bytes.size());
    uint8_t* first = file.get() + headerBytes;
    fill(first);
    const int64_t pixelBytes = int64_t(width) * 3;
    if (pixelBytes != rowBytes) {
        for (int64_t y = 0; y < height; ++y) {
            std::memset(first + y * rowBytes + pixelBytes, 0, size_t(rowBytes - pixelBytes));
        }
    }
    ImageWriterFileWrite(fileName, file.get(), total);
}
