// platformWindowFrame: the frame a window manager draws around a window: its
// size, and the waits for it when a window is shown or gets its border back;
// and, without a manager, the place of a full-screen window that it would give.
// Depends on SDL2 and X11 (to learn whether a window manager runs).
#include "platform/platformWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

// A window manager announces itself with a window named on the root window.
bool windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) {
        return false;
    }
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool announced =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &left, &data) == Success &&
        count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return announced;
}

// SDL keeps the frame the manager last announced; the event pump updates it.
PlatformRect frameOf(SDL_Window* window) {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
        return {};
    }
    return {left, top, right, bottom};
}

bool sameFrame(const PlatformRect& a, const PlatformRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

SDL_Window* windowOf(PlatformWindowHandle window) {
    return PlatformWindowExists(window) ? static_cast<SDL_Window*>(window) : nullptr;
}

} // namespace

// SDL places a window by its frame: until the manager has drawn it, a move
// would put the title bar where the client area belongs. Without a manager
// nobody draws one.
void PlatformWindowAwaitFrame(PlatformWindowHandle window, const PlatformRect& before) {
    SDL_Window* w = windowOf(window);
    if (w == nullptr || (SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS) != 0 ||
        !windowManagerRuns(w)) {
        return;
    }
    const uint32_t start = SDL_GetTicks();
    while (sameFrame(frameOf(w), before) && SDL_GetTicks() - start < 1000) {
        SDL_Delay(2);
        SDL_PumpEvents();
    }
}

void PlatformWindowShow(PlatformWindowHandle window) {
    SDL_Window* w = windowOf(window);
    if (w == nullptr) {
        return;
    }
    const bool hidden = (SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN) != 0;
    SDL_ShowWindow(w);
    if (hidden) {
        PlatformWindowAwaitFrame(window, {});
    }
}

void PlatformWindowSetBordered(PlatformWindowHandle window, bool bordered) {
    SDL_Window* w = windowOf(window);
    if (w == nullptr) {
        return;
    }
    const bool regained = bordered && (SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS) != 0;
    const PlatformRect before = frameOf(w);
    SDL_SetWindowBordered(w, bordered ? SDL_TRUE : SDL_FALSE);
    if (regained) {
        PlatformWindowAwaitFrame(window, before);
    }
}

PlatformRect PlatformWindowGetFrame(PlatformWindowHandle window) {
    SDL_Window* w = windowOf(window);
    return w == nullptr ? PlatformRect{} : frameOf(w);
}

// A manager fits a full-screen window to its monitor's new mode itself.
// Without one the server takes the request at once: a round trip, and the
// new context draws into a window of the mode's size.
void PlatformWindowFillMonitor(PlatformWindowHandle window, const PlatformRect& area) {
    SDL_Window* w = windowOf(window);
    SDL_SysWMinfo info;
    if (w == nullptr || (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) == 0 || !x11Info(w, info) ||
        windowManagerRuns(w) || area.right <= area.left || area.bottom <= area.top) {
        return;
    }
    Display* display = info.info.x11.display;
    XMoveResizeWindow(display, info.info.x11.window, area.left, area.top,
                      static_cast<unsigned>(area.right - area.left),
                      static_cast<unsigned>(area.bottom - area.top));
    XSync(display, False);
}

// A manager gives a window that leaves full screen the place it had before;
// the corner would put its title bar above the screen.
void PlatformWindowTakeMonitorCorner(PlatformWindowHandle window, int32_t x, int32_t y) {
    SDL_Window* w = windowOf(window);
    if (w != nullptr && !windowManagerRuns(w)) {
        SDL_SetWindowPosition(w, x, y);
    }
}
