// platformMonitor: SDL displays and modes, real full screen by putting the
// render windows into the requested mode, and the desktop-change snapshot.
// Depends on SDL2, platformWindow, platformDesktop and platformError.
#include "platform/platformMonitor.h"

#include "platform/platformDesktop.h"
#include "platform/platformError.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_shape.h>

#include <algorithm>

namespace {

int32_t realCount() {
    int count = SDL_GetNumVideoDisplays();
    return count < 0 ? 0 : count;
}

PlatformDisplayMode modeOf(const SDL_DisplayMode& found) {
    return {found.w, found.h, static_cast<int32_t>(SDL_BYTESPERPIXEL(found.format)) * 8,
            found.refresh_rate};
}

bool realMode(int32_t monitor, int32_t number, PlatformDisplayMode& mode) {
    SDL_DisplayMode found{};
    if (SDL_GetDisplayMode(monitor, number, &found) != 0) {
        return false;
    }
    mode = modeOf(found);
    return true;
}

// SDL keeps the mode the desktop had before any of our windows went full screen.
bool realDesktopMode(int32_t monitor, PlatformDisplayMode& mode) {
    SDL_DisplayMode found{};
    if (SDL_GetDesktopDisplayMode(monitor, &found) != 0) {
        PlatformErrorSet(SDL_GetError());
        return false;
    }
    mode = modeOf(found);
    return true;
}

// The windows the program draws into; the hidden application window and
// the shaped launcher never go full screen.
std::vector<SDL_Window*> shownWindows() {
    std::vector<SDL_Window*> result;
    for (PlatformWindowHandle handle : PlatformWindowList()) {
        SDL_Window* window = static_cast<SDL_Window*>(handle);
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) == 0 && !SDL_IsShapedWindow(window)) {
            result.push_back(window);
        }
    }
    return result;
}

// SDL switches a monitor only to a mode other than the one it applied last.
// When another program has changed the mode since, SDL still takes that one
// for shown: the server is asked to show it again.
void showAgain(int32_t monitor, const SDL_Rect& bounds, const SDL_DisplayMode& mode) {
    SDL_DisplayMode applied{};
    PlatformDisplayMode shown;
    if (SDL_GetCurrentDisplayMode(monitor, &applied) == 0 && applied.w == mode.w &&
        applied.h == mode.h && PlatformDesktopGetModeAt(bounds.x, bounds.y, shown) &&
        (shown.width != mode.w || shown.height != mode.h)) {
        PlatformDesktopShowModeAt(bounds.x, bounds.y, mode.w, mode.h, applied.refresh_rate);
    }
}

int32_t realSetMode(int32_t monitor, int32_t number) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(monitor, number, &mode) != 0) {
        PlatformErrorSet(SDL_GetError());
        return PlatformDisplayChangeBadMode;
    }
    mode.refresh_rate = 0;
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(monitor, &bounds);
    showAgain(monitor, bounds, mode);
    for (SDL_Window* window : shownWindows()) {
        if (SDL_GetWindowDisplayIndex(window) != monitor) {
            continue;
        }
        // Each way applies the mode once. Without a window manager nobody
        // places a full-screen window: it takes the monitor's corner and the
        // mode's size while still windowed. A window already full screen is
        // fitted by a manager once SDL applies its mode again, which a size
        // set on it does, and by the layer where none runs.
        const bool windowed = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0;
        if (windowed) {
            PlatformWindowTakeMonitorCorner(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, mode.w, mode.h);
        }
        if (SDL_SetWindowDisplayMode(window, &mode) != 0 ||
            (windowed && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)) {
            PlatformErrorSet(SDL_GetError());
            return PlatformDisplayChangeFailed;
        }
        if (!windowed) {
            SDL_SetWindowSize(window, mode.w, mode.h);
            PlatformWindowFillMonitor(window,
                                      {bounds.x, bounds.y, bounds.x + mode.w, bounds.y + mode.h});
        }
    }
    return PlatformDisplayChangeSuccessful;
}

