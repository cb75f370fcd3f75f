// The script tests' screen, units, probe routine and frame loop.
#include "tests/scriptui/scriptUiFixture.h"

#include <GL/gl.h>

#include <algorithm>

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukFont.h"
#include "framework/zukGraphics.h"
#include "framework/zukIni.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukMat.h"
#include "framework/zukModel.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "platform/platformApp.h"
#include "platform/platformClock.h"
#include "platform/platformError.h"
#include "platform/platformMonitor.h"
#include "platform/platformWindow.h"
#include "script/zukScriptTable.h"
#include "tests/support/glDriver.h"

namespace {

// The last entry must stay the size of the test window, because the source below hands out
// monitorModes.back() when asked for a monitor's mode without a number.
const std::vector<PlatformDisplayMode> monitorModes = {
    {640, 480, 32, 60},
    {800, 600, 32, 60},
    {1280, 1024, 32, 60},
};

// Stands in for the real monitor, so that tests do not depend on the machine's screen. There is
// one monitor, index 0. Both display change calls report success and change nothing.
const PlatformMonitorSource oneMonitor = {
    [] { return 1; },
    [](int32_t monitor, int32_t number, PlatformDisplayMode& mode) {
        // The sign is tested before the cast, since a negative number would turn into a huge
        // size_t. Numbers 0 to 2 give a mode; 3 returns false, so a caller counting upwards stops
        // there.
        if (monitor != 0 || number < 0 || static_cast<size_t>(number) >= monitorModes.size()) {
            return false;
        }
        mode = monitorModes[static_cast<size_t>(number)];
        return true;
    },
    [](int32_t, int32_t) { return static_cast<int32_t>(PlatformDisplayChangeSuccessful); },
    [] { return static_cast<int32_t>(PlatformDisplayChangeSuccessful); },
    [](std::vector<PlatformDisplayMode>& modes) {
        // Succeeds with an empty list, which differs from failing: the caller's old contents are
        // gone.
        modes.clear();
        return true;
    },
    [](int32_t monitor, PlatformDisplayMode& mode) {
        if (monitor != 0) {
            return false;
        }
        mode = monitorModes.back();
        return true;
    },
};

// Filled by probe and emptied by TakeEvents. It lives outside the fixture object and so outlasts a
// test, which is why SetUp clears it.
std::vector<scriptEventSeen> seen;

// Records parameters 1 and 2 of the calling thread. Both variables start out empty, so a thread
// that was not started by an event leaves {0, ""}, which the waiting threads test relies on.
int32_t probe(int32_t scriptId, int32_t threadId) {
    int32_t code = 0;
    std::string name;
    ScriptParamGetInt(scriptId, threadId, 1, code);
    ScriptParamGetString(scriptId, threadId, 2, name);
    seen.emplace_back(code, name);
    return 1;
}

} // namespace

// Units start in a fixed order that TearDown runs backwards. A failed ASSERT leaves this method
// early and GoogleTest still calls TearDown, so window and display keep their null and 0 defaults
// until they really exist.
void ScriptUiTest::SetUp() {
    ASSERT_TRUE(GLDriverKeepLoaded());
    ASSERT_TRUE(PlatformAppStart()) << PlatformErrorGetText();
    // The source is in place before the units start, and TearDown removes it after they have
    // stopped.
    PlatformMonitorSetSource(&oneMonitor);
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    IniUnitInitialization();
    StateUnitInitialization();
    InputUnitInitialization();
    MatUnitInitialization();
    FontUnitInitialization();
    ModelUnitInitialization();
    GraphicsUnitInitialization();
    AudioUnitInitialization();
    ScriptUnitInitialization();
    ASSERT_TRUE(ScriptAppRoutineRegister("Probe", probe));
    seen.clear();

    window = PlatformWindowCreate("script", 0, 0, screenWidth, screenHeight, 0);
    ASSERT_NE(window, nullptr);
    display = GraphicsDisplayAdd(window, "Primary", 0);
    ASSERT_TRUE(GraphicsDisplayCreateRC(display));
    GraphicsDisplaySetMode(display, {screenWidth, screenHeight, 32, 2});
    ASSERT_EQ(GraphicsDisplayGetWidth(display), screenWidth);
    // FrameRead takes the action events of the active set, so a set has to be active before the
    // first frame.
    InputControlSetActivate(InputControlSetGetMenu());
    // The server's own pointer events for the new window come first.
    for (int32_t i = 0; i < 20; ++i) {
        // Twenty rounds of 5 ms give the window about 100 ms to receive those events.
        PlatformClockSleep(5);
        PlatformAppProcessMessages();
    }
    // Has to follow the loop, so that input gathered there does not show up in a test's first
    // frame.
    InputControlSetReset(InputControlSetGetMenu());
}

// Exact reverse of SetUp. Scripts and audio go first, then the display and its window while the
// graphics unit is still up, then the remaining units.
void ScriptUiTest::TearDown() {
    ScriptUnitFinalization();
    AudioUnitFinalization();
    // Still 0 when SetUp stopped before the display was added.
    if (display != 0) {
        GraphicsDisplayClose(display);
    }
    if (window != nullptr) {
        PlatformWindowDestroy(window);
    }
    GraphicsUnitFinalization();
    ModelUnitFinalization();
    FontUnitFinalization();
    MatUnitFinalization();
    InputUnitFinalization();
    StateUnitFinalization();
    IniUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
    PlatformMonitorSetSource(nullptr);
    PlatformAppStop();
}

