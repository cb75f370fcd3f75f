// The draw order property every object has: read, set, and the stable
// re-sorting of the draw list and of the cameras' lists.
#include "script/zukScriptTable.h"
#include "tests/script/scriptMachineFixture.h"

namespace {

using ScriptOrderTest = ScriptMachineTest;

// The order shown is the entry's own copy, not the one kept in the object, so a list that was not
// brought up to date shows in the result.
std::vector<std::string> Names(const script& s, const std::vector<drawEntry>& entries) {
    std::vector<std::string> names;
    for (const drawEntry& e : entries)
        names.push_back(s.objects[e.object].name + ":" + std::to_string(e.order));
    return names;
}

// The objects are numbered as added: CAM 0, A 1, B 2, C 3. By draw order the list starts as CAM,
// C, A, B, and the camera's own list holds A and B only.
int32_t Scene(const std::string& code) {
    return scriptBuilder()
        .camera("CAM", {"A", "B"}, 0)
        .object(scriptObjectButton, "A", 5)
        .object(scriptObjectButton, "B", 5)
        .object(scriptObjectRender, "C", 1)
        .code(code)
        .start();
}

TEST_F(ScriptOrderTest, SettingAnOrderResortsStablyEverywhere) {
    // The two reads fill slots 0 and 1, so PUSH 3 is slot 2, which is [fb+2]. The text "1" is
    // taken as the number 1. The list goes from CAM C A B, through CAM A C B once A is 3, to CAM B
    // A C.
    id = Scene("GETPROPERTY B order\nGETPROPERTY c ORDER\nSETPROPERTY C order 5\nPUSH "
               "3\nSETPROPERTY A order [fb+2]\n"
               "SETPROPERTY b order \"1\"");
    const script& s = *ScriptAt(index());
    EXPECT_EQ((std::vector<std::string>{"i:5", "i:1", "i:3"}), scriptStack(id));
    EXPECT_EQ((std::vector<std::string>{"CAM:0", "B:1", "A:3", "C:5"}), Names(s, s.drawList));
    EXPECT_EQ((std::vector<std::string>{"B:1", "A:3"}), Names(s, s.objects[0].camera.objects));
    // The object's own order must change along with the entries that copy it.
    EXPECT_EQ(3, s.objects[1].order);
}

TEST_F(ScriptOrderTest, AnEqualOrderKeepsTheFormerPlace) {
    // C stood before A and B with order 1. Raised to their 5 it is equal to them, and a stable
    // sort leaves it in front.
    id = Scene("SETPROPERTY C order 5");
    const script& s = *ScriptAt(index());
    EXPECT_EQ((std::vector<std::string>{"CAM:0", "C:5", "A:5", "B:5"}), Names(s, s.drawList));
}

TEST_F(ScriptOrderTest, RenderObjectsHaveNoOtherProperty) {
    // The order is read, then property #0 faults, so PUSH 2 does not run.
    EXPECT_EQ((std::vector<std::string>{"i:1"}),
              scriptStack(Scene("GETPROPERTY C order\nGETPROPERTY C #0\nPUSH 2")));
    EXPECT_EQ(std::vector<std::string>{}, scriptStack(Scene("SETPROPERTY C #3 1\nPUSH 2")));
    // The scene has objects #0 to #3, so #4 is the first number past the end.
    EXPECT_EQ(std::vector<std::string>{}, scriptStack(Scene("GETPROPERTY #4 order\nPUSH 2")));
}

TEST_F(ScriptOrderTest, ObjectsOfNoKnownTypeHaveOnlyTheirOrder) {
    id = scriptBuilder()
             .object(13, "ODD", 2)
             .code("GETPROPERTY ODD order\nGETPROPERTY ODD #0\nPUSH 2")
             .start();
    // This 2 is the object's draw order, not the pushed 2. Had the run gone on after the faulting
    // read of #0, there would be two of them.
    EXPECT_EQ(std::vector<std::string>{"i:2"}, scriptStack(id));
}

} // namespace
