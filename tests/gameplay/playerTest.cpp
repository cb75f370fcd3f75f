// The player's tick: passes of 10 ms ticks, walking, turning, the speed
// caps, walls and board edges, enemies in the way, head bob and footsteps,
// tossing with its reload, the health and egg writers and requests made in
// the middle of a pass.
#include "game/UntGameControls.h"
#include "game/UntGameStates.h"
#include "game/UntGameTick.h"
#include "tests/support/gameWorld.h"

#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/gameUnits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int32_t keyW = 110;
constexpr int32_t keyS = 98;
constexpr int32_t keyA = 11;
constexpr int32_t keyD = 29;
constexpr int32_t keyShift = 101;
constexpr int32_t mouseRight = 121;
constexpr int32_t mouseDown = 119;
constexpr int32_t mouseLeftButton = 114;

class PlayerTest : public GamePlayTest {
  protected:
    // The player starts in the middle of the board, at (12.5, 12.5).
    void PlayFrom(levelWriter level, int32_t column = 13, int32_t row = 13) {
        level.entity(1, column, row);
        Play(level);
    }
    int32_t FootstepsIn(int32_t ticks) {
        int32_t steps = 0;
        for (int32_t i = 0; i < ticks; ++i) {
            Ticks(1);
            for (const std::string& name : TakeFilesRead()) {
                steps += name == "Bin\\Sounds\\step.wav" ? 1 : 0;
            }
        }
        return steps;
    }
};

// A pass counts whole ticks from the end of the last pass that ran any; what
// is left below 10 ms then is dropped.
TEST_F(PlayerTest, APassRunsTheWholeTicksAndDropsTheRest) {
    PlayFrom(OpenBoard());
    Set(keyW, 100);
    struct passCase {
        uint32_t ms;
        double walked;
        uint32_t reference;
    };
    const passCase cases[] = {
        {25, 0.06, 25}, {5, 0, 25}, {4, 0, 25}, {1, 0.03, 35}, {1000, 3.0, 1035}};
    for (const passCase& c : cases) {
        const double z = TestWorld().player.z;
        Pass(c.ms);
        EXPECT_NEAR(z - TestWorld().player.z, c.walked, 1e-9) << c.ms;
        EXPECT_EQ(TestWorld().player.tickReference, c.reference) << c.ms;
    }
}

TEST_F(PlayerTest, WalkingRunningStrafingAndTheCapsAt500) {
    struct moveCase {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> controls;
        double dx;
        double dz;
    };
    const moveCase cases[] = {
        {"forward", {{keyW, 100}}, 0, -3},
        {"run", {{keyW, 100}, {keyShift, 100}}, 0, -6},
        {"both cancel", {{keyW, 100}, {keyS, 100}}, 0, 0},
        {"strafe right", {{keyD, 100}}, 3, 0},
        {"strafe left", {{keyA, 100}}, -3, 0},
        {"forward at 500", {{keyW, 500}}, 0, -3},
        {"backward at 500", {{keyS, 500}}, 0, 3},
        {"strafe left at 500", {{keyA, 500}}, -3, 0},
        {"strafe right at 500", {{keyD, 500}}, 3, 0},
        {"half way", {{keyW, 50}}, 0, -1.5},
    };
    for (const moveCase& c : cases) {
        PlayFrom(OpenBoard());
        for (const auto& [code, value] : c.controls) {
            Set(code, value);
        }
        Ticks(100);
        EXPECT_NEAR(TestWorld().player.x - 12.5, c.dx, 1e-9) << c.what;
        EXPECT_NEAR(TestWorld().player.z - 12.5, c.dz, 1e-9) << c.what;
        EXPECT_FLOAT_EQ(FakeOpenAL().listenerPosition[0], static_cast<float>(TestWorld().player.x))
            << c.what;
        EXPECT_FLOAT_EQ(FakeOpenAL().listenerPosition[1],
                        static_cast<float>(TestWorld().player.bob))
            << c.what;
        EXPECT_FLOAT_EQ(FakeOpenAL().listenerPosition[2], static_cast<float>(TestWorld().player.z))
            << c.what;
        for (const auto& [code, value] : c.controls) {
            Set(code, 0);
        }
    }
}

