// UntMain: the launcher's list of render windows and the window side of the
// game's display operations. Depends on UntRender, zukGraphics and zukInput.
#include "game/UntMain.h"

#include "framework/zukGraphics.h"
#include "framework/zukInput.h"
#include "game/UntRender.h"
#include "platform/platformApp.h"

#include <algorithm>

// Ties each render window to the display id that GraphicsDisplayAdd returns. The launcher owns the
// forms through renderWindows; resizing, closing and measuring look an entry up by its id, while a
// fullscreen switch goes through them all. An id with no entry changes nothing.
int32_t TmainForm::MainThreadDisplayAdd(int32_t monitor, const std::string& name) {
    TrenderForm* form = new TrenderForm(*this);
    // Listed with the placeholder id -1 before Show, so MainRenderWindowOf can already find the
    // window by its handle while it is being set up.
    renderWindows.push_back({-1, form});
    form->Show();
    form->RenderFormSetMonitor(monitor);
    if (GraphicsIsFullscreen()) {
        form->RenderFormSetFullscreen();
    }
    int32_t display = GraphicsDisplayAdd(form->Handle(), name, monitor);
    // Relies on the new entry still being the last one, so nothing called since the push may add
    // or remove entries.
    renderWindows.back().display = display;
    form->RenderFormSetDisplayId(display);
    return display;
}

void TmainForm::MainThreadDisplayClose(int32_t display) {
    auto entry = std::find_if(renderWindows.begin(), renderWindows.end(),
                              [display](const mainRenderEntry& e) { return e.display == display; });
    if (entry != renderWindows.end()) {
        MainRenderWindowClose(entry->window);
    }
}

bool TmainForm::MainRenderWindowClose(TrenderForm* form) {
    if (!form->RenderFormCloseQuery()) {
        return false;
    }
    // The entry goes before the form is freed, so no lookup can return a dead window. After true
    // the caller's pointer is invalid.
    std::erase_if(renderWindows, [form](const mainRenderEntry& e) { return e.window == form; });
    delete form;
    return true;
}

void TmainForm::MainThreadDisplayResize(int32_t display, int32_t width, int32_t height) {
    for (const mainRenderEntry& entry : renderWindows) {
        if (entry.display == display) {
            entry.window->RenderFormSetResolution(false, width, height);
        }
    }
}

void TmainForm::MainThreadDisplaySetFullscreen(bool flag) {
    for (const mainRenderEntry& entry : renderWindows) {
        if (flag) {
            entry.window->RenderFormSetFullscreen();
        } else {
            entry.window->RenderFormSetWindowed();
        }
        // Graphics and input are both given the window's handle again after the switch, so neither
        // keeps one from before it.
        GraphicsDisplaySetWindow(entry.display, entry.window->Handle());
        InputPointerAreaSetWindow(entry.display, entry.window->Handle());
    }
}

bool TmainForm::MainThreadDisplayRoom(int32_t display, int32_t& width, int32_t& height) {
    for (const mainRenderEntry& entry : renderWindows) {
        if (entry.display == display) {
            entry.window->RenderFormRoom(width, height);
            return true;
        }
    }
    return false;
}

void TmainForm::MainThreadMinimize() { PlatformAppMinimize(); }

TrenderForm* TmainForm::MainRenderWindowOf(PlatformWindowHandle handle) {
    for (const mainRenderEntry& entry : renderWindows) {
        if (entry.window->Handle() == handle) {
            return entry.window;
        }
    }
    return nullptr;
}
