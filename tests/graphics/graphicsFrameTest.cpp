// The frame bracket, frame rate, 2D projection and culling on a real context:
// pixels read back after clears and 2D drawing, FPS from a fake clock, and
// the log lines of frames that cannot be drawn or presented.
#include "tests/graphics/graphicsFixture.h"

#include <GL/gl.h>

#include "framework/zukGraphicsTables.h"
#include "platform/platformClock.h"

#include <array>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Draws frames on a real GL context and checks the pixels, the GL state, the frame rate and the
// log. Time stands still unless a test changes this variable, which the installed clock source
// returns. Most tests begin with Ready, which leaves a display with a context and a 64 x 48 mode;
// those about frame rate or failed swaps then install the counting GL table. Tests about displays
// without a context, or about unknown ones, start the units by themselves.
uint32_t now = 0;
uint32_t fakeClock() { return now; }

// The colour of a pixel of the back buffer; row 0 is the top row.
std::array<int, 3> pixelAt(int32_t x, int32_t y, int32_t height) {
    std::array<GLubyte, 4> pixel{};
    // Pixels must be read before GraphicsRenderEnd, because the back buffer's contents are
    // undefined after a swap.
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom, so with a height of 48 the row y = 10 is read at 37.
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return {pixel[0], pixel[1], pixel[2]};
}

class Frames : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // The variable outlives a test, so it is set again here; otherwise a test would start at
        // the time the last one left.
        now = 1000;
        PlatformClockSetSource(fakeClock);
    }
    int32_t Ready(const std::vector<std::string>& switches = {}) {
        StartUnits(switches);
        int32_t id = AddDisplay();
        EXPECT_TRUE(GraphicsDisplayCreateRC(id));
        GraphicsDisplaySetMode(id, {64, 48, 32, 0});
        return id;
    }
};

