// zukScriptPropertiesList: the properties of lists. The getter and the
// setter number differently from 10 on; property 5 is one cell, addressed by
// a cell index operand, and setting a cell past the end grows the cells.
#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/zukUtilities.h"
#include "script/zukScript.h"
#include "script/zukScriptObjects.h"
#include "script/zukScriptProperties.h"
#include "script/zukScriptTable.h"

namespace {

// Reads and writes list properties through two tables indexed by property number, with single
// cells handled by CellGet and CellSet. The public getter and setter test for the cell property
// first, because its table entry is empty and it needs an index operand. Cell writes are charged
// to the script's memory budget by the change in cost, and the charge is settled before the cells
// change. Any failure along the way sets pc to -1.
int32_t Int(const parameter& v) { return ScriptParamToInt(v); }
bool Bool(const parameter& v) { return ScriptParamToBool(v); }

// The position is the property number. From 10 on these are 10 selected frame, 11 mouse-over
// frame, 12 height, 13 width, 14 selected colour, 15 kind, 16 clicked region, 17 and 18 text
// offsets, 19 text width.
const propertyGetter<objList> listGetters[] = {
    [](const objList& l) { return ScriptValueInt(l.frames.left); },
    [](const objList& l) { return ScriptValueInt(l.frames.top); },
    [](const objList& l) { return ScriptValueInt(l.color); },
    [](const objList& l) { return ScriptValueInt(l.frame); },
    [](const objList& l) { return ScriptValueInt(l.cellCount); },
    nullptr, // a cell, read apart
    [](const objList& l) { return ScriptValueInt(l.selected); },
    [](const objList& l) { return ScriptValueInt(l.firstVisible); },
    [](const objList& l) { return ScriptValueBool(l.visible); },
    [](const objList& l) { return ScriptValueBool(l.enabled); },
    [](const objList& l) { return ScriptValueInt(l.frameSelected); },
    [](const objList& l) { return ScriptValueInt(l.frameMouseOver); },
    [](const objList& l) { return ScriptValueInt(l.frames.height); },
    [](const objList& l) { return ScriptValueInt(l.frames.width); },
    [](const objList& l) { return ScriptValueInt(l.colorSelected); },
    [](const objList& l) { return ScriptValueText(l.kind); },
    [](const objList& l) { return ScriptValueText(l.clickedRegion); },
    [](const objList& l) { return ScriptValueInt(l.textOffsetX); },
    [](const objList& l) { return ScriptValueInt(l.textOffsetY); },
    [](const objList& l) { return ScriptValueInt(l.textWidth); },
};

// Only the two kinds are taken; anything else leaves the kind as it was.
bool ListKindSet(objList& l, const parameter& v) {
    // Upper-casing first lets a script write "vertical" in any case, while the stored kind always
    // has one spelling.
    const std::string kind = UtilUpperCase(ScriptParamToString(v));
    if (kind == "HORIZONTAL" || kind == "VERTICAL") {
        l.kind = kind;
    }
    // True even for an unknown kind, so a wrong text is ignored and not reported as refused.
    return true;
}

// Equal to the getters up to 9. Then 10 is the selected colour, 11 the kind, 12 and 13 the text
// offsets and 14 the text width, so the selected colour is read as 14 but set as 10.
const propertySetter<objList> listSetters[] = {
    [](objList& l, const parameter& v) {
        ScriptFrameSetMoveX(l.frames, Int(v));
        return true;
    },
    [](objList& l, const parameter& v) {
        ScriptFrameSetMoveY(l.frames, Int(v));
        return true;
    },
    [](objList& l, const parameter& v) {
        l.color = Int(v);
        return true;
    },
    [](objList& l, const parameter& v) { return ScriptFrameNumberSet(l.frames, l.frame, Int(v)); },
    [](objList& l, const parameter& v) {
        // Changes the number only. The cells themselves are not resized, and cell reads are
        // checked against their real size, not against this count.
        l.cellCount = Int(v);
        return true;
    },
    nullptr, // a cell, set apart
    [](objList& l, const parameter& v) {
        l.selected = Int(v);
        return true;
    },
    [](objList& l, const parameter& v) {
        // A negative first cell becomes 0; there is no upper limit here.
        l.firstVisible = std::max(Int(v), 0);
        return true;
    },
    [](objList& l, const parameter& v) {
        l.visible = Bool(v);
        return true;
    },
    [](objList& l, const parameter& v) {
        l.enabled = Bool(v);
        return true;
    },
    [](objList& l, const parameter& v) {
        l.colorSelected = Int(v);
        return true;
    },
    ListKindSet,
    [](objList& l, const parameter& v) {
        l.textOffsetX = Int(v);
        return true;
    },
    [](objList& l, const parameter& v) {
        l.textOffsetY = Int(v);
        return true;
    },
    [](objList& l, const parameter& v) {
        l.textWidth = Int(v);
        return true;
    },
};

void CellGet(propertyCall call, const objList& list) {
    int32_t index = 0;
    // The index is tested only after a successful read. With 4 cells, 0 to 3 are readable; reading
    // past the end faults and never grows the list.
    if (!ScriptPropertyCellIndexRead(call, index) || index < 0 ||
        static_cast<size_t>(index) >= list.cells.size()) {
        call.pc = -1;
        return;
    }
    ScriptPropertyPush(call, list.cells[static_cast<size_t>(index)]);
}

// New cells are integer 0. The script's budget pays for new cells and a
// longer text first, so a refused change leaves the cells as they were.
void CellSet(propertyCall call, objList& list) {
    int32_t index = 0;
    parameter value;
    // The operands are read in the order they stand in the code, index before value. A negative
    // index faults before the value is read.
    if (!ScriptPropertyCellIndexRead(call, index) || index < 0 ||
        !ScriptPropertyValueRead(call, value)) {
        call.pc = -1;
        return;
    }
    const size_t cell = static_cast<size_t>(index);
    // With 3 cells and index 5 this is 5 + 1 - 3 = 3 new cells. In 64 bits the + 1 can't overflow
    // at the largest index.
    const int64_t added =
        cell < list.cells.size() ? 0 : int64_t{index} + 1 - int64_t(list.cells.size());
    // What the target cell is already charged for: its present value, or for a new cell the base
    // price counted in added. Without this the target would be paid for twice.
    const int64_t replaced =
        cell < list.cells.size() ? ScriptValueCost(list.cells[cell]) : scriptValueBytes;
    // For the 3 new cells above this comes to 3 base prices plus the value's cost minus 1 base
    // price: two filler cells and the value itself.
    const int64_t cost = added * scriptValueBytes + ScriptValueCost(value) - replaced;
    if (cost > 0 && !ScriptMemoryReserve(call.scriptIndex, cost)) {
        call.pc = -1;
        return;
    }
    // A cheaper value, such as a short text over a long one, gives the difference back to the
    // budget.
    if (cost < 0) {
        ScriptMemoryRelease(call.scriptIndex, -cost);
    }
    // Growing to cell + 1 makes the target the last cell, so the assignment below is in range.
    if (added > 0) {
        ScriptCellsGrow(list.cells, cell + 1);
    }
    list.cells[cell] = std::move(value);
}

} // namespace

void ScriptObjectListGet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objList& list,
                         runData& run, uint8_t property) {
    // Has to come before the table lookup, since the table holds nullptr at this number.
    if (property == scriptPropertyCell) {
        CellGet({scriptIndex, threadIndex, pc, run}, list);
        return;
    }
    ScriptPropertyTableGet({scriptIndex, threadIndex, pc, run}, list, listGetters, property);
}

void ScriptObjectListSet(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, objList& list,
                         runData& run, uint8_t property) {
    // Caught early for the same reason as in the getter; the cell setter also reads two operands
    // where a table setter is given just one value.
    if (property == scriptPropertyCell) {
        CellSet({scriptIndex, threadIndex, pc, run}, list);
        return;
    }
    ScriptPropertyTableSet({scriptIndex, threadIndex, pc, run}, list, listSetters, property);
}
