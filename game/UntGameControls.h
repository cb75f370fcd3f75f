// UntGameControls: the game's control set "Game Controls", its eleven actions
// and their default bindings. Internal to the game unit.
#pragma once

#include <array>
#include <cstdint>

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
