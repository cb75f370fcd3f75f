// The reference machine: readers of the operands in code bytes, all numbers
// little-endian. Depends on scriptReferenceMachine.h.
#include "tests/support/scriptReferenceMachine.h"

namespace scriptReference {

namespace {

// True when count bytes lie at pc; else pc := -1.
bool Has(const std::vector<uint8_t>& code, int32_t& pc, int64_t count) {
    // A negative pc fails here too, so after one failed read the later reads of a chain fail as
    // well. The sum is 64-bit and can't overflow. With 10 bytes, a read of 4 passes at pc 6 and
    // fails at 7.
    if (pc >= 0 && pc + count <= static_cast<int64_t>(code.size())) return true;
    pc = -1;
    return false;
}

} // namespace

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

// Takes five bytes. When the mode byte is missing, pc is already -1 and CodeInt gives 0, so one
// check of pc afterwards covers both.
void CodeSlotRef(const std::vector<uint8_t>& code, int32_t& pc, uint8_t& mode, int32_t& n) {
    mode = CodeByte(code, pc);
    n = CodeInt(code, pc);
}

void CodeImmediate(const std::vector<uint8_t>& code, int32_t& pc, parameter& value) {
    value = parameter();
    uint8_t type = CodeByte(code, pc);
    // The 0 of a failed read must not be taken for a kind byte.
    if (pc < 0) return;
    if (type == scriptKindInt) {
        value.intValue = CodeInt(code, pc);
    } else if (type == scriptKindBool) {
        uint8_t b = CodeByte(code, pc);
        if (b > 1) pc = -1;
        value.valueKind = scriptKindBool;
        value.boolValue = b == 1;
    } else if (type == scriptKindString) {
        uint8_t length = CodeByte(code, pc);
        // The length is one byte, so a text has at most 255 bytes. When it is cut short, value
        // stays the default parameter.
        if (!Has(code, pc, length)) return;
        value.valueKind = scriptKindString;
        value.stringValue.assign(std::string_view(
            reinterpret_cast<const char*>(&code[static_cast<size_t>(pc)]), length));
        pc += length;
    } else {
        pc = -1;
    }
}

} // namespace scriptReference
