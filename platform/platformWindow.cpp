// platformWindow: SDL windows and their close handlers. Only windows in the
// list are touched, so a stale handle never reaches SDL.
// Depends on SDL2, platformGL (pixel format) and platformError.
#include "platform/platformWindow.h"

#include "platform/platformError.h"
#include "platform/platformGL.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_shape.h>

#include <algorithm>

namespace {

// Keeps a registry of the SDL windows made here and routes operations on a handle through it. Both
// create functions end in remember, which adds the window to entries and to handles, and
// destroying takes it out of both, so the two lists name the same windows in the same order.
// Operations look the handle up first and do nothing or return a failure value when it is not
// listed. An entry also holds the handlers that the dispatchers call and the last picture, which
// present copies to the window's surface for both showing and repainting.
struct windowEntry {
    PlatformWindowHandle handle = nullptr;
    PlatformWindowCloseHandler onClose = nullptr;
    PlatformWindowActivateHandler onActivate = nullptr;
    PlatformWindowMouseHandler onMouse = nullptr;
    // The picture of a window drawn from pixels, shown again on exposure.
    std::vector<uint32_t> pixels;
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
};

// The pointers that entry returns lead into this vector, so they hold only until the next window
// is created or destroyed.
std::vector<windowEntry> entries;
// PlatformWindowList hands out a reference to this list, so a caller that creates or destroys
// windows while looping over it must loop over a copy.
std::vector<PlatformWindowHandle> handles;

// Linear search that only compares the handle and never follows it, so the handle of a destroyed
// window can be passed.
windowEntry* entry(PlatformWindowHandle window) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [window](const windowEntry& e) { return e.handle == window; });
    return it == entries.end() || window == nullptr ? nullptr : &*it;
}

SDL_Window* find(PlatformWindowHandle window) {
    return entry(window) == nullptr ? nullptr : static_cast<SDL_Window*>(window);
}

// Hidden and borderless together (1 | 2 = 3) give SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
// without the hidden bit the window is asked for as shown.
uint32_t sdlFlags(uint32_t flags) {
    uint32_t result = (flags & PlatformWindowHidden) ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (flags & PlatformWindowBorderless) {
        result |= SDL_WINDOW_BORDERLESS;
    }
    return result;
}

PlatformWindowHandle remember(SDL_Window* window) {
    windowEntry e;
    e.handle = window;
    entries.push_back(e);
    handles.push_back(window);
    return window;
}

// An SDL surface over caller-owned 0xAARRGGBB pixels.
SDL_Surface* surfaceOver(const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
    // The sign tests come first because a negative size cast to size_t would turn huge. A 4 x 2
    // picture needs exactly 8 pixels, no more and no fewer.
    if (width < 1 || height < 1 || pixels.size() != size_t(width) * size_t(height)) {
        PlatformErrorSet("The pixels do not fill the picture.");
        return nullptr;
    }
    // SDL does not copy the pixels, so the vector must outlive the surface and keep its storage.
    // The cast only satisfies SDL's signature, as the callers use the surface as a source. The
    // pitch counts bytes: a width of 100 gives 400.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width, height, 32,
                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        PlatformErrorSet(SDL_GetError());
    }
    return surface;
}

bool present(SDL_Window* window, const windowEntry& e) {
    SDL_Surface* source = surfaceOver(e.pixels, e.pixelWidth, e.pixelHeight);
    // surfaceOver has already set the error text, so nothing is added here.
    if (source == nullptr) {
        return false;
    }
    // This surface belongs to SDL and must not be freed. It is fetched on each call because
    // resizing the window makes an earlier one invalid.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    // The chain stops at the first step that fails, so SDL_GetError below tells of that step.
    bool shown = target != nullptr && SDL_BlitSurface(source, nullptr, target, nullptr) == 0 &&
                 SDL_UpdateWindowSurface(window) == 0;
    if (!shown) {
        PlatformErrorSet(SDL_GetError());
    }
    // Frees only the wrapper; the pixels stay in the entry for the next repaint.
    SDL_FreeSurface(source);
    return shown;
}

} // namespace

PlatformWindowHandle PlatformWindowCreateShaped(const std::string& title, int32_t x, int32_t y,
                                                int32_t width, int32_t height) {
    // The picture goes straight to the window's surface: no GL, no renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateShapedWindow(title.c_str(), x, y, width, height,
                                                SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (window == nullptr) {
        PlatformErrorSet(SDL_GetError());
        return nullptr;
    }
    return remember(window);
}

