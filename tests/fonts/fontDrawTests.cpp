// Drawing text on a GL display, read back pixel by pixel: pen positions, clipping, lines and
// colour.
#include "framework/zukFont.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"
#include "tests/fonts/fontTestUnits.h"
#include "tests/fonts/typefaceFont.h"

namespace {

constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t black = 0;

class FontDrawTest : public FontGLTest {
  protected:
    // 'A', 'B', 'C' of widths 8, 6, 4 (advances 7, 5, 3), line height 8, each cell in its
    // slot's colour.
    void SetUp() override {
        FontGLTest::SetUp();
        fontId = FontOpen(display, fontFile(fotPaintedFont('A', {8, 6, 4}, 8)));
        ASSERT_GT(fontId, 0);
        FontColorSet(fontId, white);
    }

    std::vector<uint32_t> draw(int32_t x, int32_t y, const std::string& text,
                               int32_t maxWidth) const {
        return render([&] { FontDrawClipped(fontId, x, y, text, maxWidth); });
    }

    int32_t fontId = 0;
};

TEST_F(FontDrawTest, EachGlyphStartsWhereThePreviousAdvanceEnds) {
    const std::vector<uint32_t> picture = render([&] { FontDraw(fontId, 20, 30, "A?B"); });
    // '?' is outside the font's range: it is skipped and does not move the pen.
    expectFilled(picture, 20, 30, 7, 7, fotSlotColour(0));
    expectFilled(picture, 27, 30, 5, 7, fotSlotColour(1));
    EXPECT_EQ(at(picture, 18.5, 33), black);
    EXPECT_EQ(at(picture, 33.5, 33), black);
    EXPECT_EQ(at(picture, 24, 38.5), black);
    EXPECT_FALSE(contains(picture, fotSpacingColour));
}

TEST_F(FontDrawTest, ClippingStopsAtTheFirstCharacterThatDoesNotFit) {
    // "ABC" ends A at 7, B at 12 and C at 15.
    const struct {
        int32_t maxWidth;
        bool a, b, c;
    } cases[] = {
        {14, true, true, false},  {12, true, true, false}, {11, true, false, false},
        {6, false, false, false}, {15, true, true, true},  {0, true, true, true},
        {-5, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxWidth);
        const std::vector<uint32_t> picture = draw(0, 0, "ABC", c.maxWidth);
        EXPECT_EQ(contains(picture, fotSlotColour(0)), c.a);
        EXPECT_EQ(contains(picture, fotSlotColour(1)), c.b);
        EXPECT_EQ(contains(picture, fotSlotColour(2)), c.c);
    }
    // A wide character that does not fit ends the drawing, though a narrow one after it would.
    const std::vector<uint32_t> picture = draw(0, 0, "AAC", 12);
    expectFilled(picture, 0, 0, 7, 7, fotSlotColour(0));
    EXPECT_EQ(at(picture, 10, 3), black);
    EXPECT_FALSE(contains(picture, fotSlotColour(2)));
}

TEST_F(FontDrawTest, LinesGoDownByTheFontHeight) {
    utilArrayString lines;
    lines.items = {"A", "", "BA"};
    const std::vector<uint32_t> picture = render([&] { FontDrawLines(fontId, 5, 10, lines); });
    expectFilled(picture, 5, 10, 7, 7, fotSlotColour(0));
    EXPECT_EQ(at(picture, 8, 21), black);
    expectFilled(picture, 5, 26, 5, 7, fotSlotColour(1));
    expectFilled(picture, 10, 26, 7, 7, fotSlotColour(0));
}

TEST_F(FontDrawTest, ColourTintsEveryGlyphAndOnlyAChangeReachesTheModels) {
    // Glyph pixels are white, so what is drawn is the font's colour.
    fotSpec spec = fotPaintedFont('A', {8, 6}, 8);
    for (fotImageSpec& image : spec.images)
        for (uint32_t& p : image.pixels) p = white;
    const int32_t whiteFont = FontOpen(display, fontFile(spec, "white.fot"));
    ASSERT_GT(whiteFont, 0);
    const auto drawWhite = [&] { return render([&] { FontDraw(whiteFont, 0, 0, "AB"); }); };
    // A new font is opaque black.
    EXPECT_EQ(at(drawWhite(), 3, 3), black);
    FontColorSet(whiteFont, 0xFF00FF00);
    std::vector<uint32_t> picture = drawWhite();
    expectFilled(picture, 0, 0, 12, 7, 0x00FF00);

    // The font's glyphs are models 4 and 5, after the three of the fixture's font.
    ModelColorSet(4, 255, 0, 0, 255);
    FontColorSet(whiteFont, 0xFF00FF00);
    picture = drawWhite();
    expectFilled(picture, 0, 0, 7, 7, 0xFF0000);
    expectFilled(picture, 7, 0, 5, 7, 0x00FF00);

    FontColorSet(whiteFont, 0xFF0000FF);
    expectFilled(drawWhite(), 0, 0, 12, 7, 0x0000FF);
    // Alpha is the fourth byte: nothing of a transparent font shows.
    FontColorSet(whiteFont, 0x000000FF);
    EXPECT_FALSE(contains(drawWhite(), 0x0000FF));
}

using TypefaceDrawTest = FontGLTest;

TEST_F(TypefaceDrawTest, InkStaysWithinTheMeasuredWidthAndLineHeight) {
    const typefaceFont typeface = typefaceFontBuild(typefacePath(), 15);
    const int32_t fontId = FontOpen(display, fontFile(typeface.spec, "dejavu.fot"));
    ASSERT_GT(fontId, 0);
    const std::string text = "Egg cartons, health & 42 eggs!";
    const int32_t x = 10;
    const int32_t y = 20;
    const std::vector<uint32_t> picture = render([&] {
        FontColorSet(fontId, white);
        FontDraw(fontId, x, y, text);
    });
    const double right = x + FontTextWidth(fontId, text);
    const double bottom = y + FontHeight(fontId);
    int32_t inked = 0;
    for (int32_t py = 0; py < height; ++py) {
        for (int32_t px = 0; px < width; ++px) {
            if (picture[size_t(py) * width + px] == black) continue;
            ++inked;
            const double ux = (px + 0.5) * (width - 1) / width;
            const double uy = (py + 0.5) * (height - 1) / height;
            EXPECT_TRUE(ux > x && ux < right && uy > y && uy < bottom) << px << ", " << py;
        }
    }
    EXPECT_GT(inked, 200);
}

} // namespace