// A mouse bound to "Backward" gives 100 a pixel; the step stays the speed.
TEST_F(PlayerTest, AMouseMovementOnBackwardStepsExactlyTheSpeed) {
    PlayFrom(OpenBoard());
    InputActionAddControl(GameControls.actions[gameActionBackward], mouseDown, 100);
    Set(mouseDown, 500);
    Ticks(1);
    EXPECT_NEAR(TestWorld().player.z, 12.53, 1e-9);
}

TEST_F(PlayerTest, TenPixelsOfMouseAtTenPercentTurnByOnePointEightDegrees) {
    PlayFrom(OpenBoard());
    Set(mouseRight, 1000);
    Ticks(1);
    EXPECT_DOUBLE_EQ(TestWorld().player.viewAngle, 1.8);
    Set(mouseRight, 0);
    // Turned right, forward walks toward larger x.
    TestWorld().player.viewAngle = 90;
    Set(keyW, 100);
    Ticks(10);
    EXPECT_NEAR(TestWorld().player.x, 12.8, 1e-9);
    EXPECT_NEAR(TestWorld().player.z, 12.5, 1e-9);
}

// Held long enough to cross the board, the player stops 0.2 short of each
// edge and never reads a cell outside it.
TEST_F(PlayerTest, TheBoardEdgesStopThePlayer) {
    struct edgeCase {
        double angle;
        double x;
        double z;
    };
    const edgeCase cases[] = {
        {0, 12.5, 0.2},  {90, 24.8, 12.5},  {180, 12.5, 24.8}, {270, 0.2, 12.5},
        {45, 24.8, 0.2}, {-135, 0.2, 24.8}, {225, 0.2, 24.8},
    };
    for (const edgeCase& c : cases) {
        PlayFrom(OpenBoard());
        TestWorld().player.viewAngle = c.angle;
        Set(keyW, 100);
        Set(keyShift, 100);
        Ticks(400);
        EXPECT_NEAR(TestWorld().player.x, c.x, 1e-9) << c.angle;
        EXPECT_NEAR(TestWorld().player.z, c.z, 1e-9) << c.angle;
        Set(keyW, 0);
        Set(keyShift, 0);
    }
}

TEST_F(PlayerTest, WallsStopThePlayerShortAndLetItSlideAlong) {
    // A y wall on x = 14 over rows 10..16 and an x wall on z = 10 over
    // columns 10..16.
    levelWriter level = OpenBoard();
    std::vector<std::string> yWalls(26, " ");
    for (int32_t r = 10; r <= 16; ++r) {
        yWalls[static_cast<size_t>(r - 1)] = std::string(14, ' ') + "1";
    }
    level.grid("y walls", yWalls);
    std::vector<std::string> xWalls(25, " ");
    xWalls[10] = std::string(9, ' ') + "1111111";
    level.grid("x walls", xWalls);
    struct wallCase {
        double angle;
        int32_t ticks;
        double x;
        double z;
    };
    const wallCase cases[] = {
        {90, 100, 13.8, 12.5},  // into the y wall
        {0, 100, 12.5, 10.2},   // into the x wall
        {45, 150, 13.8, 10.2},  // into the corner
        {120, 100, 13.8, 14.0}, // x stops at the y wall, z slides on
        {-30, 100, 11.0, 10.2}, // z stops at the x wall, x slides on
    };
    for (const wallCase& c : cases) {
        PlayFrom(level);
        TestWorld().player.viewAngle = c.angle;
        Set(keyW, 100);
        Ticks(c.ticks);
        EXPECT_NEAR(TestWorld().player.x, c.x, 1e-9) << c.angle;
        EXPECT_NEAR(TestWorld().player.z, c.z, 1e-9) << c.angle;
        Set(keyW, 0);
    }
}

