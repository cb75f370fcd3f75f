// Eggs in flight: their step and whistle, walls of 30 and 31, splat frames
// and the fade, hits on enemies, the boss and the player.
#include "game/UntGameStates.h"
#include "game/UntGameTick.h"
#include "tests/support/gameWorld.h"

#include "framework/zukAudio.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/gameUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

// Puts eggs straight into a running level, advances the game by 10 ms ticks and reads back the
// egg's slot, health, events and sounds. Play has to come before Launch, because the egg's slot is
// counted from the loaded level's entities. Distances follow from a step of 0.09 per tick, with
// heading 0 toward smaller z and 90 toward larger x. The last two tests fly nothing and ask
// GameEggHitTest about single points.
constexpr double degree = std::numbers::pi / 180;

class EggsTest : public GamePlayTest {
  protected:
    // Throws an egg of type from (x, z) along heading (degrees) into the
    // first egg slot, as the game does.
    int32_t Launch(int32_t type, double x, double z, double heading) {
        // The slot depends only on the entity count, so a second launch in the same level lands in
        // the same slot and overwrites whatever egg is still there.
        const int32_t slot = TestWorld().level.entityCount + 1;
        entity& egg = Slot(slot);
        egg.type = static_cast<entityKind>(type);
        egg.inUse = true;
        egg.frame = 1;
        // With 10 ms ticks the first frame change falls on the 17th tick, at 170 ms.
        egg.nextFrameTime = GameNow() + 167;
        egg.x = static_cast<float>(x);
        egg.z = static_cast<float>(z);
        egg.heading = static_cast<float>(heading * degree);
        egg.sound = AudioOpen("Bin\\Sounds\\egg whistle.wav", soundCategoryPlaced, true, 8);
        AudioPlay(egg.sound);
        return slot;
    }
    static levelWriter WithYWall(int32_t column, const std::string& value) {
        levelWriter level = OpenBoard();
        // The wall stands on the line x = column - 1 in all 26 rows, so column 15 gives a wall on
        // x = 14 whatever z the egg flies at.
        std::vector<std::string> yWalls(26, std::string(column - 1, ' ') + "w");
        level.grid("y walls", yWalls, {{'w', value}});
        return level;
    }
};

TEST_F(EggsTest, AnEggFliesItsStepEachTickWithItsWhistle) {
    levelWriter level = OpenBoard();
    level.entity(1, 2, 2);
    Play(level);
    const int32_t slot = Launch(7, 12.5, 12.5, 90);
    Ticks(10);
    // Ten steps of 0.09 from 12.5 give 13.4; heading 90 leaves z unchanged.
    EXPECT_NEAR(Slot(slot).x, 13.4, 1e-5);
    EXPECT_NEAR(Slot(slot).z, 12.5, 1e-5);
    // The sources are not matched to the egg's sound handle, so any source at the egg's x and z
    // counts as its whistle.
    bool followed = false;
    for (const auto& [name, s] : FakeOpenAL().sources) {
        followed = followed || (std::abs(s.position[0] - Slot(slot).x) < 1e-5 &&
                                std::abs(s.position[2] - 12.5) < 1e-5);
    }
    EXPECT_TRUE(followed);
    // Spinning: frames 1..4, one every 167 ms.
    Ticks(7);
    EXPECT_EQ(Slot(slot).frame, 2);
}

TEST_F(EggsTest, WallsOf30AreFlownOverAndWallsOf31SplatTheEgg) {
    struct wallCase {
        const char* wall;
        bool splat;
    };
    for (const wallCase& c :
         {wallCase{"1.30", false}, wallCase{"1.31", true}, wallCase{"1", true}}) {
        levelWriter level = WithYWall(15, c.wall);
        level.entity(1, 2, 2);
        Play(level);
        const int32_t slot = Launch(7, 12.5, 12.5, 90);
        // Forty ticks cover 3.6, enough to reach 16.1 when nothing stops the egg on x = 14.
        Ticks(40);
        EXPECT_EQ(Slot(slot).frame >= 5, c.splat) << c.wall;
        if (c.splat) {
            // The egg comes to rest 0.2 short of the wall, 14 - 0.2, and not on the wall line
            // itself.
            EXPECT_NEAR(Slot(slot).x, 13.8, 1e-5) << c.wall;
            EXPECT_EQ(Slot(slot).frame, 8);
        } else {
            EXPECT_GT(Slot(slot).x, 14.5) << c.wall;
        }
    }
}

