// Calls and frames, routine parameters, WAIT and resumption, FORK.
#include "framework/zukState.h"
#include "script/zukScriptTable.h"
#include "tests/script/scriptMachineFixture.h"

namespace {

using ScriptFlowTest = ScriptMachineTest;

TEST_F(ScriptFlowTest, EmptyCodeLeavesTheThreadIdle) {
    EXPECT_EQ(std::vector<std::string>{}, Run(""));
    EXPECT_FALSE(thread().running);
    EXPECT_FALSE(thread().waiting);
}

// The second value comes from slot numbers, not from arguments: CALL at a stack of two sets the
// frame base to 2, so [fb-1] is 8 and [fb-2] is 7. ADD puts 7 + 8 = 15 into slot 2. RETURN leaves
// that 15 on the stack and only sets the frame base back to 0, so the caller's [fb+0] reads 7.
TEST_F(ScriptFlowTest, CallSetsTheFrameAndReturnRestoresIt) {
    std::string code = "PUSH 7\nPUSH 8\nCALL f\nPUSH [fb+0]\nRETURN\n"
                       "f: PUSH [fb-1]\nADD [fb-2] [fb+0]\nRETURN";
    EXPECT_EQ((std::vector<std::string>{"i:7", "i:8", "i:15", "i:7"}), Run(code));
    EXPECT_EQ(0, thread().frameBase);
}

// RETURN does not clear the stack, and with an empty call stack it ends the run, so PUSH 2 is not
// reached.
TEST_F(ScriptFlowTest, ReturnWithNoCallEndsTheThreadKeepingItsValues) {
    EXPECT_EQ((std::vector<std::string>{"i:1"}), Run("PUSH 1\nRETURN\nPUSH 2"));
}

TEST_F(ScriptFlowTest, LaterRunsStartAboveWhatEarlierRunsLeft) {
    scriptBuilder b;
    // The first run pushes 5 and ends. The second starts at "again" with its frame base at 1, the
    // height of the stack it finds, so [fb-1] is slot 0 and gives 5 again.
    id = b.routine("Probe").code("PUSH 5\nRETURN\nagain: CALLAPP Probe\nPUSH [fb-1]").start();
    ScriptThreadStart(index(), 0, b.address("again"));
    // With nothing pushed, the routine's parameter 1 is the value the first run left.
    ASSERT_EQ(1u, probeCalls().size());
    // Parameters are counted down from the top of the stack and are not cut off at the frame base.
    // With one value there, parameters 2 and 3 do not exist.
    EXPECT_EQ((std::vector<std::string>{"i:5", "missing", "missing"}), probeCalls()[0].params);
    EXPECT_EQ((std::vector<std::string>{"i:5", "i:5"}), scriptStack(id));
    EXPECT_EQ(1, thread().frameBase);
}

TEST_F(ScriptFlowTest, RoutinesSeeTheLastValuePushedAsParameterOne) {
    // Parameter 3 is the third value from the top, here the 1 pushed first in f. Writing it
    // changes the stack slot itself, so [fb+0], slot 1, reads "out" after the routine returns.
    probeSetAction([](int32_t scriptId, int32_t threadId) {
        ScriptParamSetString(scriptId, threadId, 3, "out");
    });
    EXPECT_EQ((std::vector<std::string>{"i:9", "s:out", "s:two", "b:true", "s:out"}),
              Run("PUSH 9\nCALL f\nRETURN\nf: PUSH 1\nPUSH \"two\"\nPUSH true\nCALLAPP probe\nPUSH "
                  "[fb+0]\nRETURN"));
    ASSERT_EQ(1u, probeCalls().size());
    EXPECT_EQ(ScriptAt(index())->id, probeCalls()[0].scriptId);
    EXPECT_EQ(thread().threadId, probeCalls()[0].threadId);
    EXPECT_EQ((std::vector<std::string>{"b:true", "s:two", "i:1"}), probeCalls()[0].params);
}

TEST_F(ScriptFlowTest, WaitKeepsTheCallStackForTheResumption) {
    EXPECT_EQ((std::vector<std::string>{"i:1"}),
              Run("PUSH 1\nCALL f\nPUSH 3\nRETURN\nf: WAIT\nPUSH 2\nRETURN"));
    // A waiting thread counts as running too: both flags are set until the resumption has run to
    // its end.
    EXPECT_TRUE(thread().waiting);
    EXPECT_TRUE(thread().running);
    // A waiting thread is not started again.
    ScriptThreadStart(index(), 0, 0);
    EXPECT_EQ((std::vector<std::string>{"i:1"}), scriptStack(id));
    // The resumed run goes on after WAIT inside f, pushes 2, returns through the saved call and
    // pushes 3. Without the saved call, RETURN would end the thread with 1 and 2 alone.
    ScriptThreadResume(id, thread().threadId);
    EXPECT_EQ((std::vector<std::string>{"i:1", "i:2", "i:3"}), scriptStack(id));
    EXPECT_FALSE(thread().waiting);
    EXPECT_FALSE(thread().running);
    // Not waiting: nothing to resume.
    ScriptThreadResume(id, thread().threadId);
    EXPECT_EQ(3u, scriptStack(id).size());
}

TEST_F(ScriptFlowTest, ResumptionWaitsWhileTheStateIsPaused) {
    StateUnitInitialization();
    StateNew(1);
    StateSetCurrent(1);
    StatePause();
    Run("WAIT\nPUSH 1");
    // A thread ID of -1 means the main thread. While the state is paused the call leaves the
    // thread waiting, so the same call is made again after StateResume.
    ScriptThreadResume(id, -1);
    EXPECT_TRUE(thread().waiting);
    StateResume();
    ScriptThreadResume(id, -1);
    EXPECT_EQ((std::vector<std::string>{"i:1"}), scriptStack(id));
    StateUnitFinalization();
}

// The forker jumps to the label, while the new thread is left waiting at the instruction after
// FORK. Both start from the stack 5, 0 and each writes its own slot 1: the forker 7, the forked
// thread 6 once it is resumed. Neither write may show in the other's stack.
TEST_F(ScriptFlowTest, ForkedThreadWaitsAtTheNextInstructionWithACopiedStack) {
    EXPECT_EQ((std::vector<std::string>{"i:5", "i:7"}),
              Run("PUSH 5\nPUSH 0\nFORK parent\nMOVE 6 [1]\nRETURN\nparent: MOVE 7 [1]"));
    ASSERT_EQ(2u, ScriptAt(index())->threads.size());
    scriptThread& forked = thread(1);
    EXPECT_TRUE(forked.waiting);
    EXPECT_TRUE(forked.running);
    EXPECT_EQ(thread().threadId + 1, forked.threadId);
    EXPECT_EQ((std::vector<std::string>{"i:5", "i:0"}), scriptStack(id, 1));
    ScriptThreadResume(id, forked.threadId);
    EXPECT_EQ((std::vector<std::string>{"i:5", "i:6"}), scriptStack(id, 1));
    EXPECT_EQ((std::vector<std::string>{"i:5", "i:7"}), scriptStack(id));
}

TEST_F(ScriptFlowTest, ForkToABadAddressStillMakesTheThread) {
    // The thread is made before the jump faults. The forker therefore stops with an empty stack,
    // while the forked thread, whose own address is good, can still be resumed and pushes 2.
    EXPECT_EQ(std::vector<std::string>{}, Run("FORK 100000\nPUSH 2"));
    ScriptThreadResume(id, thread(1).threadId);
    EXPECT_EQ((std::vector<std::string>{"i:2"}), scriptStack(id, 1));
}

// A call stack saved at an earlier WAIT would send the forked thread's
// RETURN back into the forker's old call; it starts with none instead.
TEST_F(ScriptFlowTest, ForkedThreadStartsWithAnEmptyCallStack) {
    Run("CALL a\nPUSH 1\nCALL b\nRETURN\na: WAIT\nRETURN\nb: FORK child\nRETURN\nchild: PUSH "
        "9\nRETURN");
    // The resumption returns from a, pushes 1, calls b and forks there. The forker goes on at
    // child, pushes 9, and its RETURN leaves b. The forked thread waits at the RETURN after FORK
    // with the stack copied before the 9.
    ScriptThreadResume(id, -1);
    EXPECT_EQ((std::vector<std::string>{"i:1", "i:9"}), scriptStack(id));
    ASSERT_EQ(2u, ScriptAt(index())->threads.size());
    EXPECT_TRUE(thread(1).savedRunData.calls.entries.empty());
    ScriptThreadResume(id, thread(1).threadId);
    // With no calls to return to, the RETURN ends the forked thread at once. A call left over from
    // a would have taken it to PUSH 1 and on into b.
    EXPECT_EQ((std::vector<std::string>{"i:1"}), scriptStack(id, 1));
    EXPECT_FALSE(thread(1).waiting);
}

TEST_F(ScriptFlowTest, ARoutineMayCloseTheRunningScript) {
    // After the routine returns, the run's script is gone from the table, so the machine has to
    // look it up again before it touches the thread or the next instruction. thread() cannot be
    // used here either, since index() is -1.
    probeSetAction([](int32_t scriptId, int32_t) { ScriptClose(scriptId); });
    Run("CALLAPP Probe\nPUSH 1");
    EXPECT_EQ(-1, index());
    EXPECT_EQ(1u, probeCalls().size());
}

TEST_F(ScriptFlowTest, ARoutineMayCloseOtherScriptsAndThreads) {
    static int32_t before = 0;
    // Started first, this script takes index 0 and the one under test index 1, so closing it moves
    // the running script down to 0. The variable is static so that the lambda can use it without a
    // capture.
    before = scriptBuilder().start();
    probeSetAction([](int32_t scriptId, int32_t) {
        ScriptClose(before);
        ScriptThreadRemove(ScriptIndexOf(scriptId), 1);
    });
    // The main thread forks a thread, then the routine removes it and the
    // script before this one: the run goes on at the new indexes.
    EXPECT_EQ((std::vector<std::string>{"i:1", "i:2"}),
              Run("FORK next\nnext: PUSH 1\nCALLAPP Probe\nPUSH 2"));
    EXPECT_EQ(0, index());
    EXPECT_EQ(1u, ScriptAt(index())->threads.size());
}

TEST_F(ScriptFlowTest, ARoutineMayGrowTheTablesUnderTheRun) {
    static int32_t other = 0;
    probeSetAction([](int32_t, int32_t) {
        // Forty new scripts make the table grow while a run is in progress, and the script started
        // after them runs inside that run. A reference to the script or thread taken before the
        // call may no longer hold, yet PUSH 2 must land on the outer script's stack and PUSH 4 on
        // the inner one's.
        for (int i = 0; i < 40; ++i) ScriptNew();
        other = scriptBuilder().code("PUSH 4").start();
    });
    EXPECT_EQ((std::vector<std::string>{"i:1", "i:2"}), Run("PUSH 1\nCALLAPP Probe\nPUSH 2"));
    EXPECT_EQ(std::vector<std::string>{"i:4"}, scriptStack(other));
}

} // namespace
