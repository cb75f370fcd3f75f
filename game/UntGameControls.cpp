// UntGameControls: the game's control set and its two defaults.
// Depends on zukInput.
#include "game/UntGameControls.h"

#include "framework/zukInput.h"

// Sets up the game's control set, binds its actions to one of two defaults and keeps the menus'
// Screenshot action in step with the game's. One table serves set-up and both defaults, and a
// row's number is also the index into GameControls.actions, where the ids from the input unit are
// kept. GameControlsInit has to run first, because the other functions bind through those ids.
// Neither default touches the menus' action, so GameControlsSyncScreenshot must follow a change of
// bindings.
gameControls GameControls;

namespace {

struct defaultBinding {
    const char* name;
    int32_t key;
    uint8_t keyPercent;
    // Control n of the first controller, 0 none; its percent; whether the key
    // stands in when the controller lacks the control.
    int32_t controller;
    uint8_t controllerPercent;
    bool keyFallback;
};

constexpr int32_t keyL = 69;

// In creation order, one row per gameAction.
constexpr std::array<defaultBinding, gameActionCount> defaults = {{
    {"Forward", 110, 100, 43, 100, false},
    {"Backward", 98, 100, 42, 100, false},
    {"Turn Left", 120, 10, 40, 80, false},
    {"Turn Right", 121, 10, 41, 80, false},
    {"Strafe Left", 11, 100, 3, 100, true},
    {"Strafe Right", 29, 100, 4, 100, true},
    {"Toss Egg", 114, 100, 1, 100, false},
    {"Run", 101, 100, 2, 100, false},
    {"Pause", 90, 100, 5, 100, true},
    {"Screenshot", keyL, 100, 6, 100, true},
    {"Chat", 105, 100, 7, 100, true},
}};

} // namespace

void GameControlsInit() {
    GameControls.menuScreenshot = InputControlSetAddAction(InputControlSetGetMenu(), "Screenshot");
    InputActionAddControl(GameControls.menuScreenshot, keyL, 100);
    GameControls.set = InputControlSetCreate("Game Controls", true);
    // The row number becomes the gameAction value: Screenshot has to stay row 9, or the sync would
    // read another action's binding.
    for (size_t i = 0; i < defaults.size(); ++i) {
        GameControls.actions[i] = InputControlSetAddAction(GameControls.set, defaults[i].name);
    }
    GameControlsDefaultMouseKeyboard();
    InputControlSetLoad(GameControls.set);
    // Comes last because it reads the binding that the defaults and the load have left.
    GameControlsSyncScreenshot();
}

void GameControlsDefaultMouseKeyboard() {
    for (size_t i = 0; i < defaults.size(); ++i) {
        InputActionClearControls(GameControls.actions[i]);
        InputActionAddControl(GameControls.actions[i], defaults[i].key, defaults[i].keyPercent);
    }
}

void GameControlsDefaultController() {
    if (InputJoystickCount() == 0) {
        GameControlsDefaultMouseKeyboard();
        return;
    }
    for (size_t i = 0; i < defaults.size(); ++i) {
        const defaultBinding& binding = defaults[i];
        const int32_t action = GameControls.actions[i];
        InputActionClearControls(action);
        // A code of 0 or less counts as a missing control. Without control 3 Strafe Left gets its
        // key 11, while Forward without control 43 stays unbound, its old bindings being cleared
        // already.
        const int32_t code = InputJoystickControl(0, binding.controller);
        if (code > 0) {
            InputActionAddControl(action, code, binding.controllerPercent);
        } else if (binding.keyFallback) {
            InputActionAddControl(action, binding.key, binding.keyPercent);
        }
    }
}

void GameControlsSyncScreenshot() {
    const int32_t code = InputActionGetControl(GameControls.actions[gameActionScreenshot], 0);
    // Cleared before the search below, which would otherwise find this action's own old binding
    // and leave it out.
    InputActionClearControls(GameControls.menuScreenshot);
    if (code > 0 && InputControlSetFindActionByControl(InputControlSetGetMenu(), code) == -1) {
        InputActionAddControl(GameControls.menuScreenshot, code, 100);
    }
}
