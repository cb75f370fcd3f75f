// platformGL: SDL GL contexts behind a replaceable table of calls, and the
// renderer-string acceleration test. Depends on SDL2, GL, platformWindow,
// platformApp (the application window) and platformError.
#include "platform/platformGL.h"

#include "platform/platformApp.h"
#include "platform/platformError.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

namespace {

// A device context is the window's own handle kept as an integer, so it is only a number that may
// outlive its window. Existence is checked before the cast, and a dc whose window is gone comes
// back as nullptr, which the callers turn into an error.
SDL_Window* windowOf(PlatformDeviceContext dc) {
    PlatformWindowHandle window = reinterpret_cast<PlatformWindowHandle>(dc);
    return PlatformWindowExists(window) ? static_cast<SDL_Window*>(window) : nullptr;
}

SDL_GLContext contextOf(PlatformGLContext context) {
    return reinterpret_cast<SDL_GLContext>(context);
}

constexpr const char* invalidWindow = "Invalid window";
constexpr const char* noPixelFormat = "The window has no OpenGL pixel format";

// Records the reason and returns false, so a caller can report and leave in one expression.
bool fail(const char* text) {
    PlatformErrorSet(text);
    return false;
}

bool realChoosePixelFormat(PlatformDeviceContext dc) {
    SDL_Window* window = windowOf(dc);
    if (window == nullptr) {
        return fail(invalidWindow);
    }
    // The right side runs only when the window has no GL format, so success leaves the error text
    // untouched.
    return PlatformWindowHasGL(window) || fail(noPixelFormat);
}

bool realSetPixelFormat(PlatformDeviceContext dc) {
    if (windowOf(dc) == nullptr) {
        return fail(invalidWindow);
    }
    // The window is only checked here. The attributes are SDL's global state, read when the next
    // context is created, so this must come before createContext.
    return PlatformGLApplyAttributes();
}

PlatformGLContext realCreateContext(PlatformDeviceContext dc) {
    SDL_Window* window = windowOf(dc);
    if (window == nullptr) {
        fail(invalidWindow);
        return 0;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        PlatformErrorSet(SDL_GetError());
        return 0;
    }
    return reinterpret_cast<PlatformGLContext>(context);
}

bool realMakeCurrent(PlatformDeviceContext dc, PlatformGLContext context) {
    SDL_Window* window = windowOf(dc);
    // Releasing with context 0 is allowed even when the window is already gone; SDL then receives
    // a null window and a null context.
    if (context != 0 && window == nullptr) {
        return fail(invalidWindow);
    }
    if (SDL_GL_MakeCurrent(window, contextOf(context)) != 0) {
        PlatformErrorSet(SDL_GetError());
        return false;
    }
    return true;
}

bool realDeleteContext(PlatformGLContext context) {
    if (context == 0) {
        return fail("Invalid OpenGL context");
    }
    // SDL reports nothing back from the deletion, so 0 is the one failure detected here.
    SDL_GL_DeleteContext(contextOf(context));
    return true;
}

bool realSwapBuffers(PlatformDeviceContext dc) {
    SDL_Window* window = windowOf(dc);
    if (window == nullptr) {
        return fail(invalidWindow);
    }
    // SDL cannot report a failed swap; the one it would hide is a window
    // without a current context.
    if (SDL_GL_GetCurrentWindow() != window || SDL_GL_GetCurrentContext() == nullptr) {
        return fail("No OpenGL context is current on the window");
    }
    SDL_GL_SwapWindow(window);
    return true;
}

// The entries are positional and must follow the field order of PlatformGLCalls. Three of them
// share one signature, so the compiler would accept them exchanged.
const PlatformGLCalls realCalls = {realChoosePixelFormat, realSetPixelFormat, realCreateContext,
                                   realMakeCurrent,       realDeleteContext,  realSwapBuffers};

// Not null, as PlatformGLSetCalls turns nullptr into the real table; the forwarding functions rely
// on this and call without a test.
const PlatformGLCalls* calls = &realCalls;
int32_t acceleratedOverride = -1;

// Creating the probe makes it current, which glGetString needs, so the caller's window and context
// are noted first and made current again at the end.
std::string rendererOf(SDL_Window* window) {
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    PlatformGLApplyAttributes();
    SDL_GLContext probe = SDL_GL_CreateContext(window);
    if (probe == nullptr) {
        PlatformErrorSet(SDL_GetError());
        return "";
    }
    const GLubyte* name = glGetString(GL_RENDERER);
    // The name is copied before the probe is deleted, since GL owns the string; a null answer
    // becomes an empty one.
    std::string renderer = name == nullptr ? "" : reinterpret_cast<const char*>(name);
    SDL_GL_DeleteContext(probe);
    SDL_GL_MakeCurrent(previousWindow, previous);
    return renderer;
}

} // namespace

