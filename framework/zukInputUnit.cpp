// Start and end of the input unit: the controller scan, the built-in
// "Menu Controls" set, the hook into the event pump, and saving the flagged
// sets at the end. Depends on zukInputState.h, zukLog and the platform layer.
#include "framework/zukInputState.h"
#include "framework/zukLog.h"
#include "platform/platformInput.h"
#include "platform/platformJoystick.h"

using namespace zukInputInternal;

int32_t InputMenuActionScrollUp = 0;
int32_t InputMenuActionScrollDown = 0;
int32_t InputMenuActionExit = 0;
int32_t InputMenuActionSelectItem = 0;
int32_t InputMenuActionSelectItemSecondary = 0;

namespace {

// Controller control n of every controller that has it, in list order.
std::vector<int32_t> EachController(int32_t n) {
    std::vector<int32_t> codes;
    for (int32_t j = 0; j < InputJoystickCount(); ++j) {
        int32_t code = InputJoystickControl(j, n);
        if (code > 0) codes.push_back(code);
    }
    return codes;
}

void BindPointer(int32_t set, int32_t direction, int32_t mouseCode, int32_t arrow,
                 int32_t axisControl) {
    InputPointerActionAddControl(set, direction, mouseCode, 100);
    InputPointerActionAddControl(set, direction, arrow, 50);
    for (int32_t code : EachController(axisControl))
        InputPointerActionAddControl(set, direction, code, 100);
}

int32_t AddMenuAction(int32_t set, const std::string& name, std::vector<int32_t> codes,
                      int32_t controllerControl) {
    int32_t actionId = InputControlSetAddAction(set, name);
    if (controllerControl > 0) {
        std::vector<int32_t> more = EachController(controllerControl);
        codes.insert(codes.end(), more.begin(), more.end());
    }
    for (int32_t code : codes) InputActionAddControl(actionId, code, 100);
    return actionId;
}

void CreateMenuControls() {
    int32_t set = InputControlSetCreate("Menu Controls", false);
    unit.menuSet = set;
    BindPointer(set, 4, 126, 17, 43); // up: Mouse Up, Up Arrow, Y-axis Up
    BindPointer(set, 1, 119, 14, 42); // down
    BindPointer(set, 2, 120, 15, 40); // left
    BindPointer(set, 3, 121, 16, 41); // right
    InputMenuActionScrollUp = AddMenuAction(set, "Scroll Up", {125, 92}, 45);
    InputMenuActionScrollDown = AddMenuAction(set, "Scroll Down", {124, 91}, 44);
    InputMenuActionExit = AddMenuAction(set, "Exit", {36}, 0);
    InputMenuActionSelectItem = AddMenuAction(set, "Select Item", {114, 34, 104}, 1);
    InputMenuActionSelectItemSecondary = AddMenuAction(set, "Select Item Secondary", {116}, 2);
}

void InputUnitInit() {
    LogVersion("zukInput - Version 1.0");
    StateReset();
    InputJoysticksEnumerate();
    CreateMenuControls();
    PlatformInputSetReceiver(ReceiveMessage);
}

} // namespace

void InputUnitInitialization() {
    if (unit.initCount++ == 0) InputUnitInit();
}

void InputUnitFinalization() {
    if (unit.initCount == 0 || --unit.initCount > 0) return;
    InputKeyboardHookOff();
    InputControlSetsSave();
    PlatformInputSetReceiver(nullptr);
    PlatformJoystickCloseAll();
    StateReset();
}
