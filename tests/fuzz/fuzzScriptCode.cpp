// Fuzz target: arbitrary bytes as the code of a script file that holds an
// object of every type and app routine names (tests/support/scriptFuzzing).
// The file is opened on a display, so the start-up code runs there; then
// rounds of resuming the waiting threads and of listener runs, under a
// step limit; then the script is closed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/zukScript.h"
#include "script/zukScriptTable.h"
#include "tests/support/scriptFuzzing.h"
#include "tests/support/scriptProbe.h"
#include "tests/support/testFolders.h"
#include "tools/writers/byteWriter.h"

namespace {

constexpr int32_t rounds = 3;
// Each FORK copies the whole stack, so a run's work grows with the square of
// its steps: this limit keeps the slowest input to seconds.
constexpr int64_t stepLimit = 10000;

const scriptFuzzMachine machine{ScriptThreadStart, ScriptThreadResume};

void Nothing(int32_t, int32_t) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TestFolders folders;
    static const std::string prefix = [] {
        scriptFuzzUnitsStart();
        return scriptFuzzFilePrefix(folders);
    }();
    probeReset();
    ScriptMachineSetStepLimit(stepLimit);
    byteWriter count;
    count.u32(static_cast<uint32_t>(size));
    folders.writeFile("input.vmc", prefix +
                                       std::string(count.bytes().begin(), count.bytes().end()) +
                                       std::string(reinterpret_cast<const char*>(data), size));
    const int32_t id = ScriptOpen("input.vmc");
    if (id == 0) return 0;
    ScriptAt(ScriptIndexOf(id))->listenerAddress = static_cast<int32_t>(size / 2);
    for (int32_t round = 0; round < rounds; ++round) {
        scriptFuzzResumeThreads(id, machine, Nothing);
        scriptFuzzListenerRun(id, -round - 1, machine);
    }
    ScriptClose(id);
    // Nothing of a run outlives it: libFuzzer runs an input again, with a
    // leak check of the whole heap, when its mallocs and frees differ.
    probeReset();
    return 0;
}
