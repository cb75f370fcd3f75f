// The bytecode machine's inner parts, shared by its source files only: the
// state of one run, the operand access of the handlers, the code readers
// over bytes and the decoder. Depends on zukScriptState.h.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "script/zukScriptState.h"

namespace zukScriptInternal {

// One run of one thread. s and t point into the tables and are looked up
// again (Refresh) after anything that may move or remove them: a routine
// call, a property handler, FORK.
struct runContext {
    int32_t scriptIndex = 0;
    int32_t threadIndex = 0;
    int32_t scriptId = 0;
    int32_t threadId = 0;
    int32_t pc = 0;
    int32_t codeLength = 0;
    runData rd;
    script* s = nullptr;
    scriptThread* t = nullptr;
};

// Finds the run's script and thread again by their IDs; false (and
// pc := -1) when either is gone, which ends the run.
bool Refresh(runContext& run);

inline void Fault(runContext& run) { run.pc = -1; }

// The instruction's fields as a property handler receives them; a WAIT
// keeps them with the calls.
inline void HandOut(runData& rd, const scriptOp& op) {
    rd.opcode = op.handler;
    rd.operandASlot = (op.byte >> 6) & 1;
    rd.operandBSlot = (op.byte >> 7) & 1;
}

// The stack slot an operand names, nullptr when it is not on the stack.
inline parameter* SlotOperand(runContext& run, uint8_t mode, int32_t n) {
    int64_t slot = n;
    if (mode == scriptOperandAboveFrame) slot += run.t->frameBase;
    std::vector<parameter>& stack = run.t->stack;
    if (static_cast<uint64_t>(slot) >= stack.size()) return nullptr;
    return stack.data() + slot;
}

// The value of operand A or B: a constant or a slot.
inline const parameter* ValueOperand(runContext& run, uint8_t mode, int32_t n) {
    if (mode == scriptOperandConstant) return &run.s->decoded.constants[static_cast<size_t>(n)];
    return SlotOperand(run, mode, n);
}

// Code readers over bytes: each reads at pc and advances it, or sets
// pc := -1 when the bytes are not there or not valid.
uint8_t CodeByte(const std::vector<uint8_t>& code, int32_t& pc);
uint16_t CodeWord(const std::vector<uint8_t>& code, int32_t& pc);
int32_t CodeInt(const std::vector<uint8_t>& code, int32_t& pc);
// A slot reference or a cell index's mode and number, as an operand.
void CodeSlotRef(const std::vector<uint8_t>& code, int32_t& pc, uint8_t& mode, int32_t& n);
void CodeImmediate(const std::vector<uint8_t>& code, int32_t& pc, parameter& value);

// Decodes the instruction at address into the script's decoded ops, once.
void Decode(script& s, int32_t address);

using opHandler = void (*)(runContext& run, const scriptOp& op);

// The steps the run loop carries out itself, chosen at decode by opcode and
// operand shape: K when operand A (B for the jumps) is an integer constant,
// S when both are slots; in opcode order. Each does the integer case in place
// and hands any other to the opcode's handler.
enum runStep : uint8_t {
    stepHandler = 0,
    stepEnd, // after the last address
    stepJump,
    stepNop,
    stepCall,
    stepReturn,
    stepPush,
    stepPop,
    stepGetCell, // a list's cell, when the object is a list
    stepSetCell,
    stepMoveK,
    stepMoveS,
    stepAddK,
    stepAddS,
    stepSubK,
    stepSubS,
    stepAndK,
    stepAndS,
    stepOrK,
    stepOrS,
    stepMulK,
    stepMulS,
    stepDivK,
    stepDivS,
    stepModK,
    stepModS,
    stepJumpNotEqualK,
    stepJumpNotEqualS,
    stepJumpEqualK,
    stepJumpEqualS,
    stepJumpGreaterEqualK,
    stepJumpGreaterEqualS,
    stepJumpLessK,
    stepJumpLessS,
    stepJumpGreaterK,
    stepJumpGreaterS,
    stepJumpLessEqualK,
    stepJumpLessEqualS,
    // MOVE of a slot into t, then OP k,t: by OP, in opcode order.
    stepMoveAdd,
    stepMoveSub,
    stepMoveAnd,
    stepMoveOr,
    stepMoveMul,
    stepMoveDiv,
    stepMoveMod,
    // ADD k,i, then a conditional jump on i against a constant: by jump.
    stepAddJumpNotEqual,
    stepAddJumpEqual,
    stepAddJumpGreaterEqual,
    stepAddJumpLess,
    stepAddJumpGreater,
    stepAddJumpLessEqual,
    runStepCount,
};

// Runs from run.pc until the thread ends, faults, waits or the steps run out.
void RunSteps(runContext& run);

// Where the run loop carries out a step (nullptr when it dispatches by switch).
const void* StepLabel(uint8_t step);

// The handler of each opcode and of the two markers.
extern const std::array<opHandler, 66> scriptHandlers;

inline int32_t Wrap(uint32_t value) { return static_cast<int32_t>(value); }

// Integer DIV and MOD: by 0 they give 0.
inline int32_t Quotient(int32_t d, int32_t a) {
    if (a == 0) return 0;
    // -2147483648 / -1 does not fit: it stays -2147483648.
    if (a == -1) return Wrap(0u - static_cast<uint32_t>(d));
    return d / a;
}

inline int32_t Remainder(int32_t d, int32_t a) { return a == 0 || a == -1 ? 0 : d % a; }

// One handler per opcode. Each leaves run.pc at the next instruction to run
// or -1 (fault or end). Handlers that call out read op first: the call may
// move the table that holds it.
void ScriptOpReturn(runContext& run, const scriptOp& op);
void ScriptOpCall(runContext& run, const scriptOp& op);
void ScriptOpNot(runContext& run, const scriptOp& op);
void ScriptOpJump(runContext& run, const scriptOp& op);
void ScriptOpJumpNotEqual(runContext& run, const scriptOp& op);
void ScriptOpJumpEqual(runContext& run, const scriptOp& op);
void ScriptOpJumpGreaterEqual(runContext& run, const scriptOp& op);
void ScriptOpJumpLess(runContext& run, const scriptOp& op);
void ScriptOpJumpGreater(runContext& run, const scriptOp& op);
void ScriptOpJumpLessEqual(runContext& run, const scriptOp& op);
void ScriptOpMove(runContext& run, const scriptOp& op);
void ScriptOpAdd(runContext& run, const scriptOp& op);
void ScriptOpSub(runContext& run, const scriptOp& op);
void ScriptOpAnd(runContext& run, const scriptOp& op);
void ScriptOpOr(runContext& run, const scriptOp& op);
void ScriptOpMul(runContext& run, const scriptOp& op);
void ScriptOpDiv(runContext& run, const scriptOp& op);
void ScriptOpMod(runContext& run, const scriptOp& op);
void ScriptOpPush(runContext& run, const scriptOp& op);
void ScriptOpPop(runContext& run, const scriptOp& op);
void ScriptOpCallApp(runContext& run, const scriptOp& op);
void ScriptOpCallBuiltin(runContext& run, const scriptOp& op);
void ScriptOpSetProperty(runContext& run, const scriptOp& op);
void ScriptOpGetProperty(runContext& run, const scriptOp& op);
void ScriptOpNop(runContext& run, const scriptOp& op);
void ScriptOpWait(runContext& run, const scriptOp& op);
void ScriptOpFork(runContext& run, const scriptOp& op);

} // namespace zukScriptInternal
