// The built-in routines against the real units: each case pushes its
// parameters on a thread, runs the built-in and reads every parameter slot
// back, so a result in the wrong slot, of the wrong kind or a write where
// none belongs shows.
#include "framework/zukAudio.h"
#include "framework/zukFont.h"
#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "platform/platformClock.h"
#include "script/zukScriptBuiltins.h"
#include "script/zukScriptObjects.h"
#include "script/zukScriptTable.h"
#include "tests/scriptui/scriptUiFixture.h"
#include "tests/support/fakeClock.h"
#include "tools/writers/fotBuilder.h"

#include <functional>
#include <set>

namespace {

// Short builders for parameter values, so the case tables below fit a case on a few lines.
constexpr auto I = ScriptValueInt;
constexpr auto B = ScriptValueBool;
constexpr auto S = ScriptValueText;

// Puts the kind in front of the value, so comparing two shown texts checks both at once: int 1,
// bool true and text '1' all differ. A kind that is neither int nor bool is shown by its text.
std::string Show(const parameter& p) {
    switch (p.valueKind) {
        case scriptKindInt:
            return "int " + std::to_string(p.intValue);
        case scriptKindBool:
            return p.boolValue ? "bool true" : "bool false";
        default:
            return "text '" + p.stringValue.str() + "'";
    }
}

// Keeps the order of the values, so element 0 of a shown call is p1.
std::vector<std::string> Show(const std::vector<parameter>& values) {
    std::vector<std::string> shown;
    for (const parameter& p : values) {
        shown.push_back(Show(p));
    }
    return shown;
}

// Stands at namespace scope so that the lambda given to the clock, which captures nothing, can
// read it while the test changes it between draws.
uint32_t frozenTimeOfDay = 0;

// Gives each test one script whose main thread serves as the caller. Call() lays parameters on
// that thread's stack, runs a built-in by number and hands the whole stack back, so the tests can
// compare untouched slots as well as results.
class Builtins : public ScriptUiTest {
  protected:
    void SetUp() override {
        ScriptUiTest::SetUp();
        scriptId = NewScript();
        menu = InputControlSetGetMenu();
    }
    // Clears the time source here and not at the end of the one test that sets it, so a test that
    // stops early cannot leave its frozen time to the next one.
    void TearDown() override {
        PlatformClockSetUtcSource(nullptr);
        ScriptUiTest::TearDown();
    }

    // Runs the built-in with the parameters p1, p2, ... (p1 pushed last) and
    // gives the same slots afterwards, p1 first.
    std::vector<parameter> Call(int32_t number, const std::vector<parameter>& params,
                                int32_t* result = nullptr) {
        // NewScript gives an id, while the thread lookup and ScriptBuiltinRun take an index, so
        // the id is translated on each call.
        const int32_t index = ScriptIndexOf(scriptId);
        scriptThread& main = *ScriptThreadAt(index, 0);
        // Replaces whatever an earlier call left. The reversal puts p1 at the back: for "Hello"
        // and 0 the stack becomes 0, "Hello".
        main.stack.assign(params.rbegin(), params.rend());
        // The frame base is one past p1, so with four parameters it is 4 and p1 to p4 lie at
        // indexes 3 down to 0. It must follow the assignment, as it is taken from the new size.
        main.frameBase = static_cast<int32_t>(main.stack.size());
        const int32_t ran = ScriptBuiltinRun(index, 0, number);
        if (result != nullptr) {
            *result = ran;
        }
        // Looks the thread up afresh, so the read does not rely on the earlier reference outliving
        // the run. Reversing again puts p1 first, and since the whole stack is returned, a value
        // pushed or popped by mistake changes the length.
        return {ScriptThreadAt(index, 0)->stack.rbegin(), ScriptThreadAt(index, 0)->stack.rend()};
    }

