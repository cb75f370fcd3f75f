// UntGamePickups: egg cartons, nest eggs and health packs taken when the
// player comes close, and nest eggs coming back. Depends on UntGameBoard,
// UntGameStates and zukAudio.
#include "game/UntGameBoard.h"

#include "framework/zukAudio.h"
#include "game/UntGameStates.h"

namespace {

// Compared with the draw list's squared distances, so no root is needed: 0.4 * 0.4, four tenths of
// a cell.
constexpr double reachSquared = 0.16;
constexpr uint32_t nestEggReturn = 25000;

// A player already full returns early, which leaves the item present and silent for a later visit.
void Take(entity& e, uint32_t now) {
    const gamePlayer& player = WorldPlayer();
    switch (e.type) {
        case entityKind::eggCarton:
            if (player.eggs >= 12) {
                return;
            }
            e.pickup = pickupState::gone;
            GameEventSend(gameEventFlashPickupEgg);
            // The setter clamps to 12: a carton taken at 8 eggs gives 4, and the other 2 are lost.
            GamePlayerSetEggs(player.eggs + 6);
            break;
        case entityKind::nestEgg:
            if (player.eggs >= 12) {
                return;
            }
            e.pickup = pickupState::waiting;
            e.respawnTime = now + nestEggReturn;
            GameEventSend(gameEventFlashPickupEgg);
            GamePlayerSetEggs(player.eggs + 1);
            break;
        case entityKind::healthPack:
            if (player.health >= 100) {
                return;
            }
            e.pickup = pickupState::gone;
            GameEventSend(gameEventFlashPickupHealth);
            GamePlayerSetHealth(100);
            break;
        default:
            return;
    }
    AudioPlay(e.sound);
}

} // namespace

// Distances date from the last LevelSortEntities, run after a pass's ticks, so a nest egg
// returning here can be taken only once a later sort lists it.
void GamePickupsUpdate() {
    for (int32_t i = 1; i <= EditLevel().entityCount; ++i) {
        entity& e = EditEntity(i);
        if (e.type == entityKind::nestEgg && e.pickup == pickupState::waiting &&
            GameNow() >= e.respawnTime) {
            e.pickup = pickupState::present;
            AudioPlay(e.respawnSound);
        }
    }
    // Every listed entry: the nearest come last in a full list.
    for (const drawListEntry& entry : GameWorld().drawList) {
        if (entry.entity < 1 || entry.entity > levelSlotCount) {
            break;
        }
        entity& e = EditEntity(entry.entity);
        // The list can be older than this tick: without the state test, an item taken in one tick
        // would be taken again in the next.
        if (IsPickup(e) && e.pickup == pickupState::present && entry.distance < reachSquared) {
            Take(e, GameNow());
        }
    }
}
