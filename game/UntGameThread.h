// UntGameThread: the game's own fields and the routines of the game that
// other game files call: start-up, frame and shut-down, the displays, the
// states, controls, script routines and sprites. Everything runs on the
// user-interface thread inside the launcher's host loop.
#pragma once

#include "framework/zukGraphics.h"

#include <array>
#include <cstdint>
#include <string>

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

// ---- Sprites and level view ----

void GameSpritesLoad();
void GameSpritesFree();
