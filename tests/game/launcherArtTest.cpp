// The launcher's artwork: the pictures and their sizes, the outline's
// polygons and their point counts, and an outline that follows the
// background picture: no hole inside it, no artwork outside it.
#include "tests/game/gameFixture.h"

#include "game/UntMainArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class LauncherArt : public GameTest {};

uint32_t alphaOf(uint32_t pixel) { return pixel >> 24; }

TEST_F(LauncherArt, ThePicturesHaveTheirSizesAndThreeDistinctFaces) {
    EXPECT_EQ(sizeof launcherArtBackground / sizeof(uint32_t), size_t(274 * 308));
    EXPECT_EQ(sizeof launcherArtPlay[0] / sizeof(uint32_t), size_t(133 * 27));
    EXPECT_EQ(sizeof launcherArtInstall[0] / sizeof(uint32_t), size_t(133 * 27));
    EXPECT_EQ(sizeof launcherArtManual[0] / sizeof(uint32_t), size_t(97 * 27));
    EXPECT_EQ(sizeof launcherArtUninstall[0] / sizeof(uint32_t), size_t(97 * 27));
    EXPECT_EQ(sizeof launcherArtExit[0] / sizeof(uint32_t), size_t(63 * 27));
    // Not available, normal and lit must be told apart at the caption's row.
    const size_t middle = size_t(13 * 63 + 31);
    auto differ = [](const uint32_t* a, const uint32_t* b, size_t count) {
        return !std::equal(a, a + count, b);
    };
    for (int32_t i = 0; i < 3; i++) {
        int32_t j = (i + 1) % 3;
        EXPECT_TRUE(differ(launcherArtPlay[i], launcherArtPlay[j], 133 * 27)) << i;
        EXPECT_TRUE(differ(launcherArtManual[i], launcherArtManual[j], 97 * 27)) << i;
        EXPECT_TRUE(differ(launcherArtExit[i], launcherArtExit[j], 63 * 27)) << i;
        EXPECT_EQ(alphaOf(launcherArtExit[i][middle]), 0xFFu) << i;
    }
}

TEST_F(LauncherArt, TheOutlineIsMadeOfEighteenPolygonsOfTheLauncherCounts) {
    EXPECT_EQ(launcherArtBase.count, 630);
    const std::vector<int32_t> unions = {152, 108, 110, 137, 103, 9, 9, 9, 9};
    const std::vector<int32_t> cuts = {7, 14, 55, 21, 20, 14, 14, 11};
    std::vector<int32_t> unionCounts;
    std::vector<int32_t> cutCounts;
    for (const launcherArtShape& shape : launcherArtUnions) {
        unionCounts.push_back(shape.count);
    }
    for (const launcherArtShape& shape : launcherArtCuts) {
        cutCounts.push_back(shape.count);
    }
    EXPECT_EQ(unionCounts, unions);
    EXPECT_EQ(cutCounts, cuts);
}

// The window shows the background from its eighth column on: each pixel of
// the window's shape must be artwork, each pixel outside it transparent.
TEST_F(LauncherArt, TheWindowsShapeIsTracedFromTheBackground) {
    const mainRegion& region = mainForm->windowRegion;
    ASSERT_EQ(region.width, TmainForm::clientWidth);
    ASSERT_EQ(region.height, launcherArtBackgroundHeight);
    int32_t mismatches = 0;
    for (int32_t y = 0; y < region.height; y++) {
        for (int32_t x = 0; x < region.width; x++) {
            bool shaped = region.bits[size_t(y * region.width + x)] != 0;
            uint32_t art = launcherArtBackground[y * launcherArtBackgroundWidth + x + 8];
            mismatches += shaped != (alphaOf(art) == 0xFF) ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// A hole would show the desktop through the middle of the picture: every
// pixel outside the shape must reach the window's edge through others.
TEST_F(LauncherArt, TheWindowsShapeHasNoHoles) {
    const mainRegion& region = mainForm->windowRegion;
    const int32_t w = region.width;
    const int32_t h = region.height;
    std::vector<uint8_t> reached(region.bits.size(), 0);
    std::vector<int32_t> todo;
    auto visit = [&](int32_t x, int32_t y) {
        size_t i = size_t(y * w + x);
        if (x >= 0 && y >= 0 && x < w && y < h && region.bits[i] == 0 && reached[i] == 0) {
            reached[i] = 1;
            todo.push_back(y * w + x);
        }
    };
    for (int32_t x = 0; x < w; x++) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int32_t y = 0; y < h; y++) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        int32_t at = todo.back();
        todo.pop_back();
        int32_t x = at % w;
        int32_t y = at / w;
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    int32_t holes = 0;
    for (size_t i = 0; i < region.bits.size(); i++) {
        holes += region.bits[i] == 0 && reached[i] == 0 ? 1 : 0;
    }
    EXPECT_EQ(holes, 0);
}

} // namespace
