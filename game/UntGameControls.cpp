// UntGameControls: the game's control set and its two defaults.
// Depends on zukInput.
#include "game/UntGameControls.h"
#include "game/gameDefaultControls.h"

#include "framework/zukInput.h"

gameControls GameControls;

namespace {

using gameDefaults::keyL;
using defaultBinding = gameDefaults::binding;
constexpr auto& defaults = gameDefaults::controls;
static_assert(defaults.size() == gameActionCount);

} // namespace

void GameControlsInit() {
    GameControls.menuScreenshot = InputControlSetAddAction(InputControlSetGetMenu(), "Screenshot");
    InputActionAddControl(GameControls.menuScreenshot, keyL, 100);
    GameControls.set = InputControlSetCreate("Game Controls", true);
    for (size_t i = 0; i < defaults.size(); ++i) {
        GameControls.actions[i] = InputControlSetAddAction(GameControls.set, defaults[i].name);
    }
    GameControlsDefaultMouseKeyboard();
    InputControlSetLoad(GameControls.set);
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
    InputActionClearControls(GameControls.menuScreenshot);
    if (code > 0 && InputControlSetFindActionByControl(InputControlSetGetMenu(), code) == -1) {
        InputActionAddControl(GameControls.menuScreenshot, code, 100);
    }
}
