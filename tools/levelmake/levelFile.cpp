// levelFile: writes the sections of a Level.lev from a checked source.
// Walls stand on every edge between an open cell and a solid one, with the
// solid cell's surface and height.
#include "tools/levelmake/levelSource.h"

namespace {

void Put(std::string& out, const std::string& line)
{
    out += line + "\r\n";
}

int32_t Rows(const levelSource& level)
{
    return static_cast<int32_t>(level.plan.size());
}

int32_t Columns(const levelSource& level)
{
    return static_cast<int32_t>(level.plan.empty() ? 0 : level.plan[0].size());
}

// The wall value between cells a and b (one of them open), or "" for none.
std::string WallValue(const cellKind& a, const cellKind& b)
{
    if (a.solid == b.solid) return "";
    const cellKind& solid = a.solid ? a : b;
    return std::to_string(solid.surface) + "." + std::to_string(solid.height);
}

void Grid(std::string& out, const std::string& header, int32_t rows, int32_t columns,
          std::string (*value)(const levelSource&, int32_t, int32_t), const levelSource& level)
{
    Put(out, "#" + header);
    for (int32_t r = 0; r < rows; ++r) {
        std::string line;
        for (int32_t c = 0; c < columns; ++c) line += value(level, r, c) + ",";
        Put(out, line);
    }
}

std::string FloorValue(const levelSource& level, int32_t r, int32_t c)
{
    const cellKind& cell = LevelCellAt(level, r, c);
    return cell.solid ? "" : std::to_string(cell.surface) + "." + std::to_string(cell.height);
}

std::string CeilingValue(const levelSource& level, int32_t r, int32_t c)
{
    const cellKind& cell = LevelCellAt(level, r, c);
    return cell.solid || cell.ceiling == 0 ? "" : std::to_string(cell.ceiling);
}

// x wall (r, c) lies between cells (r - 1, c) and (r, c).
std::string XWallValue(const levelSource& level, int32_t r, int32_t c)
{
    if (r == 0 || r >= Rows(level)) return "";
    return WallValue(LevelCellAt(level, r - 1, c), LevelCellAt(level, r, c));
}

// y wall (r, c) lies between cells (r, c - 1) and (r, c).
std::string YWallValue(const levelSource& level, int32_t r, int32_t c)
{
    if (c == 0 || c >= Columns(level)) return "";
    return WallValue(LevelCellAt(level, r, c - 1), LevelCellAt(level, r, c));
}

} // namespace

const cellKind& LevelCellAt(const levelSource& level, int32_t row, int32_t column)
{
    char c = level.plan[static_cast<size_t>(row)][static_cast<size_t>(column)];
    auto found = level.cells.find(level.entities.count(c) ? level.entityFloor : c);
    return found->second;
}

std::vector<placedEntity> LevelEntities(const levelSource& level)
{
    std::vector<placedEntity> placed;
    for (int32_t r = 0; r < Rows(level); ++r) {
        for (int32_t c = 0; c < Columns(level); ++c) {
            auto found = level.entities.find(level.plan[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            if (found != level.entities.end()) placed.push_back({found->second, r + 1, c + 1});
        }
    }
    return placed;
}

std::string LevelFileText(const levelSource& level)
{
    std::string out;
    Put(out, "! " + level.name + ", made by levelmake");
    Put(out, "#textures");
    for (const auto& [number, surface] : level.surfaces) Put(out, std::to_string(number) + " " + surface.texture);
    Put(out, "#footsteps");
    for (const auto& [number, surface] : level.surfaces) {
        if (!surface.footstep.empty()) Put(out, std::to_string(number) + " " + surface.footstep);
    }
    Put(out, "#properties");
    Put(out, "width " + std::to_string(Columns(level)));
    Put(out, "height " + std::to_string(Rows(level)));
    Put(out, "type " + level.type);
    if (!level.music.empty()) Put(out, "music " + level.music);
    Put(out, "#brief");
    for (const std::string& line : level.briefing) Put(out, line);
    int32_t rows = Rows(level), columns = Columns(level);
    Grid(out, "floor", rows, columns, FloorValue, level);
    Grid(out, "ceiling", rows, columns, CeilingValue, level);
    Grid(out, "x walls", rows, columns, XWallValue, level);
    Grid(out, "y walls", rows, columns, YWallValue, level);
    for (const placedEntity& entity : LevelEntities(level)) {
        Put(out, "#entity");
        Put(out, "type " + std::to_string(entity.kind.type));
        Put(out, "difficulty " + entity.kind.letters);
        Put(out, "x " + std::to_string(entity.column));
        Put(out, "y " + std::to_string(entity.row));
    }
    return out;
}
