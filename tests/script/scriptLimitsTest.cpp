// The limits that keep a script from taking the program down: call depth,
// threads, thread IDs, text length, memory, and the step limit of tests.
#include "script/zukScriptTable.h"
#include "tests/script/scriptMachineFixture.h"
#include "tests/support/scriptFiles.h"

namespace {

using ScriptLimitsTest = ScriptMachineTest;

// Doubles a one-byte text in slot 0 until it is 65,536 bytes long.
const std::string longText =
    "PUSH \"a\"\nPUSH 0\nagain: ADD [0] [0]\nADD 1 [1]\nJUMPLT [1] 16 again\nPOP\n";

// Each pass pushes before it calls. After 4096 calls there are 4096 values, the next pass pushes
// one more, and the call after it faults: 4097 values in all.
TEST_F(ScriptLimitsTest, CallsNestAtMost4096Deep) {
    Run("top: PUSH 1\nCALL top");
    EXPECT_EQ(4097u, thread().stack.size());
    EXPECT_FALSE(thread().running);
}

TEST_F(ScriptLimitsTest, AScriptHasAtMost1024Threads) {
    // The forker jumps back to its own FORK, so each pass adds one waiting thread. The main thread
    // counts towards the limit, so the loop faults after 1023 forks.
    Run("again: FORK again");
    EXPECT_EQ(1024u, ScriptAt(index())->threads.size());
    // Another script still gets its threads.
    int32_t other = scriptBuilder().code("FORK next\nnext: NOP").start();
    EXPECT_EQ(2u, ScriptAt(ScriptIndexOf(other))->threads.size());
}

TEST_F(ScriptLimitsTest, ThreadIdsStopAtTheLargestInteger) {
    // The main thread takes INT32_MAX - 1 and the first fork INT32_MAX. The second fork finds no
    // ID left and faults, so the run never reaches PUSH 1.
    ScriptMachineSetNextThreadId(INT32_MAX - 1);
    Run("FORK a\na: FORK b\nb: FORK c\nc: PUSH 1");
    ASSERT_EQ(2u, ScriptAt(index())->threads.size());
    EXPECT_EQ(INT32_MAX, thread(1).threadId);
    EXPECT_TRUE(thread().stack.empty());
    EXPECT_EQ(-1, ScriptThreadCreate(index()));
    // Script IDs come from another counter, so ScriptNew still gives one when the thread IDs are
    // used up.
    EXPECT_NE(0, ScriptNew());
}

TEST_F(ScriptLimitsTest, TextsGrowTo65536BytesAndNoFurther) {
    // Sixteen doublings of one byte give 2^16 = 65,536, and the POP removes the loop counter. One
    // byte more would pass the limit, so ADD faults, the text keeps its old content and PUSH 2
    // does not run.
    Run(longText + "ADD \"b\" [0]\nPUSH 2");
    ASSERT_EQ(1u, thread().stack.size());
    EXPECT_EQ(65536u, thread().stack[0].stringValue.size());
    EXPECT_EQ(std::string(65536, 'a'), thread().stack[0].stringValue);
}

TEST_F(ScriptLimitsTest, StacksStopAtTheMemoryBudget) {
    Run(longText + "more: PUSH [0]\nJUMP more");
    // 32 bytes a value plus its text.
    size_t fit = static_cast<size_t>(scriptMemoryBudget / (scriptValueBytes + 65536));
    // The division rounds down, so this is the number of whole values that fit. The push after the
    // last of them faults and ends the endless loop.
    EXPECT_EQ(fit, thread().stack.size());
    EXPECT_LE(ScriptAt(index())->memoryUsed, scriptMemoryBudget);
    // Popping gives the room back.
    ASSERT_TRUE(ScriptStackPop(index(), 0));
    // One popped value makes room for just one of the same size. The next push is dropped and
    // leaves the stack as it was.
    ScriptStackPushString(index(), 0, std::string(65536, 'c'));
    EXPECT_EQ(fit, thread().stack.size());
    ScriptStackPushString(index(), 0, std::string(65536, 'd'));
    EXPECT_EQ(fit, thread().stack.size());
}

// Takes all but room bytes of what is left of the script's budget.
void FillBudget(int32_t index, int64_t room = 0) {
    // With room at 0 not even an integer can be pushed, since every value costs 32 bytes before
    // its text. An ASSERT in a helper leaves only the helper, so a failed reservation marks the
    // test as failed but does not stop the caller.
    ASSERT_TRUE(
        ScriptMemoryReserve(index, scriptMemoryBudget - ScriptAt(index)->memoryUsed - room));
}

TEST_F(ScriptLimitsTest, PropertyReadsPastTheBudgetFault) {
    for (const char* read :
         {"GETPROPERTY B order", "GETPROPERTY B left", "GETPROPERTY L cell cell 0"}) {
        id = scriptBuilder()
                 .routine("Probe")
                 .object(scriptObjectButton, "B")
                 .object(scriptObjectList, "L")
                 .code(std::string(read) + "\nCALLAPP Probe")
                 .build();
        // Object 1 is the list, after the button B. It needs a cell 0, or the third read would
        // fault for want of the cell and not of memory.
        ScriptAt(index())->objects[1].list.cells.resize(1);
        // The script is built but not started, so the budget is already full when its first
        // instruction runs.
        FillBudget(index());
        ScriptThreadStart(index(), 0, 0);
        EXPECT_TRUE(thread().stack.empty()) << read;
        EXPECT_TRUE(probeCalls().empty()) << read << ": the run went on";
        EXPECT_FALSE(thread().running) << read;
        ScriptClose(id);
    }
}

TEST_F(ScriptLimitsTest, ADeliveryTheBudgetCannotTakeIsDropped) {
    // The name "HELLO" costs 37 bytes, the code 32.
    struct deliveryCase {
        // A delivery pushes both the name and the code, 37 + 32 = 69 bytes. At 40 either fits but
        // not both, at 68 one byte is lacking, and at 69 both fit exactly.
        int64_t room;
        bool delivered;
    } cases[] = {{0, false}, {40, false}, {68, false}, {69, true}};
    for (const deliveryCase& c : cases) {
        probeReset();
        id = scriptBuilder()
                 .routine("Probe")
                 .listener("heard")
                 .code("PUSH 1\nPUSH 2\nRETURN\nheard: CALLAPP Probe")
                 .start();
        FillBudget(index(), c.room);
        int64_t used = ScriptAt(index())->memoryUsed;
        ScriptEventSend(id, 5, "hello");
        ScriptEventSend(id, 6, "again");
        // The listener's stack is the same whether the event was delivered or dropped: what was
        // pushed for it is taken off again. That is why at 69 bytes the second event fits as well,
        // and why a drop halfway leaves no memory taken.
        EXPECT_EQ((std::vector<std::string>{"i:1", "i:2"}), scriptStack(id)) << c.room;
        EXPECT_EQ(used, ScriptAt(index())->memoryUsed) << c.room;
        ASSERT_EQ(c.delivered ? 2u : 0u, probeCalls().size()) << c.room;
        // The code is on top as parameter 1 and the upper-cased name is parameter 2. Parameter 3
        // is the 2 that the script's own run left below them.
        if (c.delivered)
            EXPECT_EQ((std::vector<std::string>{"i:5", "s:HELLO", "i:2"}), probeCalls()[0].params);
        ScriptClose(id);
    }
    // One line for each script whose deliveries were dropped.
    std::string line =
        "ScriptListenerRun - No memory left to deliver event 5 \"HELLO\" to script \"built.vmc\".";
    // Two events were dropped in each of three cases, but only the first drop of a script is
    // logged.
    EXPECT_EQ((std::vector<std::string>{line, line, line}), logErrors());
}

TEST_F(ScriptLimitsTest, NoScriptOpensPastTheLastThreadId) {
    // The first script's main thread takes the last ID. The second then has no thread to run on,
    // so the open gives 0 and the script is not left in the table.
    ScriptMachineSetNextThreadId(INT32_MAX);
    EXPECT_GT(scriptFileOpen(folders, "last.vmc", ".code\nPUSH 1"), 0);
    int32_t count = ScriptCount();
    EXPECT_EQ(0, scriptFileOpen(folders, "none.vmc", ".code\nPUSH 1"));
    EXPECT_EQ(count, ScriptCount());
    EXPECT_EQ(std::vector<std::string>{"ScriptOpen - No thread left for script file \"none.vmc\"."},
              logErrors());
    // The refused script's ID is spent.
    int32_t last = ScriptAt(count - 1)->id;
    EXPECT_EQ(last + 2, ScriptNew());
}

TEST_F(ScriptLimitsTest, ForkRefusesToCopyPastTheBudget) {
    // The stack holds the first text, the counter and 600 copies, 602 values of about 39 MB in
    // all. A forked thread would need as much again, which passes the budget, so FORK faults
    // without making it and PUSH 2 is not run.
    Run(longText + "PUSH 0\nmore: PUSH [0]\nADD 1 [1]\nJUMPLT [1] 600 more\nFORK 0\nPUSH 2");
    EXPECT_EQ(1u, ScriptAt(index())->threads.size());
    EXPECT_EQ(602u, thread().stack.size());
    // Removing threads and closing give their memory back.
    ScriptClose(id);
    Run(longText + "FORK next\nnext: NOP");
    int64_t withThread = ScriptAt(index())->memoryUsed;
    ScriptThreadRemove(index(), 1);
    // Both threads hold the same single text, so each accounts for half the memory used.
    EXPECT_EQ(withThread / 2, ScriptAt(index())->memoryUsed);
}

TEST_F(ScriptLimitsTest, TheStepLimitFaultsRunsOnceSpent) {
    // Five steps are PUSH, JUMP, PUSH, JUMP, PUSH, which leaves three values. The limit is one
    // allowance for all runs together: the next Run has nothing left and faults on its first
    // instruction. Setting 0 lifts the limit.
    ScriptMachineSetStepLimit(5);
    EXPECT_EQ((std::vector<std::string>{"i:1", "i:1", "i:1"}), Run("top: PUSH 1\nJUMP top"));
    EXPECT_FALSE(thread().running);
    EXPECT_EQ(std::vector<std::string>{}, Run("PUSH 1"));
    ScriptMachineSetStepLimit(0);
    EXPECT_EQ(std::vector<std::string>{"i:1"}, Run("PUSH 1"));
}

} // namespace
