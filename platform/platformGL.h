// platformGL: GL contexts on platform windows (SDL_GL_*), the fixed pixel
// format, and the hardware-acceleration test. The context calls go through a
// table that tests may replace to produce failures SDL cannot.
#pragma once

#include "platform/platformWindow.h"

#include <cstdint>
#include <string>

// An SDL GL context; 0 names none.
using PlatformGLContext = uintptr_t;
// The drawable of a window's contexts: the window's handle while the window
// exists; 0 names none.
using PlatformDeviceContext = uintptr_t;

// The context calls. Each failure leaves its reason in PlatformErrorGetText().
struct PlatformGLCalls {
    // True when the window carries a GL pixel format.
    bool (*choosePixelFormat)(PlatformDeviceContext dc);
    // Applies the fixed format (see PlatformGLApplyAttributes) for the next context.
    bool (*setPixelFormat)(PlatformDeviceContext dc);
    PlatformGLContext (*createContext)(PlatformDeviceContext dc);
    // context 0 releases the current context.
    bool (*makeCurrent)(PlatformDeviceContext dc, PlatformGLContext context);
    bool (*deleteContext)(PlatformGLContext context);
    // Presents the back buffer; fails when no context of the window is current.
    bool (*swapBuffers)(PlatformDeviceContext dc);
};

// The SDL implementation.
const PlatformGLCalls& PlatformGLRealCalls();
// Replaces the calls (tests); nullptr restores the real ones.
void PlatformGLSetCalls(const PlatformGLCalls* calls);

// Sets the SDL GL attributes of the one pixel format the program uses: double
// buffer, red, green and blue of 8 bits, depth 16, stencil 1, compatibility
// profile. Called before every window is made and before every context.
bool PlatformGLApplyAttributes();

// The device context of an existing window, 0 (with an error text) otherwise.
PlatformDeviceContext PlatformGLGetDC(PlatformWindowHandle window);
// 1 when dc is the device context of that window and the window still exists; 0 otherwise.
int32_t PlatformGLReleaseDC(PlatformWindowHandle window, PlatformDeviceContext dc);

bool PlatformGLChoosePixelFormat(PlatformDeviceContext dc);
bool PlatformGLSetPixelFormat(PlatformDeviceContext dc);
PlatformGLContext PlatformGLCreateContext(PlatformDeviceContext dc);
bool PlatformGLMakeCurrent(PlatformDeviceContext dc, PlatformGLContext context);
bool PlatformGLDeleteContext(PlatformGLContext context);
bool PlatformGLSwapBuffers(PlatformDeviceContext dc);

// True when the GL renderer behind the window's pixel format is hardware:
// a temporary context is made on the window (on the application window when
// the window carries no GL format) and its renderer string is judged. The
// context that was current before is current again afterwards.
bool PlatformGLHardwareAccelerated(PlatformWindowHandle window);
// False for Mesa's software renderers (llvmpipe, softpipe, swrast).
bool PlatformGLRendererIsHardware(const std::string& renderer);
// Tests: 1 or 0 fixes the answer of PlatformGLHardwareAccelerated; -1 asks the renderer.
void PlatformGLSetAcceleratedOverride(int32_t answer);
