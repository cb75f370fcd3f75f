// platformDesktop: what the X server says the desktop shows now, read on a
// connection of our own, since SDL keeps the modes it saw at start-up.
#pragma once

#include "platform/platformMonitor.h"

#include <vector>

// One mode per active CRTC (the root window's size when the server has no
// RandR); bits per pixel is the screen's depth. False when the server cannot
// be reached now.
bool PlatformDesktopGetModes(std::vector<PlatformDisplayMode>& modes);
// Closes the connection; the next query opens a new one.
void PlatformDesktopClose();
