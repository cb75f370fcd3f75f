// The input unit's tables and its lookups by id. Depends on zukInputState.h.
#include "framework/zukInputState.h"
#include "framework/zukUtilities.h"

#include <algorithm>
#include <limits>

namespace zukInputInternal {

// Holds the input unit's single shared state and searches its tables front to back, handing out
// pointers or positions that go stale once the table behind them grows or is reset.
inputUnitState unit;

void StateReset() {
    // InputUnitInit resets after the count has already risen to 1; losing it would make the next
    // initialization start the unit again.
    int32_t count = unit.initCount;
    unit = inputUnitState();
    unit.initCount = count;
}

// With two controllers this is 126 + 45 * 2 = 216, and StoreValue keeps no value above it.
int32_t LastControlCode() { return static_cast<int32_t>(126 + 45 * unit.joysticks.size()); }

int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool SameName(const std::string& a, const std::string& b) {
    return UtilUpperCase(a) == UtilUpperCase(b);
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
            // Written only on a hit; after a nullptr result the caller's pointer is unchanged.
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
