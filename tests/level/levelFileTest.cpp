// Reading level files: sections, values, grids, entities, the error codes
// with their log lines, and what survives from one level to the next.
#include "tests/level/levelFixture.h"

#include "framework/zukAudio.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAreArray;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Ends every line with CR LF. The CR is what the level reader needs, since an LF alone does not
// end a line.
std::string lines(const std::vector<std::string>& text) {
    std::string joined;
    for (const std::string& line : text) {
        joined += line + "\r\n";
    }
    return joined;
}

// Rows and columns count from 1, as in the level file: the first value of the first row lands in
// [1][1]. The reference points into the live level, so it shows whatever the last load left there.
const multiHeight& floorCell(int r, int c) {
    return TestWorld().level.floor[static_cast<size_t>(r)][static_cast<size_t>(c)];
}
// X walls have 25 rows of 26 columns.
const multiHeight& xWall(int r, int c) {
    return TestWorld().level.xWalls[static_cast<size_t>(r)][static_cast<size_t>(c)];
}
// Y walls are the other way round, 26 rows of 25 columns.
const multiHeight& yWall(int r, int c) {
    return TestWorld().level.yWalls[static_cast<size_t>(r)][static_cast<size_t>(c)];
}
// Slots count from 1 too: the first entity of a file is slot 1.
const entity& slot(int i) { return TestEntity(i); }

// Counts over the whole array, index 0 included, so a value stored in a wrong place is noticed as
// well. A cell with a height but no surface does not count.
int usedFloorCells() {
    int used = 0;
    for (const auto& row : TestWorld().level.floor) {
        for (const multiHeight& cell : row) {
            used += cell.surface != 0 ? 1 : 0;
        }
    }
    return used;
}

std::vector<std::string> repeated(const std::string& text, int count) {
    return std::vector<std::string>(static_cast<size_t>(count), text);
}

// Takes the rows by value, so the header goes into a copy.
std::vector<std::string> withHeader(const std::string& header, std::vector<std::string> rows) {
    rows.insert(rows.begin(), header);
    return rows;
}

// One level file with everything its load must give: the code, the log lines and the state of the
// level.
struct levelCase {
    const char* name;
    std::string content;
    // What LevelOpen returns: 0 without errors, otherwise the code of the last error met.
    int32_t code;
    // The ends of the expected log lines, in the order of the errors; LevelError puts the common
    // beginning in front.
    std::vector<std::string> endings;
    // Looks at the loaded level. It may be null where code and log say enough.
    std::function<void()> probe;
};

