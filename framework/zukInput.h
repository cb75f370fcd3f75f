// zukInput: control codes and their names, control sets with actions,
// bindings, event queues and their settings.ini sections, the keyboard, the
// mouse, game controllers and the per-display pointer areas. Depends on
// zukUtilities, zukLog, zukIni and the platform layer (input, joystick, clock).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/platformInput.h"

struct utilArrayLong;

// ---- Records ---------------------------------------------------------------

// One queued event: {actionId, value} or {controlCode, value}.
struct inputEvent {
    int32_t id = 0;
    int32_t value = 0;
    friend bool operator==(const inputEvent&, const inputEvent&) = default;
};
using inputBuffer = std::vector<inputEvent>;

// A binding of a control to an action or a pointer direction.
struct pointerControl {
    int32_t code = 0;
    uint8_t percent = 0;
};

struct action {
    int32_t id = 0;
    std::string name;
    std::vector<pointerControl> bindings; // in binding order
};

struct pointerInfo {
    int32_t display = 0; // pointer area (displayId), 0 = none
    bool mapMouse = false;
    int32_t x = 0; // pixels in the area's client area, y downwards
    int32_t y = 0;
    std::vector<pointerControl> directions[4]; // 1 down, 2 left, 3 right, 4 up
    uint32_t tick = 0;                         // of the last pointer update
};

struct controlSet {
    int32_t id = 0;
    std::string name;
    bool save = false;
    pointerInfo pointer;
    std::vector<action> actions;
    std::deque<inputEvent> actionEvents;  // oldest first, at most 1000
    std::deque<inputEvent> controlEvents; // oldest first, at most 1000
    std::vector<int32_t> values;          // value of code c at position c - 1
    int32_t previousRelative[8] = {};     // codes 119 to 126 after the last update
};

// What the unit keeps of a controller's capabilities.
struct joystickCaps {
    uint16_t mid = 0;         // manufacturer (vendor) id
    uint16_t pid = 0;         // product id
    uint32_t axisMin[6] = {}; // X, Y, Z, R, U, V
    uint32_t axisMax[6] = {};
    int32_t numAxes = 0;
    int32_t numButtons = 0;
    bool hasZ = false;
    bool hasR = false;
    bool hasU = false;
    bool hasV = false;
    bool hasPov = false;
};

struct joystick {
    std::string name;
    int32_t id = 0; // the layer's device index
    joystickCaps caps;
};

struct pointerArea {
    int32_t display = 0;
    void* window = nullptr;
};

struct pointerRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// ---- Unit ------------------------------------------------------------------

void InputUnitInitialization();
void InputUnitFinalization();

// Action ids of "Menu Controls", set at unit start.
extern int32_t InputMenuActionScrollUp;
extern int32_t InputMenuActionScrollDown;
extern int32_t InputMenuActionExit;
extern int32_t InputMenuActionSelectItem;
extern int32_t InputMenuActionSelectItemSecondary;

// ---- Control codes and names -----------------------------------------------

// Codes: 1-113 keys, 114-118 mouse buttons, 119-126 mouse movement and
// wheels, 126 + 45 x joystickIndex + n (n 1-45) controller controls.
void InputControlGetDisplayName(int32_t code, std::string& text);
void InputControlGetSettingName(int32_t code, std::string& text);
// map: entry k - 1 is the joystickIndex of controller number k in the text.
int32_t InputControlParseName(const std::string& text, const utilArrayLong& map);
bool InputControlIsAnalog(int32_t code);
int32_t InputAnalogControlByIndex(int32_t index);

// ---- Control sets ----------------------------------------------------------

int32_t InputControlSetCreate(const std::string& name, bool save);
bool InputControlSetExists(const std::string& name);
int32_t InputControlSetFind(const std::string& name);
// A set that follows the mouse and was not the active one starts its pointer
// where the cursor is.
void InputControlSetActivate(int32_t controlSetId);
int32_t InputControlSetGetActive();
int32_t InputControlSetGetMenu();
void InputControlSetReset(int32_t controlSetId);
int32_t InputControlSetGetActionCount(int32_t controlSetId);
int32_t InputControlSetGetAction(int32_t controlSetId, int32_t index);
int32_t InputControlSetFindAction(int32_t controlSetId, const std::string& name);
int32_t InputControlSetAddAction(int32_t controlSetId, const std::string& name);
int32_t InputControlSetFindActionByControl(int32_t controlSetId, int32_t code);

