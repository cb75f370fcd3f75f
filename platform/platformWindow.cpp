// platformWindow: SDL windows and their close handlers. Only windows in the
// list are touched, so a stale handle never reaches SDL.
// Depends on SDL2, platformGL (pixel format) and platformError.
#include "platform/platformWindow.h"

#include "platform/platformError.h"
#include "platform/platformGL.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace {

struct windowEntry {
    PlatformWindowHandle handle = nullptr;
    PlatformWindowCloseHandler onClose = nullptr;
};

std::vector<windowEntry> entries;
std::vector<PlatformWindowHandle> handles;

windowEntry* entry(PlatformWindowHandle window) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [window](const windowEntry& e) { return e.handle == window; });
    return it == entries.end() || window == nullptr ? nullptr : &*it;
}

SDL_Window* find(PlatformWindowHandle window) {
    return entry(window) == nullptr ? nullptr : static_cast<SDL_Window*>(window);
}

uint32_t sdlFlags(uint32_t flags) {
    uint32_t result = (flags & PlatformWindowHidden) ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (flags & PlatformWindowBorderless) {
        result |= SDL_WINDOW_BORDERLESS;
    }
    return result;
}

} // namespace

PlatformWindowHandle PlatformWindowCreate(const std::string& title, int32_t x, int32_t y,
                                          int32_t width, int32_t height, uint32_t flags) {
    PlatformGLApplyAttributes();
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), x, y, width, height, sdlFlags(flags) | SDL_WINDOW_OPENGL);
    if (window == nullptr) {
        // No GL visual (a server without GLX): the window still serves as a window.
        window = SDL_CreateWindow(title.c_str(), x, y, width, height, sdlFlags(flags));
    }
    if (window == nullptr) {
        PlatformErrorSet(SDL_GetError());
        return nullptr;
    }
    entries.push_back({window, nullptr});
    handles.push_back(window);
    return window;
}

void PlatformWindowDestroy(PlatformWindowHandle window) {
    if (SDL_Window* w = find(window)) {
        SDL_DestroyWindow(w);
        std::erase_if(entries, [window](const windowEntry& e) { return e.handle == window; });
        std::erase(handles, window);
    }
}

bool PlatformWindowExists(PlatformWindowHandle window) { return find(window) != nullptr; }

const std::vector<PlatformWindowHandle>& PlatformWindowList() { return handles; }

PlatformWindowHandle PlatformWindowFromId(uint32_t id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    return find(window) == nullptr ? nullptr : window;
}

void PlatformWindowShow(PlatformWindowHandle window) {
    if (SDL_Window* w = find(window)) {
        SDL_ShowWindow(w);
    }
}

void PlatformWindowHide(PlatformWindowHandle window) {
    if (SDL_Window* w = find(window)) {
        SDL_HideWindow(w);
    }
}

bool PlatformWindowIsVisible(PlatformWindowHandle window) {
    SDL_Window* w = find(window);
    return w != nullptr && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) != 0;
}

bool PlatformWindowHasGL(PlatformWindowHandle window) {
    SDL_Window* w = find(window);
    return w != nullptr && (SDL_GetWindowFlags(w) & SDL_WINDOW_OPENGL) != 0;
}

void PlatformWindowSetTitle(PlatformWindowHandle window, const std::string& title) {
    if (SDL_Window* w = find(window)) {
        SDL_SetWindowTitle(w, title.c_str());
    }
}

void PlatformWindowSetBordered(PlatformWindowHandle window, bool bordered) {
    if (SDL_Window* w = find(window)) {
        SDL_SetWindowBordered(w, bordered ? SDL_TRUE : SDL_FALSE);
    }
}

void PlatformWindowSetPosition(PlatformWindowHandle window, int32_t x, int32_t y) {
    if (SDL_Window* w = find(window)) {
        SDL_SetWindowPosition(w, x, y);
    }
}

void PlatformWindowSetClientSize(PlatformWindowHandle window, int32_t width, int32_t height) {
    if (SDL_Window* w = find(window)) {
        SDL_SetWindowSize(w, width, height);
    }
}

int32_t PlatformWindowGetMonitor(PlatformWindowHandle window) {
    SDL_Window* w = find(window);
    return w == nullptr ? -1 : SDL_GetWindowDisplayIndex(w);
}

void PlatformWindowMinimize(PlatformWindowHandle window) {
    if (SDL_Window* w = find(window)) {
        SDL_MinimizeWindow(w);
    }
}

void PlatformWindowFocus(PlatformWindowHandle window) {
    if (SDL_Window* w = find(window)) {
        SDL_RaiseWindow(w);
        SDL_SetWindowInputFocus(w);
    }
}

void PlatformWindowSetCloseHandler(PlatformWindowHandle window, PlatformWindowCloseHandler handler) {
    if (windowEntry* e = entry(window)) {
        e->onClose = handler;
    }
}

void PlatformWindowRequestClose(PlatformWindowHandle window) {
    windowEntry* e = entry(window);
    if (e != nullptr && e->onClose != nullptr) {
        e->onClose(window);
    }
}
