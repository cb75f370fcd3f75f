// UntRender: the render windows: placement on a monitor, full-screen and
// windowed forms, and the close query while a display draws into them.
// Depends on UntMain, zukGraphics, zukLog and the platform layer.
#include "game/UntRender.h"

#include "framework/zukGraphics.h"
#include "framework/zukLog.h"
#include "game/UntMain.h"
#include "platform/platformInput.h"
#include "platform/platformMonitor.h"

#include <algorithm>

namespace {

PlatformRect boundsOf(int32_t monitor) {
    PlatformRect rect;
    PlatformMonitorGetBounds(monitor, rect);
    return rect;
}

// The part of the monitor windows may take; the whole monitor when the
// system cannot tell.
PlatformRect roomOf(int32_t monitor) {
    PlatformRect rect;
    return PlatformMonitorGetUsableBounds(monitor, rect) ? rect : boundsOf(monitor);
}

// A start for a span of `size` that stays between `low` and `high`; at `low`
// when the span is longer than the room.
int32_t keepInside(int32_t start, int32_t size, int32_t low, int32_t high) {
    return std::max(low, std::min(start, high - size));
}

void onClose(PlatformWindowHandle handle) {
    if (mainForm == nullptr) {
        return;
    }
    if (TrenderForm* form = mainForm->MainRenderWindowOf(handle)) {
        mainForm->MainRenderWindowClose(form);
    }
}

void onActivate(PlatformWindowHandle handle) {
    if (mainForm == nullptr) {
        return;
    }
    if (TrenderForm* form = mainForm->MainRenderWindowOf(handle)) {
        form->RenderFormActivate();
    }
}

} // namespace

TrenderForm::TrenderForm(TmainForm& owner) : owner(owner) {
    left = owner.Left() + (TmainForm::clientWidth - initialWidth) / 2;
    top = owner.Top() + (TmainForm::clientHeight - initialHeight) / 2;
    window = PlatformWindowCreate(TmainForm::caption, left, top, initialWidth, initialHeight,
                                  PlatformWindowHidden);
    PlatformWindowSetCloseHandler(window, onClose);
    PlatformWindowSetActivateHandler(window, onActivate);
    RenderFormCreate();
}

TrenderForm::~TrenderForm() { PlatformWindowDestroy(window); }

void TrenderForm::Show() {
    PlatformWindowShow(window);
    // Without a window manager nothing else gives a new window the focus.
    PlatformWindowFocus(window);
}

void TrenderForm::RenderFormCreate() {
    PlatformInputShowCursor(false);
    PlatformWindowSetTitle(window, TmainForm::caption);
    monitor = owner.MainGetPrimaryMonitorId();
    display = -1;
    windowedWidth = width;
    windowedHeight = height;
}

void TrenderForm::RenderFormActivate() { owner.Hide(); }

// While the display draws here the game must close it first: the request
// ends the game loop instead, and the game closes the window.
bool TrenderForm::RenderFormCloseQuery() {
    if (GraphicsDisplayExists(display)) {
        owner.MainThreadAppClose();
        return false;
    }
    return true;
}

void TrenderForm::RenderFormSetDisplayId(int32_t id) {
    if (display == -1) {
        display = id;
    }
}

void TrenderForm::RenderFormSetMonitor(int32_t index) {
    if (index < 0 || index >= PlatformMonitorCount()) {
        LogError("renderForm.SetMonitor - Invalid monitor ID \"" + std::to_string(index) +
                 "\".  Defaulting to primary monitor.");
        index = owner.MainGetPrimaryMonitorId();
    }
    monitor = index;
    PlatformRect target = boundsOf(monitor);
    PlatformRect first = boundsOf(0);
    MoveTo(target.left + left - first.left, target.top + top - first.top);
}

void TrenderForm::RenderFormSetResolution(bool fullscreen, int32_t width, int32_t height) {
    PlatformRect area = boundsOf(monitor);
    PlatformWindowSetBordered(window, !fullscreen);
    if (fullscreen) {
        MoveTo(area.left, area.top);
    } else {
        // Centred on the monitor, or left where the player put it when it
        // keeps its size in a window; then moved as far as it takes to keep
        // the window manager's frame in the usable area, the title bar first.
        int32_t x = area.left + (area.right - area.left - width) / 2;
        int32_t y = area.top + (area.bottom - area.top - height) / 2;
        if (windowed && width == this->width && height == this->height) {
            PlatformWindowGetPosition(window, x, y);
        }
        const PlatformRect frame = PlatformWindowGetFrame(window);
        const PlatformRect room = roomOf(monitor);
        MoveTo(keepInside(x, width, room.left + frame.left, room.right - frame.right),
               keepInside(y, height, room.top + frame.top, room.bottom - frame.bottom));
    }
    windowed = !fullscreen;
    this->width = width;
    this->height = height;
    PlatformWindowSetClientSize(window, width, height);
    windowedWidth = width;
    windowedHeight = height;
}

void TrenderForm::RenderFormRoom(int32_t& width, int32_t& height) const {
    const PlatformRect frame = PlatformWindowGetFrame(window);
    const PlatformRect room = roomOf(monitor);
    width = room.right - room.left - frame.left - frame.right;
    height = room.bottom - room.top - frame.top - frame.bottom;
}

void TrenderForm::RenderFormSetFullscreen() {
    PlatformRect area = boundsOf(monitor);
    RenderFormSetResolution(true, area.right - area.left, area.bottom - area.top);
}

void TrenderForm::RenderFormSetWindowed() {
    RenderFormSetResolution(false, windowedWidth, windowedHeight);
}

void TrenderForm::MoveTo(int32_t x, int32_t y) {
    left = x;
    top = y;
    PlatformWindowSetPosition(window, x, y);
}
