// tgaBuilder: TGA files for the image tests.
#include "tests/support/tgaBuilder.h"

#include "tools/writers/byteWriter.h"

// Writes the header fields in stored order, then the ID, the optional map and the data exactly as
// given, so a test can state sizes that disagree with the bytes that follow.
std::vector<uint8_t> TgaFileBuild(const tgaFile& file) {
    byteWriter out;
    out.u8(uint32_t(file.id.size())).u8(file.mapType).u8(file.imageType);
    out.u16(0).u16(file.mapLength).u8(file.mapEntryBits);
    out.u16(0).u16(0).u16(file.width).u16(file.height).u8(file.depth).u8(file.descriptor);
    out.append(file.id);
    if (file.writeMap) {
        // Entry bits round up to whole bytes: 15 bits give (15 + 7) / 8 = 2.
        out.zeros(size_t(file.mapLength) * size_t((file.mapEntryBits + 7) / 8));
    }
    return out.append(file.data).bytes();
}

std::vector<uint8_t> TgaPixels(const std::vector<uint32_t>& pixels, uint8_t depth) {
    byteWriter out;
    for (uint32_t pixel : pixels) {
        for (int b = 0; b < depth / 8; ++b) {
            out.u8(pixel >> (8 * b));
        }
    }
    return out.bytes();
}