const std::vector<levelCase>& levelCases() {
    // The "too wide" case shows the limits. X walls take 26 values, so 27 commas give one error;
    // ceiling and y walls take 25, so 26 commas give one. The floor row has 25 empty values
    // followed by 4 and 5, which gives two errors. An error does not stop the load: "#nothing"
    // after a briefing that is too long is still read, and its code 6 replaces the 2.
    static const std::vector<levelCase> cases = {
        {"floor values with heights",
         lines({"#floor", "1.0,2.16,"}),
         0,
         {},
         [] {
             // The number before the dot is the surface, the one after it the height: "2.16" is
             // surface 2 at height 16. A floor value without a dot has height 0.
             EXPECT_EQ(floorCell(1, 1).surface, 1);
             EXPECT_EQ(floorCell(1, 1).height, 0);
             EXPECT_EQ(floorCell(1, 2).surface, 2);
             EXPECT_EQ(floorCell(1, 2).height, 16);
             // The count shows that no other cell was touched.
             EXPECT_EQ(usedFloorCells(), 2);
         }},
        {"value after the last comma is ignored",
         lines({"#Floor", "1,2,3"}),
         0,
         {},
         [] {
             // A comma ends a value. The 3 has none after it, so column 3 stays empty.
             EXPECT_EQ(floorCell(1, 2).surface, 2);
             EXPECT_EQ(floorCell(1, 3).surface, 0);
         }},
        {"wall heights",
         lines({"#x walls", "5,5.-3,5.99,5.x,0.10,x.10, 7 , ,9,"}),
         0,
         {},
         [] {
             EXPECT_EQ(xWall(1, 1).surface, 5);
             // A wall without a height gets the full 64, unlike a floor cell.
             EXPECT_EQ(xWall(1, 1).height, 64);
             // Heights are kept within 0 to 64: -3 becomes 0 here, and 99 becomes 64 in the next
             // column.
             EXPECT_EQ(xWall(1, 2).height, 0);
             EXPECT_EQ(xWall(1, 3).height, 64);
             // A height that is no number counts as missing and gives 64.
             EXPECT_EQ(xWall(1, 4).height, 64);
             EXPECT_EQ(xWall(1, 5).surface, 0);
             // A surface that is no number becomes 0, without an error in the log.
             EXPECT_EQ(xWall(1, 6).surface, 0);
             // Blanks around a value are dropped.
             EXPECT_EQ(xWall(1, 7).surface, 7);
             // A blank value still takes up its column, so the 9 after it lands in column 9.
             EXPECT_EQ(xWall(1, 8).surface, 0);
             EXPECT_EQ(xWall(1, 9).surface, 9);
         }},
        {"ceiling takes plain numbers only",
         lines({"#ceiling", "1,2.5,251,3,"}),
         0,
         {},
         [] {
             EXPECT_EQ(TestWorld().level.ceiling[1][1], 1);
             // "2.5" is not read as surface 2 with a height: the whole value becomes 0.
             EXPECT_EQ(TestWorld().level.ceiling[1][2], 0);
             // 251 is above the highest surface number, 250, and also becomes 0 without an error.
             EXPECT_EQ(TestWorld().level.ceiling[1][3], 0);
             EXPECT_EQ(TestWorld().level.ceiling[1][4], 3);
         }},
        {"26th floor row is too deep",
         lines(withHeader("#floor", repeated("1,", 26))),
         7,
         {" - Floor too deep."},
         [] { EXPECT_EQ(floorCell(25, 1).surface, 1); }},
        {"26 y-wall rows fit",
         lines(withHeader("#y walls", repeated("1,", 26))),
         0,
         {},
         [] { EXPECT_EQ(yWall(26, 1).surface, 1); }},
        {"27th y-wall row and 26th x-wall row",
         lines(withHeader("#y walls", repeated("1,", 27))) +
             lines(withHeader("#x walls", repeated("1,", 26))),
         7,
         {" - Y Map too deep.", " - X map too deep."},
         nullptr},
        {"too wide: one error per value past the last column",
         lines({"#x walls", std::string(27, ','), "#y walls", std::string(26, ','), "#ceiling",
                std::string(26, ','), "#floor", std::string(25, ',') + "4,5,"}),
         7,
         {" - X map too wide.", " - Y map too wide.", " - Ceiling too wide.", " - Floor too wide.",
          " - Floor too wide."},
         [] { EXPECT_EQ(floorCell(1, 25).surface, 0); }},
        {"x walls have 26 columns",
         lines({"#x walls", std::string(25, ',') + "3,"}),
         0,
         {},
         [] { EXPECT_EQ(xWall(1, 26).surface, 3); }},
        {"blank after the hash names no section",
         lines({"# floor", "1,"}),
         1,
         {" - Invalid section \" floor\" encountered.",
          " - Data encountered outside of a section."},
         [] { EXPECT_EQ(floorCell(1, 1).surface, 0); }},
        {"data before any section",
         lines({"1,"}),
         1,
         {" - Data encountered outside of a section."},
         nullptr},
        {"later error gives the code",
         lines({"#brief", "a", "b", "c", "d", "#nothing"}),
         6,
         {" - Briefing too long.", " - Invalid section \"nothing\" encountered."},
         nullptr},
        {"briefing keeps three lines",
         lines({"#brief", "one  two", "b", "c", "d"}),
         2,
         {" - Briefing too long."},
         [] {
             // Blanks inside a line are kept as they are.
             EXPECT_EQ(TestWorld().level.briefing[1], "one  two");
             // The fourth line causes the error but does not replace the third.
             EXPECT_EQ(TestWorld().level.briefing[3], "c");
         }},
        {"short briefing leaves blanks",
         lines({"#brief", "only"}),
         0,
         {},
         [] {
             EXPECT_EQ(TestWorld().level.briefing[1], "only");
             // An unused briefing line holds one blank, not an empty string.
             EXPECT_EQ(TestWorld().level.briefing[2], " ");
         }},
        {"bad widths",
         lines({"#properties", "width 0", "width -5", "width 26", "width wide"}),
         5,
         {" - Invalid parameter value \"0\" encountered for width.",
          " - Invalid parameter value \"-5\" encountered for width.",
          " - Invalid parameter value \"26\" encountered for width.",
          " - Invalid parameter value \"wide\" encountered for width."},
         [] { EXPECT_EQ(TestWorld().level.width, 0); }},
        {"properties",
         lines({"#PROPERTIES", "width 20", "height 25", "type boss"}),
         0,
         {},
         [] {
             // Section names are matched without regard to case.
             EXPECT_EQ(TestWorld().level.width, 20);
             // 25 is accepted here, the full depth of the floor grid, while the case before shows
             // a width of 26 refused.
             EXPECT_EQ(TestWorld().level.height, 25);
             // "boss" is stored as 0, "normal" as 1.
             EXPECT_EQ(TestWorld().level.type, 0);
         }},
        {"type words are case-sensitive",
         lines({"#properties", "type normal", "type Boss"}),
         5,
         {" - Invalid parameter value \"Boss\" encountered for map type."},
         [] { EXPECT_EQ(TestWorld().level.type, 1); }},
        {"property errors",
         lines({"#properties", "height", "size 3", "height 0"}),
         5,
         {" - No parameter value specified.", " - Invalid parameter \"size\" encountered.",
          " - Invalid parameter value \"0\" encountered for height."},
         nullptr},
        {"surfaces",
         lines({"#textures", "1 Bin\\Textures\\My Wall.bmp", "250 x.bmp", "#footsteps",
                "1 step one.wav"}),
         0,
         {},
         [] {
             // The file name is everything after the first blank, so it can contain blanks itself.
             EXPECT_EQ(TestWorld().level.surfaces[1].textureFile, "Bin\\Textures\\My Wall.bmp");
             // 250 is the highest number; the next case shows that 0 and 251 are refused.
             EXPECT_EQ(TestWorld().level.surfaces[250].textureFile, "x.bmp");
             // Textures and footsteps share one table: number 1 means the same surface in both
             // sections.
             EXPECT_EQ(TestWorld().level.surfaces[1].footstepFile, "step one.wav");
         }},
        {"surface errors",
         lines({"#textures", "0 a.bmp", "251 a.bmp", "one", "#footsteps", "x a.wav", "2"}),
         9,
         {" - Invalid texture number \"0\" encountered.",
          " - Invalid texture number \"251\" encountered.", " - No texture name specified.",
          " - Invalid sound number \"x\" encountered.", " - No step sound file specified."},
         nullptr},
        {"entity with a cell only",
         lines({"#entity", "x 3", "y 7"}),
         0,
         {},
         [] {
             EXPECT_EQ(TestWorld().level.entityCount, 1);
             // The header alone takes up a slot; without a type line the entity counts but stays
             // empty.
             EXPECT_EQ(slot(1).type, entityKind::empty);
             // Without a difficulty line all three letters are set.
             EXPECT_EQ(slot(1).difficulty, "EMH");
             EXPECT_EQ(slot(1).column, 3);
             // The x line sets the column, the target and the previous column together, so the
             // entity starts at rest on its cell. The y line does the same for the rows.
             EXPECT_EQ(slot(1).targetColumn, 3);
             EXPECT_EQ(slot(1).previousColumn, 3);
             EXPECT_EQ(slot(1).row, 7);
             EXPECT_EQ(slot(1).targetRow, 7);
             EXPECT_EQ(slot(1).previousRow, 7);
             // The x line also sets the place within the cell to 32. Without one, subX stays 0, as
             // the test for cleared slots shows.
             EXPECT_EQ(slot(1).subX, 32);
             EXPECT_EQ(slot(1).subZ, 32);
         }},
        {"entity values",
         lines({"#entity", "type 300", "difficulty mh", "x 4", "x 0", "x 30"}),
         5,
         {" - Invalid entity value \"0\" encountered for \"x\".",
          " - Invalid entity value \"30\" encountered for \"x\"."},
         [] {
             // Only the low byte of the type is kept: 300 - 256 = 44. This is not reported as an
             // error.
             EXPECT_EQ(slot(1).type, static_cast<entityKind>(300 & 0xFF));
             // The letters are stored in upper case.
             EXPECT_EQ(slot(1).difficulty, "MH");
             // The refused values 0 and 30 leave the earlier 4 in place.
             EXPECT_EQ(slot(1).column, 4);
         }},
        {"entity errors",
         lines({"#entity", "speed 3", "speed fast", "type -1", "y"}),
         9,
         {" - Invalid entity parameter \"speed\" encountered.",
          " - Invalid entity value \"fast\" encountered for \"speed\".",
          " - Invalid entity parameter \"speed\" encountered.",
          " - Invalid entity value \"-1\" encountered for \"type\".",
          " - No entity value specified."},
         [] { EXPECT_EQ(slot(1).type, entityKind::empty); }},
        {"comments, blank lines and surrounding space",
         lines({"! #textures", "", " \t #floor \t", "!1,", "  3.8,  "}),
         0,
         {},
         [] {
             // The commented-out "!1," is not counted as a row, so "3.8" belongs to row 1.
             EXPECT_EQ(floorCell(1, 1).surface, 3);
             EXPECT_EQ(floorCell(1, 1).height, 8);
         }},
        // A line ends at CR; an LF alone does not end one.
        {"LF-only file is one line",
         "#floor\n1,\n",
         6,
         {" - Invalid section \"floor1,\" encountered."},
         nullptr},
        {"CR-only endings", "#floor\r1,2,\r", 0, {}, [] { EXPECT_EQ(floorCell(1, 2).surface, 2); }},
    };
    return cases;
}

} // namespace

