// Assembled scripts that send each other events from a forked thread: the
// event reaches the other script's listener inside the sender's run, and
// that listener's answer reaches the sender's own listener.
#include "tests/scriptui/scriptUiFixture.h"
#include "tools/vmcasm/vmcAssembler.h"

namespace {

using events = std::vector<scriptEventSeen>;

class Fork : public ScriptUiTest {
  protected:
    // Assembles source into the program folder as Bin/Menus/Scripts/<name>.vmc
    // and opens it.
    int32_t Open(const std::string& name, const std::string& source) {
        vmcAssembly assembly;
        std::string error;
        EXPECT_TRUE(VmcAssemble(source, name + ".vms", {}, assembly, error)) << error;
        folders.writeFile("Bin/Menus/Scripts/" + name + ".vmc",
                          std::string(assembly.file.begin(), assembly.file.end()));
        return ScriptOpen("Bin\\Menus\\Scripts\\" + name + ".vmc");
    }
};

// The listener reports (code, name) to the probe.
const std::string listener = R"(
events: PUSH [fb-2]
PUSH [fb-1]
CALLAPP Probe
POP
POP
)";

TEST_F(Fork, AForkedThreadsEventComesBackToItsOwnScript) {
    const int32_t a = Open("a", R"(
.routine Probe
.listener events
.code
FORK done
PUSH "from a"
PUSH 7
PUSH "B"
CALLBUILTIN ScriptEventSend
POP
POP
POP
done: RETURN
)" + listener + "RETURN\n");
    const int32_t b = Open("b", R"(
.routine Probe
.listener events
.code
RETURN
)" + listener + R"(PUSH "back"
PUSH 9
PUSH "a"
CALLBUILTIN ScriptEventSend
POP
POP
POP
RETURN
)");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_EQ(Record(a).threads.size(), 2u);
    ScriptUpdate(a);
    EXPECT_EQ(TakeEvents(), (events{{7, "FROM A"}, {9, "BACK"}}));
    EXPECT_EQ(Record(a).threads.size(), 1u) << "the forked thread ended and went";
    for (const int32_t id : {a, b}) {
        EXPECT_TRUE(Record(id).threads[0].stack.empty());
        EXPECT_FALSE(Record(id).threads[0].running);
    }
}

} // namespace
