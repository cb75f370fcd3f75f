// Every tool meets a bad source with "file:line: message" and exit 1.
#include "toolRun.h"

#include "tools/artgen/artgen.h"
#include "tools/fotmake/fotmake.h"
#include "tools/levelmake/levelmake.h"
#include "tools/soundsynth/soundsynth.h"

#include <gtest/gtest.h>

namespace {

// A small level that levelmake accepts; the cases below break one thing of it.
std::string Level(const std::string& head, const std::string& plan) {
    return "level \"Bin\\Levels\\Level7\\Level.lev\"\n"
           "brief \"Go.\"\n"
           "surface 1 \"Bin\\Textures\\A.bmp\" \"step.wav\"\n"
           "cell . floor 1\n"
           "cell # wall 1\n"
           "entity P 1 EMH\n"
           "entity e 5 EMH\n" +
           head + "plan\n" + plan + "end\n";
}

// A plan with nothing wrong in it, for cases whose fault lies in head: closed by walls, with a
// player and an enemy on all three difficulties and a floor cell between them from which both can
// take their floor. The line under test is then the one thing to complain about.
const std::string room = "#####\n#P.e#\n#####\n";

// One faulty source and the start of the message it must cause. expected leaves out the temporary
// folder, which differs from run to run, and may stop early where the rest of the wording does not
// matter, as in "src:2: font must be".
struct badSource {
    const char* label;
    toolEntry tool;
    std::string text;
    std::string expected;
};

// Runs each tool on a source with one fault. The label goes into the failure text, since the loop
// goes on after a failed case and the line number alone would not tell which one it was.
TEST(BadSources, EachFaultNamesItsFileAndLine) {
    // A fault in one line is expected at that line, while a fault of the whole plan, such as a
    // missing player or an unreachable cell, is expected at "end". A plan that has no "end" is
    // reported at its "plan" line. The GIF case needs two crossing gradients: one alone over 32
    // columns gives at most 32 colours, while the second, fading from clear to opaque blue down
    // the rows, can give up to 32 * 32 = 1024 mixtures, well over 256.
    const badSource cases[] = {
        {"artgen unknown command", ArtgenRun, "image \"A\\b.bmp\" 4 4\nsparkle 1\n",
         "src:2: unknown command \"sparkle\""},
        {"artgen drawing before an image", ArtgenRun, "fill #FF0000\n",
         "src:1: \"fill\" needs an image begun before it"},
        {"artgen bad colour", ArtgenRun, "image \"A\\b.bmp\" 4 4\nfill #GG0000\n",
         "src:2: \"#GG0000\" is not a colour"},
        {"artgen bad number", ArtgenRun, "image \"A\\b.bmp\" 4 x\n",
         "src:1: \"x\" is not a whole number"},
        {"artgen size out of range", ArtgenRun, "image \"A\\b.bmp\" 0 4\n",
         "src:1: \"0\" is outside 1..1024"},
        {"artgen wrong word count", ArtgenRun, "image \"A\\b.bmp\" 4 4\nfill\n",
         "src:2: \"fill\" takes 1 value"},
        {"artgen bits", ArtgenRun, "image \"A\\b.bmp\" 4 4 16\n",
         "src:1: \"16\" is outside 24..32"},
        {"artgen unknown extension", ArtgenRun, "image \"A\\b.png\" 4 4\n",
         "src:1: \"A\\b.png\" must end in one of"},
        {"artgen absolute name", ArtgenRun, "image \"/tmp/b.bmp\" 4 4\n",
         "src:1: \"/tmp/b.bmp\" is not a content name"},
        {"artgen unclosed quote", ArtgenRun, "image \"A\\b.bmp 4 4\n", "src:1: unclosed quote"},
        {"artgen character outside 32-126", ArtgenRun, "// caf\xc3\xa9\n",
         "src:1: character outside 32-126"},
        {"artgen unknown font", ArtgenRun,
         "image \"A\\b.bmp\" 8 8\ntext serif 8 0 0 #FFFFFF \"a\"\n", "src:2: font must be"},
        {"artgen too many GIF colours", ArtgenRun,
         "image \"A\\b.gif\" 32 32\ngradient 0 0 32 32 #000000 #FF0000 horizontal\ngradient 0 0 32 "
         "32 #000000FF #FF0000FF vertical\n",
         "src:3: \"A\\b.gif\" has more than 256 colours"},
        {"artgen area without region", ArtgenRun, "mat \"A\\b.mat\" 4 4\narea 0 0 0 2 2\n",
         "src:2: no such region"},
        {"artgen polygon of two corners", ArtgenRun,
         "image \"A\\b.bmp\" 8 8\npolygon #FFFFFF 0 0 4 4\n", "src:2: \"polygon\" takes"},
        {"fotmake unknown family", FotmakeRun, "font \"Bin\\Fonts\\A.fot\" serif 12\n",
         "src:1: font must be sans, bold or mono"},
        {"fotmake too tall", FotmakeRun, "font \"Bin\\Fonts\\A.fot\" sans 99\n",
         "src:1: \"99\" is outside 6..48"},
        {"fotmake wrong extension", FotmakeRun, "font \"Bin\\Fonts\\A.bmp\" sans 12\n",
         "src:1: \"Bin\\Fonts\\A.bmp\" must end in .fot"},
        {"soundsynth tone before a sound", SoundsynthRun, "tone 0 1 440 440 0.5 sine\n",
         "src:1: \"tone\" needs a sound begun before it"},
        {"soundsynth unknown wave", SoundsynthRun,
         "sound \"A\\b.wav\" 1\ntone 0 1 440 440 0.5 pulse\n", "src:2: wave must be"},
        {"soundsynth amplitude above 1", SoundsynthRun, "sound \"A\\b.wav\" 1\nnoise 0 1 2 1000\n",
         "src:2: \"2\" is outside 0..1"},
        {"soundsynth not a note", SoundsynthRun, "music \"A\\b.ogg\" 120 4\nnotes 0 H4:1\n",
         "src:2: \"H4\" is not a note"},
        {"soundsynth notes outside music", SoundsynthRun, "sound \"A\\b.wav\" 1\nnotes 0 A4:1\n",
         "src:2: \"notes\" needs a music"},
        {"soundsynth half a vibrato", SoundsynthRun,
         "sound \"A\\b.wav\" 1\ntone 0 1 440 440 0.5 sine 0 0 5\n", "src:2: a vibrato takes"},
        {"levelmake unknown plan character", LevelmakeRun, Level("", "#####\n#P?e#\n#####\n"),
         "src:10: \"?\" is not in the legend"},
        {"levelmake open edge", LevelmakeRun, Level("", "#####\n.P.e#\n#####\n"),
         "src:10: the plan's edge must be walls"},
        {"levelmake ragged rows", LevelmakeRun, Level("", "#####\n#P.e##\n#####\n"),
         "src:10: plan rows differ in length"},
        {"levelmake too wide", LevelmakeRun, Level("", std::string(26, '#') + "\n"),
         "src:9: a plan is at most 25 columns wide"},
        {"levelmake no enemy on hard", LevelmakeRun,
         Level("entity m 5 EM\n", "#####\n#P.m#\n#####\n"), "src:13: no enemy on difficulty H"},
        {"levelmake no player", LevelmakeRun, Level("", "#####\n#..e#\n#####\n"),
         "src:12: no player start on difficulty E"},
        {"levelmake unreachable cell", LevelmakeRun, Level("", "#######\n#P.e#.#\n#######\n"),
         "src:12: an open cell cannot be reached"},
        {"levelmake surface not named", LevelmakeRun, Level("cell , floor 9\n", room),
         "src:8: surface 9 is not named"},
        {"levelmake bad difficulty", LevelmakeRun, Level("entity x 5 EQ\n", room),
         "src:8: difficulty letters are"},
        {"levelmake briefing line starting with #", LevelmakeRun, Level("brief \"#1\"\n", room),
         "src:8: a briefing line must not"},
        {"levelmake fourth briefing line", LevelmakeRun, Level("brief b\nbrief c\nbrief d\n", room),
         "src:10: a briefing has at most three lines"},
        {"levelmake character twice", LevelmakeRun, Level("cell P floor 1\n", room),
         "src:8: \"P\" is defined twice"},
        {"levelmake no end", LevelmakeRun, "surface 1 \"A\\b.bmp\"\ncell # wall 1\nplan\n###\n",
         "src:3: the plan has no \"end\" line"},
        {"levelmake type", LevelmakeRun, Level("type Boss\n", room),
         "src:8: type must be normal or boss"},
        {"levelmake entity between two floors", LevelmakeRun,
         Level("cell , floor 1 8\n", "######\n#P.e,#\n######\n"),
         "src:11: the floor under \"e\" at row 2, column 4 is unclear"},
        {"levelmake entity without a floor near", LevelmakeRun, Level("", "####\n#Pe#\n####\n"),
         "src:10: no floor lies next to \"P\" at row 2, column 2"},
        {"levelmake entity on a wall", LevelmakeRun, Level("entity s 2 EMH #\n", room),
         "src:8: \"#\" is not a floor of the legend"},
    };
    for (const badSource& c : cases) {
        // Fresh folders for each case, so output left by one tool cannot influence the next.
        TestFolders folders;
        toolResult result = ToolRunSource(c.tool, folders, "src", c.text);
        EXPECT_EQ(result.code, 1) << c.label;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // starts-with test: the message must open with the full source path, and text after the
        // expected part is accepted.
        EXPECT_EQ(result.messages.rfind(folders.root() + c.expected, 0), 0u)
            << c.label << ": " << result.messages;
    }
}

TEST(BadSources, AMissingSourceIsLineZero) {
    TestFolders folders;
    std::ostringstream err;
    // The tool is called directly with the program folder and the source path, because
    // ToolRunSource is given a source's text and here the file must not exist.
    EXPECT_EQ(ArtgenRun({folders.programFolder(), folders.root() + "none.art"}, err), 1);
    // Compares the whole output, so a second message after the first would fail the test.
    EXPECT_EQ(err.str(), folders.root() + "none.art:0: cannot be read\n");
}

} // namespace
