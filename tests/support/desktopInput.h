// desktopInput: the pointer and the keyboard of the test's X server, driven
// through xdotool (XTEST), as a player would. There is no window manager:
// focus is given explicitly. Each call is bounded by a guard against a hung xdotool.
#pragma once

#include <cstdint>
#include <string>

// What a shell command (xwininfo, identify) writes to standard output,
// without the trailing line ends; empty when it cannot run.
std::string commandOutput(const std::string& command);
// Runs xdotool with the arguments; true when it succeeded.
bool xdotool(const std::string& arguments);
// xdotool's output without the trailing line end; empty on failure.
std::string xdotoolOutput(const std::string& arguments);

// Gives the window the keyboard focus and raises it.
bool focusWindow(unsigned long window);
// Screen coordinates.
bool pointerMove(int32_t x, int32_t y);
// Where the cursor stands, in screen coordinates; false when xdotool cannot tell.
bool pointerLocation(int32_t& x, int32_t& y);
// Moves there, then clicks the button.
bool pointerClick(int32_t x, int32_t y, int32_t button = 1);
// Key names as xdotool knows them ("Escape", "Return", "p", "F1").
bool keyPress(const std::string& name);
bool keyDown(const std::string& name);
bool keyUp(const std::string& name);
// Holds the key down for milliseconds, so that a game tick sees it held.
bool keyHold(const std::string& name, int32_t milliseconds);
// Types the characters one by one.
bool typeText(const std::string& text);
