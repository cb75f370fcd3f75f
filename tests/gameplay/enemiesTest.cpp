// Enemies: the walking budget of each difficulty, choosing targets, dead
// ends, turning back before an occupied cell, the halt and no-attack cheats,
// animation, throws and their fans, taunts and the line of sight.
#include "game/UntGameStates.h"
#include "game/UntGameTick.h"
#include "tests/support/gameWorld.h"

#include "tests/support/gameUnits.h"
#include "tools/writers/wavBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double degree = std::numbers::pi / 180;

class EnemiesTest : public GamePlayTest {
  protected:
    // Where the enemy of slot 1 has got to along z, in 64ths of a cell.
    static int32_t ProgressZ() { return Slot(1).row * 64 + Slot(1).subZ; }
    static int32_t ProgressX() { return Slot(1).column * 64 + Slot(1).subX; }
    // Egg slots in use, in slot order.
    static std::vector<int32_t> Eggs() {
        std::vector<int32_t> eggs;
        for (int32_t i = TestWorld().level.entityCount + 1; i <= levelSlotCount; ++i) {
            if (Slot(i).inUse) {
                eggs.push_back(i);
            }
        }
        return eggs;
    }
    // A level with an enemy of type in slot 1 at (enemyColumn, enemyRow),
    // the player at (column, row), and rows of y walls given as map lines.
    void PlayWith(int32_t type, int32_t enemyColumn, int32_t enemyRow, int32_t column, int32_t row,
                  const std::vector<std::string>& yWalls = {},
                  const std::map<char, std::string>& legend = {}) {
        levelWriter level = OpenBoard();
        if (!yWalls.empty()) {
            level.grid("y walls", yWalls, legend);
        }
        level.entity(type, enemyColumn, enemyRow).entity(1, column, row);
        Play(level);
    }
};

// Ticks add 1 to the budget and each whole step cost buys one step; the
// first step at a cell centre only chooses the target.
TEST_F(EnemiesTest, TheStepCostsOfTheDifficultiesIn17And18Ticks) {
    game.cheats.noAttack = true;
    struct costCase {
        int32_t difficulty;
        int32_t type;
        int32_t after17;
        int32_t after18;
    };
    const costCase cases[] = {
        {1, 5, 17, 18}, {2, 5, 19, 21}, {3, 5, 22, 24},
        {1, 6, 34, 36}, {2, 6, 39, 41}, {3, 6, 44, 47},
    };
    for (const costCase& c : cases) {
        GamePlay.difficulty = c.difficulty;
        // Frame 1, then the first candidate: toward smaller z.
        GameRandomScript({0, 0});
        PlayWith(c.type, 13, 20, 1, 1);
        const int32_t start = ProgressZ();
        Ticks(17);
        EXPECT_EQ(start - ProgressZ() + 1, c.after17) << c.difficulty << " " << c.type;
        Ticks(1);
        EXPECT_EQ(start - ProgressZ() + 1, c.after18) << c.difficulty << " " << c.type;
    }
}

TEST_F(EnemiesTest, TheTargetIsARandomOpenNeighbourButNotThePreviousCell) {
    game.cheats.noAttack = true;
    struct choiceCase {
        int32_t draw;
        int32_t column;
        int32_t row;
    };
    // Candidates in their order: smaller z, larger z, smaller x, larger x.
    const choiceCase cases[] = {{0, 13, 12}, {1, 13, 14}, {2, 12, 13}, {3, 14, 13}};
    for (const choiceCase& c : cases) {
        GameRandomScript({0, c.draw});
        PlayWith(5, 13, 13, 1, 1);
        Ticks(1);
        EXPECT_EQ(Slot(1).targetColumn, c.column) << c.draw;
        EXPECT_EQ(Slot(1).targetRow, c.row) << c.draw;
        EXPECT_EQ(Slot(1).previousColumn, 13);
        EXPECT_EQ(Slot(1).previousRow, 13);
        EXPECT_EQ(Slot(1).subZ, 32);
    }
    // From a corner of the board only the two inner neighbours are offered.
    GameRandomScript({0, 1});
    PlayWith(5, 25, 25, 1, 1);
    Ticks(1);
    EXPECT_EQ(Slot(1).targetColumn, 24);
    EXPECT_EQ(Slot(1).targetRow, 25);
}

