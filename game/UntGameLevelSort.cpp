// UntGameLevelSort: the draw list of the visible entities, from the farthest
// to the nearest. Depends on UntGameTick only.
#include "game/UntGameTick.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

bool listed(const entity& e) {
    if (IsEnemy(e)) {
        return true;
    }
    if (IsPickup(e)) {
        return e.pickup == pickupState::present;
    }
    return IsEgg(e) && e.inUse;
}

double squaredDistance(const entity& e) {
    const gamePlayer& player = WorldPlayer();
    const bool egg = IsEgg(e);
    const double x = egg ? e.x : EntityX(e);
    const double z = egg ? e.z : EntityZ(e);
    return (x - player.x) * (x - player.x) + (z - player.z) * (z - player.z);
}

// Farther first; among equal distances the later slot first.
bool drawnBefore(const drawListEntry& a, const drawListEntry& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.entity > b.entity;
}

} // namespace

void LevelSortEntities() {
    std::array<drawListEntry, levelSlotCount>& list = GameWorldEdit().drawList;
    list.fill(drawListEntry());
    size_t used = 0;
    for (int32_t slot = 1; slot <= levelSlotCount; ++slot) {
        const entity& e = WorldEntity(slot);
        if (listed(e)) {
            // A NaN would leave the order undefined; it stands farthest.
            const double d = squaredDistance(e);
            list[used++] = {slot, std::isnan(d) ? std::numeric_limits<double>::infinity() : d};
        }
    }
    std::sort(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(used), drawnBefore);
}
