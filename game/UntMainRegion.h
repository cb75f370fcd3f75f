// UntMainRegion: the launcher's outline as 1-bit masks, rasterised from
// polygons and combined. A small library of its own: the launcher and the
// tool that draws the launcher's artwork both link it.
#pragma once

#include <cstdint>
#include <vector>

struct mainPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// A 1-bit mask: width x height bytes, row 0 on top, 1 inside.
struct mainRegion {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bits;
};

// The pixels of a width x height area whose centres the polygon holds by the
// non-zero winding rule; false (region untouched) for fewer than three points.
bool MainRegionPolygon(const std::vector<mainPoint>& points, int32_t width, int32_t height,
                       mainRegion& region);
// region := region or other, and region := region and not other; false (region
// untouched) when the sizes differ.
bool MainRegionUnite(mainRegion& region, const mainRegion& other);
bool MainRegionCut(mainRegion& region, const mainRegion& other);
// The region moved dx pixels to the right (left when negative), cut to width.
mainRegion MainRegionShift(const mainRegion& region, int32_t dx, int32_t width);
