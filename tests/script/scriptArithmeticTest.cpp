// Comparisons, arithmetic and logic: operand kind by opcode, with wrap-around.
#include "tests/script/scriptMachineFixture.h"

namespace {

using ScriptArithmeticTest = ScriptMachineTest;

// The jump comes without its label, which the test appends.
struct compareCase {
    const char* jump;
    bool taken;
};

TEST_F(ScriptArithmeticTest, ComparisonsFollowTheKindOfA) {
    // The second operand is converted to the first one's kind. "10" against 9 compares the texts
    // "10" and "9", so it is smaller, while 10 against "abc" compares with 0, the value of a text
    // that is no number. For a boolean, "TRUE" in either case is true and "yes" is false. The
    // extreme integers catch a comparison done by subtraction: -2147483648 minus 2147483647 wraps
    // to 1 and would look greater.
    const compareCase cases[] = {
        {"JUMPLT \"10\" 9", true},    // text: '10' < '9'
        {"JUMPLT 10 \"abc\"", false}, // integer: 10 < 0
        {"JUMPGT 10 \"abc\"", true},
        {"JUMPEQ \"5\" 5", true},
        {"JUMPNE 1 \"1\"", false},
        {"JUMPEQ true \"TRUE\"", true},
        {"JUMPEQ true \"tRuE\"", true},
        {"JUMPEQ true \"yes\"", false},
        {"JUMPLT false true", true},
        {"JUMPGE true false", true},
        {"JUMPLE true 7", true},          // 7 is true
        {"JUMPLT \"ab\" \"abc\"", true},  // a prefix is smaller
        {"JUMPLT \"B\" \"a\"", true},     // case counts
        {"JUMPGT \"\\xff\" \"a\"", true}, // bytes are unsigned
        {"JUMPEQ \"\" 0", false},
        {"JUMPLE -2147483648 2147483647", true},
        {"JUMPGT 2147483647 -2147483648", true},
        {"JUMPGE 3 3", true},
        {"JUMPGT 3 3", false},
        {"JUMPNE \"a\" \"A\"", true},
    };
    for (const compareCase& c : cases) {
        // A jump taken leaves 1 on the stack and one not taken leaves 0. Without the RETURN the
        // second path would run on into yes and leave both.
        std::string code = std::string(c.jump) + " yes\nPUSH 0\nRETURN\nyes: PUSH 1";
        EXPECT_EQ(std::vector<std::string>{c.taken ? "i:1" : "i:0"}, Run(code)) << c.jump;
    }
}

// The instruction lacks its destination, which the test appends as [0]; the result carries the
// kind it must have, i, b or s.
struct arithmeticCase {
    const char* destination;
    const char* instruction;
    const char* result;
};

TEST_F(ScriptArithmeticTest, DestinationKindDecides) {
    // Integers wrap at 32 bits: 65536 times 65536 is 2 to the 32nd, so 0. Division truncates
    // towards zero, dividing by 0 gives 0, and -2147483648 by -1, whose quotient does not fit,
    // stays as it is. Booleans are worked out as 0 or 1 and any result but 0 is true: true plus -1
    // is false, false plus 2 is true. On text, ADD appends and SUB takes off an ending, yet
    // "abcbc" less "bc" stays whole, so a plain ends-with check would break that case. MOVE alone
    // replaces the kind.
    const arithmeticCase cases[] = {
        {"2147483647", "ADD 1", "i:-2147483648"},
        {"-2147483648", "SUB 1", "i:2147483647"},
        {"65536", "MUL 65536", "i:0"},
        {"-7", "MUL 3", "i:-21"},
        {"-7", "DIV 2", "i:-3"},
        {"-7", "MOD 2", "i:-1"},
        {"7", "DIV 0", "i:0"},
        {"7", "MOD 0", "i:0"},
        {"-2147483648", "DIV -1", "i:-2147483648"},
        {"-2147483648", "MOD -1", "i:0"},
        {"12", "AND 10", "i:8"},
        {"12", "OR 10", "i:14"},
        {"1", "ADD \"41\"", "i:42"},
        {"1", "ADD \"x\"", "i:1"},
        {"1", "ADD true", "i:2"},
        {"5", "MOVE \"s\"", "s:s"},
        {"true", "ADD -1", "b:false"},
        {"false", "ADD 0", "b:false"},
        {"false", "ADD 2", "b:true"},
        {"true", "SUB 1", "b:false"},
        {"true", "MUL 2", "b:true"},
        {"true", "MUL 0", "b:false"},
        {"true", "DIV 0", "b:false"},
        {"true", "MOD 3", "b:true"},
        {"false", "DIV 3", "b:false"},
        {"true", "AND \"yes\"", "b:false"},
        {"false", "OR \"TRUE\"", "b:true"},
        {"\"x\"", "ADD true", "s:xtrue"},
        {"\"x\"", "ADD -5", "s:x-5"},
        {"\"abc\"", "SUB \"c\"", "s:ab"},
        {"\"abcbc\"", "SUB \"bc\"", "s:abcbc"},
        {"\"abc\"", "SUB \"\"", "s:abc"},
        {"\"abc\"", "SUB \"abc\"", "s:"},
        {"\"a1\"", "SUB 1", "s:a"},
        {"\"true\"", "AND 1", "s:TRUE"},
        {"\"yes\"", "AND 1", "s:FALSE"},
        {"\"no\"", "OR false", "s:FALSE"},
        {"\"no\"", "OR true", "s:TRUE"},
        {"\"abc\"", "MUL 2", "s:"},
        {"\"abc\"", "DIV 2", "s:"},
        {"\"abc\"", "MOD 2", "s:"},
    };
    for (const arithmeticCase& c : cases) {
        // For 7 and "DIV 0" this runs "PUSH 7" and then "DIV 0 [0]", where [0] is the value just
        // pushed.
        std::string code = std::string("PUSH ") + c.destination + "\n" + c.instruction + " [0]";
        EXPECT_EQ(std::vector<std::string>{c.result}, Run(code))
            << c.destination << " " << c.instruction;
    }
}

TEST_F(ScriptArithmeticTest, NotByKind) {
    // Integers flip every bit, so 0 becomes -1. A text is read as a boolean and answered in
    // capitals: "yes" does not count as true, so its NOT is "TRUE".
    const std::pair<const char*, const char*> cases[] = {
        {"0", "i:-1"},       {"-1", "i:0"},           {"true", "b:false"},
        {"false", "b:true"}, {"\"true\"", "s:FALSE"}, {"\"yes\"", "s:TRUE"},
    };
    for (const auto& [value, result] : cases) {
        EXPECT_EQ(std::vector<std::string>{result}, Run(std::string("PUSH ") + value + "\nNOT [0]"))
            << value;
    }
}

TEST_F(ScriptArithmeticTest, AValueMayBeItsOwnOperand) {
    // The operand has to keep its old value while the destination changes: "ab" added to itself
    // gives "abab". In the third case [fb+0] and [0] are two names for one slot, so 3 becomes 6.
    // The last moves a shared text onto itself, which must lose neither copy.
    EXPECT_EQ(std::vector<std::string>{"s:abab"}, Run("PUSH \"ab\"\nADD [0] [0]"));
    EXPECT_EQ(std::vector<std::string>{"s:"}, Run("PUSH \"ab\"\nSUB [0] [0]"));
    EXPECT_EQ(std::vector<std::string>{"i:6"}, Run("PUSH 3\nADD [fb+0] [0]"));
    EXPECT_EQ((std::vector<std::string>{"s:q", "s:q"}), Run("PUSH \"q\"\nPUSH [0]\nMOVE [1] [1]"));
}

// Copies of a text share it until one changes: the change is the copy's alone.
TEST_F(ScriptArithmeticTest, ACopyOfATextChangesAlone) {
    // Stacks are listed from the bottom, so [1] is the second entry. The MOVE case changes the
    // source after copying, the reverse of the first three. In the last, each call adds "c" to its
    // own first slot, [fb+0]; were the constant itself changed, the second call would leave
    // "abcc".
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"PUSH \"ab\"\nPUSH [0]\nADD \"c\" [1]", {"s:ab", "s:abc"}},
        {"PUSH \"abc\"\nPUSH [0]\nSUB \"c\" [1]", {"s:abc", "s:ab"}},
        {"PUSH \"ab\"\nPUSH [0]\nNOT [1]", {"s:ab", "s:TRUE"}},
        {"PUSH \"ab\"\nPUSH 1\nMOVE [0] [1]\nADD \"c\" [0]", {"s:abc", "s:ab"}},
        // The constant pushed twice stays as written.
        {"CALL f\nCALL f\nRETURN\nf: PUSH \"ab\"\nADD \"c\" [fb+0]\nRETURN", {"s:abc", "s:abc"}},
    };
    for (const auto& [code, stack] : cases) EXPECT_EQ(stack, Run(code)) << code;
}

} // namespace
