// Fuzz target: arbitrary bytes as the code of a script with app routine
// names (a probe, one returning 0, one never registered) and objects of
// several types. The start-up code runs, then rounds of resuming the
// waiting threads and of listener runs, under a step limit.
#include <cstddef>
#include <cstdint>

#include "script/zukScript.h"
#include "tests/support/scriptProbe.h"

namespace {

constexpr int32_t rounds = 3;
constexpr int64_t stepLimit = 100000;

int32_t Zero(int32_t, int32_t) { return 0; }

void AddObject(script& s, int32_t type, const std::string& name, int32_t order) {
    objEntry object;
    object.type = type;
    object.name = name;
    object.order = order;
    s.drawList.push_back({order, static_cast<int32_t>(s.objects.size())});
    s.objects.push_back(std::move(object));
}

// Every thread after the main one continues; those that end are removed.
void ResumeThreads(int32_t scriptId) {
    int32_t index = ScriptIndexOf(scriptId);
    for (int32_t i = 1; ScriptThreadAt(index, i) != nullptr;) {
        ScriptThreadResume(scriptId, ScriptThreadAt(index, i)->threadId);
        index = ScriptIndexOf(scriptId);
        scriptThread* t = ScriptThreadAt(index, i);
        if (t == nullptr) break;
        if (t->waiting) ++i;
        else ScriptThreadRemove(index, i);
    }
}

// An event for the listener: name and code pushed, the run, both popped.
void ListenerRun(int32_t scriptId, int32_t code) {
    int32_t index = ScriptIndexOf(scriptId);
    scriptThread* main = ScriptThreadAt(index, 0);
    if (main == nullptr || main->waiting || main->running) return;
    ScriptStackPushString(index, 0, "OK");
    ScriptStackPushInt(index, 0, code);
    ScriptThreadStart(index, 0, ScriptAt(index)->listenerAddress);
    ScriptStackPop(index, 0);
    ScriptStackPop(index, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScriptUnitInitialization();
    probeReset();
    ScriptAppRoutineRegister("Probe", ProbeRoutine);
    ScriptAppRoutineRegister("Zero", Zero);
    ScriptMachineSetStepLimit(stepLimit);
    int32_t id = ScriptNew();
    script& s = *ScriptAt(ScriptIndexOf(id));
    s.code.assign(data, data + size);
    s.appRoutines = {"Probe", "zero", "Unregistered"};
    s.hasListener = 1;
    s.listenerAddress = static_cast<int32_t>(size / 2);
    AddObject(s, scriptObjectButton, "OK", 2);
    AddObject(s, scriptObjectRender, "HOOK", 1);
    AddObject(s, scriptObjectCamera, "CAM", 0);
    AddObject(s, 13, "ODD", 2);
    s.objects[2].camera.objects.push_back({2, 0});
    ScriptThreadStart(ScriptIndexOf(id), 0, 0);
    for (int32_t round = 0; round < rounds; ++round) {
        ResumeThreads(id);
        ListenerRun(id, -round - 1);
    }
    ScriptUnitFinalization();
    return 0;
}
