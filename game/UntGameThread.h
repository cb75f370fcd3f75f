// UntGameThread: the game's own fields and the routines of the game that
// other game files call: start-up, frame and shut-down, the displays, the
// states, controls, script routines and sprites. Everything runs on the
// user-interface thread inside the launcher's host loop.
#pragma once

#include "framework/zukGraphics.h"
#include "framework/zukInput.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct imageData;

// ---- Fields: start-up, frame and shut-down ----

// The game's states; the frame loop ends in fatal and quit.
enum gameState : int32_t {
    gameStateNone = 0,
    gameStateBriefing = 1,
    gameStateCheat = 2,
    gameStateDefeated = 3,
    gameStateFatal = 4,
    gameStateMenuMain = 5,
    gameStateOptions = 6,
    gameStatePaused = 7,
    gameStatePlaying = 8,
    gameStateQuit = 9,
    gameStateVictory = 10,
};

// The nine screen scripts: -1 not yet opened, 0 or less a failed open.
struct gameScreenScripts {
    int32_t briefing = -1;
    int32_t cheat = -1;
    int32_t defeated = -1;
    int32_t hud = -1;
    int32_t mainMenu = -1;
    int32_t options = -1;
    int32_t paused = -1;
    int32_t screenshot = -1;
    int32_t victory = -1;
};

// The sounds the game keeps open; 0 none.
struct gameSounds {
    int32_t levelMusic = 0;
    int32_t menuMusic = 0;
    int32_t cameraClick = 0;
    int32_t footstep = 0;
    // The grunt or the defeat cry.
    int32_t playerVoice = 0;
};

constexpr int32_t gameSpriteModelCount = 20;
constexpr int32_t gameMapModelCount = 4;

// Model ids (0 none): the sprites, the level and the HUD map.
struct gameModels {
    std::array<int32_t, gameSpriteModelCount> sprites{};
    int32_t level = 0;
    std::array<int32_t, gameMapModelCount> map{};
};

struct gameCheats {
    bool noAttack = false;
    bool infoReadout = false;
    bool enemyHalt = false;
    bool endlessEggs = false;
    bool noDamage = false;
    bool mapReveal = false;
};

// What the game's display operations hand to the launcher's window methods.
struct gameDisplayRequest {
    int32_t display = -1;
    std::string name;
    bool fullscreen = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t monitor = 0;
};

struct gameFields {
    // The display "Primary"; -1 none.
    int32_t display = -1;
    int32_t monitor = 0;
    // Milliseconds slept after every frame ("-sleep").
    int32_t frameSleep = 0;
    // Textures drawn unfiltered.
    bool jaggyGraphics = false;
    gameScreenScripts scripts;
    gameModels models;
    // Texture of the HUD map; 0 none.
    int32_t mapTexture = 0;
    gameSounds sounds;
    // x, head bob and z of the player.
    double playerX = 0.0;
    double playerBob = 0.0;
    double playerZ = 0.0;
    gameCheats cheats;
    gameDisplayRequest request;
};

// The game unit's fields; GameInit sets them up.
extern gameFields game;

// ---- Start-up, frame and shut-down ----

// True when the game is ready to run; false after a logged failure.
bool GameInit();
// Opens the shared assets; always true.
bool GameAssetsInit();
// False once the game has ended (quit or fatal error), else true.
bool GameFrame();
void GameShutdown();

// ---- Random numbers ----

void GameRandomSeed(uint32_t seed);
// 0 <= result < range; 0 for a range below 1.
int32_t GameRandomInt(int32_t range);
// Tests script the draws: the values are handed out in turn, each brought
// into range, before the generator is used again. Empty: the generator only.
void GameRandomScript(const std::vector<int32_t>& values);
// 0 <= result < 1.
double GameRandomDouble();

// ---- Displays ----

