// The built-in routines of CALLBUILTIN. Until they exist, no number has
// one, so every call fails and faults the calling thread.
#include "script/zukScript.h"

int32_t ScriptBuiltinRun(int32_t, int32_t, int32_t) { return 0; }
