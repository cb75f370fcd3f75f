// UntGameThread: the game itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct imageData;

// ---- Provisional fields (until the game's start-up lands) ----
extern int32_t GameSoundCameraClick;
extern int32_t GameSoundFootstep;
extern int32_t GameSoundPlayerVoice;
extern int32_t GameDisplayId;
extern bool GameJaggyGraphics;
extern int32_t GameDifficulty;
extern bool GameCheatMapReveal;
extern bool GameCheatEndlessEggs;
extern int32_t GameScriptHud;
extern std::array<int32_t, 25> GameModels;
extern int32_t GameMapTexture;
extern double GamePlayerX;
extern double GamePlayerBob;
extern double GamePlayerZ;
extern double GamePlayerViewAngle;
extern double GamePlayerBobDirection;
extern uint32_t GamePlayerBobClock;
extern bool GamePlayerHandEmpty;
extern uint32_t GamePlayerNextEggTime;
int32_t GameRandom(int32_t range);
void GamePlayerSetHealth(int32_t n);
void GamePlayerSetEggs(int32_t n);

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

struct entity {
    uint8_t type = 0; // 0 empty, 1 player start, 2 nest egg, 3 egg carton, 4 health
                      // pack, 5 small enemy, 6 boss, 7 player's egg, 8 enemy's egg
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
    int32_t state = 0; // pick-ups 0 gone, 1 present, 2 waiting; enemies health; eggs in use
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

extern levelData GameLevel;

// ---- Level file ----
// Reads a level file into GameLevel: 0, or the code of the last error met
// (3 when the file is found nowhere, which alone is not logged).
int32_t LevelOpen(const std::string& fileName);

// ---- Level model and view ----
// Where each model lives in GameModels: the 20 sprites in their load order,
// the level, the map and its three indicators.
enum gameModelIndex : int32_t {
    modelCarton = 0,
    modelChicken1 = 1, // .. 7
    modelEgg1 = 8,     // .. 3
    modelHealth = 11,
    modelNestEgg = 12,
    modelScrambler1 = 13, // .. 6
    modelSplatter = 19,
    modelLevel = 20,
    modelMap = 21,
    modelMapEnemy = 22,
    modelMapItem = 23,
    modelMapPlayer = 24,
};
constexpr int32_t gameSpriteCount = 20;

// Visible entities from the farthest to the nearest; entity 0 ends the list.
struct drawListEntry {
    int32_t entity = 0;
    double distance = 0;
};
extern std::array<drawListEntry, levelSlotCount> GameDrawList;

// Builds the 20 sprite quads (once, at start-up); frees them again.
void GameSpritesLoad();
void GameSpritesFree();
// One textured quad in the plane z = 0; 0 when its model or texture fails.
int32_t GameSpriteCreate(const std::string& fileName, double left, double right, double top,
                         double bottom);
// Turns the level data into the "Level" model, keeps the entities of the
// chosen difficulty, prepares them and the player; after a good LevelOpen.
void LevelCompile();
// Rebuilds the draw list from the entity table and the player's position.
void LevelSortEntities();
// Makes the HUD map's models and texture once and repaints its picture.
void LevelMapCompile();
// The map texture's rebuild routine: paints the floor into Map.gif, handing
// back exactly 64 x 64 pixels. Other textures are left alone.
void LevelMapCompileTexture(int32_t textureId, imageData*& image);
// The 3D view, into the frame begun on the game's display.
void GameRenderLevel();
// The HUD script and the map over it.
void GameRenderHud();
void GameRenderMapIndicator(int32_t modelId, double x, double z);
