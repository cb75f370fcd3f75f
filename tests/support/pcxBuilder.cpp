// pcxBuilder: PCX files for the image tests.
#include "tests/support/pcxBuilder.h"

#include "tools/writers/byteWriter.h"

// Turns scan-line bytes into run-length data and wraps such data in a header and an optional
// palette. The file writer stores its data unchanged, so callers encode it first.
std::vector<uint8_t> PcxEncode(const std::vector<uint8_t>& bytes) {
    byteWriter out;
    for (size_t i = 0; i < bytes.size();) {
        size_t run = 1;
        // A count has six bits, so 100 equal bytes become runs of 63 and 37.
        while (i + run < bytes.size() && bytes[i + run] == bytes[i] && run < 63) {
            ++run;
        }
        // A lone 0xC5 is written as 0xC1 0xC5, because a reader would take it for a count.
        if (run > 1 || bytes[i] >= 0xC0) {
            out.u8(0xC0 | uint32_t(run));
        }
        out.u8(bytes[i]);
        i += run;
    }
    return out.bytes();
}

std::vector<uint8_t> PcxFileBuild(const pcxFile& file) {
    byteWriter out;
    out.u8(10).u8(file.version).u8(1).u8(file.bitsPerPixel);
    out.u16(file.xMin).u16(file.yMin).u16(file.xMax).u16(file.yMax);
    out.u16(72).u16(72).zeros(48).u8(0).u8(file.planes).u16(file.bytesPerLine).u16(1).zeros(58);
    out.append(file.data);
    if (!file.palette.empty()) {
        out.u8(file.paletteMarker).append(file.palette);
    }
    return out.bytes();
}
