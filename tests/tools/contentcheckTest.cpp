// contentcheck on a broken copy of the made folder, and on level names.
#include "tools/contentcheck/contentcheck.h"

#include "tests/support/testFolders.h"
#include "tools/writers/levelTextWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace fs = std::filesystem;

// Feeds the content checker small inputs with known faults: first a whole run over a damaged copy
// of the content tree, then its separate helpers for levels, scripts and texts. Each test writes
// its input into its own temporary folder, calls the function and compares the returned list or
// the printed messages, so the tests do not depend on each other's order.
TEST(Contentcheck, AMissingAnUnusedAndAnUnreadableFileAreEachReported) {
    TestFolders folders;
    fs::path tree = folders.root() + "content";
    // The test damages a copy, so the content tree that other tests read stays as it is.
    fs::copy(ZUK_CONTENT_TREE, tree, fs::copy_options::recursive);
    fs::remove(tree / "Bin/Sprites/Egg2.bmp");
    // One stray file causes three of the messages below: no content names it, its bytes are no
    // picture, and the copied Bin.qza was packed without it.
    folders.writeFile((tree / "Bin/Sprites/Stray.bmp").string(), "not a bitmap");
    std::ostringstream err;
    EXPECT_EQ(ContentcheckRun({tree.string(), ZUK_GAME_FOLDER}, err), 1);
    std::string messages = err.str();
    EXPECT_NE(
        messages.find("the game's table: \"Bin\\Sprites\\Egg2.bmp\" is not shipped (exact case)\n"),
        std::string::npos)
        << messages;
    EXPECT_NE(
        messages.find((tree / "Bin/Sprites/Stray.bmp").string() + ": shipped but never used\n"),
        std::string::npos);
    EXPECT_NE(messages.find((tree / "Bin/Sprites/Stray.bmp").string() +
                            " (loose): does not read as an image\n"),
              std::string::npos);
    EXPECT_NE(messages.find("Bin/Sprites/Stray.bmp (packed): not in Bin.qza\n"), std::string::npos);
}

TEST(Contentcheck, ALevelNamesItsTexturesFootstepsAndMusicWithTheirLines) {
    TestFolders folders;
    std::string file = folders.root() + "Level.lev";
    folders.writeFile(
        file,
        "! made by hand\r\n#textures\r\n1 Bin\\Textures\\A B.bmp\r\n#footsteps\r\n1 step.wav\r\n"
        "#properties\r\nwidth 3\r\nmusic tune one.ogg\r\n#entity\r\ntype 1\r\n");
    std::vector<namedContent> names = ContentLevelNames(file);
    ASSERT_EQ(names.size(), 3u);
    // The name runs to the end of the line, so its space is part of it.
    EXPECT_EQ(names[0].name, "Bin\\Textures\\A B.bmp");
    EXPECT_EQ(names[0].where, file + ":3");
    // Footsteps and music are written as bare file names in a level; the folder is put in front,
    // so they can be compared with full content names.
    EXPECT_EQ(names[1].name, "Bin\\Sounds\\step.wav");
    EXPECT_EQ(names[2].name, "Bin\\Music\\tune one.ogg");
    EXPECT_EQ(names[2].where, file + ":8");
}

