// zukState: the application's states, each with enter, update and exit
// handlers, a pausable millisecond clock and named variables. Depends on
// zukUtilities, zukLog and platformClock.
#pragma once

#include <cstdint>
#include <string>

// Enter handlers get the previous state id, exit handlers the next (0: none).
using stateChangeHandler = void (*)(int32_t stateId);
using stateUpdateHandler = void (*)();

enum stateVarType : uint8_t {
    stateVarNone = 0,
    stateVarBool = 1,
    stateVarInteger = 2,
    stateVarString = 3,
};

// One named value of a state; type 0 only in the empty record handed out
// for a missing variable.
struct stateVar {
    std::string name;
    uint8_t type = stateVarNone;
    bool boolValue = false;
    int32_t integerValue = 0;
    std::string stringValue;
};

// ---- Unit ----
void StateUnitInitialization();
void StateUnitFinalization();
void StateUnitInit();

// ---- Lookup and registration ----
// Table index of the state, or -1.
int32_t StateFind(int32_t id);
// Appends a state without handlers and returns its index.
int32_t StateNew(int32_t id);
// False for id <= 0 or a slot already filled; creates the state when missing.
bool StateSetEnterHandler(int32_t id, stateChangeHandler procedure);
bool StateSetUpdateHandler(int32_t id, stateUpdateHandler procedure);
bool StateSetExitHandler(int32_t id, stateChangeHandler procedure);

// ---- Current state and clock ----
int32_t StateGetCurrent();
// Changes state (0: none). Inside an update handler the change waits until
// the handler returns; inside an exit handler it redirects the change under
// way, so the state is left once; an id that names no state is ignored.
void StateSetCurrent(int32_t id);
// Runs the current state's update handler, then any change it asked for.
void StateUpdate();
// Milliseconds spent in the state; 0 for 0 or an unknown id.
int32_t StateGetTime(int32_t id);
// Stops the current state's clock; a paused clock stays as it is.
void StatePause();
// Restarts a paused clock of the current state; a running clock is left alone.
void StateResume();
// The same for the named state, current or not (0 or an unknown id: nothing).
void StateResumeState(int32_t id);
bool StateIsPaused();

// ---- Variables (names compare upper-cased) ----
int32_t StateVariableFind(int32_t stateIndex, const std::string& name);
// A copy of the variable, or the empty record (logged for a known state).
void StateVariableGet(int32_t id, const std::string& name, stateVar& var);
void StateVariableGetBool(int32_t id, const std::string& name, bool& value);
void StateVariableGetInteger(int32_t id, const std::string& name, int32_t& value);
void StateVariableGetString(int32_t id, const std::string& name, std::string& value);
// Stores a copy under the upper-cased name, replacing one of that name.
void StateVariableSet(int32_t id, const stateVar& var);
void StateVariableSetBool(int32_t id, const std::string& name, bool value);
void StateVariableSetInteger(int32_t id, const std::string& name, int32_t value);
void StateVariableSetString(int32_t id, const std::string& name, const std::string& value);
