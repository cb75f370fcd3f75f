// zukGraphicsDisplay: the display table, rendering contexts and each display's
// mode, size and frame rate. Depends on zukLog, zukModel, zukFont, zukInput,
// OpenGL and platformGL.
#include "framework/zukFont.h"
#include "framework/zukGraphics.h"
#include "framework/zukGraphicsTables.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "platform/platformError.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// The system text is read at the moment of the call, so call this straight after the failing step,
// before another platform call can replace the last error.
void createFailed(const std::string& what, const graphicsDisplay& display) {
    LogError("GraphicsDisplayCreateRC - " + what + " for display " + GraphicsQuotedName(display) +
             ": " + GraphicsSystemText());
}

void releaseFailed(const std::string& what, const graphicsDisplay& display) {
    LogError("GraphicsDisplayFreeRC - Release of display " + GraphicsQuotedName(display) + " " +
             what + " failed: " + GraphicsSystemText());
}

// Blending for alpha, textures on, culling off, depth test with equal depths passing.
void setInitialState() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    // Mode 0 lies outside the culling modes 1 to 4, so this switches culling off.
    GraphicsSetCullMode(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

// The index must be a valid table position; the caller checks it. Both handles of the entry should
// be released beforehand, since they are overwritten here.
bool createContext(int32_t index) {
    graphicsDisplay& display = GraphicsTables().displays[index];
    PlatformDeviceContext dc = PlatformGLGetDC(display.window);
    if (dc == 0) {
        createFailed("Can't create a GL device context", display);
        return false;
    }
    if (!PlatformGLChoosePixelFormat(dc)) {
        // Logged before the release below, which could replace the last error that the message
        // quotes.
        createFailed("Can't find a suitable pixel format", display);
        PlatformGLReleaseDC(display.window, dc);
        return false;
    }
    // From here on the table owns the device context. The failures below return without releasing
    // anything, and GraphicsDisplayFreeRC later picks up whatever was stored, even a device
    // context that never got a rendering context.
    display.deviceContext = dc;
    display.renderingContext = 0;
    if (!PlatformGLSetPixelFormat(dc)) {
        LogError("GraphicsDisplayCreateRC - Can't set pixel format on display " +
                 GraphicsQuotedName(display) + ": " + GraphicsSystemText());
        return false;
    }
    display.renderingContext = PlatformGLCreateContext(dc);
    if (display.renderingContext == 0) {
        createFailed("Cant't create a GL rendering context", display);
        return false;
    }
    // This looks the display up by id and reads both handles from the table, so they have to be
    // stored first. The GL state set afterwards applies to whichever context is current.
    if (!GraphicsDisplayMakeCurrent(display.displayId)) {
        createFailed("Cant't activate the GL rendering context", display);
        return false;
    }
    setInitialState();
    return true;
}

} // namespace

std::string GraphicsQuotedName(const graphicsDisplay& display) {
    return "\"" + display.name + "\"";
}

std::string GraphicsSystemText() {
    std::string text;
    LogGetWindowsErrorText(text);
    return text;
}

int32_t GraphicsDisplayFind(int32_t displayId) {
    const std::vector<graphicsDisplay>& displays = GraphicsTables().displays;
    auto it = std::find_if(displays.begin(), displays.end(), [displayId](const graphicsDisplay& d) {
        return d.displayId == displayId;
    });
    // The position holds only until a display is closed, whereas the id stays the same. Keep ids
    // across calls, not positions.
    return it == displays.end() ? -1 : static_cast<int32_t>(it - displays.begin());
}

int32_t GraphicsDisplayAdd(PlatformWindowHandle window, const std::string& name, int32_t monitor) {
    graphicsTables& tables = GraphicsTables();
    graphicsDisplay display;
    // Closing a display does not give its id back: with displays 1 and 2 open, closing 1 and
    // adding another yields 3. A stale id therefore finds nothing instead of a newer display.
    display.displayId = tables.nextDisplayId++;
    display.window = window;
    display.monitor = monitor;
    display.name = name;
    // The entry is in the table before the other units hear of the id. Growing the vector can move
    // the entries, so references to displays taken earlier no longer hold. No context exists yet;
    // GraphicsDisplayCreateRC makes it.
    tables.displays.push_back(display);
    ModelDisplayAdd(display.displayId);
    FontDisplayAdd(display.displayId);
    InputPointerAreaAdd(display.displayId, window);
    return display.displayId;
}

void GraphicsDisplayClose(int32_t displayId) {
    if (GraphicsDisplayFind(displayId) < 0) {
        return;
    }
    // Fonts hold models of the display; both delete GL objects, so they go
    // while the context still exists.
    FontDisplayRemove(displayId);
    InputPointerAreaRemove(displayId);
    ModelDisplayRemove(displayId);
    // Looked up again so that no position is carried across the calls into the other units.
    int32_t index = GraphicsDisplayFind(displayId);
    // A failed release is only logged; the entry is erased all the same.
    if (!GraphicsDisplayFreeRC(index)) {
        LogError("GraphicsDisplayClose - Rendering context release failed on display index \"" +
                 std::to_string(index) + "\".");
    }
    std::vector<graphicsDisplay>& displays = GraphicsTables().displays;
    // Later displays move down one place: closing position 1 of 0, 1, 2 turns position 2 into 1.
    displays.erase(displays.begin() + index);
}

bool GraphicsDisplayExists(int32_t displayId) { return GraphicsDisplayFind(displayId) >= 0; }

