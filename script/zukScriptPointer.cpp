// zukScriptPointer: the pointer of a script's control set mapped onto the
// logical screen of its display object, the letterbox of BestFit displays,
// cameras' views on the window, and the placing of slider thumbs. Depends on zukInput, zukGraphics,
// zukModel.
#include <algorithm>
#include <cstdint>

#include "framework/zukGraphics.h"
#include "framework/zukInput.h"
#include "framework/zukModel.h"
#include "script/zukScript.h"
#include "script/zukScriptPointer.h"
#include "script/zukScriptTable.h"

namespace {

// Values outside 32 bits stop at the nearest limit and do not wrap: 3000000000 becomes 2147483647.
int32_t ClampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// raw x size / range, in 64 bits, truncated toward zero.
int32_t Scale(int64_t raw, int64_t size, int64_t range) { return ClampToInt(raw * size / range); }

// When several display objects name the same display, the first in object order wins. The result
// points into the script's objects and lasts only as long as they stay in place.
const objEntry* DisplayObjectOf(const script& record, int32_t displayId) {
    for (const objEntry& object : record.objects) {
        if (object.type == scriptObjectDisplay && object.displayId == displayId) {
            return &object;
        }
    }
    return nullptr;
}

// Every type other than 0 is treated as vertical.
bool SliderHorizontal(const objSlider& slider) { return slider.sliderType == 0; }

} // namespace

bool ScriptDisplayLetterbox(int32_t width, int32_t height, int32_t displayWidth,
                            int32_t displayHeight, scriptLetterbox& box) {
    // Sizes below 1 are refused here, which also keeps the divisions below from dividing by 0.
    if (width < 1 || height < 1 || displayWidth < 1 || displayHeight < 1) {
        return false;
    }
    // The smaller ratio lets both sides fit. 640x480 on a 1920x1080 window gives min(3, 2.25) =
    // 2.25, so a box of 1440x1080 with left 240 and top 0.
    box.scale = std::min(static_cast<double>(displayWidth) / width,
                         static_cast<double>(displayHeight) / height);
    box.width = ScriptRoundToInt(width * box.scale);
    box.height = ScriptRoundToInt(height * box.scale);
    // A very flat or narrow screen can round away: 10000x1 on 100x100 scales by 0.01 and leaves no
    // height.
    if (box.width < 1 || box.height < 1) {
        return false;
    }
    // An odd spare pixel goes to the right or the bottom: 5 spare pixels leave 2 on the left and 3
    // on the right.
    box.left = static_cast<int32_t>((int64_t{displayWidth} - box.width) / 2);
    box.top = static_cast<int32_t>((int64_t{displayHeight} - box.height) / 2);
    return true;
}

scriptViewport ScriptCameraViewport(const script& owner, int32_t displayId,
                                    const objCamera& camera) {
    const int32_t displayWidth = GraphicsDisplayGetWidth(displayId);
    const int32_t displayHeight = GraphicsDisplayGetHeight(displayId);
    // The logical screen's size and the window rectangle it covers.
    int32_t width = displayWidth;
    int32_t height = displayHeight;
    // Without a display object the view is measured in window pixels over the whole window.
    scriptLetterbox box{1.0, displayWidth, displayHeight, 0, 0};
    const objEntry* object = DisplayObjectOf(owner, displayId);
    if (object != nullptr) {
        const objDisplay& display = object->display;
        if (display.viewMode == 1) {
            if (ScriptDisplayLetterbox(display.width, display.height, displayWidth, displayHeight,
                                       box)) {
                width = display.width;
                height = display.height;
            }
        } else if (display.width >= 1 && display.height >= 1) {
            // Any mode but 1 stretches the logical screen over the whole window, so box stays as
            // it was set up and only the units change.
            width = display.width;
            height = display.height;
        }
    }
    // Each edge is mapped and rounded on its own, so neighbouring views
    // share their edges.
    const auto edge = [](int64_t units, int32_t size, int32_t pixels) {
        // The product is formed in double, where large view units cannot overflow an integer.
        return static_cast<int64_t>(ScriptRoundToInt(static_cast<double>(units) * pixels / size));
    };
    // The viewport counts from the window's bottom, box.top from its top. The lower margin is
    // worked out separately because it can be a pixel larger: a box of 1080 in a height of 1081
    // has top 0 and bottom 1.
    const int64_t boxBottom = int64_t{displayHeight} - box.top - box.height;
    // With 3 units on 100 pixels the edges fall at 0, 33, 67 and 100: the views are 33, 34 and 33
    // wide, without a gap or overlap.
    const int64_t left = box.left + edge(camera.viewLeft, width, box.width);
    const int64_t right =
        box.left + edge(int64_t{camera.viewLeft} + camera.viewWidth, width, box.width);
    // viewTop is applied upward from the lower edge of the box, so it yields the view's bottom,
    // and adding viewHeight yields its top.
    const int64_t bottom = boxBottom + edge(camera.viewTop, height, box.height);
    const int64_t top =
        boxBottom + edge(int64_t{camera.viewTop} + camera.viewHeight, height, box.height);
    // Width and height are differences of the rounded edges; scaling viewWidth directly could miss
    // the neighbour's edge by a pixel.
    return {ClampToInt(left), ClampToInt(bottom), ClampToInt(right - left),
            ClampToInt(top - bottom)};
}

