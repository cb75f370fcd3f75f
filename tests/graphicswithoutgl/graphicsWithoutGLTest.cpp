// A display server without GLX: the program still starts, the graphics
// unit's start-up probe logs why no context could be made, and nothing
// claims acceleration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/zukGraphics.h"
#include "platform/platformApp.h"
#include "platform/platformError.h"
#include "platform/platformGL.h"
#include "tests/support/graphicsUnits.h"
#include "tests/support/logLines.h"
#include "tests/support/testFolders.h"

namespace {

using ::testing::ElementsAre;

// Starts the platform on a display whose main window has no GL, then the graphics units, and reads
// their start-up failure back from the error log in the user data folder. A second window is
// registered as a display and taken through context creation and one empty frame. The graphics
// units stop before the platform they run on.
TEST(NoGLX, TheProbeLogsItsFailureAndTheProgramGoesOn) {
    TestFolders folders;
    ASSERT_TRUE(PlatformAppStart()) << PlatformErrorGetText();
    EXPECT_FALSE(PlatformWindowHasGL(PlatformAppGetWindow()));
    GraphicsUnitsStart({});

    EXPECT_THAT(logErrorLines(folders.userDataFolder()),
                ElementsAre("GraphicsDisplayCreateRC - Can't find a suitable pixel format for "
                            "display \"application\": The window has no OpenGL pixel format"));
    PlatformWindowHandle window = PlatformWindowCreate("render", 0, 0, 64, 48, 0);
    ASSERT_NE(window, nullptr) << "windows are made without GL";
    int32_t id = GraphicsDisplayAdd(window, "Primary", 0);
    EXPECT_EQ(id, 1);
    EXPECT_FALSE(GraphicsDisplayCreateRC(id));
    EXPECT_FALSE(GraphicsHardwareAccelerated(window));
    // This id has no context after the failed creation above, yet begin and end must both return,
    // and the frame rate stays 0.
    GraphicsRenderBegin(id);
    GraphicsRenderEnd(id);
    EXPECT_EQ(GraphicsDisplayGetFps(id), 0u);

    GraphicsUnitsStop();
    PlatformAppStop();
}

} // namespace