TEST_F(LevelTest, CasesGiveTheirCodeLinesAndCells) {
    for (const levelCase& c : levelCases()) {
        SCOPED_TRACE(c.name);
        // A load keeps whatever its file does not set, so without this reset a case would see
        // cells of the case before it.
        TestWorld().level = levelData();
        // Empties the log, so that Errors() returns the lines of this case only.
        folders.writeFile(folders.root() + "results.log", "");
        folders.writeFile(folders.programFolder() + "Bin/Levels/Level1/Level.lev", c.content);
        EXPECT_EQ(LevelOpen(levelWriter::name(1)), c.code);
        std::vector<std::string> expected;
        for (const std::string& ending : c.endings) {
            expected.push_back(LevelError(ending));
        }
        // Compares number and order as well: an extra error line fails the case.
        EXPECT_THAT(Errors(), ElementsAreArray(expected));
        if (c.probe) {
            // Runs before the next case replaces the level.
            c.probe();
        }
    }
}

TEST_F(LevelTest, MissingFileGivesThreeAndLogsNothing) {
    // Level 5 was not written. The caller learns this from the code 3 alone.
    EXPECT_EQ(LevelOpen(levelWriter::name(5)), 3);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LevelTest, SectionsAFileLacksKeepThePreviousLevel) {
    // The first level sets something in every kind of section checked below, so each has a value
    // that could get lost.
    levelWriter()
        .section("textures")
        .pair("1", "a.bmp")
        .section("properties")
        .pair("width", "12")
        .pair("height", "9")
        .pair("type", "normal")
        .section("brief")
        .line("First")
        .grid("floor", {"1"})
        .grid("ceiling", {"2"})
        .grid("x walls", {"3"})
        .grid("y walls", {"4"})
        .entity(2, 5, 5)
        .write(folders, 1);
    ASSERT_EQ(LevelOpen(levelWriter::name(1)), 0);
    // The second level has one entity and no other section.
    levelWriter().entity(4, 6, 6).write(folders, 2);
    ASSERT_EQ(LevelOpen(levelWriter::name(2)), 0);

    EXPECT_EQ(TestWorld().level.surfaces[1].textureFile, "a.bmp");
    EXPECT_EQ(TestWorld().level.width, 12);
    EXPECT_EQ(TestWorld().level.height, 9);
    EXPECT_EQ(TestWorld().level.type, 1);
    EXPECT_EQ(TestWorld().level.briefing[1], "First");
    EXPECT_EQ(floorCell(1, 1).surface, 1);
    EXPECT_EQ(TestWorld().level.ceiling[1][1], 2);
    EXPECT_EQ(xWall(1, 1).surface, 3);
    EXPECT_EQ(yWall(1, 1).surface, 4);
    // Entities never carry over.
    EXPECT_EQ(TestWorld().level.entityCount, 1);
    // Type 4 is the second level's entity; the type 2 one is gone and the count started again.
    EXPECT_EQ(slot(1).type, entityKind::healthPack);
}

