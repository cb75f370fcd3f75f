// The input unit's tables and its lookups by id. Depends on zukInputState.h.
#include "framework/zukInputState.h"

namespace zukInputInternal {

inputUnitState unit;

void StateReset() {
    int32_t count = unit.initCount;
    unit = inputUnitState();
    unit.initCount = count;
}

controlSet* FindSet(int32_t controlSetId) {
    for (controlSet& set : unit.sets) {
        if (set.id == controlSetId) return &set;
    }
    return nullptr;
}

action* FindAction(int32_t actionId, controlSet** set) {
    for (controlSet& candidate : unit.sets) {
        for (action& item : candidate.actions) {
            if (item.id != actionId) continue;
            if (set != nullptr) *set = &candidate;
            return &item;
        }
    }
    return nullptr;
}

int32_t AreaIndex(int32_t displayId) {
    for (size_t i = 0; i < unit.areas.size(); ++i) {
        if (unit.areas[i].display == displayId) return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace zukInputInternal
