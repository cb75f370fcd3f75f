// Measuring and wrapping text: a font of chosen widths for the exact cases, and a font made
// from a real typeface as outside input.
#include <map>
#include <sstream>

#include "framework/zukFont.h"
#include "framework/zukUtilities.h"
#include "tests/fonts/fontTestUnits.h"
#include "tests/fonts/typefaceFont.h"

namespace {

class FontTextTest : public FontUnitsTest {
  protected:
    // Characters ' ' to 'z': the blank advances 4, 'a' 10, 'm' 25, everything else 1.
    int32_t openWrapFont() {
        const std::map<char, uint8_t> special{{' ', 5}, {'a', 11}, {'m', 26}};
        std::vector<uint8_t> widths;
        for (char c = ' '; c <= 'z'; ++c) widths.push_back(special.count(c) ? special.at(c) : 2);
        return FontOpen(display, fontFile(fotPaintedFont(' ', widths, 8)));
    }
};

TEST_F(FontTextTest, WidthIsTheSumOfAdvancesOfCharactersInRange) {
    fotSpec spec = fotPaintedFont('A', {8, 6}, 8);
    spec.last = 'D'; // C and D are in range but have no glyph
    const int32_t fontId = FontOpen(display, fontFile(spec));
    ASSERT_GT(fontId, 0);
    const struct {
        std::string text;
        int32_t width;
    } cases[] = {
        {"", 0},   {"AB", 7 + 5},  {"xyz@[", 0},    {"A B", 12},
        {"C", -1}, {"ACD", 7 - 2}, {"\xff\x01", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FontTextWidth(fontId, c.text), c.width) << c.text;
    EXPECT_EQ(FontTextWidth(fontId + 1, "AB"), 0);
    EXPECT_EQ(FontTextWidth(0, "AB"), 0);
}

TEST_F(FontTextTest, WrapBreaksAtBlanksAndLineEnds) {
    const int32_t fontId = openWrapFont();
    ASSERT_GT(fontId, 0);
    using lines = std::vector<std::string>;
    const struct {
        std::string text;
        lines expected;
    } cases[] = {
        // 30 + 4 + 30 + 4 + 30 = 98 stays below 100; the fourth word does not.
        {"aaa aaa aaa aaa", {"aaa aaa aaa", "aaa"}},
        {"\r\r", {"", ""}},
        {"aaa\r\raaa", {"aaa", "", "aaa"}},
        {"aaa\r\n\r\naaa", {"aaa", "", "aaa"}},
        {"aaa\n\naaa", {"aaa", "", "aaa"}},
        {"aaa\raaa aaa", {"aaa", "aaa aaa"}},
        // Width exactly 100 is not below the limit: a line of its own.
        {"mmmm", {"mmmm"}},
        {"aaa mmmm", {"aaa", "mmmm"}},
        {"mmmmm aaa", {"mmmmm", "aaa"}},
        {"aaa aaa aaa mmm\raaa", {"aaa aaa aaa", "mmm", "aaa"}},
        {"aaa  aaa", {"aaa  aaa"}},
        {"aaa ", {"aaa"}},
        {"aaa\r", {"aaa"}},
        {"", {}},
        // A CR after a blank ends the words before it, as a CR right after them does.
        {"aaa \raaa", {"aaa", "aaa"}},
        {"aaa aaa \r\raaa", {"aaa aaa", "", "aaa"}},
    };
    for (const auto& c : cases) {
        utilArrayString wrapped;
        wrapped.items = {"left over"};
        FontWrap(fontId, 100, c.text, wrapped);
        EXPECT_EQ(wrapped.items, c.expected) << c.text;
    }
}

TEST_F(FontTextTest, WrapWithAnAbsentFontLeavesTheLines) {
    utilArrayString wrapped;
    wrapped.items = {"kept", "as is"};
    FontWrap(99, 100, "aaa aaa", wrapped);
    EXPECT_EQ(wrapped.items, (std::vector<std::string>{"kept", "as is"}));
}

class TypefaceTest : public FontUnitsTest {
  protected:
    void SetUp() override {
        FontUnitsTest::SetUp();
        typeface = typefaceFontBuild(typefacePath(), 15);
        fontId = FontOpen(display, fontFile(typeface.spec, "dejavu.fot"));
        ASSERT_GT(fontId, 0);
    }

    int32_t measured(const std::string& text) const {
        int32_t sum = 0;
        for (const char c : text) sum += typeface.advance[uint8_t(c)];
        return sum;
    }

    typefaceFont typeface;
    int32_t fontId = 0;
};

const std::string paragraph =
    "The player walks a maze of grid levels, tosses eggs at enemies and picks up eggs, egg "
    "cartons and health; menus, briefings and the heads-up display are compiled scripts. "
    "Extraordinarily-long-hyphenated-words-still-get-a-line-of-their-own.";

TEST_F(TypefaceTest, MeasuresAsTheTypefaceAdvances) {
    EXPECT_EQ(FontHeight(fontId), typeface.spec.height);
    EXPECT_EQ(FontIdByName(display, "DEJAVU SANS"), fontId);
    for (const std::string& text :
         {std::string("Hello, world"), std::string("iiii"), std::string("WWWW"), paragraph})
        EXPECT_EQ(FontTextWidth(fontId, text), measured(text)) << text;
    EXPECT_LT(FontTextWidth(fontId, "iiii"), FontTextWidth(fontId, "WWWW"));
}

TEST_F(TypefaceTest, WrappedLinesFitAndAreAsFullAsTheyCanBe) {
    std::vector<std::string> words;
    std::istringstream split(paragraph);
    for (std::string word; split >> word;) words.push_back(word);
    const int32_t space = FontTextWidth(fontId, " ");
    for (const int32_t limit : {60, 120, 200, 333, 1000}) {
        SCOPED_TRACE(limit);
        utilArrayString wrapped;
        FontWrap(fontId, limit, paragraph, wrapped);
        size_t next = 0;
        for (size_t i = 0; i < wrapped.items.size(); ++i) {
            const std::string& line = wrapped.items[i];
            std::istringstream lineWords(line);
            size_t count = 0;
            for (std::string word; lineWords >> word; ++count)
                ASSERT_EQ(word, words.at(next + count));
            ASSERT_GT(count, 0U) << "empty line " << i;
            next += count;
            // A line fits unless it is a single word that fits nowhere.
            if (count > 1) EXPECT_LT(FontTextWidth(fontId, line), limit) << line;
            // The next word would not have fitted on this line.
            if (next < words.size())
                EXPECT_GE(FontTextWidth(fontId, line) + space + FontTextWidth(fontId, words[next]),
                          limit)
                    << line;
        }
        EXPECT_EQ(next, words.size());
    }
}

} // namespace
