// UntGameStates: the game's session around the world: its states and their
// screens, the screen scripts and their events, the sounds it keeps, the
// cheats, the display operations and the random numbers. Internal to the
// game unit.
#pragma once

#include "framework/zukGraphics.h"
#include "framework/zukInput.h"
#include "game/UntGameDraw.h"

#include <cstdint>
#include <string>
#include <vector>

// ---- Fields ----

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
    gameCheats cheats;
    gameDisplayRequest request;
    // The window size that full screen took a listed mode for, given back
    // when full screen is turned off; width 0 none.
    graphicsMode windowedMode;
    // The screen entered last has not been drawn yet: what was pressed
    // before it showed was aimed at the screen the player saw then.
    bool screenUnseen = false;
};

// The game unit's fields; GameInit sets them up.
extern gameFields game;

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
// A display played in a window whose frame the monitor's usable area does not
// hold takes the largest listed size that it holds; nothing in full screen.
void GameDisplayFitWindow(int32_t display);
// Whether the display's window with its frame would fit the monitor's usable
// area in that mode; true for a display without a window.
bool GameDisplayFits(int32_t display, const graphicsMode& mode);
// "1024x768", as the display lines of the log name a size.
std::string GameDisplaySizeText(int32_t width, int32_t height);
// A mode as those lines name it beside another: "1024x768", with its
// depth as well ("1024x768 16-bit color") where the two differ in it alone.
std::string GameDisplaySizeText(const graphicsMode& mode, const graphicsMode& other);
void GameDisplayScreenshot();
// Saves the frame as a picture in the pictures folder.
void GameScreenshot();

// ---- States ----

// Registers the ten states' enter, update and exit routines.
void GameStatesRegister();

// Enter routines get the previous state.
void AppStateBriefingEnter(int32_t previous);
void AppStateBriefingUpdate();
void AppStateCheatEnter(int32_t previous);
void AppStateCheatUpdate();
void AppStateDefeatedEnter(int32_t previous);
void AppStateDefeatedUpdate();
void AppStateFatalUpdate();
void AppStateMenuMainEnter(int32_t previous);
void AppStateMenuMainUpdate();
void AppStateOptionsEnter(int32_t previous);
void AppStateOptionsUpdate();
void AppStatePausedEnter(int32_t previous);
void AppStatePausedUpdate();
void AppStatePlayingEnter(int32_t previous);
void AppStatePlayingUpdate();
void AppStateQuitUpdate();
void AppStateVictoryEnter(int32_t previous);
void AppStateVictoryUpdate();

// The pause screen's input: "Pause" released goes back to play.
void GamePausedInput();

// ---- Script routines and events ----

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
// Tests watch the events here: while set, it gets each event and its receiver
// instead of the script.
using gameEventSink = void (*)(int32_t scriptId, int32_t code);
void GameEventSetSink(gameEventSink sink);

// The chat line: edits it from the key released since the last call and
// hands it back with the cursor; Enter applies it.
int32_t AppCheatGetText(int32_t scriptId, int32_t threadId);
// Opens the chat line when "Chat" is released in play: the keyboard goes to
// the menu set at once, with the keys recorded after that release.
void GameCheatOpen(const inputBuffer& controls);
