// zukState: state table, state changes deferred during updates, state
// clocks and variables. Depends on zukUtilities, zukLog and platformClock.
#include "framework/zukState.h"

#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformClock.h"

#include <vector>

namespace {

// Runs a table of states with one current state at a time, calling handlers on entering, updating
// and leaving. A state comes into being when its first handler is set; StateSetCurrent then moves
// between states and StateUpdate drives the current one. Changes asked for inside an update
// handler wait until it returns, and those asked for inside an exit handler redirect the change
// under way. Each state has a clock that counts only while it is current and not paused, plus
// typed variables that outlast leaving it.
struct stateDef {
    int32_t id = 0;
    bool paused = false;
    // Ticks saved from earlier runs; the running stretch since startTick is added only by elapsed.
    uint32_t accumulated = 0;
    // Meaningful only while the state is current and not paused; it is set again on entry and on
    // resume.
    uint32_t startTick = 0;
    stateChangeHandler enter = nullptr;
    stateUpdateHandler update = nullptr;
    stateChangeHandler exit = nullptr;
    std::vector<stateVar> variables;
};

int32_t initCount = 0;
// Entries are not removed one by one, so a position from StateFind holds until the table is
// cleared. Pointers do not: adding a state can move the table.
std::vector<stateDef> states;
// 0 means no state is current, which is why ids of 0 or less cannot be registered.
int32_t current = 0;
int32_t pending = 0;
bool inUpdate = false;
// While an exit handler runs, the change under way goes to exitTarget; a
// request made inside the handler replaces it instead of nesting a second
// change that would leave the same state again.
bool inExit = false;
int32_t exitTarget = 0;

stateDef* findState(int32_t id) {
    const int32_t index = StateFind(id);
    return index < 0 ? nullptr : &states[static_cast<size_t>(index)];
}

// Finds or creates the state, so handlers may be set in any order without a separate registration.
// The pointer is good only until the next state is added.
stateDef* registered(int32_t id) {
    if (id <= 0) {
        return nullptr;
    }
    stateDef* state = findState(id);
    return state != nullptr ? state : &states[static_cast<size_t>(StateNew(id))];
}

// Fills the chosen handler slot once: a slot already taken is left alone and false is returned, so
// the first handler stays.
template <typename Handler>
bool setHandler(int32_t id, Handler stateDef::*slot, Handler procedure) {
    stateDef* state = registered(id);
    if (state == nullptr || state->*slot != nullptr) {
        return false;
    }
    state->*slot = procedure;
    return true;
}

// Clock arithmetic is 32-bit and wraps with the tick counter.
uint32_t elapsed(const stateDef& state) {
    if (state.id == current && !state.paused) {
        // With a start at 1000, now 1500 and 200 saved, the result is 700. Unsigned subtraction
        // survives the wrap: from 0xFFFFFFF0 to 0x10 is 32 ticks.
        return PlatformClockGetTicks() - state.startTick + state.accumulated;
    }
    return state.accumulated;
}

} // namespace

void StateUnitInitialization() {
    if (initCount++ == 0) {
        StateUnitInit();
    }
}

void StateUnitFinalization() {
    if (initCount > 0 && --initCount == 0) {
        states.clear();
        current = 0;
        pending = 0;
        inUpdate = false;
        inExit = false;
    }
}

// Clears the states with their handlers and variables regardless of initCount, so handlers have to
// be set again afterwards.
void StateUnitInit() {
    LogVersion("zukState - Version Alpha.0");
    states.clear();
    current = 0;
    pending = 0;
    inUpdate = false;
    inExit = false;
}

int32_t StateFind(int32_t id) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].id == id) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Does not look for duplicates; registered searches first. A second entry with the same id would
// stay hidden, as StateFind stops at the first. Returns the position, not the id.
int32_t StateNew(int32_t id) {
    stateDef state;
    state.id = id;
    states.push_back(state);
    return static_cast<int32_t>(states.size() - 1);
}

bool StateSetEnterHandler(int32_t id, stateChangeHandler procedure) {
    return setHandler(id, &stateDef::enter, procedure);
}

