// The pointer of a control set: controls bound to its four directions, its
// movement across the pointer areas standing side by side, and reading it.
// Depends on zukInputState.h and platformClock.
#include <algorithm>
#include <limits>

#include "framework/zukInputState.h"
#include "platform/platformClock.h"

using namespace zukInputInternal;

namespace {

bool IsMouseMovement(int32_t code) {
    return code == 119 || code == 120 || code == 121 || code == 126;
}

// percent x value x elapsed x 8 / 100000: a held key at 100 percent moves
// 0.8 pixels per millisecond. 64 bits, saturating, so a long-held control
// cannot wrap into a jump the other way.
int64_t Distance(uint8_t percent, int32_t value, int32_t elapsed) {
    int64_t factor = int64_t{percent} * value * 8;
    int64_t product = 0;
    if (__builtin_mul_overflow(factor, int64_t{elapsed}, &product)) {
        product =
            factor < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return product / 100000;
}

int32_t AreaWidth(size_t index, int32_t& height) {
    int32_t width = 0;
    InputPointerAreaGetSize(unit.areas[index].display, width, height);
    return width;
}

// Past the left or right edge the pointer passes to the neighbouring area;
// the outer edges of the first and last areas hold it.
void KeepInAreas(pointerInfo& pointer, int64_t x, int64_t y) {
    int32_t index = AreaIndex(pointer.display);
    if (index >= 0) {
        size_t m = static_cast<size_t>(index);
        int32_t height = 0;
        int32_t width = AreaWidth(m, height);
        while (x < 0 && m > 0) {
            --m;
            width = AreaWidth(m, height);
            x += width;
        }
        if (x < 0) x = 0;
        while (x >= width && m + 1 < unit.areas.size()) {
            x -= width;
            ++m;
            width = AreaWidth(m, height);
        }
        if (x >= width) x = int64_t{width} - 1;
        y = std::max<int64_t>(0, std::min<int64_t>(y, int64_t{height} - 1));
        pointer.display = unit.areas[m].display;
    }
    pointer.x = Saturate(x);
    pointer.y = Saturate(y);
}

} // namespace

// Mouse movement codes are not stored: they map the mouse onto the pointer.
void InputPointerActionAddControl(int32_t controlSetId, int32_t direction, int32_t code,
                                  uint8_t percent) {
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr || direction < 1 || direction > 4 || code <= 0) return;
    if (IsMouseMovement(code)) {
        set->pointer.mapMouse = true;
        return;
    }
    int32_t holder = 0;
    int32_t position = -1;
    InputPointerActionFindControl(controlSetId, code, holder, position);
    if (holder == direction) return;
    if (holder > 0) {
        std::vector<pointerControl>& list = set->pointer.directions[holder - 1];
        list.erase(list.begin() + position);
    }
    set->pointer.directions[direction - 1].push_back(pointerControl{code, percent});
}

void InputPointerActionFindControl(int32_t controlSetId, int32_t code, int32_t& direction,
                                   int32_t& position) {
    direction = 0;
    position = -1;
    controlSet* set = FindSet(controlSetId);
    if (set == nullptr) return;
    for (int32_t d = 0; d < 4; ++d) {
        const std::vector<pointerControl>& list = set->pointer.directions[d];
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].code != code) continue;
            direction = d + 1;
            position = static_cast<int32_t>(i);
            return;
        }
    }
}

// Measured from the set's pointer tick, which InputUpdate stamps once a frame.
void InputPointerMove(int32_t controlSetId, int32_t code, int32_t value) {
    controlSet* set = FindSet(controlSetId);
    int32_t direction = 0;
    int32_t position = -1;
    InputPointerActionFindControl(controlSetId, code, direction, position);
    if (set == nullptr || direction == 0) return;
    int32_t elapsed = static_cast<int32_t>(PlatformClockGetTicks() - set->pointer.tick);
    if (elapsed <= 0) return;
    pointerInfo& pointer = set->pointer;
    int64_t distance = Distance(
        pointer.directions[direction - 1][static_cast<size_t>(position)].percent, value, elapsed);
    int64_t x = pointer.x;
    int64_t y = pointer.y;
    if (direction == 1) y += distance;
    if (direction == 2) x -= distance;
    if (direction == 3) x += distance;
    if (direction == 4) y -= distance;
    KeepInAreas(pointer, x, y);
}

void InputPointerGet(int32_t controlSetId, int32_t& displayId, int32_t& x, int32_t& y) {
    controlSet* set = FindSet(controlSetId);
    displayId = set == nullptr ? 0 : set->pointer.display;
    x = set == nullptr ? 0 : set->pointer.x;
    y = set == nullptr ? 0 : set->pointer.y;
}
