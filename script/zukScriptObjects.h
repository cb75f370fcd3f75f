// zukScriptObjects: what the compile step and the property tables of the
// object types share. Entry n of a getter table makes the value of property
// n; entry n of a setter table stores a value into it. A number past the
// table, or an empty entry (a read-only or absent property), faults the
// running thread. Only the script unit's files include it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/zukScriptRecords.h"

// The running instruction a getter or setter serves.
struct propertyCall {
    int32_t scriptIndex = 0;
    int32_t threadIndex = 0;
    int32_t& pc;
    runData& run;
};

template <typename Payload>
using propertyGetter = parameter (*)(const Payload&);
// False refuses the value: the thread faults and nothing changed.
template <typename Payload>
using propertySetter = bool (*)(Payload&, const parameter&);

// Grows a list's cells to count with integer 0s. Capacity grows fourfold: a
// large list's new block is mostly left untouched, so fewer fresh pages are
// faulted in while it fills than with doubling.
inline void ScriptCellsGrow(std::vector<parameter>& cells, size_t count) {
    if (count > cells.capacity()) cells.reserve(std::max(count, cells.capacity() * 4));
    cells.resize(count);
}

parameter ScriptValueInt(int32_t value);
parameter ScriptValueBool(bool value);
parameter ScriptValueText(const std::string& value);

// Value operand A of the running instruction; false (pc -1) when unreadable.
bool ScriptPropertyValueRead(propertyCall& call, parameter& value);
void ScriptPropertyPush(propertyCall& call, const parameter& value);

template <typename Payload, size_t count>
void ScriptPropertyTableGet(propertyCall call, const Payload& payload,
                            const propertyGetter<Payload> (&table)[count], uint8_t property) {
    if (property >= count || table[property] == nullptr) {
        call.pc = -1;
        return;
    }
    ScriptPropertyPush(call, table[property](payload));
}

template <typename Payload, size_t count>
void ScriptPropertyTableSet(propertyCall call, Payload& payload,
                            const propertySetter<Payload> (&table)[count], uint8_t property) {
    parameter value;
    if (property >= count || table[property] == nullptr || !ScriptPropertyValueRead(call, value) ||
        !table[property](payload, value)) {
        call.pc = -1;
    }
}

// Frame numbers count from 1 up to the number of frames of the set.
bool ScriptFrameNumberSet(const frameSet& frames, int32_t& field, int32_t number);
// The model's colour white with the low byte of alpha.
void ScriptModelAlphaSet(int32_t model, int32_t alpha);
// The quad coloured from color (0xRRGGBB) with the low byte of alpha.
void ScriptColorPaint(const objColor& color);
// The cell index operand of list property 5; false (pc -1) when unreadable.
bool ScriptPropertyCellIndexRead(propertyCall& call, int32_t& index);