// The new display with its render window and context; -1 on failure.
int32_t GameDisplayAdd(int32_t monitor, const std::string& name);
// Closes the display first, then its render window.
void GameDisplayClose(int32_t display);
void GameDisplayResize(int32_t display, const graphicsMode& mode);
// Releases every GL asset and context, switches the monitors and windows,
// then recreates the contexts and rebuilds the assets.
void GameDisplaySetFullscreen(bool flag);
// Full screen only: gives the desktop its modes back and minimises.
void GameDisplayMinimize();
void GameDisplayScreenshot();

// One-line calls of the launcher's window methods with the request fields.
void GameSyncDisplayAdd();
void GameSyncDisplayClose();
void GameSyncDisplayResize();
void GameSyncDisplayScreenshot();
void GameSyncDisplaySetFullscreen();
void GameSyncMinimize();

// ---- States ----

// Registers the ten states' enter, update and exit routines.
void GameStatesRegister();

// Enter routines get the previous state, exit routines the next one.
void AppStateBriefingEnter(int32_t previous);
void AppStateBriefingUpdate();
void AppStateCheatEnter(int32_t previous);
void AppStateCheatUpdate();
void AppStateDefeatedEnter(int32_t previous);
void AppStateDefeatedUpdate();
void AppStateFatalUpdate();
void AppStateMenuMainEnter(int32_t previous);
void AppStateMenuMainUpdate();
void AppStateMenuMainExit(int32_t next);
void AppStateOptionsEnter(int32_t previous);
void AppStateOptionsUpdate();
void AppStateOptionsExit(int32_t next);
void AppStatePausedEnter(int32_t previous);
void AppStatePausedUpdate();
void AppStatePlayingEnter(int32_t previous);
void AppStatePlayingUpdate();
void AppStateQuitUpdate();
void AppStateVictoryEnter(int32_t previous);
void AppStateVictoryUpdate();

// ---- Controls ----

// The eleven actions of "Game Controls", in creation order.
enum gameAction : int32_t {
    gameActionForward = 0,
    gameActionBackward,
    gameActionTurnLeft,
    gameActionTurnRight,
    gameActionStrafeLeft,
    gameActionStrafeRight,
    gameActionTossEgg,
    gameActionRun,
    gameActionPause,
    gameActionScreenshot,
    gameActionChat,
    gameActionCount,
};

// Ids of the game's control set and actions, and of the menus' "Screenshot".
struct gameControls {
    int32_t set = 0;
    std::array<int32_t, gameActionCount> actions{};
    int32_t menuScreenshot = 0;
};

extern gameControls GameControls;

// Sets up "Game Controls" and the "Screenshot" actions.
void GameControlsInit();
// Each action's bindings cleared, then the mouse-and-keyboard default.
void GameControlsDefaultMouseKeyboard();
// The first controller's default, keys where it lacks a button; the
// mouse-and-keyboard default without a controller.
void GameControlsDefaultController();
// The menus' "Screenshot" takes the game's first "Screenshot" control unless
// a menu action already holds it.
void GameControlsSyncScreenshot();

// ---- Script routines ----

// Registers the routines the scripts call.
void GameRoutinesRegister();

// The events the game sends its scripts, by code.
enum gameEvent : int32_t {
    gameEventFlash = 1,
    gameEventFlashHit = 2,
    gameEventFlashPickupEgg = 3,
    gameEventFlashPickupHealth = 4,
    gameEventHandEmpty = 5,
    gameEventHandFull = 6,
    gameEventScriptEnter = 7,
    gameEventSetEggs = 10,
    gameEventSetEnemies = 11,
    gameEventSetHealth = 12,
    gameEventSetInfo = 13,
    gameEventUpdate = 15,
    gameEventWriteBriefing = 16,
};

// Sends the event under its name to its receiver: the screenshot overlay,
// the HUD, the chat line or the briefing; "AppScriptEnter" goes to the
// screen script given.
void GameEventSend(gameEvent event, int32_t screenScript = 0);

