// The pointer of the menu control set mapped onto a script's logical screen:
// Fill, BestFit with its letterbox, display objects without a usable scale,
// and the pointer object's x and y properties that read it.
#include "framework/zukGraphics.h"
#include "framework/zukInput.h"
#include "script/zukScriptPointer.h"
#include "script/zukScriptTable.h"
#include "tests/scriptobjects/scriptObjectFixture.h"
#include "tests/support/scriptProbe.h"

namespace {

// Checks how a raw pointer position on the display becomes a position on a script's logical
// screen. A fake source with one monitor and two modes fixes the display size; the pointer tests
// pick a mode, send a mouse move and open a script, then read the mapping directly or through
// script code that hands values to a probe. The last test runs the letterbox calculation alone.
// Mode changes here report success and do nothing else.
const PlatformMonitorSource oneMonitor = {
    [] { return 1; },
    [](int32_t monitor, int32_t number, PlatformDisplayMode& mode) {
        const PlatformDisplayMode modes[] = {{1280, 1024, 32, 60}, {1024, 768, 32, 60}};
        // Modes are numbered 0 and 1; beyond them the answer is false and mode is left as it was.
        if (monitor != 0 || number < 0 || number > 1) {
            return false;
        }
        mode = modes[number];
        return true;
    },
    [](int32_t, int32_t) { return int32_t{PlatformDisplayChangeSuccessful}; },
    [] { return int32_t{PlatformDisplayChangeSuccessful}; },
    [](std::vector<PlatformDisplayMode>& modes) {
        modes.clear();
        return true;
    },
    [](int32_t monitor, PlatformDisplayMode& mode) {
        if (monitor != 0) {
            return false;
        }
        mode = {1280, 1024, 32, 60};
        return true;
    },
};

class scriptPointer : public scriptObjectTest {
  protected:
    // gtest constructs the fixture before it calls SetUp, and the base SetUp is where monitors is
    // read.
    scriptPointer() { monitors = &oneMonitor; }

    void DisplayMode(int32_t width, int32_t height) const {
        graphicsMode mode;
        // The size has to be one that oneMonitor offers: 1280 x 1024 or 1024 x 768.
        GraphicsMonitorFindMode(0, width, height, 32, mode);
        GraphicsDisplaySetMode(display, mode);
    }

    void MoveTo(int32_t x, int32_t y) const {
        // The mapping reads the menu control set's pointer, so that set is made active before the
        // move is sent.
        InputControlSetActivate(InputControlSetGetMenu());
        platformInputMessage message;
        message.kind = platformInputKind::mouseMove;
        message.window = window;
        message.x = x;
        message.y = y;
        InputMouseMessage(message);
    }

    // A script whose only objects are a display object and a pointer.
    int32_t OpenDisplay(int32_t width, int32_t height, int32_t viewMode) const {
        return Open("pointer.vmc", ".object display SCREEN display 1\n"
                                   "    width " +
                                       std::to_string(width) +
                                       "\n"
                                       "    height " +
                                       std::to_string(height) +
                                       "\n"
                                       "    viewMode " +
                                       std::to_string(viewMode) +
                                       "\n"
                                       ".end\n"
                                       ".object pointer ARROW display 1\n"
                                       "    frames\n"
                                       ".end\n");
    }

    struct mapped {
        int32_t display, rawX, rawY, x, y;
        bool operator==(const mapped&) const = default;
    };

