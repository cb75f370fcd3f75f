// Handlers of NOT, MOVE and the arithmetic and logic instructions. The
// destination's kind decides how each computes; integers wrap at 32 bits.
// Depends on zukScriptMachine.h.
#include <charconv>
#include <string_view>

#include "script/zukScriptMachine.h"

using namespace zukScriptInternal;

namespace {

// Integers, the usual case, are read straight from the field; every other kind is converted by
// ScriptParamToInt.
int32_t IntOf(const parameter& p) {
    return p.valueKind == scriptKindInt ? p.intValue : ScriptParamToInt(p);
}

// Operand A and destination B; false (fault) when either is not there.
bool Operands(runContext& run, const scriptOp& op, const parameter*& a, parameter*& d) {
    // Both pointers lead into the script's tables and may name the same slot, so a handler must
    // expect a write through d to change what a points at.
    a = ValueOperand(run, op.aMode, op.a);
    d = SlotOperand(run, op.bMode, op.b);
    if (a != nullptr && d != nullptr) return true;
    Fault(run);
    return false;
}

// Replaces a string destination's text, charged to the budget.
void SetText(runContext& run, const scriptOp& op, parameter& d, const char* text) {
    std::string_view value(text);
    // Only the change in length is charged, before the text is replaced: "TRUE" to "FALSE" costs
    // 1, the way back returns 1. A refused charge faults with the old text still in place.
    if (!Charge(*run.s,
                static_cast<int64_t>(value.size()) - static_cast<int64_t>(d.stringValue.size())))
        return Fault(run);
    d.stringValue.assign(value);
    run.pc = op.next;
}

// Logic results stored in a string use upper case, while TextOf spells an appended boolean in
// lower case.
const char* TruthText(bool value) { return value ? "TRUE" : "FALSE"; }

// The text of a value without making a string: into buffer for integers.
std::string_view TextOf(const parameter& p, char (&buffer)[16]) {
    // The result is a view into p or into buffer, so it must be used before either changes or goes
    // out of scope.
    if (p.valueKind == scriptKindString) return p.stringValue;
    if (p.valueKind == scriptKindBool) return p.boolValue ? "true" : "false";
    // The longest integer, -2147483648, takes 11 characters, so 16 always suffice. No terminator
    // is written; the length comes from result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, p.intValue);
    return std::string_view(buffer, static_cast<size_t>(result.ptr - buffer));
}

void AppendText(runContext& run, const scriptOp& op, parameter& d, const parameter& a) {
    // ADD on a string joins: "ab" plus the integer 12 gives "ab12".
    char buffer[16];
    // Appending a text to itself reads a copy.
    std::string self = &a == &d ? d.stringValue : std::string();
    std::string_view text = &a == &d ? std::string_view(self) : TextOf(a, buffer);
    int64_t length = static_cast<int64_t>(d.stringValue.size() + text.size());
    // The length limit is tested first, so a text that would grow too long faults without being
    // charged. Only the added bytes are charged, as the rest of d is already paid for.
    if (length > scriptMaxTextLength || !Charge(*run.s, static_cast<int64_t>(text.size())))
        return Fault(run);
    d.stringValue.append(text);
    run.pc = op.next;
}

// Removes text(A) from the end of d, but only when its first occurrence is there.
void CutText(runContext& run, const scriptOp& op, parameter& d, const parameter& a) {
    char buffer[16];
    // A text cut from itself matches at 0 over its full length, so d ends empty.
    std::string self = &a == &d ? d.stringValue : std::string();
    std::string_view text = &a == &d ? std::string_view(self) : TextOf(a, buffer);
    // An empty text counts as not found. Since find gives the first occurrence, "xyab" less "ab"
    // becomes "xy" (2 + 2 = 4), but "abcab" less "ab" stays whole, as 0 + 2 is not 5.
    size_t at = text.empty() ? std::string::npos : d.stringValue.find(text);
    if (at != std::string::npos && at + text.size() == d.stringValue.size()) {
        Charge(*run.s, -static_cast<int64_t>(text.size()));
        d.stringValue.resize(at);
    }
    // Finding nothing to cut is no fault; the run simply goes on.
    run.pc = op.next;
}

// The arithmetic table for any kinds: the integer and boolean results by
// function, the string result by its own rule.
template <typename IntOp, typename BoolOp, typename TextOp>
[[gnu::noinline]] void AnyKinds(runContext& run, const scriptOp& op, IntOp intOp, BoolOp boolOp,
                                TextOp textOp) {
    const parameter* a = nullptr;
    parameter* d = nullptr;
    if (!Operands(run, op, a, d)) return;
    // The destination keeps its kind, and A is converted to suit it.
    if (d->valueKind == scriptKindInt) {
        d->intValue = intOp(d->intValue, IntOf(*a));
    } else if (d->valueKind == scriptKindBool) {
        d->boolValue = boolOp(*d, *a);
    } else {
        // The text rule sets run.pc itself; falling through to the line below would overwrite the
        // -1 of a refused charge.
        return textOp(run, op, *d, *a);
    }
    run.pc = op.next;
}

// Two integers are the common case and take the short way.
template <typename IntOp, typename BoolOp, typename TextOp>
void Arithmetic(runContext& run, const scriptOp& op, IntOp intOp, BoolOp boolOp, TextOp textOp) {
    const parameter* a = ValueOperand(run, op.aMode, op.a);
    parameter* d = SlotOperand(run, op.bMode, op.b);
    // One comparison covers both kinds. It relies on scriptKindInt being 0, because only then does
    // the OR equal it solely for two integers.
    if (a != nullptr && d != nullptr && (a->valueKind | d->valueKind) == scriptKindInt) {
        d->intValue = intOp(d->intValue, a->intValue);
        run.pc = op.next;
        return;
    }
    // Absent operands end up here as well: the lookup is repeated by Operands, which faults.
    AnyKinds(run, op, intOp, boolOp, textOp);
}

// For booleans DIV and MOD divide nothing, so a zero operand needs no case of its own: it just
// gives false.
bool BothNonZero(const parameter& d, const parameter& a) { return IntOf(a) != 0 && IntOf(d) != 0; }

// MUL, DIV and MOD have no meaning for a text; they empty it and its bytes go back to the budget.
void TextEmpty(runContext& run, const scriptOp& op, parameter& d, const parameter&) {
    SetText(run, op, d, "");
}

} // namespace