TEST_F(Frames, BeginClearsEveryBufferAndEndPresents) {
    int32_t id = Ready();
    // The clear colour belongs to the current context, so it can be set only once Ready has made
    // one.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    GraphicsRenderBegin(id);
    EXPECT_EQ(pixelAt(10, 10, 48), (std::array<int, 3>{255, 0, 0}));
    // Starting at -1 shows a read that wrote nothing, which a start at 0 would hide.
    GLint stencil = -1;
    glReadPixels(5, 5, 1, 1, GL_STENCIL_INDEX, GL_INT, &stencil);
    EXPECT_EQ(stencil, 0);
    GraphicsRenderEnd(id);
    EXPECT_EQ(GraphicsTables().displays[0].framesPresented, 1u);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

TEST_F(Frames, TheTwoDimensionalProjectionPutsPixelZeroTopLeft) {
    int32_t id = Ready({"-flush", "-finish"});
    GraphicsRenderBegin(id);
    GraphicsSet2D(64, 48);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // Without texturing, the pixels take the plain vertex colour and can be compared exactly.
    glDisable(GL_TEXTURE_2D);
    glColor4ub(0, 255, 0, 255);
    // A 4 x 2 block at the top-left corner, at the depth of image models.
    glBegin(GL_QUADS);
    // Whole coordinates lie on pixel centres, so edges at -0.5 and 3.5 cover columns 0 to 3, and
    // -0.5 to 1.5 cover rows 0 and 1.
    glVertex3f(-0.5f, -0.5f, -5.0f);
    glVertex3f(3.5f, -0.5f, -5.0f);
    glVertex3f(3.5f, 1.5f, -5.0f);
    glVertex3f(-0.5f, 1.5f, -5.0f);
    glEnd();
    EXPECT_EQ(pixelAt(0, 0, 48), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(pixelAt(3, 1, 48), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(pixelAt(4, 0, 48), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(pixelAt(0, 2, 48), (std::array<int, 3>{0, 0, 0}));
    // With the projection upside down, the block would appear in this bottom-left corner.
    EXPECT_EQ(pixelAt(0, 47, 48), (std::array<int, 3>{0, 0, 0}));
    GraphicsRenderEnd(id);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

// Front and culled faces are compared only when culling is on, so the cases that turn it off pass
// 0 for both.
void expectCulling(bool enabled, GLint front, GLint culled, int32_t mode) {
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, enabled) << mode;
    if (enabled) {
        GLint value = 0;
        glGetIntegerv(GL_FRONT_FACE, &value);
        EXPECT_EQ(value, front) << mode;
        glGetIntegerv(GL_CULL_FACE_MODE, &value);
        EXPECT_EQ(value, culled) << mode;
    }
}

TEST_F(Frames, CullModesSetFrontAndCulledFaces) {
    struct cullCase {
        int32_t mode;
        bool enabled;
        GLint front;
        GLint culled;
    };
    // Mode 0 comes right after mode 4, so culling is on at that point and the call has to turn it
    // off.
    const cullCase cases[] = {
        {1, true, GL_CCW, GL_BACK}, {2, true, GL_CW, GL_BACK}, {3, true, GL_CCW, GL_FRONT},
        {4, true, GL_CW, GL_FRONT}, {0, false, 0, 0},          {5, false, 0, 0},
        {-1, false, 0, 0},
    };
    Ready();
    for (const cullCase& c : cases) {
        GraphicsSetCullMode(c.mode);
        expectCulling(c.enabled, c.front, c.culled, c.mode);
    }
}

TEST_F(Frames, NoCullTurnsEveryModeOff) {
    Ready({"-NOCULL"});
    // Mode 1 turns culling on in the test above; here the switch must override it.
    GraphicsSetCullMode(1);
    expectCulling(false, 0, 0, 1);
}

TEST_F(Frames, FrameRateIsTheAverageSinceTheFirstFrame) {
    int32_t id = Ready();
    // Installed after Ready, so the context was created through the real calls and the counts
    // start with the frames.
    FakeGLInstall();
    FakeGL().fakeSwap = true;
    // The first begin starts the measured time at 1000; asking at that same tick must give 0, not
    // divide by zero.
    GraphicsRenderBegin(id);
    EXPECT_EQ(GraphicsDisplayGetFps(id), 0u) << "no time has passed";
    for (int i = 0; i < 30; i++) {
        GraphicsRenderBegin(id);
        GraphicsRenderEnd(id);
    }
    now += 1000;
    // 30 frames in 1000 ms make 30.
    EXPECT_EQ(GraphicsDisplayGetFps(id), 30u);
    now += 500;
    // The same 30 frames over 1500 ms make 20, so the whole time counts and not just the last
    // second.
    EXPECT_EQ(GraphicsDisplayGetFps(id), 20u);

    // The count passes 2^32 / 1000 long before a day of play is over.
    GraphicsTables().displays[0].framesPresented = 5000000;
    // 5000000 frames times 1000 is 5000000000, more than 32 bits hold; a wrapped product would
    // give 705032 here.
    now = 1000 + 1000;
    EXPECT_EQ(GraphicsDisplayGetFps(id), 5000000u);
    EXPECT_EQ(GraphicsDisplayGetFps(id + 1), 0u);
}

TEST_F(Frames, TheTickCounterMayWrapBetweenFrames) {
    // This is 256 ticks before the counter wraps, and it is set before the first frame takes its
    // start time.
    now = 0xFFFFFF00u;
    int32_t id = Ready();
    FakeGLInstall();
    FakeGL().fakeSwap = true;
    GraphicsRenderBegin(id);
    GraphicsRenderEnd(id);
    // The clock moves on by 256 + 744 = 1000 ticks and wraps to 744; the unsigned difference is
    // still 1000, so one frame gives a rate of 1.
    now += 0x100 + 744;
    EXPECT_EQ(GraphicsDisplayGetFps(id), 1u);
}

TEST_F(Frames, FailedSwapsAreLoggedAndNotCounted) {
    int32_t id = Ready();
    FakeGLInstall();
    FakeGL().failSwap = true;
    GraphicsRenderBegin(id);
    GraphicsRenderEnd(id);
    // A full second passes, so a rate of 0 can come only from the frame not being counted.
    now += 1000;
    EXPECT_EQ(GraphicsDisplayGetFps(id), 0u);
    EXPECT_THAT(ErrorLines(), ElementsAre("GraphicsRenderEnd - Unable to SwapBuffers on display "
                                          "\"Primary\": swap refused"));
}

TEST_F(Frames, AFrameOnADisplayWithoutContextIsLoggedWithItsHandles) {
    // Ready is not used here because it would create the context whose absence is tested.
    StartUnits();
    int32_t id = AddDisplay();
    GraphicsRenderBegin(id);
    EXPECT_THAT(LogLines(),
                ElementsAre("Error: GraphicsRenderBegin - Unable to make RC current on display "
                            "\"Primary\": The display has no OpenGL rendering context",
                            "  Handle = " + std::to_string(reinterpret_cast<uintptr_t>(window)),
                            "  DC = 0", "  RC = 0"));
}

TEST_F(Frames, UnknownDisplaysDoNothingAndWriteNothing) {
    StartUnits();
    // No display was added, so 3 matches none; the whole log is checked below, not just its
    // errors.
    GraphicsRenderBegin(3);
    GraphicsRenderEnd(3);
    GraphicsDisplayClose(3);
    GraphicsDisplaySetMode(3, {640, 480, 32, 0});
    GraphicsDisplaySetWindow(3, nullptr);
    EXPECT_FALSE(GraphicsDisplayMakeCurrent(3));
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(Frames, SoftwareRenderingIsNotAccelerated) {
    StartUnits();
    AddDisplay();
    EXPECT_FALSE(GraphicsHardwareAccelerated(window));
    PlatformGLSetAcceleratedOverride(1);
    EXPECT_TRUE(GraphicsHardwareAccelerated(window));
}

TEST(GraphicsErrors, EachCodeHasItsText) {
    const std::pair<uint32_t, std::string> cases[] = {
        {1280, "Invalid enumerated value passed to OpenGL function.  Error = 1280"},
        {1281, "Invalid value passed to OpenGL function.  Error = 1281"},
        {1282, "Invalid operation for current OpenGL state.  Error = 1282"},
        {1285, "Insufficient memory for OpenGL operation.  Error = 1285"},
        {1283, "Unrecgoznied OpenGL error 1283."},
        {0, "Unrecgoznied OpenGL error 0."},
    };
    for (const auto& [code, expected] : cases) {
        // The old text shows that the result is replaced, not appended to.
        std::string text = "old";
        GraphicsErrorText(code, text);
        EXPECT_EQ(text, expected);
    }
}

} // namespace
