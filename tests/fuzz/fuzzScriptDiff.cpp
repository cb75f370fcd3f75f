// Fuzz target: arbitrary bytes as script code, run once by the runtime's
// machine and once by the reference machine (tests/support), each time in
// freshly started units with the same clock, thread IDs and step limit.
// After every run slice (the start-up run, each resumption, each listener
// run) the code size, the memory charged, the steps left, the thread count
// and the probe's new calls are recorded, with the resumed thread; after
// the start-up run and each round's listener run, every thread and the draw
// orders. A thread is recorded as what changed since it was last recorded
// (scriptThreadRecord), so the record grows with what the run changed, not
// with threads times their stacks, and still fixes every thread's whole
// state. Any difference between the two machines is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platformClock.h"
#include "script/zukScript.h"
#include "script/zukScriptState.h"
#include "script/zukScriptTable.h"
#include "tests/support/scriptFuzzing.h"
#include "tests/support/scriptObjectUnits.h"
#include "tests/support/scriptProbe.h"
#include "tests/support/scriptReferenceMachine.h"
#include "tests/support/scriptThreadRecord.h"
#include "tests/support/testFolders.h"
#include "tools/writers/byteWriter.h"

namespace {

constexpr int32_t rounds = 3;
constexpr int64_t stepLimit = 20000;

const scriptFuzzMachine runtime{ScriptThreadStart, ScriptThreadResume};
const scriptFuzzMachine reference{scriptReference::RefThreadStart,
                                  scriptReference::RefThreadResume};

uint32_t FixedTime() { return 123456; }

std::vector<std::string>* record = nullptr;
scriptThreadRecord* threads = nullptr;
// Probe calls already recorded.
size_t probeSeen = 0;

// The state a slice leaves, as text: every thread's that changed when
// thread is -1, else the thread at that index (when it is still there).
void Record(int32_t scriptId, int32_t thread) {
    const script* s = ScriptAt(ScriptIndexOf(scriptId));
    if (s == nullptr) {
        record->push_back("no script");
        return;
    }
    std::string text =
        "code " + std::to_string(s->code.size()) + " memory " + std::to_string(s->memoryUsed) +
        " steps " + std::to_string(zukScriptInternal::unit.stepsLeft) + " probe " +
        std::to_string(probeCalls().size()) + " threads " + std::to_string(s->threads.size());
    if (thread < 0) {
        text += "\norders";
        for (const drawEntry& e : s->drawList)
            text += " " + std::to_string(e.object) + ":" + std::to_string(e.order);
        text += threads->all(*s);
    } else {
        text += threads->one(*s, static_cast<size_t>(thread));
    }
    const std::vector<probeCall>& calls = probeCalls();
    for (; probeSeen < calls.size(); ++probeSeen) {
        text += "\nprobe";
        for (const std::string& p : calls[probeSeen].params) text += " " + p;
    }
    record->push_back(text);
}

std::vector<std::string> RunOn(const scriptFuzzMachine& machine, const uint8_t* data, size_t size) {
    std::vector<std::string> states;
    scriptThreadRecord seen;
    record = &states;
    threads = &seen;
    probeSeen = 0;
    scriptFuzzUnitsStart();
    scriptReference::RefMachineReset();
    PlatformClockSetUtcSource(FixedTime);
    PlatformClockSetSource(FixedTime);
    probeReset();
    ScriptMachineSetStepLimit(stepLimit);
    const int32_t id = ScriptOpen("empty.vmc");
    if (id != 0) {
        script& s = *ScriptAt(ScriptIndexOf(id));
        s.code.assign(data, data + size);
        s.listenerAddress = static_cast<int32_t>(size / 2);
        machine.start(ScriptIndexOf(id), 0, 0);
        Record(id, -1);
        for (int32_t round = 0; round < rounds; ++round) {
            scriptFuzzResumeThreads(id, machine, Record);
            scriptFuzzListenerRun(id, -round - 1, machine);
            Record(id, -1);
        }
        ScriptClose(id);
    }
    scriptObjectUnitsStop();
    // Nothing of a run outlives it: libFuzzer runs an input again, with a
    // leak check of the whole heap, when its mallocs and frees differ.
    probeReset();
    PlatformClockSetUtcSource(nullptr);
    PlatformClockSetSource(nullptr);
    record = nullptr;
    threads = nullptr;
    return states;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TestFolders folders;
    static const bool written = [] {
        scriptFuzzUnitsStart();
        byteWriter count;
        count.u32(0);
        folders.writeFile("empty.vmc", scriptFuzzFilePrefix(folders) +
                                           std::string(count.bytes().begin(), count.bytes().end()));
        scriptObjectUnitsStop();
        return true;
    }();
    (void)written;
    const std::vector<std::string> expected = RunOn(reference, data, size);
    const std::vector<std::string> got = RunOn(runtime, data, size);
    for (size_t i = 0; i < expected.size() || i < got.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(none)";
        const std::string have = i < got.size() ? got[i] : "(none)";
        if (want == have) continue;
        std::fprintf(stderr, "run slice %zu differs\nreference:\n%s\nmachine:\n%s\n", i,
                     want.c_str(), have.c_str());
        std::abort();
    }
    return 0;
}
