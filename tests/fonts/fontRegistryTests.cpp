// The per-display font table: ids, lookups after fonts went on several displays, removal of a
// display, unit restart.
#include "framework/zukFont.h"
#include "framework/zukModel.h"
#include "tests/fonts/fontTestUnits.h"

namespace {

using FontRegistryTest = FontUnitsTest;

// Checks that font ids are unique across displays while each display keeps its own fonts, and that
// lookups by id or name still work once fonts have been closed. The fixture puts one display into
// the model and font units, so it has index 0; a display added by a test follows at index 1.
// Removing a display takes its fonts, their glyph models and their textures with it.
TEST_F(FontRegistryTest, NewFontsGetIdsFromOneCounterForAllDisplays) {
    EXPECT_EQ(FontNew(display + 5), -1);
    const int32_t other = display + 1;
    FontDisplayAdd(other);
    // Adding a display twice must not give it a second entry: the single removal further down has
    // to make it unknown.
    FontDisplayAdd(other);
    EXPECT_EQ(FontDisplayIndex(display), 0);
    EXPECT_EQ(FontDisplayIndex(other), 1);
    EXPECT_EQ(FontDisplayIndex(display + 5), -1);
    EXPECT_EQ(FontNew(display), 1);
    EXPECT_EQ(FontNew(other), 2);
    EXPECT_EQ(FontNew(display), 3);
    EXPECT_EQ(FontHeight(2), 0);
    FontDisplayRemove(other);
    EXPECT_EQ(FontDisplayIndex(other), -1);
    EXPECT_EQ(FontNew(other), -1);

    // A restarted unit counts from 1 again and has forgotten every display.
    FontUnitFinalization();
    FontUnitInitialization();
    EXPECT_EQ(FontDisplayIndex(display), -1);
    FontDisplayAdd(display);
    EXPECT_EQ(FontNew(display), 1);
}

TEST_F(FontRegistryTest, LookupsFindEveryFontAfterOthersClosed) {
    const int32_t other = display + 1;
    ModelDisplayAdd(other);
    FontDisplayAdd(other);
    // Fonts taken in turn by two displays, each with its own height as a mark.
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 12; ++i) {
        fotSpec spec;
        spec.height = uint8_t(10 + i);
        spec.name = "Font " + std::to_string(i);
        ids.push_back(
            FontOpen(i % 2 ? other : display, fontFile(spec, "f" + std::to_string(i) + ".fot")));
        ASSERT_EQ(ids.back(), i + 1);
    }
    // The first display holds the odd ids and the other the even ones, so each loses its first
    // font and one from the middle (1 and 9, 2 and 6).
    for (const int32_t closed : {1, 2, 6, 9}) FontClose(closed);
    for (int32_t i = 0; i < 12; ++i) {
        const bool open = ids[i] != 1 && ids[i] != 2 && ids[i] != 6 && ids[i] != 9;
        int32_t displayIndex = 0;
        int32_t fontIndex = 0;
        FontFind(ids[i], displayIndex, fontIndex);
        EXPECT_EQ(displayIndex, open ? i % 2 : -1) << ids[i];
        EXPECT_EQ(FontHeight(ids[i]), open ? 10 + i : 0) << ids[i];
        const int32_t owner = i % 2 ? other : display;
        // The name differs in case from the stored one and must match as a whole: "font 1" is
        // closed, and "Font 11", open on the same display, must not be found for it.
        EXPECT_EQ(FontIdByName(owner, "font " + std::to_string(i)), open ? ids[i] : 0);
    }
    int32_t displayIndex = 0;
    int32_t fontIndex = 0;
    for (const int32_t absent : {0, -3, 13, 1000}) {
        FontFind(absent, displayIndex, fontIndex);
        EXPECT_EQ(displayIndex, -1);
        EXPECT_EQ(fontIndex, -1);
    }
    // Fonts go before the model display because closing them also removes their glyph models.
    FontDisplayRemove(other);
    ModelDisplayRemove(other);
}

TEST_F(FontRegistryTest, RemovingADisplayClosesItsFontsWithTheirModels) {
    const int32_t first = FontOpen(display, fontFile(fotPaintedFont('A', {5, 5}, 6), "a.fot"));
    const int32_t second = FontOpen(display, fontFile(fotPaintedFont('A', {5}, 6), "b.fot"));
    ASSERT_GT(second, first);
    EXPECT_GT(ModelDisplayGet(3), 0);
    FontDisplayRemove(display);
    EXPECT_EQ(FontDisplayIndex(display), -1);
    EXPECT_EQ(FontHeight(first), 0);
    EXPECT_EQ(FontHeight(second), 0);
    // Two glyphs of the first font and one of the second make models 1 to 3.
    for (int32_t glyph = 1; glyph <= 3; ++glyph) EXPECT_EQ(ModelDisplayGet(glyph), 0);
    EXPECT_EQ(ModelTextureIndexByName(display, "Bin\\Fonts\\a.fot"), -1);
    EXPECT_EQ(ModelTextureIndexByName(display, "Bin\\Fonts\\b.fot"), -1);
}

} // namespace