// A corridor along z closed at both ends: the enemy walks to the far end,
// finds no way on and turns back toward the cell it came from.
TEST_F(EnemiesTest, ADeadEndTurnsTheEnemyBack) {
    game.cheats.noAttack = true;
    levelWriter level = OpenBoard();
    std::vector<std::string> yWalls(26, " ");
    yWalls[12] = yWalls[13] = std::string(12, ' ') + "11";
    level.grid("y walls", yWalls);
    std::vector<std::string> xWalls(25, " ");
    xWalls[12] = xWalls[14] = std::string(12, ' ') + "1";
    level.grid("x walls", xWalls);
    level.entity(5, 13, 13).entity(1, 1, 1);
    GameRandomScript({0});
    Play(level);
    Ticks(1);
    EXPECT_EQ(Slot(1).targetRow, 14);
    Ticks(64);
    EXPECT_EQ(Slot(1).row, 14);
    EXPECT_EQ(Slot(1).subZ, 32);
    Ticks(1);
    EXPECT_EQ(Slot(1).targetRow, 13);
    EXPECT_EQ(Slot(1).previousRow, 14);
    Ticks(64);
    EXPECT_EQ(Slot(1).row, 13);
    EXPECT_EQ(Slot(1).subZ, 32);
}

// The player's cell is never entered: at the edge the enemy turns at 62 (or
// 1), walks back to its centre and chooses again.
TEST_F(EnemiesTest, AnOccupiedCellTurnsTheEnemyBackAtTheEdge) {
    game.cheats.noAttack = true;
    struct edgeCase {
        int32_t draw;
        int32_t playerRow;
        int32_t ticksToEdge;
        int32_t edge;
        int32_t turnedAt;
        int32_t ticksBack;
    };
    const edgeCase cases[] = {{1, 14, 32, 63, 62, 30}, {0, 12, 33, 0, 1, 31}};
    for (const edgeCase& c : cases) {
        // Frame, the way toward the player, then smaller x.
        GameRandomScript({0, c.draw, 2});
        PlayWith(5, 13, 13, 13, c.playerRow);
        Ticks(c.ticksToEdge);
        EXPECT_EQ(Slot(1).subZ, c.edge) << c.playerRow;
        Ticks(1);
        EXPECT_EQ(Slot(1).row, 13);
        EXPECT_EQ(Slot(1).subZ, c.turnedAt);
        EXPECT_EQ(Slot(1).targetRow, 13);
        Ticks(c.ticksBack);
        EXPECT_EQ(Slot(1).subZ, 32);
        Ticks(1);
        EXPECT_EQ(Slot(1).previousRow, 13);
        EXPECT_EQ(Slot(1).targetColumn, 12);
    }
}

TEST_F(EnemiesTest, PlumbsHaltsTheEnemiesAndQuiverStopsTheirThrows) {
    game.cheats.enemyHalt = true;
    GameRandomScript({0});
    PlayWith(5, 13, 13, 13, 16);
    Ticks(100);
    EXPECT_EQ(Slot(1).subZ, 32);
    EXPECT_EQ(Slot(1).row, 13);
    // Halted, it still throws: the egg has found the player.
    EXPECT_EQ(TestWorld().player.health, 94);

    game.cheats.noAttack = true;
    GameRandomScript({0});
    PlayWith(5, 13, 13, 13, 16);
    Ticks(200);
    EXPECT_LE(Slot(1).frame, 4);
    EXPECT_TRUE(Eggs().empty());
    EXPECT_EQ(TestWorld().player.health, 100);
}

TEST_F(EnemiesTest, WalkingFramesChangeEvery167ms) {
    game.cheats.noAttack = true;
    game.cheats.enemyHalt = true;
    GameRandomScript({2});
    PlayWith(5, 13, 13, 1, 1);
    EXPECT_EQ(Slot(1).frame, 3);
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < 70; ++i) {
        Ticks(1);
        if (frames.empty() || frames.back() != Slot(1).frame) {
            frames.push_back(Slot(1).frame);
        }
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{3, 4, 1, 2, 3}));
    // After a stall the frames skipped are counted.
    const uint32_t next = Slot(1).nextFrameTime;
    const int32_t frame = Slot(1).frame;
    Pass(next - GameNow() + 2 * 167);
    EXPECT_EQ(Slot(1).frame, (frame + 2) % 4 + 1);
}

