// levelFile: writes the sections of a Level.lev from a checked source.
// Walls stand on every edge between an open cell and a solid one, with the
// solid cell's surface and height.
#include "tools/levelmake/levelSource.h"

#include "tools/writers/levelTextWriter.h"

namespace {

int32_t Rows(const levelSource& level) { return static_cast<int32_t>(level.plan.size()); }

// The first row stands for the whole plan, because CheckPlanRow refuses rows of differing length.
// An empty plan has no first row and gives 0.
int32_t Columns(const levelSource& level) {
    return static_cast<int32_t>(level.plan.empty() ? 0 : level.plan[0].size());
}

// The wall value between cells a and b (one of them open), or "" for none.
std::string WallValue(const cellKind& a, const cellKind& b) {
    // Two open cells or two solid ones have no wall between them.
    if (a.solid == b.solid) return "";
    const cellKind& solid = a.solid ? a : b;
    // A solid cell with surface 3 and height 64 gives "3.64", whichever side of the edge it is on.
    return std::to_string(solid.surface) + "." + std::to_string(solid.height);
}

// Calls value for the cells row by row and writes one output row per plan row. An empty string
// stands for a cell without a value, so the columns keep their places.
void Grid(levelTextWriter& out, const std::string& header, int32_t rows, int32_t columns,
          std::string (*value)(const levelSource&, int32_t, int32_t), const levelSource& level) {
    out.section(header);
    for (int32_t r = 0; r < rows; ++r) {
        std::vector<std::string> values;
        for (int32_t c = 0; c < columns; ++c) values.push_back(value(level, r, c));
        out.row(values);
    }
}

std::string FloorValue(const levelSource& level, int32_t r, int32_t c) {
    const cellKind& cell = LevelCellAt(level, r, c);
    return cell.solid ? "" : std::to_string(cell.surface) + "." + std::to_string(cell.height);
}

std::string CeilingValue(const levelSource& level, int32_t r, int32_t c) {
    const cellKind& cell = LevelCellAt(level, r, c);
    // 0 can mean "no ceiling" because surface numbers in the legend start at 1.
    return cell.solid || cell.ceiling == 0 ? "" : std::to_string(cell.ceiling);
}

// x wall (r, c) lies between cells (r - 1, c) and (r, c).
std::string XWallValue(const levelSource& level, int32_t r, int32_t c) {
    // Row 0 has no cell above it to compare with. Nothing is lost at the plan's border, since the
    // edge cells of a checked plan are solid and need no wall outside them.
    if (r == 0 || r >= Rows(level)) return "";
    return WallValue(LevelCellAt(level, r - 1, c), LevelCellAt(level, r, c));
}

// y wall (r, c) lies between cells (r, c - 1) and (r, c).
std::string YWallValue(const levelSource& level, int32_t r, int32_t c) {
    if (c == 0 || c >= Columns(level)) return "";
    return WallValue(LevelCellAt(level, r, c - 1), LevelCellAt(level, r, c));
}

} // namespace

// LevelEntityFloors must have succeeded first: an entity cell has no entry in cells, so its floor
// character is looked up in entityFloors and at() throws if it is absent. Row and column must lie
// inside the plan, as the plan is indexed unchecked. The reference points into level.cells.
const cellKind& LevelCellAt(const levelSource& level, int32_t row, int32_t column) {
    char c = level.plan[static_cast<size_t>(row)][static_cast<size_t>(column)];
    if (level.entities.count(c)) c = level.entityFloors.at({row, column});
    return level.cells.at(c);
}

std::vector<placedEntity> LevelEntities(const levelSource& level) {
    std::vector<placedEntity> placed;
    for (int32_t r = 0; r < Rows(level); ++r) {
        for (int32_t c = 0; c < Columns(level); ++c) {
            auto found =
                level.entities.find(level.plan[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            // Places are counted from 1 here, unlike those of LevelCellAt, so the plan's top left
            // cell is row 1, column 1.
            if (found != level.entities.end()) placed.push_back({found->second, r + 1, c + 1});
        }
    }
    return placed;
}

std::string LevelFileText(const levelSource& level) {
    levelTextWriter out;
    out.line("! " + level.name + ", made by levelmake");
    out.section("textures");
    for (const auto& [number, surface] : level.surfaces)
        out.pair(std::to_string(number), surface.texture);
    out.section("footsteps");
    for (const auto& [number, surface] : level.surfaces) {
        // A surface without a footstep is left out of this section, though its texture is listed
        // above.
        if (!surface.footstep.empty()) out.pair(std::to_string(number), surface.footstep);
    }
    out.section("properties");
    out.pair("width", std::to_string(Columns(level)));
    out.pair("height", std::to_string(Rows(level)));
    out.pair("type", level.type);
    if (!level.music.empty()) out.pair("music", level.music);
    out.section("brief");
    for (const std::string& line : level.briefing) out.line(line);
    int32_t rows = Rows(level), columns = Columns(level);
    Grid(out, "floor", rows, columns, FloorValue, level);
    Grid(out, "ceiling", rows, columns, CeilingValue, level);
    Grid(out, "x walls", rows, columns, XWallValue, level);
    Grid(out, "y walls", rows, columns, YWallValue, level);
    for (const placedEntity& entity : LevelEntities(level)) {
        // The column goes before the row, the reverse of the order in placedEntity.
        out.entity(entity.kind.type, entity.column, entity.row, entity.kind.letters);
        // The note follows only entities whose floor the legend named, not those that took the
        // floor around them.
        if (entity.kind.floor != 0) out.line(levelLegendFloorNote);
    }
    return out.text();
}
