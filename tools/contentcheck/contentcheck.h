// contentcheck: checks a made game folder: every name the game, the levels
// and the scripts hold is shipped (exact case, loose and packed), nothing
// shipped is unused, and every file reads back through the system's own
// readers without an error line; the texts name only bound controls, and
// the levels' entities stand on the floors around them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// A content name and where it is named ("file:line", or the game's table).
struct namedContent {
    std::string name;
    std::string where;
};

// A Level.lev line as the game reads it: without the characters of code 32
// or below at either end.
std::string ContentTrim(const std::string& text);

// The names a Level.lev holds: its textures as written, its footsteps under
// Bin\Sounds and its music under Bin\Music.
std::vector<namedContent> ContentLevelNames(const std::filesystem::path& file);

// The entities of a Level.lev that stand on a floor like none of their
// floored neighbours' (a square of flagstone under a pick-up in a straw
// room), one message each; an entity whose section holds the legend's note
// (levelLegendFloorNote) is meant to.
std::vector<std::string> ContentLevelFloorFaults(const std::filesystem::path& file);

// The content names a .vmc holds: every length-prefixed text in it that
// has a folder and ends in a picture, font or mat extension. The file
// itself is read back by the script loader; this only finds its names.
std::vector<namedContent> ContentScriptNames(const std::filesystem::path& file);

// The controls a text file (a level, a script, the manual) names that no
// default binding has, one message each; empty when there are none.
std::vector<std::string> ContentUnboundControls(const std::filesystem::path& file);

// The faults of one shipped file read back through the system's readers
// (the data-file units must be running); empty when it is sound.
std::vector<std::string> ContentReadBack(const std::string& name);

// contentcheck LOOSE-TREE GAME-FOLDER: 0 when the folder is sound; 1 after
// printing one "where: message" line per fault.
int ContentcheckRun(const std::vector<std::string>& arguments, std::ostream& err);
