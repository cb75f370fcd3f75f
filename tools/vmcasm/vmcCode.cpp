// The code section: labels, instructions and their operands, raw bytes.
// An instruction's slot bits follow from the shapes of its operands.
#include "framework/zukUtilities.h"
#include "tools/vmcasm/vmcProgram.h"
#include "tools/vmcasm/vmcTables.h"

namespace vmc {

namespace {

// Encodes code lines one at a time onto the end of the program's code. CodeLine records a leading
// label, finds the instruction and hands the remaining tokens to an encoder, which takes them from
// left to right. Operand bytes gather in a body of their own while slot operands add bits to the
// instruction byte, and Encode writes both once the whole line has been accepted. An address given
// by name is written as 0 with a fixup, which ResolveLabels fills in after the last line, so code
// can jump forward.
constexpr uint8_t slotA = 0x40;
// Both bits are added to the opcode, so a table opcode must leave them clear: 0x05 with slots for
// A and B becomes 0xC5.
constexpr uint8_t slotB = 0x80;

// One instruction being encoded: its byte, the bytes after it, its tokens.
struct encoder {
    program& p;
    const sourceLine& line;
    std::string& error;
    std::vector<token> args;
    // Index of the first operand not yet taken; Encode compares it with the count to find
    // leftovers.
    size_t next = 0;
    // Opcode plus slot bits. It is complete only when the operands have been read, which is why it
    // is kept apart from body.
    uint8_t byte = 0;
    byteWriter body;

    bool Fail(const std::string& message) {
        error = Where(line) + message;
        return false;
    }

    const token* Take() { return next < args.size() ? &args[next++] : nullptr; }

    bool Number(const token& t, int32_t& value) { return !t.quoted && ParseNumber(t.text, value); }

    // "[n]", "[fb-n]" or "[fb+n]": mode byte and number.
    bool Slot(const token& t, uint8_t& mode, int32_t& n) {
        // Three characters is the shortest slot, as in "[0]".
        if (t.quoted || t.text.size() < 3 || t.text.front() != '[' || t.text.back() != ']')
            return false;
        std::string inside = t.text.substr(1, t.text.size() - 2);
        std::string upper = UtilUpperCase(inside);
        mode = 0;
        // "[fb-4]" gives mode 1 and number 4, "[fb+4]" mode 2 and 4, "[4]" mode 0 and 4. The
        // prefix is three characters long and is cut off before the number is parsed.
        if (upper.rfind("FB-", 0) == 0 || upper.rfind("FB+", 0) == 0) {
            mode = upper[2] == '-' ? 1 : 2;
            inside = inside.substr(3);
        }
        return ParseNumber(inside, n);
    }

    // Looks at the opening bracket alone, so a malformed "[12" is reported as a bad slot and not
    // tried as a value.
    bool IsSlot(const token& t) { return !t.quoted && !t.text.empty() && t.text.front() == '['; }

    bool WriteSlot(const token& t) {
        uint8_t mode = 0;
        int32_t n = 0;
        if (!Slot(t, mode, n)) return Fail("bad slot \"" + t.text + "\"");
        body.u8(mode).u32(static_cast<uint32_t>(n));
        return true;
    }

    // The first byte tells the kind: 0 a 32-bit number, 1 a boolean, 2 a text. Quoted tokens are
    // tested first, so "true" in quotes stays a text.
    bool WriteImmediate(const token& t) {
        if (t.quoted) {
            // The length has to fit the single byte written before the characters.
            if (t.text.size() > 255) return Fail("text longer than 255 bytes");
            body.u8(2).u8(static_cast<uint32_t>(t.text.size())).text(t.text);
            return true;
        }
        std::string word = UtilUpperCase(t.text);
        if (word == "TRUE" || word == "FALSE") {
            body.u8(1).u8(word == "TRUE");
            return true;
        }
        int32_t value = 0;
        if (!Number(t, value)) return Fail("value expected, not \"" + t.text + "\"");
        body.u8(0).u32(static_cast<uint32_t>(value));
        return true;
    }

