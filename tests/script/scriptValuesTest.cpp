// Conversions between script values, and parameters as routines see them.
#include "script/zukScript.h"
#include "script/zukScriptObjects.h"
#include "script/zukScriptTable.h"
#include "tests/support/scriptBuilder.h"
#include "tests/support/scriptUnits.h"

namespace {

// Checks how a script value of one kind reads as another, and how a routine reaches its parameters
// on a thread's stack. The value constructors get short aliases here to keep the conversion table
// readable. The table test needs no script; the fixture tests start one, push values, set
// frameBase by hand to stand in for a call, and then read or write by parameter number. Parameter
// n is stack slot frameBase - n, so with the base at the stack's size the last value pushed is
// parameter 1.
constexpr auto Int = ScriptValueInt;
constexpr auto Bool = ScriptValueBool;
constexpr auto Text = ScriptValueText;

TEST(ScriptValues, Conversions) {
    struct conversion {
        parameter value;
        bool asBool;
        int32_t asInt;
        std::string asText;
    };
    // In these rows text is true only when it spells true in some mix of case, so "1" is false as
    // a bool although it is 1 as an int. An int needs digits alone after an optional minus, within
    // the int32_t range: "2147483647" converts, "2147483648" gives 0.
    const conversion cases[] = {
        {Int(0), false, 0, "0"},
        {Int(-1), true, -1, "-1"},
        {Int(INT32_MIN), true, INT32_MIN, "-2147483648"},
        {Bool(true), true, 1, "true"},
        {Bool(false), false, 0, "false"},
        {Text("true"), true, 0, "true"},
        {Text("TrUe"), true, 0, "TrUe"},
        {Text(" TRUE"), false, 0, " TRUE"},
        {Text("1"), false, 1, "1"},
        {Text("-12"), false, -12, "-12"},
        {Text("007"), false, 7, "007"},
        {Text("-"), false, 0, "-"},
        {Text("+5"), false, 0, "+5"},
        {Text(" 5"), false, 0, " 5"},
        {Text("5 "), false, 0, "5 "},
        {Text(""), false, 0, ""},
        {Text("2147483647"), false, INT32_MAX, "2147483647"},
        {Text("2147483648"), false, 0, "2147483648"},
        {Text("-2147483648"), false, INT32_MIN, "-2147483648"},
        {Text("12345678901"), false, 0, "12345678901"},
    };
    for (const conversion& c : cases) {
        SCOPED_TRACE(scriptValueText(c.value.valueKind, c.value.intValue, c.value.boolValue,
                                     c.value.stringValue));
        EXPECT_EQ(c.asBool, ScriptParamToBool(c.value));
        EXPECT_EQ(c.asInt, ScriptParamToInt(c.value));
        EXPECT_EQ(c.asText, ScriptParamToString(c.value));
    }
}

using ScriptParamTest = ScriptUnitTest;

TEST_F(ScriptParamTest, ParametersCountDownFromTheFrameBase) {
    int32_t id = scriptBuilder().start();
    int32_t index = ScriptIndexOf(id);
    ScriptStackPushInt(index, 0, 10);
    ScriptStackPushString(index, 0, "name");
    // Two values are on the stack, so a base of 2 makes slot 1 ("name") parameter 1 and slot 0
    // (10) parameter 2.
    ScriptThreadAt(index, 0)->frameBase = 2;
    int32_t threadId = ScriptThreadAt(index, 0)->threadId;
    std::string text;
    int32_t number = 0;
    ScriptParamGetString(id, threadId, 1, text);
    ScriptParamGetInt(id, -1, 2, number);
    EXPECT_EQ("name", text);
    EXPECT_EQ(10, number);
    // Past the bottom, at the frame base and for unknown IDs: defaults.
    bool flag = true;
    // flag starts as true, and number and text are preset below, so a getter that left its output
    // alone would fail here.
    ScriptParamGetBool(id, -1, 3, flag);
    EXPECT_FALSE(flag);
    number = 5;
    ScriptParamGetInt(id, -1, 0, number);
    EXPECT_EQ(0, number);
    text = "x";
    ScriptParamGetString(id + 1, -1, 1, text);
    EXPECT_EQ("", text);
    EXPECT_EQ(0, ScriptParamSetInt(id, -1, 3, 1));
    EXPECT_EQ(0, ScriptParamSetInt(id, threadId + 1, 1, 1));
}

TEST_F(ScriptParamTest, SettersReplaceTheWholeValue) {
    int32_t id = scriptBuilder().start();
    int32_t index = ScriptIndexOf(id);
    ScriptStackPushInt(index, 0, 10);
    ScriptThreadAt(index, 0)->frameBase = 1;
    EXPECT_EQ(1, ScriptParamSetString(id, -1, 1, "42"));
    EXPECT_EQ(std::vector<std::string>{"s:42"}, scriptStack(id));
    int32_t number = 0;
    // The slot now holds text, so an int read converts it: "42" gives 42, and "4x" below gives 0.
    ScriptParamGetInt(id, -1, 1, number);
    EXPECT_EQ(42, number);
    EXPECT_EQ(1, ScriptParamSetString(id, -1, 1, "4x"));
    ScriptParamGetInt(id, -1, 1, number);
    EXPECT_EQ(0, number);
    EXPECT_EQ(1, ScriptParamSetBool(id, -1, 1, true));
    EXPECT_EQ(std::vector<std::string>{"b:true"}, scriptStack(id));
}

TEST_F(ScriptParamTest, AWaitingThreadRefusesEverythingButReads) {
    int32_t id = scriptBuilder().start();
    int32_t index = ScriptIndexOf(id);
    ScriptStackPushInt(index, 0, 10);
    ScriptThreadAt(index, 0)->frameBase = 1;
    ScriptThreadAt(index, 0)->waiting = true;
    // This push is dropped while the thread waits; the single successful pop at the end shows that
    // only 10 was there.
    ScriptStackPushInt(index, 0, 11);
    EXPECT_FALSE(ScriptStackPop(index, 0));
    EXPECT_EQ(0, ScriptParamSetInt(id, -1, 1, 5));
    int32_t number = 7;
    // By parameter number a waiting thread yields the default 0, not the stored 10, while
    // ScriptStackRead still returns the value.
    ScriptParamGetInt(id, -1, 1, number);
    EXPECT_EQ(0, number);
    bool ok = false;
    parameter value;
    ScriptStackRead(index, 0, 0, ok, value);
    EXPECT_TRUE(ok);
    EXPECT_EQ(10, value.intValue);
    ScriptThreadAt(index, 0)->waiting = false;
    EXPECT_TRUE(ScriptStackPop(index, 0));
    EXPECT_FALSE(ScriptStackPop(index, 0));
    ScriptStackRead(index, 0, 0, ok, value);
    EXPECT_FALSE(ok);
}

} // namespace
