// Keyboard and mouse: mouse messages become values of the active set, and
// the keyboard "hook" records key presses and releases while it is on.
// Depends on zukInputState.h, zukLog and platformInput.
#include "framework/zukInputState.h"
#include "framework/zukLog.h"
#include "platform/platformInput.h"

using namespace zukInputInternal;

namespace {

constexpr int32_t codeTab = 106;
constexpr int32_t codeMouseLeftButton = 114;

void SetActive(int32_t code, int32_t value) { InputControlSetValue(unit.activeSet, code, value); }

// Whether the motion is a position only, not the player's hand: the
// centring warp's own motion, motion while suspended, and what comes before
// a resync is over. A resync waits for a pending warp's own motion, since
// the stale positions come before it.
bool PositionOnly(const platformInputMessage& message) {
    const bool warped = unit.warpPending && message.x == unit.warpX && message.y == unit.warpY;
    if (warped) unit.warpPending = false;
    if (unit.mouseResync && (warped || !unit.warpPending)) {
        unit.mouseResync = false;
        return true;
    }
    return warped || unit.mouseResync || unit.mouseSuspended;
}

// 100 per pixel against the last position; 64 bits, then saturated.
void MouseMovement(controlSet& set, const platformInputMessage& message) {
    if (unit.warpWindow != nullptr && message.window != unit.warpWindow) return;
    int64_t x = message.x;
    int64_t y = message.y;
    int64_t lastX = unit.lastMouseX;
    int64_t lastY = unit.lastMouseY;
    if (!PositionOnly(message)) {
        if (x < lastX) SetActive(120, Saturate((lastX - x) * 100));
        if (x > lastX) SetActive(121, Saturate((x - lastX) * 100));
        if (y < lastY) SetActive(126, Saturate((lastY - y) * 100));
        if (y > lastY) SetActive(119, Saturate((y - lastY) * 100));
    }
    if ((x != lastX || y != lastY) && set.pointer.mapMouse) {
        int32_t index = InputPointerAreaIndexByWindow(message.window);
        set.pointer.display = index < 0 ? 0 : unit.areas[static_cast<size_t>(index)].display;
        set.pointer.x = message.x;
        set.pointer.y = message.y;
    }
    unit.lastMouseX = message.x;
    unit.lastMouseY = message.y;
}

// The cursor's place in a window that moved or changed size under it: the
// pointer goes there when the cursor is in the window, and the next motion
// measures from there. No movement of the player's hand.
void CursorPlaced(controlSet& set, const platformInputMessage& message) {
    const int32_t index = InputPointerAreaIndexByWindow(message.window);
    if (index < 0) return;
    const int32_t display = unit.areas[static_cast<size_t>(index)].display;
    int32_t width = 0;
    int32_t height = 0;
    InputPointerAreaGetSize(display, width, height);
    if (set.pointer.mapMouse && message.x >= 0 && message.y >= 0 && message.x < width &&
        message.y < height) {
        set.pointer.display = display;
        set.pointer.x = message.x;
        set.pointer.y = message.y;
    }
    unit.lastMouseX = message.x;
    unit.lastMouseY = message.y;
}

// A wheel delta read as an unsigned 16-bit number below 32000 is a forward
// turn (or a tilt to the right); each message counts 100 whatever its size.
bool ForwardTurn(int32_t delta) { return static_cast<uint16_t>(delta) < 32000; }

// Alt+Tab switches the hook off and goes to the system. A release that
// arrives while the hook is off (its press was recorded) only clears a
// value that is still held.
void KeyboardHook(const platformInputMessage& key) {
    int32_t code = InputKeyTranslate(key);
    bool down = key.kind == platformInputKind::keyDown;
    if (down && code == codeTab && key.altDown) {
        InputKeyboardHookOff();
        return;
    }
    if (unit.activeSet == -1) return;
    int32_t current = InputControlGetValue(unit.activeSet, code);
    if (down && PlatformInputKeyboardHookIsOn() && current == 0) SetActive(code, 100);
    if (!down && (PlatformInputKeyboardHookIsOn() || current > 0)) SetActive(code, 0);
}

} // namespace

namespace zukInputInternal {

void ReceiveMessage(const platformInputMessage& message) {
    if (message.kind == platformInputKind::keyDown || message.kind == platformInputKind::keyUp) {
        KeyboardHook(message);
        return;
    }
    platformInputMessage copy = message;
    InputMouseMessage(copy);
}

} // namespace zukInputInternal

void InputMouseMessage(platformInputMessage& message) {
    controlSet* set = FindSet(unit.activeSet);
    if (set == nullptr) return;
    switch (message.kind) {
        case platformInputKind::mouseMove:
            MouseMovement(*set, message);
            break;
        case platformInputKind::buttonDown:
        case platformInputKind::buttonUp:
            if (message.button >= 1 && message.button <= 5) {
                SetActive(codeMouseLeftButton + message.button - 1,
                          message.kind == platformInputKind::buttonDown ? 100 : 0);
            }
            break;
        case platformInputKind::wheel:
            SetActive(ForwardTurn(message.delta) ? 125 : 124, 100);
            break;
        case platformInputKind::horizontalWheel:
            SetActive(ForwardTurn(message.delta) ? 123 : 122, 100);
            break;
        case platformInputKind::windowPlaced:
            CursorPlaced(*set, message);
            break;
        default:
            break;
    }
}

void InputMouseSuspend() { unit.mouseSuspended = true; }

void InputMouseResume() {
    unit.mouseSuspended = false;
    InputMouseResync();
}

// The next centring warp also drops what the queue holds from before.
void InputMouseResync() {
    unit.mouseResync = true;
    unit.warpDropsQueued = true;
}

void InputKeyboardHookOn() {
    if (PlatformInputKeyboardHookIsOn() || PlatformInputKeyboardHookOn()) return;
    std::string error;
    LogGetWindowsErrorText(error);
    LogError("InputKeyboardHookOn - Unable to hook keyboard.  " + error);
}

void InputKeyboardHookOff() { PlatformInputKeyboardHookOff(); }

bool InputMouseButtonsSwapped() { return PlatformInputMouseButtonsSwapped(); }

int32_t InputKeyTranslate(const platformInputMessage& key) {
    return PlatformInputKeyCode(key.scancode, key.keycode);
}
