// Pointer areas: one per graphics display, standing side by side in the
// order added, and the re-centring of the cursor for mouse look. Depends on
// zukInputState.h and platformInput.
#include "framework/zukInputState.h"
#include "platform/platformInput.h"

using namespace zukInputInternal;

void InputPointerAreaAdd(int32_t displayId, void* window) {
    int32_t index = AreaIndex(displayId);
    if (index >= 0) {
        unit.areas[static_cast<size_t>(index)].window = window;
    } else {
        unit.areas.push_back(pointerArea{displayId, window});
    }
    for (controlSet& set : unit.sets) {
        if (set.pointer.display == 0) set.pointer.display = displayId;
    }
}

namespace zukInputInternal {

// Over the area whose window holds the cursor, else over the set's own area;
// off the window when the cursor is. Without a readable rectangle the
// pointer stays. Motion still queued is older than the cursor read here and
// may hold a position in a window that has moved since (a new render window
// shown under the cursor and then placed): read later, it would take the
// pointer away from the cursor.
void PointerToCursor(pointerInfo& pointer) {
    PlatformInputDropQueuedMotion();
    int32_t x = 0;
    int32_t y = 0;
    PlatformInputGetGlobalPointer(x, y);
    int32_t display = pointer.display;
    for (const pointerArea& area : unit.areas) {
        pointerRect rect = InputPointerAreaGetScreenRect(area.display);
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
            display = area.display;
            break;
        }
    }
    int32_t index = AreaIndex(display);
    pointerRect rect;
    if (index < 0 || !PlatformInputGetClientRect(unit.areas[static_cast<size_t>(index)].window,
                                                 rect.left, rect.top, rect.right, rect.bottom)) {
        return;
    }
    pointer.display = display;
    pointer.x = Saturate(int64_t{x} - rect.left);
    pointer.y = Saturate(int64_t{y} - rect.top);
}

} // namespace zukInputInternal

// Sets that point at the area keep its id; they move without limits.
void InputPointerAreaRemove(int32_t displayId) {
    int32_t index = AreaIndex(displayId);
    if (index >= 0) unit.areas.erase(unit.areas.begin() + index);
}

void InputPointerAreaSetWindow(int32_t displayId, void* window) {
    int32_t index = AreaIndex(displayId);
    if (index >= 0) unit.areas[static_cast<size_t>(index)].window = window;
}

void InputPointerAreaGetSize(int32_t displayId, int32_t& width, int32_t& height) {
    width = 0;
    height = 0;
    int32_t index = AreaIndex(displayId);
    if (index < 0) return;
    if (!PlatformInputGetClientSize(unit.areas[static_cast<size_t>(index)].window, width, height)) {
        width = 0;
        height = 0;
    }
}

pointerRect InputPointerAreaGetScreenRect(int32_t displayId) {
    pointerRect rect;
    int32_t index = AreaIndex(displayId);
    if (index < 0) return rect;
    if (!PlatformInputGetClientRect(unit.areas[static_cast<size_t>(index)].window, rect.left,
                                    rect.top, rect.right, rect.bottom)) {
        rect = pointerRect();
    }
    return rect;
}

int32_t InputPointerAreaIndexByWindow(void* window) {
    for (size_t i = 0; i < unit.areas.size(); ++i) {
        if (unit.areas[i].window == window) return static_cast<int32_t>(i);
    }
    return -1;
}

// The warp's own motion measures as no movement: it is recognised by its
// target when it comes back, so motion the server made before the warp (and
// the program has not read yet) still counts, from the centre. Without an
// area (or its window's rectangle) nothing moves.
void InputPointerCentreCursor(int32_t displayId) {
    int32_t index = AreaIndex(displayId);
    if (index < 0) return;
    void* window = unit.areas[static_cast<size_t>(index)].window;
    pointerRect rect;
    if (!PlatformInputGetClientRect(window, rect.left, rect.top, rect.right, rect.bottom)) return;
    int32_t halfWidth = static_cast<int32_t>((int64_t{rect.right} - rect.left) / 2);
    int32_t halfHeight = static_cast<int32_t>((int64_t{rect.bottom} - rect.top) / 2);
    unit.lastMouseX = halfWidth;
    unit.lastMouseY = halfHeight;
    unit.warpPending = true;
    unit.warpWindow = window;
    unit.warpX = halfWidth;
    unit.warpY = halfHeight;
    PlatformInputWarpCursor(window, halfWidth, halfHeight, unit.warpDropsQueued);
    unit.warpDropsQueued = false;
}

void InputPointerMoveCursor(int32_t displayId, int32_t x, int32_t y) {
    int32_t index = AreaIndex(displayId);
    if (index < 0) return;
    PlatformInputWarpCursor(unit.areas[static_cast<size_t>(index)].window, x, y, false);
}
