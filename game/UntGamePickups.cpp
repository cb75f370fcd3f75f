// UntGamePickups: egg cartons, nest eggs and health packs taken when the
// player comes close, and nest eggs coming back. Depends on UntGameBoard and
// zukAudio.
#include "game/UntGameBoard.h"

#include "framework/zukAudio.h"

namespace {

constexpr double reachSquared = 0.16;
constexpr uint32_t nestEggReturn = 25000;

void Take(entity& e, uint32_t now) {
    switch (e.type) {
    case 3:
        if (GamePlayer.eggs >= 12) {
            return;
        }
        e.state = 0;
        GameEventSend(gameEventFlashPickupEgg);
        GamePlayerSetEggs(GamePlayer.eggs + 6);
        break;
    case 2:
        if (GamePlayer.eggs >= 12) {
            return;
        }
        e.state = 2;
        e.respawnTime = now + nestEggReturn;
        GameEventSend(gameEventFlashPickupEgg);
        GamePlayerSetEggs(GamePlayer.eggs + 1);
        break;
    case 4:
        if (GamePlayer.health >= 100) {
            return;
        }
        e.state = 0;
        GameEventSend(gameEventFlashPickupHealth);
        GamePlayerSetHealth(100);
        break;
    default: return;
    }
    AudioPlay(e.sound);
}

} // namespace

void GamePickupsUpdate() {
    for (int32_t i = 1; i <= GameLevel.entityCount; ++i) {
        entity& e = GameLevel.entities[static_cast<size_t>(i)];
        if (e.type == 2 && e.state > 1 && GameNow() >= e.respawnTime) {
            e.state = 1;
            AudioPlay(e.respawnSound);
        }
    }
    // Every listed entry: the nearest come last in a full list.
    for (const drawListEntry& entry : GameDrawList) {
        if (entry.entity < 1 || entry.entity > levelSlotCount) {
            break;
        }
        entity& e = GameLevel.entities[static_cast<size_t>(entry.entity)];
        if (e.state == 1 && entry.distance < reachSquared) {
            Take(e, GameNow());
        }
    }
}
