// zukGraphics: the graphics displays (a window with its GL context, monitor,
// name and mode), the frame bracket, frame rate, 2D projection, face culling,
// GL error texts, and the monitors with their display modes, full screen and
// the display-reset request. Depends on zukLog, zukUtilities, zukModel,
// zukFont, zukInput, OpenGL and the platform's app, GL and monitor layers.
#pragma once

#include "platform/platformWindow.h"

#include <cstdint>
#include <string>

// A display mode; width 0 stands for no mode. The mode number is the
// position in the system's enumeration of the monitor's modes.
struct graphicsMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    int32_t modeNumber = 0;
};

// ---- Unit ----
// Version line, switches, monitor lists and the start-up probe of GL with a
// display "application" on the application window; the models, fonts and
// input units must be initialised first.
void GraphicsUnitInitialization();
// Restores the desktop when full screen, closes every display, frees the lists.
void GraphicsUnitFinalization();
// The body GraphicsUnitInitialization runs at its first call.
void GraphicsUnitInit();

// ---- Displays ----
// Adds a display on the window and the display's model, font and pointer
// tables; no context yet. Ids count from 1 and are never reused.
int32_t GraphicsDisplayAdd(PlatformWindowHandle window, const std::string& name, int32_t monitor);
// Removes fonts, pointer area and models (while the context lives), then the
// context, then the display; nothing for an unknown id.
void GraphicsDisplayClose(int32_t displayId);
bool GraphicsDisplayExists(int32_t displayId);
// Creates the display's context (releasing one still held), makes it current
// and sets the initial GL state; false with a log line on failure.
bool GraphicsDisplayCreateRC(int32_t displayId);
// Releases the context and device context of the display at table position
// index; true when every step succeeded.
bool GraphicsDisplayFreeRC(int32_t index);
// For every display in table order; a created one gets the viewport of its mode.
void GraphicsDisplaysCreateRC();
void GraphicsDisplaysFreeRC();
// False when the display is unknown or holds no context.
bool GraphicsDisplayMakeCurrent(int32_t displayId);
// Ignored for width 0 or an unknown id; sets the viewport when the display can be made current.
void GraphicsDisplaySetMode(int32_t displayId, const graphicsMode& mode);
void GraphicsDisplaySetWindow(int32_t displayId, PlatformWindowHandle window);
// Position of the stored mode in the monitor's distinct list; -1 when none.
int32_t GraphicsDisplayGetModeIndex(int32_t displayId);
// The monitor's distinct mode at modeIndex; for an unknown id zeros with mode number -1.
void GraphicsDisplayGetMode(int32_t displayId, int32_t modeIndex, graphicsMode& mode);
// The size of the stored mode as found in the monitor's list; 1 when not found.
int32_t GraphicsDisplayGetWidth(int32_t displayId);
int32_t GraphicsDisplayGetHeight(int32_t displayId);
// Frames presented per second since the display's first frame.
uint32_t GraphicsDisplayGetFps(int32_t displayId);

// ---- Frames and GL state ----
// Makes the display current and clears colour, depth and stencil.
void GraphicsRenderBegin(int32_t displayId);
// glFlush with "-flush", glFinish with "-finish", then the buffer swap.
void GraphicsRenderEnd(int32_t displayId);
// Pixel projection of the current context: origin top-left, y downwards.
void GraphicsSet2D(int32_t width, int32_t height);
// 1 to 4: front face CCW/CW with back or front faces culled; else culling off
// (always off with "-nocull").
void GraphicsSetCullMode(int32_t mode);
// True when the window's GL pixel format is hardware accelerated.
bool GraphicsHardwareAccelerated(PlatformWindowHandle window);
void GraphicsErrorText(uint32_t code, std::string& text);

// ---- Monitors and modes ----
void GraphicsMonitorsEnumerate();
void GraphicsMonitorEnumModes(int32_t monitor);
void GraphicsMonitorBuildModeList(int32_t monitor);
// Width, height and bits equal; the mode number is ignored.
bool GraphicsModeEqual(const graphicsMode& a, const graphicsMode& b);
// The first distinct mode with these values; all zeros when none.
void GraphicsMonitorFindMode(int32_t monitor, int32_t width, int32_t height, int32_t bits,
                             graphicsMode& mode);
// All zeros when the monitor or the position is out of range.
void GraphicsMonitorGetMode(int32_t monitor, int32_t modeIndex, graphicsMode& mode);
int32_t GraphicsMonitorFindModeIndex(int32_t monitor, int32_t width, int32_t height, int32_t bits);
// "1024x768 32-bit color"; empty when there is no such mode.
void GraphicsMonitorGetModeText(int32_t monitor, int32_t modeIndex, std::string& text);
// Offers a size for windowed play where the monitor lists no mode of those
// values: kept in the distinct list at its place in the mode order, with mode
// number -1, when it meets a listed mode's limits and the monitor's usable
// area holds it; nothing otherwise.
void GraphicsMonitorAddWindowSize(int32_t monitor, int32_t width, int32_t height, int32_t bits);
// Values a listed mode can have: at least 640 x 480 pixels of 16 bits.
bool GraphicsModeAcceptable(int32_t width, int32_t height, int32_t bits);
// A mode that only a window can take: the monitor cannot be switched to it.
bool GraphicsModeWindowOnly(const graphicsMode& mode);
// The listed mode (no window size) nearest to those values: the smallest
// difference of width plus height, then of bits; the desktop's own mode on a
// tie, else the first. All zeros when the monitor lists none.
void GraphicsMonitorFindNearestMode(int32_t monitor, int32_t width, int32_t height, int32_t bits,
                                    graphicsMode& mode);
// The listed size (a mode or a window size) of at most width x height with
// the most pixels, one of those bits before any other; the first of equals.
// All zeros when none is that small.
void GraphicsMonitorFindLargestFit(int32_t monitor, int32_t width, int32_t height, int32_t bits,
                                   graphicsMode& mode);
// The listed size with the fewest pixels, one of those bits before any
// other; the first of equals. All zeros when the monitor lists none.
void GraphicsMonitorFindSmallest(int32_t monitor, int32_t bits, graphicsMode& mode);
// Switches the monitor's render windows to the mode for full screen.
bool GraphicsMonitorSetResolution(int32_t monitor, int32_t modeNumber);
// Takes the windows back to the desktop; the full-screen flag stays as it was.
bool GraphicsMonitorsRestoreDesktop();
// Every display's monitor to the display's mode, or the desktop; the flag follows on.
void GraphicsSetFullscreen(bool on);
bool GraphicsIsFullscreen();

// ---- Display reset ----
void GraphicsSetResetSuppressed(bool flag);
// Marks a reset pending unless suppressed.
void GraphicsRequestReset();
// The pending mark, which this clears.
bool GraphicsResetPending();
