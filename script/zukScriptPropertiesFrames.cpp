// zukScriptPropertiesFrames: the properties of the objects drawn from frame
// sets (buttons, images, pointers, sliders), whose setters move, turn or
// recolour every model of every frame. Depends on zukModel.
#include <algorithm>
#include <cstdint>

#include "framework/zukModel.h"
#include "script/zukScript.h"
#include "script/zukScriptObjects.h"
#include "script/zukScriptPointer.h"
#include "script/zukScriptProperties.h"

namespace {

// Moves every model of every frame by (dx, dy).
void FrameSetShift(frameSet& frames, int64_t dx, int64_t dy) {
    // Frames that are not showing are moved too, so switching the frame number later needs no
    // repositioning.
    for (const frame& entry : frames.frames) {
        for (int32_t model : entry.models) {
            // The move is relative and leaves z alone. A float holds whole numbers exactly up to
            // 16777216; a larger shift may be rounded.
            ModelMove(model, static_cast<float>(dx), static_cast<float>(dy), 0);
        }
    }
}

// The setters in these tables convert their values through these two, so one conversion rule holds
// for all four object types.
int32_t Int(const parameter& v) { return ScriptParamToInt(v); }
bool Bool(const parameter& v) { return ScriptParamToBool(v); }

// The position in the array is the property number, counted from 0. Moving or inserting an entry
// changes what the numbers in existing scripts mean, so new entries belong at the end.
const propertyGetter<objButton> buttonGetters[] = {
    [](const objButton& b) { return ScriptValueInt(b.frames.left); },
    [](const objButton& b) { return ScriptValueInt(b.frames.top); },
    [](const objButton& b) { return ScriptValueInt(b.frame); },
    [](const objButton& b) { return ScriptValueBool(b.visible); },
    [](const objButton& b) { return ScriptValueBool(b.enabled); },
    [](const objButton& b) { return ScriptValueInt(b.frames.height); },
};

// Lines up with the getters for 0 to 4. A setter returns false when it refuses the value and has
// changed nothing.
const propertySetter<objButton> buttonSetters[] = {
    [](objButton& b, const parameter& v) {
        ScriptFrameSetMoveX(b.frames, Int(v));
        return true;
    },
    [](objButton& b, const parameter& v) {
        ScriptFrameSetMoveY(b.frames, Int(v));
        return true;
    },
    [](objButton& b, const parameter& v) {
        // Only the number changes here; no model is touched.
        return ScriptFrameNumberSet(b.frames, b.frame, Int(v));
    },
    [](objButton& b, const parameter& v) {
        b.visible = Bool(v);
        return true;
    },
    [](objButton& b, const parameter& v) {
        b.enabled = Bool(v);
        return true;
    },
};

// Numbered from 0 like the buttons, but with rotation at 2, so frame and visible sit one place
// later than they do there.
const propertyGetter<objImage> imageGetters[] = {
    [](const objImage& i) { return ScriptValueInt(i.frames.left); },
    [](const objImage& i) { return ScriptValueInt(i.frames.top); },
    [](const objImage& i) { return ScriptValueInt(i.rotation); },
    [](const objImage& i) { return ScriptValueInt(i.frame); },
    [](const objImage& i) { return ScriptValueBool(i.visible); },
    [](const objImage& i) { return ScriptValueInt(i.alpha); },
};

// ModelRotate is given a turn relative to the present angle, so the setter passes the difference:
// from 30 to 90 it turns each model by 60, and setting 90 again turns by 0.
bool ImageRotationSet(objImage& image, const parameter& v) {
    const int32_t rotation = Int(v);
    // The subtraction is done in 64 bits because two int32 angles can lie further apart than int32
    // holds, such as 2000000000 and -2000000000.
    const float turn = static_cast<float>(int64_t{rotation} - image.rotation);
    for (const frame& entry : image.frames.frames) {
        for (int32_t model : entry.models) {
            ModelRotate(model, turn);
        }
    }
    // The stored angle is the base of the next turn. If it were not updated, the next change would
    // be measured from an outdated angle.
    image.rotation = rotation;
    return true;
}

// Unlike rotation, alpha is handed to the models as an absolute value, so no difference to the old
// one is needed and repeating a set gives the same result.
bool ImageAlphaSet(objImage& image, const parameter& v) {
    image.alpha = Int(v);
    for (const frame& entry : image.frames.frames) {
        for (int32_t model : entry.models) {
            ScriptModelAlphaSet(model, image.alpha);
        }
    }
    return true;
}

// Keep this in step with imageGetters: both use the same six numbers.
const propertySetter<objImage> imageSetters[] = {
    [](objImage& i, const parameter& v) {
        ScriptFrameSetMoveX(i.frames, Int(v));
        return true;
    },
    [](objImage& i, const parameter& v) {
        ScriptFrameSetMoveY(i.frames, Int(v));
        return true;
    },
    ImageRotationSet,
    [](objImage& i, const parameter& v) { return ScriptFrameNumberSet(i.frames, i.frame, Int(v)); },
    [](objImage& i, const parameter& v) {
        i.visible = Bool(v);
        return true;
    },
    ImageAlphaSet,
};

// Pointer x and y (2 and 3) need the script and are read apart.
const propertyGetter<objPointer> pointerGetters[] = {
    [](const objPointer& p) { return ScriptValueBool(p.visible); },
    [](const objPointer& p) { return ScriptValueInt(p.frame); },
};

// There are no entries for 2 and 3, which are readable as x and y.
const propertySetter<objPointer> pointerSetters[] = {
    [](objPointer& p, const parameter& v) {
        p.visible = Bool(v);
        return true;
    },
    [](objPointer& p, const parameter& v) {
        return ScriptFrameNumberSet(p.frames, p.frame, Int(v));
    },
};

// Left, top and height are those of the range frames, not of the thumb. The range and the thumb
// each have their own frame number, at 2 and 3.
const propertyGetter<objSlider> sliderGetters[] = {
    [](const objSlider& s) { return ScriptValueInt(s.rangeFrames.left); },
    [](const objSlider& s) { return ScriptValueInt(s.rangeFrames.top); },
    [](const objSlider& s) { return ScriptValueInt(s.frameRange); },
    [](const objSlider& s) { return ScriptValueInt(s.frameSlider); },
    [](const objSlider& s) { return ScriptValueInt(s.minValue); },
    [](const objSlider& s) { return ScriptValueInt(s.maxValue); },
    [](const objSlider& s) { return ScriptValueInt(s.value); },
    [](const objSlider& s) { return ScriptValueBool(s.visible); },
    [](const objSlider& s) { return ScriptValueBool(s.enabled); },
    [](const objSlider& s) { return ScriptValueInt(s.rangeFrames.height); },
};

// Both frame sets take the same left, and each is shifted by the difference to its own stored
// left, so they may start from different positions.
bool SliderLeftSet(objSlider& slider, const parameter& v) {
    ScriptFrameSetMoveX(slider.rangeFrames, Int(v));
    ScriptFrameSetMoveX(slider.thumbFrames, Int(v));
    return true;
}

// Handles top as SliderLeftSet handles left; both sets must be moved or the thumb would leave its
// range.
bool SliderTopSet(objSlider& slider, const parameter& v) {
    ScriptFrameSetMoveY(slider.rangeFrames, Int(v));
    ScriptFrameSetMoveY(slider.thumbFrames, Int(v));
    return true;
}

// The new minimum is capped at the maximum, then the value is raised to it if needed. With maximum
// 100 and value 40, asking for 150 gives minimum 100 and value 100, and asking for 60 gives
// minimum 60 and value 60.
bool SliderMinSet(objSlider& slider, const parameter& v) {
    slider.minValue = std::min(Int(v), slider.maxValue);
    slider.value = std::max(slider.value, slider.minValue);
    // The thumb is placed last because its position has to follow the adjusted limits and value.
    ScriptSliderPlace(slider);
    return true;
}

// The mirror of SliderMinSet: the maximum never drops below the minimum. With minimum 10 and value
// 50, asking for 5 gives maximum 10 and value 10.
bool SliderMaxSet(objSlider& slider, const parameter& v) {
    slider.maxValue = std::max(Int(v), slider.minValue);
    slider.value = std::min(slider.value, slider.maxValue);
    ScriptSliderPlace(slider);
    return true;
}

// A value outside the limits is clamped and not refused: with limits 0 to 10, 15 becomes 10 and -3
// becomes 0. This relies on minimum <= maximum, which the two setters above keep.
bool SliderValueSet(objSlider& slider, const parameter& v) {
    slider.value = std::min(std::max(Int(v), slider.minValue), slider.maxValue);
    ScriptSliderPlace(slider);
    return true;
}

// Follows the getters for 0 to 8 and leaves out the height.
const propertySetter<objSlider> sliderSetters[] = {
    SliderLeftSet,
    SliderTopSet,
    [](objSlider& s, const parameter& v) {
        // Checked against the range's own frame count; the thumb's number below is checked against
        // the thumb's, as the two sets may differ in length.
        return ScriptFrameNumberSet(s.rangeFrames, s.frameRange, Int(v));
    },
    [](objSlider& s, const parameter& v) {
        return ScriptFrameNumberSet(s.thumbFrames, s.frameSlider, Int(v));
    },
    SliderMinSet,
    SliderMaxSet,
    SliderValueSet,
    [](objSlider& s, const parameter& v) {
        s.visible = Bool(v);
        return true;
    },
    [](objSlider& s, const parameter& v) {
        s.enabled = Bool(v);
        return true;
    },
};

} // namespace

// The models are shifted before the new left is stored, because the shift is measured from the old
// one: from 100 to 30 gives -70. The 64-bit subtraction keeps far apart positions from
// overflowing.
void ScriptFrameSetMoveX(frameSet& frames, int32_t left) {
    FrameSetShift(frames, int64_t{left} - frames.left, 0);
    frames.left = left;
}

// Same order as for x: shift by the difference first, then store.
void ScriptFrameSetMoveY(frameSet& frames, int32_t top) {
    FrameSetShift(frames, 0, int64_t{top} - frames.top);
    frames.top = top;
}

// Frame numbers count from 1. With 3 frames 1 to 3 are taken and 0 and 4 are refused; an empty set
// refuses every number. On refusal the field keeps its old number.
bool ScriptFrameNumberSet(const frameSet& frames, int32_t& field, int32_t number) {
    // Testing for less than 1 first means that only positive numbers reach the cast to an unsigned
    // type.
    if (number < 1 || static_cast<size_t>(number) > frames.frames.size()) {
        return false;
    }
    field = number;
    return true;
}

// The braces bundle the machine's place and run data into one call record, which the table code
// uses to pick the entry and push its result.
void ScriptObjectButtonGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objButton& button,
                           runData& run, uint8_t property) {
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, button, buttonGetters, property);
}

void ScriptObjectButtonSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objButton& button,
                           runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, button, buttonSetters, property);
}

void ScriptObjectImageGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objImage& image,
                          runData& run, uint8_t property) {
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, image, imageGetters, property);
}

// The table code picks the setter; rotation and alpha then reach every model through the two
// functions above.
void ScriptObjectImageSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objImage& image,
                          runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, image, imageSetters, property);
}

void ScriptObjectPointerGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objPointer& pointer, runData& run, uint8_t property, int32_t) {
    propertyCall call{scriptIndex, threadIndex, pc, run};
    // These numbers lie past the end of pointerGetters, so they have to be caught before the table
    // is asked.
    if (property == 2 || property == 3) {
        const pointerPlace place = ScriptPointerPlace(scriptIndex);
        // Only one coordinate is pushed per instruction. A script that wants both runs two, and
        // each asks for the place afresh.
        ScriptPropertyPush(call, ScriptValueInt(property == 2 ? place.x : place.y));
        return;
    }
    ScriptPropertyTableGet(call, pointer, pointerGetters, property);
}

// Goes straight to the table, with no special case for x and y as in the getter.
void ScriptObjectPointerSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objPointer& pointer, runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, pointer, pointerSetters, property);
}

void ScriptObjectSliderGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objSlider& slider,
                           runData& run, uint8_t property) {
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, slider, sliderGetters, property);
}

// The setters for the limits and the value share state, so the order in which a script sets them
// matters: raising the minimum above the present maximum is capped unless the maximum is raised
// first.
void ScriptObjectSliderSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objSlider& slider,
                           runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, slider, sliderSetters, property);
}
