// The levels the build ships read without an error, each playable on every
// difficulty, and the practice corridors face the player with the enemy.
#include "tests/level/levelFixture.h"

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

} // namespace
