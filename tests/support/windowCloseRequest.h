// windowCloseRequest: what a window manager sends when the user closes a
// window from its title bar (xdotool's windowclose destroys it instead).
#pragma once

// Sends WM_DELETE_WINDOW to the X window; false when no display opens.
bool sendWindowCloseRequest(unsigned long window);
