// typeface: FreeType faces at a pixel size, glyphs rendered to coverage.
#include "tools/typeface/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

// Opens one FreeType face at a fixed pixel size and copies its glyphs out as coverage bytes. The
// constructor starts the library before the face, and the destructor ends them in reverse.
// Rendering goes through the face's single glyph slot, which each load overwrites, so glyph copies
// the pixels out before returning. measure calls glyph for every character and so renders the text
// to get its width.
struct typeface::faceState {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

std::string TypefaceFile(const std::string& family) {
    const std::string folder = "/usr/share/fonts/truetype/dejavu/";
    if (family == "sans") return folder + "DejaVuSans.ttf";
    if (family == "bold") return folder + "DejaVuSans-Bold.ttf";
    if (family == "mono") return folder + "DejaVuSansMono.ttf";
    return "";
}

typeface::typeface(const std::string& file, int32_t pixelSize)
    : state(std::make_unique<faceState>()) {
    if (FT_Init_FreeType(&state->library) != 0) throw std::runtime_error("FreeType cannot start");
    if (FT_New_Face(state->library, file.c_str(), 0, &state->face) != 0 ||
        FT_Set_Pixel_Sizes(state->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        // The destructor does not run when a constructor throws, so the library is released here;
        // that also frees a face already opened.
        FT_Done_FreeType(state->library);
        throw std::runtime_error(file + ": FreeType cannot open the face");
    }
}

typeface::~typeface() {
    FT_Done_Face(state->face);
    FT_Done_FreeType(state->library);
}

glyphBitmap typeface::glyph(char code) const {
    glyphBitmap out;
    // The cast keeps a char above 127 from turning negative; it is looked up as a code from 128 to
    // 255.
    if (FT_Load_Char(state->face, static_cast<unsigned char>(code),
                     FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return out;
    }
    const FT_GlyphSlot slot = state->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int32_t>(bitmap.width);
    out.height = static_cast<int32_t>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // Advances are in 1/64 pixel; adding 32 rounds to nearest, so 600 becomes 632 >> 6 = 9.
    out.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int32_t y = 0; y < out.height; ++y) {
        for (int32_t x = 0; x < out.width; ++x) {
            // Source rows are pitch bytes apart, which can be more than the width; the copy is
            // tightly packed.
            out.coverage[static_cast<size_t>(y * out.width + x)] =
                bitmap.buffer[y * bitmap.pitch + x];
        }
    }
    return out;
}

int32_t typeface::ascender() const {
    // Rounds up: 700 becomes 763 >> 6 = 11 pixels.
    return static_cast<int32_t>((state->face->size->metrics.ascender + 63) >> 6);
}

int32_t typeface::descender() const {
    // FreeType's descender is negative below the baseline, hence the sign change before rounding
    // up.
    return static_cast<int32_t>((-state->face->size->metrics.descender + 63) >> 6);
}

int32_t typeface::measure(const std::string& text) const {
    int32_t width = 0;
    for (char c : text) width += glyph(c).advance;
    return width;
}
