// The recording app routine of the script tests.
#include "tests/support/scriptProbe.h"

#include "script/zukScript.h"
#include "script/zukScriptTable.h"
#include "tests/support/scriptBuilder.h"

namespace {

// Lets script code call a routine that records its parameters and returns a chosen result. All of
// it lives in the single probe state: probeReset replaces that state, dropping the action and the
// recorded calls, so probeSetAction has to come after it. probeCalls hands out a reference to the
// live list, which later calls and resets change.
struct probeState {
    int32_t result = 1;
    int32_t paramCount = 3;
    std::function<void(int32_t, int32_t)> action;
    std::vector<probeCall> calls;
};

probeState probe;

} // namespace

void probeReset(int32_t result, int32_t paramCount) {
    probe = probeState{result, paramCount, nullptr, {}};
}

void probeSetAction(std::function<void(int32_t scriptId, int32_t threadId)> action) {
    probe.action = std::move(action);
}

const std::vector<probeCall>& probeCalls() { return probe.calls; }

int32_t ProbeRoutine(int32_t scriptId, int32_t threadId) {
    probeCall call{scriptId, threadId, {}};
    int32_t scriptIndex = ScriptIndexOf(scriptId);
    int32_t threadIndex = ScriptThreadIndexOf(scriptIndex, threadId);
    // Parameters count from 1. An unreadable one is recorded as "missing", so each call holds
    // paramCount entries: with 3 asked and only an integer 5 readable as the first, they are
    // "i:5", "missing", "missing".
    for (int32_t n = 1; n <= probe.paramCount; ++n) {
        bool ok = false;
        parameter p;
        ScriptParamRead(scriptIndex, threadIndex, n, ok, p);
        call.params.push_back(
            ok ? scriptValueText(p.valueKind, p.intValue, p.boolValue, p.stringValue) : "missing");
    }
    // Recorded before the action runs, so the action already finds this call in probeCalls.
    probe.calls.push_back(call);
    // Copied: the action may reset the probe.
    auto action = probe.action;
    if (action) action(scriptId, threadId);
    // Read after the action, so a probeReset made inside it also decides the result of the current
    // call.
    return probe.result;
}
