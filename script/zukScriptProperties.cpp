// Object properties other than the draw order. Until the object types'
// getters and setters exist, every such property faults.
#include "script/zukScript.h"

void ScriptPropertyGet(int32_t, int32_t, int32_t& pc, int32_t, uint8_t, runData&) { pc = -1; }

void ScriptPropertySet(int32_t, int32_t, int32_t& pc, int32_t, uint8_t, runData&) { pc = -1; }
