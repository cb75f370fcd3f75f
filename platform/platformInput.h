// Keyboard and mouse of the platform layer: SDL events become plain input
// messages for the input unit; the key translation to control codes, the
// keyboard "hook" flag, cursor warp, window client rectangles and the fixed
// mouse facts (wheels, swapped buttons). Depends on SDL2 and platformApp.
#pragma once

#include <cstdint>

union SDL_Event;

enum class platformInputKind : int32_t {
    other,
    mouseMove,
    buttonDown,
    buttonUp,
    wheel,           // vertical wheel: delta > 0 is a forward turn
    horizontalWheel, // tilt: delta > 0 is a turn to the right
    keyDown,
    keyUp,
    // The window moved or changed size: x, y is where the cursor stands in
    // its client area now (a cursor at rest gets no motion for it).
    windowPlaced,
};

// One input message, the layer's stand-in for a window message.
struct platformInputMessage {
    platformInputKind kind = platformInputKind::other;
    void* window = nullptr; // the window the event belongs to (an SDL_Window)
    int32_t x = 0;          // client coordinates, signed: a drag may leave the window
    int32_t y = 0;
    int32_t button = 0; // 1 left, 2 middle, 3 right, 4 and 5 the side buttons
    int32_t delta = 0;  // wheel messages: 120 per notch
    int32_t scancode = 0;
    int32_t keycode = 0;
    bool altDown = false; // an Alt key was held with this key
};

using PlatformInputReceiver = void (*)(const platformInputMessage& message);

// Installs the translator in the application's event pump and hands every
// translated message to receiver; nullptr removes it.
void PlatformInputSetReceiver(PlatformInputReceiver receiver);
// The translator itself: what the pump calls for each input event. Key
// messages reach the receiver only while the keyboard hook is on, except the
// release of a key whose press was delivered (so no key sticks when the hook
// goes off or the focus leaves with the key held).
void PlatformInputHandleEvent(const SDL_Event& event);

// The keyboard "hook": a flag of the pump, no grab of the desktop's keyboard.
// On fails (false, with the platform error text set) when no window system is
// running that could deliver keys.
bool PlatformInputKeyboardHookOn();
void PlatformInputKeyboardHookOff();
bool PlatformInputKeyboardHookIsOn();

// Control code 1-113 of a key: positional keys by scancode, character keys by
// the layout's keycode; 0 for Print Screen, the Windows keys and unknown keys.
int32_t PlatformInputKeyCode(int32_t scancode, int32_t keycode);

// Client area of a window: size, and rectangle in screen coordinates. False
// (and zeros) for a null window.
bool PlatformInputGetClientSize(void* window, int32_t& width, int32_t& height);
bool PlatformInputGetClientRect(void* window, int32_t& left, int32_t& top, int32_t& right,
                                int32_t& bottom);
// Moves the cursor to client position (x, y) of the window. Motion queued
// from before the warp is dropped when asked, else it stays queued in the
// server's order, and the warp's own motion follows it.
void PlatformInputWarpCursor(void* window, int32_t x, int32_t y, bool dropQueued);
// Drops the mouse motion the windows have been sent and the program has not
// read: each event holds a position in its window as the window lay then.
void PlatformInputDropQueuedMotion();

// The pointer's position on the desktop.
void PlatformInputGetGlobalPointer(int32_t& x, int32_t& y);
// Shows or hides the mouse cursor over the program's windows.
void PlatformInputShowCursor(bool show);

// Fixed answers on this platform: a vertical wheel, no horizontal wheel, and
// buttons never reported swapped (the X server applies a swap itself).
bool PlatformInputWheelPresent();
bool PlatformInputHorizontalWheelPresent();
bool PlatformInputMouseButtonsSwapped();
