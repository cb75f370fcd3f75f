// UntGameLevelSight: the cells a region of the board can see. A straight line
// runs one way in x and one way in z, so each quarter of directions floods the
// board in its own order, keeping per cell the directions that can still
// reach it through the open edges passed.
#include "game/UntGameLevelSight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double quarter = std::numbers::pi / 2;
// Rounding never narrows a span below what the exact angles give.
constexpr double slack = 1e-9;

// Angles in the quarter's own frame: 0 along its x, a quarter along its z.
struct span {
    double lo = 1;
    double hi = 0;
    bool empty() const { return lo > hi; }
};

struct edge {
    double x0;
    double z0;
    double x1;
    double z1;
};

// The directions from any point of the region to any point of the edge, seen
// in the quarter's frame; the angles of the corner-to-end vectors bound them.
span directions(const levelRegion& region, const edge& e, int32_t sx, int32_t sz) {
    span out{1e9, -1e9};
    const double xs[2] = {region.x0, region.x1};
    const double zs[2] = {region.z0, region.z1};
    const double ends[2][2] = {{e.x0, e.z0}, {e.x1, e.z1}};
    for (const auto& end : ends) {
        for (double x : xs) {
            for (double z : zs) {
                const double dx = sx * (end[0] - x);
                const double dz = sz * (end[1] - z);
                if (dx == 0 && dz == 0) {
                    continue;
                }
                const double angle = std::atan2(dz, dx);
                out.lo = std::min(out.lo, angle - slack);
                out.hi = std::max(out.hi, angle + slack);
            }
        }
    }
    return out;
}

span narrowed(const span& s, const span& by) {
    return {std::max(s.lo, by.lo), std::min(s.hi, by.hi)};
}

// Keeps one span per cell: the hull of every way in, which holds them all.
void widen(span& into, const span& s) {
    if (s.empty()) {
        return;
    }
    into = into.empty() ? s : span{std::min(into.lo, s.lo), std::max(into.hi, s.hi)};
}

bool inside(int32_t n) { return n >= 1 && n <= levelSightSize; }

void floodQuarter(int32_t row, int32_t column, const levelRegion& region,
                  const levelBlockers& blockers, int32_t sx, int32_t sz, levelCellSet& seen) {
    std::array<std::array<span, 27>, 27> reach{};
    reach[static_cast<size_t>(row)][static_cast<size_t>(column)] = {0, quarter};
    for (int32_t r = row; inside(r); r += sz) {
        for (int32_t c = column; inside(c); c += sx) {
            const span s = reach[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (s.empty()) {
                continue;
            }
            seen[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
            // The start cell's own edges touch the region: every direction
            // of the quarter leaves through them.
            const bool start = r == row && c == column;
            const int32_t nextC = c + sx;
            const int32_t wallC = sx > 0 ? c + 1 : c;
            if (inside(nextC) &&
                !blockers.yWall[static_cast<size_t>(r)][static_cast<size_t>(wallC)]) {
                const double x = wallC - 1;
                const span through =
                    start ? s : narrowed(s, directions(region, {x, r - 1.0, x, r + 0.0}, sx, sz));
                widen(reach[static_cast<size_t>(r)][static_cast<size_t>(nextC)], through);
            }
            const int32_t nextR = r + sz;
            const int32_t wallR = sz > 0 ? r + 1 : r;
            if (inside(nextR) &&
                !blockers.xWall[static_cast<size_t>(wallR)][static_cast<size_t>(c)]) {
                const double z = wallR - 1;
                const span through =
                    start ? s : narrowed(s, directions(region, {c - 1.0, z, c + 0.0, z}, sx, sz));
                widen(reach[static_cast<size_t>(nextR)][static_cast<size_t>(c)], through);
            }
        }
    }
}

} // namespace

levelCellSet LevelSightCells(int32_t row, int32_t column, const levelRegion& region,
                             const levelBlockers& blockers) {
    levelCellSet seen{};
    if (!inside(row) || !inside(column)) {
        return seen;
    }
    for (int32_t sx : {-1, 1}) {
        for (int32_t sz : {-1, 1}) {
            floodQuarter(row, column, region, blockers, sx, sz, seen);
        }
    }
    return seen;
}