    int32_t scriptId = 0;
    int32_t menu = 0;
};

TEST_F(Builtins, EachReadsItsInputsAndWritesItsResultSlot) {
    // The state and its variables must exist before the cases for 27, 28 and 29 run. Those cases
    // spell the names in another case, such as EGGS for Eggs, so they also check that case does
    // not matter.
    StateNew(7);
    StateVariableSetInteger(7, "Eggs", 12);
    StateVariableSetBool(7, "Brave", true);
    StateVariableSetString(7, "Hero", "Olm");
    // These expectations are asked of the input unit itself, so the table holds whatever the
    // menu's bindings are.
    const int32_t exitAction = InputMenuActionExit;
    const int32_t boundCode = InputActionGetControl(exitAction, 0);
    std::string exitName;
    InputActionGetName(exitAction, exitName);
    std::string keyName;
    InputControlGetDisplayName(11, keyName);

    struct builtinCase {
        int32_t number;
        std::vector<parameter> in;
        std::vector<std::string> out;
    };
    // Many result slots start with a value of another kind or one that cannot be the answer, such
    // as 7 where 0 is expected, so a result that was never written shows. For built-in 25, p2 is a
    // start counted from 0 and p3 a length: start 4 and length 10 in "Hello" stop at the end and
    // give "lo", and start 6 gives an empty text. Built-in 33 takes 321 to 'A', as 321 - 256 = 65.
    const builtinCase cases[] = {
        {4, {I(9)}, {"bool false"}},
        {5, {I(0), I(2), I(0)}, {"int 0", "int 2", "text '1280x1024 32-bit color'"}},
        {5, {I(0), I(3), S("x")}, {"int 0", "int 3", "text ''"}},
        {6, {I(display), I(0)}, {"int " + std::to_string(display), "int 2"}},
        {6, {I(99), I(0)}, {"int 99", "int -1"}},
        {11,
         {I(exitAction), I(0), I(5)},
         {"int " + std::to_string(exitAction), "int 0", "int " + std::to_string(boundCode)}},
        {11,
         {I(exitAction), I(40), I(5)},
         {"int " + std::to_string(exitAction), "int 40", "int 0"}},
        {12,
         {I(menu), I(0), I(0)},
         {"int " + std::to_string(menu), "int 0",
          "int " + std::to_string(InputControlSetGetAction(menu, 0))}},
        {12, {I(999), I(0), I(0)}, {"int 999", "int 0", "int -1"}},
        {13,
         {I(exitAction), I(0)},
         {"int " + std::to_string(exitAction), "text '" + exitName + "'"}},
        {13, {I(999), I(0)}, {"int 999", "text ''"}},
        {14, {I(0), I(0)}, {"int 0", "int " + std::to_string(InputAnalogControlByIndex(0))}},
        {14, {I(100000), I(7)}, {"int 100000", "int 0"}},
        {15,
         {I(menu), I(boundCode), I(0)},
         {"int " + std::to_string(menu), "int " + std::to_string(boundCode),
          "int " + std::to_string(exitAction)}},
        {15, {I(menu), I(99999), I(0)}, {"int " + std::to_string(menu), "int 99999", "int -1"}},
        {16, {I(11), I(0)}, {"int 11", "text '" + keyName + "'"}},
        {16, {I(-3), I(0)}, {"int -3", "text ''"}},
        {17, {S("menu CONTROLS"), I(0)}, {"text 'menu CONTROLS'", "int " + std::to_string(menu)}},
        {17, {S("Nobody's"), I(0)}, {"text 'Nobody's'", "int -1"}},
        {18,
         {I(menu), I(0)},
         {"int " + std::to_string(menu),
          "int " + std::to_string(InputControlSetGetActionCount(menu))}},
        {18, {I(999), I(5)}, {"int 999", "int 0"}},
        {23, {S("Hello"), I(0)}, {"text 'Hello'", "int 5"}},
        // Missing parameters read as defaults; a result without its slot is dropped.
        {23, {}, {}},
        {25, {S("Hello"), I(0), I(2), I(0)}, {"text 'Hello'", "int 0", "int 2", "text 'He'"}},
        {25, {S("Hello"), I(4), I(10), I(0)}, {"text 'Hello'", "int 4", "int 10", "text 'lo'"}},
        {25, {S("Hello"), I(6), I(1), I(0)}, {"text 'Hello'", "int 6", "int 1", "text ''"}},
        {25, {S("Hello"), I(2), I(-1), I(0)}, {"text 'Hello'", "int 2", "int -1", "text ''"}},
        {25, {S("Hello"), I(5), I(0), I(0)}, {"text 'Hello'", "int 5", "int 0", "text ''"}},
        // p2 + p3 - 1 beyond 32 bits still ends at the last character.
        {25,
         {S("Hello"), I(3), I(INT32_MAX), I(0)},
         {"text 'Hello'", "int 3", "int " + std::to_string(INT32_MAX), "text 'llo'"}},
        {27, {I(7), S("brave"), I(0)}, {"int 7", "text 'brave'", "bool true"}},
        {28, {I(7), S("EGGS"), I(0)}, {"int 7", "text 'EGGS'", "int 12"}},
        {29, {I(7), S("hero"), I(0)}, {"int 7", "text 'hero'", "text 'Olm'"}},
        {33, {I(321), I(0)}, {"int 321", "text 'A'"}},
        {34, {I(0)}, {InputMouseButtonsSwapped() ? "bool true" : "bool false"}},
        {37, {S("x")}, {"int " + std::to_string(InputJoystickCount())}},
    };
    for (const builtinCase& c : cases) {
        SCOPED_TRACE("built-in " + std::to_string(c.number) + " with " +
                     testing::PrintToString(Show(c.in)));
        int32_t result = 0;
        EXPECT_EQ(Show(Call(c.number, c.in, &result)), c.out);
        // The return is 1 even for unknown ids and missing parameters: it tells that the built-in
        // ran, not that it found anything.
        EXPECT_EQ(result, 1);
    }
}

TEST_F(Builtins, SettersReachTheUnits) {
    StateNew(3);
    Call(30, {I(3), S("Flag"), B(true)});
    // Values are converted to the variable's kind: the text "-12" is read back as the integer -12,
    // and the integer 44 below as the text "44".
    Call(31, {I(3), S("Count"), S("-12")});
    Call(32, {I(3), S("Who"), I(44)});
    bool flag = false;
    int32_t count = 0;
    std::string who;
    StateVariableGetBool(3, "FLAG", flag);
    StateVariableGetInteger(3, "count", count);
    StateVariableGetString(3, "Who", who);
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, -12);
    EXPECT_EQ(who, "44");

