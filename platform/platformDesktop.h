// platformDesktop: what the X server says the desktop shows now, read on a
// connection of our own, since SDL keeps the modes it saw at start-up.
#pragma once

#include "platform/platformMonitor.h"

#include <vector>

// One mode per active CRTC (the root window's size when the server has no
// RandR); bits per pixel is the screen's depth. False when the server cannot
// be reached now.
bool PlatformDesktopGetModes(std::vector<PlatformDisplayMode>& modes);
// The mode the CRTC whose picture starts at (x, y) shows now; false when none
// shows one there.
bool PlatformDesktopGetModeAt(int32_t x, int32_t y, PlatformDisplayMode& mode);
// Shows the output's mode of that size (the refresh rate nearest the one
// given) on that CRTC, the screen fitted around every CRTC; false, with the
// platform error set, when there is no such mode or the server refuses it.
bool PlatformDesktopShowModeAt(int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t refresh);
// The screen's size now (the root window's); false when the server cannot
// be reached. Another program's mode change makes it smaller than the monitor
// SDL still reports.
bool PlatformDesktopGetScreenSize(int32_t& width, int32_t& height);
// The pointer's position on the screen, asked of the server itself (SDL's
// own answer can be stale while no window of ours has the pointer grabbed).
bool PlatformDesktopGetPointer(int32_t& x, int32_t& y);
// Xlib's own handler ends the program on any protocol error, and a window of
// ours can be gone while a request about it is still on its way (the
// launcher closing): such an error becomes the last platform error instead.
void PlatformDesktopKeepErrorsNonFatal();
// Closes the connection; the next query opens a new one.
void PlatformDesktopClose();
