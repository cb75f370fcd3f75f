// Pick-ups: cartons, nest eggs and health packs taken within reach, their
// limits, the nest egg coming back, and a pick-up listed past 250 entries.
#include "game/UntGameStates.h"
#include "tests/support/gameWorld.h"

#include "framework/zukAudio.h"
#include "tests/support/gameUnits.h"

#include <gtest/gtest.h>

namespace {

// Puts the player on or near a pick-up, runs the game and checks the pick-up's state together with
// the player's eggs and health. Tests change the player after Play, which sets up the level, and
// sort the entities again after moving the player or filling slots by hand.
class PickupsTest : public GamePlayTest {
  protected:
    // The player stands on the pick-up's cell.
    void PlayOn(int32_t type) {
        levelWriter level = OpenBoard();
        level.entity(1, 13, 13).entity(type, 13, 13);
        Play(level);
    }
};

TEST_F(PickupsTest, PickupsWithinReachAndTheirLimits) {
    struct pickupCase {
        const char* what;
        int32_t type;
        int32_t eggs;
        int32_t health;
        pickupState after;
        int32_t eggsAfter;
        int32_t healthAfter;
        std::vector<int32_t> events;
    };
    // A carton gives 6 eggs and a nest egg 1, with 12 as the most the player can hold: 9 + 6 ends
    // at 12, not 15. At a full count the pick-up stays and no event is raised. A taken nest egg
    // waits to return, while the others are gone for good.
    const pickupCase cases[] = {
        {"carton", 3, 3, 100, pickupState::gone, 9, 100, {3, 10}},
        {"carton at 9", 3, 9, 100, pickupState::gone, 12, 100, {3, 10}},
        {"carton at 12", 3, 12, 100, pickupState::present, 12, 100, {}},
        {"nest egg", 2, 3, 100, pickupState::waiting, 4, 100, {3, 10}},
        {"nest egg at 12", 2, 12, 100, pickupState::present, 12, 100, {}},
        {"health pack", 4, 3, 50, pickupState::gone, 3, 100, {4, 12}},
        {"health pack at 100", 4, 3, 100, pickupState::present, 3, 100, {}},
    };
    for (const pickupCase& c : cases) {
        PlayOn(c.type);
        TestWorld().player.eggs = c.eggs;
        TestWorld().player.health = c.health;
        Ticks(1);
        EXPECT_EQ(Slot(2).pickup, c.after) << c.what;
        EXPECT_EQ(TestWorld().player.eggs, c.eggsAfter) << c.what;
        EXPECT_EQ(TestWorld().player.health, c.healthAfter) << c.what;
        EXPECT_EQ(TakeEvents(), c.events) << c.what;
    }
}

TEST_F(PickupsTest, OutOfReachNothingIsTaken) {
    levelWriter level = OpenBoard();
    level.entity(1, 13, 13).entity(3, 14, 13);
    Play(level);
    Ticks(5);
    EXPECT_EQ(Slot(2).pickup, pickupState::present);
}

TEST_F(PickupsTest, ATakenNestEggComesBackAfter25Seconds) {
    PlayOn(2);
    Ticks(1);
    const uint32_t taken = GameNow();
    ASSERT_EQ(Slot(2).pickup, pickupState::waiting);
    EXPECT_EQ(Slot(2).respawnTime, taken + 25000);
    // Moves the player out of reach, or the egg would be taken again as soon as it came back.
    TestWorld().player.x = 2.5;
    LevelSortEntities();
    TakeFilesRead();
    // Stops 10 ms before the respawn time; the next 10 ms reach it exactly, and that is enough for
    // the egg to return.
    Pass(25000 - 10);
    EXPECT_EQ(Slot(2).pickup, pickupState::waiting);
    EXPECT_NE(AudioGetStatus(Slot(2).respawnSound), soundStatusPlaying);
    Pass(10);
    EXPECT_EQ(Slot(2).pickup, pickupState::present);
    EXPECT_EQ(AudioGetStatus(Slot(2).respawnSound), soundStatusPlaying);
}

// 250 level entities and 100 eggs listed: the nearest, a carton under the
// player, lies past the 250th entry and is still taken.
TEST_F(PickupsTest, APickupListedPast250IsTaken) {
    levelWriter level = OpenBoard();
    level.entity(1, 13, 13).entity(3, 13, 13);
    for (int32_t i = 0; i < 248; ++i) {
        // The packs fill rows 1 to 5, sharing cells once 125 are placed, and stay at least eight
        // rows from the player.
        level.entity(4, 1 + i % 25, 1 + (i / 25) % 5);
    }
    Play(level);
    ASSERT_EQ(TestWorld().level.entityCount, 250);
    for (int32_t i = 251; i <= levelSlotCount; ++i) {
        // Already splatted at full alpha with the fade starting now, these eggs neither fly nor
        // disappear during the single tick below.
        Slot(i) = entity{.type = entityKind::enemyEgg,
                         .frame = 5,
                         .timestamp = GameNow(),
                         .inUse = true,
                         .x = 20,
                         .z = 20,
                         .splatAlpha = 255};
    }
    LevelSortEntities();
    int32_t position = 0;
    while (TestWorld().drawList[static_cast<size_t>(position)].entity != 2) {
        ++position;
    }
    // Without this the carton might sit among the first 250 entries and the test would prove
    // nothing.
    ASSERT_GT(position, 250);
    Ticks(1);
    EXPECT_EQ(Slot(2).pickup, pickupState::gone);
    EXPECT_EQ(TestWorld().player.eggs, 9);
}

} // namespace
