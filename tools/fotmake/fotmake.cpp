// fotmake: glyphs white, coverage as alpha, each in a cell one pixel wider
// and taller than its visible part (the reader's spacing), packed as the
// reader unpacks them.
#include "tools/fotmake/fotmake.h"

#include "tools/recipe/recipe.h"
#include "tools/typeface/typeface.h"
#include "tools/writers/fotBuilder.h"

#include <algorithm>

namespace {

// Turns a typeface into bitmap fonts as recipe lines ask. RunRecipe checks a line and opens the
// face, FotmakeSpec measures the glyphs and has them packed into images, and PaintGlyph copies
// each one's coverage into its cell. Glyphs, widths and places are parallel lists in character
// order, so one index serves all three.
constexpr uint8_t firstCode = 32;
constexpr uint8_t lastCode = 126;

void PaintGlyph(fotImageSpec& image, const glyphBitmap& glyph, const fotGlyphPlace& place,
                int32_t width, int32_t height, int32_t ascender) {
    for (int32_t gy = 0; gy < glyph.height; ++gy) {
        for (int32_t gx = 0; gx < glyph.width; ++gx) {
            int32_t x = glyph.left + gx;
            // Rows count down from the ascender line: with ascender 20 and a glyph top of 15, the
            // glyph starts at row 5 of its cell.
            int32_t y = ascender - glyph.top + gy;
            // Keeps the cell's last column and row clear as spacing, and cuts off parts that reach
            // into a neighbouring cell.
            if (x < 0 || y < 0 || x >= width - 1 || y >= height - 1) continue;
            uint32_t alpha = glyph.coverage[static_cast<size_t>(gy * glyph.width + gx)];
            image.pixels[static_cast<size_t>((place.y + y) * fotImageSide + place.x + x)] =
                alpha << 24 | 0xFFFFFF;
        }
    }
}

} // namespace

fotSpec FotmakeSpec(const typeface& face, const std::string& name) {
    fotSpec spec;
    spec.name = name;
    spec.first = firstCode;
    spec.last = lastCode;
    int32_t height = std::min(face.ascender() + face.descender() + 1, fotImageSide);
    spec.height = static_cast<uint8_t>(height);
    std::vector<glyphBitmap> glyphs;
    std::vector<uint8_t> widths;
    for (int code = firstCode; code <= lastCode; ++code) {
        glyphs.push_back(face.glyph(static_cast<char>(code)));
        // The extra pixel is the spacing column. The lower limit of 2 leaves a visible column even
        // for a glyph with no advance.
        widths.push_back(
            static_cast<uint8_t>(std::clamp(glyphs.back().advance + 1, 2, fotImageSide - 1)));
    }
    std::vector<fotGlyphPlace> places = fotPackGlyphs(widths, height);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // One image is added at a time, which relies on the places filling the images in order
        // without skipping a number.
        if (places[i].image >= spec.images.size()) {
            // Clear texels are white too, so filtering shows no dark fringe.
            spec.images.emplace_back();
            spec.images.back().pixels.assign(fotImageSide * fotImageSide, 0x00FFFFFF);
        }
        // Taken after any image was added, since growing the list may move the images and leave an
        // older reference dangling.
        fotImageSpec& image = spec.images[places[i].image];
        image.widths.push_back(widths[i]);
        PaintGlyph(image, glyphs[i], places[i], widths[i], height, face.ascender());
    }
    return spec;
}

namespace {

void RunRecipe(const std::string& root, const std::string& path) {
    recipeFile file = RecipeRead(path);
    for (const recipeLine& line : file.lines) {
        if (line.words[0] != "font")
            RecipeFail(file, line, "unknown command \"" + line.words[0] + "\"");
        RecipeWordCount(file, line, 4, 4);
        const std::string& name = RecipeContentName(file, line, 1);
        if (!name.ends_with(".fot")) RecipeFail(file, line, "\"" + name + "\" must end in .fot");
        std::string face = TypefaceFile(line.words[2]);
        if (face.empty()) RecipeFail(file, line, "font must be sans, bold or mono");
        typeface rendered(face, RecipeInt(file, line, 3, 6, 48));
        // FotmakeSpec would cut the height to the image side and lose the bottom rows, so a tall
        // face is refused first.
        if (rendered.ascender() + rendered.descender() + 1 > fotImageSide) {
            RecipeFail(file, line, "the face is too tall for a 64-pixel image");
        }
        // The font is known by its file's name without folder and extension ("Bold40").
        std::string fontName = name.substr(name.rfind('\\') + 1);
        // Drops the four characters of ".fot", which the check above made sure of. A name without
        // a folder is kept whole, because npos + 1 wraps to 0.
        fontName.resize(fontName.size() - 4);
        RecipeWriteFile(RecipeContentPath(root, name),
                        fotFileBytes(FotmakeSpec(rendered, fontName)));
    }
}

} // namespace

int FotmakeRun(const std::vector<std::string>& arguments, std::ostream& err) {
    return RecipeToolRun("fotmake", arguments, err, RunRecipe);
}
