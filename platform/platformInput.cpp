// Key translation to control codes, window client rectangles, cursor warp
// and the mouse facts of this platform. Depends on SDL2 and platformDesktop.
#include "platform/platformInput.h"

#include "platform/platformDesktop.h"

#include <SDL2/SDL.h>

namespace {

// Control codes of the letters A to Z, digits 1 to 9 and 0, as the table of
// control names numbers them.
constexpr int32_t letterCodes[26] = {11, 18, 23, 29, 32, 37, 62,  63,  65,  67,  68,  69,  70,
                                     71, 89, 90, 95, 97, 98, 105, 108, 109, 110, 111, 112, 113};
constexpr int32_t digitCodes[10] = {10, 1, 2, 3, 4, 5, 6, 7, 8, 9}; // '0' to '9'

// key is a keycode in characterRows but a scancode in scancodeRows, so a row cannot be moved from
// one table to the other unchanged.
struct keyRow {
    int32_t key;
    int32_t code;
};

// Character keys: what the layout makes the key type.
constexpr keyRow characterRows[] = {
    {';', 100}, {'=', 35}, {',', 25},  {'-', 30}, {'.', 94},  {'/', 103},
    {'`', 107}, {'[', 21}, {'\\', 19}, {']', 22}, {'\'', 96},
};

// Positional keys, and the US positions of the character keys for layouts
// whose keycode names no control (as the digit row of a French keyboard).
constexpr keyRow scancodeRows[] = {
    {SDL_SCANCODE_RETURN, 34},    {SDL_SCANCODE_ESCAPE, 36},      {SDL_SCANCODE_BACKSPACE, 20},
    {SDL_SCANCODE_TAB, 106},      {SDL_SCANCODE_SPACE, 104},      {SDL_SCANCODE_MINUS, 30},
    {SDL_SCANCODE_EQUALS, 35},    {SDL_SCANCODE_LEFTBRACKET, 21}, {SDL_SCANCODE_RIGHTBRACKET, 22},
    {SDL_SCANCODE_BACKSLASH, 19}, {SDL_SCANCODE_SEMICOLON, 100},  {SDL_SCANCODE_APOSTROPHE, 96},
    {SDL_SCANCODE_GRAVE, 107},    {SDL_SCANCODE_COMMA, 25},       {SDL_SCANCODE_PERIOD, 94},
    {SDL_SCANCODE_SLASH, 103},    {SDL_SCANCODE_CAPSLOCK, 24},    {SDL_SCANCODE_SCROLLLOCK, 99},
    {SDL_SCANCODE_PAUSE, 93},     {SDL_SCANCODE_INSERT, 66},      {SDL_SCANCODE_HOME, 64},
    {SDL_SCANCODE_PAGEUP, 92},    {SDL_SCANCODE_DELETE, 31},      {SDL_SCANCODE_END, 33},
    {SDL_SCANCODE_PAGEDOWN, 91},  {SDL_SCANCODE_RIGHT, 16},       {SDL_SCANCODE_LEFT, 15},
    {SDL_SCANCODE_DOWN, 14},      {SDL_SCANCODE_UP, 17},          {SDL_SCANCODE_NUMLOCKCLEAR, 72},
    {SDL_SCANCODE_KP_DIVIDE, 88}, {SDL_SCANCODE_KP_MULTIPLY, 85}, {SDL_SCANCODE_KP_MINUS, 84},
    {SDL_SCANCODE_KP_PLUS, 87},   {SDL_SCANCODE_KP_ENTER, 83},    {SDL_SCANCODE_KP_1, 73},
    {SDL_SCANCODE_KP_2, 74},      {SDL_SCANCODE_KP_3, 75},        {SDL_SCANCODE_KP_4, 76},
    {SDL_SCANCODE_KP_5, 77},      {SDL_SCANCODE_KP_6, 78},        {SDL_SCANCODE_KP_7, 79},
    {SDL_SCANCODE_KP_8, 80},      {SDL_SCANCODE_KP_9, 81},        {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 86}, {SDL_SCANCODE_CLEAR, 77},       {SDL_SCANCODE_APPLICATION, 26},
    {SDL_SCANCODE_LCTRL, 27},     {SDL_SCANCODE_LSHIFT, 101},     {SDL_SCANCODE_LALT, 12},
    {SDL_SCANCODE_RCTRL, 28},     {SDL_SCANCODE_RSHIFT, 102},     {SDL_SCANCODE_RALT, 13},
};

// Expects the keycode of the unshifted key: SDL gives letters as lower-case ASCII. 0 means that
// the character names no control, which sends PlatformInputKeyCode on to the key's position.
int32_t CharacterCode(int32_t keycode) {
    if (keycode >= 'a' && keycode <= 'z') return letterCodes[keycode - 'a'];
    if (keycode >= '0' && keycode <= '9') return digitCodes[keycode - '0'];
    for (const keyRow& row : characterRows) {
        if (row.key == keycode) return row.code;
    }
    return 0;
}

// Looks up by position alone. The ranges rely on SDL numbering the letters, the digits 1 to 9 and
// each block of twelve function keys without gaps; the rest is searched in scancodeRows, and a key
// without a row gives 0.
int32_t ScancodeCode(int32_t scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return letterCodes[scancode - SDL_SCANCODE_A];
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return scancode - SDL_SCANCODE_1 + 1;
    if (scancode == SDL_SCANCODE_0) return 10;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        // F1 gives 38 and F12 gives 49.
        return 38 + (scancode - SDL_SCANCODE_F1);
    }
    // SDL numbers F13 to F24 apart from F1 to F12, so they need a range of their own; their codes
    // carry on from 50 to 61.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
        return 50 + (scancode - SDL_SCANCODE_F13);
    }
    for (const keyRow& row : scancodeRows) {
        if (row.key == scancode) return row.code;
    }
    return 0;
}

