// The script unit's own tables, shared by its source files only.
// Depends on zukScriptTable.h.
#pragma once

#include <cstdint>
#include <vector>

#include "script/zukScriptTable.h"

namespace zukScriptInternal {

struct scriptUnitState {
    int32_t initCount = 0;
    std::vector<script> scripts; // ascending id
    int32_t nextScriptId = 1;
    int64_t nextThreadId = 1; // shared by every script; past int32 none is made
    std::vector<scriptRoutine> routines;
    std::vector<scriptAppObjRoutine<scriptAppObjAnimate>> animateRoutines;
    std::vector<scriptAppObjRoutine<scriptAppObjInObject>> inObjectRoutines;
    std::vector<scriptAppObjRoutine<scriptAppObjRender>> renderRoutines;
    // Instructions left to run; the largest count when there is no limit.
    int64_t stepsLeft = INT64_MAX;
    int32_t holds = 0; // table holds alive (scriptTableHold)
};

extern scriptUnitState unit;

// Empties every table and resets the counters (unit start and end).
void UnitReset();

} // namespace zukScriptInternal

namespace zukScriptInternal {

// Charges delta bytes (negative gives back); false and nothing charged when
// the script's budget cannot take it.
inline bool Charge(script& s, int64_t delta) {
    if (delta > 0 && s.memoryUsed + delta > scriptMemoryBudget) return false;
    s.memoryUsed += delta;
    return true;
}

inline int64_t Cost(const parameter& value) {
    return scriptValueBytes + static_cast<int64_t>(value.stringValue.size());
}

// Every push of a value onto a stack comes through here, so none passes
// the budget unnoticed: false (nothing pushed) when the budget is full.
inline bool Push(script& s, scriptThread& t, const parameter& value) {
    if (!Charge(s, Cost(value))) return false;
    t.stack.push_back(value);
    return true;
}

// Push by index; false also for a missing or waiting thread.
bool StackPush(int32_t scriptIndex, int32_t threadIndex, const parameter& value);

} // namespace zukScriptInternal