PlatformWindowHandle PlatformWindowCreate(const std::string& title, int32_t x, int32_t y,
                                          int32_t width, int32_t height, uint32_t flags) {
    // SDL applies GL attributes to windows created afterwards, so this must come before
    // SDL_CreateWindow.
    PlatformGLApplyAttributes();
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), x, y, width, height, sdlFlags(flags) | SDL_WINDOW_OPENGL);
    if (window == nullptr) {
        // No GL visual (a server without GLX): the window still serves as a window.
        window = SDL_CreateWindow(title.c_str(), x, y, width, height, sdlFlags(flags));
    }
    // Null here means that both attempts failed, and the reason reported is that of the second.
    if (window == nullptr) {
        PlatformErrorSet(SDL_GetError());
        return nullptr;
    }
    return remember(window);
}

void PlatformWindowDestroy(PlatformWindowHandle window) {
    if (SDL_Window* w = find(window)) {
        SDL_DestroyWindow(w);
        // Both lists must lose the handle: entries decides what later calls accept, handles what
        // PlatformWindowList shows. The entry's picture and handlers go with it, and a second
        // destroy finds nothing to do.
        std::erase_if(entries, [window](const windowEntry& e) { return e.handle == window; });
        std::erase(handles, window);
    }
}

bool PlatformWindowExists(PlatformWindowHandle window) { return find(window) != nullptr; }

const std::vector<PlatformWindowHandle>& PlatformWindowList() { return handles; }

PlatformWindowHandle PlatformWindowFromId(uint32_t id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    // SDL may know windows that were not made here; those give nullptr, as an unknown id does.
    return find(window) == nullptr ? nullptr : window;
}

void PlatformWindowHide(PlatformWindowHandle window) {
    if (SDL_Window* w = find(window)) {
        SDL_HideWindow(w);
    }
}

bool PlatformWindowIsVisible(PlatformWindowHandle window) {
    SDL_Window* w = find(window);
    // The flag stays set while other windows cover this one, so true does not mean that it can be
    // seen.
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

// SDL reports the moves of others only: one it made itself is put in the
// queue as they are, so that the pointer follows the window.
void PlatformWindowSetPosition(PlatformWindowHandle window, int32_t x, int32_t y) {
    SDL_Window* w = find(window);
    if (w == nullptr) {
        return;
    }
    int beforeX = 0;
    int beforeY = 0;
    // The old position has to be read before the move, since the test below compares against it.
    SDL_GetWindowPosition(w, &beforeX, &beforeY);
    SDL_SetWindowPosition(w, x, y);
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    moved.window.windowID = SDL_GetWindowID(w);
    // The position is read back instead of taken from x and y, because the window may have ended
    // up elsewhere than asked.
    SDL_GetWindowPosition(w, &moved.window.data1, &moved.window.data2);
    // A move from (10, 10) to (50, 10) queues one event carrying 50 and 10; setting the position
    // the window already has queues none.
    if (moved.window.data1 != beforeX || moved.window.data2 != beforeY) {
        SDL_PushEvent(&moved);
    }
}

// SDL sizes a full-screen window itself, by its mode: a size set on it would
// apply that mode once more, with a wait for a window manager that may never
// answer and the cursor put back where SDL last saw it.
void PlatformWindowSetClientSize(PlatformWindowHandle window, int32_t width, int32_t height) {
    SDL_Window* w = find(window);
    // SDL's desktop full-screen flag includes this bit, so both kinds of full screen are left
    // alone.
    if (w != nullptr && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) == 0) {
        SDL_SetWindowSize(w, width, height);
    }
}

int32_t PlatformWindowGetMonitor(PlatformWindowHandle window) {
    SDL_Window* w = find(window);
    // SDL also returns a negative number when it fails, so callers should test for below 0.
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
        // Asks for the focus outright instead of relying on what a window manager does when a
        // window is raised.
        SDL_SetWindowInputFocus(w);
    }
}

