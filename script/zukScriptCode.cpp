// Readers of the operands in a script's code: over bytes for the decoder,
// and by script index for the property handlers that read their own
// operands. All numbers are little-endian. Depends on zukScriptMachine.h.
#include "script/zukScriptCode.h"
#include "script/zukScriptMachine.h"
#include "script/zukScriptTable.h"

namespace zukScriptInternal {

namespace {

// True when count bytes lie at pc; else pc := -1.
bool Has(const std::vector<uint8_t>& code, int32_t& pc, int64_t count) {
    // A pc of -1 fails here again, so one failure makes all later reads fail too and callers can
    // chain reads and test pc once. The sum is 64-bit and cannot overflow. With 10 bytes of code
    // and pc 8, two bytes pass and four do not.
    if (pc >= 0 && pc + count <= static_cast<int64_t>(code.size())) return true;
    pc = -1;
    return false;
}

} // namespace

// A failed read returns 0, which is also a valid byte; only a pc of -1 tells them apart. The same
// holds for CodeWord and CodeInt.
uint8_t CodeByte(const std::vector<uint8_t>& code, int32_t& pc) {
    if (!Has(code, pc, 1)) return 0;
    return code[static_cast<size_t>(pc++)];
}

uint16_t CodeWord(const std::vector<uint8_t>& code, int32_t& pc) {
    if (!Has(code, pc, 2)) return 0;
    uint16_t value = UtilLoad16(&code[static_cast<size_t>(pc)]);
    pc += 2;
    return value;
}

int32_t CodeInt(const std::vector<uint8_t>& code, int32_t& pc) {
    if (!Has(code, pc, 4)) return 0;
    int32_t value = static_cast<int32_t>(UtilLoad32(&code[static_cast<size_t>(pc)]));
    pc += 4;
    return value;
}

// A slot reference takes five bytes: the mode, then a 32-bit number. If the mode cannot be read,
// the number fails as well, so testing pc afterwards covers both.
void CodeSlotRef(const std::vector<uint8_t>& code, int32_t& pc, uint8_t& mode, int32_t& n) {
    mode = CodeByte(code, pc);
    n = CodeInt(code, pc);
}

void CodeImmediate(const std::vector<uint8_t>& code, int32_t& pc, parameter& value) {
    // Clears what the caller's value held before, so the fields of the other kinds are at their
    // defaults.
    value = parameter();
    uint8_t type = CodeByte(code, pc);
    // Needed because a failed read returns 0, which equals scriptKindInt and would be taken for a
    // number.
    if (pc < 0) return;
    if (type == scriptKindInt) {
        value.intValue = CodeInt(code, pc);
    } else if (type == scriptKindBool) {
        uint8_t b = CodeByte(code, pc);
        // Only 0 and 1 are accepted as a bool; another byte marks the whole operand as unreadable.
        if (b > 1) pc = -1;
        value.valueKind = scriptKindBool;
        value.boolValue = b == 1;
    } else if (type == scriptKindString) {
        // The length is a single byte, so a text constant holds at most 255 bytes.
        uint8_t length = CodeByte(code, pc);
        if (!Has(code, pc, length)) return;
        value.valueKind = scriptKindString;
        value.stringValue.assign(std::string_view(
            reinterpret_cast<const char*>(&code[static_cast<size_t>(pc)]), length));
        pc += length;
    } else {
        pc = -1;
    }
}

} // namespace zukScriptInternal

using namespace zukScriptInternal;

namespace {

// Has static lifetime so that CodeOf can return a reference to it.
const std::vector<uint8_t> noCode;

// The script's code; none for a bad index, so every read fails.
const std::vector<uint8_t>& CodeOf(int32_t scriptIndex) {
    script* s = ScriptAt(scriptIndex);
    return s != nullptr ? s->code : noCode;
}

// The slot a mode and number name for a frame base: mode 1 below it, mode 2
// above it, else absolute; -1 when beyond int32.
int32_t SlotFor(uint8_t mode, int32_t n, int32_t frameBase) {
    // Worked out in 64 bits so that the range test sees the true result. With frame base 10 and n
    // = 3, mode 1 gives slot 7, mode 2 gives 13 and mode 0 gives 3.
    int64_t slot = n;
    if (mode == scriptOperandBelowFrame)
        slot = static_cast<int64_t>(frameBase) - n;
    else if (mode == scriptOperandAboveFrame)
        slot = static_cast<int64_t>(frameBase) + n;
    return slot >= INT32_MIN && slot <= INT32_MAX ? static_cast<int32_t>(slot) : -1;
}

// A missing thread counts as frame base 0.
int32_t FrameBaseOf(int32_t scriptIndex, int32_t threadIndex) {
    scriptThread* t = ScriptThreadAt(scriptIndex, threadIndex);
    return t != nullptr ? t->frameBase : 0;
}

// Reads the slot into value; pc := -1 when it is not on the stack.
void ReadSlotValue(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, int32_t slot,
                   parameter& value) {
    bool ok = false;
    // The stack reports failure through ok; it is turned into a pc of -1 so that callers have one
    // error signal to test.
    ScriptStackRead(scriptIndex, threadIndex, slot, ok, value);
    if (!ok) pc = -1;
}

} // namespace