TEST_F(LevelTest, HeadersClearTheirSectionOnly) {
    // The map after the rows gives letters their values: "a" in the wall grid stands for "1.20",
    // surface 1 at height 20.
    levelWriter()
        .section("textures")
        .pair("1", "a.bmp")
        .pair("2", "b.bmp")
        .grid("x walls", {"a"}, {{'a', "1.20"}})
        .grid("floor", {"a", "2"}, {{'a', "1.5"}})
        .write(folders, 1);
    ASSERT_EQ(LevelOpen(levelWriter::name(1)), 0);
    // Stands in for a loaded texture, to show that the header clears the id along with the file
    // name.
    TestWorld().level.surfaces[2].textureId = 9;
    // The x walls section has a header and no rows, so any change to the walls comes from the
    // header alone.
    levelWriter()
        .section("textures")
        .pair("1", "c.bmp")
        .section("x walls")
        .grid("floor", {" 3"})
        .write(folders, 2);
    ASSERT_EQ(LevelOpen(levelWriter::name(2)), 0);

    EXPECT_EQ(TestWorld().level.surfaces[1].textureFile, "c.bmp");
    // The second file does not mention texture 2, so its name can be cleared only by the section
    // header.
    EXPECT_EQ(TestWorld().level.surfaces[2].textureFile, "");
    EXPECT_EQ(TestWorld().level.surfaces[2].textureId, 0);
    // A wall header takes the surfaces away but leaves the heights.
    EXPECT_EQ(xWall(1, 1).surface, 0);
    // The 20 is left from the first level. Code that reads wall heights must look at the surface
    // first.
    EXPECT_EQ(xWall(1, 1).height, 20);
    // The floor header clears every cell; the rows count again from 1.
    EXPECT_EQ(floorCell(1, 1).surface, 0);
    EXPECT_EQ(floorCell(1, 1).height, 0);
    // The blank in " 3" leaves column 1 empty, so the 3 stands in column 2.
    EXPECT_EQ(floorCell(1, 2).surface, 3);
    // The first level had a 2 here, in a row the second one does not reach.
    EXPECT_EQ(floorCell(2, 1).surface, 0);
}

