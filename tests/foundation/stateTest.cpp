// States: registration, deferred changes, clocks on a fake tick source,
// and variables.
#include "foundationFixture.h"

#include "framework/zukState.h"
#include "tests/support/fakeClock.h"

namespace {

// The handlers are plain functions with no context argument, so they report through this list and
// take their orders from the next one. Both outlive a test and are emptied by the fixture's
// constructor.
std::vector<std::string> calls;
// States that update1 and exitRedirect ask for, in this order, each time they run.
std::vector<int32_t> requests;

// Entries read as handler, direction and the other state: "enter1<0" is state 1 entered from 0,
// "exit1>2" is state 1 left for 2.
void record(const std::string& what, int32_t id) { calls.push_back(what + std::to_string(id)); }

void enter1(int32_t previous) { record("enter1<", previous); }
void exit1(int32_t next) { record("exit1>", next); }
void enter2(int32_t previous) { record("enter2<", previous); }
void exit2(int32_t next) { record("exit2>", next); }
void enter3(int32_t previous) { record("enter3<", previous); }
void enter10(int32_t previous) { record("enter10<", previous); }
// Asks for its changes while StateUpdate is still running, which is what makes them deferred.
void update1() {
    calls.emplace_back("update1");
    for (int32_t id : requests) {
        StateSetCurrent(id);
    }
}
void update2() { calls.emplace_back("update2"); }
// Redirects the change that is leaving state 4 to the state in requests.
void exitRedirect(int32_t next) {
    record("exit4>", next);
    for (int32_t id : requests) {
        StateSetCurrent(id);
    }
}
// Falls back at once, as a screen that cannot load its script does.
void enterFallback(int32_t) { StateSetCurrent(1); }

// Brings the state unit up on top of the base fixture's units, with no state registered. The
// destructor takes it down first, while the fake clock and the base are still alive.
class State : public FoundationTest {
  protected:
    State() {
        calls.clear();
        requests.clear();
        start();
        StateUnitInitialization();
    }

    ~State() override { StateUnitFinalization(); }

    // A failed ASSERT here returns from this helper only, not from the test that called it. No
    // state is current afterwards.
    void registerTwo() {
        ASSERT_TRUE(StateSetEnterHandler(1, enter1));
        ASSERT_TRUE(StateSetUpdateHandler(1, update1));
        ASSERT_TRUE(StateSetExitHandler(1, exit1));
        ASSERT_TRUE(StateSetEnterHandler(2, enter2));
        ASSERT_TRUE(StateSetUpdateHandler(2, update2));
        ASSERT_TRUE(StateSetExitHandler(2, exit2));
    }

    // Members are built before the constructor's body runs, so the fake ticks are in place when
    // the units start. Beginning at 5000 instead of 0 shows up any clock that reports raw ticks.
    FakeClock clock{5000};
};

TEST_F(State, RegistrationRulesAndUnknownStates) {
    // Ids start at 1, as 0 stands for no state.
    EXPECT_FALSE(StateSetUpdateHandler(0, update1));
    EXPECT_FALSE(StateSetEnterHandler(-1, enter1));
    EXPECT_EQ(StateFind(0), -1);
    EXPECT_TRUE(StateSetUpdateHandler(4, update1));
    // A handler already set is not replaced: the update below still calls update1.
    EXPECT_FALSE(StateSetUpdateHandler(4, update2));
    // StateFind gives the position in the table, not the id, so the first state registered is at 0
    // whatever its number.
    EXPECT_EQ(StateFind(4), 0);
    StateSetCurrent(4);
    StateUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"update1"}));
    EXPECT_EQ(StateGetTime(0), 0);
    EXPECT_EQ(StateGetTime(77), 0);
}

TEST_F(State, ChangesRunExitThenEnter) {
    registerTwo();
    StateUpdate();
    EXPECT_TRUE(calls.empty());
    StateSetCurrent(1);
    // Asking for the current state again runs no handler, hence the single "enter1<0" below.
    StateSetCurrent(1);
    StateSetCurrent(2);
    // Leaves state 2 without entering another: its exit handler gets 0 and no enter handler
    // follows.
    StateSetCurrent(0);
    EXPECT_EQ(StateGetCurrent(), 0);
    StateUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter1<0", "exit1>2", "enter2<1", "exit2>0"}));
}

TEST_F(State, ChangeToAStateThatDoesNotExistDoesNothing) {
    registerTwo();
    StateSetCurrent(1);
    clock.advance(300);
    calls.clear();
    StateSetCurrent(99);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(StateGetCurrent(), 1);
    clock.advance(200);
    // 300 before the refused change and 200 after it: the clock neither restarted nor stopped.
    EXPECT_EQ(StateGetTime(1), 500);
}

