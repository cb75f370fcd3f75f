// zukScriptPropertiesShapes: the properties of colour rectangles, displays,
// labels, mats, animated textures, app objects and cameras. Colour and atex
// setters edit their models; a label re-wraps, a mat reloads its file.
// Depends on zukModel, zukFont, zukMat.
#include <cstdint>
#include <string>

#include "framework/zukFont.h"
#include "framework/zukMat.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"
#include "script/zukScript.h"
#include "script/zukScriptObjects.h"
#include "script/zukScriptProperties.h"

namespace {

// Entries below call Int once or twice on the same parameter. It only reads v, so the second call
// in a position setter works from the same input as the first.
int32_t Int(const parameter& v) { return ScriptParamToInt(v); }
bool Bool(const parameter& v) { return ScriptParamToBool(v); }

// Moves a model by an offset, not to a position, so callers pass new minus old. The offsets are
// 64-bit because the difference of two int32_t values may not fit in 32: going from -2000000000 to
// 2000000000 is a step of 4000000000. Depth is left alone by the constant 0.
void Shift(int32_t model, int64_t dx, int64_t dy) {
    ModelMove(model, static_cast<float>(dx), static_cast<float>(dy), 0);
}

// Sets x (or y) of two quad corners, then rebuilds the display list.
void ColorCornersSet(const objColor& c, int32_t first, int32_t second, float modelVertex::*axis,
                     int32_t value) {
    // Each corner is read, changed in one coordinate and written back whole, so the vertex's other
    // fields keep their values. The pointer to member lets one loop serve both width (x) and
    // height (y).
    for (int32_t index : {first, second}) {
        modelVertex vertex;
        ModelVertexGet(c.model, index, vertex);
        vertex.*axis = static_cast<float>(value);
        ModelVertexSet(c.model, index, vertex);
    }
    // Done once after both corners are written, so the display list is never built from a
    // half-resized quad.
    ModelCompile(c.model);
}

// An entry carries no property number, so its place in the array is all that identifies it.
// colorGetters and colorSetters list the same properties in the same order: left, top, color,
// alpha, visible, enabled, width, height. A property added or moved in one table must be added or
// moved in the other, or a script would read one field and write another.
const propertyGetter<objColor> colorGetters[] = {
    [](const objColor& c) { return ScriptValueInt(c.left); },
    [](const objColor& c) { return ScriptValueInt(c.top); },
    [](const objColor& c) { return ScriptValueInt(c.color); },
    [](const objColor& c) { return ScriptValueInt(c.alpha); },
    [](const objColor& c) { return ScriptValueBool(c.visible); },
    [](const objColor& c) { return ScriptValueBool(c.enabled); },
    [](const objColor& c) { return ScriptValueInt(c.width); },
    [](const objColor& c) { return ScriptValueInt(c.height); },
};

// Setters that affect the picture change both the record and the model. The two must stay in step,
// because later moves are worked out from the stored left and top, not from the model.
const propertySetter<objColor> colorSetters[] = {
    [](objColor& c, const parameter& v) {
        // Must run before c.left is overwritten, as the old value is half of the difference. With
        // left at 10 and a new value of 25 the model moves by 15; storing first would give 25 - 25
        // = 0 and the model would stay put. Widening the first operand makes the whole subtraction
        // 64-bit.
        Shift(c.model, int64_t{Int(v)} - c.left, 0);
        c.left = Int(v);
        return true;
    },
    [](objColor& c, const parameter& v) {
        // Same order as for left: the offset needs the old top, so the store comes after the move.
        Shift(c.model, 0, int64_t{Int(v)} - c.top);
        c.top = Int(v);
        return true;
    },
    [](objColor& c, const parameter& v) {
        c.color = Int(v);
        // The call gets the whole object rather than a colour, so the new value has to be in
        // c.color before it.
        ScriptColorPaint(c);
        return true;
    },
    [](objColor& c, const parameter& v) {
        c.alpha = Int(v);
        // Alpha goes through the same repaint as colour, again stored first.
        ScriptColorPaint(c);
        return true;
    },
    [](objColor& c, const parameter& v) {
        // Only the flag changes; the model is neither moved nor rebuilt for visibility.
        c.visible = Bool(v);
        return true;
    },
    [](objColor& c, const parameter& v) {
        c.enabled = Bool(v);
        return true;
    },
    [](objColor& c, const parameter& v) {
        c.width = Int(v);
        // Corners 2 and 3 are the ones on the far x side. Their x becomes the width itself,
        // without left added: a width of 200 puts both at x = 200. Corners 0 and 1 keep their x,
        // so the rectangle grows or shrinks from its left side.
        ColorCornersSet(c, 2, 3, &modelVertex::x, c.width);
        return true;
    },
    [](objColor& c, const parameter& v) {
        c.height = Int(v);
        // Corners 1 and 2 hold the far y side. Corner 2 is shared with the width setter, while
        // corner 0 is touched by neither and stays the fixed corner of the rectangle.
        ColorCornersSet(c, 1, 2, &modelVertex::y, c.height);
        return true;
    },
};

// Gives the text a script reads for the mode. "Fill" and "BestFit" can be written back through
// DisplayViewModeSet, which ignores case; "undefined" covers any other number and has no effect
// when written back.
const char* ViewModeName(int32_t viewMode) {
    return viewMode == 0 ? "Fill" : viewMode == 1 ? "BestFit" : "undefined";
}

// The view mode is read as text although it is stored as a number, so the numbers 0 and 1 stay
// internal. Order: width, height, view mode, as in displaySetters.
const propertyGetter<objDisplay> displayGetters[] = {
    [](const objDisplay& d) { return ScriptValueInt(d.width); },
    [](const objDisplay& d) { return ScriptValueInt(d.height); },
    [](const objDisplay& d) { return ScriptValueText(ViewModeName(d.viewMode)); },
};

// Names other than the two modes leave the mode as it was.
bool DisplayViewModeSet(objDisplay& d, const parameter& v) {
    // Folding to upper case makes the match ignore case, so "bestFit" and "BESTFIT" both select
    // mode 1. The names compared against must therefore be written in capitals.
    const std::string name = UtilUpperCase(ScriptParamToString(v));
    if (name == "FILL") {
        d.viewMode = 0;
    } else if (name == "BESTFIT") {
        d.viewMode = 1;
    }
    // True is returned for an unknown name too, just as for one that was applied.
    return true;
}

// DisplayViewModeSet stands here as a plain function among the lambdas; a captureless lambda
// converts to a function pointer, so both kinds fit the table.
const propertySetter<objDisplay> displaySetters[] = {
    [](objDisplay& d, const parameter& v) {
        d.width = Int(v);
        return true;
    },
    [](objDisplay& d, const parameter& v) {
        d.height = Int(v);
        return true;
    },
    DisplayViewModeSet,
};

// Rebuilds l.lines from the font, width and text now in the label, so callers store their new
// value first. With a width of 0 or less nothing is wrapped and l.lines keeps what it held, so the
// lines match the text only while wrapWidth is positive.
void LabelWrap(objLabel& l) {
    if (l.wrapWidth > 0) {
        FontWrap(l.font, l.wrapWidth, l.text, l.lines);
    }
}

const propertyGetter<objLabel> labelGetters[] = {
    [](const objLabel& l) { return ScriptValueInt(l.left); },
    [](const objLabel& l) { return ScriptValueInt(l.top); },
    [](const objLabel& l) { return ScriptValueInt(l.color); },
    [](const objLabel& l) { return ScriptValueText(l.text); },
    [](const objLabel& l) { return ScriptValueBool(l.visible); },
    [](const objLabel& l) { return ScriptValueInt(l.wrapWidth); },
    [](const objLabel& l) { return ScriptValueInt(l.wrapLineOffset); },
};

// A label record has no model, so position and colour are just stored. Only the text and the wrap
// width feed LabelWrap, and only their setters call it.
const propertySetter<objLabel> labelSetters[] = {
    [](objLabel& l, const parameter& v) {
        l.left = Int(v);
        return true;
    },
    [](objLabel& l, const parameter& v) {
        l.top = Int(v);
        return true;
    },
    [](objLabel& l, const parameter& v) {
        l.color = Int(v);
        return true;
    },
    [](objLabel& l, const parameter& v) {
        l.text = ScriptParamToString(v);
        // Has to follow the store, since LabelWrap reads l.text.
        LabelWrap(l);
        return true;
    },
    [](objLabel& l, const parameter& v) {
        l.visible = Bool(v);
        return true;
    },
    [](objLabel& l, const parameter& v) {
        l.wrapWidth = Int(v);
        // The same text can break at other places under a new width, so the lines are made again
        // even though the text did not change.
        LabelWrap(l);
        return true;
    },
    [](objLabel& l, const parameter& v) {
        // The offset is no input to FontWrap, so the existing lines stay valid and no re-wrap is
        // needed.
        l.wrapLineOffset = Int(v);
        return true;
    },
};

// The file property gives back the name last stored, whether or not that file could be read.
const propertyGetter<objMat> matGetters[] = {
    [](const objMat& m) { return ScriptValueInt(m.left); },
    [](const objMat& m) { return ScriptValueInt(m.top); },
    [](const objMat& m) { return ScriptValueBool(m.enabled); },
    [](const objMat& m) { return ScriptValueText(m.file); },
};

// A file that cannot be read leaves an empty mat, which is no fault.
const propertySetter<objMat> matSetters[] = {
    [](objMat& m, const parameter& v) {
        m.left = Int(v);
        return true;
    },
    [](objMat& m, const parameter& v) {
        m.top = Int(v);
        return true;
    },
    [](objMat& m, const parameter& v) {
        m.enabled = Bool(v);
        return true;
    },
    [](objMat& m, const parameter& v) {
        m.file = ScriptParamToString(v);
        // Loads straight into the mat the object already holds. The result is not looked at, and
        // m.file keeps the new name either way.
        MatOpen(m.file, m.mat);
        return true;
    },
};

const propertyGetter<objAtex> atexGetters[] = {
    [](const objAtex& a) { return ScriptValueInt(a.left); },
    [](const objAtex& a) { return ScriptValueInt(a.top); },
    [](const objAtex& a) { return ScriptValueInt(a.alpha); },
    [](const objAtex& a) { return ScriptValueBool(a.visible); },
    [](const objAtex& a) { return ScriptValueInt(a.uvelocity); },
    [](const objAtex& a) { return ScriptValueInt(a.vvelocity); },
};

// Position and alpha are carried over to the model at once; visibility and the two velocities are
// only recorded in the object.
const propertySetter<objAtex> atexSetters[] = {
    [](objAtex& a, const parameter& v) {
        // As with colour rectangles, the offset comes from the old left, so the move precedes the
        // store. From 100 to 40 the model moves by -60.
        Shift(a.model, int64_t{Int(v)} - a.left, 0);
        a.left = Int(v);
        return true;
    },
    [](objAtex& a, const parameter& v) {
        Shift(a.model, 0, int64_t{Int(v)} - a.top);
        a.top = Int(v);
        return true;
    },
    [](objAtex& a, const parameter& v) {
        a.alpha = Int(v);
        // Only alpha is handed over, unlike the colour rectangle's repaint, which takes the whole
        // object.
        ScriptModelAlphaSet(a.model, a.alpha);
        return true;
    },
    [](objAtex& a, const parameter& v) {
        a.visible = Bool(v);
        return true;
    },
    [](objAtex& a, const parameter& v) {
        a.uvelocity = Int(v);
        return true;
    },
    [](objAtex& a, const parameter& v) {
        a.vvelocity = Int(v);
        return true;
    },
};

// Just the two flags are exposed; the animate, inObject and render routines of the object cannot
// be reached through this table.
const propertyGetter<objAppObj> appObjGetters[] = {
    [](const objAppObj& a) { return ScriptValueBool(a.enabled); },
    [](const objAppObj& a) { return ScriptValueBool(a.visible); },
};

const propertySetter<objAppObj> appObjSetters[] = {
    [](objAppObj& a, const parameter& v) {
        a.enabled = Bool(v);
        return true;
    },
    [](objAppObj& a, const parameter& v) {
        a.visible = Bool(v);
        return true;
    },
};

// The view rectangle and the camera position are separate properties. The camera's object names
// and draw entries are not offered here.
const propertyGetter<objCamera> cameraGetters[] = {
    [](const objCamera& c) { return ScriptValueBool(c.enabled); },
    [](const objCamera& c) { return ScriptValueInt(c.viewLeft); },
    [](const objCamera& c) { return ScriptValueInt(c.viewTop); },
    [](const objCamera& c) { return ScriptValueInt(c.viewWidth); },
    [](const objCamera& c) { return ScriptValueInt(c.viewHeight); },
    [](const objCamera& c) { return ScriptValueInt(c.cameraX); },
    [](const objCamera& c) { return ScriptValueInt(c.cameraY); },
};

// Values are stored as given, with no range check, so a negative or zero view width is kept as it
// is.
const propertySetter<objCamera> cameraSetters[] = {
    [](objCamera& c, const parameter& v) {
        c.enabled = Bool(v);
        return true;
    },
    [](objCamera& c, const parameter& v) {
        c.viewLeft = Int(v);
        return true;
    },
    [](objCamera& c, const parameter& v) {
        c.viewTop = Int(v);
        return true;
    },
    [](objCamera& c, const parameter& v) {
        c.viewWidth = Int(v);
        return true;
    },
    [](objCamera& c, const parameter& v) {
        c.viewHeight = Int(v);
        return true;
    },
    [](objCamera& c, const parameter& v) {
        c.cameraX = Int(v);
        return true;
    },
    [](objCamera& c, const parameter& v) {
        c.cameraY = Int(v);
        return true;
    },
};

} // namespace

