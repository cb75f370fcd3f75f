// The launcher's outline: polygons rasterised into 1-bit masks with the
// non-zero winding rule, combined and moved.
#include "game/UntMainRegion.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a polygon into a mask one pixel row at a time, and combines or moves finished masks.
// MainRegionPolygon lays a line through each row's pixel centres, takes the sorted edge crossings
// on it and fills between neighbours while the running winding is not zero. Unite and cut change a
// mask in place and need equal sizes, while the shift builds a new one.
struct crossing {
    double x = 0.0;
    int32_t winding = 0;
};

// Where the polygon's edges cross the horizontal line y, with the direction
// each edge runs; an edge holds its lower end and not its upper one, so a
// vertex on the line counts once.
std::vector<crossing> crossings(const std::vector<mainPoint>& points, double y) {
    std::vector<crossing> result;
    for (size_t i = 0; i < points.size(); i++) {
        const mainPoint& a = points[i];
        const mainPoint& b = points[(i + 1) % points.size()];
        // A level edge has no single crossing, and its zero height would be the divisor below.
        if (a.y == b.y) {
            continue;
        }
        bool down = a.y < b.y;
        double low = down ? a.y : b.y;
        double high = down ? b.y : a.y;
        if (y < low || y >= high) {
            continue;
        }
        // Subtracting in double keeps far-apart points from overflowing int32_t. For an edge from
        // (0, 0) to (4, 8) at y 2.5, t is 0.3125 and x is 1.25.
        double t = (y - a.y) / (double(b.y) - a.y);
        result.push_back({a.x + t * (double(b.x) - a.x), down ? 1 : -1});
    }
    std::sort(result.begin(), result.end(),
              [](const crossing& l, const crossing& r) { return l.x < r.x; });
    return result;
}

// Sets the pixels of row whose centres lie in [from, to).
void fillSpan(mainRegion& region, int32_t row, double from, double to) {
    // Pixel x has its centre at x + 0.5, so a span from 1.25 to 3.5 sets pixels 1 and 2. Centre
    // 3.5 belongs to a span starting there, so adjoining spans neither overlap nor leave a gap.
    int32_t first = std::max<int32_t>(0, int32_t(std::ceil(from - 0.5)));
    int32_t last = std::min<int32_t>(region.width, int32_t(std::ceil(to - 0.5)));
    for (int32_t x = first; x < last; x++) {
        region.bits[size_t(row) * size_t(region.width) + size_t(x)] = 1;
    }
}

bool sameSize(const mainRegion& a, const mainRegion& b) {
    return a.width == b.width && a.height == b.height && a.bits.size() == b.bits.size();
}

} // namespace

bool MainRegionPolygon(const std::vector<mainPoint>& points, int32_t width, int32_t height,
                       mainRegion& region) {
    if (points.size() < 3 || width < 1 || height < 1) {
        return false;
    }
    region.width = width;
    region.height = height;
    region.bits.assign(size_t(width) * size_t(height), 0);
    for (int32_t row = 0; row < height; row++) {
        std::vector<crossing> line = crossings(points, row + 0.5);
        int32_t winding = 0;
        for (size_t i = 0; i + 1 < line.size(); i++) {
            winding += line[i].winding;
            // Two nested squares running the same way give 1, 2, 1 and fill solid; opposite ways
            // give 1, 0, 1 and leave a hole.
            if (winding != 0) {
                fillSpan(region, row, line[i].x, line[i + 1].x);
            }
        }
    }
    return true;
}

bool MainRegionUnite(mainRegion& region, const mainRegion& other) {
    if (!sameSize(region, other)) {
        return false;
    }
    for (size_t i = 0; i < region.bits.size(); i++) {
        region.bits[i] |= other.bits[i];
    }
    return true;
}

bool MainRegionCut(mainRegion& region, const mainRegion& other) {
    if (!sameSize(region, other)) {
        return false;
    }
    for (size_t i = 0; i < region.bits.size(); i++) {
        region.bits[i] &= uint8_t(~other.bits[i] & 1);
    }
    return true;
}

mainRegion MainRegionShift(const mainRegion& region, int32_t dx, int32_t width) {
    mainRegion moved;
    moved.width = std::max<int32_t>(0, width);
    moved.height = region.height;
    moved.bits.assign(size_t(moved.width) * size_t(moved.height), 0);
    for (int32_t y = 0; y < region.height; y++) {
        for (int32_t x = 0; x < moved.width; x++) {
            // Columns without a source stay 0: with dx 3, column 5 reads column 2 and columns 0 to
            // 2 stay clear. The 64-bit subtraction cannot overflow.
            int64_t from = int64_t(x) - dx;
            if (from >= 0 && from < region.width) {
                moved.bits[size_t(y) * size_t(moved.width) + size_t(x)] =
                    region.bits[size_t(y) * size_t(region.width) + size_t(from)];
            }
        }
    }
    return moved;
}
