// UntGameWorld: the game world (the level's board and entities, the player,
// the eggs in flight, the draw list) as everyone sees it: read-only, with the
// routines that load a level and run the tick, the only writers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// ---- Level data ----
// The board is 25 x 25 cells; every table below counts from 1 as the level
// file does, so index 0 of each is unused.
constexpr int32_t levelBoardSize = 25;
constexpr int32_t levelSurfaceCount = 250;
constexpr int32_t levelEntityMax = 250;
// Level entities first, then the flying eggs.
constexpr int32_t levelSlotCount = 350;
constexpr int32_t levelBriefingLines = 3;

struct levelSurface {
    std::string textureFile;
    std::string footstepFile; // under "Bin\Sounds"
    int32_t textureId = 0;
};

// One floor or wall cell. Height in 64ths of a cell; surface 0 = none.
struct multiHeight {
    uint8_t height = 0;
    uint8_t surface = 0;
    std::string footstepFile; // floor cells, from the surface at compile time
};

// An entity's kind as the level file numbers it; a file may give any byte.
enum class entityKind : uint8_t {
    empty = 0,
    playerStart = 1,
    nestEgg = 2,
    eggCarton = 3,
    healthPack = 4,
    smallEnemy = 5,
    boss = 6,
    playerEgg = 7,
    enemyEgg = 8,
};

enum class pickupState : uint8_t {
    gone = 0,
    present = 1,
    // A nest egg taken, until its respawn time.
    waiting = 2,
};

struct entity {
    entityKind type = entityKind::empty;
    std::string difficulty;
    uint8_t column = 0;
    uint8_t row = 0;
    uint8_t subX = 0; // 0..63 inside the cell, 32 = centre
    uint8_t subZ = 0;
    uint8_t targetColumn = 0;
    uint8_t targetRow = 0;
    uint8_t previousColumn = 0;
    uint8_t previousRow = 0;
    uint8_t frame = 0;
    uint32_t nextFrameTime = 0;
    uint32_t timestamp = 0;
    double stepAccumulator = 0;
    pickupState pickup = pickupState::gone; // pick-ups
    int32_t health = 0;                     // enemies; 0 defeated
    bool inUse = false;                     // eggs: the slot is taken
    uint32_t nextAttackTime = 0;
    int32_t sound = 0;
    int32_t respawnSound = 0;
    float heading = 0;
    float x = 0;
    float z = 0;
    uint8_t splatAlpha = 0;
    uint32_t respawnTime = 0;
};

template <typename Cell, size_t Rows, size_t Columns>
using levelGrid = std::array<std::array<Cell, Columns + 1>, Rows + 1>;

struct levelData {
    std::array<levelSurface, levelSurfaceCount + 1> surfaces;
    // [row][column]. Wall (r, c) of the x grid lies on z = r - 1 from x = c - 1
    // to c; wall (r, c) of the y grid on x = c - 1 from z = r - 1 to r.
    levelGrid<multiHeight, 25, 25> floor;
    levelGrid<uint8_t, 25, 25> ceiling{};
    levelGrid<multiHeight, 25, 26> xWalls;
    levelGrid<multiHeight, 26, 25> yWalls;
    int32_t width = 0; // columns and rows the HUD map shows
    int32_t height = 0;
    int32_t type = 0; // 1 normal, 0 boss
    int32_t music = 0;
    std::array<std::string, levelBriefingLines + 1> briefing;
    std::array<entity, levelSlotCount + 1> entities;
    int32_t entityCount = 0;
};

// ---- Player ----
struct gamePlayer {
    double x = 0;
    double bob = 0; // head bob
    double z = 0;
    double viewAngle = 0;    // degrees; 0 looks toward smaller z, more turns right
    double bobDirection = 1; // +1 rising, -1 sinking
    uint32_t bobClock = 0;
    int32_t health = 0;
    int32_t eggs = 0;
    bool handEmpty = false;
    uint32_t nextEggTime = 0;
    // Backward, Forward, Strafe Left, Strafe Right, Turn Left, Turn Right.
    std::array<int32_t, 6> actions{};
    uint32_t tickReference = 0; // playing-clock time of the last simulation pass
};

// Visible entities from the farthest to the nearest; entity 0 ends the list.
struct drawListEntry {
    int32_t entity = 0;
    double distance = 0;
};

struct gameWorld {
    levelData level;
    gamePlayer player;
    std::array<drawListEntry, levelSlotCount> drawList;
};

// The world for reading; it changes only in the level loading and the tick.
const gameWorld& GameWorld();

// ---- Reading the world ----

bool IsEnemy(const entity& e);
bool IsLiveEnemy(const entity& e);
bool IsPickup(const entity& e);
bool IsEgg(const entity& e);
// Where a level entity stands.
double EntityX(const entity& e);
double EntityZ(const entity& e);
// -1 the player's cell, the lowest live enemy standing there, else 0.
int32_t GameCellOccupant(int32_t column, int32_t row);
// Level entities that are enemies with health above 0.
int32_t GameEnemyCount();
// Playing-clock time (state 8), read at each use.
uint32_t GameNow();

// ---- Level loading ----

// Reads a level file into the world: 0, or the code of the last error met
// (3 when the file is found nowhere, which alone is not logged).
int32_t LevelOpen(const std::string& fileName);
// Turns the level data into the "Level" model, keeps the entities of the
// chosen difficulty, prepares them and the player; after a good LevelOpen.
void LevelCompile();
// Rebuilds the draw list from the entity table and the player's position.
void LevelSortEntities();

// ---- The tick ----

// The player at the origin, before any level.
void GamePlayerResetPosition();
// Play starts or resumes: no movement held, the ticks counted from now.
void GamePlayBegin();
// One pass of the simulation: the 10 ms ticks the playing clock has advanced.
void GameUpdate();
// The only writers of eggs and health once a level runs; they tell the HUD.
void GamePlayerSetEggs(int32_t n);
void GamePlayerSetHealth(int32_t n);
// Each boss plays its defeat from where it stands.
void GameBossDefeatsPlay();

// Shorthands of the world's parts for reading.
inline const levelData& WorldLevel() { return GameWorld().level; }
inline const gamePlayer& WorldPlayer() { return GameWorld().player; }
inline const entity& WorldEntity(int32_t slot) {
    return GameWorld().level.entities[static_cast<size_t>(slot)];
}
