// Hit tests of the script runtime: which object of a script lies under the
// pointer, and where in it.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptRecords.h"

// ---- Hit tests ----
void ScriptObjectAtPointer(int32_t scriptIndex, eventObject& e);
bool ScriptHitButton(const objButton& object, int32_t displayId, int32_t x, int32_t y);
bool ScriptHitColor(const objColor& object, int32_t displayId, int32_t x, int32_t y);
bool ScriptHitList(objList& object, int32_t displayId, int32_t x, int32_t y);
bool ScriptHitSlider(const objSlider& object, int32_t displayId, int32_t x, int32_t y);
bool ScriptHitMat(objMat& object, int32_t displayId, int32_t x, int32_t y);
bool ScriptHitAppObj(const objAppObj& object, int32_t displayId, const std::string& objectName,
                     int32_t x, int32_t y);
bool ScriptHitFrameSet(const frameSet& frames, int32_t x, int32_t y);
// The camera's object under the point, -1 when none. x, y are the raw
// pointer in window pixels: the camera's rectangle is a GL viewport.
int32_t ScriptHitCamera(int32_t scriptIndex, objCamera& camera, int32_t displayId, int32_t x,
                        int32_t y);
int32_t ScriptListCellAt(const objList& list, int32_t x, int32_t y);
void ScriptListRegionAt(const objList& list, int32_t x, int32_t y, std::string& name);

// ScriptObjectAtPointer that also gives where the object was hit, in the
// units of the space it lives in: the logical screen's, or for an object a
// camera shows, the camera's (a list picks its cell there).
void ScriptObjectAtPointer(int32_t scriptIndex, eventObject& e, int32_t& hitX, int32_t& hitY);
