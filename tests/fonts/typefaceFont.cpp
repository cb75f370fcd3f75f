// Makes a .FOT font from a real typeface through FreeType.
#include "tests/fonts/typefaceFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

namespace {

constexpr uint8_t firstCode = 32;
constexpr uint8_t lastCode = 126;

// Copies the rendered bitmap into the glyph's visible cell, clipped to it.
void blit(const FT_Bitmap& bitmap, int32_t left, int32_t top, const fotGlyphPlace& at,
          int32_t cellWidth, int32_t cellHeight, std::vector<uint32_t>& pixels)
{
    for (uint32_t row = 0; row < bitmap.rows; ++row) {
        for (uint32_t col = 0; col < bitmap.width; ++col) {
            const int32_t x = left + int32_t(col);
            const int32_t y = top + int32_t(row);
            if (x < 0 || y < 0 || x >= cellWidth || y >= cellHeight) continue;
            const uint8_t coverage = bitmap.buffer[row * uint32_t(bitmap.pitch) + col];
            pixels[size_t((at.y + y) * fotImageSide + at.x + x)] = uint32_t(coverage) << 24 | 0xFFFFFF;
        }
    }
}

}  // namespace

std::string typefacePath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

typefaceFont typefaceFontBuild(const std::string& path, int32_t pixelSize)
{
    typefaceFont result;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
        ADD_FAILURE() << "FreeType cannot render " << path;
        if (library != nullptr) FT_Done_FreeType(library);
        return result;
    }
    const int32_t ascender = int32_t(face->size->metrics.ascender >> 6);
    const int32_t lineHeight = ascender - int32_t(face->size->metrics.descender >> 6);
    std::vector<uint8_t> widths;
    for (int32_t c = firstCode; c <= lastCode; ++c) {
        FT_Load_Char(face, FT_ULong(c), FT_LOAD_DEFAULT);
        result.advance[size_t(c)] = int32_t((face->glyph->advance.x + 32) >> 6);
        widths.push_back(uint8_t(result.advance[size_t(c)] + 1));
    }
    const std::vector<fotGlyphPlace> places = fotPackGlyphs(widths, lineHeight + 1);
    result.spec.name = face->family_name;
    result.spec.first = firstCode;
    result.spec.last = lastCode;
    result.spec.height = uint8_t(lineHeight + 1);
    for (int32_t c = firstCode; c <= lastCode; ++c) {
        const size_t slot = size_t(c - firstCode);
        const fotGlyphPlace& at = places[slot];
        if (at.image >= result.spec.images.size()) result.spec.images.emplace_back();
        fotImageSpec& image = result.spec.images[at.image];
        image.widths.push_back(widths[slot]);
        FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER);
        const FT_GlyphSlot glyph = face->glyph;
        blit(glyph->bitmap, glyph->bitmap_left, ascender - glyph->bitmap_top, at, widths[slot] - 1,
             lineHeight, image.pixels);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return result;
}
