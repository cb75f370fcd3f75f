// UntGameBoard: cells, walls and edges of the board with their bounds, the
// collision routine of the player and the eggs, and who stands in a cell.
// Depends on UntGameTick, UntGameStates and zukAudio.
#include "game/UntGameBoard.h"

#include "framework/zukAudio.h"
#include "game/UntGameStates.h"

#include <array>

namespace gameBoard {

// Turns world coordinates into board cells and answers what stands between and in them. Cells
// count from 1, so cell n covers n - 1 up to but not including n; columns follow x and rows follow
// z. A proposed move goes through Collide, which finds the old and new cells, asks whether the
// edges in its way are closed by the board's end, a wall or an occupant, and pushes the position
// back. Level, entities and player are read from the shared world on each call, so answers follow
// its current state.
int32_t CellOf(double v) {
    if (!(v >= 0)) {
        return 0;
    }
    if (v >= levelBoardSize) {
        return levelBoardSize + 1;
    }
    return static_cast<int32_t>(v) + 1;
}

int32_t TruncSafe(double v) {
    // The negated comparison is also true for NaN, which must not reach the cast: converting NaN
    // or an out-of-range double to an integer is undefined.
    if (!(v > -1000)) {
        return -1000;
    }
    if (v > 1000) {
        return 1000;
    }
    return static_cast<int32_t>(v);
}

bool OnBoard(int32_t column, int32_t row) {
    return column >= 1 && column <= levelBoardSize && row >= 1 && row <= levelBoardSize;
}

const multiHeight* XWall(int32_t row, int32_t column) {
    if (row < 1 || row > levelBoardSize || column < 1 || column > levelBoardSize + 1) {
        return nullptr;
    }
    return &WorldLevel().xWalls[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

const multiHeight* YWall(int32_t row, int32_t column) {
    if (row < 1 || row > levelBoardSize + 1 || column < 1 || column > levelBoardSize) {
        return nullptr;
    }
    return &WorldLevel().yWalls[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// A wall of exactly flightHeight does not count, and neither does a missing one (nullptr).
bool WallAboveFlight(const multiHeight* wall) {
    return wall != nullptr && wall->surface != 0 && wall->height > flightHeight;
}

// Does no bounds check: from column 1 the smaller x side gives column 0, so callers test the
// result with OnBoard.
void Neighbour(int32_t column, int32_t row, edgeSide side, int32_t& nColumn, int32_t& nRow) {
    nColumn = column;
    nRow = row;
    switch (side) {
        case edgeSide::smallerZ:
            --nRow;
            break;
        case edgeSide::largerZ:
            ++nRow;
            break;
        case edgeSide::smallerX:
            --nColumn;
            break;
        case edgeSide::largerX:
            ++nColumn;
            break;
    }
}

namespace {

// Two neighbouring cells share one stored wall: the larger z side of row 3 and the smaller z side
// of row 4 both read XWall(4, column).
const multiHeight* EdgeWall(int32_t column, int32_t row, edgeSide side) {
    switch (side) {
        case edgeSide::smallerZ:
            return XWall(row, column);
        case edgeSide::largerZ:
            return XWall(row + 1, column);
        case edgeSide::smallerX:
            return YWall(row, column);
        case edgeSide::largerX:
            return YWall(row, column + 1);
    }
    return nullptr;
}

// The old cell's edge, or else the same edge in the row (or column) the
// proposed position enters, which catches a diagonal move.
bool EdgeBlocked(int32_t column, int32_t row, edgeSide side, int32_t entered,
                 const edgeRule& rule) {
    if (EdgeClosed(column, row, side, rule)) {
        return true;
    }
    // A move that leaves the board sideways enters no row or column there, so the old cell's edge
    // alone decides.
    if (entered < 1 || entered > levelBoardSize) {
        return false;
    }
    // For an x edge, entered is a row, otherwise a column. A move from column 3, row 5 to column
    // 4, row 6 tests the larger x edge of (3, 5) and then that of (3, 6).
    const bool alongX = side == edgeSide::smallerX || side == edgeSide::largerX;
    return alongX ? EdgeClosed(column, entered, side, rule) : EdgeClosed(entered, row, side, rule);
}

} // namespace

bool EdgeClosed(int32_t column, int32_t row, edgeSide side, const edgeRule& rule) {
    int32_t nColumn = 0;
    int32_t nRow = 0;
    Neighbour(column, row, side, nColumn, nRow);
    // The board's end closes an edge whatever the rule says, and testing it first keeps the later
    // lookups to cells on the board.
    if (!OnBoard(nColumn, nRow)) {
        return true;
    }
    const multiHeight* wall = EdgeWall(column, row, side);
    if (rule.aboveFlightOnly ? WallAboveFlight(wall) : wall != nullptr && wall->surface != 0) {
        return true;
    }
    // Not zero rather than positive, because the player is reported as -1.
    return rule.occupants && GameCellOccupant(nColumn, nRow) != 0;
}

int32_t Collide(double& x, double& z, double oldX, double oldZ, const edgeRule& rule) {
    const int32_t column = CellOf(oldX);
    const int32_t row = CellOf(oldZ);
    // Both new cells are taken before x is corrected, so the z part below still looks at the
    // column first proposed, even when x has been pushed back.
    const int32_t newColumn = CellOf(x);
    const int32_t newRow = CellOf(z);
    int32_t result = 0;
    if (x < oldX) {
        const double edge = column - 1;
        if (EdgeBlocked(column, row, edgeSide::smallerX, newRow, rule) && x - edge < wallMargin) {
            x = edge + wallMargin;
            result = -3;
        }
    } else if (x > oldX) {
        const double edge = column;
        // With oldX 2.5 and x 2.95 the column is 3 and the edge lies at 3; the gap of 0.05 is
        // under the margin, so x becomes 2.8. A step past the edge makes the gap negative and is
        // pulled back the same way.
        if (EdgeBlocked(column, row, edgeSide::largerX, newRow, rule) && edge - x < wallMargin) {
            x = edge - wallMargin;
            result = -3;
        }
    }
    if (z < oldZ) {
        const double edge = row - 1;
        if (EdgeBlocked(column, row, edgeSide::smallerZ, newColumn, rule) &&
            z - edge < wallMargin) {
            z = edge + wallMargin;
            result = -2;
        }
    } else if (z > oldZ) {
        const double edge = row;
        if (EdgeBlocked(column, row, edgeSide::largerZ, newColumn, rule) && edge - z < wallMargin) {
            z = edge - wallMargin;
            result = -2;
        }
    }
    return result;
}

const difficultyRules& DifficultyRules() {
    // Static storage keeps the returned reference valid after the call.
    static constexpr std::array<difficultyRules, 3> rules = {{
        {1200, 6, 1.0f, 0.5f},
        {800, 8, 0.85f, 0.43f},
        {400, 10, 0.75f, 0.38f},
    }};
    const int32_t d = GamePlay.difficulty;
    return rules[static_cast<size_t>(d >= 1 && d <= 3 ? d - 1 : 0)];
}

// Only finds the slot and does not claim it: until the caller sets inUse, another call returns the
// same one.
int32_t FreeEggSlot() {
    for (int32_t i = WorldLevel().entityCount + 1; i <= levelSlotCount; ++i) {
        if (!WorldEntity(i).inUse) {
            return i;
        }
    }
    return 0;
}

void PlaySoundAt(int32_t& sound, const std::string& file, soundCategory category, bool loop,
                 int32_t rating, double x, double z) {
    // A positive value is taken as an open sound and closed before the variable is overwritten,
    // since its number would be lost otherwise. The variable must therefore hold 0 or less when
    // nothing is open.
    if (sound > 0) {
        AudioClose(sound);
    }
    sound = AudioOpen(file, category, loop, rating);
    AudioSetPosition(sound, x, 0.5, z);
    AudioPlay(sound);
}

} // namespace gameBoard

using namespace gameBoard;

int32_t GameCellOccupant(int32_t column, int32_t row) {
    const gamePlayer& player = WorldPlayer();
    if (!OnBoard(column, row)) {
        return 0;
    }
    if (column == CellOf(player.x) && row == CellOf(player.z)) {
        // The player is tested before the enemies and hides one in the same cell. The player's
        // cell is worked out from the position, an enemy's is the stored column and row.
        return -1;
    }
    for (int32_t i = 1; i <= WorldLevel().entityCount; ++i) {
        const entity& e = WorldEntity(i);
        if (IsLiveEnemy(e) && e.column == column && e.row == row) {
            return i;
        }
    }
    return 0;
}

int32_t GameEnemyCount() {
    int32_t count = 0;
    // Stops at the level's own entities, so the egg slots behind them are not counted.
    for (int32_t i = 1; i <= WorldLevel().entityCount; ++i) {
        count += IsLiveEnemy(WorldEntity(i)) ? 1 : 0;
    }
    return count;
}