    static mapped Map(int32_t scriptId) {
        mapped m{};
        ScriptPointerGet(ScriptIndexOf(scriptId), m.display, m.rawX, m.rawY, m.x, m.y);
        return m;
    }
};

// BestFit of 800 x 600 on 1280 x 1024 scales by 1.6 to 1280 x 960 with bars of 32, so (640, 512)
// gives 640 / 1.6 = 400 and (512 - 32) / 1.6 = 300. On the bar, (0 - 32) / 1.6 = -20 is not
// clamped. Fill cuts off fractions: 1023 x 800 / 1024 = 799.2 becomes 799. In the last case 1000 x
// 2000000000 overflows 32 bits before the division by 1024.
TEST_F(scriptPointer, ModesMapTheRawPointer) {
    struct mapCase {
        const char* what;
        int32_t displayWidth, displayHeight;
        int32_t width, height, viewMode;
        int32_t rawX, rawY;
        int32_t x, y;
    } cases[] = {
        {"BestFit centre", 1280, 1024, 800, 600, 1, 640, 512, 400, 300},
        {"BestFit on the upper bar", 1280, 1024, 800, 600, 1, 0, 0, 0, -20},
        {"Fill corner", 1024, 768, 800, 600, 0, 1023, 767, 799, 599},
        {"unknown mode maps as Fill", 1024, 768, 800, 600, 7, 1023, 767, 799, 599},
        {"BestFit that rounds to nothing is absent", 1280, 1024, 1, 10000, 1, 640, 512, 640, 512},
        {"BestFit without a width is absent", 1280, 1024, 0, 600, 1, 640, 512, 640, 512},
        {"BestFit with a negative height is absent", 1280, 1024, 800, -600, 1, 640, 512, 640, 512},
        {"Fill in 64 bits", 1024, 768, 2000000000, 2000000000, 0, 1000, 700, 1953125000,
         1822916666},
    };
    for (const mapCase& c : cases) {
        DisplayMode(c.displayWidth, c.displayHeight);
        const int32_t scriptId = OpenDisplay(c.width, c.height, c.viewMode);
        ASSERT_GT(scriptId, 0) << c.what;
        MoveTo(c.rawX, c.rawY);
        EXPECT_EQ(Map(scriptId), (mapped{display, c.rawX, c.rawY, c.x, c.y})) << c.what;
        // Closed so that the next case's display object is the only one for display 1.
        ScriptClose(scriptId);
    }
}

TEST_F(scriptPointer, WithoutADisplayObjectThePointerStaysRaw) {
    DisplayMode(1280, 1024);
    const int32_t scriptId =
        Open("none.vmc", ".object display OTHER display 2\n"
                         "    width 10\n    height 10\n    viewMode 0\n.end\n");
    ASSERT_GT(scriptId, 0);
    MoveTo(300, 200);
    // If the object counted for display 1, Fill would give 300 x 10 / 1280 = 2 and 200 x 10 / 1024
    // = 1.
    EXPECT_EQ(Map(scriptId), (mapped{display, 300, 200, 300, 200}));
}

TEST_F(scriptPointer, PointerObjectsReadTheMappedPosition) {
    // The code runs while the script is being opened, so the routine, the mode and the pointer
    // position have to be in place before Open.
    ScriptAppRoutineRegister("Probe", ProbeRoutine);
    DisplayMode(1280, 1024);
    MoveTo(640, 512);
    probeReset(1, 1);
    ASSERT_GT(Open("arrow.vmc", ".routine Probe\n"
                                ".object display SCREEN display 1\n    width 800\n    height 600\n"
                                "    viewMode 1\n.end\n"
                                ".object pointer ARROW display 1\n.end\n"
                                ".code\n"
                                "    getproperty ARROW pointerX\n    callapp Probe\n"
                                "    getproperty ARROW pointerY\n    callapp Probe\n"
                                "    setproperty ARROW #2 1\n    callapp Probe\n"
                                "    return\n"),
              0);
    // The write to #2 faults and ends the code, so the third callapp is not reached.
    ASSERT_EQ(probeCalls().size(), 2u) << "x and y are read-only";
    EXPECT_EQ(probeCalls()[0].params, (std::vector<std::string>{"i:400"}));
    EXPECT_EQ(probeCalls()[1].params, (std::vector<std::string>{"i:300"}));
}

// The scale is the smaller of the two ratios, and the space left over is halved. For 600 x 800 on
// 1280 x 1024 that is 1024 / 800 = 1.28, a width of 768 and a left bar of (1280 - 768) / 2 = 256.
// A side that is zero or rounds to zero makes the box unusable.
TEST_F(scriptPointer, LetterboxOfEachShape) {
    struct boxCase {
        int32_t width, height, displayWidth, displayHeight;
        bool usable;
        scriptLetterbox box;
    } cases[] = {
        {800, 600, 1280, 1024, true, {1.6, 1280, 960, 0, 32}},
        {600, 800, 1280, 1024, true, {1.28, 768, 1024, 256, 0}},
        // 3 x 2.5 = 7.5 and 1 x 2.5 = 2.5 round to the even 8 and 2.
        {3, 2, 10, 5, true, {2.5, 8, 5, 1, 0}},
        {1, 2, 10, 5, true, {2.5, 2, 5, 4, 0}},
        {1, 10000, 1280, 1024, false, {}},
        {0, 10, 1280, 1024, false, {}},
        {10, 10, 0, 1024, false, {}},
    };
    for (const boxCase& c : cases) {
        scriptLetterbox box;
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                                 std::to_string(c.displayWidth) + "x" +
                                 std::to_string(c.displayHeight);
        ASSERT_EQ(ScriptDisplayLetterbox(c.width, c.height, c.displayWidth, c.displayHeight, box),
                  c.usable)
            << what;
        // Refused sizes have no expected box; their {} is not compared.
        if (c.usable) {
            EXPECT_DOUBLE_EQ(box.scale, c.box.scale) << what;
            EXPECT_EQ(box.width, c.box.width) << what;
            EXPECT_EQ(box.height, c.box.height) << what;
            EXPECT_EQ(box.left, c.box.left) << what;
            EXPECT_EQ(box.top, c.box.top) << what;
        }
    }
}

} // namespace