// Seen at once: frame 5 for 250 ms, then frame 6 throws, then back to
// walking; the next throw waits for the delay.
TEST_F(EnemiesTest, ASmallEnemyThrowsOneEggAtThePlayerOnFrameSix) {
    game.cheats.enemyHalt = true;
    GamePlay.difficulty = 2;
    GameRandomScript({0, 0});
    PlayWith(5, 13, 13, 16, 17);
    Ticks(1);
    EXPECT_EQ(Slot(1).frame, 5);
    Ticks(24);
    EXPECT_TRUE(Eggs().empty());
    Ticks(1);
    EXPECT_EQ(Slot(1).frame, 6);
    ASSERT_EQ(Eggs().size(), 1u);
    const entity& egg = Slot(Eggs()[0]);
    EXPECT_EQ(egg.type, entityKind::enemyEgg);
    EXPECT_EQ(egg.frame, 1);
    const double ex = 13 + 32 / 63.0 - 1;
    EXPECT_NEAR(egg.heading, std::atan2(15.5 - ex, ex - 16.5), 1e-6);
    EXPECT_EQ(Slot(1).nextAttackTime, GameNow() + 800);
    const std::vector<std::string> opened = TakeFilesRead();
    EXPECT_NE(std::find(opened.begin(), opened.end(), "Bin\\Sounds\\egg whistle.wav"),
              opened.end());
    Ticks(25);
    EXPECT_EQ(Slot(1).frame, 1);
}

TEST_F(EnemiesTest, TheBossOnHardThrowsAFanOfFiveCentredOnThePlayer) {
    game.cheats.enemyHalt = true;
    GamePlay.difficulty = 3;
    // Frame, no taunt (0 of 0..3), then fan draw 2: five eggs.
    GameRandomScript({0, 0, 2});
    PlayWith(6, 13, 13, 13, 20);
    Ticks(26);
    const std::vector<int32_t> eggs = Eggs();
    ASSERT_EQ(eggs.size(), 5u);
    const double ex = 13 + 32 / 63.0 - 1;
    const double toPlayer = std::atan2(12.5 - ex, ex - 19.5);
    for (size_t k = 0; k < eggs.size(); ++k) {
        EXPECT_NEAR(Slot(eggs[k]).heading, toPlayer + (static_cast<double>(k) - 2) * 10 * degree,
                    1e-6)
            << k;
    }
}

TEST_F(EnemiesTest, FanSizesOfTheBoss) {
    game.cheats.enemyHalt = true;
    struct fanCase {
        int32_t difficulty;
        int32_t draw;
        size_t eggs;
    };
    const fanCase cases[] = {{1, 0, 1}, {1, 1, 3}, {2, 1, 3}, {3, 0, 1}, {3, 1, 3}, {3, 2, 5}};
    for (const fanCase& c : cases) {
        GamePlay.difficulty = c.difficulty;
        GameRandomScript({0, 0, c.draw});
        PlayWith(6, 13, 13, 13, 20);
        Ticks(26);
        EXPECT_EQ(Eggs().size(), c.eggs) << c.difficulty << " " << c.draw;
    }
}

