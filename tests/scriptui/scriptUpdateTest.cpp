// The per-frame update: ticks on a fake clock, pauses and waiting threads,
// and the pointer and selection buttons (through the input unit's mouse
// messages) turned into listener events, captures, list selection and
// slider drags.
#include "framework/zukModel.h"
#include "framework/zukState.h"
#include "script/zukScriptHit.h"
#include "script/zukScriptTable.h"
#include "tests/scriptui/scriptUiFixture.h"
#include "tests/support/fakeClock.h"

namespace {

using events = std::vector<scriptEventSeen>;

// Gives each test one script with a display object over the whole window. The base SetUp has to
// run first, since the script unit and the display must exist before either is made.
class Update : public ScriptUiTest {
  protected:
    void SetUp() override {
        ScriptUiTest::SetUp();
        scriptId = NewScript();
        Add(scriptId, FillDisplay());
    }

    // A click of the left (1) or right (3) button between two frames.
    void Click(int32_t button = 1) const {
        Button(button, true);
        Button(button, false);
    }

    int32_t scriptId = 0;
};

// The first update ticks at 1000. Steps 1 to 3 reach 1030, which is 30 ms and too early; step 4 at
// 1040 ticks. The interval then runs from 1040, not from 1033, so the next tick comes at 1080,
// step 8.
TEST_F(Update, TicksComeOnTheFirstUpdateThenMoreThan33msApart) {
    FakeClock clock(1000);
    objEntry hidden = ButtonAt("HIDDEN", 0, 0, 0, 0);
    hidden.button.visible = false;
    Add(scriptId, ButtonAt("B1", 0, 0, 0, 0));
    Add(scriptId, hidden);
    // Ticks go to nameless objects too: the tick delivers directly.
    Add(scriptId, ButtonAt("", 0, 0, 0, 0));
    ScriptUpdate(scriptId);
    // Code -1 is the tick. The hidden button is missing from the list, so invisible objects get
    // none.
    EXPECT_EQ(TakeEvents(), (events{{-1, "B1"}, {-1, ""}}));
    // Updates every 10 ms: the first more than 33 ms after the tick ticks.
    std::vector<int32_t> tickedAt;
    for (int32_t step = 1; step <= 10; ++step) {
        clock.advance(10);
        ScriptUpdate(scriptId);
        if (!TakeEvents().empty()) {
            tickedAt.push_back(step);
        }
    }
    EXPECT_EQ(tickedAt, (std::vector<int32_t>{4, 8}));
}

// Time must be compared as an unsigned difference. The clock goes from 0xFFFFFFD0 to 0xFFFFFFEE
// (30 ms, no tick), then to 2 (50 ms, tick), then to 12 (10 ms after that tick, none).
TEST_F(Update, TicksGoOnAcrossTheCounterWrap) {
    FakeClock clock(0xFFFFFFD0u);
    Add(scriptId, ButtonAt("B1", 0, 0, 0, 0));
    ScriptUpdate(scriptId);
    EXPECT_EQ(TakeEvents().size(), 1u);
    // The next tick is due at 0xFFFFFFF1, just below the wrap.
    clock.advance(30);
    ScriptUpdate(scriptId);
    EXPECT_TRUE(TakeEvents().empty());
    clock.advance(20);
    ScriptUpdate(scriptId);
    EXPECT_EQ(TakeEvents().size(), 1u) << "at 2, past the wrap";
    clock.advance(10);
    ScriptUpdate(scriptId);
    EXPECT_TRUE(TakeEvents().empty());
    // A counter that starts high (it counts from boot) still ticks at once.
    const int32_t late = NewScript();
    Add(late, ButtonAt("LATE", 0, 0, 0, 0));
    // This value is negative when read as a signed 32-bit number, and the script has not ticked
    // before. Comparing it as signed against a start of 0 would hold the first tick back.
    clock.set(0x90000000u);
    ScriptUpdate(late);
    EXPECT_EQ(TakeEvents(), (events{{-1, "LATE"}}));
}

// A pause holds back ticks and waiting threads alike. The count of 2 is the script's main thread
// plus the one created here; after the resume the extra thread runs to its end and is removed.
TEST_F(Update, APausedStateStopsEverything) {
    FakeClock clock(1000);
    Add(scriptId, ButtonAt("B1", 0, 0, 0, 0));
    StateNew(2);
    StateSetCurrent(2);
    StatePause();
    const int32_t index = ScriptIndexOf(scriptId);
    const int32_t thread = ScriptThreadCreate(index);
    ScriptThreadAt(index, thread)->waiting = true;
    ScriptUpdate(scriptId);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(Record(scriptId).threads.size(), 2u);
    StateResume();
    ScriptUpdate(scriptId);
    EXPECT_FALSE(TakeEvents().empty());
    EXPECT_EQ(Record(scriptId).threads.size(), 1u);
}

// The three threads land at indexes 1 to 3 behind the main thread. The first and third call the
// probe and finish, while the middle one waits again.
TEST_F(Update, WaitingThreadsAreResumedAndFinishedOnesRemoved) {
    script& record = Record(scriptId);
    // 4: CALLAPP 0, RETURN (the probe); 8: WAIT, RETURN.
    record.code = {31, 0, 0, 0, 31, 0, 0, 0, 36, 0};
    const int32_t index = ScriptIndexOf(scriptId);
    for (const int32_t address : {4, 8, 4}) {
        const int32_t thread = ScriptThreadCreate(index);
        ScriptThreadAt(index, thread)->waiting = true;
        ScriptThreadAt(index, thread)->resumeAddress = address;
    }
    // The id is kept because the index changes: once the thread before it is removed, the waiter
    // moves from 2 to 1. Removal during the pass must not make the update skip it.
    const int32_t waiter = Record(scriptId).threads[2].threadId;
    ScriptUpdate(scriptId);
    // Resumed threads carry no event parameters, so the probe sees its defaults.
    EXPECT_EQ(TakeEvents(), (events{{0, ""}, {0, ""}}));
    ASSERT_EQ(Record(scriptId).threads.size(), 2u);
    EXPECT_EQ(Record(scriptId).threads[1].threadId, waiter);
    EXPECT_TRUE(Record(scriptId).threads[1].waiting);
    // Resumed after its WAIT it returns and goes.
    ScriptUpdate(scriptId);
    EXPECT_EQ(Record(scriptId).threads.size(), 1u);
}

// Events for a script whose main thread waits are dropped and not queued: "Lost" does not turn up
// after the wait is lifted.
TEST_F(Update, AWaitingMainThreadGetsNoTicksInputOrGameEvents) {
    FakeClock clock(1000);
    Add(scriptId, ButtonAt("B1", 0, 0, 100, 100));
    Record(scriptId).threads[0].waiting = true;
    PointTo(50, 50);
    Click();
    Frame(scriptId);
    ScriptEventSend(scriptId, 5, "Lost");
    EXPECT_TRUE(TakeEvents().empty());
    Record(scriptId).threads[0].waiting = false;
    // Event names reach the listener in upper case, so "Found" arrives as "FOUND".
    ScriptEventSend(scriptId, 5, "Found");
    // An id without a script is ignored.
    ScriptEventSend(scriptId + 10, 5, "Nobody");
    EXPECT_EQ(TakeEvents(), (events{{5, "FOUND"}}));
}

TEST_F(Update, WithoutAListenerTicksStillAnimateAppObjects) {
    // Static, so that the animate lambda can reach it without a capture. It is cleared first
    // because it would keep its contents if the test ran again in the same process.
    static std::vector<std::string> animated;
    animated.clear();
    FakeClock clock(1000);
    // 2 stands for no listener, where NewScript sets 1. The button's tick then has nowhere to go,
    // but the app object's animate routine is still called.
    Record(scriptId).hasListener = 2;
    objEntry object;
    object.name = "SPINNER";
    object.type = scriptObjectAppObj;
    object.appObj.visible = true;
    object.appObj.enabled = true;
    object.appObj.animate = [](const std::string& name) { animated.push_back(name); };
    Add(scriptId, object);
    Add(scriptId, ButtonAt("B1", 0, 0, 0, 0));
    ScriptUpdate(scriptId);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(animated, std::vector<std::string>{"SPINNER"});
}

// Shared with the CloseScripts routine, which captures nothing: the test fills closedByListener,
// and the routine empties it and notes each name in closerSaw.
std::vector<int32_t> closedByListener;
std::vector<std::string> closerSaw;

// Scripts A, B (two buttons, whose listener closes scripts), C and D (two
// buttons each, probed). B's ticks go on while B is open and never reach
// another script's objects.
TEST_F(Update, AListenerThatClosesScriptsEndsOnlyItsOwnTicks) {
    ASSERT_TRUE(ScriptAppRoutineRegister("CloseScripts", [](int32_t scriptId, int32_t threadId) {
        std::string name;
        ScriptParamGetString(scriptId, threadId, 2, name);
        closerSaw.push_back(name);
        for (const int32_t id : closedByListener) {
            ScriptClose(id);
        }
        // Emptied after the first tick, so that the tick for B2 does not close the same ids again.
        closedByListener.clear();
        return 1;
    }));
    FakeClock clock(1000);
    const struct {
        bool closesOwn;
        std::vector<std::string> ticked;
    } cases[] = {{false, {"B1", "B2"}}, {true, {"B1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closesOwn ? "closes its own" : "closes an earlier one");
        const int32_t earlier = NewScript();
        const int32_t updated = NewScript();
        Record(updated).appRoutines = {"CLOSESCRIPTS"};
        Add(updated, ButtonAt("B1", 0, 0, 0, 0));
        Add(updated, ButtonAt("B2", 0, 0, 0, 0));
        for (const int32_t id : {NewScript(), NewScript()}) {
            Add(id, ButtonAt("OTHER1", 0, 0, 0, 0));
            Add(id, ButtonAt("OTHER2", 0, 0, 0, 0));
        }
        closedByListener = {earlier};
        if (c.closesOwn) {
            closedByListener.push_back(updated);
        }
        closerSaw.clear();
        ScriptUpdate(updated);
        EXPECT_EQ(closerSaw, c.ticked);
        // The other scripts use the probe as listener, so any tick that strayed to their objects
        // would be recorded here.
        EXPECT_TRUE(TakeEvents().empty());
        EXPECT_EQ(ScriptIndexOf(earlier), -1);
        // The updated script may be gone in the second case only.
        EXPECT_EQ(ScriptIndexOf(updated) < 0, c.closesOwn);
    }
}

// Press and release reach the input unit before the same update, and neither may be lost. The
// expected codes are -5 for entering, -3 for the left press and -4 for the left click.
TEST_F(Update, AQuickClickGivesPressThenClickInOneUpdate) {
    Add(scriptId, ButtonAt("B1", 100, 100, 50, 40));
    PointTo(120, 110);
    Click();
    Frame(scriptId);
    EXPECT_EQ(TakeInputEvents(), (events{{-5, "B1"}, {-3, "B1"}, {-4, "B1"}}));
    PointTo(121, 110);
    Frame(scriptId);
    PointTo(121, 110);
    Frame(scriptId);
    // Two frames but a single move event (-7): the second PointTo repeats the position, and an
    // unchanged position sends nothing.
    EXPECT_EQ(TakeInputEvents(), (events{{-7, "B1"}}));
    Click(3);
    Frame(scriptId);
    // The right button has codes of its own, -8 for the press and -9 for the click.
    EXPECT_EQ(TakeInputEvents(), (events{{-8, "B1"}, {-9, "B1"}}));
}

// While the button is down, only the pressed object can be entered or left. Coming back to B1
// before the release therefore gives -6, then -5, and the release still counts as a click (-4).
TEST_F(Update, APressCapturesThePointerUntilTheRelease) {
    Add(scriptId, ButtonAt("B1", 100, 100, 50, 40));
    Add(scriptId, ButtonAt("B2", 300, 100, 50, 40));
    PointTo(120, 110);
    Button(1, true);
    Frame(scriptId);
    // Over another button while pressed: B1 is left, B2 not entered.
    PointTo(320, 110);
    Frame(scriptId);
    PointTo(120, 110);
    Frame(scriptId);
    Button(1, false);
    Frame(scriptId);
    EXPECT_EQ(TakeInputEvents(),
              (events{{-5, "B1"}, {-3, "B1"}, {-6, "B1"}, {-5, "B1"}, {-4, "B1"}}));

    // Released off the button: no click; afterwards B2 is entered.
    Button(1, true);
    Frame(scriptId);
    PointTo(320, 110);
    Frame(scriptId);
    Button(1, false);
    Frame(scriptId);
    // No frame follows the release, so B2 is entered in the very update that ends the capture.
    EXPECT_EQ(TakeInputEvents(), (events{{-3, "B1"}, {-6, "B1"}, {-5, "B2"}}));
}

// FIRST covers 150 to 250 and SECOND 100 to 200 on both axes, so (160, 160) lies in both and (240,
// 240) in FIRST alone. OFF and HIDDEN cover both points with a higher order and must still be
// passed over.
TEST_F(Update, TheObjectDrawnLastIsHitAndHiddenOrDisabledOnesNever) {
    objEntry first = ButtonAt("FIRST", 150, 150, 100, 100);
    first.order = 5;
    objEntry second = ButtonAt("SECOND", 100, 100, 100, 100);
    second.order = 5;
    objEntry disabled = ButtonAt("OFF", 100, 100, 200, 200);
    disabled.order = 9;
    disabled.button.enabled = false;
    objEntry hidden = ButtonAt("HIDDEN", 100, 100, 200, 200);
    hidden.order = 9;
    hidden.button.visible = false;
    Add(scriptId, first);
    Add(scriptId, second);
    Add(scriptId, disabled);
    Add(scriptId, hidden);
    // Equal orders: the later in the file is on top.
    PointTo(160, 160);
    Frame(scriptId);
    EXPECT_EQ(TakeInputEvents(), (events{{-5, "SECOND"}}));
    PointTo(240, 240);
    Frame(scriptId);
    EXPECT_EQ(TakeInputEvents(), (events{{-6, "SECOND"}, {-5, "FIRST"}}));
}

TEST_F(Update, MatRegionsAreObjectsOfTheirOwnAndTransparentFallsThrough) {
    Add(scriptId, ButtonAt("BELOW", 0, 0, 400, 400));
    matData mat;
    // Cells hold indexes into this list. At (101, 102) the cell is 2 * 4 + 1 = 9, which holds 2,
    // the transparent entry, so the button below is hit. The nameless entry 3 reports the mat
    // object's own name, REGIONS.
    mat.entries = {{"North", 0}, {"South", 0}, {"transparent", 0}, {"", 0}};
    mat.width = 4;
    mat.height = 4;
    // Rows: north, south, transparent, the nameless region.
    mat.cells = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    Add(scriptId, MatAt(100, 100, mat));
    PointTo(101, 100);
    Frame(scriptId);
    PointTo(101, 101);
    Frame(scriptId);
    PointTo(101, 102);
    Frame(scriptId);
    PointTo(101, 103);
    Frame(scriptId);
    EXPECT_EQ(TakeInputEvents(), (events{{-5, "NORTH"},
                                         {-6, "NORTH"},
                                         {-5, "SOUTH"},
                                         {-6, "SOUTH"},
                                         {-5, "BELOW"},
                                         {-6, "BELOW"},
                                         {-5, "REGIONS"}}));
    // While a region is pressed, another region of the same mat is not it.
    Button(1, true);
    Frame(scriptId);
    PointTo(101, 100);
    Frame(scriptId);
    Button(1, false);
    Frame(scriptId);
    // NORTH is not entered until the release, and there is no -4 because the pointer is no longer
    // on the pressed region.
    EXPECT_EQ(TakeInputEvents(), (events{{-3, "REGIONS"}, {-6, "REGIONS"}, {-5, "NORTH"}}));
}

// The thumb can travel 200 - 20 = 180 units for 100 values, so one value is 1.8 units.
class Sliders : public Update {
  protected:
    // Track 200 x 20 at (100, 100), thumb 20 x 20, values 0..100.
    objEntry Slider() const {
        objEntry object;
        object.name = "VOLUME";
        object.type = scriptObjectSlider;
        object.displayId = display;
        objSlider& slider = object.slider;
        slider.frameRange = 1;
        slider.frameSlider = 1;
        slider.maxValue = 100;
        slider.visible = true;
        slider.enabled = true;
        slider.rangeFrames.frames = {{{"track.bmp"}, {ModelNew(display, 1)}}};
        slider.thumbFrames.frames = {{{"thumb.bmp"}, {ModelNew(display, 1)}}};
        // Both frame sets share one origin, which puts the thumb at the left end of the track to
        // begin with.
        for (frameSet* frames : {&slider.rangeFrames, &slider.thumbFrames}) {
            frames->left = 100;
            frames->top = 100;
            frames->height = 20;
        }
        slider.rangeFrames.width = 200;
        slider.thumbFrames.width = 20;
        return object;
    }
    // Looks the object up on each call, so the test sees its current state. The slider must be the
    // object added last.
    const objSlider& Placed() { return Record(scriptId).objects.back().slider; }
};

// The drag counts from the press at x 105. At 195 the thumb is at 90, and 90 of 180 is value 50.
// At 495 the pointer has moved 390, but the thumb stops at 180.
TEST_F(Sliders, TheThumbFollowsTheDragWithinItsTravel) {
    Add(scriptId, Slider());
    PointTo(105, 110);
    Button(1, true);
    Frame(scriptId);
    TakeEvents();
    PointTo(195, 110);
    Frame(scriptId);
    EXPECT_EQ(Placed().thumbPos, 90);
    EXPECT_EQ(Placed().value, 50);
    EXPECT_EQ(TakeInputEvents(), (events{{-2, "VOLUME"}}));
    PointTo(495, 110);
    Frame(scriptId);
    EXPECT_EQ(Placed().thumbPos, 180);
    EXPECT_EQ(Placed().value, 100);
    // The thumb stays until the pointer has come back more than 210 units.
    PointTo(285, 110);
    Frame(scriptId);
    EXPECT_EQ(Placed().thumbPos, 180);
    // One change event for two moves: going from 495 to 285 leaves the thumb at 180, so nothing is
    // sent.
    EXPECT_EQ(TakeInputEvents(), (events{{-2, "VOLUME"}}));
    // The pointer is now 179 from the press point, so the thumb follows again; 179 * 100 / 180 is
    // 99.4, cut to 99.
    PointTo(284, 110);
    Frame(scriptId);
    EXPECT_EQ(Placed().thumbPos, 179);
    EXPECT_EQ(Placed().value, 99);
    TakeEvents();
    // Released over the thumb: the click, then the slider's release.
    Button(1, false);
    // The thumb spans 279 to 299 on the window and the pointer is at 284, hence the click before
    // the release (-10).
    Frame(scriptId);
    EXPECT_EQ(TakeInputEvents(), (events{{-4, "VOLUME"}, {-10, "VOLUME"}}));
}

TEST_F(Sliders, AReleaseAwayFromTheThumbStillReleasesTheSlider) {
    Add(scriptId, Slider());
    PointTo(105, 110);
    Button(3, true);
    Frame(scriptId);
    PointTo(105, 300);
    Frame(scriptId);
    Button(3, false);
    Frame(scriptId);
    // With the pointer 200 rows lower there is no right click (-9), yet the slider's release still
    // arrives. Leaving the held slider sends no -6.
    EXPECT_EQ(TakeInputEvents(), (events{{-5, "VOLUME"}, {-8, "VOLUME"}, {-10, "VOLUME"}}));
}

// Four cells of 100 x 20 are stacked downwards and numbered from firstVisible, so they are cells 3
// to 6.
class Lists : public Update {
  protected:
    objEntry VerticalList(int32_t left, int32_t top) const {
        objEntry object;
        object.name = "SAVES";
        object.type = scriptObjectList;
        object.displayId = display;
        objList& list = object.list;
        list.kind = "VERTICAL";
        list.cellCount = 4;
        list.firstVisible = 3;
        list.visible = true;
        list.enabled = true;
        list.frames.frames = {{{"cell.bmp"}, {ModelNew(display, 1)}}};
        list.frames.left = left;
        list.frames.top = top;
        list.frames.width = 100;
        list.frames.height = 20;
        list.matFile = "cell.mat";
        list.mat.entries = {{"Left", 0}, {"", 0}};
        list.mat.width = 100;
        list.mat.height = 20;
        // 100 x 20 cells, all in region 0 at first; the loop then gives the right half, x from 50,
        // to the nameless region 1.
        list.mat.cells.assign(2000, 0);
        for (int32_t y = 0; y < 20; ++y) {
            for (int32_t x = 50; x < 100; ++x) {
                list.mat.cells[static_cast<size_t>(y * 100 + x)] = 1;
            }
        }
        return object;
    }
    const objList& Placed() { return Record(scriptId).objects.back().list; }
};

// Row 145 is 45 below the top, and 45 / 20 = 2, so the cell is 3 + 2 = 5. Column 210 is 10 into
// the cell, in the left half, whose name is stored in upper case.
TEST_F(Lists, AClickSelectsTheCellAndItsRegion) {
    Add(scriptId, VerticalList(200, 100));
    PointTo(210, 145);
    Frame(scriptId);
    EXPECT_EQ(Placed().mouseOver, 5);
    Click();
    Frame(scriptId);
    EXPECT_EQ(Placed().selected, 5);
    EXPECT_EQ(Placed().clickedRegion, "LEFT");
    // 5 rows down is the first cell, 3, and 60 columns in is the nameless right half.
    PointTo(260, 105);
    Click();
    Frame(scriptId);
    EXPECT_EQ(Placed().selected, 3);
    EXPECT_EQ(Placed().clickedRegion, "1") << "a nameless region by its index";
    // Off the list no cell is under the pointer.
    PointTo(260, 400);
    Frame(scriptId);
    EXPECT_EQ(Placed().mouseOver, -1);
}

// The camera's rectangle is a GL viewport: left 600, bottom 100, 400 x 300,
// so its top row is window row 1024 - 400 = 624. The list sits at (1010,
// 2010) of the camera's space, whose corner (1000, 2000) is shown there.
TEST_F(Lists, AListInACameraIsHitWhereTheCameraShowsIt) {
    Add(scriptId, VerticalList(1010, 2010));
    Record(scriptId).objects.back().cameraOwned = true;
    // Taken before the camera is added, because from then on back() is the camera and Placed would
    // read the wrong object.
    const int32_t listIndex = static_cast<int32_t>(Record(scriptId).objects.size() - 1);
    objEntry camera;
    camera.name = "VIEW";
    camera.type = scriptObjectCamera;
    camera.displayId = display;
    // The leading false disables the camera. The last two members name the owned list and give the
    // camera its own draw list, which points at the list by index.
    camera.camera = {false, 600, 100, 400, 300, 1000, 2000, {"SAVES"}, {{0, listIndex}}};
    Add(scriptId, camera);
    // 45 rows below the list's top: its third cell, 3 + 2.
    PointTo(615, 624 + 10 + 45);
    Frame(scriptId);
    Click();
    Frame(scriptId);
    EXPECT_EQ(TakeInputEvents(), (events{{-5, "SAVES"}, {-3, "SAVES"}, {-4, "SAVES"}}))
        << "a disabled camera still passes pointer events";
    EXPECT_EQ(Record(scriptId).objects[static_cast<size_t>(listIndex)].list.selected, 5);
    // Row 600 lies above the viewport's top row 624, so the pointer has left the camera and with
    // it the list.
    PointTo(615, 600);
    Frame(scriptId);
    EXPECT_EQ(TakeInputEvents(), (events{{-6, "SAVES"}}));
}

// Calls the hit functions directly, with no script involved. Zero cell sizes must yield -1 and not
// a division by zero, and the region text has to be cleared even when no cell is found.
TEST_F(Lists, CellsAndRegionsOfDegenerateLists) {
    objList list;
    list.kind = "HORIZONTAL";
    list.frames.left = 10;
    list.frames.width = 0;
    list.frames.height = 0;
    list.matFile = "x.mat";
    std::string region = "stale";
    EXPECT_EQ(ScriptListCellAt(list, 50, 50), -1);
    ScriptListRegionAt(list, 50, 50, region);
    EXPECT_EQ(region, "");
    // An unknown kind has no cells, even with a usable width.
    list.kind = "DIAGONAL";
    list.frames.width = 10;
    EXPECT_EQ(ScriptListCellAt(list, 50, 50), -1);
    // A huge cell count does not wrap the hit range.
    list.kind = "HORIZONTAL";
    // INT32_MAX cells of width 10 exceed 32 bits. The end of the range must be computed wider, so
    // that the largest x is inside while 9, one short of the left edge at 10, is not.
    list.cellCount = INT32_MAX;
    list.visible = true;
    list.enabled = true;
    list.frames.height = 10;
    list.frames.frames = {{{"a.bmp"}, {ModelNew(display, 1)}}};
    EXPECT_TRUE(ScriptHitList(list, display, INT32_MAX, 5));
    EXPECT_FALSE(ScriptHitList(list, display, 9, 5));
}

} // namespace
