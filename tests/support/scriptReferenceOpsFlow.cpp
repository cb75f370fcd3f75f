// The reference machine: handlers of the instructions that move the program counter: calls,
// returns, jumps and the comparisons of the conditional jumps, NOP, WAIT.
// Depends on scriptReferenceMachine.h.
#include "tests/support/scriptReferenceMachine.h"

using namespace scriptReference;

namespace {

int32_t Sign(int64_t difference) { return (difference > 0) - (difference < 0); }

// Compares by A's kind, B converted to it: negative, 0 or positive.
[[gnu::noinline]] int32_t Compare(const parameter& a, const parameter& b) {
    if (a.valueKind == scriptKindInt) {
        int32_t right = b.valueKind == scriptKindInt ? b.intValue : ScriptParamToInt(b);
        return Sign(static_cast<int64_t>(a.intValue) - right);
    }
    if (a.valueKind == scriptKindBool) return Sign(int64_t{a.boolValue} - ScriptParamToBool(b));
    // Byte by byte as unsigned values, a prefix before the longer text.
    if (b.valueKind == scriptKindString) return Sign(a.stringValue.compare(b.stringValue));
    return Sign(a.stringValue.compare(ScriptParamToString(b)));
}

// Reads both operands; jumps when the comparison satisfies test.
template <typename Test>
void CompareJump(runContext& run, const refOp& op, Test test) {
    const parameter* a = ValueOperand(run, op.aMode, op.a);
    const parameter* b = ValueOperand(run, op.bMode, op.b);
    if (a == nullptr || b == nullptr) return Fault(run);
    if ((a->valueKind | b->valueKind) == scriptKindInt) {
        run.pc = test(Sign(static_cast<int64_t>(a->intValue) - b->intValue)) ? op.address : op.next;
        return;
    }
    run.pc = test(Compare(*a, *b)) ? op.address : op.next;
}

} // namespace

namespace scriptReference {

void ScriptOpReturn(runContext& run, const refOp&) {
    std::vector<jumpEntry>& calls = run.rd.calls.entries;
    // With no call to return from, the thread ends.
    if (calls.empty()) return Fault(run);
    run.pc = calls.back().returnAddress;
    run.t->frameBase = calls.back().frameBase;
    calls.pop_back();
}

void ScriptOpCall(runContext& run, const refOp& op) {
    std::vector<jumpEntry>& calls = run.rd.calls.entries;
    if (static_cast<int32_t>(calls.size()) >= scriptMaxCalls) return Fault(run);
    calls.push_back({op.next, run.t->frameBase});
    run.t->frameBase = static_cast<int32_t>(run.t->stack.size());
    run.pc = op.address;
}

void ScriptOpJump(runContext& run, const refOp& op) { run.pc = op.address; }

void ScriptOpJumpNotEqual(runContext& run, const refOp& op) {
    CompareJump(run, op, [](int32_t c) { return c != 0; });
}

void ScriptOpJumpEqual(runContext& run, const refOp& op) {
    CompareJump(run, op, [](int32_t c) { return c == 0; });
}

void ScriptOpJumpGreaterEqual(runContext& run, const refOp& op) {
    CompareJump(run, op, [](int32_t c) { return c >= 0; });
}

void ScriptOpJumpLess(runContext& run, const refOp& op) {
    CompareJump(run, op, [](int32_t c) { return c < 0; });
}

void ScriptOpJumpGreater(runContext& run, const refOp& op) {
    CompareJump(run, op, [](int32_t c) { return c > 0; });
}

void ScriptOpJumpLessEqual(runContext& run, const refOp& op) {
    CompareJump(run, op, [](int32_t c) { return c <= 0; });
}

void ScriptOpNop(runContext& run, const refOp& op) { run.pc = op.next; }

// Keeps the call stack in the thread for the resumption; the run ends.
void ScriptOpWait(runContext& run, const refOp& op) {
    run.t->waiting = true;
    run.t->resumeAddress = op.next;
    run.t->savedRunData = run.rd;
    run.pc = -1;
}

} // namespace scriptReference
