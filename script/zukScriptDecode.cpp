// Decoding of one instruction into a scriptOp, done the first time a run
// reaches its address. Every check that depends only on the code (operand
// shapes, immediates, jump targets) is made here; what a faulty instruction
// would fault on at run time becomes scriptOpInvalid. Depends on zukScriptMachine.h.
#include "script/zukScriptMachine.h"

namespace zukScriptInternal {

namespace {

enum opcode : uint8_t {
    opReturn = 0,
    opCall = 1,
    opNot = 5,
    opJump = 10,
    opJumpNotEqual = 11,
    opJumpLessEqual = 16,
    opMove = 17,
    opMod = 24,
    opPush = 25,
    opPop = 26,
    opCallApp = 31,
    opCallBuiltin = 32,
    opSetProperty = 33,
    opGetProperty = 34,
    opNop = 35,
    opWait = 36,
    opFork = 37,
};

struct decoder {
    script& s;
    int32_t pc;
    uint8_t byte;
    scriptOp& op;

    bool aSlot() const { return (byte & 0x40) != 0; }
    bool bSlot() const { return (byte & 0x80) != 0; }
    bool ok() const { return pc >= 0; }

    // Below the frame becomes above it with -n; -(-2147483648) is out of
    // every stack either way.
    void Slot(uint8_t& mode, int32_t& n) {
        uint8_t raw = 0;
        CodeSlotRef(s.code, pc, raw, n);
        mode = raw == scriptOperandBelowFrame || raw == scriptOperandAboveFrame
                   ? static_cast<uint8_t>(scriptOperandAboveFrame)
                   : static_cast<uint8_t>(scriptOperandSlot);
        if (raw == scriptOperandBelowFrame) n = n == INT32_MIN ? INT32_MAX : -n;
    }

    // A value operand: a slot reference when isSlot, else an immediate
    // kept in the constant pool.
    void Value(bool isSlot, uint8_t& mode, int32_t& n) {
        if (isSlot) {
            Slot(mode, n);
            return;
        }
        parameter value;
        CodeImmediate(s.code, pc, value);
        if (!ok()) return;
        mode = scriptOperandConstant;
        n = static_cast<int32_t>(s.decoded.constants.size());
        s.decoded.constants.push_back(std::move(value));
    }

    // A list cell's operands, read ahead for the run loop: the cell index
    // (a literal kept as a constant mode, else a slot) into bMode and k,
    // for SETPROPERTY the value into aMode and a, and the address after
    // them. The handler reads them again for any other object or outcome;
    // address -1 when they cannot be read.
    void Cell(bool set) {
        int32_t at = pc;
        uint8_t raw = 0;
        CodeSlotRef(s.code, pc, raw, op.k);
        if (raw == scriptOperandBelowFrame) op.k = op.k == INT32_MIN ? INT32_MAX : -op.k;
        if (raw == 3)
            op.bMode = scriptOperandConstant;
        else if (raw == scriptOperandBelowFrame || raw == scriptOperandAboveFrame)
            op.bMode = scriptOperandAboveFrame;
        if (set && ok() && raw <= 3) Value(aSlot(), op.aMode, op.a);
        op.address = ok() && raw <= 3 ? pc : -1;
        pc = at;
    }

    // A code address; a target outside the code is remembered as -1.
    void Address() {
        int32_t target = CodeInt(s.code, pc);
        op.address = target >= 0 && target < static_cast<int32_t>(s.code.size()) ? target : -1;
    }

