// UntGameEnemySight: an enemy's line of sight to the player over the walls
// that its line crosses. Depends on UntGameBoard.
#include "game/UntGameBoard.h"

using namespace gameBoard;

namespace {

// The grid lines crossed between a and b: lo..hi, none when they are equal,
// so a single line between neighbouring cells is never looked at.
bool Crossings(double a, double b, int32_t& lo, int32_t& hi) {
    if (a < b) {
        lo = TruncSafe(a) + 1;
        hi = TruncSafe(b);
        lo = hi < lo ? hi : lo;
    } else {
        lo = TruncSafe(b) + 1;
        hi = TruncSafe(a);
        hi = lo > hi ? lo : hi;
    }
    return hi != lo;
}

} // namespace

bool GameEnemySeesPlayer(int32_t index) {
    const gamePlayer& player = WorldPlayer();
    const entity& e = WorldEntity(index);
    const double ex = EntityX(e);
    const double ez = EntityZ(e);
    const double px = player.x;
    const double pz = player.z;
    const double m = px != ex ? (pz - ez) / (px - ex) : 0;
    const double b = ez - m * ex;
    int32_t lo = 0;
    int32_t hi = 0;
    if (Crossings(ex, px, lo, hi)) {
        for (int32_t k = lo; k <= hi; ++k) {
            if (WallAboveFlight(YWall(TruncSafe(k * m + b) + 1, k + 1))) {
                return false;
            }
        }
    }
    if (!Crossings(ez, pz, lo, hi)) {
        return true;
    }
    for (int32_t k = lo; k <= hi; ++k) {
        // A line straight along z stays in the enemy's column.
        int32_t column = 0;
        if (m != 0) {
            column = TruncSafe((k - b) / m) + 1;
        } else if (px == ex) {
            column = TruncSafe(ex) + 1;
        }
        if (WallAboveFlight(XWall(k + 1, column))) {
            return false;
        }
    }
    return true;
}