    // Operand A or B: a slot sets the instruction's bit.
    bool Value(uint8_t bit) {
        const token* t = Take();
        if (t == nullptr) return Fail("missing operand");
        if (!IsSlot(*t)) return WriteImmediate(*t);
        // The bit is what tells the two operand forms apart, since a slot's mode byte can equal an
        // immediate's kind byte.
        byte |= bit;
        return WriteSlot(*t);
    }

    bool Destination() {
        const token* t = Take();
        if (t == nullptr || !IsSlot(*t)) return Fail("destination must be a slot");
        // The result has nowhere to go but a slot, so the bit is set in every accepted case.
        byte |= slotB;
        return WriteSlot(*t);
    }

    bool Address() {
        const token* t = Take();
        if (t == nullptr) return Fail("missing address");
        int32_t value = 0;
        if (!Number(*t, value)) {
            // The instruction byte is not in the code yet, hence the 1. With 10 bytes of code and
            // 5 bytes in body the address will sit at 16.
            p.fixups.push_back({p.code.size() + 1 + body.size(), t->text, &line});
        }
        // Keeps four bytes of room; for a label the value is 0 until ResolveLabels overwrites it.
        body.u32(static_cast<uint32_t>(value));
        return true;
    }

    // "#n", or a name looked up in names (any case).
    bool Indexed(const std::vector<std::string>& names, int32_t found, int32_t limit,
                 int32_t& value, const char* what) {
        const token* t = Take();
        if (t == nullptr) return Fail(std::string("missing ") + what);
        // A "#" number is checked against the limit alone, so it may point past the declared
        // names.
        if (!t->quoted && t->text.size() > 1 && t->text[0] == '#') {
            if (!ParseNumber(t->text.substr(1), value) || value < 0 || value > limit)
                return Fail(std::string("bad ") + what + " number \"" + t->text + "\"");
            return true;
        }
        // A caller that has done its own lookup passes the result in found; names is searched only
        // when that is negative. Of equal names the first wins.
        value = found;
        for (size_t i = 0; value < 0 && i < names.size(); ++i) {
            if (UtilUpperCase(names[i]) == UtilUpperCase(t->text)) value = static_cast<int32_t>(i);
        }
        if (value < 0) return Fail(std::string("unknown ") + what + " \"" + t->text + "\"");
        return true;
    }

    bool Routine() {
        int32_t n = -1;
        if (!Indexed(p.routines, -1, 65535, n, "app routine")) return false;
        body.u16(static_cast<uint32_t>(n));
        return true;
    }

    bool Builtin() {
        int32_t n = -1;
        const token* peek = next < args.size() ? &args[next] : nullptr;
        // Indexed takes the token itself, so the name is only peeked at here to look it up
        // beforehand.
        if (!Indexed({}, peek != nullptr ? FindBuiltin(peek->text) : -1, 65535, n, "built-in"))
            return false;
        body.u16(static_cast<uint32_t>(n));
        return true;
    }

    // Object, property and, for the list's cells, the cell index.
    bool Property(bool set) {
        std::vector<std::string> names;
        for (const objectInfo& o : p.objects) names.push_back(o.name);
        int32_t object = -1;
        if (!Indexed(names, -1, 65535, object, "object")) return false;
        // An object given by a number past the declared ones has no known type, and -1 goes to the
        // lookups below.
        int32_t type =
            object < static_cast<int32_t>(p.objects.size()) ? p.objects[object].type : -1;
        const token* t = Take();
        if (t == nullptr) return Fail("missing property");
        int32_t property = -1;
        if (!t->quoted && t->text.size() > 1 && t->text[0] == '#')
            ParseNumber(t->text.substr(1), property);
        else
            property = FindProperty(type, t->text, set);
        // The property is stored in one byte.
        if (property < 0 || property > 255) return Fail("unknown property \"" + t->text + "\"");
        body.u16(static_cast<uint32_t>(object)).u8(static_cast<uint32_t>(property));
        bool cell =
            next < args.size() && !args[next].quoted && UtilUpperCase(args[next].text) == "CELL";
        if (PropertyTakesCell(type, property) && !cell)
            return Fail("the cell property needs a cell index");
        if (cell && !CellIndex()) return false;
        // The value comes last, after any cell index; reading a property has no such operand.
        return !set || Value(slotA);
    }