// One row counter serves every grid: each grid header starts it again, so a
// second grid after a full first one still begins at row 1.
TEST_F(LevelTest, EachGridHeaderRestartsTheSharedRowCounter) {
    // 25 rows fill the floor completely. If the counter ran on, the single ceiling row after them
    // would be the 26th.
    std::vector<std::string> full(25, "1,");
    levelWriter writer;
    writer.grid("floor", full).grid("ceiling", {"2"}).grid("x walls", full);
    writer.section("brief").line("between");
    // 26 rows are the most that y walls can hold, so a counter starting even one row late would
    // cause an error.
    writer.grid("y walls", std::vector<std::string>(26, "3"));
    writer.write(folders, 1);
    EXPECT_EQ(LevelOpen(levelWriter::name(1)), 0);
    EXPECT_EQ(TestWorld().level.ceiling[1][1], 2);
    // The ceiling's one row went to row 1 and nowhere else.
    EXPECT_EQ(TestWorld().level.ceiling[2][1], 0);
    EXPECT_EQ(xWall(25, 1).surface, 1);
    EXPECT_EQ(yWall(26, 1).surface, 3);
}

TEST_F(LevelTest, EntitiesPastTheTableAreCheckedButNotStored) {
    levelWriter writer;
    for (int i = 1; i <= levelEntityMax; ++i) {
        // Spreads the entities over the cells so that both coordinates stay valid: i = 30 gives
        // column 6, row 2.
        writer.entity(2, 1 + i % 25, 1 + i / 25);
    }
    // The first entity too many. Its bad x must still be reported, although the entity is not
    // stored.
    writer.section("entity").pair("type", "5").pair("x", "0");
    writer.section("entity").pair("type", "6");
    writer.write(folders, 1);
    // Marks the slot behind the last usable one. It must be empty after the load, which shows that
    // it was cleared and that neither surplus entity was put there.
    TestEntity(levelEntityMax + 1).type = entityKind::playerEgg;

    // 10 is the code for too many entities. The bad x came in between, but the second surplus
    // entity raised the last error.
    EXPECT_EQ(LevelOpen(levelWriter::name(1)), 10);
    EXPECT_THAT(Errors(), ElementsAreArray({
                              LevelError(" - Too many entities defined."),
                              LevelError(" - Invalid entity value \"0\" encountered for \"x\"."),
                              LevelError(" - Too many entities defined."),
                          }));
    // The count stops at the limit and does not include the two surplus entities.
    EXPECT_EQ(TestWorld().level.entityCount, levelEntityMax);
    EXPECT_EQ(slot(levelEntityMax).type, entityKind::nestEgg);
    // The last entity that fits keeps its own values; the surplus lines did not overwrite them.
    EXPECT_EQ(slot(levelEntityMax).column, 1 + levelEntityMax % 25);
    EXPECT_EQ(slot(levelEntityMax + 1).type, entityKind::empty);
}

