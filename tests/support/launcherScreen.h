// launcherScreen: the launcher where it stands on the test's 1024 x 768
// screen: its pixels read back from the X server, whether it shows, and its
// buttons clicked through xdotool, all in the launcher's own coordinates.
#pragma once

#include <cstdint>

constexpr int32_t launcherLeft = 382;
constexpr int32_t launcherTop = 230;
// The centre of the Play button.
constexpr int32_t launcherPlayX = 62 + 60;
constexpr int32_t launcherPlayY = 215 + 13;

// The screen's colour (0x00RRGGBB) at that point of the launcher; 0 when
// the screen cannot be read.
uint32_t LauncherPixel(int32_t x, int32_t y);
// A point of the background inside the outline, away from the buttons,
// shows the background art.
bool LauncherShown();
bool LauncherClick(int32_t x, int32_t y);