bool GraphicsDisplayCreateRC(int32_t displayId) {
    int32_t index = GraphicsDisplayFind(displayId);
    if (index < 0) {
        LogError("GraphicsDisplayCreateRC - Can't get display " + std::to_string(displayId) + ".");
        return false;
    }
    const graphicsDisplay& display = GraphicsTables().displays[index];
    // A context still held would otherwise be lost with its GL objects' memory.
    if (display.renderingContext != 0 || display.deviceContext != 0) {
        // The result can be ignored, because both handles are zeroed even when a release fails, so
        // the new context starts from an empty entry.
        GraphicsDisplayFreeRC(index);
    }
    return createContext(index);
}

// Takes a table position, not a display id. Each step runs even if an earlier one failed, and the
// result is true only if none did. With nothing held it returns true.
bool GraphicsDisplayFreeRC(int32_t index) {
    std::vector<graphicsDisplay>& displays = GraphicsTables().displays;
    if (index < 0 || static_cast<size_t>(index) >= displays.size()) {
        LogError("GraphicsDisplayFreeRC - Invalid display Index \"" + std::to_string(index) + ".");
        return false;
    }
    graphicsDisplay& display = displays[index];
    bool released = true;
    if (display.renderingContext != 0) {
        // The context is detached before it is deleted, and this needs the device context, which
        // is why that one is released last.
        if (!PlatformGLMakeCurrent(display.deviceContext, 0)) {
            releaseFailed("DC and RC", display);
            released = false;
        }
        if (!PlatformGLDeleteContext(display.renderingContext)) {
            releaseFailed("Rendering Context", display);
            released = false;
        }
        // Cleared on failure too, so a second call does not try to delete the same handle again.
        display.renderingContext = 0;
    }
    if (display.deviceContext != 0) {
        if (PlatformGLReleaseDC(display.window, display.deviceContext) != 1) {
            releaseFailed("Device Context", display);
            released = false;
        }
        display.deviceContext = 0;
    }
    return released;
}

void GraphicsDisplaysCreateRC() {
    for (size_t i = 0; i < GraphicsTables().displays.size(); i++) {
        const graphicsDisplay& display = GraphicsTables().displays[i];
        if (GraphicsDisplayCreateRC(display.displayId)) {
            // A successful creation leaves this display's context current, so the viewport lands
            // on the right one.
            glViewport(0, 0, display.mode.width, display.mode.height);
        }
    }
}

// The entries stay in the table with their ids, windows and modes, so GraphicsDisplaysCreateRC can
// build the contexts anew.
void GraphicsDisplaysFreeRC() {
    for (size_t i = 0; i < GraphicsTables().displays.size(); i++) {
        if (!GraphicsDisplayFreeRC(static_cast<int32_t>(i))) {
            LogError(
                "GraphicsDisplaysFreeRC - Rendering context release failed on display index \"" +
                std::to_string(i) + "\".");
        }
    }
}

bool GraphicsDisplayMakeCurrent(int32_t displayId) {
    int32_t index = GraphicsDisplayFind(displayId);
    if (index < 0) {
        return false;
    }
    const graphicsDisplay& display = GraphicsTables().displays[index];
    if (display.renderingContext == 0) {
        // No platform call has failed at this point, so the reason is set by hand for callers that
        // log the system text.
        PlatformErrorSet("The display has no OpenGL rendering context");
        return false;
    }
    return PlatformGLMakeCurrent(display.deviceContext, display.renderingContext);
}

void GraphicsDisplaySetMode(int32_t displayId, const graphicsMode& mode) {
    int32_t index = GraphicsDisplayFind(displayId);
    // Width 0 is how the mode lookups report that they found nothing; such a result leaves the
    // current mode in place.
    if (mode.width == 0 || index < 0) {
        return;
    }
    GraphicsTables().displays[index].mode = mode;
    // The mode is stored even if this fails; GraphicsDisplaysCreateRC sets the viewport from it
    // later. On success this display's context stays current.
    if (GraphicsDisplayMakeCurrent(displayId)) {
        glViewport(0, 0, mode.width, mode.height);
    }
}

// The contexts are left alone. GraphicsDisplayFreeRC passes the stored window along with the
// device context, so free the contexts before changing the window and create them again
// afterwards.
void GraphicsDisplaySetWindow(int32_t displayId, PlatformWindowHandle window) {
    int32_t index = GraphicsDisplayFind(displayId);
    if (index >= 0) {
        GraphicsTables().displays[index].window = window;
    }
}

int32_t GraphicsDisplayGetModeIndex(int32_t displayId) {
    int32_t index = GraphicsDisplayFind(displayId);
    if (index < 0) {
        return -1;
    }
    const graphicsDisplay& display = GraphicsTables().displays[index];
    // The index counts the monitor's distinct modes. Width, height and bits decide the match, not
    // the mode number, so refresh-rate variants share one index.
    return GraphicsMonitorFindModeIndex(display.monitor, display.mode.width, display.mode.height,
                                        display.mode.bitsPerPixel);
}

void GraphicsDisplayGetMode(int32_t displayId, int32_t modeIndex, graphicsMode& mode) {
    int32_t index = GraphicsDisplayFind(displayId);
    if (index < 0) {
        mode = {0, 0, 0, -1};
        return;
    }
    GraphicsMonitorGetMode(GraphicsTables().displays[index].monitor, modeIndex, mode);
}

int32_t GraphicsDisplayGetWidth(int32_t displayId) {
    graphicsMode mode;
    GraphicsDisplayGetMode(displayId, GraphicsDisplayGetModeIndex(displayId), mode);
    // The size comes from the monitor's list, not straight from the stored mode: a mode missing
    // there gives index -1, then width 0, and so 1. The result can thus be used as a divisor.
    return mode.width == 0 ? 1 : mode.width;
}

int32_t GraphicsDisplayGetHeight(int32_t displayId) {
    graphicsMode mode;
    GraphicsDisplayGetMode(displayId, GraphicsDisplayGetModeIndex(displayId), mode);
    return mode.height == 0 ? 1 : mode.height;
}