TEST_F(State, RequestsDuringUpdateWaitAndTheLastWins) {
    registerTwo();
    ASSERT_TRUE(StateSetEnterHandler(3, enter3));
    ASSERT_TRUE(StateSetEnterHandler(10, enter10));
    StateSetCurrent(1);
    calls.clear();
    // Both requests wait until update1 returns. The 10 overwrites the 3, so enter3 never runs and
    // exit1 is told 10.
    requests = {3, 10};
    StateUpdate();
    EXPECT_EQ(calls, (std::vector<std::string>{"update1", "exit1>10", "enter10<1"}));
    EXPECT_EQ(StateGetCurrent(), 10);

    StateSetCurrent(1);
    calls.clear();
    // The 0 overwrites the pending 2, so state 2 is not entered either.
    requests = {2, 0};
    StateUpdate();
    // A request for 0 during an update is lost: pending 0 means none.
    EXPECT_EQ(calls, (std::vector<std::string>{"update1"}));
    EXPECT_EQ(StateGetCurrent(), 1);
}

TEST_F(State, EnterHandlerMayChangeStateAtOnce) {
    registerTwo();
    ASSERT_TRUE(StateSetEnterHandler(5, enterFallback));
    StateSetCurrent(2);
    calls.clear();
    // State 5 is already current when its enter handler asks for 1, which is why enter1 is told 5.
    // The outer change must not put 5 back once the handler returns.
    StateSetCurrent(5);
    EXPECT_EQ(StateGetCurrent(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"exit2>5", "enter1<5"}));
}

TEST_F(State, ClockCountsOnlyTimeInTheStateAndNotWhilePaused) {
    registerTwo();
    StateSetCurrent(1);
    clock.advance(100);
    EXPECT_EQ(StateGetTime(1), 100);
    StatePause();
    // Pauses do not nest: one StateResume below ends both.
    StatePause();
    EXPECT_TRUE(StateIsPaused());
    clock.advance(500);
    StateResume();
    EXPECT_FALSE(StateIsPaused());
    clock.advance(50);
    // 100 before the pause and 50 after it, without the 500 in between.
    EXPECT_EQ(StateGetTime(1), 150);

    StateSetCurrent(2);
    clock.advance(1000);
    EXPECT_EQ(StateGetTime(1), 150);
    EXPECT_EQ(StateGetTime(2), 1000);
    StateSetCurrent(1);
    clock.advance(10);
    // The clock goes on from 150 on return; entering a state does not reset it.
    EXPECT_EQ(StateGetTime(1), 160);
}

TEST_F(State, ResumeOfARunningClockChangesNothing) {
    registerTwo();
    StateSetCurrent(1);
    clock.advance(400);
    // Must not set a new starting point, or the 400 already counted would be lost.
    StateResume();
    clock.advance(100);
    EXPECT_EQ(StateGetTime(1), 500);
}

TEST_F(State, PausedStateStaysPausedWhenEnteredAgain) {
    registerTwo();
    StateSetCurrent(1);
    clock.advance(70);
    StatePause();
    StateSetCurrent(2);
    clock.advance(1000);
    StateSetCurrent(1);
    // The pause belongs to the state, not to the unit, and lasts through leaving and entering
    // again. The next 1000 ticks are therefore not counted, and 70 becomes 75 only after the
    // resume.
    EXPECT_TRUE(StateIsPaused());
    clock.advance(1000);
    EXPECT_EQ(StateGetTime(1), 70);
    StateResume();
    clock.advance(5);
    EXPECT_EQ(StateGetTime(1), 75);
}

TEST_F(State, ClockWrapsWithTheTickCounter) {
    registerTwo();
    // Adding 0x200 wraps the 32-bit counter to 0x100. Unsigned subtraction still gives 0x200,
    // where a signed or widened difference would go wrong.
    clock.set(0xFFFFFF00u);
    StateSetCurrent(1);
    clock.advance(0x200);
    EXPECT_EQ(StateGetTime(1), 0x200);
}

TEST_F(State, NoCurrentStateLeavesClocksAlone) {
    StatePause();
    StateResume();
    EXPECT_FALSE(StateIsPaused());
    EXPECT_EQ(StateGetCurrent(), 0);
}

TEST_F(State, VariablesConvertBetweenKinds) {
    registerTwo();
    StateVariableSetInteger(1, "seven", 7);
    StateVariableSetString(1, "abc", "abc");
    StateVariableSetString(1, "yes", "TrUe");
    StateVariableSetString(1, "num", "-12");
    StateVariableSetBool(1, "off", false);
    // Each row reads one variable as all three kinds, some under another letter case. The kinds do
    // not chain: "TrUe" is true but 0 as an integer, and "-12" is a number but not true.
    const struct {
        const char* name;
        bool asBool;
        int32_t asInteger;
        const char* asString;
    } cases[] = {{"SEVEN", true, 7, "7"},
                 {"abc", false, 0, "abc"},
                 {"Yes", true, 0, "TrUe"},
                 {"num", false, -12, "-12"},
                 {"off", false, 0, "false"}};
    for (const auto& c : cases) {
        // The outputs start out different from what is expected, so a getter that leaves them
        // untouched fails.
        bool b = !c.asBool;
        int32_t i = c.asInteger + 1;
        std::string s;
        StateVariableGetBool(1, c.name, b);
        StateVariableGetInteger(1, c.name, i);
        StateVariableGetString(1, c.name, s);
        EXPECT_EQ(b, c.asBool) << c.name;
        EXPECT_EQ(i, c.asInteger) << c.name;
        EXPECT_EQ(s, c.asString) << c.name;
    }
    StateVariableSetBool(1, "on", true);
    int32_t i = 0;
    StateVariableGetInteger(1, "on", i);
    // A variable set as bool true reads as 1, unlike the text "TrUe" above, which reads as 0.
    EXPECT_EQ(i, 1);
}