// The board's edges stop eggs like walls; the frame tells the direction.
TEST_F(EggsTest, SplatFramesFaceTheDirectionOfFlight) {
    struct splatCase {
        double heading;
        int32_t frame;
        double x;
        double z;
    };
    const splatCase cases[] = {
        {0, 5, 12.5, 0.2},
        {180, 7, 12.5, 24.8},
        {270, 6, 0.2, 12.5},
        {90, 8, 24.8, 12.5},
    };
    for (const splatCase& c : cases) {
        levelWriter level = OpenBoard();
        level.entity(1, 2, 2);
        Play(level);
        const int32_t slot = Launch(7, 12.5, 12.5, c.heading);
        // From the middle to 0.2 before an edge is 12.3, reached on the 137th tick. The 13 ticks
        // left are well short of the 81 after which a splat's slot is freed, so the splat can
        // still be read.
        Ticks(150);
        EXPECT_EQ(Slot(slot).frame, c.frame) << c.heading;
        EXPECT_NEAR(Slot(slot).x, c.x, 1e-4) << c.heading;
        EXPECT_NEAR(Slot(slot).z, c.z, 1e-4) << c.heading;
        EXPECT_TRUE(Slot(slot).inUse);
    }
}

// The fade counts from the splat, so it speeds up; the slot is freed on the
// 81st tick after the splat.
TEST_F(EggsTest, ASplatFadesAndIsFreed) {
    levelWriter level = WithYWall(14, "1");
    level.entity(1, 2, 2);
    Play(level);
    // The wall is on x = 13 and eggs stop at 12.8, so the first step from 12.75 to 12.84 already
    // splats. That makes the tick of the splat known, and the count below starts right after it.
    const int32_t slot = Launch(7, 12.75, 12.5, 90);
    Ticks(1);
    ASSERT_EQ(Slot(slot).frame, 8);
    EXPECT_EQ(Slot(slot).splatAlpha, 255);
    std::vector<int32_t> alphas;
    int32_t freedOn = 0;
    // The limit of 100 ends the loop if the slot is never freed; freedOn then stays 0 and the
    // check fails.
    for (int32_t tick = 1; tick <= 100 && freedOn == 0; ++tick) {
        Ticks(1);
        if (!Slot(slot).inUse) {
            freedOn = tick;
        }
    }
    EXPECT_EQ(freedOn, 81);
    EXPECT_EQ(Slot(slot).splatAlpha, 0);
}

TEST_F(EggsTest, PlayerEggsDefeatTheSmallEnemyAndWoundTheBoss) {
    // Halted and kept from throwing, the enemy stays at its cell's centre and adds no eggs, events
    // or sounds of its own.
    game.cheats.enemyHalt = true;
    game.cheats.noAttack = true;
    levelWriter level = OpenBoard();
    level.entity(1, 2, 2).entity(5, 14, 13);
    Play(level);
    // An enemy's centre is at 32/63 of its cell, which equals 0.5 + 0.5/63, so this z sends the
    // egg exactly through it. Twenty ticks carry an egg to x = 14.3, beyond the enemy at about
    // 13.51.
    const int32_t slot = Launch(7, 12.5, 12.5 + 0.5 / 63, 90);
    Ticks(20);
    EXPECT_EQ(Slot(2).health, 0);
    EXPECT_EQ(Slot(2).frame, 7);
    EXPECT_FALSE(Slot(slot).inUse);
    EXPECT_EQ(TakeEvents(), (std::vector<int32_t>{11}));
    EXPECT_EQ(GameEnemyCount(), 0);
    const std::vector<std::string> files = TakeFilesRead();
    EXPECT_EQ(files, (std::vector<std::string>{"Bin\\Sounds\\egg whistle.wav",
                                               "Bin\\Sounds\\egg splat.wav",
                                               "Bin\\Sounds\\defeated diduvurizo.wav"}));
    // A defeated enemy is flown through.
    const int32_t next = Launch(7, 12.5, 12.5 + 0.5 / 63, 90);
    Ticks(20);
    EXPECT_TRUE(Slot(next).inUse);
    EXPECT_GT(Slot(next).x, 14.0);
}

