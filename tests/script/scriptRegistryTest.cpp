// The app routine registry: registration, lookup without case, the run of
// each kind of routine and the texts logged when a call cannot be made.
#include "script/zukScript.h"
#include "script/zukScriptRegistry.h"
#include "script/zukScriptTable.h"
#include "tests/support/scriptUnits.h"

namespace {

using ScriptRegistryTest = ScriptUnitTest;

// These variables are shared by the tests and keep their values from one to the next, so a test
// that counts calls first sets the count to 0.
int32_t calls = 0;
int32_t lastScriptId = 0;
int32_t lastThreadId = 0;
void* lastObject = nullptr;
std::string lastRendered;

// The result is 2, not the 1 that the script machine asks of a routine, to show that the registry
// hands results on without judging them.
int32_t ReturnsTwo(int32_t scriptId, int32_t threadId) {
    ++calls;
    lastScriptId = scriptId;
    lastThreadId = threadId;
    return 2;
}

int32_t ReturnsOne(int32_t, int32_t) { return 1; }

int32_t Method(void* object, int32_t scriptId, int32_t threadId) {
    lastObject = object;
    lastScriptId = scriptId;
    lastThreadId = threadId;
    return 1;
}

// A render procedure gives no result of its own; the 1 its caller sees comes from the registry.
void Render(int32_t displayId, const std::string& name) {
    lastRendered = std::to_string(displayId) + name;
}

// Only the address of this function matters: it is registered and looked up, not called.
void Animate(const std::string&) {}

// A script listing names, with its index.
int32_t ScriptWithRoutines(const std::vector<std::string>& names) {
    int32_t index = ScriptIndexOf(ScriptNew());
    // A call names its routine by its place in this list, and the registry then looks up the name
    // found there. The names need not be registered.
    ScriptAt(index)->appRoutines = names;
    return index;
}

TEST_F(ScriptRegistryTest, NamesAreUniqueWithoutCaseAcrossKinds) {
    calls = 0;
    EXPECT_TRUE(ScriptAppRoutineRegister("AppGetEggs", ReturnsTwo));
    // All kinds share one set of names, so the name is refused whatever the case and whatever the
    // kind of the newcomer.
    EXPECT_FALSE(ScriptAppRoutineRegister("appgeteggs", ReturnsOne));
    EXPECT_FALSE(ScriptAppRoutineRegisterRender("APPGETEGGS", Render));
    EXPECT_FALSE(ScriptAppRoutineRegisterMethod("AppGetEggs", nullptr, Method));
    // The result is the place in the registry, counted from 0, and -1 when the whole name does not
    // match.
    EXPECT_EQ(0, ScriptAppRoutineFind("aPPgETeGGS"));
    EXPECT_EQ(-1, ScriptAppRoutineFind("AppGetEgg"));
    int32_t index = ScriptWithRoutines({"appGETeggs"});
    // The first registration stays: its result 2 comes back unchanged.
    EXPECT_EQ(2, ScriptAppRoutineRun(index, 0, 0));
    EXPECT_EQ(1, calls);
    EXPECT_EQ(ScriptAt(index)->id, lastScriptId);
    EXPECT_EQ(ScriptAt(index)->threads[0].threadId, lastThreadId);
}

TEST_F(ScriptRegistryTest, RunRefusesBadNumbersWithoutALogLine) {
    ScriptAppRoutineRegister("One", ReturnsOne);
    int32_t index = ScriptWithRoutines({"One"});
    EXPECT_EQ(1, ScriptAppRoutineRun(index, 0, 0));
    // The arguments are script index, thread index and routine number. Each of these three calls
    // has one of them just past its end: the routine, then the thread, then the script. All give
    // 0, the same result as a name that is not registered, but that case is logged.
    EXPECT_EQ(0, ScriptAppRoutineRun(index, 0, 1));
    EXPECT_EQ(0, ScriptAppRoutineRun(index, 1, 0));
    EXPECT_EQ(0, ScriptAppRoutineRun(index + 1, 0, 0));
    EXPECT_TRUE(logErrors().empty());
}

TEST_F(ScriptRegistryTest, MethodsAreCalledWithTheirObject) {
    int object = 0;
    // The registry keeps the bare pointer and passes it back as the first argument. The object has
    // to outlive every run of the routine.
    ScriptAppRoutineRegisterMethod("Bound", &object, Method);
    int32_t index = ScriptWithRoutines({"bound"});
    EXPECT_EQ(1, ScriptAppRoutineRun(index, 0, 0));
    EXPECT_EQ(&object, lastObject);
    EXPECT_EQ(ScriptAt(index)->id, lastScriptId);
}

TEST_F(ScriptRegistryTest, CallsThatCannotBeMadeLogTheUpperCasedName) {
    ScriptAppRoutineRegisterRender("DrawRadar", Render);
    ScriptAppRoutineRegister("AppGetEggs", ReturnsOne);
    // The script writes "drawRadar", yet the log shows it in upper case. Routine 0 fails because
    // nothing has that name, routine 1 because a render procedure has other parameters and cannot
    // be run as a plain routine. The two render calls below check the same pair the other way
    // round.
    int32_t index = ScriptWithRoutines({"Missing", "drawRadar"});
    EXPECT_EQ(0, ScriptAppRoutineRun(index, 0, 0));
    EXPECT_EQ(0, ScriptAppRoutineRun(index, 0, 1));
    EXPECT_EQ(0, ScriptAppRoutineRenderRun(index, "nowhere", 1, "RADAR"));
    EXPECT_EQ(0, ScriptAppRoutineRenderRun(index, "appGetEggs", 1, "RADAR"));
    EXPECT_EQ(
        std::vector<std::string>({
            "ScriptAppRoutineRun - App routine \"MISSING\" has not been registered.",
            "ScriptAppRoutineRun - App routine \"DRAWRADAR\" is not a standalone function or "
            "object function.",
            "ScriptAppRoutineRenderRun - App routine \"NOWHERE\" has not been registered.",
            "ScriptAppRoutineRenderRun - App routine \"APPGETEGGS\" is not a render procedure.",
        }),
        logErrors());
}

TEST_F(ScriptRegistryTest, RenderProceduresGetDisplayAndObjectName) {
    ScriptAppRoutineRegisterRender("DrawRadar", Render);
    int32_t index = ScriptWithRoutines({});
    // A render procedure is found by its name alone: the script's own list is empty here. The
    // script must still exist, so the index past the last one gives 0 below.
    EXPECT_EQ(1, ScriptAppRoutineRenderRun(index, "drawradar", 3, "RADAR"));
    EXPECT_EQ("3RADAR", lastRendered);
    EXPECT_EQ(0, ScriptAppRoutineRenderRun(index + 1, "drawradar", 3, "RADAR"));
}

TEST_F(ScriptRegistryTest, AppObjectTablesAndTheUnitRestartEmptyingThem) {
    EXPECT_TRUE(ScriptAppObjRoutineAnimateRegister("Spin", Animate));
    EXPECT_FALSE(ScriptAppObjRoutineAnimateRegister("SPIN", Animate));
    EXPECT_EQ(0, ScriptAppObjRoutineAnimateFind("spin"));
    EXPECT_EQ(Animate, ScriptAppObjRoutineAnimateAt(0));
    EXPECT_EQ(nullptr, ScriptAppObjRoutineAnimateAt(1));
    // Each kind of app object routine has a table of its own, so a name registered for animation
    // is not found in the other two.
    EXPECT_EQ(-1, ScriptAppObjRoutineInObjectFind("spin"));
    EXPECT_EQ(-1, ScriptAppObjRoutineRenderFind("spin"));
    ScriptAppRoutineRegister("One", ReturnsOne);
    // Stopping and starting the units empties the app routine registry as well as the app object
    // tables, so names can be registered afresh.
    scriptUnitsStop();
    scriptUnitsStart();
    EXPECT_EQ(-1, ScriptAppObjRoutineAnimateFind("spin"));
    EXPECT_EQ(-1, ScriptAppRoutineFind("one"));
}

} // namespace
