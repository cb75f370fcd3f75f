// The reference script machine: the runtime's machine as it was before it
// was rebuilt for speed, kept to check the new one against (fuzzScriptDiff).
// It runs on the runtime's own tables. Depends on zukScriptState.h.
#pragma once

#include <cstdint>
#include <vector>

#include "script/zukScriptRecords.h"
#include "script/zukScriptState.h"

namespace scriptReference {

using zukScriptInternal::Charge;
using zukScriptInternal::Cost;
using zukScriptInternal::Push;
using zukScriptInternal::unit;

enum refOperandMode : uint8_t {
    refOperandSlot = 0,
    refOperandBelowFrame = 1,
    refOperandAboveFrame = 2,
    refOperandConstant = 3,
};

// The decoded instruction at one code address, decoded the first time a
// run reaches it.
struct refOp {
    uint8_t handler = 0; // an opcode, or one of the two markers below
    uint8_t aMode = 0;
    uint8_t bMode = 0;
    uint8_t extra = 0;   // property number of GET/SETPROPERTY
    int32_t a = 0;       // operand A: slot number or constant index; the
                         // instruction byte of a property handed out
    int32_t b = 0;       // operand B, or the routine / object number
    int32_t address = 0; // jump, call or fork target
    int32_t next = 0;    // address after the instruction
};

constexpr uint8_t refOpUndecoded = 64; // not reached yet
constexpr uint8_t refOpInvalid = 65;   // faults whenever it runs

struct refDecoded {
    std::vector<refOp> ops;           // one per code address
    std::vector<parameter> constants; // immediates of decoded instructions
};

// The decoded code of a script, kept here by script ID.
refDecoded& DecodedOf(const script& s);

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
    refDecoded* d = nullptr;
};

// Finds the run's script and thread again by their IDs; false (and
// pc := -1) when either is gone, which ends the run.
bool Refresh(runContext& run);

inline void Fault(runContext& run) { run.pc = -1; }

// The stack slot an operand names, nullptr when it is not on the stack.
inline parameter* SlotOperand(runContext& run, uint8_t mode, int32_t n) {
    int64_t slot = n;
    if (mode == refOperandBelowFrame)
        slot = static_cast<int64_t>(run.t->frameBase) - n;
    else if (mode == refOperandAboveFrame)
        slot = static_cast<int64_t>(run.t->frameBase) + n;
    std::vector<parameter>& stack = run.t->stack;
    if (static_cast<uint64_t>(slot) >= stack.size()) return nullptr;
    return stack.data() + slot;
}

// The value of operand A or B: a constant or a slot.
inline const parameter* ValueOperand(runContext& run, uint8_t mode, int32_t n) {
    if (mode == refOperandConstant) return &run.d->constants[static_cast<size_t>(n)];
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
void Decode(script& s, refDecoded& decoded, int32_t address);

using opHandler = void (*)(runContext& run, const refOp& op);

// One handler per opcode. Each leaves run.pc at the next instruction to run
// or -1 (fault or end). Handlers that call out read op first: the call may
// move the table that holds it.
void ScriptOpReturn(runContext& run, const refOp& op);
void ScriptOpCall(runContext& run, const refOp& op);
void ScriptOpNot(runContext& run, const refOp& op);
void ScriptOpJump(runContext& run, const refOp& op);
void ScriptOpJumpNotEqual(runContext& run, const refOp& op);
void ScriptOpJumpEqual(runContext& run, const refOp& op);
void ScriptOpJumpGreaterEqual(runContext& run, const refOp& op);
void ScriptOpJumpLess(runContext& run, const refOp& op);
void ScriptOpJumpGreater(runContext& run, const refOp& op);
void ScriptOpJumpLessEqual(runContext& run, const refOp& op);
void ScriptOpMove(runContext& run, const refOp& op);
void ScriptOpAdd(runContext& run, const refOp& op);
void ScriptOpSub(runContext& run, const refOp& op);
void ScriptOpAnd(runContext& run, const refOp& op);
void ScriptOpOr(runContext& run, const refOp& op);
void ScriptOpMul(runContext& run, const refOp& op);
void ScriptOpDiv(runContext& run, const refOp& op);
void ScriptOpMod(runContext& run, const refOp& op);
void ScriptOpPush(runContext& run, const refOp& op);
void ScriptOpPop(runContext& run, const refOp& op);
void ScriptOpCallApp(runContext& run, const refOp& op);
void ScriptOpCallBuiltin(runContext& run, const refOp& op);
void ScriptOpSetProperty(runContext& run, const refOp& op);
void ScriptOpGetProperty(runContext& run, const refOp& op);
void ScriptOpNop(runContext& run, const refOp& op);
void ScriptOpWait(runContext& run, const refOp& op);
void ScriptOpFork(runContext& run, const refOp& op);

// The entry points, as ScriptThreadStart and ScriptThreadResume.
void RefThreadStart(int32_t scriptIndex, int32_t threadIndex, int32_t address);
void RefThreadResume(int32_t scriptId, int32_t threadId);
// Forgets every decoded script.
void RefMachineReset();

} // namespace scriptReference
