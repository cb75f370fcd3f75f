// Builds .FOT font files for tests: a header chunk and 64 x 64 image chunks, every field and
// chunk length overridable, and glyph cells painted in a colour per slot so that a read-back
// shows which glyph landed where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t fotImageSide = 64;

struct fotImageSpec {
    std::string id = "IMG";
    std::vector<uint32_t> pixels =
        std::vector<uint32_t>(fotImageSide * fotImageSide, 0); // 0xAARRGGBB
    std::vector<uint8_t> widths;
    // The image's own first and last codes; by default 0 and widths.size() - 1.
    int32_t firstOverride = -1;
    int32_t lastOverride = -1;
    // Written in place of the true chunk length when 0 or more.
    int32_t lengthOverride = -1;
    size_t extraBytes = 0;
};

struct fotSpec {
    uint8_t major = 1;
    uint8_t minor = 0;
    std::string id = "FNT";
    std::string name = "Test";
    uint8_t first = 'A';
    uint8_t last = 'Z';
    uint8_t height = 8;
    int32_t lengthOverride = -1;
    size_t extraBytes = 0;
    std::vector<fotImageSpec> images;
};

// The file's bytes.
std::string fotFileBytes(const fotSpec& spec);

// Where the reader puts a glyph: the image it is in and the top-left corner of its cell.
struct fotGlyphPlace {
    size_t image = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// Packs glyphs of these widths as the reader unpacks them, opening a new image when the next
// row would leave the 64 x 64 picture.
std::vector<fotGlyphPlace> fotPackGlyphs(const std::vector<uint8_t>& widths, int32_t height);

// A distinct opaque colour for each glyph slot, and the colour of cell spacing.
uint32_t fotSlotColour(int32_t slot);
constexpr uint32_t fotSpacingColour = 0xFFFF00FF;

// Image chunks holding glyphs of these widths, each visible cell ((w - 1) x (height - 1)) filled
// with fotSlotColour(slot) and its spacing column and row with fotSpacingColour.
std::vector<fotImageSpec> fotPaintedImages(const std::vector<uint8_t>& widths, int32_t height);

// A font of the given widths for characters first.. on, painted as above.
fotSpec fotPaintedFont(uint8_t first, const std::vector<uint8_t>& widths, uint8_t height);
