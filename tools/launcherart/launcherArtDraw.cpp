// launcherart: drawing the background and the button pictures, captions in
// a TrueType face through FreeType.
#include "launcherArt.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {

// Paints the launcher's background and button pictures pixel by pixel and sets their captions with
// FreeType. The library and the face are shared by all the text functions, so ArtFontOpen must
// succeed before anything is drawn and ArtFontClose comes last. The background takes its shape
// from the outline, by each pixel's distance to the edge, while a button works out its own rounded
// rectangle. In both, the text goes on last, blended over the finished pixels.
FT_Library library = nullptr;
FT_Face face = nullptr;

uint32_t channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

// a and b mixed: amount 0 gives a, 255 gives b.
uint32_t mix(uint32_t a, uint32_t b, uint32_t amount) {
    // The result is opaque whatever the alpha of a and b.
    uint32_t result = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        // Adding 127 rounds to the nearest value: 0 and 1 mixed by 200 give (200 + 127) / 255 = 1,
        // where plain division would give 0. The amount must not exceed 255, or the unsigned
        // subtraction wraps.
        uint32_t value =
            (channel(a, shift) * (255 - amount) + channel(b, shift) * amount + 127) / 255;
        result |= value << shift;
    }
    return result;
}

uint32_t colourOf(const artSource& source, const std::string& name) {
    auto found = source.colours.find(name);
    // A colour the description does not name comes out as opaque black.
    return found == source.colours.end() ? 0xFF000000u : found->second;
}

// Measures at the size last set on the shared face, so the caller must set it first. Characters
// that fail to load add nothing, just as drawText skips them.
int32_t textWidth(const std::string& text) {
    int32_t width = 0;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) {
            // FreeType gives advances in 64ths of a pixel: 640 is 10 pixels.
            width += static_cast<int32_t>(face->glyph->advance.x >> 6);
        }
    }
    return width;
}

// Draws text with its baseline at y, starting at x.
void drawText(artPicture& picture, const std::string& text, int32_t size, int32_t x, int32_t y,
              uint32_t colour) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        for (unsigned row = 0; row < glyph->bitmap.rows; row++) {
            for (unsigned column = 0; column < glyph->bitmap.width; column++) {
                int32_t px = x + glyph->bitmap_left + static_cast<int32_t>(column);
                // bitmap_top counts upwards from the baseline while rows count downwards: with the
                // baseline at 100 and a top of 12, the glyph starts at row 88.
                int32_t py = y - glyph->bitmap_top + static_cast<int32_t>(row);
                if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) {
                    continue;
                }
                // Rows in the glyph's buffer are pitch bytes apart, which may be more than its
                // width.
                uint32_t coverage = glyph->bitmap.buffer[row * glyph->bitmap.pitch + column];
                uint32_t& pixel = picture.pixels[size_t(py) * picture.width + size_t(px)];
                pixel = mix(pixel, colour, coverage);
            }
        }
        x += static_cast<int32_t>(glyph->advance.x >> 6);
    }
}

void drawCentred(artPicture& picture, const artText& text, uint32_t colour) {
    // drawText sets the size too, but only after textWidth has been worked out for its argument.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(text.size));
    drawText(picture, text.text, text.size, text.centreX - textWidth(text.text) / 2, text.baseline,
             colour);
}

// How far (x, y) lies inside a rounded rectangle's edge; below 0 outside.
double insideRoundedRect(double x, double y, double width, double height, double radius) {
    // dx and dy are how far the point lies beyond the inner rectangle whose corners are the
    // centres of the arcs, and 0 within it. With radius 10, the point (0, 0) gives 10 - 14.1, so
    // it is outside, while a point halfway down the left side gives exactly 0.
    double dx = std::max({radius - x, x - (width - 1 - radius), 0.0});
    double dy = std::max({radius - y, y - (height - 1 - radius), 0.0});
    return radius - std::sqrt(dx * dx + dy * dy);
}

constexpr double rimReach = 5.0;

bool outside(const mainRegion& outline, int32_t x, int32_t y) {
    // Beyond the picture counts as outside, so the rim also follows an outline that touches the
    // picture's border.
    return x < 0 || y < 0 || x >= outline.width || y >= outline.height ||
           outline.bits[size_t(y) * size_t(outline.width) + size_t(x)] == 0;
}

// How far (x, y) lies from the nearest pixel outside the outline, up to
// rimReach; 0 for a pixel outside it.
double edgeDistance(const mainRegion& outline, int32_t x, int32_t y) {
    if (outside(outline, x, y)) {
        return 0.0;
    }
    const int32_t reach = int32_t(rimReach);
    // Starts at the limit, so the corners of the searched square, about 7.1 away, cannot raise the
    // result above 5.
    double nearest = rimReach;
    for (int32_t dy = -reach; dy <= reach; dy++) {
        for (int32_t dx = -reach; dx <= reach; dx++) {
            if (outside(outline, x + dx, y + dy)) {
                nearest = std::min(nearest, std::hypot(double(dx), double(dy)));
            }
        }
    }
    return nearest;
}

} // namespace