    // The percent is the low byte of p3.
    const int32_t action = InputMenuActionExit;
    // Empties the action first, so the control bound next is at position 0, where the checks look.
    Call(10, {I(action)});
    EXPECT_EQ(InputActionGetControl(action, 0), 0);
    // 300 does not fit in a byte: 300 - 256 leaves 44.
    Call(9, {I(action), I(11), I(300)});
    EXPECT_EQ(InputActionGetControl(action, 0), 11);
    EXPECT_EQ(InputActionGetControlPercent(action, 0), 44);
}

TEST_F(Builtins, VolumesArePercentsRoundedHalfToEven) {
    // The read and write functions go to the audio unit directly, so each built-in is checked
    // against the unit and not only against its partner.
    struct volumeCase {
        int32_t get;
        int32_t set;
        double (*read)();
        void (*write)(double);
    };
    const volumeCase volumes[] = {
        {2, 3, AudioVolumeGetMusic, AudioVolumeSetMusic},
        {7, 8, AudioVolumeGetSound, AudioVolumeSetSound},
        {21, 22, AudioVolumeGetApp, AudioVolumeSetApp},
        {35, 36, AudioVolumeGetVoice, AudioVolumeSetVoice},
    };
    for (const volumeCase& v : volumes) {
        SCOPED_TRACE("built-ins " + std::to_string(v.get) + " and " + std::to_string(v.set));
        v.write(0.5);
        EXPECT_EQ(Show(Call(v.get, {I(0)})), std::vector<std::string>{"int 50"});
        // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: they go to the even
        // 12 and 38, where rounding halves up would give 13 for the first.
        v.write(0.125);
        EXPECT_EQ(Show(Call(v.get, {S("x")})), std::vector<std::string>{"int 12"});
        v.write(0.375);
        EXPECT_EQ(Show(Call(v.get, {I(0)})), std::vector<std::string>{"int 38"});
        Call(v.set, {I(30)});
        // 0.3 has no exact binary form, hence the tolerance.
        EXPECT_NEAR(v.read(), 0.3, 1e-6);
        EXPECT_EQ(Show(Call(v.get, {I(0)})), std::vector<std::string>{"int 30"});
        // 2.5 is passed on and the audio unit clamps it.
        Call(v.set, {I(250)});
        EXPECT_DOUBLE_EQ(v.read(), 1.0);
        EXPECT_EQ(Show(Call(v.get, {I(0)})), std::vector<std::string>{"int 100"});
    }
}