// Every field of every slot starts empty: the file sets only some of them.
TEST_F(LevelTest, EveryFieldOfEverySlotIsCleared) {
    // Fills every slot with values other than the empty ones, so a field the load forgets to clear
    // shows up.
    for (entity& e : TestWorld().level.entities) {
        e.type = entityKind::smallEnemy;
        e.column = 9;
        e.frame = 4;
        e.nextFrameTime = 500;
        e.stepAccumulator = 2.5;
        e.subX = 10;
        e.x = 3;
        e.splatAlpha = 200;
        e.sound = 77;
    }
    // Only the type is given, so every other field of slot 1 must come from the clearing.
    levelWriter().section("entity").pair("type", "5").write(folders, 1);
    ASSERT_EQ(LevelOpen(levelWriter::name(1)), 0);
    EXPECT_EQ(slot(1).type, entityKind::smallEnemy);
    EXPECT_EQ(slot(1).column, 0);
    EXPECT_EQ(slot(1).frame, 0);
    EXPECT_EQ(slot(1).nextFrameTime, 0u);
    EXPECT_EQ(slot(1).stepAccumulator, 0.0);
    EXPECT_EQ(slot(1).subX, 0);
    // Goes up to levelSlotCount, since the slots the file does not use have to be cleared as well.
    for (int i = 2; i <= levelSlotCount; ++i) {
        EXPECT_EQ(slot(i).type, entityKind::empty) << i;
        EXPECT_EQ(slot(i).x, 0.0f) << i;
        EXPECT_EQ(slot(i).splatAlpha, 0) << i;
        EXPECT_EQ(slot(i).sound, 0) << i;
    }
}

