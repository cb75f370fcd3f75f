// Drawing inside the script runtime: each object type drawn on its display.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptRecords.h"

// ---- Drawing ----
void ScriptObjectDraw(int32_t displayId, int32_t scriptIndex, int32_t objectIndex);
void ScriptDrawButton(const objButton& object);
void ScriptDrawColor(const objColor& object);
void ScriptDrawImage(const objImage& object);
void ScriptDrawLabel(int32_t displayId, const objLabel& object);
void ScriptDrawList(int32_t displayId, const objList& object);
void ScriptDrawSlider(const objSlider& object);
void ScriptDrawPointer(const objPointer& object);
void ScriptDrawAtex(const objAtex& object);
void ScriptDrawAppObj(const objAppObj& object, const std::string& objectName);
void ScriptDrawCamera(int32_t displayId, int32_t scriptIndex, const objCamera& camera);
// Every model of frames.frames[frameIndex] (from 0); nothing outside the set.
void ScriptDrawFrame(int32_t frameIndex, const frameSet& frames);