// The chat line: edits it from the key released since the last call and
// hands it back with the cursor; Enter applies it.
int32_t AppCheatGetText(int32_t scriptId, int32_t threadId);
// Switches the cheat the chat text names or jumps to the level it names;
// back to play otherwise.
void GameCheatApply();
// Opens the chat line when "Chat" is released in play: the keyboard goes to
// the menu set at once, with the keys recorded after that release.
void GameCheatOpen(const inputBuffer& controls);
// Every texture of the model filtered as the jaggy-graphics flag says.
void GameModelApplyJaggy(int32_t modelId);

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

// ---- Player and play ----
// The player's fields besides position and head bob (in game).
struct gamePlayer {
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

extern gamePlayer GamePlayer;

// What the states, the level and the script routines share about the game
// under way.
struct gamePlay {
    int32_t difficulty = 1; // 1 easy, 2 medium, 3 hard
    int32_t levelNumber = 1;
    int32_t optionsPrevious = 0; // the state options was entered from
    std::string chatText;
    // The difficulty's parameters.
    int32_t throwDelay = 1200; // ms between an enemy's throws
    int32_t eggDamage = 6;     // health an enemy egg takes
    float chickenStepCost = 1.0f;
    float scramblerStepCost = 0.5f;
};

extern gamePlay GamePlay;

// One pass of the simulation: the 10 ms ticks the playing clock has advanced.
void GameUpdate();
// The only writers of eggs and health once a level runs; they tell the HUD.
void GamePlayerSetEggs(int32_t n);
void GamePlayerSetHealth(int32_t n);
// Level entities of type 5 or 6 with health above 0.
// Saves the frame as a picture in the pictures folder.
void GameScreenshot();

// ---- Game play: the player's tick, the board, enemies, eggs, pick-ups ----
// Playing-clock time (state 8), read at each use.
uint32_t GameNow();
// Tests watch the events here: while set, it gets each event and its receiver
// instead of the script.
using gameEventSink = void (*)(int32_t scriptId, int32_t code);
void GameEventSetSink(gameEventSink sink);

// One tick of the player from the set's action and control events.
void GamePlayerUpdate(const inputBuffer& actions, const inputBuffer& controls);
// Corrects a proposed position at the walls and live enemies of the old cell.
void GamePlayerCollide(double& x, double& z, double oldX, double oldZ);
void GamePlayerBob(bool running, double x, double z);
void GamePlayerTossEgg();

void GamePickupsUpdate();
void GameEnemiesUpdate();
void GameEggsUpdate();
void GameEnemyStep(int32_t index);
bool GameEnemySeesPlayer(int32_t index);
// 0 no wall met, -3 stopped along x, -2 along z (z wins).
int32_t GameEggCollideWalls(double& x, double& z, double oldX, double oldZ);
// -1 the player hit (enemy eggs), the index of a hit enemy (player eggs), 0.
int32_t GameEggHitTest(int32_t eggType, double x, double z);
// -1 the player's cell, the lowest live enemy standing there, else 0.
int32_t GameCellOccupant(int32_t column, int32_t row);
int32_t GameEnemyCount();
void GameHudSetEnemies();

// ---- Level model and view ----
// Positions in game.models.sprites, in their load order.
enum gameSpriteIndex : int32_t {
    spriteCarton = 0,
    spriteChicken1 = 1, // .. 7
    spriteEgg1 = 8,     // .. 3
    spriteHealth = 11,
    spriteNestEgg = 12,
    spriteScrambler1 = 13, // .. 6
    spriteSplatter = 19,
};

// Positions in game.models.map: the map quad and its three indicators.
enum gameMapIndex : int32_t {
    mapModelMap = 0,
    mapModelEnemy = 1,
    mapModelItem = 2,
    mapModelPlayer = 3,
};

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

// ---- Screens ----
// The menu screens' input: screenshots on release of "Screenshot", then the
// devices' update.
void GameMenuInput();
// The pause screen's input: "Pause" released goes back to play.
void GamePausedInput();
// Each draws one whole frame of the display.
void GameRenderBriefing();
void GameRenderCheat();
void GameRenderDefeated();
void GameRenderMenuMain();
void GameRenderOptions();
void GameRenderPaused();
void GameRenderPlaying();
void GameRenderVictory();
