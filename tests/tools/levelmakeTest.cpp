// levelmake: the sections it writes for a small plan.
#include "toolRun.h"

#include "tools/levelmake/levelmake.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace
