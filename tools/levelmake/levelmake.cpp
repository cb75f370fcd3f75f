// levelmake: reads a level source line by line into a levelSource, checks
// that the level can be played, and writes its Level.lev.
#include "tools/levelmake/levelmake.h"

#include "tools/levelmake/levelSource.h"
#include "tools/recipe/recipe.h"

#include <algorithm>
#include <map>

namespace {

// The handlers use file without a null test, so RunSource sets it before the first line is run.
// The recipe must outlive the state. An empty output means that no "level" line has been read yet.
struct levelState {
    const recipeFile* file = nullptr;
    levelSource level;
    std::string output;
};

using commandHandler = void (*)(levelState&, const recipeLine&);

void Level(levelState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 2, 2);
    state.output = RecipeContentName(*state.file, line, 1);
    state.level.name = state.output;
}

void Type(levelState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 2, 2);
    if (line.words[1] != "normal" && line.words[1] != "boss")
        RecipeFail(*state.file, line, "type must be normal or boss");
    state.level.type = line.words[1];
}

void Music(levelState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 2, 2);
    state.level.music = RecipeContentName(*state.file, line, 1);
}

void Brief(levelState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 2, 2);
    const std::string& text = line.words[1];
    // Tested before the line is added, so the fourth brief line is the one refused.
    if (state.level.briefing.size() == 3)
        RecipeFail(*state.file, line, "a briefing has at most three lines");
    // The empty test has to come first, because back() needs at least one character.
    if (text.empty() || text[0] == '#' || text[0] == '!' || text[0] == ' ' || text.back() == ' ') {
        RecipeFail(*state.file, line,
                   "a briefing line must not be empty, start with # or ! or have outer blanks");
    }
    state.level.briefing.push_back(text);
}

void Surface(levelState& state, const recipeLine& line) {
    // The count includes the keyword, so three words are number and texture, and a fourth is the
    // footstep.
    RecipeWordCount(*state.file, line, 3, 4);
    int32_t number = RecipeInt(*state.file, line, 1, 1, 250);
    if (state.level.surfaces.count(number))
        RecipeFail(*state.file, line, "surface " + line.words[1] + " is named twice");
    levelSurfaceSource surface{RecipeContentName(*state.file, line, 2), ""};
    if (line.words.size() > 3) surface.footstep = RecipeContentName(*state.file, line, 3);
    state.level.surfaces[number] = surface;
}

// Lines run in order, so a surface has to be named above the cell that uses it.
int32_t SurfaceNumber(levelState& state, const recipeLine& line, size_t index) {
    int32_t number = RecipeInt(*state.file, line, index, 1, 250);
    if (!state.level.surfaces.count(number))
        RecipeFail(*state.file, line, "surface " + line.words[index] + " is not named");
    return number;
}

// Cells and entities share one set of characters. LevelCellAt looks among the entities first, so a
// character in both would hide its cell. The character is only checked here; the caller stores it
// once the rest of the line has passed.
char Symbol(levelState& state, const recipeLine& line) {
    const std::string& word = line.words[1];
    if (word.size() != 1 || word[0] == ' ')
        RecipeFail(*state.file, line, "a plan character is one character");
    if (state.level.cells.count(word[0]) || state.level.entities.count(word[0])) {
        RecipeFail(*state.file, line, "\"" + word + "\" is defined twice");
    }
    return word[0];
}

// "cell C floor SURFACE [HEIGHT] [ceiling SURFACE]" or "cell C wall SURFACE [HEIGHT]".
void Cell(levelState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 4, 7);
    char symbol = Symbol(state, line);
    cellKind kind;
    const std::string& what = line.words[2];
    if (what != "floor" && what != "wall")
        RecipeFail(*state.file, line, "a cell is a floor or a wall");
    kind.solid = what == "wall";
    kind.surface = SurfaceNumber(state, line, 3);
    size_t next = 4;
    // A wall without a height gets 64 and a floor gets 0.
    kind.height = kind.solid ? 64 : 0;
    // The word after the surface is the height unless it is "ceiling". For "cell . floor 2 8
    // ceiling 5" the height is 8 and next moves on to word 5. Without the 8, next stays at 4 and
    // already points at "ceiling".
    if (line.words.size() > next && line.words[next] != "ceiling")
        kind.height = RecipeInt(*state.file, line, next++, 0, 64);
    if (line.words.size() > next) {
        // Asking for exactly two words from next on refuses both a "ceiling" without a surface and
        // extra words after it.
        if (kind.solid || line.words[next] != "ceiling" || line.words.size() != next + 2) {
            RecipeFail(*state.file, line, "only a floor takes \"ceiling SURFACE\" at its end");
        }
        kind.ceiling = SurfaceNumber(state, line, next + 1);
    }
    state.level.cells[symbol] = kind;
}

// "entity C TYPE LETTERS [FLOOR]": FLOOR, a floor character of the legend,
// puts that floor under it in place of the floor around it.
void Entity(levelState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 4, 5);
    char symbol = Symbol(state, line);
    entityKind kind{RecipeInt(*state.file, line, 2, 1, 6), line.words[3]};
    bool letters = !kind.letters.empty();
    // The flag starts false for an empty word, so at least one letter is needed and one wrong
    // letter spoils the whole word.
    for (char c : kind.letters) letters = letters && (c == 'E' || c == 'M' || c == 'H');
    if (!letters) RecipeFail(*state.file, line, "difficulty letters are some of E, M and H");
    if (line.words.size() == 5) {
        const std::string& floor = line.words[4];
        // The size is tested before floor[0] is used as a key. The floor cell must stand above
        // this line, since the legend is filled as it is read.
        auto cell = floor.size() == 1 ? state.level.cells.find(floor[0]) : state.level.cells.end();
        if (cell == state.level.cells.end() || cell->second.solid)
            RecipeFail(*state.file, line, "\"" + floor + "\" is not a floor of the legend");
        kind.floor = floor[0];
    }
    state.level.entities[symbol] = kind;
}

// The table is built on the first call and shared afterwards. "plan" is not in it because it takes
// the lines after it too, which RunSource handles through ReadPlan.
const std::map<std::string, commandHandler>& Commands() {
    static const std::map<std::string, commandHandler> commands = {
        {"level", Level},     {"type", Type}, {"music", Music},   {"brief", Brief},
        {"surface", Surface}, {"cell", Cell}, {"entity", Entity},
    };
    return commands;
}

// Runs as each row is added, so the error names that row's line. The legend must therefore be
// complete for the characters used before the plan starts.
void CheckPlanRow(const levelState& state, const recipeLine& line, size_t row) {
    const levelSource& level = state.level;
    const std::string& text = level.plan[row];
    if (text.size() != level.plan[0].size())
        RecipeFail(*state.file, line, "plan rows differ in length");
    if (text.size() > boardSide) RecipeFail(*state.file, line, "a plan is at most 25 columns wide");
    for (size_t c = 0; c < text.size(); ++c) {
        char symbol = text[c];
        bool entity = level.entities.count(symbol) > 0;
        auto kind = level.cells.find(symbol);
        if (!entity && kind == level.cells.end())
            RecipeFail(*state.file, line, std::string("\"") + symbol + "\" is not in the legend");
        // Relies on RecipeFail above not returning: for an unknown character kind would be the end
        // iterator. An entity counts as open, since it stands on a floor.
        bool open = entity || !kind->second.solid;
        // The bottom row cannot be known while rows are still coming, so CheckPlayable tests it
        // after "end".
        bool edge = c == 0 || c + 1 == text.size() || row == 0;
        if (open && edge) RecipeFail(*state.file, line, "the plan's edge must be walls");
    }
}

// Every open cell can be walked to from the first player start.
bool Connected(const levelSource& level) {
    std::vector<placedEntity> entities = LevelEntities(level);
    auto start = std::find_if(entities.begin(), entities.end(),
                              [](const placedEntity& e) { return e.kind.type == 1; });
    // CheckPlayable has already refused a level without a start, so this only spares the search a
    // missing one.
    if (start == entities.end()) return true;
    int32_t rows = static_cast<int32_t>(level.plan.size()),
            columns = static_cast<int32_t>(level.plan[0].size());
    // One flag per cell, indexed row times columns plus column: with 10 columns, cell (2, 3) is
    // flag 23.
    std::vector<bool> seen(static_cast<size_t>(rows * columns), false);
    // Entity places count from 1 and the plan from 0, hence the subtraction.
    std::vector<std::pair<int32_t, int32_t>> todo{{start->row - 1, start->column - 1}};
    seen[static_cast<size_t>(todo[0].first * columns + todo[0].second)] = true;
    while (!todo.empty()) {
        auto [r, c] = todo.back();
        todo.pop_back();
        for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int32_t nr = r + dr, nc = c + dc;
            size_t at = static_cast<size_t>(nr * columns + nc);
            if (seen[at] || LevelCellAt(level, nr, nc).solid) continue;
            // Marking a cell when it is added, not when it is taken out, keeps it from being added
            // twice.
            seen[at] = true;
            todo.push_back({nr, nc});
        }
    }
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            if (!LevelCellAt(level, r, c).solid && !seen[static_cast<size_t>(r * columns + c)])
                return false;
        }
    }
    return true;
}

void CheckPlayable(const levelState& state, const recipeLine& end) {
    const levelSource& level = state.level;
    for (char c : level.plan.back()) {
        // Entities are tested first, because their characters are not in cells and at() would
        // throw.
        if (level.entities.count(c) || !level.cells.at(c).solid)
            RecipeFail(*state.file, end, "the plan's edge must be walls");
    }
    // Each difficulty is checked by itself. A single start with letters "EM" serves E and M, but
    // the level then fails on H.
    for (char letter : std::string("EMH")) {
        bool start = false, enemy = false;
        for (const placedEntity& entity : LevelEntities(level)) {
            if (entity.kind.letters.find(letter) == std::string::npos) continue;
            start = start || entity.kind.type == 1;
            enemy = enemy || entity.kind.type == 5 || entity.kind.type == 6;
        }
        if (!start)
            RecipeFail(*state.file, end, std::string("no player start on difficulty ") + letter);
        if (!enemy) RecipeFail(*state.file, end, std::string("no enemy on difficulty ") + letter);
    }
    // This has to follow the check of the bottom row, since Connected depends on a closed edge.
    if (!Connected(level))
        RecipeFail(*state.file, end, "an open cell cannot be reached from the player start");
    if (state.output.empty()) RecipeFail(*state.file, end, "no \"level\" line names the output");
    if (level.briefing.empty()) RecipeFail(*state.file, end, "no briefing");
}

// Reads the plan rows after a "plan" line up to "end"; gives the end's index.
size_t ReadPlan(levelState& state, size_t at) {
    const recipeFile& file = *state.file;
    if (!state.level.plan.empty()) RecipeFail(file, file.lines[at], "a level has one plan");
    size_t i = at + 1;
    // The rows are taken as raw text rather than as words, and only a line that is exactly "end"
    // closes the plan.
    for (; i < file.lines.size() && file.lines[i].text != "end"; ++i) {
        if (state.level.plan.size() == boardSide)
            RecipeFail(file, file.lines[i], "a plan is at most 25 rows deep");
        state.level.plan.push_back(file.lines[i].text);
        CheckPlanRow(state, file.lines[i], state.level.plan.size() - 1);
    }
    if (i == file.lines.size()) RecipeFail(file, file.lines[at], "the plan has no \"end\" line");
    if (state.level.plan.size() < 3)
        RecipeFail(file, file.lines[i], "a plan has at least three rows");
    // The floors need the finished plan, because a cell's neighbour may lie in the row below. They
    // must be found before CheckPlayable, whose search reads entity cells through LevelCellAt.
    if (auto fault = LevelEntityFloors(state.level))
        RecipeFail(file, file.lines[at + 1 + size_t(fault->row)], fault->message);
    // The output name and the briefing are checked here too, so the "level" and "brief" lines have
    // to stand above the plan.
    CheckPlayable(state, file.lines[i]);
    return i;
}

void RunSource(const std::string& root, const std::string& path) {
    recipeFile file = RecipeRead(path);
    levelState state;
    state.file = &file;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const recipeLine& line = file.lines[i];
        if (line.words[0] == "plan" && line.words.size() == 1) {
            // ReadPlan gives the index of "end", and the loop's own step then moves to the line
            // after it.
            i = ReadPlan(state, i);
            continue;
        }
        RecipeCommand(file, line, Commands())(state, line);
    }
    if (state.level.plan.empty())
        throw recipeError(path, file.lines.empty() ? 0 : file.lines.back().number, "no plan");
    // The output is written last, after the lines have run and the plan has passed its checks.
    RecipeWriteFile(RecipeContentPath(root, state.output), LevelFileText(state.level));
}

} // namespace

int LevelmakeRun(const std::vector<std::string>& arguments, std::ostream& err) {
    return RecipeToolRun("levelmake", arguments, err, RunSource);
}
