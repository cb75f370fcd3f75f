// The whole chain under the private X server: xdotool moves the pointer,
// presses buttons and keys over the focused window; the frame loop hands the
// events through the input unit to the script, whose listener reports them.
#include <cstdlib>

#include "framework/zukInput.h"
#include "framework/zukModel.h"
#include "platform/platformApp.h"
#include "platform/platformClock.h"
#include "platform/platformWindow.h"
#include "tests/scriptui/scriptUiFixture.h"

namespace {

using events = std::vector<scriptEventSeen>;

class Pointer : public ScriptUiTest {
  protected:
    void SetUp() override {
        ScriptUiTest::SetUp();
        PlatformWindowFocus(window);
        for (int32_t i = 0; i < 400 && !PlatformAppIsActive(); ++i) {
            PlatformClockSleep(5);
            PlatformAppProcessMessages();
        }
        ASSERT_TRUE(PlatformAppIsActive());
        InputKeyboardHookOn();
        scriptId = NewScript();
        Add(scriptId, FillDisplay());
    }

    static void Xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    // Runs frames until the listener has seen count events other than ticks
    // (or two seconds passed) and gives them.
    events Seen(size_t count) {
        events input;
        for (int32_t i = 0; i < 400 && input.size() < count; ++i) {
            PlatformClockSleep(5);
            Frame(scriptId);
            const events more = TakeInputEvents();
            input.insert(input.end(), more.begin(), more.end());
        }
        return input;
    }

    int32_t scriptId = 0;
};

TEST_F(Pointer, ClicksPressesAndKeysBecomeEvents) {
    Add(scriptId, ButtonAt("B1", 100, 100, 50, 40));
    Add(scriptId, ButtonAt("B2", 300, 100, 50, 40));
    Xdotool("mousemove 120 110");
    EXPECT_EQ(Seen(1), (events{{-5, "B1"}}));
    Xdotool("click 1");
    EXPECT_EQ(Seen(2), (events{{-3, "B1"}, {-4, "B1"}}));
    Xdotool("click 3");
    EXPECT_EQ(Seen(2), (events{{-8, "B1"}, {-9, "B1"}}));
    Xdotool("key Return");
    EXPECT_EQ(Seen(2), (events{{-3, "B1"}, {-4, "B1"}}));
    // Off and back while pressed (frames between: the pointer is read once
    // a frame), released over it.
    const auto step = [&](const std::string& command, const events& expected) {
        Xdotool(command);
        EXPECT_EQ(Seen(expected.size()), expected) << command;
    };
    step("mousedown 1", {{-3, "B1"}});
    step("mousemove 320 110", {{-6, "B1"}});
    step("mousemove 121 111", {{-5, "B1"}});
    step("mouseup 1", {{-4, "B1"}});
    // Released off it: no click, and the other button is entered after.
    step("mousedown 1", {{-3, "B1"}});
    step("mousemove 320 110", {{-6, "B1"}});
    step("mouseup 1", {{-5, "B2"}});
}

TEST_F(Pointer, MatRegionsAndOverlaps) {
    objEntry under = ButtonAt("UNDER", 0, 0, 400, 400);
    Add(scriptId, under);
    matData mat;
    mat.entries = {{"North", 0}, {"TRANSPARENT", 0}};
    mat.width = 10;
    mat.height = 20;
    mat.cells.assign(200, 0);
    std::fill(mat.cells.begin() + 100, mat.cells.end(), 1);
    Add(scriptId, MatAt(200, 200, mat));
    Xdotool("mousemove 205 205");
    EXPECT_EQ(Seen(1), (events{{-5, "NORTH"}}));
    Xdotool("mousemove 205 215");
    EXPECT_EQ(Seen(2), (events{{-6, "NORTH"}, {-5, "UNDER"}}));
    Xdotool("click 1");
    EXPECT_EQ(Seen(2), (events{{-3, "UNDER"}, {-4, "UNDER"}}));
}

TEST_F(Pointer, SliderDragAndListSelectionInACamera) {
    objEntry slider;
    slider.name = "VOLUME";
    slider.type = scriptObjectSlider;
    slider.displayId = display;
    slider.slider.frameRange = 1;
    slider.slider.frameSlider = 1;
    slider.slider.maxValue = 100;
    slider.slider.visible = true;
    slider.slider.enabled = true;
    slider.slider.rangeFrames = {0,   0, {{{"track.bmp"}, {ModelNew(display, 1)}}}, 100, 100,
                                 200, 20};
    slider.slider.thumbFrames = {0, 0, {{{"thumb.bmp"}, {ModelNew(display, 1)}}}, 100, 100, 20, 20};
    Add(scriptId, slider);
    const size_t sliderIndex = Record(scriptId).objects.size() - 1;
    Xdotool("mousemove 105 110 mousedown 1");
    EXPECT_EQ(Seen(2), (events{{-5, "VOLUME"}, {-3, "VOLUME"}}));
    Xdotool("mousemove 195 110");
    EXPECT_EQ(Seen(1), (events{{-2, "VOLUME"}}));
    EXPECT_EQ(Record(scriptId).objects[sliderIndex].slider.value, 50);
    // Released over the moved thumb: its click, then the slider's release.
    Xdotool("mouseup 1");
    EXPECT_EQ(Seen(2), (events{{-4, "VOLUME"}, {-10, "VOLUME"}}));

    // A list in a camera whose rectangle is left 600, bottom 100, 400 x 300.
    objEntry list;
    list.name = "SAVES";
    list.type = scriptObjectList;
    list.displayId = display;
    list.cameraOwned = true;
    list.list.kind = "VERTICAL";
    list.list.cellCount = 4;
    list.list.visible = true;
    list.list.enabled = true;
    list.list.frames = {0, 0, {{{"cell.bmp"}, {ModelNew(display, 1)}}}, 10, 10, 100, 20};
    Add(scriptId, list);
    const int32_t listIndex = static_cast<int32_t>(Record(scriptId).objects.size() - 1);
    objEntry camera;
    camera.name = "VIEW";
    camera.type = scriptObjectCamera;
    camera.displayId = display;
    camera.camera = {true, 600, 100, 400, 300, 0, 0, {"SAVES"}, {{0, listIndex}}};
    Add(scriptId, camera);
    // Row 624 is the rectangle's top; the list's third cell starts 50 below.
    Xdotool("mousemove 650 685 click 1");
    EXPECT_EQ(Seen(4), (events{{-6, "VOLUME"}, {-5, "SAVES"}, {-3, "SAVES"}, {-4, "SAVES"}}));
    EXPECT_EQ(Record(scriptId).objects[static_cast<size_t>(listIndex)].list.selected, 2);
}

} // namespace
