// zukScript: the script runtime's face to the program. Opening, closing,
// updating and drawing scripts, their events, the parameters of app
// routines and the routine registry; the runtime's internals sit beside it.
#pragma once

#include <cstdint>
#include <string>

#include "script/zukScriptText.h"

// ---- Values ----

enum scriptValueKind : int32_t {
    scriptKindInt = 0,
    scriptKindBool = 1,
    scriptKindString = 2,
};

// A script value; also the element of every stack and list cell. Only the
// field of the value's kind is meaningful. 16 bytes, so stacks and cells
// move little memory; the text lives out of line.
struct parameter {
    uint8_t valueKind = scriptKindInt;
    bool boolValue = false;
    int32_t intValue = 0;
    scriptText stringValue;
};
static_assert(sizeof(parameter) == 16);

// ---- App routines ----

using scriptFunction = int32_t (*)(int32_t scriptId, int32_t threadId);
using scriptMethod = int32_t (*)(void* object, int32_t scriptId, int32_t threadId);
using scriptRenderProc = void (*)(int32_t displayId, const std::string& objectName);
using scriptAppObjAnimate = void (*)(const std::string& objectName);
using scriptAppObjInObject = bool (*)(const std::string& objectName, int32_t x, int32_t y);
using scriptAppObjRender = void (*)(const std::string& objectName);

// ---- Unit ----
// Initialization runs ScriptUnitInit once per pairing with Finalization:
// version line, empty tables, counters at 1. Finalization closes every script.
void ScriptUnitInit();
void ScriptUnitInitialization();
void ScriptUnitFinalization();

// ---- Scripts ----
// Creates, loads (ScriptFileLoad) and returns a script; 0 when the load failed.
int32_t ScriptOpen(const std::string& fileName);
// Frees the script's models and removes it; an unknown ID is ignored.
void ScriptClose(int32_t scriptId);
// Continues a waiting thread from its resume address (not while paused).
void ScriptThreadResume(int32_t scriptId, int32_t threadId);

// ---- Parameters ----
// For routines, by script and thread ID (-1 = main thread); a missing
// parameter reads as false, 0 or the empty text.
void ScriptParamGetBool(int32_t scriptId, int32_t threadId, int32_t n, bool& value);
void ScriptParamGetInt(int32_t scriptId, int32_t threadId, int32_t n, int32_t& value);
void ScriptParamGetString(int32_t scriptId, int32_t threadId, int32_t n, std::string& value);
int32_t ScriptParamSetBool(int32_t scriptId, int32_t threadId, int32_t n, bool value);
int32_t ScriptParamSetInt(int32_t scriptId, int32_t threadId, int32_t n, int32_t value);
int32_t ScriptParamSetString(int32_t scriptId, int32_t threadId, int32_t n,
                             const std::string& value);
bool ScriptParamToBool(const parameter& value);
int32_t ScriptParamToInt(const parameter& value);
std::string ScriptParamToString(const parameter& value);

// ---- App routine registry ----
// Names compare upper-cased and are unique across the three kinds; false
// (nothing stored) for a name already registered.
bool ScriptAppRoutineRegister(const std::string& name, scriptFunction function);
bool ScriptAppRoutineRegisterMethod(const std::string& name, void* object, scriptMethod method);
bool ScriptAppRoutineRegisterRender(const std::string& name, scriptRenderProc render);
int32_t ScriptAppRoutineFind(const std::string& name);
// The app-object tables; a name already in its table is refused.
bool ScriptAppObjRoutineAnimateRegister(const std::string& name, scriptAppObjAnimate routine);
bool ScriptAppObjRoutineInObjectRegister(const std::string& name, scriptAppObjInObject routine);
bool ScriptAppObjRoutineRenderRegister(const std::string& name, scriptAppObjRender routine);
int32_t ScriptAppObjRoutineAnimateFind(const std::string& name);
int32_t ScriptAppObjRoutineInObjectFind(const std::string& name);
int32_t ScriptAppObjRoutineRenderFind(const std::string& name);

// ---- Update and events ----
// Event codes the runtime sends; the game's own are positive.
enum scriptEventCode : int32_t {
    scriptEventTick = -1,
    scriptEventSliderChanged = -2,
    scriptEventPress = -3,
    scriptEventClick = -4,
    scriptEventEnter = -5,
    scriptEventLeave = -6,
    scriptEventMove = -7,
    scriptEventSecondaryPress = -8,
    scriptEventSecondaryClick = -9,
    scriptEventSliderReleased = -10,
};

void ScriptUpdate(int32_t scriptId);
// Delivers unless the main thread is waiting or running; unknown IDs ignored.
void ScriptEventSend(int32_t scriptId, int32_t code, const std::string& name);

// ---- Drawing ----
void ScriptRender(int32_t scriptId, int32_t displayId);