    // "cell [n]" / "cell [fb-n]" / "cell [fb+n]" read a slot; "cell n" is n itself.
    bool CellIndex() {
        // Steps over the word "cell", which Property has seen but not taken.
        ++next;
        const token* t = Take();
        if (t == nullptr) return Fail("missing cell index");
        if (IsSlot(*t)) return WriteSlot(*t);
        int32_t n = 0;
        if (!Number(*t, n)) return Fail("bad cell index \"" + t->text + "\"");
        // Mode 3 marks a literal index, next to slot modes 0 to 2, so no bit of the instruction
        // byte is needed.
        body.u8(3).u32(static_cast<uint32_t>(n));
        return true;
    }

    bool Operands(operands shape) {
        switch (shape) {
            case operands::none:
                return true;
            case operands::address:
                return Address();
            case operands::slot: {
                const token* t = Take();
                if (t == nullptr || !IsSlot(*t)) return Fail("operand must be a slot");
                byte |= slotA;
                return WriteSlot(*t);
            }
            case operands::compare:
                // Evaluation from left to right fixes the byte order as A, B, address and stops at
                // the first operand that fails.
                return Value(slotA) && Value(slotB) && Address();
            case operands::arithmetic:
                return Value(slotA) && Destination();
            case operands::value:
                return Value(slotA);
            case operands::routine:
                return Routine();
            case operands::builtin:
                return Builtin();
            case operands::setProperty:
                return Property(true);
            case operands::getProperty:
                return Property(false);
        }
        return false;
    }

    bool Encode(const instruction& i) {
        byte = i.opcode;
        if (!Operands(i.shape)) return false;
        // Checked before anything is added to the code, so a rejected line leaves no bytes there.
        if (next < args.size()) return Fail("too many operands");
        p.code.u8(byte).append(body.bytes());
        return true;
    }
};

} // namespace

bool CodeLine(program& p, const sourceLine& line, std::string& error) {
    if (IsRawDirective(line)) return WriteRaw(line, p.code, error);
    std::vector<token> tokens = line.tokens;
    const std::string& first = tokens[0].text;
    // A lone ":" has no name before it and is not taken as a label.
    if (!tokens[0].quoted && first.size() > 1 && first.back() == ':') {
        std::string label = first.substr(0, first.size() - 1);
        // The label's address is the code size so far, which is where the next instruction begins.
        // emplace keeps the first definition and reports the second.
        if (!p.labels.emplace(label, static_cast<int32_t>(p.code.size())).second) {
            error = Where(line) + "label \"" + label + "\" defined twice";
            return false;
        }
        // first refers into tokens and must not be read after this; label holds its own copy.
        tokens.erase(tokens.begin());
        if (tokens.empty()) return true;
    }
    const instruction* i = tokens[0].quoted ? nullptr : FindInstruction(tokens[0].text);
    if (i == nullptr) {
        error = Where(line) + "unknown instruction \"" + tokens[0].text + "\"";
        return false;
    }
    // The values follow the order of the encoder's fields, so moving a field means changing this
    // list too.
    encoder e{p, line, error,       std::vector<token>(tokens.begin() + 1, tokens.end()),
              0, 0,    byteWriter()};
    return e.Encode(*i);
}

bool ResolveLabels(program& p, std::string& error) {
    // Label names are matched exactly as written, unlike object and routine names, which ignore
    // case.
    for (const fixup& f : p.fixups) {
        auto found = p.labels.find(f.label);
        if (found == p.labels.end()) {
            error = Where(*f.line) + "unknown label \"" + f.label + "\"";
            return false;
        }
        p.code.put32At(f.at, static_cast<uint32_t>(found->second));
    }
    // Empty when the listener was given as a number, as none or not at all; the address already
    // set then stands.
    if (!p.listenerLabel.empty()) {
        auto found = p.labels.find(p.listenerLabel);
        if (found == p.labels.end()) {
            error = Where(*p.listenerLine) + "unknown label \"" + p.listenerLabel + "\"";
            return false;
        }
        p.listenerAddress = found->second;
    }
    return true;
}

} // namespace vmc
