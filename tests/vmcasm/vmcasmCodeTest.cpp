// The assembler's code section: each operand shape against bytes composed
// with byteWriter, labels, constants, includes and the errors it reports.
#include <gtest/gtest.h>

#include "tests/support/testFolders.h"
#include "tools/vmcasm/vmcAssembler.h"
#include "tools/writers/byteWriter.h"

namespace {

// Source text goes through VmcAssemble and is checked on the code bytes or on the error message.
// Code puts these declarations before the lines under test, which fixes the indexes the expected
// bytes rely on: Other and MENU are 0, Probe and OK are 1. Error passes its source bare, so the
// line numbers in the messages count from the first line of the case itself.
const std::string declarations = ".routine Other\n.routine Probe\n"
                                 ".object list MENU display 1\n.end\n"
                                 ".object button OK display 1\n.end\n";

// The check is an EXPECT because gtest's ASSERT macros return without a value and would not
// compile in a function that returns bytes. After a failed assembly the caller therefore still
// compares whatever out holds.
std::vector<uint8_t> Code(const std::string& lines) {
    vmcAssembly out;
    std::string error;
    EXPECT_TRUE(VmcAssemble(declarations + ".code\n" + lines, "t.vms", {}, out, error)) << error;
    return out.code;
}

std::string Error(const std::string& source) {
    vmcAssembly out;
    std::string error;
    EXPECT_FALSE(VmcAssemble(source, "t.vms", {}, out, error));
    return error;
}

struct shapeCase {
    const char* line;
    byteWriter expected;
};

// JUMPLT [3] 10 12 shows the pattern: 14 with 0x40 added because the first operand is a slot, 0
// and 3 for the slot [3], 0 and 10 for the number, then 12 as a bare 32-bit target without a kind
// byte.
TEST(VmcasmCode, EveryOperandShape) {
    // In the opcode byte 0x40 marks the first operand as a slot and 0x80 the second. The kind byte
    // that follows depends on that bit: for slots 0 is [n], 1 is [fb-n] and 2 is [fb+n]; for
    // literals 0 is a number, 1 a boolean and 2 a text with a length byte. A cell index has no
    // opcode bit, so a plain number there takes a kind of its own, 3. Property numbers differ by
    // direction: kind is 11 when set and 15 when read.
    const shapeCase cases[] = {
        {"return", byteWriter().u8(0)},
        {"CALL 7", byteWriter().u8(1).u32(7)},
        {"NOT [fb-2]", byteWriter().u8(5 | 0x40).u8(1).u32(2)},
        {"JUMP -1", byteWriter().u8(10).u32(0xffffffff)},
        {"JUMPLT [3] 10 12", byteWriter().u8(14 | 0x40).u8(0).u32(3).u8(0).u32(10).u32(12)},
        {"JumpEq true [fb+1] 0", byteWriter().u8(12 | 0x80).u8(1).u8(1).u8(2).u32(1).u32(0)},
        {"MOVE \"hi\" [fb+1]", byteWriter().u8(17 | 0x80).u8(2).u8(2).text("hi").u8(2).u32(1)},
        {"ADD [0] [1]", byteWriter().u8(18 | 0xc0).u8(0).u32(0).u8(0).u32(1)},
        {"MOD 0x7fffffff [fb-1]", byteWriter().u8(24 | 0x80).u8(0).u32(0x7fffffff).u8(1).u32(1)},
        {"PUSH false", byteWriter().u8(25).u8(1).u8(0)},
        {"PUSH \"\"", byteWriter().u8(25).u8(2).u8(0)},
        {"PUSH -2147483648", byteWriter().u8(25).u8(0).u32(0x80000000)},
        {"POP", byteWriter().u8(26)},
        {"CALLAPP probe", byteWriter().u8(31).u16(1)},
        {"CALLAPP #300", byteWriter().u8(31).u16(300)},
        {"CALLBUILTIN length", byteWriter().u8(32).u16(23)},
        {"CALLBUILTIN InputJoystickCount", byteWriter().u8(32).u16(37)},
        {"CALLBUILTIN #38", byteWriter().u8(32).u16(38)},
        {"SETPROPERTY ok visible true", byteWriter().u8(33).u16(1).u8(3).u8(1).u8(1)},
        {"SETPROPERTY MENU cell cell [fb-1] [2]",
         byteWriter().u8(33 | 0x40).u16(0).u8(5).u8(1).u32(1).u8(0).u32(2)},
        {"SETPROPERTY menu kind \"vertical\"",
         byteWriter().u8(33).u16(0).u8(11).u8(2).u8(8).text("vertical")},
        {"SETPROPERTY #1 order [fb+0]", byteWriter().u8(33 | 0x40).u16(1).u8(255).u8(2).u32(0)},
        {"GETPROPERTY MENU cell cell 4", byteWriter().u8(34).u16(0).u8(5).u8(3).u32(4)},
        {"GETPROPERTY menu kind", byteWriter().u8(34).u16(0).u8(15)},
        {"GETPROPERTY #9 #77", byteWriter().u8(34).u16(9).u8(77)},
        {"NOP", byteWriter().u8(35)},
        {"WAIT", byteWriter().u8(36)},
        {"FORK 3", byteWriter().u8(37).u32(3)},
        {".bytes 1 255 -1", byteWriter().u8(1).u8(255).u8(255)},
        {".word 0x1234", byteWriter().u16(0x1234)},
        {".int -2", byteWriter().u32(0xfffffffe)},
        {".text \"ab\"", byteWriter().u8(2).text("ab")},
    };
    for (const shapeCase& c : cases) EXPECT_EQ(c.expected.bytes(), Code(c.line)) << c.line;
}

TEST(VmcasmCode, LabelsResolveForwardAndBackward) {
    // Instruction sizes give the addresses: NOP takes 1 byte, JUMP and FORK 5 each, so done lies
    // at 1 + 5 + 5 = 11. JUMP needs that address before the label has been seen.
    byteWriter expected;
    expected.u8(35);         // 0 top: NOP
    expected.u8(10).u32(11); // 1 JUMP done
    expected.u8(37).u32(0);  // 6 FORK top
    expected.u8(0);          // 11 done: RETURN
    EXPECT_EQ(expected.bytes(), Code("top: nop\n JUMP done\n FORK top\ndone:\n RETURN"));
    vmcAssembly out;
    std::string error;
    ASSERT_TRUE(VmcAssemble(".listener done\n.code\nnop\ndone: return", "t.vms", {}, out, error))
        << error;
    // Addresses count from the start of the code, not of the file: after the one-byte nop, done is
    // 1. Naming a label as listener also sets the flag to 1.
    EXPECT_EQ(1, out.labels.at("done"));
    EXPECT_EQ(1, out.listenerAddress);
    EXPECT_EQ(1, out.listenerFlag);
}

TEST(VmcasmCode, ConstantsAndIncludes) {
    TestFolders folders;
    // The include lies in the program folder's lib, while the main source is named in the root, so
    // it can be found only through the folder list passed to VmcAssemble.
    folders.writeFile("lib/shared.vmi", ".const LIMIT 9\n.routine Probe\n");
    vmcAssembly out;
    std::string error;
    std::string source =
        ".include \"shared.vmi\"\n.const WORD \"x\"\n.code\nPUSH LIMIT\nPUSH WORD\nCALLAPP probe";
    ASSERT_TRUE(VmcAssemble(source, folders.root() + "main.vms", {folders.programFolder() + "lib"},
                            out, error))
        << error;
    // Probe is the only routine here, so CALLAPP gets index 0, not the 1 it has after the shared
    // declarations.
    EXPECT_EQ(byteWriter().u8(25).u8(0).u32(9).u8(25).u8(2).u8(1).text("x").u8(31).u16(0).bytes(),
              out.code);
}

TEST(VmcasmCode, ErrorsNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {".code\nFLY 3", "t.vms:2: unknown instruction \"FLY\""},
        {".code\nMOVE 1 2", "t.vms:2: destination must be a slot"},
        {".code\nNOT 1", "t.vms:2: operand must be a slot"},
        {".code\nJUMP nowhere", "t.vms:2: unknown label \"nowhere\""},
        {".code\na:\na: NOP", "t.vms:3: label \"a\" defined twice"},
        {".code\nPUSH 1 2", "t.vms:2: too many operands"},
        {".code\nPUSH 4294967296", "t.vms:2: value expected, not \"4294967296\""},
        {".code\nPUSH \"open", "t.vms:2: text without closing quote"},
        {".code\nCALLAPP Missing", "t.vms:2: unknown app routine \"Missing\""},
        {".code\nCALLBUILTIN ScriptBuiltinLength",
         "t.vms:2: unknown built-in \"ScriptBuiltinLength\""},
        {".object list L display 0\n.end\n.code\nGETPROPERTY L cell",
         "t.vms:4: the cell property needs a cell index"},
        {".object list L display 0\n.end\n.code\nSETPROPERTY L height 3",
         "t.vms:4: unknown property \"height\""},
        {".object render R display 0\n.end\n.code\nGETPROPERTY R left",
         "t.vms:4: unknown property \"left\""},
        {".code\nGETPROPERTY NOBODY order", "t.vms:2: unknown object \"NOBODY\""},
        {".include \"absent.vmi\"", "t.vms:1: cannot open include file \"absent.vmi\""},
    };
    for (const auto& [source, message] : cases) EXPECT_EQ(message, Error(source)) << source;
}

} // namespace