TEST_F(EggsTest, FiveHitsBringTheBossToZeroAndPauseEveryEffect) {
    game.cheats.enemyHalt = true;
    game.cheats.noAttack = true;
    levelWriter level = OpenBoard();
    level.entity(1, 2, 2).entity(6, 14, 13);
    Play(level);
    // This sound belongs to no egg, so it keeps playing while eggs come and go and shows when the
    // effects as a whole are paused.
    const int32_t whistle = AudioOpen("Bin\\Sounds\\egg whistle.wav", soundCategoryPlaced, true, 8);
    AudioPlay(whistle);
    std::vector<int32_t> health;
    // Each hit frees the egg, so all five launches can use the same slot. A hit takes 20 from the
    // boss's 100.
    for (int32_t hit = 0; hit < 5; ++hit) {
        Launch(7, 12.5, 12.5 + 0.5 / 63, 90);
        Ticks(20);
        health.push_back(Slot(2).health);
        EXPECT_EQ(TakeEvents(), (std::vector<int32_t>{11})) << hit;
        EXPECT_EQ(AudioGetStatus(whistle), hit < 4 ? soundStatusPlaying : soundStatusPaused) << hit;
    }
    EXPECT_EQ(health, (std::vector<int32_t>{80, 60, 40, 20, 0}));
    const std::vector<std::string> files = TakeFilesRead();
    // Only the four hits that leave the boss alive open the grunt; the fifth does not.
    EXPECT_EQ(std::count(files.begin(), files.end(), "Bin\\Sounds\\grunt scrambler.wav"), 4);
}

TEST_F(EggsTest, EnemyEggsHurtThePlayerByTheDifficultysDamage) {
    struct damageCase {
        int32_t difficulty;
        bool noDamage;
        int32_t health;
        std::vector<int32_t> events;
    };
    // The damage is 6, 8 or 10 by difficulty. With noDamage the egg is still used up and the
    // player still grunts, but health stays and no events are raised.
    const damageCase cases[] = {
        {1, false, 94, {2, 12}},
        {2, false, 92, {2, 12}},
        {3, false, 90, {2, 12}},
        {3, true, 100, {}},
    };
    for (const damageCase& c : cases) {
        GamePlay.difficulty = c.difficulty;
        game.cheats.noDamage = c.noDamage;
        levelWriter level = OpenBoard();
        level.entity(1, 13, 13);
        // Playing the level again puts health back to 100, so the cases do not add up.
        Play(level);
        const int32_t slot = Launch(8, 12.5, 14.5, 0);
        Ticks(30);
        EXPECT_EQ(TestWorld().player.health, c.health) << c.difficulty;
        EXPECT_FALSE(Slot(slot).inUse) << c.difficulty;
        EXPECT_EQ(TakeEvents(), c.events) << c.difficulty;
        const std::vector<std::string> files = TakeFilesRead();
        EXPECT_EQ(std::count(files.begin(), files.end(), "Bin\\Sounds\\grunt player.wav"), 1)
            << c.difficulty;
        game.cheats.noDamage = false;
    }
}