// An entity on a floor like none of its floored neighbours' is a fault
// unless its section holds the legend's note; floors are compared as the
// game reads them (a height that is no number is 0).
TEST(Contentcheck, AnEntityOnAFloorUnlikeItsNeighboursNeedsTheLegendsNote) {
    struct floorCase {
        const char* label;
        std::vector<std::string> floor;
        std::string note;
        bool fault;
    };
    // Cells are written surface.height and the entity stands in the middle of a 3 by 3 level, with
    // its neighbours above, below, left and right. In the first case the right neighbour is also
    // 1.0, and one match is enough. 1.8 around 1.0 is a fault although the surface is the same.
    // "1" and "1.x" both read as height 0 and so equal 1.0.
    const floorCase cases[] = {
        {"like one neighbour", {",5.0,", "5.0,1.0,1.0,", ",5.0,"}, "", false},
        {"unlike all", {",5.0,", "5.0,1.0,5.0,", ",5.0,"}, "", true},
        {"unlike all, by the legend",
         {",5.0,", "5.0,1.0,5.0,", ",5.0,"},
         levelLegendFloorNote,
         false},
        {"another height", {",1.8,", "1.8,1.0,1.8,", ",1.8,"}, "", true},
        {"no floored neighbour", {",", ",1.0,", ","}, "", false},
        {"height left out", {",", "1,1.0,", ","}, "", false},
        {"height not a number", {",", "1.x,1.0,", ","}, "", false},
    };
    const std::vector<std::string> fault = {
        "the entity at column 2, row 2 stands on a floor unlike its neighbours' and no legend "
        "says so"};
    TestFolders folders;
    for (const floorCase& c : cases) {
        levelTextWriter level;
        level.section("floor");
        for (const std::string& row : c.floor) level.line(row);
        level.entity(2, 2, 2, "EMH");
        // The note has to follow the entity's lines to fall within its section.
        if (!c.note.empty()) level.line(c.note);
        folders.writeFile(folders.root() + "Level.lev", level.text());
        EXPECT_EQ(ContentLevelFloorFaults(folders.root() + "Level.lev"),
                  c.fault ? fault : std::vector<std::string>{})
            << c.label;
    }
}

TEST(Contentcheck, AScriptNamesEveryLengthPrefixedPathOfAPictureFontOrMat) {
    TestFolders folders;
    std::string file = folders.root() + "a.vmc";
    // One length byte, then the characters: "Easy.bmp" becomes 8 and its eight letters. One byte
    // limits a text to 255 characters.
    auto text = [](const std::string& t) {
        return std::string(1, static_cast<char>(t.size())) + t;
    };
    // The explicit length 4 keeps the zero bytes, at which a plain literal would end. Three texts
    // must be left out: "AppPlayGame" has no extension, "Easy.bmp" no folder, and the .wav is no
    // picture, font or mat. The last byte reads as a length of 64 with nothing behind it.
    folders.writeFile(
        file, std::string("\x06\0\0\0", 4) + text("Bin\\Menus\\Images\\Easy 1.bmp") +
                  text("AppPlayGame") + text("Easy.bmp") + text("Bin\\Fonts\\Bold24.fot") +
                  text("Bin\\Menus\\Mats\\Logo.mat") + text("Bin\\Sounds\\camera.wav") + "\x40");
    std::vector<std::string> names;
    for (const namedContent& named : ContentScriptNames(file)) names.push_back(named.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Bin\\Menus\\Images\\Easy 1.bmp", "Bin\\Fonts\\Bold24.fot",
                                        "Bin\\Menus\\Mats\\Logo.mat"}));
}

} // namespace

namespace {

// A text may name the controls the defaults bind (and Escape); any other
// control it names is reported once, whole words only.
TEST(Contentcheck, TextsNameOnlyControlsThatAreBoundByDefault) {
    struct textCase {
        const char* text;
        std::vector<std::string> faults;
    };
    // The repeated "Ctrl" gives one fault, and faults keep the order of the text. "Alternatively"
    // must not count as "Alt".
    const textCase cases[] = {
        {"Toss with the left button; Escape opens the options, Left Shift runs.", {}},
        {"Toss with the left button or Ctrl.", {"names \"Ctrl\", which no default control is"}},
        {"Ctrl or Ctrl, then Alt.",
         {"names \"Ctrl\", which no default control is",
          "names \"Alt\", which no default control is"}},
        {"Alternatively, press the right button.",
         {"names \"right button\", which no default control is"}},
    };
    TestFolders folders;
    for (const textCase& c : cases) {
        folders.writeFile(folders.root() + "text.html", c.text);
        EXPECT_EQ(ContentUnboundControls(folders.root() + "text.html"), c.faults) << c.text;
    }
}

} // namespace
