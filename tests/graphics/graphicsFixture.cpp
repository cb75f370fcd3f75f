// The graphics tests' fixture. Depends on graphicsUnits, the platform layer,
// logLines and testFolders.
#include "tests/graphics/graphicsFixture.h"

#include "platform/platformApp.h"
#include "platform/platformClock.h"
#include "platform/platformError.h"
#include "tests/support/glDriver.h"
#include "tests/support/graphicsUnits.h"
#include "tests/support/logLines.h"

#include <sstream>

namespace {

// Passes the platform's GL calls on to the real ones while counting them, and makes chosen ones
// fail. The counting table reads this one shared object during each call, so a test can set a flag
// at any time after FakeGLInstall. Around that, the fixture starts the platform layer, starts and
// stops the units, and reads back the log they wrote in the test's own folders.
fakeGLCalls fake;

const PlatformGLCalls& real() { return PlatformGLRealCalls(); }

// Returns false so that a call can record its error and fail in one expression; where a context is
// expected, false converts to 0, meaning none.
bool refuse(const char* text) {
    PlatformErrorSet(text);
    return false;
}

const PlatformGLCalls countingCalls = {
    [](PlatformDeviceContext dc) {
        // Counts go up before the flag is looked at, so refused calls are counted too.
        fake.choose++;
        return fake.failChoose ? refuse("no format") : real().choosePixelFormat(dc);
    },
    [](PlatformDeviceContext dc) {
        fake.setFormat++;
        return fake.failSetFormat ? refuse("format refused") : real().setPixelFormat(dc);
    },
    [](PlatformDeviceContext dc) -> PlatformGLContext {
        fake.create++;
        return fake.failCreate ? refuse("no context") : real().createContext(dc);
    },
    [](PlatformDeviceContext dc, PlatformGLContext context) {
        fake.sequence.push_back(context == 0 ? "release" : "current");
        if (context == 0) {
            fake.release++;
            return fake.failRelease ? refuse("release refused") : real().makeCurrent(dc, 0);
        }
        fake.makeCurrent++;
        return fake.failMakeCurrent ? refuse("not current") : real().makeCurrent(dc, context);
    },
    [](PlatformGLContext context) {
        fake.remove++;
        fake.sequence.push_back("delete");
        // The context goes in any case, so nothing leaks.
        bool deleted = real().deleteContext(context);
        // The refusal comes after the real deletion, so its text is the last error recorded.
        return fake.failDelete ? refuse("delete refused") : deleted;
    },
    [](PlatformDeviceContext dc) {
        fake.swap++;
        if (fake.failSwap) {
            return refuse("swap refused");
        }
        // With fakeSwap set, the real swap is skipped by the short circuit; failSwap was tested
        // first and wins over it.
        return fake.fakeSwap || real().swapBuffers(dc);
    },
};

} // namespace

fakeGLCalls& FakeGL() { return fake; }

void FakeGLInstall() {
    // This wipes flags as well as counts, so a test must set its failures after installing.
    fake = fakeGLCalls{};
    PlatformGLSetCalls(&countingCalls);
}

void GraphicsTest::SetUp() {
    ASSERT_TRUE(GLDriverKeepLoaded());
    ASSERT_TRUE(PlatformAppStart()) << PlatformErrorGetText();
}

void GraphicsTest::TearDown() {
    // The units stop first, while the test's GL table, monitor source and clock are still
    // installed for them to use.
    StopUnits();
    PlatformGLSetCalls(nullptr);
    PlatformMonitorSetSource(nullptr);
    PlatformClockSetSource(nullptr);
    PlatformGLSetAcceleratedOverride(-1);
    PlatformAppStop();
}

void GraphicsTest::StartUnits(const std::vector<std::string>& switches) {
    GraphicsUnitsStart(switches);
    started = true;
}

void GraphicsTest::StopUnits() {
    // A test may stop the units itself; TearDown then finds nothing left to stop.
    if (!started) {
        return;
    }
    GraphicsUnitsStop();
    started = false;
}

std::vector<std::string> GraphicsTest::LogLines() const {
    std::istringstream text(folders.readFile(folders.userDataFolder() + "results.log"));
    std::vector<std::string> lines;
    bool header = true;
    for (std::string line; std::getline(text, line);) {
        // Lines ending in CR LF keep their CR after getline, which would spoil exact comparisons.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The header ends with the parameter lines, each indented by four blanks.
        if (header && (line.rfind("Application ", 0) == 0 || line == "Parameters:" ||
                       line.rfind("    ", 0) == 0)) {
            continue;
        }
        // From the first line that is not part of the header, later lines are kept even if they
        // look like one.
        header = false;
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> GraphicsTest::ErrorLines() const {
    return logErrorLines(folders.userDataFolder());
}

int32_t GraphicsTest::AddDisplay() {
    window = PlatformWindowCreate("render", 0, 0, 64, 48, 0);
    return GraphicsDisplayAdd(window, "Primary", 0);
}
