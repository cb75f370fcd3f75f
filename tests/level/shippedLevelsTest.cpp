// The levels the build ships read without an error, each playable on every
// difficulty, the practice corridors face the player with the enemy, the
// first level starts gently, and the second keeps its Easy Scrambler in the
// line of the player's eggs.
#include "tests/level/levelFixture.h"

#include "game/UntGameTick.h"

#include <algorithm>
#include <filesystem>

namespace {

// The game folder the build made, in the test's program folder.
class ShippedLevels : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        std::filesystem::copy(ZUK_CONTENT_TREE, folders.programFolder(),
                              std::filesystem::copy_options::recursive);
    }
};

TEST_F(ShippedLevels, EachReadsCleanlyWithAStartAndAnEnemyOnEveryDifficulty) {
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

using cell = std::pair<int32_t, int32_t>;

// The cells an enemy can walk to from where it stands while the player
// stands in the given cell (column, row), and those of them with more than
// two ways on: an enemy's choice is free only there.
struct enemyWorld {
    std::vector<cell> cells;
    std::vector<cell> branches;
};

enemyWorld EnemyWorld(const entity& enemy, cell player) {
    enemyWorld world;
    std::vector<cell> todo{{enemy.column, enemy.row}};
    world.cells = todo;
    while (!todo.empty()) {
        auto [column, row] = todo.back();
        todo.pop_back();
        const std::vector<cell> next = WalkableNeighbours(column, row, player);
        if (next.size() > 2) world.branches.push_back({column, row});
        for (const cell& on : next) {
            if (std::find(world.cells.begin(), world.cells.end(), on) == world.cells.end()) {
                world.cells.push_back(on);
                todo.push_back(on);
            }
        }
    }
    return world;
}

// Opens a shipped level: its first player start (none when it does not
// open) and the indexes of its enemies on Easy.
const entity* OpenedStart(int32_t number, std::vector<int32_t>& easyEnemies) {
    if (LevelOpen("Bin\\Levels\\Level" + std::to_string(number) + "\\Level.lev") != 0) {
        return nullptr;
    }
    const levelData& level = TestWorld().level;
    const entity* start = nullptr;
    for (int32_t i = 1; i <= level.entityCount; ++i) {
        const entity& e = level.entities[size_t(i)];
        if (e.type == entityKind::playerStart && start == nullptr) start = &e;
        if (IsEnemy(e) && e.difficulty.find('E') != std::string::npos) easyEnemies.push_back(i);
    }
    return start;
}

bool CartonAt(cell at) {
    const levelData& level = TestWorld().level;
    for (int32_t i = 1; i <= level.entityCount; ++i) {
        const entity& e = level.entities[size_t(i)];
        if (e.type == entityKind::eggCarton && e.column == at.first && e.row == at.second) {
            return true;
        }
    }
    return false;
}

// The first level starts gently: no hen sees the start as it begins, and on
// Easy the one hen comes down the passage that the start looks up. With the
// player standing at the start the hen's whole world is that passage, a way
// without branches, and it can see the player only from the start's own
// column ahead, where the player's eggs fly: the end-to-end journey's route.
TEST_F(ShippedLevels, LevelOneStartsOutOfSightWithTheEasyHensOnlyWayAheadOfTheStart) {
    std::vector<int32_t> easyHens;
    const entity* start = OpenedStart(1, easyHens);
    ASSERT_NE(start, nullptr);
    levelData& level = TestWorld().level;
    EXPECT_TRUE(CartonAt({start->column, start->row + 1})) << "no carton behind the start";
    TestWorld().player.x = start->column - 0.5;
    TestWorld().player.z = start->row - 0.5;
    for (int32_t i = 1; i <= level.entityCount; ++i) {
        EXPECT_FALSE(IsEnemy(level.entities[size_t(i)]) && GameEnemySeesPlayer(i)) << i;
    }
    ASSERT_EQ(easyHens.size(), 1u);
    entity& hen = level.entities[size_t(easyHens[0])];
    const enemyWorld world = EnemyWorld(hen, {start->column, start->row});
    EXPECT_TRUE(world.branches.empty())
        << "a branch at column " << world.branches[0].first << ", row " << world.branches[0].second;
    int32_t seeing = 0;
    for (auto [column, row] : world.cells) {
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

// The second level on Easy: the Scrambler alone, at the far end of a long
// straight barn whose door is the start. Backing from the start onto the
// carton behind it, the player comes up against the wall there, within the
// carton's reach, and holds the barn's one way out: the Scrambler's whole
// world is then the start's column ahead, where the player's eggs fly, and
// it sees the player from all of it. The end-to-end journey's route.
TEST_F(ShippedLevels, LevelTwoOnEasyKeepsTheScramblerInTheLineOfAPlayerBackedOntoTheCarton) {
    std::vector<int32_t> easyEnemies;
    const entity* start = OpenedStart(2, easyEnemies);
    ASSERT_NE(start, nullptr);
    levelData& level = TestWorld().level;
    ASSERT_EQ(easyEnemies.size(), 1u);
    entity& scrambler = level.entities[size_t(easyEnemies[0])];
    ASSERT_EQ(scrambler.type, entityKind::boss);
    const cell carton{start->column, start->row + 1};
    ASSERT_TRUE(CartonAt(carton)) << "no carton behind the start";
    ASSERT_GT(level.xWalls[size_t(carton.second + 1)][size_t(carton.first)].surface, 0)
        << "no wall behind the carton";
    TestWorld().player.x = carton.first - 0.5;
    TestWorld().player.z = carton.second - 0.2;
    const enemyWorld world = EnemyWorld(scrambler, carton);
    EXPECT_GE(world.cells.size(), 10u);
    for (auto [column, row] : world.cells) {
        EXPECT_TRUE(column == start->column && row <= start->row)
            << "the Scrambler walks to column " << column << ", row " << row;
        scrambler.column = uint8_t(column);
        scrambler.row = uint8_t(row);
        EXPECT_TRUE(GameEnemySeesPlayer(easyEnemies[0]))
            << "unseen from column " << column << ", row " << row;
    }
}

} // namespace
