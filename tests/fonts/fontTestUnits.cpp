// Fixtures for the font tests: unit start-up and shut-down, fixture files, the log, a GL
// display and pixel read-back.
#include "tests/fonts/fontTestUnits.h"

#include <GL/gl.h>

#include <cmath>

#include "framework/zukFont.h"
#include "framework/zukGraphics.h"
#include "framework/zukModel.h"
#include "platform/platformApp.h"
#include "platform/platformWindow.h"
#include "tests/support/fontUnits.h"
#include "tests/support/glDriver.h"
#include "tests/support/logLines.h"

// Brings the units up and down around each font test, and lets GL tests draw text and compare
// pixels. FontUnitsTest adds its display to the model unit and then the font unit, and takes it
// out in reverse. FontGLTest replaces both steps with its own, taking its display from the
// graphics unit together with a real window and context. Its pictures come from render, and the
// other helpers read them by the same scaling from projection units to pixels.
void FontUnitsTest::SetUp() {
    fontUnitsStart();
    ModelDisplayAdd(display);
    FontDisplayAdd(display);
}

void FontUnitsTest::TearDown() {
    FontDisplayRemove(display);
    ModelDisplayRemove(display);
    fontUnitsStop();
}

std::string FontUnitsTest::fontFile(const fotSpec& spec, const std::string& name) const {
    return fontFile(fotFileBytes(spec), name);
}

// Writing under the same name again replaces the file, which the rebuild tests use to change a
// font that is already open.
std::string FontUnitsTest::fontFile(const std::string& bytes, const std::string& name) const {
    folders.writeFile("Bin/Fonts/" + name, bytes);
    return "Bin\\Fonts\\" + name;
}

std::vector<std::string> FontUnitsTest::errors() const {
    return logErrorLines(folders.userDataFolder());
}

void FontGLTest::SetUp() {
    ASSERT_TRUE(GLDriverKeepLoaded());
    ASSERT_TRUE(PlatformAppStart());
    fontUnitsStart();
    GraphicsUnitInitialization();
    window = PlatformWindowCreate("fonts", 0, 0, width, height, 0);
    ASSERT_NE(window, nullptr);
    display = GraphicsDisplayAdd(window, "Primary", 0);
    ASSERT_TRUE(GraphicsDisplayCreateRC(display));
    glViewport(0, 0, width, height);
}

void FontGLTest::TearDown() {
    GraphicsDisplayClose(display);
    PlatformWindowDestroy(window);
    GraphicsUnitFinalization();
    fontUnitsStop();
    PlatformAppStop();
}

std::vector<uint32_t> FontGLTest::render(const std::function<void()>& draw) const {
    GraphicsRenderBegin(display);
    GraphicsSet2D(width, height);
    draw();
    glFinish();
    std::vector<uint8_t> bytes(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer is read before the frame ends, since its contents are undefined once buffers
    // have been swapped.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    GraphicsRenderEnd(display);
    std::vector<uint32_t> picture(size_t(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // GL returns the bottom row first, so row 0 of the picture comes from row 95 of the 96
            // read.
            const uint8_t* p = &bytes[(size_t(height - 1 - y) * width + x) * 4];
            picture[size_t(y) * width + x] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    return picture;
}

uint32_t FontGLTest::at(const std::vector<uint32_t>& picture, double x, double y) {
    const auto px = int32_t(std::floor(x * width / (width - 1)));
    const auto py = int32_t(std::floor(y * height / (height - 1)));
    // x = 254 falls in pixel 254, but x = 255 scales to 256, which is outside and gives 0, the
    // same value as black.
    if (px < 0 || py < 0 || px >= width || py >= height) return 0;
    return picture[size_t(py) * width + px];
}

void FontGLTest::expectFilled(const std::vector<uint32_t>& picture, double x, double y, double w,
                              double h, uint32_t colour) {
    const double sx = double(width) / (width - 1);
    const double sy = double(height) / (height - 1);
    // The margins keep edge pixels out of the comparison. For x = 3 and w = 7 the scaled edges are
    // about 3.01 and 10.04, so columns 5 to 8 are tested.
    const auto left = int32_t(std::ceil(x * sx)) + 1;
    const auto right = int32_t(std::floor((x + w) * sx)) - 2;
    const auto top = int32_t(std::ceil(y * sy)) + 1;
    const auto bottom = int32_t(std::floor((y + h) * sy)) - 2;
    ASSERT_LE(left, right) << "rectangle too small to test";
    ASSERT_LE(top, bottom) << "rectangle too small to test";
    for (int32_t py = top; py <= bottom; ++py)
        for (int32_t px = left; px <= right; ++px)
            ASSERT_EQ(picture[size_t(py) * width + px], colour & 0xFFFFFF)
                << "at pixel " << px << ", " << py << " of the rectangle from (" << x << ", " << y
                << ")";
}

bool FontGLTest::contains(const std::vector<uint32_t>& picture, uint32_t colour) {
    for (const uint32_t p : picture)
        if (p == (colour & 0xFFFFFF)) return true;
    return false;
}

void FontGLTest::resetContext() {
    // The GL objects must go while the old context still exists, and the rebuild needs the new
    // one. The viewport is state of the context, so it is set again in between.
    ModelAssetsRelease();
    ASSERT_TRUE(GraphicsDisplayFreeRC(0));
    ASSERT_TRUE(GraphicsDisplayCreateRC(display));
    glViewport(0, 0, width, height);
    ModelAssetsRecompile();
}
