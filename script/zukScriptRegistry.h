// The routine registry inside the runtime: calling an app routine of a
// script and the app-object tables by index.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptRecords.h"

// ---- App routine registry ----
// Calls the routine named by entry number of the script's appRoutines;
// its result, 0 when none was called.
int32_t ScriptAppRoutineRun(int32_t scriptIndex, int32_t threadIndex, uint16_t routineNumber);
// 1 when the render procedure of that name was called.
int32_t ScriptAppRoutineRenderRun(int32_t scriptIndex, const std::string& routineName,
                                  int32_t displayId, const std::string& objectName);
// The routine at an index of a table; nullptr outside it.
scriptAppObjAnimate ScriptAppObjRoutineAnimateAt(int32_t index);
scriptAppObjInObject ScriptAppObjRoutineInObjectAt(int32_t index);
scriptAppObjRender ScriptAppObjRoutineRenderAt(int32_t index);
