// UntGameLevelSort: the draw list of the visible entities, from the farthest
// to the nearest. Depends on UntGameTick only.
#include "game/UntGameTick.h"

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

} // namespace

// Each entry goes before the first one that is not farther, so among equal
// distances the later slot comes first.
void LevelSortEntities() {
    std::array<drawListEntry, levelSlotCount>& list = GameWorldEdit().drawList;
    list.fill(drawListEntry());
    size_t used = 0;
    for (int32_t slot = 1; slot <= levelSlotCount; ++slot) {
        const entity& e = WorldEntity(slot);
        if (!listed(e)) {
            continue;
        }
        const double d = squaredDistance(e);
        size_t k = 0;
        while (k < used && list[k].distance > d) {
            ++k;
        }
        for (size_t j = used; j > k; --j) {
            list[j] = list[j - 1];
        }
        list[k] = {slot, d};
        ++used;
    }
}
