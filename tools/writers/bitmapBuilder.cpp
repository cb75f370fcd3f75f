// bitmapBuilder: Windows bitmap files and icon images for the image tests.
#include "tools/writers/bitmapBuilder.h"

#include "tools/writers/byteWriter.h"

namespace {

size_t rowBytes(int32_t width, uint32_t bits) { return ((size_t(width) * bits + 31) / 32) * 4; }

void putPixel(std::vector<uint8_t>& row, int32_t x, uint32_t bits, uint32_t value) {
    // Zero bytes already stand for 0, whatever the depth.
    if (value == 0) {
        return;
    }
    if (bits <= 8) {
        const size_t bit = size_t(x) * bits;
        row[bit / 8] |= uint8_t((value & ((1u << bits) - 1)) << (8 - bits - bit % 8));
        return;
    }
    const size_t bytes = bits / 8;
    for (size_t b = 0; b < bytes; ++b) {
        row[size_t(x) * bytes + b] = uint8_t(value >> (8 * b));
    }
}

void putInfoHeader(byteWriter& out, const dibImage& image, int32_t height, uint32_t size) {
    out.u32(size).u32(uint32_t(image.width)).u32(uint32_t(height)).u16(1).u16(image.bitCount);
    out.u32(image.compression).u32(0).u32(2835).u32(2835).u32(image.coloursUsed).u32(0);
}

void putPalette(byteWriter& out, const dibImage& image) {
    for (uint32_t colour : image.palette) {
        out.u32(colour & 0x00FFFFFF);
    }
}

std::vector<uint8_t> maskRows(const dibImage& image) {
    const size_t stride = rowBytes(image.width, 1);
    std::vector<uint8_t> rows(stride * size_t(image.height));
    for (int32_t y = 0; y < image.height; ++y) {
        uint8_t* row = rows.data() + stride * size_t(image.height - 1 - y);
        for (int32_t x = 0; x < image.width; ++x) {
            const size_t index = size_t(y) * size_t(image.width) + size_t(x);
            if (index < image.mask.size() && image.mask[index]) {
                row[x / 8] |= uint8_t(0x80 >> (x % 8));
            }
        }
    }
    return rows;
}

} // namespace

std::vector<uint8_t> DibRowsBuild(const dibImage& image) {
    const size_t stride = rowBytes(image.width, image.bitCount);
    std::vector<uint8_t> rows(stride * size_t(image.height));
    for (int32_t y = 0; y < image.height; ++y) {
        std::vector<uint8_t> row(stride);
        for (int32_t x = 0; x < image.width; ++x) {
            const size_t index = size_t(y) * size_t(image.width) + size_t(x);
            putPixel(row, x, image.bitCount, index < image.values.size() ? image.values[index] : 0);
        }
        std::copy(row.begin(), row.end(),
                  rows.begin() + std::ptrdiff_t(stride * size_t(image.height - 1 - y)));
    }
    return rows;
}

std::vector<uint8_t> DibIconImageBuild(const dibImage& image) {
    byteWriter out;
    putInfoHeader(out, image, image.height * 2, 40);
    putPalette(out, image);
    out.append(DibRowsBuild(image)).append(maskRows(image));
    return out.bytes();
}

std::vector<uint8_t> BmpFileBuild(const bmpFile& file) {
    byteWriter info;
    putInfoHeader(info, file.image, file.image.height, file.headerSize);
    for (uint32_t mask : file.masks) {
        info.u32(mask);
    }
    if (file.headerSize > info.size()) {
        info.zeros(file.headerSize - info.size());
    }
    putPalette(info, file.image);
    info.zeros(file.gap);
    const uint32_t offBits = file.offBits != 0 ? file.offBits : uint32_t(14 + info.size());
    const std::vector<uint8_t> rows = DibRowsBuild(file.image);
    byteWriter out;
    out.u16(file.signature).u32(uint32_t(14 + info.size() + rows.size())).u32(0).u32(offBits);
    out.append(info.bytes()).append(rows);
    return out.bytes();
}