// This and the functions below differ only in the object and table they pass on. The braces pack
// the script index, thread index, pc and run data into the one context argument of the table call,
// in that order.
void ScriptObjectColorGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objColor& color,
                          runData& run, uint8_t property) {
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, color, colorGetters, property);
}

// Pairs the object with colorSetters; the same property number must mean the same field here as in
// ScriptObjectColorGet.
void ScriptObjectColorSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objColor& color,
                          runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, color, colorSetters, property);
}

void ScriptObjectDisplayGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objDisplay& display, runData& run, uint8_t property) {
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, display, displayGetters, property);
}

void ScriptObjectDisplaySet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc,
                            objDisplay& display, runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, display, displaySetters, property);
}

void ScriptObjectLabelGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objLabel& label,
                          runData& run, uint8_t property) {
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, label, labelGetters, property);
}

void ScriptObjectLabelSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objLabel& label,
                          runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, label, labelSetters, property);
}

void ScriptObjectMatGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objMat& mat,
                        runData& run, uint8_t property) {
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, mat, matGetters, property);
}

void ScriptObjectMatSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objMat& mat,
                        runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, mat, matSetters, property);
}

// A read leaves the model alone: the getters take the object as const and return stored fields.
void ScriptObjectAtexGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAtex& atex,
                         runData& run, uint8_t property) {
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, atex, atexGetters, property);
}

void ScriptObjectAtexSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAtex& atex,
                         runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, atex, atexSetters, property);
}

void ScriptObjectAppObjGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAppObj& appObj,
                           runData& run, uint8_t property) {
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, appObj, appObjGetters, property);
}

void ScriptObjectAppObjSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objAppObj& appObj,
                           runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, appObj, appObjSetters, property);
}

void ScriptObjectCameraGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objCamera& camera,
                           runData& run, uint8_t property) {
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, camera, cameraGetters, property);
}

// The last of the pairs; a further object type needs its two tables and a Get and Set like these.
void ScriptObjectCameraSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objCamera& camera,
                           runData& run, uint8_t property) {
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, camera, cameraSetters, property);
}
