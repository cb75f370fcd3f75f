// scriptProbe: an app routine that records each call's parameters and
// returns a chosen result, optionally doing something inside the call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct probeCall {
    int32_t scriptId = 0;
    int32_t threadId = 0;
    // Parameters 1..n as "i:5", "b:true", "s:text", or "missing".
    std::vector<std::string> params;
};

// Forgets the calls; later calls read n parameters and return result.
void probeReset(int32_t result = 1, int32_t paramCount = 3);
// Runs inside each call, after the parameters are read.
void probeSetAction(std::function<void(int32_t scriptId, int32_t threadId)> action);
const std::vector<probeCall>& probeCalls();
// The routine itself, for ScriptAppRoutineRegister.
int32_t ProbeRoutine(int32_t scriptId, int32_t threadId);