// The ScriptCodeRead functions for single values write their result only on success; after a
// failure the caller's variable keeps its old value and pc is -1.
void ScriptCodeReadByte(int32_t scriptIndex, int32_t& pc, uint8_t& result) {
    uint8_t value = CodeByte(CodeOf(scriptIndex), pc);
    if (pc >= 0) result = value;
}

void ScriptCodeReadInt(int32_t scriptIndex, int32_t& pc, int32_t& result) {
    int32_t value = CodeInt(CodeOf(scriptIndex), pc);
    if (pc >= 0) result = value;
}

void ScriptCodeReadWord(int32_t scriptIndex, int32_t& pc, uint16_t& result) {
    uint16_t value = CodeWord(CodeOf(scriptIndex), pc);
    if (pc >= 0) result = value;
}

void ScriptCodeReadString(int32_t scriptIndex, int32_t& pc, std::string& result) {
    const std::vector<uint8_t>& code = CodeOf(scriptIndex);
    uint8_t length = CodeByte(code, pc);
    if (pc < 0 || !Has(code, pc, length)) return;
    result.assign(reinterpret_cast<const char*>(&code[static_cast<size_t>(pc)]), length);
    pc += length;
}

void ScriptCodeReadOpcode(int32_t scriptIndex, int32_t& pc, runData& rd) {
    uint8_t byte = CodeByte(CodeOf(scriptIndex), pc);
    if (pc < 0) return;
    // One byte carries three fields: the low six bits are the opcode, bit 6 marks operand A as a
    // slot and bit 7 operand B. 0x45 gives opcode 5 with A a slot and B an immediate.
    rd.opcode = byte & 0x3f;
    rd.operandASlot = (byte >> 6) & 1;
    rd.operandBSlot = (byte >> 7) & 1;
}

void ScriptCodeReadImmediate(int32_t scriptIndex, int32_t& pc, parameter& result) {
    // Decoded into a local first, because CodeImmediate clears its target before it knows whether
    // the operand is readable.
    parameter value;
    CodeImmediate(CodeOf(scriptIndex), pc, value);
    if (pc >= 0) result = std::move(value);
}

void ScriptCodeReadSlot(int32_t scriptIndex, int32_t& pc, int32_t frameBase, int32_t& slot) {
    uint8_t mode = 0;
    int32_t n = 0;
    CodeSlotRef(CodeOf(scriptIndex), pc, mode, n);
    if (pc >= 0) slot = SlotFor(mode, n, frameBase);
}

void ScriptCodeReadValue(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, bool isSlot,
                         parameter& value) {
    // The flag comes from the opcode byte, not from the operand, so it must match the instruction
    // being read or the bytes are misread.
    if (!isSlot) {
        ScriptCodeReadImmediate(scriptIndex, pc, value);
        return;
    }
    int32_t slot = -1;
    ScriptCodeReadSlot(scriptIndex, pc, FrameBaseOf(scriptIndex, threadIndex), slot);
    if (pc >= 0) ReadSlotValue(scriptIndex, threadIndex, pc, slot, value);
}

void ScriptCodeReadCompare(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, const runData& rd,
                           parameter& a, parameter& b, int32_t& address) {
    // The order of the reads is the layout of the code: operand A, operand B, then the jump
    // address. Each read moves pc to the start of the next.
    ScriptCodeReadValue(scriptIndex, threadIndex, pc, rd.operandASlot == 1, a);
    ScriptCodeReadValue(scriptIndex, threadIndex, pc, rd.operandBSlot == 1, b);
    int32_t target = CodeInt(CodeOf(scriptIndex), pc);
    if (pc < 0) return;
    // A jump must land inside the code: with 100 bytes, 0 to 99 are accepted. On failure address
    // is unchanged, though a and b may already be filled.
    if (target < 0 || target >= static_cast<int32_t>(CodeOf(scriptIndex).size()))
        pc = -1;
    else
        address = target;
}

void ScriptCodeReadIndex(int32_t scriptIndex, int32_t threadIndex, int32_t& pc, int32_t& index) {
    uint8_t mode = 0;
    int32_t n = 0;
    CodeSlotRef(CodeOf(scriptIndex), pc, mode, n);
    if (pc < 0) return;
    // Mode 3 exists only for indices: the number itself is the index and no stack slot is read.
    if (mode == 3) {
        index = n;
        return;
    }
    // Must come before SlotFor, which would treat an unknown mode as an absolute slot.
    if (mode > 2) {
        pc = -1;
        return;
    }
    // Mode 0 is an absolute slot here, like any other mode byte of a slot reference.
    parameter value;
    ReadSlotValue(scriptIndex, threadIndex, pc,
                  SlotFor(mode, n, FrameBaseOf(scriptIndex, threadIndex)), value);
    // The slot may hold another kind than a number, so it goes through the runtime's conversion.
    if (pc >= 0) index = ScriptParamToInt(value);
}
