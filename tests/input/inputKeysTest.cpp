// Key translation: positional keys by scancode, character keys by what the
// layout makes them type, nothing for Print Screen and the Windows keys.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "framework/zukInput.h"

namespace {

struct keyCase {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    int32_t code;
};

int32_t Translate(SDL_Scancode scancode, SDL_Keycode keycode) {
    platformInputMessage key;
    key.kind = platformInputKind::keyDown;
    key.scancode = scancode;
    key.keycode = keycode;
    return InputKeyTranslate(key);
}

TEST(KeyTranslation, UsLayout) {
    const keyCase rows[] = {
        {SDL_SCANCODE_A, SDLK_a, 11},
        {SDL_SCANCODE_Z, SDLK_z, 113},
        {SDL_SCANCODE_1, SDLK_1, 1},
        {SDL_SCANCODE_0, SDLK_0, 10},
        {SDL_SCANCODE_F1, SDLK_F1, 38},
        {SDL_SCANCODE_F12, SDLK_F12, 49},
        {SDL_SCANCODE_F13, SDLK_F13, 50},
        {SDL_SCANCODE_F24, SDLK_F24, 61},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 34},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 83},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 101},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 102},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 27},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 28},
        {SDL_SCANCODE_LALT, SDLK_LALT, 12},
        {SDL_SCANCODE_RALT, SDLK_RALT, 13},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 92},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 91},
        {SDL_SCANCODE_HOME, SDLK_HOME, 64},
        {SDL_SCANCODE_END, SDLK_END, 33},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 15},
        {SDL_SCANCODE_UP, SDLK_UP, 17},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 16},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, 14},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, 66},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 31},
        {SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 26},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, 93},
        {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 24},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 36},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 104},
        {SDL_SCANCODE_TAB, SDLK_TAB, 106},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 20},
        {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 72},
        {SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 99},
        {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 85},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 87},
        {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 84},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 86},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 88},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, 82},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, 81},
        // Without Num Lock the pad keeps its digits.
        {SDL_SCANCODE_KP_7, SDLK_HOME, 79},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, 77},
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 100},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, 35},
        {SDL_SCANCODE_COMMA, SDLK_COMMA, 25},
        {SDL_SCANCODE_MINUS, SDLK_MINUS, 30},
        {SDL_SCANCODE_PERIOD, SDLK_PERIOD, 94},
        {SDL_SCANCODE_SLASH, SDLK_SLASH, 103},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 107},
        {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, 21},
        {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, 19},
        {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, 22},
        {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 96},
        {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0},
        {SDL_SCANCODE_LGUI, SDLK_LGUI, 0},
        {SDL_SCANCODE_RGUI, SDLK_RGUI, 0},
        {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 0},
        {SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS, 0},
    };
    for (const keyCase& row : rows) {
        EXPECT_EQ(Translate(row.scancode, row.keycode), row.code)
            << SDL_GetScancodeName(row.scancode);
    }
}

// The key types what its cap shows; where the layout's character names no
// control (or is no Latin letter), the key's US meaning stands in.
TEST(KeyTranslation, OtherLayouts) {
    const keyCase rows[] = {
        {SDL_SCANCODE_Q, SDLK_a, 11},         // French: A where US has Q
        {SDL_SCANCODE_SEMICOLON, SDLK_m, 70}, // French: M
        {SDL_SCANCODE_1, SDLK_AMPERSAND, 1},  // French digit row
        {SDL_SCANCODE_Y, SDLK_z, 113},        // German: Z and Y swapped
        {SDL_SCANCODE_Q, SDLK_QUOTE, 96},     // Dvorak
        {SDL_SCANCODE_A, 0x444, 11},          // Cyrillic
        {SDL_SCANCODE_LEFTBRACKET, 0xfc, 21}, // German u-umlaut
        // Positional keys ignore the layout.
        {SDL_SCANCODE_CAPSLOCK, SDLK_ESCAPE, 24},
    };
    for (const keyCase& row : rows) {
        EXPECT_EQ(Translate(row.scancode, row.keycode), row.code)
            << SDL_GetScancodeName(row.scancode);
    }
}

} // namespace