const PlatformGLCalls& PlatformGLRealCalls() { return realCalls; }

// Keeps the pointer, not a copy: a replacement table must live until it is replaced in turn.
void PlatformGLSetCalls(const PlatformGLCalls* replacement) {
    calls = replacement == nullptr ? &realCalls : replacement;
}

// Stops at the first attribute SDL refuses; those set before it stay set. SDL takes the sizes as
// minimums, so a depth of 16 may yield a deeper buffer.
bool PlatformGLApplyAttributes() {
    const std::pair<SDL_GLattr, int> attributes[] = {
        {SDL_GL_DOUBLEBUFFER, 1},
        {SDL_GL_RED_SIZE, 8},
        {SDL_GL_GREEN_SIZE, 8},
        {SDL_GL_BLUE_SIZE, 8},
        {SDL_GL_DEPTH_SIZE, 16},
        {SDL_GL_STENCIL_SIZE, 1},
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY},
    };
    for (const auto& [attribute, value] : attributes) {
        if (SDL_GL_SetAttribute(attribute, value) != 0) {
            PlatformErrorSet(SDL_GetError());
            return false;
        }
    }
    return true;
}

PlatformDeviceContext PlatformGLGetDC(PlatformWindowHandle window) {
    if (!PlatformWindowExists(window)) {
        fail(invalidWindow);
        return 0;
    }
    return reinterpret_cast<PlatformDeviceContext>(window);
}

// PlatformGLGetDC acquires nothing, so nothing is freed here; the call only checks that the pair
// belongs together.
int32_t PlatformGLReleaseDC(PlatformWindowHandle window, PlatformDeviceContext dc) {
    if (dc != reinterpret_cast<PlatformDeviceContext>(window) || !PlatformWindowExists(window)) {
        fail(invalidWindow);
        return 0;
    }
    return 1;
}

bool PlatformGLChoosePixelFormat(PlatformDeviceContext dc) { return calls->choosePixelFormat(dc); }
bool PlatformGLSetPixelFormat(PlatformDeviceContext dc) { return calls->setPixelFormat(dc); }
PlatformGLContext PlatformGLCreateContext(PlatformDeviceContext dc) {
    return calls->createContext(dc);
}
bool PlatformGLMakeCurrent(PlatformDeviceContext dc, PlatformGLContext context) {
    return calls->makeCurrent(dc, context);
}
bool PlatformGLDeleteContext(PlatformGLContext context) { return calls->deleteContext(context); }
bool PlatformGLSwapBuffers(PlatformDeviceContext dc) { return calls->swapBuffers(dc); }

// The search is case-sensitive and matches anywhere in the name: "llvmpipe (256 bits)" gives
// false. An empty name, as a failed probe leaves, also counts as not hardware.
bool PlatformGLRendererIsHardware(const std::string& renderer) {
    // Mesa's software rasterisers; classic swrast names itself "Software Rasterizer".
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (renderer.find(software) != std::string::npos) {
            return false;
        }
    }
    return !renderer.empty();
}

bool PlatformGLHardwareAccelerated(PlatformWindowHandle window) {
    // Asked before the window is looked at, so a fixed answer needs no window. The probe calls SDL
    // directly, so a table set by PlatformGLSetCalls does not affect it.
    if (acceleratedOverride >= 0) {
        return acceleratedOverride == 1;
    }
    if (!PlatformWindowExists(window)) {
        return fail(invalidWindow);
    }
    if (!PlatformWindowHasGL(window)) {
        window = PlatformAppGetWindow();
    }
    // Tested again because the application window may lack a GL format too.
    if (!PlatformWindowHasGL(window)) {
        return fail(noPixelFormat);
    }
    return PlatformGLRendererIsHardware(rendererOf(static_cast<SDL_Window*>(window)));
}

// Any negative value asks the renderer; a value above 1 answers false, as only 1 counts as true.
void PlatformGLSetAcceleratedOverride(int32_t answer) { acceleratedOverride = answer; }