TEST_F(Builtins, QueuedControlEventsAreTakenByFlushAndLastKey) {
    const int32_t active = InputControlSetGetActive();
    // A (code 11) down, a mouse movement (analog) released, A up.
    InputControlSetValue(active, 11, 100);
    InputControlSetValue(active, 121, 0);
    InputControlSetValue(active, 11, 0);
    // The answer is 11 although the analog release came after the press of A. The call also takes
    // the events it passes over, so the queue is empty afterwards.
    EXPECT_EQ(Show(Call(20, {I(-1)})), std::vector<std::string>{"int 11"});
    inputBuffer left;
    InputGetControlEvents(active, left);
    EXPECT_TRUE(left.empty());

    InputControlSetValue(active, 11, 100);
    // A press without its release is not reported, but it is still taken from the queue.
    EXPECT_EQ(Show(Call(20, {I(-1)})), std::vector<std::string>{"int 0"});
    InputControlSetValue(active, 12, 0);
    // Had the flush left the release of 12 queued, the last call would give 12 and not 0.
    Call(19, {});
    InputGetControlEvents(active, left);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(Show(Call(20, {I(-1)})), std::vector<std::string>{"int 0"});
}

TEST_F(Builtins, FontWidthByTheNameInTheFile) {
    folders.writeFile("Bin/Fonts/menu.fot", fotFileBytes(fotPaintedFont('A', {8, 6, 4}, 8)));
    const int32_t font = FontOpen(display, "Bin\\Fonts\\menu.fot");
    ASSERT_GT(font, 0);
    // The font is found as "test" although its file is menu.fot. The last slot, p4, holds the
    // width.
    EXPECT_EQ(Show(Call(26, {I(display), S("test"), S("ABCA"), I(0)})).back(),
              "int " + std::to_string(FontTextWidth(font, "ABCA")));
    // The slot starts at 9, so the 0 for an unknown font name or display must have been written.
    EXPECT_EQ(Show(Call(26, {I(display), S("Other"), S("ABCA"), I(9)})).back(), "int 0");
    EXPECT_EQ(Show(Call(26, {I(99), S("Test"), S("ABCA"), I(9)})).back(), "int 0");
}

TEST_F(Builtins, StateTimeCountsTheCurrentStateOnly) {
    FakeClock clock(5000);
    // No state is current yet, so the time is 0 and not the clock's 5000.
    EXPECT_EQ(Show(Call(1, {S("x")})), std::vector<std::string>{"int 0"});
    StateNew(4);
    // Becoming current starts the count: at 5250 the state has lasted 250.
    StateSetCurrent(4);
    clock.advance(250);
    EXPECT_EQ(Show(Call(1, {S("x")})), std::vector<std::string>{"int 250"});
}