TEST_F(PlayerTest, ALiveEnemyAheadBlocksADefeatedOneDoesNot) {
    game.cheats.enemyHalt = true;
    game.cheats.noAttack = true;
    for (const int32_t health : {1, 0}) {
        levelWriter level = OpenBoard();
        level.entity(5, 13, 11);
        PlayFrom(level);
        Slot(1).health = health;
        Set(keyW, 100);
        Ticks(100);
        EXPECT_NEAR(TestWorld().player.z, health > 0 ? 11.2 : 9.5, 1e-9) << health;
        Set(keyW, 0);
    }
}

TEST_F(PlayerTest, TheBobStartsOnTheFirstMovingTickAndStaysWhenStanding) {
    PlayFrom(OpenBoard());
    Set(keyW, 100);
    Ticks(1);
    EXPECT_EQ(TestWorld().player.bob, 0);
    EXPECT_EQ(TestWorld().player.bobClock, GameNow());
    Ticks(5);
    EXPECT_NEAR(TestWorld().player.bob, 0.015, 1e-9);
    Set(keyW, 0);
    Ticks(3);
    EXPECT_NEAR(TestWorld().player.bob, 0.015, 1e-9);
    EXPECT_EQ(TestWorld().player.bobClock, 0u);
    Set(keyW, 100);
    Ticks(1);
    EXPECT_NEAR(TestWorld().player.bob, 0.015, 1e-9);
    Ticks(20);
    EXPECT_LE(TestWorld().player.bob, 0.03);
    EXPECT_EQ(TestWorld().player.bobDirection, -1);
}

// A footstep at each low point of the bob: about every 0.4 s walking and
// 0.2 s running (each turn of the bob costs one tick).
TEST_F(PlayerTest, FootstepsFollowTheBob) {
    PlayFrom(OpenBoard(), 13, 25);
    Set(keyW, 100);
    EXPECT_EQ(FootstepsIn(32), 0);
    EXPECT_EQ(FootstepsIn(1), 1);
    EXPECT_EQ(FootstepsIn(41), 0);
    EXPECT_EQ(FootstepsIn(1), 1);
    Set(keyShift, 100);
    EXPECT_EQ(FootstepsIn(21), 0);
    EXPECT_EQ(FootstepsIn(1), 1);
    EXPECT_EQ(FootstepsIn(220), 10);
}

// A pass after a long stall moves the bob by the whole time at once; the
// swing is taken back and forth until it is spent.
TEST_F(PlayerTest, ALongStallEndsTheBobLoop) {
    PlayFrom(OpenBoard());
    Set(keyW, 100);
    Ticks(1);
    Pass(200000);
    EXPECT_LE(std::abs(TestWorld().player.bob), 0.03 + 1e-9);
    EXPECT_TRUE(TestWorld().player.bobDirection == 1 || TestWorld().player.bobDirection == -1);
}

TEST_F(PlayerTest, HoldingTossEggTossesEveryReloadWhileEggsLast) {
    PlayFrom(OpenBoard());
    Set(mouseLeftButton, 100);
    std::vector<uint32_t> tossTimes;
    std::vector<int32_t> events;
    for (int32_t i = 0; i < 150; ++i) {
        Ticks(1);
        const std::vector<int32_t> tick = TakeEvents();
        if (!tick.empty()) {
            tossTimes.push_back(GameNow());
            events.insert(events.end(), tick.begin(), tick.end());
        }
    }
    EXPECT_EQ(tossTimes, (std::vector<uint32_t>{10, 410, 810}));
    EXPECT_EQ(events, (std::vector<int32_t>{10, 5, 10, 5, 10, 5}));
    EXPECT_EQ(TestWorld().player.eggs, 0);
    const int32_t first = TestWorld().level.entityCount + 1;
    for (int32_t i = first; i < first + 3; ++i) {
        EXPECT_EQ(Slot(i).type, entityKind::playerEgg);
        EXPECT_TRUE(Slot(i).inUse);
    }
    EXPECT_FALSE(Slot(first + 3).inUse);
}

