// The reference machine: handlers of PUSH, POP and FORK. Depends on scriptReferenceMachine.h.
#include "script/zukScriptTable.h"
#include "tests/support/scriptReferenceMachine.h"

using namespace scriptReference;

namespace scriptReference {

void ScriptOpPush(runContext& run, const refOp& op) {
    const parameter* a = ValueOperand(run, op.aMode, op.a);
    if (a == nullptr || !Push(*run.s, *run.t, *a)) return Fault(run);
    run.pc = op.next;
}

void ScriptOpPop(runContext& run, const refOp& op) {
    if (run.t->stack.empty()) return Fault(run);
    Charge(*run.s, -Cost(run.t->stack.back()));
    run.t->stack.pop_back();
    run.pc = op.next;
}

// The new thread waits at the next instruction with a copy of the stack and
// an empty call stack: a call stack saved at an earlier WAIT no longer
// matches the forking thread's position.
void ScriptOpFork(runContext& run, const refOp& op) {
    int32_t address = op.address;
    int32_t resume = op.next;
    int64_t bytes = 0;
    for (const parameter& value : run.t->stack) bytes += Cost(value);
    if (!Charge(*run.s, bytes)) return Fault(run);
    int32_t index = ScriptThreadCreate(run.scriptIndex);
    if (index < 0) {
        Charge(*run.s, -bytes);
        return Fault(run);
    }
    // The thread list grew: find the forking thread again.
    if (!Refresh(run)) return;
    scriptThread& forked = run.s->threads[static_cast<size_t>(index)];
    forked.waiting = true;
    forked.running = true;
    forked.resumeAddress = resume;
    forked.stack = run.t->stack;
    forked.frameBase = run.t->frameBase;
    run.pc = address;
    if (address < 0) Fault(run);
}

} // namespace scriptReference