TEST_F(LevelTest, OpeningALevelClosesThePreviousSounds) {
    WriteSound("Bin/Music/tune.wav");
    WriteSound("Bin/Sounds/click.wav");
    // The same file is opened in two categories, so only the category can decide which of the two
    // sounds is closed.
    const int32_t effect = AudioOpen("Bin\\Sounds\\click.wav", soundCategoryEffect, false, 1);
    const int32_t voice = AudioOpen("Bin\\Sounds\\click.wav", soundCategoryVoice, false, 1);
    game.sounds.cameraClick = effect;
    // These two are just numbers other than 0, to show that the load resets them.
    game.sounds.footstep = 5;
    game.sounds.playerVoice = 6;
    levelWriter().section("properties").pair("music", "tune.wav").write(folders, 1);
    ASSERT_EQ(LevelOpen(levelWriter::name(1)), 0);
    // Kept in a local variable because the failed load at the end sets levelMusic back to 0, and
    // the old id is still needed to ask whether the sound is closed.
    const int32_t music = game.sounds.levelMusic;
    EXPECT_TRUE(AudioIsOpen(music));
    EXPECT_FALSE(AudioIsOpen(effect));
    // Voices are left open, while effects are closed.
    EXPECT_TRUE(AudioIsOpen(voice));
    // The click was closed with the effects, so its id must not stay behind.
    EXPECT_EQ(game.sounds.cameraClick, 0);
    // The ids of the level's sounds go back to 0, so nothing can use the previous level's ids.
    EXPECT_EQ(game.sounds.footstep, 0);
    EXPECT_EQ(game.sounds.playerVoice, 0);

    // Even a level that is found nowhere ends the previous level's music.
    EXPECT_EQ(LevelOpen(levelWriter::name(2)), 3);
    EXPECT_FALSE(AudioIsOpen(music));
    EXPECT_EQ(game.sounds.levelMusic, 0);
}

TEST_F(LevelTest, LaterMusicLineClosesTheEarlierMusic) {
    WriteSound("Bin/Music/one.wav");
    WriteSound("Bin/Music/two.wav");
    levelWriter()
        .section("properties")
        .pair("music", "one.wav")
        .pair("music", "two.wav")
        .write(folders, 1);
    // Gives a starting point: ids rise, so the sounds the load opens come after this one.
    const int32_t before = AudioOpen("Bin\\Music\\one.wav", soundCategoryMusic, true, 1);
    ASSERT_EQ(LevelOpen(levelWriter::name(1)), 0);
    // Requires at least one id between the two, the music of the first line. Without that the loop
    // below would check nothing.
    ASSERT_GT(game.sounds.levelMusic, before + 1);
    for (int32_t id = before + 1; id < game.sounds.levelMusic; ++id) {
        EXPECT_FALSE(AudioIsOpen(id)) << id;
    }
    EXPECT_TRUE(AudioIsOpen(game.sounds.levelMusic));
    // This sound is music too, but was not opened as level music, so the load leaves it alone.
    // Levels do not close the whole music category.
    EXPECT_TRUE(AudioIsOpen(before));
}

TEST_F(LevelTest, MissingMusicIsNoLevelError) {
    levelWriter().section("properties").pair("music", "none.wav").write(folders, 1);
    EXPECT_EQ(LevelOpen(levelWriter::name(1)), 0);
    // Below 1 means that no music is open, so code using the id has to check for that and not just
    // for 0.
    EXPECT_LT(game.sounds.levelMusic, 1);
    // The failure is logged by AudioOpen itself.
    EXPECT_THAT(Errors(), Contains(StartsWith("AudioOpen - ")));
    // No level error may stand beside it: a level without its music still loads and returns 0.
    EXPECT_THAT(Errors(), Each(Not(StartsWith("Error loading level"))));
}
