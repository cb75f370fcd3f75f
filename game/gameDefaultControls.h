// gameDefaultControls: the default bindings of "Game Controls", one row per
// action in creation order. The game binds them, and the content check makes
// sure the texts name only controls that are bound.
#pragma once

#include <array>
#include <cstdint>

namespace gameDefaults {

struct binding {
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
// Not an action: the player's tick reads it and opens the options.
constexpr int32_t keyEscape = 36;

constexpr std::array<binding, 11> controls = {{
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

} // namespace gameDefaults
