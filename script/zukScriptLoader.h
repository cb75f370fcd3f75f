// The .vmc loader of the script runtime: a file read into a script's
// records, object by object.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptRecords.h"

// ---- Loading (.vmc) ----
// Reads the file into an existing empty script, compiles it and runs its
// start-up code; false (and one log line) when any step failed.
bool ScriptFileLoad(int32_t scriptId, const std::string& fileName);
void ScriptFileReadString(int32_t handle, std::string& text, bool& ok);
void ScriptFileReadObjectButton(int32_t handle, objButton& object, bool& ok, int32_t version);
void ScriptFileReadObjectColor(int32_t handle, objColor& object, bool& ok, int32_t version);
void ScriptFileReadObjectDisplay(int32_t handle, objDisplay& object, bool& ok, int32_t version);
void ScriptFileReadObjectImage(int32_t handle, objImage& object, bool& ok, int32_t version);
void ScriptFileReadObjectLabel(int32_t handle, objLabel& object, bool& ok, int32_t version);
void ScriptFileReadObjectList(int32_t handle, objList& object, bool& ok, int32_t version);
void ScriptFileReadObjectPointer(int32_t handle, objPointer& object, bool& ok, int32_t version);
void ScriptFileReadObjectSlider(int32_t handle, objSlider& object, bool& ok, int32_t version);
void ScriptFileReadObjectMat(int32_t handle, objMat& object, bool& ok, int32_t version);
void ScriptFileReadObjectRender(int32_t handle, objRender& object, bool& ok, int32_t version);
void ScriptFileReadObjectAtex(int32_t handle, objAtex& object, bool& ok, int32_t version);
void ScriptFileReadObjectAppObj(int32_t handle, objAppObj& object, bool& ok, int32_t version);
void ScriptFileReadObjectCamera(int32_t handle, objCamera& object, bool& ok, int32_t version);
void ScriptFileReadFrames(int32_t handle, frameSet& frames, bool& ok, int32_t version);
void ScriptFileReadTriangles(int32_t handle, trianglesData& triangles, bool& ok, int32_t version);
