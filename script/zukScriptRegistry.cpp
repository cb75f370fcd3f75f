// The app routine registry and the three app-object routine tables: the
// game's routines that scripts call by name. Depends on zukScriptState.h and zukLog.
#include "script/zukScriptRegistry.h"
#include "framework/zukLog.h"
#include "script/zukScriptState.h"
#include "script/zukScriptTable.h"

using namespace zukScriptInternal;

namespace {

// Every table keeps its names upper-cased.
template <typename Table>
int32_t FindIn(const Table& table, const std::string& name) {
    // Folded once, ahead of the loop, since the stored names are already in capitals. The
    // comparison is then exact, and "Draw" finds an entry registered as "DRAW".
    std::string wanted = UtilUpperCase(name);
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == wanted) return static_cast<int32_t>(i);
    }
    // No match, or an empty table, gives -1, which At accepts and turns into nullptr.
    return -1;
}

// Common end of the three ScriptAppRoutineRegister functions. Functions, methods and render
// procedures share one table, so a name used by one kind is refused for the others.
bool Register(scriptRoutine routine) {
    routine.name = UtilUpperCase(routine.name);
    // Each caller fills one of the three pointers, so this fails exactly when it was given
    // nullptr.
    bool callable =
        routine.function != nullptr || routine.method != nullptr || routine.render != nullptr;
    // The first registration of a name wins; a later one returns false and changes nothing.
    if (!callable || FindIn(unit.routines, routine.name) >= 0) return false;
    unit.routines.push_back(std::move(routine));
    return true;
}

// Counterpart of Register for the app-object tables. Duplicates are sought only in the table
// passed in, so one name may stand once in each of the three.
template <typename Table, typename Routine>
bool RegisterIn(Table& table, const std::string& name, Routine routine) {
    if (routine == nullptr || FindIn(table, name) >= 0) return false;
    table.push_back({UtilUpperCase(name), routine});
    return true;
}

// The return type is that of the table's routine member. decltype does not evaluate table[0], so
// an empty table is fine.
template <typename Table>
auto At(const Table& table, int32_t index) -> decltype(table[0].routine) {
    // The size is cast to signed so that index is not converted to unsigned in the comparison.
    if (index < 0 || index >= static_cast<int32_t>(table.size())) return nullptr;
    return table[index].routine;
}

void LogRoutine(const std::string& routine, const std::string& name, const std::string& problem) {
    LogError(routine + " - App routine \"" + name + "\" " + problem);
}

} // namespace

bool ScriptAppRoutineRegister(const std::string& name, scriptFunction function) {
    scriptRoutine routine;
    routine.name = name;
    routine.kind = scriptRoutineFunction;
    routine.function = function;
    return Register(std::move(routine));
}

// The object is kept as a plain pointer and handed back on each run, so it must outlive its use by
// scripts. Only the method is checked for nullptr, not the object.
bool ScriptAppRoutineRegisterMethod(const std::string& name, void* object, scriptMethod method) {
    scriptRoutine routine;
    routine.name = name;
    routine.kind = scriptRoutineMethod;
    routine.object = object;
    routine.method = method;
    return Register(std::move(routine));
}

bool ScriptAppRoutineRegisterRender(const std::string& name, scriptRenderProc render) {
    scriptRoutine routine;
    routine.name = name;
    routine.kind = scriptRoutineRender;
    routine.render = render;
    return Register(std::move(routine));
}

int32_t ScriptAppRoutineFind(const std::string& name) { return FindIn(unit.routines, name); }

// Goes from the script's routine number to a name in its appRoutines, and from there to the
// registry, on every call. A result of 0 can mean a failure or be the routine's own answer.
int32_t ScriptAppRoutineRun(int32_t scriptIndex, int32_t threadIndex, uint16_t routineNumber) {
    scriptThread* t = ScriptThreadAt(scriptIndex, threadIndex);
    // The thread is tested first; the script is indexed only once that has passed.
    if (t == nullptr || routineNumber >= unit.scripts[scriptIndex].appRoutines.size()) return 0;
    // Routines are given ids, not table indexes, so both are read out before the call.
    int32_t scriptId = unit.scripts[scriptIndex].id;
    int32_t threadId = t->threadId;
    std::string name = UtilUpperCase(unit.scripts[scriptIndex].appRoutines[routineNumber]);
    int32_t index = ScriptAppRoutineFind(name);
    if (index < 0) {
        LogRoutine("ScriptAppRoutineRun", name, "has not been registered.");
        return 0;
    }
    // Copied: the routine may register more and grow the table.
    scriptRoutine routine = unit.routines[index];
    if (routine.kind == scriptRoutineFunction) return routine.function(scriptId, threadId);
    if (routine.kind == scriptRoutineMethod)
        return routine.method(routine.object, scriptId, threadId);
    // Reached by render procedures, which need a display and an object name and so run through
    // ScriptAppRoutineRenderRun.
    LogRoutine("ScriptAppRoutineRun", name, "is not a standalone function or object function.");
    return 0;
}

int32_t ScriptAppRoutineRenderRun(int32_t scriptIndex, const std::string& routineName,
                                  int32_t displayId, const std::string& objectName) {
    if (ScriptAt(scriptIndex) == nullptr) return 0;
    std::string name = UtilUpperCase(routineName);
    int32_t index = ScriptAppRoutineFind(name);
    if (index < 0) {
        LogRoutine("ScriptAppRoutineRenderRun", name, "has not been registered.");
        return 0;
    }
    // Entries of another kind hold a null render pointer, so the kind must be checked before the
    // call.
    if (unit.routines[index].kind != scriptRoutineRender) {
        LogRoutine("ScriptAppRoutineRenderRun", name, "is not a render procedure.");
        return 0;
    }
    // Nothing of the entry is read after the call, so no copy is taken here.
    unit.routines[index].render(displayId, objectName);
    return 1;
}

bool ScriptAppObjRoutineAnimateRegister(const std::string& name, scriptAppObjAnimate routine) {
    return RegisterIn(unit.animateRoutines, name, routine);
}

bool ScriptAppObjRoutineInObjectRegister(const std::string& name, scriptAppObjInObject routine) {
    return RegisterIn(unit.inObjectRoutines, name, routine);
}

bool ScriptAppObjRoutineRenderRegister(const std::string& name, scriptAppObjRender routine) {
    return RegisterIn(unit.renderRoutines, name, routine);
}

// Returns an index for ScriptAppObjRoutineAnimateAt; the -1 of an unknown name comes back from
// there as nullptr. The other two tables work the same way.
int32_t ScriptAppObjRoutineAnimateFind(const std::string& name) {
    return FindIn(unit.animateRoutines, name);
}
int32_t ScriptAppObjRoutineInObjectFind(const std::string& name) {
    return FindIn(unit.inObjectRoutines, name);
}
int32_t ScriptAppObjRoutineRenderFind(const std::string& name) {
    return FindIn(unit.renderRoutines, name);
}

// An index is good only for the table whose Find gave it, as each table numbers its entries
// separately.
scriptAppObjAnimate ScriptAppObjRoutineAnimateAt(int32_t index) {
    return At(unit.animateRoutines, index);
}
scriptAppObjInObject ScriptAppObjRoutineInObjectAt(int32_t index) {
    return At(unit.inObjectRoutines, index);
}
scriptAppObjRender ScriptAppObjRoutineRenderAt(int32_t index) {
    return At(unit.renderRoutines, index);
}
