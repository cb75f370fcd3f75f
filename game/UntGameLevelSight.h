// UntGameLevelSight: what the level's model builder hands the 3D view (one
// record per quad) and which cells of the board a place can see past the
// walls that stop sight. Internal to the game unit.
#pragma once

#include <array>
#include <cstdint>

enum class levelFaceKind : uint8_t { floor, ceiling, xWall, yWall };

// One quad of the "Level" model, in the order the model holds them.
struct levelFace {
    levelFaceKind kind = levelFaceKind::floor;
    uint8_t row = 0;
    uint8_t column = 0;
    uint8_t height = 0;
    // Walls: counter-clockwise seen from the smaller-coordinate side.
    bool facesSmaller = false;
    int32_t textureId = 0;
    int32_t polygon = 0; // the first of its two triangles
};

// Cells of rows and columns 1..26 (x from column - 1 to column, z likewise).
constexpr int32_t levelSightSize = 26;
using levelCellSet = std::array<std::array<bool, 27>, 27>;

// The walls that stop sight: x wall (r, c) lies between cells (r - 1, c) and
// (r, c), y wall (r, c) between (r, c - 1) and (r, c).
struct levelBlockers {
    std::array<std::array<bool, 27>, 27> xWall{};
    std::array<std::array<bool, 27>, 27> yWall{};
};

// The region, a rectangle inside cell (row, column), from which sight starts.
struct levelRegion {
    double x0 = 0;
    double z0 = 0;
    double x1 = 0;
    double z1 = 0;
};

// Every cell that some straight line from the region reaches without
// crossing a blocking wall, and some more: a superset, never fewer.
levelCellSet LevelSightCells(int32_t row, int32_t column, const levelRegion& region,
                             const levelBlockers& blockers);
