// zukFont: the per-display font table, lookups, recolouring and closing fonts.
// Depends on zukModel (glyph models), zukLog (version line) and zukUtilities (upper-casing).
#include "framework/zukFont.h"

#include <algorithm>

#include "framework/zukFontRecords.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"

namespace {

// Fonts are stored by value inside their display's record, so a pointer from Find or Display goes
// stale once the vector it points into grows or loses an element.
std::vector<fontDisplay> displays;
// One counter serves all displays, so an id names a single font in the whole table, and 0 stays
// free to mean "no font".
int32_t nextFontId = 1;
int32_t initCount = 0;

// Ids ascend and start at 1, so a font's index never exceeds its id - 1: probe there first,
// then bisect below it.
int32_t findInList(const std::vector<fontData>& fonts, int32_t fontId) {
    const int32_t count = static_cast<int32_t>(fonts.size());
    if (fontId < 1 || count == 0) return -1;
    // Closed fonts, and ids handed to other displays, leave gaps that put a font below index id -
    // 1. With ids 1, 3, 4, a search for 3 probes index 2, finds 4 there, and the bisection over 0
    // to 2 then hits index 1.
    const int32_t probe = std::min(fontId - 1, count - 1);
    if (fonts[probe].id == fontId) return probe;
    int32_t lo = 0;
    int32_t hi = probe;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (fonts[mid].id == fontId) return mid;
        if (fontId > fonts[mid].id)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// The pointer to member lets the file name and font name lookups share one scan. It runs in id
// order, so the oldest of several matching fonts wins.
template <typename Field>
int32_t idByField(int32_t displayId, const std::string& wanted, Field field) {
    const fontDisplay* display = fontRecords::Display(displayId);
    if (display == nullptr) return 0;
    const std::string key = UtilUpperCase(wanted);
    for (const fontData& font : display->fonts)
        if (UtilUpperCase(font.*field) == key) return font.id;
    return 0;
}

} // namespace

fontData* fontRecords::Find(int32_t fontId) {
    int32_t displayIndex = -1;
    int32_t fontIndex = -1;
    FontFind(fontId, displayIndex, fontIndex);
    // FontFind sets both indices or makes both -1, so testing one is enough.
    if (displayIndex < 0) return nullptr;
    return &displays[displayIndex].fonts[fontIndex];
}

fontDisplay* fontRecords::Display(int32_t displayId) {
    const int32_t index = FontDisplayIndex(displayId);
    return index < 0 ? nullptr : &displays[index];
}

void FontUnitInit() {
    LogVersion("zukFont - Version 1.0");
    displays.clear();
    nextFontId = 1;
}

void FontUnitInitialization() {
    if (initCount++ == 0) FontUnitInit();
}

void FontUnitFinalization() {
    // An unmatched call leaves the count at 0. A negative count would make the next
    // FontUnitInitialization skip FontUnitInit.
    if (initCount > 0) --initCount;
    if (initCount == 0) displays.clear();
}

void FontDisplayAdd(int32_t displayId) {
    if (FontDisplayIndex(displayId) >= 0) return;
    displays.push_back(fontDisplay{displayId, {}});
}

void FontDisplayRemove(int32_t displayId) {
    // Each pass closes the front font and looks the display up again; the pass that finds no fonts
    // left erases the record. An unknown display never enters the loop.
    for (fontDisplay* display = fontRecords::Display(displayId); display != nullptr;
         display = fontRecords::Display(displayId)) {
        if (display->fonts.empty()) {
            // Later displays move down one position here, so a display index must not be kept
            // across a removal.
            displays.erase(displays.begin() + FontDisplayIndex(displayId));
            return;
        }
        FontClose(display->fonts.front().id);
    }
}

int32_t FontDisplayIndex(int32_t displayId) {
    for (size_t i = 0; i < displays.size(); ++i)
        if (displays[i].displayId == displayId) return static_cast<int32_t>(i);
    return -1;
}

int32_t FontNew(int32_t displayId) {
    fontDisplay* display = fontRecords::Display(displayId);
    if (display == nullptr) return -1;
    fontData font;
    // Taking the next id and appending at the end keeps the list ascending, which findInList needs
    // for its bisection.
    font.id = nextFontId++;
    font.glyphModels.fill(-1);
    display->fonts.push_back(font);
    return font.id;
}

void FontClose(int32_t fontId) {
    int32_t displayIndex = -1;
    int32_t fontIndex = -1;
    FontFind(fontId, displayIndex, fontIndex);
    if (displayIndex < 0) return;
    // The first glyph model freed gives back the font's reference on its texture.
    const fontData& font = displays[displayIndex].fonts[fontIndex];
    // The models must be freed while the record still holds their ids; the erase below leaves the
    // reference to the font dangling.
    for (int32_t slot = 0; slot < font.glyphCount; ++slot) ModelFree(font.glyphModels[slot]);
    std::vector<fontData>& fonts = displays[displayIndex].fonts;
    fonts.erase(fonts.begin() + fontIndex);
}

void FontFind(int32_t fontId, int32_t& displayIndex, int32_t& fontIndex) {
    for (size_t d = 0; d < displays.size(); ++d) {
        const int32_t index = findInList(displays[d].fonts, fontId);
        if (index >= 0) {
            displayIndex = static_cast<int32_t>(d);
            fontIndex = index;
            return;
        }
    }
    displayIndex = -1;
    fontIndex = -1;
}

int32_t FontIdByFile(int32_t displayId, const std::string& fileName) {
    return idByField(displayId, fileName, &fontData::fileName);
}

int32_t FontIdByName(int32_t displayId, const std::string& fontName) {
    return idByField(displayId, fontName, &fontData::fontName);
}

int32_t FontHeight(int32_t fontId) {
    const fontData* font = fontRecords::Find(fontId);
    return font == nullptr ? 0 : font->height;
}

void FontColorSet(int32_t fontId, uint32_t colour) {
    fontData* font = fontRecords::Find(fontId);
    if (font == nullptr) return;
    // Each cast keeps the low byte of the shifted value: 0x80FF4000 gives alpha 128, red 255,
    // green 64 and blue 0.
    const auto alpha = static_cast<uint8_t>(colour >> 24);
    const auto red = static_cast<uint8_t>(colour >> 16);
    const auto green = static_cast<uint8_t>(colour >> 8);
    const auto blue = static_cast<uint8_t>(colour);
    // An unchanged colour spares the pass over the glyph models. This relies on the record and its
    // models being updated together, as below.
    if (alpha == font->alpha && red == font->red && green == font->green && blue == font->blue)
        return;
    font->alpha = alpha;
    font->red = red;
    font->green = green;
    font->blue = blue;
    for (int32_t slot = 0; slot < font->glyphCount; ++slot)
        ModelColorSet(font->glyphModels[slot], red, green, blue, alpha);
}
