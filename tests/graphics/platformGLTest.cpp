// GL contexts on platform windows: the fixed pixel format, current contexts,
// swaps that find no context, device contexts of vanished windows, and the
// acceleration test on Mesa's software renderer.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/platformApp.h"
#include "platform/platformError.h"
#include "platform/platformGL.h"

namespace {

// Each test gets a started application, a visible window and that window's device context. GL
// contexts are left to the tests, which create and delete their own.
class GL : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(PlatformAppStart());
        window = PlatformWindowCreate("gl", 0, 0, 64, 48, 0);
        ASSERT_NE(window, nullptr);
        dc = PlatformGLGetDC(window);
    }
    void TearDown() override {
        // Takes back a forced answer, even when a failed assertion ended the test early, so it
        // cannot reach the next test.
        PlatformGLSetAcceleratedOverride(-1);
        PlatformAppStop();
    }
    PlatformWindowHandle window = nullptr;
    PlatformDeviceContext dc = 0;
};

TEST_F(GL, ContextHasTheFixedFormatAndPresents) {
    ASSERT_TRUE(PlatformGLChoosePixelFormat(dc));
    ASSERT_TRUE(PlatformGLSetPixelFormat(dc));
    PlatformGLContext context = PlatformGLCreateContext(dc);
    ASSERT_NE(context, 0u) << PlatformErrorGetText();
    ASSERT_TRUE(PlatformGLMakeCurrent(dc, context));
    GLint bits[4] = {};
    // These queries need a current context, hence their place after PlatformGLMakeCurrent. Red
    // must match exactly, while depth and stencil are lower bounds because a driver may give more
    // than was asked for.
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_DEPTH_BITS, &bits[1]);
    glGetIntegerv(GL_STENCIL_BITS, &bits[2]);
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_EQ(bits[0], 8);
    EXPECT_GE(bits[1], 16);
    EXPECT_GE(bits[2], 1);
    EXPECT_TRUE(doubleBuffered);
    EXPECT_TRUE(PlatformGLSwapBuffers(dc));

    // Released: nothing is current, so a swap has nothing to present.
    EXPECT_TRUE(PlatformGLMakeCurrent(dc, 0));
    EXPECT_FALSE(PlatformGLSwapBuffers(dc));
    // A failed swap must leave a text for the caller to show.
    EXPECT_FALSE(PlatformErrorGetText().empty());
    EXPECT_TRUE(PlatformGLDeleteContext(context));
    EXPECT_FALSE(PlatformGLDeleteContext(0));
}

TEST_F(GL, DeviceContextsBelongToLiveWindows) {
    // Releasing does not end the device context: a GL context is still created from it below.
    EXPECT_EQ(PlatformGLReleaseDC(window, dc), 1);
    PlatformWindowHandle other = PlatformWindowCreate("other", 0, 0, 8, 8, 0);
    EXPECT_EQ(PlatformGLReleaseDC(other, dc), 0) << "a device context of another window";

    // No pixel format was chosen or set in this test, so creating a context does not depend on
    // those calls.
    PlatformGLContext context = PlatformGLCreateContext(dc);
    ASSERT_NE(context, 0u);
    // The device context's value outlives its window, but each call below that uses it must fail.
    // The GL context survives the window and can still be deleted.
    PlatformWindowDestroy(window);
    EXPECT_EQ(PlatformGLGetDC(window), 0u);
    EXPECT_EQ(PlatformGLReleaseDC(window, dc), 0);
    EXPECT_FALSE(PlatformGLChoosePixelFormat(dc));
    EXPECT_FALSE(PlatformGLMakeCurrent(dc, context));
    EXPECT_EQ(PlatformGLCreateContext(dc), 0u);
    EXPECT_FALSE(PlatformGLSwapBuffers(dc));
    EXPECT_TRUE(PlatformGLDeleteContext(context));
}

TEST_F(GL, SoftwareRenderersAreNotAccelerated) {
    struct rendererCase {
        const char* renderer;
        bool hardware;
    };
    // The Radeon's name contains "LLVM 15.0.6" just as llvmpipe's does, so the mention of LLVM
    // alone must not mark a renderer as software.
    const rendererCase cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {"softpipe", false},
        {"swrast", false},
        {"Software Rasterizer", false},
        {"", false},
        {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
    };
    for (const rendererCase& c : cases) {
        EXPECT_EQ(PlatformGLRendererIsHardware(c.renderer), c.hardware) << c.renderer;
    }

    // Xvfb renders with llvmpipe; the context that was current stays current.
    PlatformGLContext context = PlatformGLCreateContext(dc);
    ASSERT_TRUE(PlatformGLMakeCurrent(dc, context));
    EXPECT_FALSE(PlatformGLHardwareAccelerated(window));
    EXPECT_FALSE(PlatformGLHardwareAccelerated(nullptr));
    // A swap fails when nothing is current, so this success shows that the acceleration test gave
    // the context back.
    EXPECT_TRUE(PlatformGLSwapBuffers(dc));

    // 1 forces a yes even on this software renderer, and 0 forces a no.
    PlatformGLSetAcceleratedOverride(1);
    EXPECT_TRUE(PlatformGLHardwareAccelerated(window));
    PlatformGLSetAcceleratedOverride(0);
    EXPECT_FALSE(PlatformGLHardwareAccelerated(window));
    PlatformGLMakeCurrent(dc, 0);
    PlatformGLDeleteContext(context);
}

} // namespace
