// zukGraphicsFrame: the frame bracket, the frame rate, the 2D projection,
// face culling, the acceleration test and GL error texts. Depends on zukLog,
// zukUtilities (switches), OpenGL, platformClock and platformGL.
#include "framework/zukGraphics.h"
#include "framework/zukGraphicsTables.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformClock.h"

#include <GL/gl.h>

#include <algorithm>
#include <limits>

namespace {

// The pointer goes into the display vector, so it must not be kept across adding or closing a
// display.
graphicsDisplay* findDisplay(int32_t displayId) {
    int32_t index = GraphicsDisplayFind(displayId);
    return index < 0 ? nullptr : &GraphicsTables().displays[index];
}

std::string unsignedText(uintptr_t value) { return std::to_string(value); }

} // namespace

void GraphicsRenderBegin(int32_t displayId) {
    graphicsDisplay* display = findDisplay(displayId);
    if (display == nullptr) {
        return;
    }
    if (display->firstFrameTick == 0) {
        // Tick 0 means that no frame has started yet. Later frames keep the first tick, which
        // GraphicsDisplayGetFps measures from.
        display->firstFrameTick = PlatformClockGetTicks();
    }
    // Clearing affects the current context only, so this display's context has to be made current
    // first.
    if (GraphicsDisplayMakeCurrent(displayId)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }
    LogError("GraphicsRenderBegin - Unable to make RC current on display " +
             GraphicsQuotedName(*display) + ": " + GraphicsSystemText());
    LogWrite("  Handle = " + unsignedText(reinterpret_cast<uintptr_t>(display->window)));
    LogWrite("  DC = " + unsignedText(display->deviceContext));
    LogWrite("  RC = " + unsignedText(display->renderingContext));
}

void GraphicsRenderEnd(int32_t displayId) {
    graphicsDisplay* display = findDisplay(displayId);
    if (display == nullptr) {
        return;
    }
    // Flush and finish act on the current context, while the swap names its device context.
    // Drawing for this display should therefore sit between its own begin and end. Finish waits
    // until GL has completed its work; flush does not.
    if (GraphicsTables().flush) {
        glFlush();
    }
    if (GraphicsTables().finish) {
        glFinish();
    }
    if (PlatformGLSwapBuffers(display->deviceContext)) {
        // Failed swaps are not counted, so they lower the reported rate.
        display->framesPresented++;
        return;
    }
    LogError("GraphicsRenderEnd - Unable to SwapBuffers on display " +
             GraphicsQuotedName(*display) + ": " + GraphicsSystemText());
}

// An average since the first frame, not a momentary rate: 300 frames in 5000 ticks give 300 * 1000
// / 5000 = 60.
uint32_t GraphicsDisplayGetFps(int32_t displayId) {
    const graphicsDisplay* display = findDisplay(displayId);
    if (display == nullptr) {
        return 0;
    }
    // Unsigned subtraction survives one wrap of the tick counter: from 4294967290 to 10 gives 16.
    uint32_t elapsed = PlatformClockGetTicks() - display->firstFrameTick;
    if (elapsed == 0) {
        return 0;
    }
    // 64 bits: frames x 1000 passes 2^32 after about 4.3 million frames.
    uint64_t fps = uint64_t{display->framesPresented} * 1000 / elapsed;
    // Capped rather than cut off: 5000000 frames in 1 tick would give 5000000000, which does not
    // fit 32 bits.
    return static_cast<uint32_t>(std::min<uint64_t>(fps, std::numeric_limits<uint32_t>::max()));
}

// For 800 by 600, x runs from 0 to 799 and y from 0 down to 599. A width or height of 1 makes two
// opposite planes equal, which glOrtho rejects. Both matrices are overwritten and the depth test
// stays off, so 3D drawing afterwards must set them again.
void GraphicsSet2D(int32_t width, int32_t height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Pixel centres on whole numbers, origin at the top-left pixel, y downwards.
    glOrtho(0.0, static_cast<double>(width) - 1.0, static_cast<double>(height) - 1.0, 0.0, -500.0,
            500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
}

void GraphicsSetCullMode(int32_t mode) {
    if (UtilParamPresent("-nocull")) {
        mode = 0;
    }
    if (mode < 1 || mode > 4) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    // Modes 1 and 4 both drop clockwise faces, 2 and 3 counter-clockwise ones. The pairs differ in
    // which winding counts as the front.
    glFrontFace(mode == 1 || mode == 3 ? GL_CCW : GL_CW);
    glCullFace(mode <= 2 ? GL_BACK : GL_FRONT);
}

bool GraphicsHardwareAccelerated(PlatformWindowHandle window) {
    // Fetches and drops an error flag left by earlier GL calls.
    glGetError();
    return PlatformGLHardwareAccelerated(window);
}

void GraphicsErrorText(uint32_t code, std::string& text) {
    const std::string number = std::to_string(code);
    switch (code) {
        case GL_INVALID_ENUM:
            text = "Invalid enumerated value passed to OpenGL function.  Error = " + number;
            break;
        case GL_INVALID_VALUE:
            text = "Invalid value passed to OpenGL function.  Error = " + number;
            break;
        case GL_INVALID_OPERATION:
            text = "Invalid operation for current OpenGL state.  Error = " + number;
            break;
        case GL_OUT_OF_MEMORY:
            text = "Insufficient memory for OpenGL operation.  Error = " + number;
            break;
        // Code 0, which means no error in GL, also ends up here, so test for it before asking for
        // a text.
        default:
            text = "Unrecgoznied OpenGL error " + number + ".";
            break;
    }
}
