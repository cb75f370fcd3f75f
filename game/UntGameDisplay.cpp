// UntGameDisplay: the game's display operations. They combine the graphics
// unit's display and mode calls with the launcher's window methods in an
// order that never keeps a GL context alive across a change of window or
// mode. Depends on UntMain, zukGraphics and zukModel.
#include "game/UntGameStates.h"
#include "game/UntGameThread.h"

#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "game/UntMain.h"

namespace {

// One-line calls of the launcher's window methods with the request fields.
void GameSyncDisplayAdd() {
    game.request.display = mainForm->MainThreadDisplayAdd(game.request.monitor, game.request.name);
}

void GameSyncDisplayClose() { mainForm->MainThreadDisplayClose(game.request.display); }

void GameSyncDisplayResize() {
    mainForm->MainThreadDisplayResize(game.request.display, game.request.width,
                                      game.request.height);
}

// A game run without the launcher (the simulation's tests) has no form to
// take the picture.
void GameSyncDisplayScreenshot() {
    if (mainForm != nullptr) {
        mainForm->MainThreadDisplayScreenshot();
    }
}

void GameSyncDisplaySetFullscreen() {
    mainForm->MainThreadDisplaySetFullscreen(game.request.fullscreen);
}

void GameSyncMinimize() { mainForm->MainThreadMinimize(); }

// The windows of the display and the display itself take the size.
void resizeWindows(int32_t display, const graphicsMode& mode) {
    game.request.display = display;
    game.request.width = mode.width;
    game.request.height = mode.height;
    GameSyncDisplayResize();
    GraphicsDisplaySetMode(display, mode);
}

// The room the display's window has with its frame; false without a window.
bool roomOf(int32_t display, int32_t& width, int32_t& height) {
    return mainForm != nullptr && mainForm->MainThreadDisplayRoom(display, width, height);
}

} // namespace

int32_t GameDisplayAdd(int32_t monitor, const std::string& name) {
    game.request.monitor = monitor;
    game.request.name = name;
    GameSyncDisplayAdd();
    int32_t display = game.request.display;
    if (display != -1) {
        GraphicsDisplayCreateRC(display);
    }
    return display;
}

void GameDisplayClose(int32_t display) {
    GraphicsDisplayClose(display);
    game.request.display = display;
    GameSyncDisplayClose();
}

void GameDisplayResize(int32_t display, const graphicsMode& mode) {
    // A size picked replaces the one full screen would give back.
    game.windowedMode = {};
    resizeWindows(display, mode);
    if (GraphicsIsFullscreen()) {
        GameDisplaySetFullscreen(true);
    }
}

void GameDisplaySetFullscreen(bool flag) {
    graphicsMode mode;
    GraphicsDisplayGetMode(game.display, GraphicsDisplayGetModeIndex(game.display), mode);
    // Full screen takes only a mode the monitor lists. Asked for in a window
    // size, it takes the listed mode nearest that size.
    if (flag && GraphicsModeWindowOnly(mode)) {
        graphicsMode nearest;
        GraphicsMonitorFindNearestMode(game.monitor, mode.width, mode.height, mode.bitsPerPixel,
                                       nearest);
        const std::string notListed = "GameDisplaySetFullscreen - " +
                                      GameDisplaySizeText(mode, nearest) +
                                      " is not a mode of the monitor; ";
        if (nearest.width == 0) {
            LogWrite(notListed + "playing windowed.");
            return;
        }
        LogWrite(notListed + "taking " + GameDisplaySizeText(nearest, mode) + ".");
        game.windowedMode = mode;
        GraphicsDisplaySetMode(game.display, nearest);
    }
    const bool leaving = !flag && GraphicsIsFullscreen();
    GraphicsSetResetSuppressed(true);
    ModelAssetsRelease();
    GraphicsDisplaysFreeRC();
    GraphicsSetFullscreen(flag);
    // Out of full screen the window gets back the size it had before.
    if (leaving && game.windowedMode.width != 0) {
        const graphicsMode windowed = game.windowedMode;
        game.windowedMode = {};
        resizeWindows(game.display, windowed);
    }
    game.request.fullscreen = flag;
    GameSyncDisplaySetFullscreen();
    GameDisplayFitWindow(game.display);
    GraphicsDisplaysCreateRC();
    // A new context starts with culling off.
    GraphicsSetCullMode(1);
    ModelAssetsRecompile();
    GraphicsSetResetSuppressed(false);
}

void GameDisplayFitWindow(int32_t display) {
    graphicsMode mode;
    GraphicsDisplayGetMode(display, GraphicsDisplayGetModeIndex(display), mode);
    int32_t width = 0;
    int32_t height = 0;
    if (GraphicsIsFullscreen() || mode.width == 0 || !roomOf(display, width, height) ||
        (mode.width <= width && mode.height <= height)) {
        return;
    }
    const std::string notFit = "GameDisplayFitWindow - " +
                               GameDisplaySizeText(mode.width, mode.height) +
                               " does not fit the screen with the window's frame; ";
    graphicsMode fit;
    GraphicsMonitorFindLargestFit(game.monitor, width, height, mode.bitsPerPixel, fit);
    if (fit.width != 0) {
        LogWrite(notFit + "taking " + GameDisplaySizeText(fit.width, fit.height) + ".");
        resizeWindows(display, fit);
        return;
    }
    // The smallest size leaves the most of the window on the screen, its
    // title bar first.
    GraphicsMonitorFindSmallest(game.monitor, mode.bitsPerPixel, fit);
    if (fit.width == 0 || (fit.width == mode.width && fit.height == mode.height)) {
        LogWrite(notFit + "no listed size does.");
        return;
    }
    LogWrite(notFit + "no listed size does; taking the smallest, " +
             GameDisplaySizeText(fit.width, fit.height) + ".");
    resizeWindows(display, fit);
}

bool GameDisplayFits(int32_t display, const graphicsMode& mode) {
    int32_t width = 0;
    int32_t height = 0;
    return !roomOf(display, width, height) || (mode.width <= width && mode.height <= height);
}

void GameDisplayMinimize() {
    if (!GraphicsIsFullscreen()) {
        return;
    }
    GraphicsSetResetSuppressed(true);
    GraphicsMonitorsRestoreDesktop();
    GraphicsSetResetSuppressed(false);
    GameSyncMinimize();
}

std::string GameDisplaySizeText(int32_t width, int32_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string GameDisplaySizeText(const graphicsMode& mode, const graphicsMode& other) {
    std::string text = GameDisplaySizeText(mode.width, mode.height);
    if (mode.width == other.width && mode.height == other.height &&
        mode.bitsPerPixel != other.bitsPerPixel) {
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) of " " + string.
        text.append(" ").append(std::to_string(mode.bitsPerPixel)).append("-bit color");
    }
    return text;
}

void GameDisplayScreenshot() { GameSyncDisplayScreenshot(); }
