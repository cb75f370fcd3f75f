// The run loop of the reference machine: one thread from an address until
// it ends, faults or waits, dispatching each decoded instruction to its
// handler. Depends on scriptReferenceMachine.h and zukState.
#include <array>
#include <unordered_map>

#include "framework/zukState.h"

#include "script/zukScriptTable.h"
#include "tests/support/scriptReferenceMachine.h"

using namespace scriptReference;

namespace {

void OpUndecoded(runContext& run, const refOp& op);

void OpInvalid(runContext& run, const refOp&) { Fault(run); }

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
    table[refOpUndecoded] = OpUndecoded;
    return table;
}

constexpr std::array<opHandler, 66> handlers = MakeHandlers();

// First arrival at an address: decode it, then run it.
void OpUndecoded(runContext& run, const refOp&) {
    Decode(*run.s, *run.d, run.pc);
    const refOp& op = run.d->ops[static_cast<size_t>(run.pc)];
    handlers[op.handler](run, op);
}

// Fresh decoded ops when the code is new (the code never changes in place).
void PrepareCode(const script& s, refDecoded& decoded) {
    if (decoded.ops.size() == s.code.size()) return;
    refOp undecoded;
    undecoded.handler = refOpUndecoded;
    decoded.ops.assign(s.code.size(), undecoded);
    decoded.constants.clear();
}

// Node-based, so a run's pointer into it survives other scripts' entries.
std::unordered_map<int32_t, refDecoded> decodedById;

// False when the step limit is spent.
bool StepAllowed() {
    if (unit.stepsLeft <= 0) return false;
    --unit.stepsLeft;
    return true;
}

} // namespace

namespace scriptReference {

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

} // namespace scriptReference

namespace {

void Execute(int32_t scriptIndex, int32_t threadIndex, int32_t address, const runData& rd) {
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
    run.d = &DecodedOf(*run.s);
    PrepareCode(*run.s, *run.d);
    run.t->running = true;
    while (run.pc >= 0 && run.pc < run.codeLength) {
        if (!StepAllowed()) break;
        const refOp& op = run.d->ops[static_cast<size_t>(run.pc)];
        handlers[op.handler](run, op);
    }
    // The thread may be gone when a routine closed its script.
    if (Refresh(run) && !run.t->waiting) run.t->running = false;
}

} // namespace

namespace scriptReference {

void RefThreadStart(int32_t scriptIndex, int32_t threadIndex, int32_t address) {
    scriptThread* t = ScriptThreadAt(scriptIndex, threadIndex);
    if (t == nullptr || t->waiting) return;
    t->running = true;
    t->frameBase = static_cast<int32_t>(t->stack.size());
    Execute(scriptIndex, threadIndex, address, runData());
}

void RefThreadResume(int32_t scriptId, int32_t threadId) {
    if (StateIsPaused()) return;
    int32_t scriptIndex = ScriptIndexOf(scriptId);
    int32_t threadIndex = ScriptThreadIndexOf(scriptIndex, threadId);
    scriptThread* t = ScriptThreadAt(scriptIndex, threadIndex);
    if (t == nullptr || !t->waiting) return;
    t->waiting = false;
    runData rd = t->savedRunData;
    Execute(scriptIndex, threadIndex, t->resumeAddress, rd);
}

refDecoded& DecodedOf(const script& s) { return decodedById[s.id]; }

void RefMachineReset() { decodedById.clear(); }

} // namespace scriptReference