int32_t realRestoreDesktop() {
    int32_t result = PlatformDisplayChangeSuccessful;
    for (SDL_Window* window : shownWindows()) {
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0) {
            continue;
        }
        const PlatformRect frame = PlatformWindowGetFrame(window);
        if (SDL_SetWindowFullscreen(window, 0) != 0) {
            PlatformErrorSet(SDL_GetError());
            result = PlatformDisplayChangeFailed;
        } else {
            // A window manager puts the window back where it stood before
            // full screen when it gets to it; a move before then is undone.
            PlatformWindowAwaitFrame(window, frame);
        }
    }
    return result;
}

const PlatformMonitorSource realSource = {
    realCount, realMode, realSetMode, realRestoreDesktop, PlatformDesktopGetModes, realDesktopMode};

const PlatformMonitorSource* source = &realSource;
// The desktop last seen; unknown until the server first answers.
std::vector<PlatformDisplayMode> lastDesktop;
bool lastDesktopKnown = false;
// A usable area set by a test in place of the system's.
bool usableReplaced = false;
PlatformRect usableReplacement;

// SDL keeps the monitor's size it saw at start-up: a desktop that another
// program made smaller cuts the monitor down to the screen that is left.
void setRect(const SDL_Rect& bounds, PlatformRect& rect) {
    rect = {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    int32_t width = 0;
    int32_t height = 0;
    if (PlatformDesktopGetScreenSize(width, height) && width > rect.left && height > rect.top) {
        rect.right = std::min(rect.right, width);
        rect.bottom = std::min(rect.bottom, height);
    }
}

} // namespace

const PlatformMonitorSource& PlatformMonitorRealSource() { return realSource; }

void PlatformMonitorSetSource(const PlatformMonitorSource* replacement) {
    source = replacement == nullptr ? &realSource : replacement;
    PlatformMonitorSetUsableBounds(nullptr);
    PlatformMonitorDesktopResync();
}

int32_t PlatformMonitorCount() { return source->count(); }

bool PlatformMonitorGetMode(int32_t monitor, int32_t number, PlatformDisplayMode& mode) {
    mode = {};
    return source->mode(monitor, number, mode);
}

bool PlatformMonitorGetDesktopMode(int32_t monitor, PlatformDisplayMode& mode) {
    mode = {};
    return source->desktopMode(monitor, mode);
}

int32_t PlatformMonitorSetMode(int32_t monitor, int32_t number) {
    int32_t result = source->setMode(monitor, number);
    PlatformMonitorDesktopResync();
    return result;
}

int32_t PlatformMonitorRestoreDesktop() {
    int32_t result = source->restoreDesktop();
    PlatformMonitorDesktopResync();
    return result;
}

bool PlatformMonitorGetBounds(int32_t monitor, PlatformRect& rect) {
    rect = {};
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(monitor, &bounds) != 0) {
        PlatformErrorSet(SDL_GetError());
        return false;
    }
    setRect(bounds, rect);
    return true;
}

bool PlatformMonitorGetUsableBounds(int32_t monitor, PlatformRect& rect) {
    rect = {};
    if (usableReplaced) {
        if (monitor < 0 || monitor >= PlatformMonitorCount()) {
            return false;
        }
        rect = usableReplacement;
        return true;
    }
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(monitor, &bounds) != 0) {
        PlatformErrorSet(SDL_GetError());
        return false;
    }
    setRect(bounds, rect);
    return true;
}

void PlatformMonitorSetUsableBounds(const PlatformRect* area) {
    usableReplaced = area != nullptr;
    usableReplacement = area != nullptr ? *area : PlatformRect{};
}

void PlatformMonitorDesktopResync() {
    std::vector<PlatformDisplayMode> now;
    lastDesktopKnown = source->desktop(now);
    lastDesktop = std::move(now);
}

bool PlatformMonitorDesktopChanged() {
    std::vector<PlatformDisplayMode> now;
    if (!source->desktop(now) || (lastDesktopKnown && now == lastDesktop)) {
        return false;
    }
    bool changed = lastDesktopKnown;
    lastDesktopKnown = true;
    lastDesktop = std::move(now);
    return changed;
}
