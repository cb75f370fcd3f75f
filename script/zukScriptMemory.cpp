// The memory budget of a script: stacks and list cells are charged per value.
// Depends on zukScriptState.h.
#include "script/zukScriptState.h"

using namespace zukScriptInternal;

int64_t ScriptValueCost(const parameter& value) { return Cost(value); }

bool ScriptMemoryReserve(int32_t scriptIndex, int64_t bytes) {
    script* s = ScriptAt(scriptIndex);
    return s != nullptr && Charge(*s, bytes);
}

void ScriptMemoryRelease(int32_t scriptIndex, int64_t bytes) {
    if (script* s = ScriptAt(scriptIndex)) Charge(*s, -bytes);
}
