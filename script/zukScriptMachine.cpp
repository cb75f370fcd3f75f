// The run loop of the bytecode machine: one thread from an address until
// it ends, faults or waits, dispatching each decoded instruction to its
// handler. Depends on zukScriptMachine.h.
#include <array>

#include "script/zukScriptMachine.h"

using namespace zukScriptInternal;

namespace {

void OpUndecoded(runContext& run, const scriptOp& op);

void OpInvalid(runContext& run, const scriptOp&) { Fault(run); }

// Opcodes 0-63, then the two markers; numbers without an effect fault.
constexpr std::array<opHandler, 66> MakeHandlers() {
    std::array<opHandler, 66> table{};
    for (opHandler& h : table) h = OpInvalid;
    table[0] = ScriptOpReturn;
    table[1] = ScriptOpCall;
    table[5] = ScriptOpNot;
    table[10] = ScriptOpJump;
    table[11] = ScriptOpJumpNotEqual;
    table[12] = ScriptOpJumpEqual;
    table[13] = ScriptOpJumpGreaterEqual;
    table[14] = ScriptOpJumpLess;
    table[15] = ScriptOpJumpGreater;
    table[16] = ScriptOpJumpLessEqual;
    table[17] = ScriptOpMove;
    table[18] = ScriptOpAdd;
    table[19] = ScriptOpSub;
    table[20] = ScriptOpAnd;
    table[21] = ScriptOpOr;
    table[22] = ScriptOpMul;
    table[23] = ScriptOpDiv;
    table[24] = ScriptOpMod;
    table[25] = ScriptOpPush;
    table[26] = ScriptOpPop;
    table[31] = ScriptOpCallApp;
    table[32] = ScriptOpCallBuiltin;
    table[33] = ScriptOpSetProperty;
    table[34] = ScriptOpGetProperty;
    table[35] = ScriptOpNop;
    table[36] = ScriptOpWait;
    table[37] = ScriptOpFork;
    table[scriptOpUndecoded] = OpUndecoded;
    return table;
}

// First arrival at an address: decode it, then run it.
void OpUndecoded(runContext& run, const scriptOp&) {
    Decode(*run.s, run.pc);
    const scriptOp& op = run.s->decoded.ops[static_cast<size_t>(run.pc)];
    scriptHandlers[op.handler](run, op);
}

// Fresh decoded ops when the code is new (the code never changes in place),
// with the end step after the last address.
void PrepareCode(script& s) {
    if (s.decoded.ops.size() == s.code.size() + 1) return;
    scriptOp undecoded;
    undecoded.handler = scriptOpUndecoded;
    undecoded.label = StepLabel(stepHandler);
    s.decoded.ops.assign(s.code.size() + 1, undecoded);
    s.decoded.ops.back().step = stepEnd;
    s.decoded.ops.back().label = StepLabel(stepEnd);
    s.decoded.constants.clear();
}

} // namespace

namespace zukScriptInternal {

const std::array<opHandler, 66> scriptHandlers = MakeHandlers();

// By ID: closing another script or removing another thread moves this
// run's script and thread to other indexes.
bool Refresh(runContext& run) {
    run.scriptIndex = ScriptIndexOf(run.scriptId);
    run.s = ScriptAt(run.scriptIndex);
    run.t = ScriptThreadAt(run.scriptIndex, run.threadIndex);
    if (run.t == nullptr || run.t->threadId != run.threadId) {
        run.threadIndex = ScriptThreadIndexOf(run.scriptIndex, run.threadId);
        run.t = ScriptThreadAt(run.scriptIndex, run.threadIndex);
    }
    if (run.t != nullptr) return true;
    Fault(run);
    return false;
}

} // namespace zukScriptInternal

void ScriptThreadExecute(int32_t scriptIndex, int32_t threadIndex, int32_t address,
                         const runData& rd) {
    scriptThread* thread = ScriptThreadAt(scriptIndex, threadIndex);
    if (thread == nullptr || thread->waiting) return;
    runContext run;
    run.scriptIndex = scriptIndex;
    run.threadIndex = threadIndex;
    run.scriptId = unit.scripts[scriptIndex].id;
    run.threadId = thread->threadId;
    run.pc = address;
    run.rd = rd;
    run.s = &unit.scripts[scriptIndex];
    run.t = thread;
    run.codeLength = static_cast<int32_t>(run.s->code.size());
    PrepareCode(*run.s);
    run.t->running = true;
    RunSteps(run);
    // The thread may be gone when a routine closed its script.
    if (Refresh(run) && !run.t->waiting) run.t->running = false;
}

void ScriptThreadStart(int32_t scriptIndex, int32_t threadIndex, int32_t address) {
    scriptThread* t = ScriptThreadAt(scriptIndex, threadIndex);
    if (t == nullptr || t->waiting) return;
    t->running = true;
    t->frameBase = static_cast<int32_t>(t->stack.size());
    ScriptThreadExecute(scriptIndex, threadIndex, address, runData());
}

void ScriptMachineSetStepLimit(int64_t steps) { unit.stepsLeft = steps > 0 ? steps : INT64_MAX; }
