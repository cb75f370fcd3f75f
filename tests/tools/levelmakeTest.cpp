// levelmake: the sections it writes for a small plan.
#include "toolRun.h"

#include "tools/levelmake/levelmake.h"

#include <gtest/gtest.h>

namespace {

// Runs levelmake on small plans and compares the level text it writes. The first test checks a
// whole file, which fixes the order of the sections, the line ends and the wall positions; the
// second cuts out the floor section and looks for single entity sections, to show which floor an
// entity's cell gets when the plan shows only the entity's letter.
TEST(Levelmake, WallsStandBetweenOpenAndSolidCellsWithTheSolidCellsSurface) {
    TestFolders folders;
    toolResult result =
        ToolRunSource(LevelmakeRun, folders, "plan",
                      "level \"Bin\\Levels\\Level7\\Level.lev\"\n"
                      "type boss\nmusic \"tune.ogg\"\nbrief \"Line one\"\n"
                      "surface 1 \"Bin\\Textures\\Floor.bmp\" \"step.wav\"\n"
                      "surface 2 \"Bin\\Textures\\Wall.bmp\"\n"
                      "surface 3 \"Bin\\Textures\\Low.bmp\"\n"
                      "cell . floor 1 8 ceiling 2\ncell # wall 2\ncell = wall 3 20\n"
                      "entity P 1 EMH\nentity S 6 EMH\n"
                      "plan\n####\n#P.#\n#=S#\n####\nend\n");
    ASSERT_EQ(result.code, 0) << result.messages;
    std::string text = folders.readFile("Bin/Levels/Level7/Level.lev");
    // An x wall belongs to the upper edge of its cell and a y wall to the left edge, written where
    // one side is open and the other solid. In row 3 the "=" below P gives the x wall 3.20 in
    // column 2 and, left of S, the y wall 3.20 in column 3; between "#" and "=" both sides are
    // solid, so nothing is written. A wall without a height gets 64, and columns and rows count
    // from 1.
    const char* expected = "! Bin\\Levels\\Level7\\Level.lev, made by levelmake\r\n"
                           "#textures\r\n1 Bin\\Textures\\Floor.bmp\r\n2 "
                           "Bin\\Textures\\Wall.bmp\r\n3 Bin\\Textures\\Low.bmp\r\n"
                           "#footsteps\r\n1 step.wav\r\n"
                           "#properties\r\nwidth 4\r\nheight 4\r\ntype boss\r\nmusic tune.ogg\r\n"
                           "#brief\r\nLine one\r\n"
                           "#floor\r\n,,,,\r\n,1.8,1.8,,\r\n,,1.8,,\r\n,,,,\r\n"
                           "#ceiling\r\n,,,,\r\n,2,2,,\r\n,,2,,\r\n,,,,\r\n"
                           "#x walls\r\n,,,,\r\n,2.64,2.64,,\r\n,3.20,,,\r\n,,2.64,,\r\n"
                           "#y walls\r\n,,,,\r\n,2.64,,2.64,\r\n,,3.20,2.64,\r\n,,,,\r\n"
                           "#entity\r\ntype 1\r\nx 2\r\ny 2\r\ndifficulty EMH\r\n"
                           "#entity\r\ntype 6\r\nx 3\r\ny 3\r\ndifficulty EMH\r\n";
    EXPECT_EQ(text, expected);
}

// An entity stands on the floor of the room around it: a pick-up in a straw
// room on straw, a start at the end of a corridor on the corridor's floor,
// one hemmed in by other entities on the floor they find; the legend's
// floor wins and is noted in the entity's section.
TEST(Levelmake, EntitiesStandOnTheFloorAroundThemUnlessTheLegendNamesOne) {
    struct floorCase {
        const char* label;
        std::string legend;
        std::string plan;
        std::string floor;
        std::string entities;
    };
    // All the plans have P at column 2, row 2, so this section is the same for each case.
    const std::string one = "#entity\r\ntype 1\r\nx 2\r\ny 2\r\ndifficulty EMH\r\n";
    // In the corridor P touches only walls and e, so its floor 1.0 reaches it through e, which
    // stands next to ".". In the last case s gets 2.0 from the legend, but P beside it still gets
    // 1.0 by way of e: a floor given by the legend is not handed on to neighbours.
    const floorCase cases[] = {
        {"straw room", "", "#####\n#P,,#\n#,n,#\n#,e,#\n#####\n",
         ",,,,,\r\n,2.0,2.0,2.0,,\r\n,2.0,2.0,2.0,,\r\n,2.0,2.0,2.0,,\r\n,,,,,\r\n", ""},
        {"corridor into a straw room", "", "######\n#Pe.,#\n######\n",
         ",,,,,,\r\n,1.0,1.0,1.0,2.0,,\r\n,,,,,,\r\n", ""},
        {"the legend's floor", "entity s 2 EMH ,\n", "#####\n#Ps.#\n#e..#\n#####\n",
         ",,,,,\r\n,1.0,2.0,1.0,,\r\n,1.0,1.0,1.0,,\r\n,,,,,\r\n",
         "#entity\r\ntype 2\r\nx 3\r\ny 2\r\ndifficulty EMH\r\n! floor given by the "
         "legend\r\n"},
    };
    for (const floorCase& c : cases) {
        TestFolders folders;
        toolResult result = ToolRunSource(
            LevelmakeRun, folders, "plan",
            "level \"Bin\\Levels\\Level7\\Level.lev\"\nbrief \"Go.\"\n"
            "surface 1 \"Bin\\Textures\\Stone.bmp\"\nsurface 2 \"Bin\\Textures\\Straw.bmp\"\n"
            "cell . floor 1\ncell , floor 2\ncell # wall 1\nentity P 1 EMH\nentity n 2 EMH\n"
            "entity e 5 EMH\n" +
                c.legend + "plan\n" + c.plan + "end\n");
        ASSERT_EQ(result.code, 0) << c.label << ": " << result.messages;
        std::string text = folders.readFile("Bin/Levels/Level7/Level.lev");
        // 8 is the length of "#floor" with its line end, so the cut starts at the first row and
        // stops before "#ceiling".
        size_t floor = text.find("#floor\r\n") + 8;
        EXPECT_EQ(text.substr(floor, text.find("#ceiling") - floor), c.floor) << c.label;
        EXPECT_NE(text.find(one), std::string::npos) << c.label;
        if (!c.entities.empty()) EXPECT_NE(text.find(c.entities), std::string::npos) << c.label;
    }
}

} // namespace