// The chance is drawn only while the enemy is silent; a 1 plays taunt n.
TEST_F(EnemiesTest, TauntsOfBothKinds) {
    game.cheats.enemyHalt = true;
    struct tauntCase {
        int32_t type;
        std::vector<int32_t> draws;
        std::string file;
    };
    const tauntCase cases[] = {
        {5, {0, 1, 2}, "Bin\\Sounds\\taunt macchicken3.ogg"},
        {5, {0, 2}, ""},
        {6, {0, 1, 0, 0}, "Bin\\Sounds\\taunt scrambler1.ogg"},
        {6, {0, 3, 0}, ""},
    };
    for (const tauntCase& c : cases) {
        GameRandomScript(c.draws);
        PlayWith(c.type, 13, 13, 13, 20);
        if (!c.file.empty()) {
            folders.writeFile(folders.programFolder() + "Bin/Sounds/" + c.file.substr(11),
                              WavMono(22050, WavRamp(200)));
        }
        Ticks(26);
        std::vector<std::string> taunts;
        for (const std::string& name : TakeFilesRead()) {
            if (name.find("taunt") != std::string::npos) {
                taunts.push_back(name);
            }
        }
        EXPECT_EQ(taunts,
                  c.file.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.file})
            << c.file;
    }
}

// A wall higher than 30 between neighbouring columns is a single crossed
// line and is not looked at; two columns away it hides the player.
TEST_F(EnemiesTest, SightThroughOneCrossedLineButNotTwo) {
    game.cheats.enemyHalt = true;
    struct sightCase {
        int32_t enemyColumn;
        std::string wallHeight;
        bool seen;
    };
    const sightCase cases[] = {
        {14, "1.31", true},  {15, "1.31", false}, {15, "1.30", true},
        {15, "1.64", false}, {16, "1.31", false},
    };
    for (const sightCase& c : cases) {
        std::vector<std::string> yWalls(26, " ");
        // The wall on x = 13, in the player's row 13.
        yWalls[12] = std::string(13, ' ') + "w";
        GameRandomScript({0});
        PlayWith(5, c.enemyColumn, 13, 13, 13, yWalls, {{'w', c.wallHeight}});
        EXPECT_EQ(GameEnemySeesPlayer(1), c.seen) << c.enemyColumn << " " << c.wallHeight;
    }
}

// Straight along z the line has no slope; the walls it crosses still hide
// the player.
TEST_F(EnemiesTest, SightStraightAlongZMeetsTheWallsOfItsColumn) {
    levelWriter level = OpenBoard();
    std::vector<std::string> xWalls(25, " ");
    xWalls[15] = std::string(12, ' ') + "1";
    level.grid("x walls", xWalls);
    level.entity(1, 13, 20).entity(5, 13, 10);
    GameRandomScript({0});
    Play(level);
    Slot(2).subX = 32;
    TestWorld().player.x = 13 + 32 / 63.0 - 1;
    EXPECT_FALSE(GameEnemySeesPlayer(2));
    TestWorld().player.z = 14.5;
    EXPECT_TRUE(GameEnemySeesPlayer(2));
}

TEST_F(EnemiesTest, SeenNextToAWallTheEggsSplatOnIt) {
    game.cheats.enemyHalt = true;
    std::vector<std::string> yWalls(26, " ");
    yWalls[12] = std::string(13, ' ') + "1";
    GameRandomScript({0, 0});
    PlayWith(5, 14, 13, 13, 13, yWalls);
    Ticks(26);
    ASSERT_EQ(Eggs().size(), 1u);
    const int32_t egg = Eggs()[0];
    Ticks(10);
    EXPECT_EQ(Slot(egg).frame, 6);
    EXPECT_NEAR(Slot(egg).x, 13.2, 1e-5);
    EXPECT_EQ(TestWorld().player.health, 100);
}

TEST_F(EnemiesTest, TheEnemyCountAndCellOccupants) {
    levelWriter level = OpenBoard();
    level.entity(1, 2, 2).entity(5, 4, 4).entity(6, 4, 4).entity(5, 6, 6).entity(3, 8, 8);
    Play(level);
    EXPECT_EQ(GameEnemyCount(), 3);
    EXPECT_EQ(GameCellOccupant(2, 2), -1);
    EXPECT_EQ(GameCellOccupant(4, 4), 2);
    Slot(2).health = 0;
    EXPECT_EQ(GameCellOccupant(4, 4), 3);
    EXPECT_EQ(GameCellOccupant(8, 8), 0);
    EXPECT_EQ(GameEnemyCount(), 2);
    for (const auto& [column, row] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {26, 4}, {4, 0}, {4, 26}, {-7, 300}}) {
        EXPECT_EQ(GameCellOccupant(column, row), 0);
    }
}

} // namespace