    void Operands() {
        uint8_t code = byte & 0x3f;
        if (code == opCall || code == opJump || code == opFork) {
            Address();
        } else if (code == opNot) {
            if (!aSlot())
                pc = -1;
            else
                Slot(op.aMode, op.a);
        } else if (code >= opJumpNotEqual && code <= opJumpLessEqual) {
            Value(aSlot(), op.aMode, op.a);
            Value(bSlot(), op.bMode, op.b);
            Address();
        } else if (code >= opMove && code <= opMod) {
            Value(aSlot(), op.aMode, op.a);
            if (!bSlot())
                pc = -1;
            else
                Slot(op.bMode, op.b);
        } else if (code == opPush) {
            Value(aSlot(), op.aMode, op.a);
        } else if (code == opCallApp || code == opCallBuiltin) {
            op.b = CodeWord(s.code, pc);
        } else if (code == opSetProperty || code == opGetProperty) {
            op.b = CodeWord(s.code, pc);
            op.extra = CodeByte(s.code, pc);
            // The machine handles the order itself; other properties read
            // their own operands from here.
            if (code == opSetProperty && op.extra == scriptPropertyOrder)
                Value(aSlot(), op.aMode, op.a);
            else if (op.extra == scriptPropertyCell)
                Cell(code == opSetProperty);
            op.byte = byte;
        } else if (code != opReturn && code != opPop && code != opNop && code != opWait) {
            pc = -1;
        }
    }
};

// Targets outside the code fault however the instruction goes on, except
// FORK's, whose new thread is made first.
bool TargetFaults(uint8_t code, int32_t address) {
    bool jumps =
        code == opCall || code == opJump || (code >= opJumpNotEqual && code <= opJumpLessEqual);
    return jumps && address < 0;
}

// The integer constant of operand mode and n, when it is one.
bool IntConstant(const script& s, uint8_t mode, int32_t n, int32_t& value) {
    if (mode != scriptOperandConstant) return false;
    const parameter& c = s.decoded.constants[static_cast<size_t>(n)];
    value = c.intValue;
    return c.valueKind == scriptKindInt;
}

// The run loop's step for a decoded instruction: arithmetic and MOVE by
// operand A's shape, the conditional jumps with a slot A by B's shape.
uint8_t StepOf(const script& s, scriptOp& op) {
    uint8_t code = op.handler;
    if (code == opJump) return stepJump;
    if (code == opNop) return stepNop;
    if (code == opCall) return stepCall;
    if (code == opReturn) return stepReturn;
    if (code == opPush) return stepPush;
    if (code == opPop) return stepPop;
    if ((code == opGetProperty || code == opSetProperty) && op.extra == scriptPropertyCell &&
        op.address >= 0)
        return code == opGetProperty ? stepGetCell : stepSetCell;
    if (code >= opMove && code <= opMod) {
        uint8_t first = static_cast<uint8_t>(stepMoveK + 2 * (code - opMove));
        if (IntConstant(s, op.aMode, op.a, op.k)) return first;
        return op.aMode == scriptOperandConstant ? uint8_t{stepHandler} : uint8_t(first + 1);
    }
    if (code >= opJumpNotEqual && code <= opJumpLessEqual && op.aMode != scriptOperandConstant) {
        uint8_t first = static_cast<uint8_t>(stepJumpNotEqualK + 2 * (code - opJumpNotEqual));
        if (IntConstant(s, op.bMode, op.b, op.k)) return first;
        return op.bMode == scriptOperandConstant ? uint8_t{stepHandler} : uint8_t(first + 1);
    }
    return stepHandler;
}

// The op at an address of the code or its end; nullptr for any other.
const scriptOp* OpAt(script& s, int32_t address) {
    if (address < 0 || static_cast<size_t>(address) >= s.decoded.ops.size()) return nullptr;
    return s.decoded.ops.data() + address;
}

// Resolves op's step to its place in the run loop and its ways on to ops.
void Link(script& s, scriptOp& op) {
    op.label = StepLabel(op.step);
    op.nextOp = OpAt(s, op.next);
    op.jumpOp = OpAt(s, op.address);
}

// The step of the pair that op starts, when op and the next instruction
// make one; else op's own step. Both keep their own steps, so a jump to the
// second, a fault and the end of the steps go the unfused way.
uint8_t PairStep(script& s, scriptOp& op, uint8_t own);

// Decodes one instruction; with pair, also the next one when the two make a
// pair (the next is then decoded without looking further, so no chain of
// decoding runs through the code).
void DecodeAt(script& s, int32_t address, bool pair) {
    scriptOp& op = s.decoded.ops[static_cast<size_t>(address)];
    op = scriptOp();
    decoder d{s, address, s.code[static_cast<size_t>(address)], op};
    d.pc = address + 1;
    d.Operands();
    uint8_t code = d.byte & 0x3f;
    op.handler = d.ok() && !TargetFaults(code, op.address) ? code : scriptOpInvalid;
    op.next = d.pc;
    if (op.handler != scriptOpInvalid) {
        uint8_t own = StepOf(s, op);
        op.step = pair ? PairStep(s, op, own) : own;
    }
    Link(s, op);
}

uint8_t PairStep(script& s, scriptOp& op, uint8_t own) {
    if (own != stepMoveS && own != stepAddK) return own;
    if (op.next >= static_cast<int32_t>(s.code.size())) return own;
    scriptOp* second = &s.decoded.ops[static_cast<size_t>(op.next)];
    if (second->handler == scriptOpUndecoded) DecodeAt(s, op.next, false);
    uint8_t next = second->step;
    if (own == stepMoveS && next >= stepAddK && next <= stepModK && (next - stepAddK) % 2 == 0 &&
        second->bMode == op.bMode && second->b == op.b) {
        op.pairK = second->k;
        op.address = second->next;
        return static_cast<uint8_t>(stepMoveAdd + (next - stepAddK) / 2);
    }
    if (own == stepAddK && next >= stepJumpNotEqualK && next <= stepJumpLessEqualK &&
        (next - stepJumpNotEqualK) % 2 == 0 && second->aMode == op.bMode && second->a == op.b) {
        op.pairK = second->k;
        op.address = second->address;
        return static_cast<uint8_t>(stepAddJumpNotEqual + (next - stepJumpNotEqualK) / 2);
    }
    return own;
}

} // namespace

void Decode(script& s, int32_t address) { DecodeAt(s, address, true); }

} // namespace zukScriptInternal

scriptDecoded::scriptDecoded(const scriptDecoded& other) { *this = other; }

scriptDecoded& scriptDecoded::operator=(const scriptDecoded& other) {
    if (this == &other) return *this;
    ops = other.ops;
    constants = other.constants;
    const scriptOp* from = other.ops.data();
    auto rebase = [&](const scriptOp*& p) {
        if (p != nullptr) p = ops.data() + (p - from);
    };
    for (scriptOp& op : ops) {
        rebase(op.nextOp);
        rebase(op.jumpOp);
    }
    return *this;
}
