// platformMonitor: monitors (SDL displays, 0 primary) and their display modes,
// switching a monitor's mode for real full screen, restoring the desktop, and
// noticing changes of the desktop made by others. The mode source is a table
// of functions that tests replace with scripted lists and results.
#pragma once

#include "platform/platformWindow.h"

#include <cstdint>
#include <vector>

struct PlatformDisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    // Bytes per pixel x 8: a 4-byte format counts 32 bits.
    int32_t bitsPerPixel = 0;
    int32_t refreshRate = 0;

    bool operator==(const PlatformDisplayMode&) const = default;
};

// Results of a switch, with the values of the system the program was made for.
enum PlatformDisplayChange : int32_t {
    PlatformDisplayChangeSuccessful = 0,
    PlatformDisplayChangeRestart = 1,
    PlatformDisplayChangeFailed = -1,
    PlatformDisplayChangeBadMode = -2,
    PlatformDisplayChangeNotUpdated = -3,
    PlatformDisplayChangeBadFlags = -4,
    PlatformDisplayChangeBadParam = -5,
};

struct PlatformMonitorSource {
    int32_t (*count)();
    // Mode `number` (0, 1, 2, ...) of the monitor; false past the last one.
    bool (*mode)(int32_t monitor, int32_t number, PlatformDisplayMode& mode);
    // Puts the monitor's render windows into full screen in mode `number`
    // (refresh rate left to the system); a PlatformDisplayChange result.
    int32_t (*setMode)(int32_t monitor, int32_t number);
    // Takes every window out of full screen; a PlatformDisplayChange result.
    int32_t (*restoreDesktop)();
    // The modes the display server shows now, one per active output; false
    // when the server cannot tell now.
    bool (*desktop)(std::vector<PlatformDisplayMode>& modes);
    // The mode the monitor's desktop keeps while no window of ours is in
    // full screen on it; false when the monitor does not exist.
    bool (*desktopMode)(int32_t monitor, PlatformDisplayMode& mode);
};

// The SDL (and, for the desktop, X11) implementation.
const PlatformMonitorSource& PlatformMonitorRealSource();
// Replaces the source (tests); nullptr restores the real one. Either way the
// usable area is the system's again.
void PlatformMonitorSetSource(const PlatformMonitorSource* source);

int32_t PlatformMonitorCount();
bool PlatformMonitorGetMode(int32_t monitor, int32_t number, PlatformDisplayMode& mode);
// Zeros and false when the monitor does not exist.
bool PlatformMonitorGetDesktopMode(int32_t monitor, PlatformDisplayMode& mode);
// Both switches also take the desktop as it is afterwards as the one last seen,
// so that the program's own switches never count as a change.
int32_t PlatformMonitorSetMode(int32_t monitor, int32_t number);
int32_t PlatformMonitorRestoreDesktop();
// The monitor's area on the desktop; zeros and false when it does not exist.
bool PlatformMonitorGetBounds(int32_t monitor, PlatformRect& rect);
// The part of that area that windows may take (panels and docks left out);
// zeros and false when the monitor does not exist.
bool PlatformMonitorGetUsableBounds(int32_t monitor, PlatformRect& rect);
// Gives every monitor this usable area (tests); nullptr restores the real one.
void PlatformMonitorSetUsableBounds(const PlatformRect* area);

// Takes the desktop as the one last seen, without reporting a change.
void PlatformMonitorDesktopResync();
// True when the desktop differs from the one last seen, which it then becomes.
bool PlatformMonitorDesktopChanged();