int32_t ScriptUiTest::NewScript(const std::string& fileName) {
    const int32_t scriptId = ScriptNew();
    script& record = Record(scriptId);
    record.fileName = fileName;
    record.appRoutines = {"PROBE"};
    // CALLAPP 0, RETURN.
    record.code = {31, 0, 0, 0};
    // The listener starts at the first code cell, so each event delivered to it runs the probe
    // once and returns.
    record.listenerAddress = 0;
    record.hasListener = 1;
    return scriptId;
}

// Draw list entries refer to objects by index, so objects may be appended and the list sorted
// again without touching earlier entries. With equal orders the later addition stays behind the
// earlier one and therefore counts as on top.
void ScriptUiTest::Add(int32_t scriptId, const objEntry& object) {
    script& record = Record(scriptId);
    record.objects.push_back(object);
    record.drawList.push_back({object.order, static_cast<int32_t>(record.objects.size() - 1)});
    std::stable_sort(record.drawList.begin(), record.drawList.end(),
                     [](const drawEntry& a, const drawEntry& b) { return a.order < b.order; });
}

objEntry ScriptUiTest::FillDisplay() const {
    objEntry object;
    object.name = "SCREEN";
    object.type = scriptObjectDisplay;
    object.displayId = display;
    object.display = {screenWidth, screenHeight, 0};
    return object;
}

// Needs the display from SetUp, because every call creates a model on it. A size of 0 x 0 suits
// tests that look at ticks and never point at the button.
objEntry ScriptUiTest::ButtonAt(const std::string& name, int32_t left, int32_t top, int32_t width,
                                int32_t height) const {
    objEntry object;
    object.name = name;
    object.type = scriptObjectButton;
    object.displayId = display;
    object.button.frame = 1;
    object.button.visible = true;
    object.button.enabled = true;
    object.button.frames.frames = {{{"unused.bmp"}, {ModelNew(display, 1)}}};
    object.button.frames.left = left;
    object.button.frames.top = top;
    object.button.frames.width = width;
    object.button.frames.height = height;
    return object;
}

objEntry ScriptUiTest::MatAt(int32_t left, int32_t top, const matData& mat) const {
    objEntry object;
    object.name = "REGIONS";
    object.type = scriptObjectMat;
    object.displayId = display;
    object.mat.left = left;
    object.mat.top = top;
    object.mat.enabled = true;
    object.mat.mat = mat;
    return object;
}

// The id must belong to an open script: ScriptIndexOf gives -1 for a closed one, and the result is
// dereferenced at once.
script& ScriptUiTest::Record(int32_t scriptId) { return *ScriptAt(ScriptIndexOf(scriptId)); }

std::vector<scriptEventSeen> ScriptUiTest::TakeEvents() {
    std::vector<scriptEventSeen> taken;
    // The swap hands over the events and leaves the record empty, so a second call straight
    // afterwards returns nothing.
    taken.swap(seen);
    return taken;
}

// Goes through TakeEvents, so the ticks it filters out are gone as well and cannot be checked
// later.
std::vector<scriptEventSeen> ScriptUiTest::TakeInputEvents() {
    std::vector<scriptEventSeen> input;
    for (const scriptEventSeen& e : TakeEvents()) {
        if (e.first != scriptEventTick) {
            input.push_back(e);
        }
    }
    return input;
}

// Feeds the input unit directly and does not move the real pointer. Scripts notice it at their
// next update.
void ScriptUiTest::PointTo(int32_t x, int32_t y) const {
    platformInputMessage message;
    message.kind = platformInputKind::mouseMove;
    message.window = window;
    message.x = x;
    message.y = y;
    InputMouseMessage(message);
}

void ScriptUiTest::Button(int32_t button, bool down) const {
    platformInputMessage message;
    message.kind = down ? platformInputKind::buttonDown : platformInputKind::buttonUp;
    message.window = window;
    message.button = button;
    InputMouseMessage(message);
}

// One turn of the game loop. Input is updated before the script, which reads it, and the picture
// is read after rendering but before GraphicsRenderEnd.
std::vector<uint32_t> ScriptUiTest::FrameRead(int32_t scriptId, bool read) {
    PlatformAppProcessMessages();
    InputUpdate();
    ScriptUpdate(scriptId);
    GraphicsRenderBegin(display);
    ScriptRender(scriptId, display);
    std::vector<uint8_t> bytes;
    if (read) {
        glFinish();
        bytes.resize(static_cast<size_t>(screenWidth) * screenHeight * 4);
        // Rows are packed without padding, as the index arithmetic below assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    }
    GraphicsRenderEnd(display);
    // The selection buttons' events stay queued for the game, which takes
    // them here; the tests read what it took.
    inputBuffer taken;
    InputGetActionEvents(InputControlSetGetActive(), taken);
    actionsTaken.insert(actionsTaken.end(), taken.begin(), taken.end());
    if (!read) {
        return {};
    }
    std::vector<uint32_t> picture(static_cast<size_t>(screenWidth) * screenHeight);
    for (int32_t y = 0; y < screenHeight; ++y) {
        for (int32_t x = 0; x < screenWidth; ++x) {
            // OpenGL delivers the bottom row first, so the picture's row 0 comes from row 1023 of
            // the bytes.
            const uint8_t* p =
                &bytes[(static_cast<size_t>(screenHeight - 1 - y) * screenWidth + x) * 4];
            // Alpha is dropped: bytes 0x12, 0x34, 0x56 become 0x123456.
            picture[static_cast<size_t>(y) * screenWidth + x] =
                uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
    }
    return picture;
}