// A click pressed and released between two passes has left the button up
// when the first tick looks: its press tosses all the same, once however
// many clicks the pass holds, and only when the reload has passed.
TEST_F(PlayerTest, AClickBetweenTwoPassesTossesOnce) {
    PlayFrom(OpenBoard());
    const auto clicks = [this](int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            Set(mouseLeftButton, 100);
            Set(mouseLeftButton, 0);
        }
    };
    const struct {
        int32_t clicks;
        uint32_t ms;
        std::vector<int32_t> events;
        int32_t eggs;
    } passes[] = {
        {1, 50, {10, 5}, 2}, // tossed at 50: reloaded at 450
        {2, 50, {}, 2},      {0, 350, {6}, 2}, {2, 50, {10, 5}, 1}, {0, 50, {}, 1},
    };
    for (const auto& pass : passes) {
        clicks(pass.clicks);
        Pass(pass.ms);
        EXPECT_EQ(TakeEvents(), pass.events) << GameNow();
        EXPECT_EQ(TestWorld().player.eggs, pass.eggs) << GameNow();
    }
}

TEST_F(PlayerTest, TheHandIsFullAgainOnceTheReloadHasPassed) {
    PlayFrom(OpenBoard());
    Set(mouseLeftButton, 100);
    Ticks(1);
    const entity& egg = Slot(TestWorld().level.entityCount + 1);
    EXPECT_EQ(egg.frame, 1);
    EXPECT_EQ(egg.nextFrameTime, 10u + 167);
    EXPECT_FLOAT_EQ(egg.x, 12.5f);
    EXPECT_EQ(TakeFilesRead(), (std::vector<std::string>{"Bin\\Sounds\\egg whistle.wav"}));
    Set(mouseLeftButton, 0);
    EXPECT_EQ(TakeEvents(), (std::vector<int32_t>{10, 5}));
    Ticks(39);
    EXPECT_TRUE(TakeEvents().empty());
    Ticks(1);
    EXPECT_EQ(GameNow(), 410u);
    EXPECT_EQ(TakeEvents(), (std::vector<int32_t>{6}));
    EXPECT_FALSE(TestWorld().player.handEmpty);
}

TEST_F(PlayerTest, NoEggsNoFreeSlotAndEndlessEggs) {
    struct tossCase {
        const char* what;
        int32_t eggs;
        bool endless;
        bool slotsBusy;
        int32_t eggsAfter;
        std::vector<int32_t> events;
    };
    const tossCase cases[] = {
        {"no eggs", 0, false, false, 0, {}},
        {"slots busy", 3, false, true, 3, {}},
        {"endless", 12, true, false, 12, {5}},
    };
    for (const tossCase& c : cases) {
        PlayFrom(OpenBoard());
        game.cheats.endlessEggs = c.endless;
        TestWorld().player.eggs = c.eggs;
        TestWorld().player.handEmpty = true;
        if (c.slotsBusy) {
            for (int32_t i = TestWorld().level.entityCount + 1; i <= levelSlotCount; ++i) {
                Slot(i) = {
                    .type = entityKind::enemyEgg, .frame = 5, .inUse = true, .splatAlpha = 255};
                Slot(i).timestamp = GameNow();
            }
        }
        GamePlayerTossEgg();
        EXPECT_EQ(TestWorld().player.eggs, c.eggsAfter) << c.what;
        EXPECT_EQ(TakeEvents(), c.events) << c.what;
        game.cheats.endlessEggs = false;
    }
}