bool StateSetUpdateHandler(int32_t id, stateUpdateHandler procedure) {
    return setHandler(id, &stateDef::update, procedure);
}

bool StateSetExitHandler(int32_t id, stateChangeHandler procedure) {
    return setHandler(id, &stateDef::exit, procedure);
}

int32_t StateGetCurrent() { return current; }

// Runs in a fixed order: exit handler, saving the old clock, switching current, starting the new
// clock, enter handler. Asking for the current state again does nothing, and id 0 leaves the
// current state without entering another.
void StateSetCurrent(int32_t id) {
    // Later requests in the same update overwrite earlier ones; whether the id exists is checked
    // when StateUpdate replays it.
    if (inUpdate) {
        pending = id;
        return;
    }
    // A change to a state that does not exist is refused before anything
    // runs: leaving the current state for nowhere would half-change it.
    const bool known = id == 0 || findState(id) != nullptr;
    if (inExit) {
        if (known) {
            exitTarget = id;
        }
        return;
    }
    pending = 0;
    if (id == current || !known) {
        return;
    }
    const int32_t leavingId = current;
    if (stateDef* leaving = findState(leavingId)) {
        if (leaving->exit != nullptr) {
            inExit = true;
            exitTarget = id;
            leaving->exit(id);
            inExit = false;
            // If leaving 1 for 2 and the exit handler asks for 3, the change goes to 3 and state 2
            // is never entered. The handler itself was told 2.
            id = exitTarget;
        }
        // Looked up again: a handler may have registered states and moved
        // the table.
        leaving = findState(leavingId);
        // Has to happen while current still names the old state, since elapsed adds the running
        // time only for the current one.
        if (!leaving->paused) {
            leaving->accumulated = elapsed(*leaving);
        }
        // Sent back to the state it was leaving: it stays, its clock goes on
        // from the time just saved.
        if (id == leavingId) {
            leaving->startTick = PlatformClockGetTicks();
            return;
        }
    }
    if (id == 0) {
        current = 0;
        return;
    }
    const int32_t previous = current;
    // Switched before the enter handler runs, so a change requested in there is a complete change
    // of its own, starting from the new state.
    current = id;
    stateDef* entering = findState(id);
    // A state left while paused stays paused on return; its clock waits for StateResumeState.
    if (!entering->paused) {
        entering->startTick = PlatformClockGetTicks();
    }
    if (entering->enter != nullptr) {
        entering->enter(previous);
    }
}

void StateUpdate() {
    pending = 0;
    stateDef* state = findState(current);
    if (current == 0 || state == nullptr) {
        return;
    }
    inUpdate = true;
    if (state->update != nullptr) {
        state->update();
    }
    // Cleared before the replay, or StateSetCurrent would only store the request again.
    inUpdate = false;
    if (pending != 0) {
        StateSetCurrent(pending);
        pending = 0;
    }
}

// A state that is not current reports its saved total, and an unknown id reports 0.
int32_t StateGetTime(int32_t id) {
    const stateDef* state = id == 0 ? nullptr : findState(id);
    return state == nullptr ? 0 : static_cast<int32_t>(elapsed(*state));
}

void StatePause() {
    stateDef* state = current == 0 ? nullptr : findState(current);
    if (state != nullptr && !state->paused) {
        // Saved before the flag is set, because elapsed leaves out the running stretch once paused
        // is true.
        state->accumulated = elapsed(*state);
        state->paused = true;
    }
}

void StateResume() { StateResumeState(current); }

void StateResumeState(int32_t id) {
    stateDef* state = id == 0 ? nullptr : findState(id);
    // Only a paused clock restarts: resuming a running one would drop the
    // time since its last start.
    if (state != nullptr && state->paused) {
        state->startTick = PlatformClockGetTicks();
        state->paused = false;
    }
}

bool StateIsPaused() {
    const stateDef* state = current == 0 ? nullptr : findState(current);
    return state != nullptr && state->paused;
}

