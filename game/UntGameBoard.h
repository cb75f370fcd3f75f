// UntGameBoard: what the player, enemy and egg files of the game unit share
// about the board: cells of coordinates, walls and edges with their bounds,
// the one collision routine, egg slots and enemy positions.
// Internal to the tick's files. Depends on UntGameTick.
#pragma once

#include "framework/zukAudio.h"
#include "game/UntGameTick.h"

#include <cstdint>
#include <string>

namespace gameBoard {

constexpr double wallMargin = 0.2;
// Eggs fly at 30/64 of the cell height: only higher walls stop them and the
// enemies' sight.
constexpr uint8_t flightHeight = 30;

// Cell number of a coordinate: trunc + 1; 0 below the board (also NaN), at
// most 26 past it, so any double gives a small, safe number.
int32_t CellOf(double v);
// trunc kept within -1000..1000, so far-off lines stay off the board.
int32_t TruncSafe(double v);
bool OnBoard(int32_t column, int32_t row);

// A wall cell, or nullptr where its grid has none.
const multiHeight* XWall(int32_t row, int32_t column);
const multiHeight* YWall(int32_t row, int32_t column);
// A surface on a wall higher than the flight height.
bool WallAboveFlight(const multiHeight* wall);

enum class edgeSide { smallerZ, largerZ, smallerX, largerX };

// What closes an edge besides the end of the board.
struct edgeRule {
    // Only walls higher than the flight height, else any wall with a surface.
    bool aboveFlightOnly = false;
    // Live enemies and the player close the edge of their cell.
    bool occupants = false;
};

// The neighbour of cell (column, row) across one of its edges.
void Neighbour(int32_t column, int32_t row, edgeSide side, int32_t& nColumn, int32_t& nRow);
bool EdgeClosed(int32_t column, int32_t row, edgeSide side, const edgeRule& rule);

// Moves (x, z), proposed from (oldX, oldZ), back to the margin in front of
// the closed edges of the old cell, x first: -3 x corrected, -2 z corrected
// (wins), 0 neither.
int32_t Collide(double& x, double& z, double oldX, double oldZ, const edgeRule& rule);

// What the difficulty sets (1 easy, 2 medium, 3 hard; easy for any other).
struct difficultyRules {
    uint32_t throwDelay;
    int32_t damage;
    float smallStepCost;
    float bossStepCost;
};
const difficultyRules& DifficultyRules();

// The first free slot after the level entities; 0 none.
int32_t FreeEggSlot();

// Closes the sound when open, opens file, places it and plays it.
void PlaySoundAt(int32_t& sound, const std::string& file, soundCategory category, bool loop,
                 int32_t rating, double x, double z);

} // namespace gameBoard