TEST_F(PlayerTest, HealthAndEggsAreClampedAndTheFlashComesWithALoss) {
    PlayFrom(OpenBoard());
    struct clampCase {
        int32_t before;
        int32_t set;
        int32_t after;
        std::vector<int32_t> events;
    };
    const clampCase health[] = {
        {50, 120, 100, {12}}, {50, -5, 0, {2, 12}}, {50, 50, 50, {12}}, {50, 49, 49, {2, 12}}};
    for (const clampCase& c : health) {
        TestWorld().player.health = c.before;
        GamePlayerSetHealth(c.set);
        EXPECT_EQ(TestWorld().player.health, c.after) << c.set;
        EXPECT_EQ(TakeEvents(), c.events) << c.set;
    }
    const clampCase eggs[] = {{3, 15, 12, {10}}, {3, -1, 0, {10}}};
    for (const clampCase& c : eggs) {
        TestWorld().player.eggs = c.before;
        GamePlayerSetEggs(c.set);
        EXPECT_EQ(TestWorld().player.eggs, c.after) << c.set;
        EXPECT_EQ(TakeEvents(), c.events) << c.set;
    }
    // Without a HUD only the flash is sent, to nobody.
    game.scripts.hud = 0;
    GamePlayerSetEggs(5);
    GamePlayerSetHealth(10);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(TestWorld().player.eggs, 5);
}

// A request made by a tick waits until the update routine has ended, so the
// pass still runs its remaining ticks; once the Escape has asked for the
// options screen, they no longer move the player.
TEST_F(PlayerTest, RequestsMidPassTakeEffectAfterThePass) {
    StateSetUpdateHandler(gameStatePlaying, GameUpdate);
    struct requestCase {
        int32_t code;
        int32_t state;
        double walked;
    };
    const requestCase cases[] = {{90, gameStatePaused, 0.09},
                                 {105, gameStateCheat, 0.09},
                                 {36, gameStateOptions, 0.03},
                                 {69, gameStatePlaying, 0.09}};
    for (const requestCase& c : cases) {
        PlayFrom(OpenBoard());
        Set(keyW, 100);
        Set(c.code, 100);
        Set(c.code, 0);
        clock.advance(30);
        StateUpdate();
        EXPECT_EQ(StateGetCurrent(), c.state) << c.code;
        EXPECT_NEAR(TestWorld().player.z, 12.5 - c.walked, 1e-9) << c.code;
        Set(keyW, 0);
    }
}

// The Escape and a mouse movement reaching one pass: the movement made
// after the release is the options screen's and leaves the heading as it
// was; one made before it still turns the player.
TEST_F(PlayerTest, AMovementAfterTheEscapeDoesNotTurnThePlayer) {
    StateSetUpdateHandler(gameStatePlaying, GameUpdate);
    constexpr int32_t escape = 36;
    struct orderCase {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> controls;
        double angle;
    };
    const orderCase cases[] = {
        {"after the release", {{escape, 100}, {escape, 0}, {mouseRight, 50900}}, 0},
        {"between press and release", {{escape, 100}, {mouseRight, 1000}, {escape, 0}}, 1.8},
        {"before the press", {{mouseRight, 1000}, {escape, 100}, {escape, 0}}, 1.8},
    };
    for (const orderCase& c : cases) {
        PlayFrom(OpenBoard());
        for (const auto& [code, value] : c.controls) {
            Set(code, value);
        }
        clock.advance(30);
        StateUpdate();
        EXPECT_EQ(StateGetCurrent(), gameStateOptions) << c.what;
        EXPECT_DOUBLE_EQ(TestWorld().player.viewAngle, c.angle) << c.what;
    }
}

TEST_F(PlayerTest, TheInfoReadoutIsSentEveryPass) {
    PlayFrom(OpenBoard());
    game.cheats.infoReadout = true;
    Pass(0);
    Pass(25);
    EXPECT_EQ(TakeEvents(), (std::vector<int32_t>{13, 13}));
}

} // namespace