void ScriptPointerGet(int32_t scriptIndex, int32_t& displayId, int32_t& rawX, int32_t& rawY,
                      int32_t& x, int32_t& y) {
    // Cleared first, so an unknown script gives zeros and not the caller's old values.
    displayId = 0;
    rawX = 0;
    rawY = 0;
    x = 0;
    y = 0;
    const script* found = ScriptAt(scriptIndex);
    if (found == nullptr) {
        return;
    }
    const script& record = *found;
    // This comes before the search for the display object, which needs the display the pointer is
    // on.
    InputPointerGet(record.controlSet, displayId, rawX, rawY);
    // The raw position is the answer whenever no mapping below applies.
    x = rawX;
    y = rawY;
    const objEntry* object = DisplayObjectOf(record, displayId);
    if (object == nullptr) {
        return;
    }
    const objDisplay& display = object->display;
    const int32_t displayWidth = GraphicsDisplayGetWidth(displayId);
    const int32_t displayHeight = GraphicsDisplayGetHeight(displayId);
    if (display.viewMode == 1) {
        // A logical screen without a usable scale counts as absent.
        scriptLetterbox box;
        if (ScriptDisplayLetterbox(display.width, display.height, displayWidth, displayHeight,
                                   box)) {
            // The margin is taken off before scaling. With 640 units in a box of 1440 at left 240,
            // raw 960 gives 720 * 640 / 1440 = 320. Over the margins the result is not clamped:
            // raw 0 gives -106.
            x = Scale(int64_t{rawX} - box.left, display.width, box.width);
            y = Scale(int64_t{rawY} - box.top, display.height, box.height);
        }
        return;
    }
    // Fill, and every mode the drawing does not know, which it draws as Fill.
    if (displayWidth >= 1 && displayHeight >= 1) {
        // The test above keeps the divisor from being 0; a window without a size leaves the raw
        // position in place.
        x = Scale(rawX, display.width, displayWidth);
        y = Scale(rawY, display.height, displayHeight);
    }
}

pointerPlace ScriptPointerPlace(int32_t scriptIndex) {
    // An unknown script gives a place of all zeros, as ScriptPointerGet clears its outputs.
    pointerPlace pointer;
    ScriptPointerGet(scriptIndex, pointer.displayId, pointer.rawX, pointer.rawY, pointer.x,
                     pointer.y);
    return pointer;
}

void ScriptPointerPut(int32_t scriptIndex, int32_t displayId, int32_t x, int32_t y) {
    const script* found = ScriptAt(scriptIndex);
    if (found == nullptr) {
        return;
    }
    // Rounded up, so that the pointer maps back onto the same unit.
    const auto pixel = [](int64_t unit, int64_t pixels, int64_t units) {
        // For 3 units on 10 pixels, unit 1 goes to (10 + 2) / 3 = 4, and 4 * 3 / 10 leads back to
        // 1. Cutting down to pixel 3 would lead back to 0.
        return ClampToInt((unit * pixels + units - 1) / units);
    };
    // Without a display object or a usable size, x and y are taken as window pixels.
    int64_t rawX = x;
    int64_t rawY = y;
    const int32_t displayWidth = GraphicsDisplayGetWidth(displayId);
    const int32_t displayHeight = GraphicsDisplayGetHeight(displayId);
    if (const objEntry* object = DisplayObjectOf(*found, displayId)) {
        const objDisplay& display = object->display;
        scriptLetterbox box;
        if (display.viewMode == 1) {
            if (ScriptDisplayLetterbox(display.width, display.height, displayWidth, displayHeight,
                                       box)) {
                // The reverse of ScriptPointerGet: scale first, then add the margin, in 64 bits so
                // the sum cannot overflow before it is clamped.
                rawX = int64_t{box.left} + pixel(x, box.width, display.width);
                rawY = int64_t{box.top} + pixel(y, box.height, display.height);
            }
        } else if (display.width >= 1 && display.height >= 1) {
            rawX = pixel(x, displayWidth, display.width);
            rawY = pixel(y, displayHeight, display.height);
        }
    }
    InputPointerMoveCursor(displayId, ClampToInt(rawX), ClampToInt(rawY));
}

void ScriptSliderPlace(objSlider& slider) {
    // Equal limits give a span of 0 to divide by, so the thumb stays where it is.
    if (slider.minValue == slider.maxValue) {
        return;
    }
    const bool horizontal = SliderHorizontal(slider);
    // The thumb can move only by the range's length less its own.
    const int64_t travel = horizontal
                               ? int64_t{slider.rangeFrames.width} - slider.thumbFrames.width
                               : int64_t{slider.rangeFrames.height} - slider.thumbFrames.height;
    const int64_t span = int64_t{slider.maxValue} - slider.minValue;
    const int64_t offset = int64_t{slider.value} - slider.minValue;
    // A range of 200 with a thumb of 20 leaves 180: value 25 of 0 to 100 lands at 25 * 180 / 100 =
    // 45. Reversed limits work too, since offset and span are then both negative: 25 of 100 to 0
    // gives 135.
    ScriptSliderThumbMove(slider, ClampToInt(offset * travel / span));
}

void ScriptSliderThumbMove(objSlider& slider, int32_t position) {
    if (slider.minValue == slider.maxValue) {
        return;
    }
    // The position is an offset from the thumb frames' own left or top. Those stay unchanged, so
    // repeated moves do not add up.
    slider.thumbPos = position;
    const bool horizontal = SliderHorizontal(slider);
    const int64_t left = slider.thumbFrames.left + (horizontal ? int64_t{position} : 0);
    const int64_t top = slider.thumbFrames.top + (horizontal ? 0 : int64_t{position});
    // Every thumb frame, not only the one shown: a later frame change must
    // find its models where the thumb is.
    for (const frame& entry : slider.thumbFrames.frames) {
        for (int32_t model : entry.models) {
            ModelPositionSet(model, static_cast<float>(left), static_cast<float>(top), -5);
        }
    }
}