bool PlatformWindowGetPosition(PlatformWindowHandle window, int32_t& x, int32_t& y) {
    // Zeroed before the lookup, so a failed call never leaves the caller's old values standing.
    x = 0;
    y = 0;
    SDL_Window* w = find(window);
    if (w == nullptr) {
        return false;
    }
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(w, &left, &top);
    x = left;
    y = top;
    return true;
}

bool PlatformWindowSetShape(PlatformWindowHandle window, const std::vector<uint8_t>& mask,
                            int32_t width, int32_t height) {
    SDL_Window* w = find(window);
    // A 3 x 2 mask needs 6 bytes. An empty mask of 0 x 0 passes this test but is then refused by
    // surfaceOver.
    if (w == nullptr || !SDL_IsShapedWindow(w) || mask.size() != size_t(width) * size_t(height)) {
        PlatformErrorSet("No shaped window of that size.");
        return false;
    }
    std::vector<uint32_t> alpha(mask.size());
    // Only the alpha matters for the outline: any non-zero byte becomes opaque black, zero becomes
    // fully transparent.
    std::transform(mask.begin(), mask.end(), alpha.begin(),
                   [](uint8_t inside) { return inside != 0 ? 0xFF000000u : 0u; });
    SDL_Surface* surface = surfaceOver(alpha, width, height);
    if (surface == nullptr) {
        return false;
    }
    SDL_WindowShapeMode mode;
    mode.mode = ShapeModeBinarizeAlpha;
    // The alpha is either 255 or 0, so a cutoff of 128 parts inside from outside without any
    // doubtful pixels.
    mode.parameters.binarizationCutoff = 128;
    bool shaped = SDL_SetWindowShape(w, surface, &mode) == 0;
    if (!shaped) {
        PlatformErrorSet(SDL_GetError());
    }
    // Released before alpha goes out of scope, as the surface points into that vector.
    SDL_FreeSurface(surface);
    return shaped;
}

bool PlatformWindowShowPixels(PlatformWindowHandle window, const std::vector<uint32_t>& pixels,
                              int32_t width, int32_t height) {
    windowEntry* e = entry(window);
    if (e == nullptr) {
        return false;
    }
    // The entry keeps its own copy, so the caller may drop its pixels at once. It is stored before
    // presenting, so a repaint can try again after a failed attempt.
    e->pixels = pixels;
    e->pixelWidth = width;
    e->pixelHeight = height;
    return present(static_cast<SDL_Window*>(window), *e);
}

void PlatformWindowRepaint(PlatformWindowHandle window) {
    windowEntry* e = entry(window);
    // A window that was never given a picture is skipped; otherwise surfaceOver would set an error
    // for its 0 x 0 size on each exposure.
    if (e != nullptr && !e->pixels.empty()) {
        present(static_cast<SDL_Window*>(window), *e);
    }
}

void PlatformWindowSetCloseHandler(PlatformWindowHandle window,
                                   PlatformWindowCloseHandler handler) {
    if (windowEntry* e = entry(window)) {
        e->onClose = handler;
    }
}

void PlatformWindowRequestClose(PlatformWindowHandle window) {
    windowEntry* e = entry(window);
    if (e != nullptr && e->onClose != nullptr) {
        // The handler may destroy this window or create another, which leaves e dangling, so the
        // call must stay the last use of e.
        e->onClose(window);
    }
}

void PlatformWindowSetActivateHandler(PlatformWindowHandle window,
                                      PlatformWindowActivateHandler handler) {
    if (windowEntry* e = entry(window)) {
        e->onActivate = handler;
    }
}

void PlatformWindowSetMouseHandler(PlatformWindowHandle window,
                                   PlatformWindowMouseHandler handler) {
    if (windowEntry* e = entry(window)) {
        e->onMouse = handler;
    }
}

void PlatformWindowActivated(PlatformWindowHandle window) {
    windowEntry* e = entry(window);
    if (e != nullptr && e->onActivate != nullptr) {
        // As with closing, e must not be used after the handler has run.
        e->onActivate(window);
    }
}

void PlatformWindowMouse(PlatformWindowHandle window, PlatformMouseKind kind, int32_t x, int32_t y,
                         int32_t button, uint32_t held) {
    windowEntry* e = entry(window);
    if (e != nullptr && e->onMouse != nullptr) {
        // The values pass through unchanged, and here too the handler call is the last use of e.
        e->onMouse(window, kind, x, y, button, held);
    }
}