namespace zukScriptInternal {

void ScriptOpNot(runContext& run, const scriptOp& op) {
    // NOT has one operand, read and written in place, so it must be a slot and is taken from the A
    // fields.
    parameter* d = SlotOperand(run, op.aMode, op.a);
    if (d == nullptr) return Fault(run);
    // Integers are inverted bit by bit (0 becomes -1, 5 becomes -6), booleans logically; a string
    // becomes the text of its opposite truth value.
    if (d->valueKind == scriptKindInt)
        d->intValue = ~d->intValue;
    else if (d->valueKind == scriptKindBool)
        d->boolValue = !d->boolValue;
    else
        return SetText(run, op, *d, TruthText(!ScriptParamToBool(*d)));
    run.pc = op.next;
}

void ScriptOpMove(runContext& run, const scriptOp& op) {
    const parameter* a = nullptr;
    parameter* d = nullptr;
    if (!Operands(run, op, a, d)) return;
    // Without text on either side the three plain fields suffice, with no string copy and no
    // charge. A destination that still holds text, whatever its kind, takes the full copy below so
    // that the text is replaced.
    if (a->valueKind != scriptKindString && d->valueKind != scriptKindString &&
        d->stringValue.empty()) {
        // Unlike arithmetic, MOVE gives the destination the kind of its source.
        d->valueKind = a->valueKind;
        d->intValue = a->intValue;
        d->boolValue = a->boolValue;
    } else if (a != d) {
        // The difference in cost is charged before the copy, so a refusal leaves the destination
        // unchanged. Moving a slot onto itself skips both.
        if (!Charge(*run.s, Cost(*a) - Cost(*d))) return Fault(run);
        *d = *a;
    }
    run.pc = op.next;
}

void ScriptOpAdd(runContext& run, const scriptOp& op) {
    Arithmetic(
        run, op,
        [](int32_t d, int32_t a) {
            // Unsigned arithmetic makes the wrap well defined: 2147483647 + 1 gives -2147483648,
            // where a signed sum would be undefined behaviour.
            return Wrap(static_cast<uint32_t>(d) + static_cast<uint32_t>(a));
        },
        [](const parameter& d, const parameter& a) {
            // The wrapped sum decides, not either operand alone: 1 and -1 add up to 0 and give
            // false.
            return static_cast<uint32_t>(IntOf(d)) + static_cast<uint32_t>(IntOf(a)) != 0;
        },
        AppendText);
}

void ScriptOpSub(runContext& run, const scriptOp& op) {
    Arithmetic(
        run, op,
        [](int32_t d, int32_t a) {
            return Wrap(static_cast<uint32_t>(d) - static_cast<uint32_t>(a));
        },
        [](const parameter& d, const parameter& a) {
            // False exactly when both operands convert to the same integer.
            return static_cast<uint32_t>(IntOf(d)) - static_cast<uint32_t>(IntOf(a)) != 0;
        },
        CutText);
}

void ScriptOpAnd(runContext& run, const scriptOp& op) {
    Arithmetic(
        run, op, [](int32_t d, int32_t a) { return d & a; },
        [](const parameter& d, const parameter& a) { return d.boolValue && ScriptParamToBool(a); },
        [](runContext& r, const scriptOp& o, parameter& d, const parameter& a) {
            // Both operands are read for their truth before SetText replaces d, so A may be the
            // same slot.
            SetText(r, o, d, TruthText(ScriptParamToBool(d) && ScriptParamToBool(a)));
        });
}

void ScriptOpOr(runContext& run, const scriptOp& op) {
    Arithmetic(
        run, op, [](int32_t d, int32_t a) { return d | a; },
        [](const parameter& d, const parameter& a) { return d.boolValue || ScriptParamToBool(a); },
        [](runContext& r, const scriptOp& o, parameter& d, const parameter& a) {
            SetText(r, o, d, TruthText(ScriptParamToBool(d) || ScriptParamToBool(a)));
        });
}

void ScriptOpMul(runContext& run, const scriptOp& op) {
    Arithmetic(
        run, op,
        [](int32_t d, int32_t a) {
            // The low 32 bits are kept: 65536 * 65536 gives 0.
            return Wrap(static_cast<uint32_t>(d) * static_cast<uint32_t>(a));
        },
        [](const parameter& d, const parameter& a) {
            return static_cast<uint32_t>(IntOf(d)) * static_cast<uint32_t>(IntOf(a)) != 0;
        },
        TextEmpty);
}

void ScriptOpDiv(runContext& run, const scriptOp& op) {
    // The destination is the dividend and the quotient is cut toward zero: -7 DIV 2 gives -3.
    Arithmetic(run, op, Quotient, BothNonZero, TextEmpty);
}

void ScriptOpMod(runContext& run, const scriptOp& op) {
    // The remainder takes the sign of the destination: -7 MOD 2 gives -1.
    Arithmetic(run, op, Remainder, BothNonZero, TextEmpty);
}

} // namespace zukScriptInternal
