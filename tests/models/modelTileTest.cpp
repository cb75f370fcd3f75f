// Cutting bordered tiles out of an image: the copied rectangle sits at (1, 1),
// a ring of copies of the nearest pixel surrounds it, everything else is 0.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/zukImage.h"
#include "framework/zukModel.h"

namespace {

// Each pixel holds its own position, x in the low byte and y in the next, so a copied pixel shows
// where it came from: (62, 5) is 0xFF00053E. This is unique up to 256 pixels a side, and the alpha
// of 255 keeps it apart from the 0 outside the copy.
imageData Frame(int32_t width, int32_t height) {
    imageData frame;
    frame.width = width;
    frame.height = height;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            frame.pixels.push_back(0xFF000000u | uint32_t(y) << 8 | uint32_t(x));
        }
    }
    return frame;
}

// Works only for tiles 64 pixels wide.
uint32_t At(const std::vector<uint32_t>& tile, int32_t x, int32_t y) {
    return tile[size_t(y) * 64 + size_t(x)];
}

uint32_t Source(int32_t x, int32_t y) { return 0xFF000000u | uint32_t(y) << 8 | uint32_t(x); }

TEST(modelTileCopy, FullTileHasBorderAndZeroOutside) {
    // 62 pixels plus a border on both sides fill the 64 exactly. Tile position n shows source n -
    // 1, so row 30 shows row 29.
    imageData frame = Frame(62, 62);
    std::vector<uint32_t> tile;
    ModelTileCopy(frame, 0, 0, 64, 64, tile);
    ASSERT_EQ(tile.size(), 64u * 64u);
    EXPECT_EQ(At(tile, 1, 1), Source(0, 0));
    EXPECT_EQ(At(tile, 62, 62), Source(61, 61));
    EXPECT_EQ(At(tile, 0, 0), Source(0, 0));
    EXPECT_EQ(At(tile, 63, 63), Source(61, 61));
    EXPECT_EQ(At(tile, 0, 30), Source(0, 29));
    EXPECT_EQ(At(tile, 63, 30), Source(61, 29));
    EXPECT_EQ(At(tile, 30, 0), Source(29, 0));
    EXPECT_EQ(At(tile, 30, 63), Source(29, 61));
}

TEST(modelTileCopy, NarrowRestKeepsOneColumnBetweenItsCopies) {
    imageData frame = Frame(63, 62);
    std::vector<uint32_t> tile;
    // Starting at 62 in an image 63 wide leaves one column. It fills tile columns 0, 1 and 2, as
    // left border, copy and right border; column 3 is already outside.
    ModelTileCopy(frame, 62, 0, 64, 64, tile);
    for (int32_t y : {0, 1, 40, 62, 63}) {
        // Border rows repeat the nearest source row: tile row 0 gives -1, raised to 0, and row 63
        // gives 62, lowered to 61.
        int32_t sourceY = std::clamp(y - 1, 0, 61);
        for (int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(At(tile, x, y), Source(62, sourceY)) << x << "," << y;
        }
        EXPECT_EQ(At(tile, 3, y), 0u);
    }
}

TEST(modelTileCopy, SinglePixelFillsThreeByThreeCorner) {
    imageData frame = Frame(1, 1);
    frame.pixels[0] = 0x80112233;
    std::vector<uint32_t> tile;
    ModelTileCopy(frame, 0, 0, 64, 64, tile);
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            EXPECT_EQ(At(tile, x, y), x < 3 && y < 3 ? 0x80112233u : 0u) << x << "," << y;
        }
    }
}

TEST(modelTileCopy, RectangleMissingTheImageCopiesNothing) {
    imageData frame = Frame(10, 10);
    imageData broken = Frame(10, 10);
    // Claims 10 x 10 pixels but holds only 50, so the copy must compare the stored count with the
    // size.
    broken.pixels.resize(50);
    struct cut {
        const imageData* image;
        int32_t x, y;
    } cuts[] = {
        {&frame, 10, 0}, {&frame, 0, 10}, {&frame, -1, 0}, {&frame, 500, 500}, {&broken, 0, 0}};
    for (const cut& c : cuts) {
        // Wrong in size and filled with 7, so the call must both resize and clear it.
        std::vector<uint32_t> tile(5, 7);
        ModelTileCopy(*c.image, c.x, c.y, 64, 64, tile);
        ASSERT_EQ(tile.size(), 64u * 64u);
        EXPECT_EQ(std::count(tile.begin(), tile.end(), 0u), 64 * 64) << c.x << "," << c.y;
    }
    std::vector<uint32_t> tiny(3, 7);
    // A 2 x 2 tile is all border and has no room for a copied pixel, so it stays 0.
    ModelTileCopy(frame, 0, 0, 2, 2, tiny);
    EXPECT_EQ(tiny, std::vector<uint32_t>(4, 0));
}

} // namespace
