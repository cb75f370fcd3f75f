// platformWindow: top-level windows that can carry a GL context (SDL windows).
// A window handle is the SDL_Window itself, as the input layer takes it.
// Depends on SDL2 (in the .cpp only) and platformGL for the fixed pixel format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An SDL_Window; nullptr names no window.
using PlatformWindowHandle = void*;

struct PlatformRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

enum PlatformWindowFlag : uint32_t {
    PlatformWindowHidden = 1,
    PlatformWindowBorderless = 2,
};

// Called from PlatformAppProcessMessages when the user asks to close the window.
using PlatformWindowCloseHandler = void (*)(PlatformWindowHandle window);
// Called from PlatformAppProcessMessages when the window takes the keyboard focus.
using PlatformWindowActivateHandler = void (*)(PlatformWindowHandle window);

enum class PlatformMouseKind { move, down, up };
// Mouse buttons held, as a mask.
enum PlatformMouseButton : uint32_t {
    PlatformMouseLeft = 1,
    PlatformMouseMiddle = 2,
    PlatformMouseRight = 4,
};
// Called from PlatformAppProcessMessages for a mouse event of the window,
// after the input handler had it: client position (signed, a held button may
// take it outside), the button that went down or up (1 left, 2 middle, 3
// right; 0 for a move) and the buttons held after the event.
using PlatformWindowMouseHandler = void (*)(PlatformWindowHandle window, PlatformMouseKind kind,
                                            int32_t x, int32_t y, int32_t button, uint32_t held);

// Creates a window whose client area is width x height at (x, y). The GL pixel
// format is fixed before creation; when the system offers no GL format the
// window is made without one (its context creation then fails). nullptr on
// failure, with the reason in PlatformErrorGetText().
PlatformWindowHandle PlatformWindowCreate(const std::string& title, int32_t x, int32_t y,
                                          int32_t width, int32_t height, uint32_t flags);
// A borderless window without GL whose outline is set by PlatformWindowSetShape
// and whose picture by PlatformWindowShowPixels; it stays hidden until shown.
PlatformWindowHandle PlatformWindowCreateShaped(const std::string& title, int32_t x, int32_t y,
                                                int32_t width, int32_t height);
// Destroys the window; nothing when it does not exist.
void PlatformWindowDestroy(PlatformWindowHandle window);
// True for a window made by PlatformWindowCreate and not destroyed.
bool PlatformWindowExists(PlatformWindowHandle window);
// Those windows, in creation order.
const std::vector<PlatformWindowHandle>& PlatformWindowList();
// The window with the SDL window id that events carry; nullptr when none.
PlatformWindowHandle PlatformWindowFromId(uint32_t id);

// Every call below does nothing (or gives false, -1) for a window that does not exist.
// A bordered window under a window manager is shown once the manager has
// framed it (or after a second), so that it is placed by its frame.
void PlatformWindowShow(PlatformWindowHandle window);
void PlatformWindowHide(PlatformWindowHandle window);
bool PlatformWindowIsVisible(PlatformWindowHandle window);
// True when the window can carry a GL context.
bool PlatformWindowHasGL(PlatformWindowHandle window);
void PlatformWindowSetTitle(PlatformWindowHandle window, const std::string& title);
// A window that gets its border back under a window manager returns once the
// manager has framed it anew (or after a second).
void PlatformWindowSetBordered(PlatformWindowHandle window, bool bordered);
// Waits until a window manager has given the bordered window a frame other
// than `before` (a second at most); at once without a manager.
void PlatformWindowAwaitFrame(PlatformWindowHandle window, const PlatformRect& before);
// How far the window manager's frame reaches past the client area on each
// side; zeros without a manager, for a borderless window and for no window.
PlatformRect PlatformWindowGetFrame(PlatformWindowHandle window);
// Position of the client area's top-left corner in desktop coordinates.
void PlatformWindowSetPosition(PlatformWindowHandle window, int32_t x, int32_t y);
// A full-screen window keeps the size of its monitor's mode.
void PlatformWindowSetClientSize(PlatformWindowHandle window, int32_t width, int32_t height);
// Gives a full-screen window the whole area of its monitor after the
// monitor's mode changed, as a window manager does; without one SDL leaves
// the window at its old size. Returns once the server has placed it.
void PlatformWindowFillMonitor(PlatformWindowHandle window, const PlatformRect& area);
// Puts a window about to go full screen at the monitor's corner (x, y), where
// no window manager would place it; under a manager it keeps its place.
void PlatformWindowTakeMonitorCorner(PlatformWindowHandle window, int32_t x, int32_t y);
// Position of the client area's top-left corner; false (zeros) for no window.
bool PlatformWindowGetPosition(PlatformWindowHandle window, int32_t& x, int32_t& y);
// The monitor (SDL display index) holding the window's centre; -1 when none.
int32_t PlatformWindowGetMonitor(PlatformWindowHandle window);
void PlatformWindowMinimize(PlatformWindowHandle window);
// Raises the window and gives it the keyboard focus (no window manager needed).
void PlatformWindowFocus(PlatformWindowHandle window);

// Shaped windows: mask holds width x height bytes, row 0 on top, non-zero
// inside; the window must be that size. False when the system refuses it.
bool PlatformWindowSetShape(PlatformWindowHandle window, const std::vector<uint8_t>& mask,
                            int32_t width, int32_t height);
// Shows width x height 0xAARRGGBB pixels (row 0 on top) on a window without GL;
// the window keeps them and shows them again whenever it is exposed.
bool PlatformWindowShowPixels(PlatformWindowHandle window, const std::vector<uint32_t>& pixels,
                              int32_t width, int32_t height);
// Shows the kept pixels again (the event pump calls it on exposure).
void PlatformWindowRepaint(PlatformWindowHandle window);

// nullptr removes the handler; a window without one ignores close requests.
void PlatformWindowSetCloseHandler(PlatformWindowHandle window, PlatformWindowCloseHandler handler);
// Runs the window's close handler (the event pump calls it).
void PlatformWindowRequestClose(PlatformWindowHandle window);
// nullptr removes the handler. The pump calls the dispatchers below.
void PlatformWindowSetActivateHandler(PlatformWindowHandle window,
                                      PlatformWindowActivateHandler handler);
void PlatformWindowSetMouseHandler(PlatformWindowHandle window, PlatformWindowMouseHandler handler);
void PlatformWindowActivated(PlatformWindowHandle window);
void PlatformWindowMouse(PlatformWindowHandle window, PlatformMouseKind kind, int32_t x, int32_t y,
                         int32_t button, uint32_t held);
