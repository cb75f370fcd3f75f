// Update and event delivery inside the script runtime: ticks, threads,
// the pointer's events, slider drags and the listener.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptRecords.h"

// ---- Update and events ----
void ScriptTickUpdate(int32_t scriptIndex);
void ScriptTick(int32_t scriptIndex);
void ScriptInputUpdate(int32_t scriptIndex);
void ScriptThreadsUpdate(int32_t scriptIndex);
void ScriptListenerRun(int32_t scriptIndex, int32_t code, const std::string& name);
void ScriptSliderDragUpdate(int32_t scriptIndex);
void ScriptSliderDrag(int32_t scriptIndex, int32_t x, int32_t y);
void ScriptEventObjectClear(eventObject& e);
void ScriptEventObjectFill(int32_t scriptIndex, int32_t objectIndex, eventObject& e);
bool ScriptEventObjectValid(int32_t scriptIndex, const eventObject& e);
bool ScriptEventObjectSame(const eventObject& a, const eventObject& b);
void ScriptEventObjectSend(int32_t scriptIndex, int32_t code, const eventObject& e);
bool ScriptPressedIsList(int32_t scriptIndex);
bool ScriptPressedIsSlider(int32_t scriptIndex);
