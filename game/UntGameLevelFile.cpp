// UntGameLevelFile: reads a Level.lev text file into the level data: section
// headers, key-value lines, briefing lines and comma-separated grid rows.
// Depends on zukDataFile, zukLog, zukAudio and zukUtilities.
#include "game/UntGameStates.h"
#include "game/UntGameTick.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"

#include <limits>
#include <string_view>

namespace {

// Reads a level's text file line by line into the shared level data. LevelOpen clears what the
// previous level left, trims the lines, skips empty ones and those starting with '!', takes '#' as
// a section header and gives the rest to the reader of the current section. A levelReader carries
// the section, the counters and the result through these calls. An error is logged and its code
// kept, but reading goes on, so a later error replaces the code and what was read stays in the
// level.
enum class levelSection {
    none,
    textures,
    footsteps,
    properties,
    brief,
    entity,
    xWalls,
    yWalls,
    ceiling,
    floor,
    invalid,
};

struct sectionName {
    std::string_view name;
    levelSection section;
};

// These have to be in lower case, since LevelOpen lowers a header before it is compared. The text
// is compared whole, so a blank between '#' and the name makes the section invalid.
constexpr sectionName sectionNames[] = {
    {"textures", levelSection::textures},     {"footsteps", levelSection::footsteps},
    {"properties", levelSection::properties}, {"brief", levelSection::brief},
    {"entity", levelSection::entity},         {"x walls", levelSection::xWalls},
    {"y walls", levelSection::yWalls},        {"ceiling", levelSection::ceiling},
    {"floor", levelSection::floor},
};

// The grids' sizes and the endings of their two errors.
struct gridShape {
    int32_t rows;
    int32_t columns;
    const char* tooDeep;
    const char* tooWide;
};

// Walls stand on both sides of the 25 cells, which gives the x walls one column more than the
// floor and the y walls one row more.
constexpr gridShape xWallShape = {25, 26, " - X map too deep.", " - X map too wide."};
constexpr gridShape yWallShape = {26, 25, " - Y Map too deep.", " - Y map too wide."};
constexpr gridShape ceilingShape = {25, 25, " - Ceiling too deep.", " - Ceiling too wide."};
constexpr gridShape floorShape = {25, 25, " - Floor too deep.", " - Floor too wide."};

// Taken where a cell names a surface without a height. It is also the greatest height parseCell
// lets through.
constexpr int32_t wallDefaultHeight = 64;
constexpr int32_t floorDefaultHeight = 0;

// The state of one load, made anew by LevelOpen, so that no counter carries over from one file to
// the next.
struct levelReader {
    std::string fileName;
    // Stays 0 while nothing has failed, then holds the code of the latest failure.
    int32_t result = 0;
    levelSection section = levelSection::none;
    // Number of the last briefing line stored, 0 before the first; gridRow counts the rows of a
    // grid in the same way.
    int32_t briefingLine = 0;
    int32_t gridRow = 0;
    // Entity headers met in this file: past the table's size their data is
    // still checked but has nowhere to go.
    int32_t entityHeaders = 0;
};

// Does not stop the load: callers have to return or skip the bad value themselves.
void fail(levelReader& reader, int32_t code, const std::string& ending) {
    LogError("Error loading level \"" + reader.fileName + "\"" + ending);
    reader.result = code;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The cast keeps bytes above 127 from turning negative where char is signed and passing as blanks.
// Tabs and carriage returns do count as blanks.
bool isSpace(char c) { return static_cast<unsigned char>(c) <= 32; }

// Text made up of blanks alone comes back empty, which LevelOpen then skips.
std::string trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isSpace(text[first])) {
        ++first;
    }
    while (last > first && isSpace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // Touches the letters A to Z only, so the result does not depend on the locale.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The number when text is a positive integer no greater than limit, else 0.
int32_t positiveUpTo(const std::string& text, int32_t limit) {
    // Checked first because std::stol throws on text that holds no number. Surfaces, sizes and
    // cells count from 1, which leaves 0 free to mean invalid.
    if (!UtilIsPositiveInteger(text)) {
        return 0;
    }
    const int32_t value = static_cast<int32_t>(std::stol(text));
    return value <= limit ? value : 0;
}

// Splits "key value" at the first blank; false when there is none.
bool splitKeyValue(const std::string& line, std::string& key, std::string& value) {
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) {
        return false;
    }
    key = line.substr(0, blank);
    // Keeps further blanks, so a file name may contain them: "3 old wall.gif" gives "3" and "old
    // wall.gif". A tab does not divide.
    value = line.substr(blank + 1);
    return true;
}

// ---- Headers ----

void clearSurfaces() {
    for (levelSurface& surface : EditLevel().surfaces) {
        // Resets the footstep file along with the texture file, so the textures section has to
        // come before the footsteps section, or the footsteps are lost.
        surface = levelSurface();
    }
}

template <typename Grid>
void clearWallSurfaces(Grid& grid) {
    for (auto& row : grid) {
        for (multiHeight& cell : row) {
            // Surface 0 means no wall here. The height may stay, since storeCell writes both
            // together.
            cell.surface = 0;
        }
    }
}

void clearFloor() {
    for (auto& row : EditLevel().floor) {
        for (multiHeight& cell : row) {
            // Unlike the walls, the floor loses its heights too.
            cell = multiHeight();
        }
    }
}

void beginEntity(levelReader& reader) {
    levelData& level = EditLevel();
    ++reader.entityHeaders;
    // The count of headers goes on past the limit while entityCount stays, and readEntityLine
    // tells by it that the data must not be stored.
    if (reader.entityHeaders > levelEntityMax) {
        fail(reader, 10, " - Too many entities defined.");
        return;
    }
    level.entityCount = reader.entityHeaders;
    // Holds for an entity whose section has no difficulty line.
    EditEntity(level.entityCount).difficulty = "EMH";
}

void readHeader(levelReader& reader, const std::string& name) {
    levelData& level = EditLevel();
    // Set before the search, so an unknown name leaves it standing. Data lines after such a header
    // then fail with code 1, which replaces the 6 given here.
    reader.section = levelSection::invalid;
    for (const sectionName& known : sectionNames) {
        if (known.name == name) {
            reader.section = known.section;
        }
    }
    switch (reader.section) {
        case levelSection::textures:
            clearSurfaces();
            break;
        case levelSection::brief:
            // Lines the file does not give stay a single blank. A second brief header starts the
            // text over.
            level.briefing.fill(" ");
            reader.briefingLine = 0;
            break;
        case levelSection::entity:
            beginEntity(reader);
            break;
        case levelSection::xWalls:
            clearWallSurfaces(level.xWalls);
            reader.gridRow = 0;
            break;
        case levelSection::yWalls:
            clearWallSurfaces(level.yWalls);
            reader.gridRow = 0;
            break;
        case levelSection::ceiling:
            for (auto& row : level.ceiling) {
                row.fill(0);
            }
            reader.gridRow = 0;
            break;
        case levelSection::floor:
            clearFloor();
            reader.gridRow = 0;
            break;
        case levelSection::invalid:
            fail(reader, 6, " - Invalid section " + quoted(name) + " encountered.");
            break;
        // Footsteps and properties have nothing to clear: values they do not mention stay as they
        // were.
        default:
            break;
    }
}

// ---- Key-value sections ----

void readSurfaceLine(levelReader& reader, const std::string& line, bool texture) {
    std::string number;
    std::string file;
    if (!splitKeyValue(line, number, file)) {
        fail(reader, 9,
             texture ? " - No texture name specified." : " - No step sound file specified.");
        return;
    }
    // Texture and footstep lines share the surface numbers: texture 3 and footstep 3 belong to the
    // same surface.
    const int32_t n = positiveUpTo(number, levelSurfaceCount);
    if (n == 0) {
        fail(reader, 4,
             (texture ? " - Invalid texture number " : " - Invalid sound number ") +
                 quoted(number) + " encountered.");
        return;
    }
    levelSurface& surface = EditLevel().surfaces[static_cast<size_t>(n)];
    (texture ? surface.textureFile : surface.footstepFile) = file;
}

void readBoardSize(levelReader& reader, const std::string& key, const std::string& value,
                   int32_t& size) {
    const int32_t n = positiveUpTo(value, levelBoardSize);
    if (n == 0) {
        fail(reader, 5,
             " - Invalid parameter value " + quoted(value) + " encountered for " + key + ".");
        return;
    }
    // Reached only with a value from 1 to levelBoardSize; after an error the former size stays.
    size = n;
}

void readPropertyLine(levelReader& reader, const std::string& line) {
    levelData& level = EditLevel();
    std::string key;
    std::string value;
    if (!splitKeyValue(line, key, value)) {
        fail(reader, 9, " - No parameter value specified.");
    } else if (key == "width") {
        readBoardSize(reader, key, value, level.width);
    } else if (key == "height") {
        readBoardSize(reader, key, value, level.height);
    } else if (key == "type") {
        // Compared as written, since only headers are lowered: "Boss" is an error.
        if (value == "normal" || value == "boss") {
            level.type = value == "normal" ? 1 : 0;
        } else {
            fail(reader, 5,
                 " - Invalid parameter value " + quoted(value) + " encountered for map type.");
        }
    } else if (key == "music") {
        // The music a later line replaces would otherwise stay open for good.
        if (game.sounds.levelMusic > 0) {
            AudioClose(game.sounds.levelMusic);
        }
        game.sounds.levelMusic =
            AudioOpen("Bin\\Music\\" + value, soundCategoryMusic, true, soundRatingMusic);
    } else {
        fail(reader, 4, " - Invalid parameter " + quoted(key) + " encountered.");
    }
}

void readBriefingLine(levelReader& reader, const std::string& line) {
    // Tested before the counter rises, so exactly levelBriefingLines lines fit.
    if (reader.briefingLine >= levelBriefingLines) {
        fail(reader, 2, " - Briefing too long.");
        return;
    }
    // The counter rises first, so the text starts at element 1 and element 0 keeps its blank.
    EditLevel().briefing[static_cast<size_t>(++reader.briefingLine)] = line;
}

void storeEntityValue(entity& slot, const std::string& key, int32_t n) {
    const uint8_t low = static_cast<uint8_t>(n & 0xFF);
    if (key == "type") {
        slot.type = static_cast<entityKind>(low);
    } else if (key == "x") {
        // With the three columns equal and the position at the centre, the first GameEnemyStep
        // finds the enemy at its target and has it choose a way. The y branch does the same for
        // the rows, and both are needed for that.
        slot.column = slot.targetColumn = slot.previousColumn = low;
        slot.subX = 32;
    } else if (key == "y") {
        slot.row = slot.targetRow = slot.previousRow = low;
        slot.subZ = 32;
    }
}

void readEntityLine(levelReader& reader, const std::string& line) {
    std::string key;
    std::string value;
    if (!splitKeyValue(line, key, value)) {
        fail(reader, 9, " - No entity value specified.");
        return;
    }
    // Past the limit, entityCount still names the last entity that fitted. Storing would overwrite
    // it, so the lines are only checked.
    const bool stored = reader.entityHeaders <= levelEntityMax;
    entity& slot = EditEntity(EditLevel().entityCount);
    if (key == "difficulty") {
        if (stored) {
            slot.difficulty = UtilUpperCase(value);
        }
        return;
    }
    const bool onBoard = key == "x" || key == "y";
    // Positions are held to the board, any other value only to the range of the integer.
    const int32_t n =
        positiveUpTo(value, onBoard ? levelBoardSize : std::numeric_limits<int32_t>::max());
    if (n == 0) {
        fail(reader, 5,
             " - Invalid entity value " + quoted(value) + " encountered for " + quoted(key) + ".");
    } else if (stored) {
        storeEntityValue(slot, key, n);
    }
    // Comes after the check of the value, so an unknown key with a bad value logs both errors and
    // ends with code 4.
    if (key != "type" && !onBoard) {
        fail(reader, 4, " - Invalid entity parameter " + quoted(key) + " encountered.");
    }
}

// ---- Grid sections ----

// A cell value T or T.H: true with surface and height when T is a surface
// number; an H that is no integer leaves the default height.
bool parseCell(const std::string& value, int32_t defaultHeight, uint8_t& surface, uint8_t& height) {
    const size_t dot = value.find('.');
    // Without a dot, substr takes the whole text. A wall "3" becomes surface 3 at height 64 and a
    // floor "3" height 0, while "3.80" is held to 64 in both.
    const int32_t number = positiveUpTo(value.substr(0, dot), levelSurfaceCount);
    if (number == 0) {
        return false;
    }
    int32_t h = defaultHeight;
    if (dot != std::string::npos && UtilIsInteger(value.substr(dot + 1))) {
        h = UtilClamp(static_cast<int32_t>(std::stol(value.substr(dot + 1))), 0, 64);
    }
    surface = static_cast<uint8_t>(number);
    height = static_cast<uint8_t>(h);
    return true;
}

void storeCell(levelSection section, int32_t row, int32_t column, const std::string& value) {
    levelData& level = EditLevel();
    const size_t r = static_cast<size_t>(row);
    const size_t c = static_cast<size_t>(column);
    // The ceiling has surfaces but no heights, so its values are plain numbers.
    if (section == levelSection::ceiling) {
        const int32_t number = positiveUpTo(value, levelSurfaceCount);
        if (number != 0) {
            level.ceiling[r][c] = static_cast<uint8_t>(number);
        }
        return;
    }
    multiHeight& cell = section == levelSection::floor    ? level.floor[r][c]
                        : section == levelSection::xWalls ? level.xWalls[r][c]
                                                          : level.yWalls[r][c];
    const int32_t defaultHeight =
        section == levelSection::floor ? floorDefaultHeight : wallDefaultHeight;
    uint8_t surface = 0;
    uint8_t height = 0;
    // A value that names no surface is no error: the cell stays as the header cleared it.
    if (parseCell(value, defaultHeight, surface, height)) {
        cell.surface = surface;
        cell.height = height;
    }
}

const gridShape& shapeOf(levelSection section) {
    switch (section) {
        case levelSection::xWalls:
            return xWallShape;
        case levelSection::yWalls:
            return yWallShape;
        case levelSection::ceiling:
            return ceilingShape;
        // Stands for the floor, the one other section that readGridLine is called for.
        default:
            return floorShape;
    }
}

// Each comma ends one value; text after the last comma is no value.
void readGridLine(levelReader& reader, const std::string& line) {
    const gridShape& shape = shapeOf(reader.section);
    if (reader.gridRow >= shape.rows) {
        fail(reader, 7, shape.tooDeep);
        return;
    }
    // Rows and columns count from 1, leaving index 0 unused. A line without any comma still takes
    // up a row.
    const int32_t row = ++reader.gridRow;
    int32_t column = 0;
    size_t start = 0;
    // "1,2.32,3" fills columns 1 and 2 and drops the 3, which lacks its comma. In "1,,2," the
    // empty value still counts, so the 2 goes to column 3.
    for (size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
        ++column;
        if (column > shape.columns) {
            // The loop goes on, so each further value of the line is logged as well.
            fail(reader, 7, shape.tooWide);
        } else {
            storeCell(reader.section, row, column, trimmed(line.substr(start, comma - start)));
        }
        start = comma + 1;
    }
}

void readDataLine(levelReader& reader, const std::string& line) {
    switch (reader.section) {
        case levelSection::textures:
            readSurfaceLine(reader, line, true);
            break;
        case levelSection::footsteps:
            readSurfaceLine(reader, line, false);
            break;
        case levelSection::properties:
            readPropertyLine(reader, line);
            break;
        case levelSection::brief:
            readBriefingLine(reader, line);
            break;
        case levelSection::entity:
            readEntityLine(reader, line);
            break;
        case levelSection::xWalls:
        case levelSection::yWalls:
        case levelSection::ceiling:
        case levelSection::floor:
            readGridLine(reader, line);
            break;
        default:
            // Reached before the first header and after an invalid one.
            fail(reader, 1, " - Data encountered outside of a section.");
            break;
    }
}

// The previous level's sounds go; so do its entities, every field of them,
// since the file sets only some.
void resetForLevel() {
    levelData& level = EditLevel();
    AudioCloseSounds();
    if (game.sounds.levelMusic > 0) {
        AudioClose(game.sounds.levelMusic);
    }
    // The ids are forgotten with their sounds. HitPlayer, for one, closes any playerVoice above 0
    // and would otherwise close an old id again.
    game.sounds.levelMusic = 0;
    game.sounds.footstep = 0;
    game.sounds.playerVoice = 0;
    // The effects are closed, the camera click with them: forget its id so
    // that it is opened again.
    game.sounds.cameraClick = 0;
    level.entityCount = 0;
    level.entities.fill(entity());
}

} // namespace

// Returns 0 when the level was read without error, 3 when the file does not open, else the code of
// the last error.
int32_t LevelOpen(const std::string& fileName) {
    // Done before the file is opened, so even a failed open leaves no entities and no level music.
    // Surfaces and grids stay until their headers clear them.
    resetForLevel();
    levelReader reader;
    reader.fileName = fileName;
    const int32_t handle = DataFileOpen(fileName);
    if (handle == 0) {
        return 3;
    }
    std::string line;
    while (!DataFileEof(handle)) {
        DataFileReadLine(handle, line);
        line = trimmed(line);
        // The line is trimmed by now, so '!' and '#' may be indented. The test for empty has to
        // come first, as line[0] is read next.
        if (line.empty() || line[0] == '!') {
            continue;
        }
        if (line[0] == '#') {
            // Only headers are lowered; keys, values and file names keep their case.
            readHeader(reader, lowerCase(line.substr(1)));
        } else {
            readDataLine(reader, line);
        }
    }
    // Reached after errors too, since none of them leaves the loop.
    DataFileClose(handle);
    return reader.result;
}
