// zukGraphicsTables: the graphics unit's own state, shared by its files
// (displays, monitors, flags). Nothing outside zukGraphics includes it.
#pragma once

#include "framework/zukGraphics.h"
#include "platform/platformGL.h"

#include <cstdint>
#include <string>
#include <vector>

struct graphicsDisplay {
    int32_t displayId = 0;
    PlatformWindowHandle window = nullptr;
    PlatformDeviceContext deviceContext = 0;
    PlatformGLContext renderingContext = 0;
    int32_t monitor = 0;
    std::string name;
    uint32_t firstFrameTick = 0;
    uint32_t framesPresented = 0;
    graphicsMode mode;
};

struct graphicsMonitor {
    // Every accepted mode in insertion order, refresh-rate variants included.
    std::vector<graphicsMode> allModes;
    // Without repeats of neighbours; what a mode index counts.
    std::vector<graphicsMode> distinctModes;
};

struct graphicsTables {
    std::vector<graphicsDisplay> displays;
    int32_t nextDisplayId = 1;
    bool flush = false;
    bool finish = false;
    std::vector<graphicsMonitor> monitors;
    bool fullscreen = false;
    bool resetSuppressed = false;
    bool resetPending = false;
};

graphicsTables& GraphicsTables();
// Table position of the display, -1 when no display has the id.
int32_t GraphicsDisplayFind(int32_t displayId);
// The display's name between double quotation marks, as failure lines give it.
std::string GraphicsQuotedName(const graphicsDisplay& display);
// The platform's text for the last error.
std::string GraphicsSystemText();