// Takes a position from StateFind, not a state id. StateVariableSet stores names in upper case, so
// only the wanted name needs converting.
int32_t StateVariableFind(int32_t stateIndex, const std::string& name) {
    if (stateIndex < 0 || static_cast<size_t>(stateIndex) >= states.size()) {
        return -1;
    }
    const std::string upper = UtilUpperCase(name);
    const std::vector<stateVar>& variables = states[static_cast<size_t>(stateIndex)].variables;
    for (size_t i = 0; i < variables.size(); ++i) {
        if (variables[i].name == upper) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// var is reset first, so a miss never leaves old contents in it. A missing variable is logged, a
// missing state is not.
void StateVariableGet(int32_t id, const std::string& name, stateVar& var) {
    var = stateVar();
    const int32_t index = StateFind(id);
    if (index < 0) {
        return;
    }
    const int32_t found = StateVariableFind(index, name);
    if (found < 0) {
        LogError("StateVariableGet - Variable \"" + name + "\" doesn't exist for state.");
        return;
    }
    var = states[static_cast<size_t>(index)].variables[static_cast<size_t>(found)];
}

// Converts between types: a nonzero integer is true, and a string is true only if it reads TRUE in
// any case.
void StateVariableGetBool(int32_t id, const std::string& name, bool& value) {
    stateVar var;
    StateVariableGet(id, name, var);
    switch (var.type) {
        case stateVarBool:
            value = var.boolValue;
            break;
        case stateVarInteger:
            value = var.integerValue != 0;
            break;
        case stateVarString:
            value = UtilUpperCase(var.stringValue) == "TRUE";
            break;
        default:
            value = false;
            break;
    }
}

void StateVariableGetInteger(int32_t id, const std::string& name, int32_t& value) {
    stateVar var;
    StateVariableGet(id, name, var);
    switch (var.type) {
        case stateVarBool:
            value = var.boolValue ? 1 : 0;
            break;
        case stateVarInteger:
            value = var.integerValue;
            break;
        case stateVarString:
            // std::stol throws on text that holds no number, so the string is tested first and
            // other text gives 0.
            value = UtilIsInteger(var.stringValue)
                        ? static_cast<int32_t>(std::stol(var.stringValue))
                        : 0;
            break;
        default:
            value = 0;
            break;
    }
}

void StateVariableGetString(int32_t id, const std::string& name, std::string& value) {
    stateVar var;
    StateVariableGet(id, name, var);
    switch (var.type) {
        case stateVarBool:
            // This spelling reads back as the same value when stored as a string and fetched with
            // StateVariableGetBool.
            value = var.boolValue ? "true" : "false";
            break;
        case stateVarInteger:
            value = std::to_string(var.integerValue);
            break;
        case stateVarString:
            value = var.stringValue;
            break;
        default:
            value.clear();
            break;
    }
}

// Replaces the whole variable, type included, so an integer can become a string under the same
// name. An unknown state is ignored and not created.
void StateVariableSet(int32_t id, const stateVar& var) {
    const int32_t index = StateFind(id);
    if (index < 0) {
        return;
    }
    stateVar stored = var;
    stored.name = UtilUpperCase(var.name);
    std::vector<stateVar>& variables = states[static_cast<size_t>(index)].variables;
    const int32_t found = StateVariableFind(index, stored.name);
    if (found >= 0) {
        variables[static_cast<size_t>(found)] = stored;
    } else {
        variables.push_back(stored);
    }
}

void StateVariableSetBool(int32_t id, const std::string& name, bool value) {
    stateVar var;
    var.name = name;
    var.type = stateVarBool;
    var.boolValue = value;
    StateVariableSet(id, var);
}

void StateVariableSetInteger(int32_t id, const std::string& name, int32_t value) {
    stateVar var;
    var.name = name;
    var.type = stateVarInteger;
    var.integerValue = value;
    StateVariableSet(id, var);
}

void StateVariableSetString(int32_t id, const std::string& name, const std::string& value) {
    stateVar var;
    var.name = name;
    var.type = stateVarString;
    var.stringValue = value;
    StateVariableSet(id, var);
}
