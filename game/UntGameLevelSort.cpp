// UntGameLevelSort: the draw list of the visible entities, from the farthest
// to the nearest. Depends on the level data only.
#include "game/UntGameThread.h"

std::array<drawListEntry, levelSlotCount> GameDrawList;

namespace {

bool listed(const entity& e) {
    switch (e.type) {
    case 5:
    case 6:
        return true;
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
        return e.state == 1;
    default:
        return false;
    }
}

double squaredDistance(const entity& e) {
    const bool egg = e.type == 7 || e.type == 8;
    const double x = egg ? e.x : e.column + e.subX / 63.0 - 1;
    const double z = egg ? e.z : e.row + e.subZ / 63.0 - 1;
    return (x - game.playerX) * (x - game.playerX) + (z - game.playerZ) * (z - game.playerZ);
}

} // namespace

// Each entry goes before the first one that is not farther, so among equal
// distances the later slot comes first.
void LevelSortEntities() {
    GameDrawList.fill(drawListEntry());
    size_t used = 0;
    for (int32_t slot = 1; slot <= levelSlotCount; ++slot) {
        const entity& e = GameLevel.entities[static_cast<size_t>(slot)];
        if (!listed(e)) {
            continue;
        }
        const double d = squaredDistance(e);
        size_t k = 0;
        while (k < used && GameDrawList[k].distance > d) {
            ++k;
        }
        for (size_t j = used; j > k; --j) {
            GameDrawList[j] = GameDrawList[j - 1];
        }
        GameDrawList[k] = {slot, d};
        ++used;
    }
}