// ---- Actions and bindings --------------------------------------------------

void InputActionGetName(int32_t actionId, std::string& name);
void InputActionAddControl(int32_t actionId, int32_t code, uint8_t percent);
void InputActionClearControls(int32_t actionId);
int32_t InputActionGetControl(int32_t actionId, int32_t index);
uint8_t InputActionGetControlPercent(int32_t actionId, int32_t index);
void InputActionSetControlPercent(int32_t actionId, int32_t code, uint8_t percent);
int32_t InputActionGetValue(int32_t actionId);

// ---- Values and events -----------------------------------------------------

void InputControlSetValue(int32_t controlSetId, int32_t code, int32_t value);
int32_t InputControlGetValue(int32_t controlSetId, int32_t code);
void InputGetActionEvents(int32_t controlSetId, inputBuffer& buffer);
void InputPeekActionEvents(int32_t controlSetId, inputBuffer& buffer, bool clear);
void InputGetControlEvents(int32_t controlSetId, inputBuffer& buffer);

// ---- Persistence (section "Input Control Set " + name of settings.ini) -----

void InputControlSetSave(int32_t controlSetId);
void InputControlSetsSave(); // every set with the save flag, in table order
void InputControlSetLoad(int32_t controlSetId);
// Test seam: lowers the caps on the controller, action and binding counts a
// saved section may give (never above their defaults), so that fuzz targets
// spend their time parsing rather than reading the same file thousands of
// times.
void InputControlSetLoadCountLimitSet(int32_t count);

// ---- Devices ---------------------------------------------------------------

// Mouse input into the active set; the unit installs itself in the event
// pump, so callers need not pass messages on.
void InputMouseMessage(platformInputMessage& message);
// While the application is inactive the mouse moves the pointers but its
// movement is no control value: travel made for another program turns
// nothing. Resume ends that and resyncs.
void InputMouseSuspend();
void InputMouseResume();
// The next motion (or, when a centring warp is on its way, the warp's own
// motion) only says where the cursor is: after a focus return, a restore or
// a rebuild of the windows the first positions reported belong to another
// window's place or the cursor's old one.
void InputMouseResync();
void InputKeyboardHookOn();
void InputKeyboardHookOff();
// Once per frame: polls controllers, releases relative controls that did not
// change, moves pointers for held keys.
void InputUpdate();
bool InputMouseButtonsSwapped();
void InputJoysticksEnumerate();
int32_t InputJoystickCount();
int32_t InputJoystickControl(int32_t joystickIndex, int32_t n);
int32_t InputJoystickFindByIds(int32_t mid, int32_t pid, int32_t start);
int32_t InputKeyTranslate(const platformInputMessage& key);

// ---- Pointer ---------------------------------------------------------------

// Called by GraphicsDisplayAdd / GraphicsDisplayClose.
void InputPointerAreaAdd(int32_t displayId, void* window);
void InputPointerAreaRemove(int32_t displayId);
void InputPointerAreaSetWindow(int32_t displayId, void* window);
void InputPointerAreaGetSize(int32_t displayId, int32_t& width, int32_t& height);
pointerRect InputPointerAreaGetScreenRect(int32_t displayId);
int32_t InputPointerAreaIndexByWindow(void* window);
void InputPointerActionAddControl(int32_t controlSetId, int32_t direction, int32_t code,
                                  uint8_t percent);
void InputPointerActionFindControl(int32_t controlSetId, int32_t code, int32_t& direction,
                                   int32_t& position);
void InputPointerMove(int32_t controlSetId, int32_t code, int32_t value);
void InputPointerGet(int32_t controlSetId, int32_t& displayId, int32_t& x, int32_t& y);
void InputPointerCentreCursor(int32_t displayId);
// Moves the cursor to a point of the display's window as the player's mouse
// would: the pointers that follow the mouse follow it.
void InputPointerMoveCursor(int32_t displayId, int32_t x, int32_t y);
