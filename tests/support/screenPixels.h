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

struct screenRect;
// The shown window with the caption that has no class, as the system's
// message boxes make them (the name search misses their UTF-8 names): its id
// and where it lies. False when there is none.
bool messageBoxShown(const std::string& caption, unsigned long& window, screenRect& rect);

// Where a window lies on the screen, its size inside the border.
struct screenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};
// False when no display opens or the window is gone.
bool windowRect(unsigned long window, screenRect& rect);
// How far a window manager's frame reaches past a window's client area.
struct frameSides {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
// The frame the manager announces for the window; false when it announces none.
bool windowFrame(unsigned long window, frameSides& frame);
// True when a window manager has announced itself on the root window.
bool windowManagerAnnounced();
// The one shown window with the caption and size, 0 when there is none
// (or several).
unsigned long shownWindow(const std::string& name, int32_t width, int32_t height);
// The colours (0x00RRGGBB, rows top down) of a rectangle of the root window.
bool screenRegion(const screenRect& rect, std::vector<uint32_t>& colours);
// Saves the whole screen as a picture, its kind by the extension (".png").
bool saveScreen(const std::string& path);
