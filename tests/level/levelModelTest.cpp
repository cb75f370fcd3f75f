// Building the level model, the difficulty filter, the preparation of the
// entities and the player, the draw list, and the sprite quads.
#include "tests/level/levelFixture.h"

#include "framework/zukAudio.h"
#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "framework/zukState.h"
#include "tests/support/fakeClock.h"

#include <gmock/gmock.h>

using ::testing::ElementsAreArray;

namespace {

int32_t levelModel() { return game.models.level; }

// Gives the position of corner k (0 to 2) of a triangle, going through the polygon because it
// holds vertex indices and not coordinates. Triangles count from 0 in the order the compile added
// them.
modelVertex corner(int32_t triangle, int32_t k) {
    modelPolygon polygon;
    ModelPolygonGet(levelModel(), triangle, polygon);
    modelVertex v;
    ModelVertexGet(levelModel(), polygon.corners[static_cast<size_t>(k)].vertex, v);
    return v;
}

// The side a triangle faces: its corners run counter-clockwise seen from
// there, so the normal by the right-hand rule points to it.
modelVertex normal(int32_t triangle) {
    // The cross product of the edges a to b and a to c. With a (0,0,0), b (0,0,1) and c (1,0,1)
    // the edges are (0,0,1) and (1,0,1), which gives (0,1,0), a triangle facing up. The length is
    // not normalised, since callers need the signs only.
    const modelVertex a = corner(triangle, 0);
    const modelVertex b = corner(triangle, 1);
    const modelVertex c = corner(triangle, 2);
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

// -1, 0 or 1 along each axis.
std::array<int, 3> facing(int32_t triangle) {
    const modelVertex n = normal(triangle);
    // The small band around 0 absorbs rounding in the cross product. A triangle without area gives
    // 0 on all three axes and so matches none of the expected directions.
    auto sign = [](float f) { return f > 1e-6f ? 1 : f < -1e-6f ? -1 : 0; };
    return {sign(n.x), sign(n.y), sign(n.z)};
}

const modelDisplay& display() {
    return ModelRegistry().displays[static_cast<size_t>(ModelDisplayIndex(game.display))];
}

// Needs a compiled level, because the record is dereferenced without a check.
const model& levelRecord() { return *ModelRecord(levelModel()); }

std::vector<int32_t> drawList() {
    std::vector<int32_t> slots;
    for (const drawListEntry& item : TestWorld().drawList) {
        // Entity slots count from 1, so a 0 marks the end of the list and what follows it is not
        // part of the order.
        if (item.entity == 0) {
            break;
        }
        slots.push_back(item.entity);
    }
    return slots;
}

} // namespace

TEST_F(LevelViewTest, QuadsComeInGridOrderWithTheirHeights) {
    CompileLevel(levelWriter()
                     .grid("floor", {"a1"}, {{'a', "1.16"}})
                     .grid("ceiling", {"2"})
                     .grid("x walls", {" ", "a"}, {{'a', "3.32"}})
                     .grid("y walls", {"4"}));
    const model& record = levelRecord();
    EXPECT_EQ(record.name, "Level");
    EXPECT_EQ(record.type, 2);
    EXPECT_TRUE(record.compiled);
    // Five quads of four vertices each: the two floor cells take vertices 0 to 7, the ceiling 8 to
    // 11, the x wall 12 to 15 and the y wall 16 to 19. Each quad is two triangles, so the ceiling
    // is triangles 4 and 5.
    ASSERT_EQ(record.vertices.size(), 5u * 4);
    ASSERT_EQ(ModelPolygonCount(levelModel()), 5 * 2);
    // Floor (1,1) at height 16, then (1,2) at 0.
    EXPECT_FLOAT_EQ(record.vertices[0].y, -0.25f);
    // Heights are 64ths of a cell above y = -0.5: the first cell's 16 gives -0.5 + 16/64 = -0.25,
    // while this one names no height and stays at the bottom.
    EXPECT_FLOAT_EQ(record.vertices[4].y, -0.5f);
    EXPECT_FLOAT_EQ(record.vertices[4].x, 1.0f);
    // Ceiling.
    EXPECT_FLOAT_EQ(record.vertices[8].y, 0.5f);
    // The x wall of row 2 at height 32 lies on z = 1 and reaches y = 0, where v is 0.5.
    EXPECT_FLOAT_EQ(record.vertices[12].z, 1.0f);
    // Height 32 gives -0.5 + 32/64 = 0. The texture is cut off at v = 0.5 there and not squeezed
    // into the lower wall.
    EXPECT_FLOAT_EQ(record.vertices[13].y, 0.0f);
    EXPECT_FLOAT_EQ(record.texCoords[13].v, 0.5f);
    EXPECT_FLOAT_EQ(record.texCoords[12].v, 1.0f);
    // The y wall runs along z on x = 0.
    EXPECT_FLOAT_EQ(record.vertices[16].x, 0.0f);
    EXPECT_FLOAT_EQ(record.vertices[18].z, 1.0f);
    // A wall cell without a height reaches the full cell, up to the ceiling's y of 0.5.
    EXPECT_FLOAT_EQ(record.vertices[17].y, 0.5f);

    // Both triangles of a quad must face the same way, or half of it would vanish under culling:
    // the floor faces up and the ceiling down.
    EXPECT_THAT(facing(0), ElementsAreArray({0, 1, 0}));
    EXPECT_THAT(facing(1), ElementsAreArray({0, 1, 0}));
    EXPECT_THAT(facing(4), ElementsAreArray({0, -1, 0}));
    EXPECT_THAT(facing(5), ElementsAreArray({0, -1, 0}));
    EXPECT_EQ(TestWorld().level.floor[1][1].footstepFile, "");
}

TEST_F(LevelViewTest, FloorCellsTakeTheirSurfaceFootstep) {
    CompileLevel(levelWriter().section("footsteps").pair("1", "grass.wav").grid("floor", {"1"}));
    EXPECT_EQ(TestWorld().level.floor[1][1].footstepFile, "grass.wav");
    // Cell (1,2) has no floor surface, so there is no footstep to take.
    EXPECT_EQ(TestWorld().level.floor[1][2].footstepFile, "");
}

// Each wall faces the neighbour that measures more: 0 off the board or
// without floor, 64 for a floor at height 0, else the floor's height; the
// smaller-coordinate side on a tie.
TEST_F(LevelViewTest, WallsFaceTheirMoreOpenNeighbour) {
    struct wallCase {
        const char* name;
        levelWriter level;
        std::array<int, 3> facing;
    };
    // Heights 10 and 40 turn the wall to the 40. In the case where 0 counts as 64, 64 beats 40 and
    // the wall turns back to the smaller side. On the first edge the board's outside measures 0
    // against the floor's 64. In column or row 26 both neighbours lie off the 25 x 25 board, so 0
    // ties with 0 and the smaller side wins.
    const std::vector<wallCase> cases = {
        {"x wall, floor on the larger side only",
         levelWriter().grid("floor", {" ", "1"}).grid("x walls", {" ", "2"}),
         {0, 0, 1}},
        {"x wall, floor on the smaller side only",
         levelWriter().grid("floor", {"1"}).grid("x walls", {" ", "2"}),
         {0, 0, -1}},
        {"x wall between two floors at 0",
         levelWriter().grid("floor", {"1", "1"}).grid("x walls", {" ", "2"}),
         {0, 0, -1}},
        {"x wall, height 0 counts as 64",
         levelWriter().grid("floor", {"1", "a"}, {{'a', "1.40"}}).grid("x walls", {" ", "2"}),
         {0, 0, -1}},
        {"x wall, higher floor on the larger side",
         levelWriter()
             .grid("floor", {"a", "b"}, {{'a', "1.10"}, {'b', "1.40"}})
             .grid("x walls", {" ", "2"}),
         {0, 0, 1}},
        {"x wall on the board's edge",
         levelWriter().grid("floor", {"1"}).grid("x walls", {"2"}),
         {0, 0, 1}},
        {"x wall in column 26",
         levelWriter()
             .grid("floor", {"1111111111111111111111111"})
             .grid("x walls", {"                         2"}),
         {0, 0, -1}},
        {"y wall, floor on the larger side only",
         levelWriter().grid("floor", {" 1"}).grid("y walls", {" 2"}),
         {1, 0, 0}},
        {"y wall between two floors at 0",
         levelWriter().grid("floor", {"11"}).grid("y walls", {" 2"}),
         {-1, 0, 0}},
        {"y wall on the board's edge",
         levelWriter().grid("floor", {"1"}).grid("y walls", {"2"}),
         {1, 0, 0}},
        {"y wall in row 26",
         levelWriter()
             .grid("floor", std::vector<std::string>(25, "1"))
             .grid("y walls",
                   [] {
                       // Wall grids have one line more than the 25 rows of cells; index 25 is row
                       // 26, the far edge.
                       std::vector<std::string> rows(26, " ");
                       rows[25] = "2";
                       return rows;
                   }()),
         {-1, 0, 0}},
    };
    for (const wallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The world outlives each pass, so it is emptied to keep the floors and walls of the last
        // case from bearing on this one.
        TestWorld().level = levelData();
        CompileLevel(c.level);
        // Walls are added after floors and ceilings, and each case has a single wall, so the last
        // two triangles are that wall.
        const int32_t last = ModelPolygonCount(levelModel()) - 1;
        ASSERT_GE(last, 1);
        EXPECT_EQ(facing(last - 1), c.facing);
        EXPECT_EQ(facing(last), c.facing);
    }
}

TEST_F(LevelViewTest, DifficultyKeepsEntitiesWithItsLetter) {
    const std::vector<std::string> letters = {"EMH", "M", "MH", "E", "H", "EH"};
    struct difficultyCase {
        int32_t difficulty;
        std::vector<std::string> kept;
    };
    // Difficulty 1 looks for E, 2 for M and 3 for H anywhere in the entity's letters; 2, for
    // example, keeps EMH, M and MH. The values 0 and 4 have no letter and keep nothing.
    const std::vector<difficultyCase> cases = {
        {1, {"EMH", "E", "EH"}},
        {2, {"EMH", "M", "MH"}},
        {3, {"EMH", "MH", "H", "EH"}},
        {0, {}},
        {4, {}},
    };
    for (const difficultyCase& c : cases) {
        SCOPED_TRACE(c.difficulty);
        GamePlay.difficulty = c.difficulty;
        levelWriter writer;
        for (size_t i = 0; i < letters.size(); ++i) {
            writer.entity(3, static_cast<int32_t>(i + 1), 1, letters[i]);
        }
        CompileLevel(writer);
        ASSERT_EQ(TestWorld().level.entityCount, static_cast<int32_t>(c.kept.size()));
        for (size_t i = 0; i < c.kept.size(); ++i) {
            // Kept entities are packed from slot 1 in file order, without gaps where others were
            // dropped.
            EXPECT_EQ(TestWorld().level.entities[i + 1].difficulty, c.kept[i]);
        }
        // The slot after the last kept one must be cleared too: difficulty 3 fills four slots, and
        // the pass with 0 that follows has to leave slot 1 empty.
        EXPECT_EQ(TestWorld().level.entities[c.kept.size() + 1].type, entityKind::empty);
    }
    // GamePlay is global, so the value would otherwise carry over into later tests.
    GamePlay.difficulty = 1;
}

TEST_F(LevelViewTest, EntitiesOffTheBoardAreDropped) {
    GamePlay.difficulty = 1;
    CompileLevel(levelWriter()
                     .entity(3, 1, 1)
                     .section("entity")
                     .pair("type", "5")
                     .pair("x", "4")
                     .section("entity")
                     .pair("type", "5")
                     .pair("y", "4")
                     .entity(4, 25, 25));
    // An entity with only x or only y counts as off the board. Cell (25,25) is the last one on it,
    // and its entity moves up from fourth in the file to slot 2.
    ASSERT_EQ(TestWorld().level.entityCount, 2);
    EXPECT_EQ(TestEntity(1).type, entityKind::eggCarton);
    EXPECT_EQ(TestEntity(2).type, entityKind::healthPack);
    EXPECT_EQ(TestEntity(3).type, entityKind::empty);
}

TEST_F(LevelViewTest, EntitiesAndPlayerArePrepared) {
    FakeClock clock(5000);
    StateSetUpdateHandler(8, [] {});
    StateSetCurrent(8);
    // The clock moves after the state is entered, so that time within the state (300) differs from
    // the clock's own time.
    clock.advance(300);
    // The sounds must be on disk before the compile, which opens them for the entities.
    WriteSound("Bin/Sounds/pick up.wav");
    WriteSound("Bin/Sounds/respawn.wav");
    GamePlay.difficulty = 1;
    // These values differ from a prepared player's, so the checks below show that the compile
    // resets them.
    TestWorld().player.viewAngle = 77;
    TestWorld().player.bob = 0.02;
    TestWorld().player.handEmpty = true;
    CompileLevel(levelWriter()
                     .entity(1, 3, 4)
                     .entity(2, 5, 6)
                     .entity(4, 7, 8)
                     .entity(5, 9, 10)
                     .entity(6, 11, 12)
                     .entity(1, 13, 14));
    // The file has two entities of type 1, and the later one places the player: column 13 and row
    // 14 give the cell centre 13 - 0.5 = 12.5 and 14 - 0.5 = 13.5.
    EXPECT_DOUBLE_EQ(TestWorld().player.x, 12.5);
    EXPECT_DOUBLE_EQ(TestWorld().player.z, 13.5);
    EXPECT_EQ(TestWorld().player.viewAngle, 0);
    EXPECT_EQ(TestWorld().player.bob, 0);
    EXPECT_GE(TestWorld().player.bobDirection, 0);
    EXPECT_FALSE(TestWorld().player.handEmpty);

    // The first type 1 entity keeps slot 1, so the entity of type 2 is in slot 2.
    const entity& nest = TestWorld().level.entities[2];
    EXPECT_EQ(nest.pickup, pickupState::present);
    EXPECT_TRUE(AudioIsOpen(nest.sound));
    EXPECT_TRUE(AudioIsOpen(nest.respawnSound));
    EXPECT_EQ(TestEntity(3).pickup, pickupState::present);
    EXPECT_TRUE(AudioIsOpen(TestWorld().level.entities[3].sound));
    // Only the nest has a respawn sound; 0 means that none was opened.
    EXPECT_EQ(TestWorld().level.entities[3].respawnSound, 0);
    for (int i : {4, 5}) {
        const entity& enemy = TestEntity(i);
        EXPECT_GE(enemy.frame, 1);
        EXPECT_LE(enemy.frame, 4);
        EXPECT_EQ(enemy.nextFrameTime, 167u);
        // Counted from the moment state 8 became current, not from the clock's start at 5000.
        EXPECT_EQ(enemy.timestamp, 300u);
        EXPECT_EQ(enemy.stepAccumulator, 0.0);
    }
    EXPECT_EQ(TestEntity(4).health, 1);
    EXPECT_EQ(TestEntity(5).health, 100);
}

TEST_F(LevelViewTest, DrawListRunsFarToNearWithTheLaterSlotFirstOnTies) {
    using enum entityKind;
    // Sub-positions are 64ths of a cell: column 3 with 32 lies at x = 2 + 32/64 = 2.5, two units
    // from the player. Slot 2 lies two units away along z, which makes the tie.
    TestEntity(1) = {.type = smallEnemy, .column = 3, .row = 1, .subX = 32, .subZ = 32};
    TestEntity(2) = {.type = smallEnemy, .column = 1, .row = 3, .subX = 32, .subZ = 32};
    // A pick-up that waits to respawn stays out of the list, as does an egg slot that is not in
    // use, while a defeated boss is still listed.
    TestEntity(3) = {.type = nestEgg, .column = 9, .row = 9, .pickup = pickupState::waiting};
    TestEntity(4) = {.type = boss, .column = 1, .row = 1, .health = 0}; // defeated
    TestEntity(5) = {.type = eggCarton, .column = 5, .row = 5, .pickup = pickupState::present};
    // Eggs carry their position in x and z directly instead of a cell and a sub-position.
    TestEntity(300) = {.type = playerEgg, .inUse = true, .x = 0.5f, .z = 10.5f};
    TestEntity(301) = {.type = enemyEgg, .inUse = false, .x = 0.5f, .z = 12.5f}; // free egg slot
    TestWorld().player.x = 0.5;
    TestWorld().player.z = 0.5;
    LevelSortEntities();
    EXPECT_THAT(drawList(), ElementsAreArray({300, 5, 2, 1, 4}));
    EXPECT_DOUBLE_EQ(TestWorld().drawList[0].distance, 100.0);
    // Distances are kept squared: the carton at (4, 4) is 3.5 away on both axes, so 12.25 + 12.25
    // = 24.5. The egg's 100 is 10 squared in the same way.
    EXPECT_DOUBLE_EQ(TestWorld().drawList[1].distance, 24.5);
}

// Two surfaces naming one file share one texture; an unused surface keeps
// none: compiling twice leaves no texture behind but the ones in use.
TEST_F(LevelViewTest, LevelKeepsOneReferencePerTextureItUses) {
    WriteBitmap("Bin/Textures/a.bmp", 0xFFFF0000);
    WriteBitmap("Bin/Textures/b.bmp", 0xFF00FF00);
    // Surfaces 1 and 2 name the same file and are both on the floor; no cell uses surface 3.
    const levelWriter level = levelWriter()
                                  .section("textures")
                                  .pair("1", "Bin\\Textures\\a.bmp")
                                  .pair("2", "Bin\\Textures\\a.bmp")
                                  .pair("3", "Bin\\Textures\\b.bmp")
                                  .grid("floor", {"12"});
    CompileLevel(level);
    const int32_t shared = TestWorld().level.surfaces[1].textureId;
    ASSERT_GT(shared, 0);
    EXPECT_EQ(TestWorld().level.surfaces[2].textureId, shared);
    // One reference serves both surfaces, so the count is 1 and not 2.
    EXPECT_EQ(ModelTextureRecord(shared)->refCount, 1);
    EXPECT_EQ(ModelTextureRecord(TestWorld().level.surfaces[3].textureId), nullptr);

    const size_t textures = display().textures.size();
    CompileLevel(level);
    EXPECT_EQ(display().textures.size(), textures);
    EXPECT_EQ(ModelTextureRecord(TestWorld().level.surfaces[1].textureId)->refCount, 1);
    // The model holds the last reference, so freeing it removes the texture and the lookup by name
    // finds nothing.
    ModelFree(levelModel());
    EXPECT_EQ(ModelTextureIndexByName(game.display, "Bin\\Textures\\a.bmp"), -1);
}

TEST_F(LevelViewTest, SpritesAreQuadsOfTheirBitmaps) {
    const std::vector<std::string> files = {
        "Carton",      "DidUvurizo1", "DidUvurizo2", "DidUvurizo3", "DidUvurizo4",
        "DidUvurizo5", "DidUvurizo6", "DidUvurizo7", "Egg1",        "Egg2",
        "Egg3",        "Health",      "Nest Egg",    "Scrambler1",  "Scrambler2",
        "Scrambler3",  "Scrambler4",  "Scrambler5",  "Scrambler6",  "Splatter"};
    for (const std::string& file : files) {
        // Health gets no bitmap, to show that one missing picture does not stop the sprites after
        // it from loading.
        if (file != "Health") {
            WriteBitmap("Bin/Sprites/" + file + ".bmp", 0xFF808080);
        }
    }
    GameSpritesLoad();
    for (int32_t i = 0; i < gameSpriteModelCount; ++i) {
        EXPECT_EQ(game.models.sprites[static_cast<size_t>(i)] > 0, i != spriteHealth) << i;
    }
    // The frames of one figure have consecutive indices, so the first plus 5 is the sixth.
    EXPECT_EQ(ModelRecord(game.models.sprites[spriteScrambler1 + 5])->name, "Scrambler6");
    EXPECT_EQ(ModelRecord(game.models.sprites[spriteNestEgg])->name, "NestEgg");
    // A pick-up stands on the floor: from y = -0.5 up to 0.
    const model& carton = *ModelRecord(game.models.sprites[spriteCarton]);
    EXPECT_TRUE(carton.compiled);
    ASSERT_EQ(carton.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(carton.vertices[0].y, -0.5f);
    EXPECT_FLOAT_EQ(carton.vertices[1].y, 0.0f);
    EXPECT_FLOAT_EQ(carton.vertices[2].x, 0.25f);
    // Vertex 1 is at the top of the quad, where v is 0.
    EXPECT_FLOAT_EQ(carton.texCoords[1].v, 0.0f);
    // The sprite without a picture leaves no model behind.
    EXPECT_EQ(display().models.size(), static_cast<size_t>(gameSpriteModelCount - 1));

    GameSpritesFree();
    for (int32_t i = 0; i < gameSpriteModelCount; ++i) {
        // Freeing sets each id to -1, also that of the health sprite, which had no model, and the
        // textures go with their models.
        EXPECT_EQ(game.models.sprites[static_cast<size_t>(i)], -1);
    }
    EXPECT_TRUE(display().models.empty());
    EXPECT_TRUE(display().textures.empty());
}