// Keys that type a character on a US keyboard: their meaning follows the layout.
bool IsCharacterKey(int32_t scancode) {
    // SDL places the digits right after the letters, with 0 last, so one range covers both.
    // Return, Escape, Backspace, Tab and Space lie between the two ranges and stay positional.
    return (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_0) ||
           (scancode >= SDL_SCANCODE_MINUS && scancode <= SDL_SCANCODE_SLASH &&
            scancode != SDL_SCANCODE_NONUSHASH);
}

} // namespace

// On a French layout the key in the US Q position types "a" and gives 11, not the 95 of its
// position. The key in the US 1 position types "&", which has no row, so its position decides and
// gives 1.
int32_t PlatformInputKeyCode(int32_t scancode, int32_t keycode) {
    if (IsCharacterKey(scancode)) {
        int32_t code = CharacterCode(keycode);
        if (code != 0) return code;
    }
    return ScancodeCode(scancode);
}

// The outputs are zeroed ahead of the null test, so a caller that ignores the result still reads
// defined values. True says only that a window was given, since SDL_GetWindowSize reports no
// failure.
bool PlatformInputGetClientSize(void* window, int32_t& width, int32_t& height) {
    width = 0;
    height = 0;
    if (window == nullptr) return false;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window), &w, &h);
    width = w;
    height = h;
    return true;
}

// right and bottom lie one past the last pixel: a window at x = 100 that is 800 wide gives left
// 100 and right 900. Coordinates can be negative on a desktop with a monitor to the left of the
// main one.
bool PlatformInputGetClientRect(void* window, int32_t& left, int32_t& top, int32_t& right,
                                int32_t& bottom) {
    left = top = right = bottom = 0;
    int32_t width = 0;
    int32_t height = 0;
    if (!PlatformInputGetClientSize(window, width, height)) return false;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(static_cast<SDL_Window*>(window), &x, &y);
    left = x;
    top = y;
    // Added in 64 bits, because a signed 32-bit sum that overflows is undefined behaviour.
    right = static_cast<int32_t>(int64_t{x} + width);
    bottom = static_cast<int32_t>(int64_t{y} + height);
    return true;
}

void PlatformInputWarpCursor(void* window, int32_t x, int32_t y, bool dropQueued) {
    if (window == nullptr) return;
    // Must come before the warp: dropped afterwards, the motion that the warp itself causes could
    // be lost with the old.
    if (dropQueued) PlatformInputDropQueuedMotion();
    SDL_WarpMouseInWindow(static_cast<SDL_Window*>(window), x, y);
}

// SDL_FlushEvent clears only SDL's own queue, so the pump first moves in what the window system
// still holds. Other kinds of event stay queued. SDL wants the pump called from the thread that
// set up video.
void PlatformInputDropQueuedMotion() {
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
}

void PlatformInputGetGlobalPointer(int32_t& x, int32_t& y) {
    // The desktop's own answer comes first, and SDL's view of the mouse is used only when that
    // reports failure.
    if (PlatformDesktopGetPointer(x, y)) {
        return;
    }
    int left = 0;
    int top = 0;
    SDL_GetGlobalMouseState(&left, &top);
    x = left;
    y = top;
}

// SDL keeps a plain on or off state and no count, so repeated hides need just one show to undo
// them.
void PlatformInputShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

bool PlatformInputWheelPresent() { return true; }

bool PlatformInputHorizontalWheelPresent() { return false; }

bool PlatformInputMouseButtonsSwapped() { return false; }
