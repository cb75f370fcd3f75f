// Reading .FOT files: glyph packing seen through drawing, sharing, every refusal with its log
// line, and what is left behind after one.
#include <cctype>
#include <filesystem>

#include "framework/zukFont.h"
#include "framework/zukModel.h"
#include "tests/fonts/fontTestUnits.h"

namespace {

// Writes font files from fotSpec descriptions, opens them with FontOpen and checks what comes of
// it. FontFileTest looks at the font's numbers, the model and texture tables and the error log;
// FontFileDrawTest draws text and reads the pixels back, which shows which cell of an image a
// glyph was cut from. Slots count up from the spec's first character, and a glyph's advance is its
// width less one. Glyph models and the texture belong to the font, so the tests look for them
// again after a close or a refusal.
constexpr uint32_t white = 0xFFFFFFFF;

using FontFileTest = FontUnitsTest;

class FontFileDrawTest : public FontGLTest {
  protected:
    // Draws the text in the glyphs' own colours from the top-left corner.
    std::vector<uint32_t> drawAll(int32_t fontId, const std::string& text) const {
        // A new font is opaque black and would hide the cells' paint; white as the tint leaves
        // their colours as they are.
        return render([&] {
            FontColorSet(fontId, white);
            FontDraw(fontId, 0, 0, text);
        });
    }
};

// A slot no image has filled counts as width 0, so its advance is 0 - 1. Three of them make -3,
// while capitals lie outside 'a' to 'z' and are skipped.
TEST_F(FontFileTest, HeaderOnlyFileGivesANamedFontWithoutGlyphs) {
    fotSpec spec;
    spec.name = "Menu Font";
    spec.first = 'a';
    spec.last = 'z';
    spec.height = 12;
    const std::string file = fontFile(spec);
    const int32_t fontId = FontOpen(display, file);
    ASSERT_GT(fontId, 0);
    EXPECT_EQ(FontHeight(fontId), 12);
    EXPECT_EQ(FontIdByName(display, "MENU FONT"), fontId);
    EXPECT_EQ(FontIdByFile(display, file), fontId);
    // In-range characters without a glyph move the pen back by one; others add nothing.
    EXPECT_EQ(FontTextWidth(fontId, "abc"), -3);
    EXPECT_EQ(FontTextWidth(fontId, "ABC"), 0);
    // The texture goes by the font's file name; without an image chunk there is none to find.
    EXPECT_EQ(ModelTextureIndexByName(display, file), -1);
    EXPECT_TRUE(errors().empty());
}

TEST_F(FontFileDrawTest, GlyphsArePackedInRowsOfTheLineHeight) {
    // 10 + 20 leaves room for nothing of width 40, so the third glyph starts the next row.
    const int32_t fontId = FontOpen(display, fontFile(fotPaintedFont('A', {10, 20, 40}, 8)));
    ASSERT_GT(fontId, 0);
    const std::vector<uint32_t> picture = drawAll(fontId, "ABC");
    // Advances of 9 and 19 put the pen at 0, 9 and 28. A glyph shows one pixel less than its cell
    // both ways, so 10 by 8 is drawn as 9 by 7.
    expectFilled(picture, 0, 0, 9, 7, fotSlotColour(0));
    expectFilled(picture, 9, 0, 19, 7, fotSlotColour(1));
    expectFilled(picture, 28, 0, 39, 7, fotSlotColour(2));
    // The mask drops the top byte, as the pixels read back carry no alpha. The spacing colour
    // would show if a cell were cut at the wrong place.
    EXPECT_FALSE(contains(picture, fotSpacingColour & 0xFFFFFF));
}

TEST_F(FontFileDrawTest, EachImageFillsTheNextSlotsFromItsOwnCorner) {
    const std::vector<uint8_t> widths(60, 5);
    fotSpec spec = fotPaintedFont(' ', widths, 6);
    // The split below relies on one image having held all 60 glyphs; 40 and 20 then surely fit one
    // image each.
    ASSERT_EQ(spec.images.size(), 1U);
    // Split the 60 glyphs into images of 40 and 20, each packed from its top-left corner.
    std::vector<uint8_t> first(widths.begin(), widths.begin() + 40);
    std::vector<uint8_t> second(widths.begin() + 40, widths.end());
    spec.images = fotPaintedImages(first, 6);
    fotImageSpec rest = fotPaintedImages(second, 6)[0];
    // The second image's own codes are only a count.
    rest.firstOverride = 200;
    rest.lastOverride = 219;
    spec.images.push_back(rest);
    const int32_t fontId = FontOpen(display, fontFile(spec));
    ASSERT_GT(fontId, 0);
    std::string text;
    for (int32_t slot : {0, 39, 40, 59}) text += char(' ' + slot);
    const std::vector<uint32_t> picture = drawAll(fontId, text);
    // Slot 40 shows the second image's first cell, painted like slot 0.
    const uint32_t expected[] = {fotSlotColour(0), fotSlotColour(39), fotSlotColour(0),
                                 fotSlotColour(19)};
    for (int32_t i = 0; i < 4; ++i) expectFilled(picture, 4 * i, 0, 4, 5, expected[i]);
}

TEST_F(FontFileTest, SameFileSharesTheFontOnOneDisplayOnly) {
    const std::string file = fontFile(fotPaintedFont('A', {8, 6}, 8));
    const int32_t fontId = FontOpen(display, file);
    ASSERT_GT(fontId, 0);
    EXPECT_EQ(FontOpen(display, file), fontId);
    // Only the lookup gets the upper-case name: it must find the open font whatever the case of
    // the letters.
    std::string upper = file;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(FontIdByFile(display, upper), fontId);

    const int32_t other = 77;
    ModelDisplayAdd(other);
    FontDisplayAdd(other);
    const int32_t otherId = FontOpen(other, file);
    // Font ids are not counted afresh for each display, so the same file gets a second, higher id
    // here.
    EXPECT_GT(otherId, fontId);
    EXPECT_EQ(FontIdByFile(other, file), otherId);
    FontDisplayRemove(other);
    ModelDisplayRemove(other);
    // A display that has been removed opens nothing, and its going leaves the first display's font
    // alone.
    EXPECT_EQ(FontOpen(other, file), 0);
    EXPECT_EQ(FontIdByFile(display, file), fontId);
}

TEST_F(FontFileTest, ClosingGivesBackGlyphModelsAndTexture) {
    const std::string file = fontFile(fotPaintedFont('A', {8, 6, 9}, 8));
    const int32_t fontId = FontOpen(display, file);
    ASSERT_GT(fontId, 0);
    EXPECT_EQ(ModelTextureIndexByName(display, file), 0);
    // The unit's model counter started at 1 with this test, so the glyphs are models 1 to 3.
    for (int32_t glyph = 1; glyph <= 3; ++glyph) EXPECT_EQ(ModelPolygonCount(glyph), 2);
    FontClose(fontId);
    for (int32_t glyph = 1; glyph <= 3; ++glyph) EXPECT_EQ(ModelDisplayGet(glyph), 0);
    EXPECT_EQ(ModelTextureIndexByName(display, file), -1);
    EXPECT_EQ(FontIdByFile(display, file), 0);
    // An id that is no longer open answers with height 0.
    EXPECT_EQ(FontHeight(fontId), 0);
}

TEST_F(FontFileTest, SlotsPastTheTablesAreReadButNotKept) {
    // 300 glyphs of width 4 in five images of 60, then a sixth image that must still be
    // found at its place.
    fotSpec spec = fotPaintedFont(0, std::vector<uint8_t>(255, 4), 6);
    spec.last = 255;
    spec.images.clear();
    // The tables hold 256 slots. The fifth image covers slots 240 to 299, so they fill up in the
    // middle of it, and the width 9 glyph of the sixth would be slot 300.
    for (int32_t i = 0; i < 5; ++i)
        spec.images.push_back(fotPaintedImages(std::vector<uint8_t>(60, 4), 6)[0]);
    spec.images.push_back(fotPaintedImages({9}, 6)[0]);
    const int32_t fontId = FontOpen(display, fontFile(spec));
    ASSERT_GT(fontId, 0);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(FontTextWidth(fontId, "\xff"), 3);
    // The length is given because a plain "\0" literal would make an empty string.
    EXPECT_EQ(FontTextWidth(fontId, std::string(1, '\0')), 3);
    // Model ids start at 1, so slot 255, the last one kept, is model 256, and slot 256 must not
    // have made a 257th.
    EXPECT_GT(ModelDisplayGet(256), 0);
    EXPECT_EQ(ModelDisplayGet(257), 0);
    FontClose(fontId);
    EXPECT_EQ(ModelDisplayGet(256), 0);
}

TEST_F(FontFileTest, ChunkLengthsDecideWhatIsSkipped) {
    fotSpec spec = fotPaintedFont('A', {8, 6}, 8);
    spec.extraBytes = 5;
    // Extra bytes follow both the header's fields and the first image's. If either skip were off
    // by a byte, the next chunk's ID would be misread and the open refused.
    spec.images[0].extraBytes = 3;
    spec.images.push_back(fotPaintedImages({7}, 8)[0]);
    // The added image fills slot 2, which is 'C'; the font's range has to reach it for the text to
    // count it.
    spec.last = 'C';
    const int32_t fontId = FontOpen(display, fontFile(spec));
    ASSERT_GT(fontId, 0);
    EXPECT_EQ(FontTextWidth(fontId, "ABC"), 7 + 5 + 6);
    EXPECT_TRUE(errors().empty());
}

// The length kept is also the offset of the first missing byte: cutting at 12 keeps the name and
// loses the first character's code.
std::string cutAt(const std::string& bytes, size_t length) { return bytes.substr(0, length); }

TEST_F(FontFileTest, RefusesBadFilesWithOneLineEachAndKeepsNothing) {
    // The bad files are all made from this one, and they have two glyphs at most, so 22 cases use
    // fewer than the 63 model ids looked through at the end.
    const fotSpec base = fotPaintedFont('A', {8, 6}, 8);
    const std::string good = fotFileBytes(base);
    // Offsets in good: versions 0 and 1, chunk ID 2, length 5, name "Test" 7..11,
    // first 12, last 13, height 14; image chunk at 15: ID, length 18, pixels 20,
    // image first 16404, last 16405, widths 16406.
    const auto with = [&](auto change) {
        // Changes a copy, so that no case carries over into the next.
        fotSpec spec = base;
        change(spec);
        return fotFileBytes(spec);
    };
    // Missing version bytes are reported as unrecognized, not as an unexpected end. The header's
    // fields take 13 bytes, so a length of 20 promises more than the file has once its images are
    // cleared. The image chunk really takes 5 + 16384 + 2 + 2 = 16393 bytes: a length of 16394
    // asks for one byte too many, and 16392 gives -1, which is 65535 in 16 bits.
    const struct {
        std::string bytes;
        std::string message; // % stands for the quoted file name
    } cases[] = {
        {"", "FontOpen - Unrecognized major version for font %."},
        {"\x01", "FontOpen - Unrecognized minor version for font %."},
        {cutAt(good, 4), "FontOpen - Unexpected end of font % when reading chunk ID."},
        {with([](fotSpec& s) { s.id = "fnt"; }),
         "FontOpen - Unreocgnized chunk ID \"fnt\" in font %."},
        {cutAt(good, 6), "FontOpen - Unexpected end of font % when reading header chunk length."},
        {cutAt(good, 7), "FontOpen - Unexpected end of font % when reading font name length."},
        {cutAt(good, 10), "FontOpen - Unexpected end of font % when reading font name."},
        {cutAt(good, 12),
         "FontOpen - Unexpected end of font % when reading first character in set."},
        {cutAt(good, 13),
         "FontOpen - Unexpected end of font % when reading last character in set."},
        {cutAt(good, 14), "FontOpen - Unexpected end of font % when reading font height."},
        {with([](fotSpec& s) { s.lengthOverride = 20, s.images.clear(); }),
         "FontOpen - Unexpected end of font % when skipping extra header bytes."},
        {with([](fotSpec& s) { s.first = 'B', s.last = 'A'; }),
         "FontOpen - No character widths defined in font %"},
        {with([](fotSpec& s) { s.images[0].id = "img"; }),
         "FontOpen - Unrecognized image chunk \"img in font %."},
        {cutAt(good, 19), "FontOpen - Unexpected end of font % when reading image chunk length."},
        {cutAt(good, 17), "FontOpen - Unexpected end of font % when reading image chunk ID."},
        {cutAt(good, 16403), "FontOpen - Unexpected end of font % when reading image data."},
        {cutAt(good, 16404),
         "FontOpen - Unexpected end of font % when reading first character in image."},
        {cutAt(good, 16405),
         "FontOpen - Unexpected end of font % when reading last character in image."},
        {with([](fotSpec& s) { s.images[0].firstOverride = 3, s.images[0].lastOverride = 2; }),
         "FontOpen - No characters widths defined for image in font %."},
        {cutAt(good, 16407),
         "FontOpen - Unexpected end of font % when reading number of character widths in image."},
        {with([](fotSpec& s) { s.images[0].lengthOverride = 5 + 16384 + 2 + 2 + 1; }),
         "FontOpen - Unexpected end of font % when skipping extra image chunk bytes."},
        // A length smaller than the fields wraps the skip count round to almost 64 KB.
        {with([](fotSpec& s) { s.images[0].lengthOverride = 5 + 16384 + 2 + 1; }),
         "FontOpen - Unexpected end of font % when skipping extra image chunk bytes."},
    };
    size_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string file = fontFile(c.bytes, "bad" + std::to_string(count) + ".fot");
        // Listing the folder opens a descriptor of its own, but in both counts alike, so a
        // difference means FontOpen left the file open.
        const size_t openFiles =
            size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
        EXPECT_EQ(FontOpen(display, file), 0);
        EXPECT_EQ(size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {})),
                  openFiles);
        EXPECT_EQ(FontIdByFile(display, file), 0);
        EXPECT_EQ(ModelTextureIndexByName(display, file), -1);
        std::string message = c.message;
        message.replace(message.find('%'), 1, "\"" + file + "\"");
        const std::vector<std::string> lines = errors();
        // The log keeps the lines of earlier cases, so it must grow by exactly one each time. The
        // new count also names the next file, and a wrong size stops the test before the last line
        // is compared.
        ASSERT_EQ(lines.size(), ++count);
        EXPECT_EQ(lines.back(), message);
    }
    // No glyph model outlived its font.
    for (int32_t glyph = 1; glyph < 64; ++glyph) EXPECT_EQ(ModelDisplayGet(glyph), 0);
}

TEST_F(FontFileTest, MissingFileOrDisplayGivesNoFont) {
    EXPECT_EQ(FontOpen(display, "Bin\\Fonts\\none.fot"), 0);
    ASSERT_EQ(errors().size(), 1U);
    EXPECT_EQ(errors()[0], "FontOpen - Unable to load font \"Bin\\Fonts\\none.fot\".");
    // The file is good and only the display is unknown: this is refused without a log line, so the
    // count stays at 1.
    EXPECT_EQ(FontOpen(display + 1000, fontFile(fotPaintedFont('A', {8}, 8))), 0);
    EXPECT_EQ(errors().size(), 1U);
}

} // namespace
