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

// The last mouse position becomes the centre before the warp, so the warp's
// own motion measures as no movement. Without an area (or its window's
// rectangle) nothing moves, so nothing is recorded either: a made-up centre
// would turn the next mouse message into a large movement.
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
    PlatformInputWarpCursor(window, halfWidth, halfHeight);
}
