// Start and end of the script unit. Depends on zukScriptState.h and zukLog.
#include "framework/zukLog.h"
#include "script/zukScriptState.h"

namespace zukScriptInternal {

// Holds the tables that the script sources share and counts the unit's users. The first
// initialization resets the tables; the last finalization closes the scripts and resets again.
scriptUnitState unit;

void UnitReset() {
    unit.scripts.clear();
    unit.nextScriptId = 1;
    unit.nextThreadId = 1;
    unit.routines.clear();
    unit.animateRoutines.clear();
    unit.inObjectRoutines.clear();
    unit.renderRoutines.clear();
    unit.stepsLeft = INT64_MAX;
}

} // namespace zukScriptInternal

using namespace zukScriptInternal;

void ScriptUnitInit() {
    LogVersion("zukScript - Version Alpha.0");
    UnitReset();
}

void ScriptUnitInitialization() {
    if (unit.initCount++ == 0) ScriptUnitInit();
}

void ScriptUnitFinalization() {
    if (unit.initCount == 0 || --unit.initCount > 0) return;
    while (!unit.scripts.empty()) ScriptClose(unit.scripts.front().id);
    // The scripts were closed first because clearing the table does not run ObjectFree on their
    // objects.
    UnitReset();
}
