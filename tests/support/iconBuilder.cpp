// iconBuilder: icon, cursor and animated cursor files for the image tests.
#include "tests/support/iconBuilder.h"

#include "tools/writers/byteWriter.h"

namespace {

// Assembles icon files and RIFF containers as byte vectors: finished blobs are joined unchanged
// and in order, and only the directory or headers around them are computed. Results nest, so an
// icon file can be a chunk's payload and chunks can fill a list or an animated cursor.
std::vector<uint8_t> joined(const std::vector<std::vector<uint8_t>>& parts) {
    byteWriter out;
    for (const auto& part : parts) {
        out.append(part);
    }
    return out.bytes();
}

} // namespace

std::vector<uint8_t> IconFileBuild(const std::vector<std::vector<uint8_t>>& images, uint16_t type) {
    byteWriter out;
    out.u16(0).u16(type).u16(uint32_t(images.size()));
    // Image data follows the 6-byte header and 16 bytes per directory entry: with two images the
    // first starts at 38.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (const auto& image : images) {
        out.u8(0).u8(0).u8(0).u8(0).u16(1).u16(0).u32(uint32_t(image.size())).u32(offset);
        offset += uint32_t(image.size());
    }
    return out.append(joined(images)).bytes();
}

std::vector<uint8_t> RiffChunk(const std::string& id, const std::vector<uint8_t>& payload) {
    byteWriter out;
    out.text(id).u32(uint32_t(payload.size())).append(payload);
    // The size field leaves the pad out: 3 payload bytes declare 3 but occupy 4.
    if (payload.size() % 2 != 0) {
        out.u8(0);
    }
    return out.bytes();
}

std::vector<uint8_t> RiffList(const std::string& type,
                              const std::vector<std::vector<uint8_t>>& chunks) {
    const std::vector<uint8_t> body = joined(chunks);
    byteWriter out;
    return out.text("LIST").u32(uint32_t(4 + body.size())).text(type).append(body).bytes();
}

std::vector<uint8_t> AniFileBuild(const std::vector<std::vector<uint8_t>>& chunks) {
    const std::vector<uint8_t> body = joined(chunks);
    byteWriter out;
    return out.text("RIFF").u32(uint32_t(4 + body.size())).text("ACON").append(body).bytes();
}