bool ArtFontOpen(const std::string& path) {
    // The face is opened only if the library started.
    return FT_Init_FreeType(&library) == 0 && FT_New_Face(library, path.c_str(), 0, &face) == 0;
}

void ArtFontClose() {
    // The face goes before the library, because closing the library also destroys its faces. The
    // null tests let this follow an open that failed partway.
    if (face != nullptr) {
        FT_Done_Face(face);
    }
    if (library != nullptr) {
        FT_Done_FreeType(library);
    }
}

artPicture ArtDrawBackground(const artSource& source) {
    // The pixels start as 0, transparent black, and those outside the outline are never written.
    artPicture picture{source.width, source.height,
                       std::vector<uint32_t>(size_t(source.width) * source.height)};
    const mainRegion outline = ArtOutline(source);
    const uint32_t top = colourOf(source, "top");
    const uint32_t bottom = colourOf(source, "bottom");
    const uint32_t glow = colourOf(source, "glow");
    const uint32_t rim = colourOf(source, "rim");
    const uint32_t shade = colourOf(source, "corner");
    const double cx = source.width / 2.0;
    const double cy = source.height * 0.3;
    for (int32_t y = 0; y < source.height; y++) {
        // The divisor makes the last row exactly the bottom colour; max keeps a picture one row
        // high from dividing by 0.
        uint32_t row = mix(top, bottom, uint32_t(255 * y / std::max(1, source.height - 1)));
        for (int32_t x = 0; x < source.width; x++) {
            const double edge = edgeDistance(outline, x, y);
            if (edge <= 0.0) {
                continue;
            }
            // Distance measured in an ellipse, 1 on its border. The glow is strongest at the
            // centre with 160 of 255, is 80 halfway out and ends at the border.
            double distance =
                std::hypot((x - cx) / (source.width * 0.45), (y - cy) / (source.height * 0.3));
            uint32_t light = distance < 1.0 ? uint32_t(160 * (1.0 - distance)) : 0;
            uint32_t pixel = mix(row, glow, light);
            // A gold rim along the whole outline, its notches included, with
            // a soft shadow just inside it.
            if (edge < 2.5) {
                pixel = rim;
            } else if (edge < rimReach) {
                // The shadow fades from 200 at the rim to 0 at rimReach: a pixel 3 from the edge
                // gets 160, one 4 away gets 80.
                pixel = mix(pixel, shade, uint32_t(200 * (rimReach - edge) / (rimReach - 2.5)));
            }
            picture.pixels[size_t(y) * source.width + size_t(x)] = pixel;
        }
    }
    // A thin rim line under the titles.
    for (int32_t x = source.width / 4; x < source.width * 3 / 4; x++) {
        // Covers the middle half of the width, columns 100 to 299 of 400, and comes before the
        // titles so that their letters lie on top.
        picture.pixels[size_t(source.title.baseline + 8) * source.width + size_t(x)] = rim;
    }
    drawCentred(picture, source.title, colourOf(source, "title"));
    drawCentred(picture, source.subtitle, colourOf(source, "subtitle"));
    return picture;
}

artPicture ArtDrawButton(const artSource& source, const artButton& button, int32_t index) {
    const artFace& colours = source.faces[index];
    artPicture picture{button.width, button.height,
                       std::vector<uint32_t>(size_t(button.width) * button.height)};
    const uint32_t corner = colourOf(source, "corner");
    const double radius = button.height / 3.0;
    for (int32_t y = 0; y < button.height; y++) {
        for (int32_t x = 0; x < button.width; x++) {
            double depth = insideRoundedRect(x, y, button.width, button.height, radius);
            // Depths 0 and 1 both count as edge, so the border is two pixels wide along the
            // straight sides. The corners are filled with a colour and not left transparent.
            uint32_t pixel = depth < 0 ? corner : depth < 1.5 ? colours.edge : colours.face;
            picture.pixels[size_t(y) * button.width + size_t(x)] = pixel;
        }
    }
    const int32_t size = button.height * 3 / 5;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    // The baseline sits below the middle by 7/20 of the letter size, so that the capitals look
    // centred: a button 40 high has size 24 and its baseline at 20 + 8 = 28.
    drawText(picture, button.caption, size, (button.width - textWidth(button.caption)) / 2,
             button.height / 2 + size * 7 / 20, colours.caption);
    return picture;
}