TEST_F(EggsTest, TheLastHitPausesTheEffectsAndAPlayingGruntIsNotRepeated) {
    levelWriter level = OpenBoard();
    level.entity(1, 13, 13);
    Play(level);
    // Set after Play, which would put health back to 100. At 6 a hit it runs 16, 10, 4 and then 0,
    // since the last hit stops at zero instead of going to -2.
    TestWorld().player.health = 16;
    Launch(8, 12.5, 13.5, 0);
    Ticks(15);
    EXPECT_EQ(TestWorld().player.health, 10);
    const int32_t voice = game.sounds.playerVoice;
    EXPECT_EQ(AudioGetStatus(voice), soundStatusPlaying);
    Launch(8, 12.5, 13.5, 0);
    Ticks(15);
    EXPECT_EQ(TestWorld().player.health, 4);
    // The same handle shows that the second hit kept the grunt already playing and did not start
    // another.
    EXPECT_EQ(game.sounds.playerVoice, voice);
    Launch(8, 12.5, 13.5, 0);
    Ticks(15);
    EXPECT_EQ(TestWorld().player.health, 0);
    EXPECT_EQ(AudioGetStatus(voice), soundStatusPaused);
}

// Own eggs never hit their thrower's side.
TEST_F(EggsTest, HitTestsByEggType) {
    levelWriter level = OpenBoard();
    level.entity(1, 13, 13).entity(5, 15, 13);
    Play(level);
    // Centre of the enemy in slot 2: column 15 starts at x = 14 and sub-position 32 of 63 adds
    // about 0.508.
    const double ex = 15 + 32 / 63.0 - 1;
    const double ez = 13 + 32 / 63.0 - 1;
    struct hitCase {
        int32_t type;
        double x;
        double z;
        int32_t hit;
    };
    // A result of -1 means the player, 0 nothing, and a positive number the enemy's slot. The
    // reach ends just before 0.25: 0.24 hits and 0.25 misses. Points off the board give 0.
    const hitCase cases[] = {
        {8, 12.5, 12.5, -1},
        {8, 12.5 + 0.24, 12.5, -1},
        {8, 12.5 + 0.25, 12.5, 0},
        {7, 12.5, 12.5, 0},
        {7, ex, ez, 2},
        {8, ex, ez, 0},
        {7, ex - 0.2, ez - 0.1, 2},
        {7, ex, ez + 0.3, 0},
        {7, -1, 12.5, 0},
        {8, 30, 12.5, 0},
    };
    for (const hitCase& c : cases) {
        EXPECT_EQ(GameEggHitTest(static_cast<entityKind>(c.type), c.x, c.z), c.hit)
            << c.type << " " << c.x << " " << c.z;
    }
}

// A player's egg hits only enemies of its own cell, the lowest live slot
// first, however near one stands across the cell's edge.
TEST_F(EggsTest, AHitTakesTheLowestLiveEnemyOfTheEggsOwnCell) {
    levelWriter level = OpenBoard();
    level.entity(1, 2, 2).entity(5, 15, 13).entity(6, 15, 13).entity(5, 16, 13);
    Play(level);
    // Moves this enemy to x = 15.0, the very edge of its cell. An egg at 14.99 is only 0.01 away
    // but in column 15, so it misses; at 15.01 it is in column 16 and hits.
    Slot(4).subX = 0;
    const double ez = 13 + 32 / 63.0 - 1;
    const entityKind egg = entityKind::playerEgg;
    EXPECT_EQ(GameEggHitTest(egg, 14.5, ez), 2);
    Slot(2).health = 0;
    EXPECT_EQ(GameEggHitTest(egg, 14.5, ez), 3);
    Slot(3).health = 0;
    EXPECT_EQ(GameEggHitTest(egg, 14.5, ez), 0);
    EXPECT_EQ(GameEggHitTest(egg, 14.99, ez), 0);
    EXPECT_EQ(GameEggHitTest(egg, 15.01, ez), 4);
}

} // namespace