TEST_F(Builtins, RandomIsReseededFromTheTimeOfDayBeforeEachDraw) {
    PlatformClockSetUtcSource([] { return frozenTimeOfDay; });
    std::set<int32_t> drawn;
    // The time moves on by 7 for each of the 400 draws, so every draw has a seed of its own.
    for (uint32_t ms = 0; ms < 400; ++ms) {
        frozenTimeOfDay = 45'296'789 + ms * 7;
        // The slot starts at -1, outside the range, so a draw that was never written fails the
        // check against 0.
        const int32_t first = Call(0, {I(10), I(-1)})[1].intValue;
        // The same millisecond gives the same number.
        EXPECT_EQ(Call(0, {I(10), I(-1)})[1].intValue, first);
        EXPECT_GE(first, 0);
        EXPECT_LT(first, 10);
        drawn.insert(first);
    }
    EXPECT_EQ(drawn.size(), 10u) << "every value of 0..9 comes up";
    // A limit of 0 or less has no value to draw from and gives 0; INT32_MIN is included because it
    // cannot be negated in 32 bits.
    for (const int32_t n : {0, -5, INT32_MIN}) {
        EXPECT_EQ(Show(Call(0, {I(n), S("x")})),
                  (std::vector<std::string>{"int " + std::to_string(n), "int 0"}));
    }
    EXPECT_EQ(Show(Call(0, {I(1), S("x")})), (std::vector<std::string>{"int 1", "int 0"}));
    // Nothing pushed: Random(0), and nothing is written.
    int32_t result = 0;
    EXPECT_TRUE(Call(0, {}, &result).empty());
    EXPECT_EQ(result, 1);
}

TEST_F(Builtins, OnlyNumbersWithABuiltinRun) {
    const int32_t index = ScriptIndexOf(scriptId);
    // Starts at 1, so the 0 must come from the call.
    int32_t result = 1;
    // 38 is one past the highest number used in the table above, and -1 lies below the lowest.
    Call(38, {I(1)}, &result);
    EXPECT_EQ(result, 0);
    Call(-1, {I(1)}, &result);
    EXPECT_EQ(result, 0);
    // 23 is a valid number, so these three fail only for the script index or the thread.
    EXPECT_EQ(ScriptBuiltinRun(index + 1, 0, 23), 0);
    EXPECT_EQ(ScriptBuiltinRun(index, 1, 23), 0);
    EXPECT_EQ(ScriptBuiltinRun(-1, 0, 23), 0);
}

// Built-in 24 reaches the listener of the first script whose file name,
// without folders, is the given name plus ".vmc" in any case.
TEST_F(Builtins, EventsGoToTheFirstScriptOfThatFileName) {
    // The order of creation matters: this script comes before the other of the same file name and
    // must be the one to get the events.
    const int32_t hud = NewScript("Bin\\Menus\\Scripts\\hud.VMC");
    const int32_t second = NewScript("Other/HUD.vmc");
    const int32_t prefixed = NewScript("Bin\\xHUD.vmc");
    (void)second;
    (void)prefixed;
    Call(24, {S("Hud"), I(12), S("Score Up")});
    // Exactly one event shows that the second HUD script got none. The event's name arrives in
    // upper case.
    EXPECT_EQ(TakeEvents(), (std::vector<scriptEventSeen>{{12, "SCORE UP"}}));
    EXPECT_TRUE(ScriptThreadAt(ScriptIndexOf(hud), 0)->stack.empty())
        << "the listener's values are popped";

    // Folders end at either slash.
    Call(24, {S("xhud"), I(3), S("x")});
    EXPECT_EQ(TakeEvents(), (std::vector<scriptEventSeen>{{3, "X"}}));

    // Not loaded, the caller itself, a running main thread: nothing.
    Call(24, {S("missing"), I(1), S("a")});
    Call(24, {S("test"), I(1), S("a")});
    ScriptThreadAt(ScriptIndexOf(hud), 0)->running = true;
    Call(24, {S("hud"), I(1), S("a")});
    EXPECT_TRUE(TakeEvents().empty()) << "only the first match counts, even when skipped";
    // Cleared before waiting is set, so that waiting alone must hold back the next event.
    ScriptThreadAt(ScriptIndexOf(hud), 0)->running = false;
    ScriptThreadAt(ScriptIndexOf(hud), 0)->waiting = true;
    Call(24, {S("hud"), I(1), S("a")});
    EXPECT_TRUE(TakeEvents().empty());
}

} // namespace
