// The launcher's outline rasteriser: hand-made masks for the non-zero
// winding rule (a path that winds twice, a self-crossing star), combining,
// moving, and the polygons it refuses.
#include "game/UntMain.h"

#include <gtest/gtest.h>

namespace {

// A mask drawn as rows of '#' (inside) and '.'.
mainRegion maskOf(const std::vector<std::string>& rows) {
    mainRegion region{int32_t(rows[0].size()), int32_t(rows.size()), {}};
    for (const std::string& row : rows) {
        for (char c : row) {
            region.bits.push_back(c == '#' ? 1 : 0);
        }
    }
    return region;
}

std::vector<std::string> rowsOf(const mainRegion& region) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < region.height; y++) {
        std::string row;
        for (int32_t x = 0; x < region.width; x++) {
            row += region.bits[size_t(y * region.width + x)] != 0 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

mainRegion polygon(const std::vector<mainPoint>& points, int32_t width, int32_t height) {
    mainRegion region;
    EXPECT_TRUE(MainRegionPolygon(points, width, height, region));
    return region;
}

TEST(LauncherOutline, AreasWoundTwiceStayInside) {
    // Two overlapping squares walked in the same direction as one path: the
    // overlap is wound twice, which even-odd filling would leave empty.
    mainRegion twice = polygon(
        {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}, {3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}}, 8, 8);
    EXPECT_EQ(rowsOf(twice), rowsOf(maskOf({"........", ".####...", ".####...", ".######.",
                                            ".######.", "...####.", "...####.", "........"})));
    // A five-pointed star drawn with crossing edges: its centre is wound twice.
    mainRegion star = polygon({{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}}, 21, 21);
    EXPECT_EQ(star.bits[size_t(10 * 21 + 10)], 1);
    EXPECT_EQ(star.bits[size_t(3 * 21 + 10)], 1);  // the top point
    EXPECT_EQ(star.bits[size_t(17 * 21 + 10)], 0); // between the two lower points
    EXPECT_EQ(star.bits[size_t(2 * 21 + 2)], 0);
}

TEST(LauncherOutline, PixelsCountByTheirCentres) {
    // A right triangle: a pixel is in when its centre is.
    EXPECT_EQ(rowsOf(polygon({{0, 0}, {4, 0}, {0, 4}}, 5, 4)),
              rowsOf(maskOf({"###..", "##...", "#....", "....."})));
    // Points outside the area are clipped, not wrapped.
    EXPECT_EQ(rowsOf(polygon({{-5, -5}, {3, -5}, {3, 2}, {-5, 2}}, 5, 3)),
              rowsOf(maskOf({"###..", "###..", "....."})));
}

TEST(LauncherOutline, CombiningAndMoving) {
    mainRegion region = maskOf({"##..", "##..", "...."});
    EXPECT_TRUE(MainRegionUnite(region, maskOf({"....", ".##.", ".##."})));
    EXPECT_EQ(rowsOf(region), rowsOf(maskOf({"##..", "###.", ".##."})));
    EXPECT_TRUE(MainRegionCut(region, maskOf({".#..", ".#..", ".#.."})));
    EXPECT_EQ(rowsOf(region), rowsOf(maskOf({"#...", "#.#.", "..#."})));
    EXPECT_EQ(rowsOf(MainRegionShift(region, -1, 3)), rowsOf(maskOf({"...", ".#.", ".#."})));
    EXPECT_EQ(rowsOf(MainRegionShift(region, 2, 5)), rowsOf(maskOf({"..#..", "..#.#", "....#"})));
}

TEST(LauncherOutline, RefusedShapesLeaveTheRegionAlone) {
    mainRegion region = maskOf({"#.", ".#"});
    EXPECT_FALSE(MainRegionPolygon({{0, 0}, {2, 2}}, 2, 2, region));
    EXPECT_FALSE(MainRegionPolygon({}, 2, 2, region));
    EXPECT_FALSE(MainRegionUnite(region, maskOf({"###"})));
    EXPECT_FALSE(MainRegionCut(region, maskOf({"#", "#"})));
    EXPECT_EQ(rowsOf(region), rowsOf(maskOf({"#.", ".#"})));
}

} // namespace
