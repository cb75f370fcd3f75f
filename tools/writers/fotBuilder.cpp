// Builds .FOT font files for tests.
#include "tools/writers/fotBuilder.h"

#include "tools/writers/littleEndian.h"

namespace {

// Serialises a font description into a version, a header chunk and one chunk per image, and makes
// descriptions whose glyph cells are painted in known colours. fotPackGlyphs decides where the
// cells go, fotPaintedImages paints them there, fotPaintedFont wraps the images in a spec and
// fotFileBytes turns a spec into bytes. Overrides replace only the value written in a field; the
// data after it keeps its real size.
constexpr size_t chunkHead = 5;

// The computed length counts the head itself, three id characters and two length bytes, and is cut
// to 16 bits.
void putChunkHead(std::string& out, const std::string& id, int32_t lengthOverride, size_t length) {
    out += id;
    appendLittleEndian(out, uint32_t(lengthOverride >= 0 ? size_t(lengthOverride) : length), 2);
}

// Clips pixel by pixel, so a cell hanging over an edge is cut off. A width or height of zero or
// less paints nothing.
void fillRect(std::vector<uint32_t>& pixels, int32_t x0, int32_t y0, int32_t w, int32_t h,
              uint32_t colour) {
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x)
            if (x >= 0 && y >= 0 && x < fotImageSide && y < fotImageSide)
                pixels[size_t(y * fotImageSide + x)] = colour;
}

void putImage(std::string& out, const fotImageSpec& image) {
    putChunkHead(out, image.id, image.lengthOverride,
                 chunkHead + image.pixels.size() * 4 + 2 + image.widths.size() + image.extraBytes);
    for (const uint32_t p : image.pixels) {
        // Swaps red and blue so that the low-byte-first append gives R, G, B, A: 0xFF112233
        // becomes 0xFF332211 and is written 11 22 33 FF.
        const uint32_t rgba = (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16 | (p >> 24) << 24;
        appendLittleEndian(out, rgba, 4);
    }
    appendLittleEndian(out, image.firstOverride >= 0 ? uint32_t(image.firstOverride) : 0, 1);
    const size_t last =
        image.lastOverride >= 0 ? size_t(image.lastOverride) : image.widths.size() - 1;
    appendLittleEndian(out, uint32_t(last), 1);
    out.append(image.widths.begin(), image.widths.end());
    out.append(image.extraBytes, '\0');
}

} // namespace

std::string fotFileBytes(const fotSpec& spec) {
    std::string out;
    appendLittleEndian(out, spec.major, 1);
    appendLittleEndian(out, spec.minor, 1);
    // The name's terminating zero and the three bytes after it count too: "Test" gives 5 + 4 + 1 +
    // 3 = 13. The version bytes lie outside the chunk.
    putChunkHead(out, spec.id, spec.lengthOverride,
                 chunkHead + spec.name.size() + 1 + 3 + spec.extraBytes);
    out += spec.name;
    out += '\0';
    for (const uint8_t field : {spec.first, spec.last, spec.height}) out += char(field);
    out.append(spec.extraBytes, '\0');
    for (const fotImageSpec& image : spec.images) putImage(out, image);
    return out;
}

std::vector<fotGlyphPlace> fotPackGlyphs(const std::vector<uint8_t>& widths, int32_t height) {
    std::vector<fotGlyphPlace> places;
    fotGlyphPlace at;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (at.y + height > fotImageSide) at = fotGlyphPlace{at.image + 1, 0, 0};
        places.push_back(at);
        at.x += widths[i];
        // Looks ahead to the next glyph, which must end before column 64: of two glyphs 32 wide,
        // the second starts a new row because 32 + 32 reaches 64.
        if (i + 1 < widths.size() && at.x + widths[i + 1] >= fotImageSide) {
            at.x = 0;
            at.y += height;
        }
    }
    return places;
}

uint32_t fotSlotColour(int32_t slot) {
    // Odd multipliers make each channel a bijection on 0..255 and keep neighbours far apart.
    const auto n = uint32_t(slot);
    // Slot 0 gives 0xFF0B3CFF. Only the low 8 bits of the slot matter, so slots 256 apart share a
    // colour.
    return 0xFF000000 | ((n * 37 + 11) & 0xFF) << 16 | ((n * 101 + 60) & 0xFF) << 8 |
           (255 - (n & 0xFF));
}

std::vector<fotImageSpec> fotPaintedImages(const std::vector<uint8_t>& widths, int32_t height) {
    const std::vector<fotGlyphPlace> places = fotPackGlyphs(widths, height);
    std::vector<fotImageSpec> images;
    for (size_t i = 0; i < widths.size(); ++i) {
        const fotGlyphPlace& at = places[i];
        // Packing advances one image at a time, so adding one is enough while height is at most
        // fotImageSide.
        if (at.image >= images.size()) images.emplace_back();
        fotImageSpec& image = images[at.image];
        image.widths.push_back(widths[i]);
        // The spacing colour must go first: it covers the whole cell, and the smaller slot
        // rectangle then leaves its last column and row visible.
        fillRect(image.pixels, at.x, at.y, widths[i], height, fotSpacingColour);
        fillRect(image.pixels, at.x, at.y, widths[i] - 1, height - 1, fotSlotColour(int32_t(i)));
    }
    return images;
}

fotSpec fotPaintedFont(uint8_t first, const std::vector<uint8_t>& widths, uint8_t height) {
    fotSpec spec;
    spec.first = first;
    spec.last = uint8_t(first + widths.size() - 1);
    spec.height = height;
    spec.images = fotPaintedImages(widths, height);
    return spec;
}
