// Faults end the run at once: the faulting instruction's effect is not
// made, the next instruction does not run, earlier writes stay.
#include "script/zukScriptTable.h"
#include "tests/script/scriptMachineFixture.h"

namespace {

using ScriptFaultTest = ScriptMachineTest;

TEST_F(ScriptFaultTest, EachFaultStopsTheRunAndKeepsEarlierWrites) {
    const char* faults[] = {
        ".bytes 25 1 2",       // boolean immediate byte 2
        ".bytes 25 3 0 0 0 0", // immediate type 3
        ".bytes 2",
        ".bytes 27",
        ".bytes 38",
        ".bytes 63",
        ".bytes 17 0 3 0 0 0 0 0 0 0 0 0", // MOVE to a destination without its slot bit
        ".bytes 5 0 0 0 0 0",              // NOT without its slot bit
        "MOVE [5] [0]",                    // no such source slot
        "MOVE 3 [1]",                      // no such destination
        "MOVE 3 [fb-1]",                   // below the bottom
        "NOT [-1]",
        "JUMP -1",
        "CALL 100000",
        "FORK -5",
        "JUMPEQ 1 2 100000", // not taken, still a fault
        "JUMPEQ [0] [7] 0",
        "CALLAPP #2", // past the app routine names
        "CALLAPP Unregistered",
        "CALLBUILTIN #38",
        "GETPROPERTY #0 order", // no objects
        "SETPROPERTY #0 order 1",
    };
    for (const char* fault : faults) {
        EXPECT_EQ((std::vector<std::string>{"i:6"}),
                  Run(std::string("PUSH 1\nADD 5 [0]\n") + fault + "\nPUSH 2"))
            << fault;
        EXPECT_FALSE(thread().running) << fault;
    }
    EXPECT_EQ(
        std::vector<std::string>{
            "ScriptAppRoutineRun - App routine \"UNREGISTERED\" has not been registered."},
        logErrors());
}

TEST_F(ScriptFaultTest, ReadingPastTheEndOfTheCodeFaults) {
    const char* tails[] = {".bytes 25",   ".bytes 25 0 1 2 3", ".bytes 25 2 3 65 66",
                           ".bytes 31 0", ".bytes 33 0 0",     ".bytes 1 0 0 0",
                           ".bytes 57 2"};
    for (const char* tail : tails) {
        EXPECT_EQ((std::vector<std::string>{"i:1"}), Run(std::string("PUSH 1\n") + tail)) << tail;
    }
}

TEST_F(ScriptFaultTest, PopOnAnEmptyStackFaults) {
    EXPECT_EQ(std::vector<std::string>{}, Run("PUSH 1\nPOP\nPOP\nPUSH 2"));
}

TEST_F(ScriptFaultTest, JumpToTheCodeLengthFaultsButRunningOffTheEndIsNormal) {
    EXPECT_EQ((std::vector<std::string>{"i:1"}), Run("PUSH 1\nJUMP end\nPUSH 2\nend:"));
    EXPECT_EQ((std::vector<std::string>{"i:1", "i:2"}), Run("PUSH 1\nJUMP next\nnext: PUSH 2"));
}

TEST_F(ScriptFaultTest, RoutinesMustReturnOne) {
    for (int32_t result : {0, 2, -1}) {
        probeReset(result);
        EXPECT_EQ((std::vector<std::string>{"i:1"}), Run("PUSH 1\nCALLAPP Probe\nPUSH 2"))
            << result;
        EXPECT_EQ(1u, probeCalls().size());
    }
}

TEST_F(ScriptFaultTest, ADecodedFaultFaultsEveryTime) {
    id = scriptBuilder().code("PUSH 1\nJUMPEQ 1 2 100000").start();
    ScriptThreadStart(index(), 0, 0);
    EXPECT_EQ((std::vector<std::string>{"i:1", "i:1"}), scriptStack(id));
}

} // namespace
