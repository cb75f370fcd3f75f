// screenPixels: what the X server shows, read back through Xlib, and the
// windows xdotool finds, for tests of whole programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The colour (0x00RRGGBB) at (x, y) of the root window; false when no
// display opens or the point lies off the screen.
bool screenPixel(int32_t x, int32_t y, uint32_t& colour);
// The ids of the shown windows whose name holds the text.
std::vector<unsigned long> shownWindows(const std::string& name);
