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

std::string sizeText(const graphicsMode& mode) {
    return GameDisplaySizeText(mode.width, mode.height);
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
    game.request.display = display;
    game.request.width = mode.width;
    game.request.height = mode.height;
    GameSyncDisplayResize();
    GraphicsDisplaySetMode(display, mode);
    if (GraphicsIsFullscreen()) {
        GameDisplaySetFullscreen(true);
    }
}

void GameDisplaySetFullscreen(bool flag) {
    graphicsMode mode;
    GraphicsDisplayGetMode(game.display, GraphicsDisplayGetModeIndex(game.display), mode);
    // Full screen takes only a mode the monitor lists. Asked for in a window
    // size, it takes the listed mode nearest that size; a window size picked
    // while full screen takes the game out of full screen.
    if (flag && GraphicsModeWindowOnly(mode)) {
        graphicsMode nearest;
        if (!GraphicsIsFullscreen()) {
            GraphicsMonitorFindNearestMode(game.monitor, mode.width, mode.height, mode.bitsPerPixel,
                                           nearest);
        }
        const std::string notListed =
            "GameDisplaySetFullscreen - " + sizeText(mode) + " is not a mode of the monitor; ";
        if (nearest.width != 0) {
            LogWrite(notListed + "taking " + sizeText(nearest) + ".");
            GraphicsDisplaySetMode(game.display, nearest);
        } else {
            LogWrite(notListed + "playing windowed.");
            if (!GraphicsIsFullscreen()) {
                return;
            }
            flag = false;
        }
    }
    GraphicsSetResetSuppressed(true);
    ModelAssetsRelease();
    GraphicsDisplaysFreeRC();
    GraphicsSetFullscreen(flag);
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
    if (GraphicsIsFullscreen() || mode.width == 0 ||
        !mainForm->MainThreadDisplayRoom(display, width, height) ||
        (mode.width <= width && mode.height <= height)) {
        return;
    }
    graphicsMode fit;
    GraphicsMonitorFindLargestFit(game.monitor, width, height, mode.bitsPerPixel, fit);
    if (fit.width == 0) {
        return;
    }
    LogWrite("GameDisplayFitWindow - " + sizeText(mode) +
             " does not fit the screen with the window's frame; taking " + sizeText(fit) + ".");
    game.request.display = display;
    game.request.width = fit.width;
    game.request.height = fit.height;
    GameSyncDisplayResize();
    GraphicsDisplaySetMode(display, fit);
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

void GameDisplayScreenshot() { GameSyncDisplayScreenshot(); }
