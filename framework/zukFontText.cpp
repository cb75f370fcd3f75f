// zukFont: measuring, wrapping and drawing text with a font's glyph models.
// Depends on zukModel (placing and drawing glyphs) and zukUtilities (utilArrayString).
#include <algorithm>
#include <limits>

#include "framework/zukFont.h"
#include "framework/zukFontRecords.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"

namespace {

constexpr float glyphDepth = -5.0F;

// Must hold before a character is turned into a slot: below first, c - first would be negative and
// index outside the arrays.
bool inRange(const fontData& font, uint8_t c) { return c >= font.first && c <= font.last; }

// A glyph's advance: its cell is one column wider than what is drawn. A slot without glyph
// has width 0 and so moves back by one.
int64_t advance(const fontData& font, uint8_t c) {
    return int64_t{font.widths[c - font.first]} - 1;
}

int64_t textWidth(const fontData& font, const std::string& text) {
    int64_t width = 0;
    for (const char ch : text) {
        // Plain char may be signed, so a byte such as 0xE9 would compare as -23 without this cast.
        // Characters out of range add nothing to the sum.
        const auto c = static_cast<uint8_t>(ch);
        if (inRange(font, c)) width += advance(font, c);
    }
    return width;
}

// Widths and line positions are summed in 64 bits; a result too large for the interface stops at
// the limit instead of wrapping.
int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// CR LF and lone LF become CR, so that CR alone ends a line from here on.
std::string unifyLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The LF of a pair is stepped over, so CR LF gives one line end, not two: "a", CR LF, "b",
        // LF, "c" becomes a, b and c with a single CR between them.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            result += '\r';
            ++i;
        } else {
            result += text[i] == '\n' ? '\r' : text[i];
        }
    }
    return result;
}

// Collects words into lines for one wrap.
struct wrapState {
    std::vector<std::string>& lines;
    int64_t maxWidth;
    int64_t spaceWidth;
    std::string pending;
    int64_t pendingWidth = 0;

    void flushPending() {
        lines.push_back(pending);
        pending.clear();
        pendingWidth = 0;
    }

    void addWord(const std::string& word, int64_t width, bool endsLine) {
        // The total must stay below maxWidth. With a limit of 100, a blank of 4 and 60 pending, a
        // word of 35 makes 99 and joins the line; a word of 36 makes 100 and starts a new one.
        const int64_t total = pendingWidth == 0 ? width : pendingWidth + spaceWidth + width;
        if (total < maxWidth) {
            if (pendingWidth > 0) {
                pending += ' ';
                pendingWidth += spaceWidth;
            }
            pending += word;
            pendingWidth += width;
            if (endsLine) flushPending();
            return;
        }
        // A word too wide for an empty line is not split but becomes a line of its own. It is
        // complete already, so endsLine needs no handling.
        if (pendingWidth == 0) {
            lines.push_back(word);
            return;
        }
        flushPending();
        pending = word;
        pendingWidth = width;
        if (endsLine) flushPending();
    }
};

} // namespace

int32_t FontTextWidth(int32_t fontId, const std::string& text) {
    const fontData* font = fontRecords::Find(fontId);
    return font == nullptr ? 0 : clampToInt32(textWidth(*font, text));
}

void FontWrap(int32_t fontId, int32_t maxWidth, const std::string& text, utilArrayString& lines) {
    const fontData* font = fontRecords::Find(fontId);
    if (font == nullptr) return;
    lines.items.clear();
    const std::string rest = unifyLineEnds(text);
    wrapState state{lines.items, maxWidth, textWidth(*font, " "), {}, 0};
    size_t pos = 0;
    while (pos < rest.size()) {
        // A CR directly after a word is consumed with that word, so one met here stands at the
        // start, follows another CR or follows a blank. "a", CR, CR, "b" therefore gives three
        // lines, the middle one empty.
        if (rest[pos] == '\r') {
            // A CR right after a blank still ends the words waiting before it.
            if (!state.pending.empty())
                state.flushPending();
            else
                lines.items.emplace_back();
            ++pos;
            continue;
        }
        // A failed find returns npos, the largest size_t, so the minimum picks whichever separator
        // exists; with neither, the cap below makes the word run to the end of the text.
        const size_t end = std::min(rest.find('\r', pos), rest.find(' ', pos));
        const size_t stop = std::min(end, rest.size());
        const std::string word = rest.substr(pos, stop - pos);
        const bool endsLine = stop < rest.size() && rest[stop] == '\r';
        state.addWord(word, textWidth(*font, word), endsLine);
        pos = stop < rest.size() ? stop + 1 : stop;
    }
    // Keeps the last line when no CR closes it. Text ending in CR gets no extra empty line.
    if (!state.pending.empty()) lines.items.push_back(state.pending);
}

void FontDraw(int32_t fontId, int32_t x, int32_t y, const std::string& text) {
    FontDrawClipped(fontId, x, y, text, 0);
}

void FontDrawClipped(int32_t fontId, int32_t x, int32_t y, const std::string& text,
                     int32_t maxWidth) {
    const fontData* font = fontRecords::Find(fontId);
    if (font == nullptr) return;
    int64_t pen = 0;
    for (const char ch : text) {
        const auto c = static_cast<uint8_t>(ch);
        if (!inRange(*font, c)) continue;
        const int64_t step = advance(*font, c);
        // Drawing ends here instead of skipping to a narrower character. A glyph ending exactly at
        // maxWidth is still drawn: with advances of 8 and a limit of 20, two are drawn, as the
        // third would end at 24.
        if (maxWidth > 0 && pen + step > maxWidth) return;
        const int32_t glyph = font->glyphModels[c - font->first];
        if (glyph > 0) {
            // A character has one model however often it occurs in the text, so it is moved to the
            // pen position just before each draw.
            ModelPositionSet(glyph, static_cast<float>(x + pen), static_cast<float>(y), glyphDepth);
            ModelDraw(glyph);
        }
        pen += step;
    }
}

void FontDrawLines(int32_t fontId, int32_t x, int32_t y, const utilArrayString& lines) {
    const int64_t height = FontHeight(fontId);
    // Kept in 64 bits and clamped per line, so a long list cannot overflow the position. From y =
    // 10 with a height of 16 the lines fall at 10, 26 and 42.
    int64_t lineY = y;
    for (const std::string& line : lines.items) {
        FontDraw(fontId, x, clampToInt32(lineY), line);
        lineY += height;
    }
}
