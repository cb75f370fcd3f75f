// The compile step of the script runtime: the models, fonts and mats a
// loaded script's objects need, made on the script's display.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptRecords.h"

// ---- Compile step ----
// 1 when every object compiled and the start-up code ran; 0 at the first
// object that failed.
int32_t ScriptCompile(int32_t scriptIndex);
void ScriptCompileFrameSet(int32_t displayId, frameSet& frames, bool& ok);
void ScriptCompileObjectButton(int32_t displayId, objButton& object, bool& ok);
void ScriptCompileObjectColor(int32_t displayId, objColor& object, bool& ok);
void ScriptCompileObjectImage(int32_t displayId, objImage& object, bool& ok);
void ScriptCompileObjectLabel(int32_t displayId, objLabel& object, bool& ok);
void ScriptCompileObjectList(int32_t displayId, objList& object, bool& ok);
void ScriptCompileObjectPointer(int32_t displayId, objPointer& object, bool& ok);
void ScriptCompileObjectSlider(int32_t displayId, objSlider& object, bool& ok);
void ScriptCompileObjectMat(int32_t displayId, objMat& object, bool& ok);
void ScriptCompileObjectAtex(int32_t displayId, objAtex& object, bool& ok);
void ScriptCompileObjectCamera(int32_t scriptIndex, int32_t displayId, objCamera& object, bool& ok);
