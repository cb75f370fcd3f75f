// The levels the build ships read without an error, each playable on every
// difficulty, the practice corridors face the player with the enemy, and
// the first level starts gently.
#include "tests/level/levelFixture.h"

#include "game/UntGameTick.h"

#include <algorithm>
#include <filesystem>

namespace {

using ShippedLevels = LevelTest;

TEST_F(ShippedLevels, EachReadsCleanlyWithAStartAndAnEnemyOnEveryDifficulty) {
    std::filesystem::copy(ZUK_CONTENT_TREE, folders.programFolder(),
                          std::filesystem::copy_options::recursive);
    for (int32_t level : {1, 2, 91, 92}) {
        std::string name = "Bin\\Levels\\Level" + std::to_string(level) + "\\Level.lev";
        EXPECT_EQ(LevelOpen(name), 0) << name;
        EXPECT_EQ(TestWorld().level.type, level == 2 || level == 92 ? 0 : 1) << name;
        for (char letter : std::string("EMH")) {
            bool start = false, enemy = false;
            for (int32_t i = 1; i <= TestWorld().level.entityCount; ++i) {
                const entity& e = TestWorld().level.entities[size_t(i)];
                if (e.difficulty.find(letter) == std::string::npos) continue;
                start = start || e.type == entityKind::playerStart;
                enemy = enemy || IsEnemy(e);
                EXPECT_GT(TestWorld().level.floor[e.row][e.column].surface, 0)
                    << name << " entity " << i;
            }
            EXPECT_TRUE(start && enemy) << name << " " << letter;
        }
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ShippedLevels, PracticeFacesTheEnemyDownAStraightCorridorWithACartonBehind) {
    std::filesystem::copy(ZUK_CONTENT_TREE, folders.programFolder(),
                          std::filesystem::copy_options::recursive);
    for (auto [level, enemyType] :
         {std::pair{91, entityKind::smallEnemy}, std::pair{92, entityKind::boss}}) {
        ASSERT_EQ(LevelOpen("Bin\\Levels\\Level" + std::to_string(level) + "\\Level.lev"), 0);
        const entity* start = nullptr;
        const entity* enemy = nullptr;
        const entity* carton = nullptr;
        for (int32_t i = 1; i <= TestWorld().level.entityCount; ++i) {
            const entity& e = TestWorld().level.entities[size_t(i)];
            if (e.type == entityKind::playerStart) start = &e;
            if (e.type == enemyType) enemy = &e;
            if (e.type == entityKind::eggCarton) carton = &e;
        }
        ASSERT_TRUE(start && enemy && carton) << level;
        // Angle 0 looks toward smaller z: the enemy is up the same column, the carton one cell
        // back.
        EXPECT_EQ(enemy->column, start->column);
        EXPECT_LT(enemy->row, start->row);
        EXPECT_EQ(carton->column, start->column);
        EXPECT_EQ(carton->row, start->row + 1);
        for (int32_t row = enemy->row + 1; row <= start->row; ++row) {
            EXPECT_EQ(TestWorld().level.xWalls[row][start->column].surface, 0)
                << level << " row " << row;
        }
    }
}

// The cells next to (column, row) that a hen can walk to: no wall between,
// on the board, and not the player's cell.
std::vector<std::pair<int32_t, int32_t>> WalkableNeighbours(int32_t column, int32_t row,
                                                            std::pair<int32_t, int32_t> player) {
    const levelData& level = TestWorld().level;
    const std::pair<int32_t, int32_t> sides[] = {
        {column, row - 1}, {column, row + 1}, {column - 1, row}, {column + 1, row}};
    const bool walls[] = {level.xWalls[size_t(row)][size_t(column)].surface > 0,
                          row == 25 || level.xWalls[size_t(row + 1)][size_t(column)].surface > 0,
                          level.yWalls[size_t(row)][size_t(column)].surface > 0,
                          column == 25 ||
                              level.yWalls[size_t(row)][size_t(column + 1)].surface > 0};
    std::vector<std::pair<int32_t, int32_t>> open;
    for (size_t i = 0; i < 4; ++i) {
        auto [c, r] = sides[i];
        if (!walls[i] && c >= 1 && r >= 1 && sides[i] != player) open.push_back(sides[i]);
    }
    return open;
}

// The first level starts gently: no hen sees the start as it begins, and on
// Easy the one hen comes down the passage that the start looks up. With the
// player standing at the start the hen's whole world is that passage, a way
// without branches, and it can see the player only from the start's own
// column ahead, where the player's eggs fly: the end-to-end journey's route.
TEST_F(ShippedLevels, LevelOneStartsOutOfSightWithTheEasyHensOnlyWayAheadOfTheStart) {
    std::filesystem::copy(ZUK_CONTENT_TREE, folders.programFolder(),
                          std::filesystem::copy_options::recursive);
    ASSERT_EQ(LevelOpen("Bin\\Levels\\Level1\\Level.lev"), 0);
    levelData& level = TestWorld().level;
    const entity* start = nullptr;
    std::vector<const entity*> cartons;
    std::vector<int32_t> easyHens;
    for (int32_t i = 1; i <= level.entityCount; ++i) {
        const entity& e = level.entities[size_t(i)];
        if (e.type == entityKind::playerStart) start = &e;
        if (e.type == entityKind::eggCarton) cartons.push_back(&e);
        if (IsEnemy(e) && e.difficulty.find('E') != std::string::npos) easyHens.push_back(i);
    }
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(std::any_of(cartons.begin(), cartons.end(), [&](const entity* carton) {
        return carton->column == start->column && carton->row == start->row + 1;
    })) << "no carton behind the start";
    TestWorld().player.x = start->column - 0.5;
    TestWorld().player.z = start->row - 0.5;
    for (int32_t i = 1; i <= level.entityCount; ++i) {
        EXPECT_FALSE(IsEnemy(level.entities[size_t(i)]) && GameEnemySeesPlayer(i)) << i;
    }
    ASSERT_EQ(easyHens.size(), 1u);
    entity& hen = level.entities[size_t(easyHens[0])];
    const std::pair<int32_t, int32_t> player{start->column, start->row};
    std::vector<std::pair<int32_t, int32_t>> todo{{hen.column, hen.row}}, seen = todo;
    int32_t seeing = 0;
    while (!todo.empty()) {
        auto [column, row] = todo.back();
        todo.pop_back();
        const std::vector<std::pair<int32_t, int32_t>> next =
            WalkableNeighbours(column, row, player);
        EXPECT_LE(next.size(), 2u) << "a branch at column " << column << ", row " << row;
        for (const auto& cell : next) {
            if (std::find(seen.begin(), seen.end(), cell) == seen.end()) {
                seen.push_back(cell);
                todo.push_back(cell);
            }
        }
        hen.column = uint8_t(column);
        hen.row = uint8_t(row);
        if (GameEnemySeesPlayer(easyHens[0])) {
            ++seeing;
            EXPECT_TRUE(column == start->column && row < start->row)
                << "seen from column " << column << ", row " << row;
        }
    }
    EXPECT_GE(seeing, 5);
}

} // namespace