TEST_F(State, SetReplacesByUpperCasedName) {
    registerTwo();
    StateVariableSetInteger(1, "Score", 5);
    StateVariableSetString(1, "SCORE", "ten");
    // Takes the position from StateFind, whereas the set and get calls take the state's id. A
    // position outside the table gives -1.
    EXPECT_EQ(StateVariableFind(StateFind(1), "score"), 0);
    EXPECT_EQ(StateVariableFind(StateFind(1), "other"), -1);
    EXPECT_EQ(StateVariableFind(99, "score"), -1);
    EXPECT_EQ(StateVariableFind(-1, "score"), -1);
    stateVar var;
    StateVariableGet(1, "score", var);
    EXPECT_EQ(var.name, "SCORE");
    // The second set replaced the kind along with the value.
    EXPECT_EQ(var.type, stateVarString);
    EXPECT_EQ(var.stringValue, "ten");
}

TEST_F(State, MissingVariablesAreLoggedOnlyForKnownStates) {
    registerTwo();
    StateVariableSetInteger(42, "x", 1);
    stateVar var;
    // Set beforehand so that the check below proves the call resets it even when the state is
    // unknown.
    var.type = stateVarInteger;
    StateVariableGet(42, "x", var);
    EXPECT_EQ(var.type, stateVarNone);
    EXPECT_EQ(logText(), "");
    std::string s = "junk";
    StateVariableGetString(1, "Never Set", s);
    EXPECT_EQ(s, "");
    // The message quotes the name as the caller wrote it, not in its upper-cased form.
    EXPECT_NE(logText().find(
                  "Error: StateVariableGet - Variable \"Never Set\" doesn't exist for state.\r\n"),
              std::string::npos);
}

} // namespace

// A change asked for inside an exit handler replaces the change under way:
// the state is left once, its exit handler runs once and its clock is saved.
TEST_F(State, ExitHandlerRedirectsTheChangeUnderWay) {
    registerTwo();
    ASSERT_TRUE(StateSetEnterHandler(3, enter3));
    ASSERT_TRUE(StateSetExitHandler(4, exitRedirect));
    // What the exit handler of 4 asks for while 4 is being left for 2, and the outcome. The last
    // request wins, an unknown state leaves 2 as the target, and 0 ends with no state.
    struct redirectCase {
        std::vector<int32_t> requests;
        int32_t current;
        std::vector<std::string> calls;
    };
    const std::vector<redirectCase> cases = {
        {{3}, 3, {"exit4>2", "enter3<4"}},
        {{3, 1}, 1, {"exit4>2", "enter1<4"}},
        {{99}, 2, {"exit4>2", "enter2<4"}},
        {{0}, 0, {"exit4>2"}},
    };
    for (const redirectCase& c : cases) {
        // Leaves the state the previous case ended in. The old requests do no harm here, since
        // state 4 is not current and its exit handler does not run.
        StateSetCurrent(0);
        StateSetCurrent(4);
        // The clock of state 4 adds up over the cases (0, 250, 500, 750), so each one is measured
        // from its own start.
        const int32_t before = StateGetTime(4);
        clock.advance(250);
        calls.clear();
        requests = c.requests;
        StateSetCurrent(2);
        EXPECT_EQ(StateGetCurrent(), c.current);
        EXPECT_EQ(calls, c.calls);
        clock.advance(100);
        // Only the 250 spent in state 4 count, not the 100 after it was left.
        EXPECT_EQ(StateGetTime(4), before + 250);
    }
}

TEST_F(State, ExitHandlerSendingBackToItsStateKeepsItsClockRunning) {
    ASSERT_TRUE(StateSetExitHandler(4, exitRedirect));
    ASSERT_TRUE(StateSetEnterHandler(2, enter2));
    StateSetCurrent(4);
    clock.advance(300);
    requests = {4};
    StateSetCurrent(2);
    EXPECT_EQ(StateGetCurrent(), 4);
    // State 2 is never entered, although the change was meant for it.
    EXPECT_EQ(calls, (std::vector<std::string>{"exit4>2"}));
    clock.advance(200);
    // 300 before the attempt and 200 after it, each counted once.
    EXPECT_EQ(StateGetTime(4), 500);
}
