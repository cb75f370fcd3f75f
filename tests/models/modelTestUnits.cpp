// modelTestUnits: unit start-up for the model tests and the GL display used
// to read drawn pixels back.
#include "tests/models/modelTestUnits.h"

#include <GL/gl.h>

#include "framework/zukGraphics.h"
#include "framework/zukImage.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "platform/platformApp.h"
#include "platform/platformCommandLine.h"
#include "platform/platformWindow.h"
#include "tests/support/graphicsUnits.h"
#include "tests/support/logLines.h"
#include "tests/support/tgaBuilder.h"

// The application stays up for the whole program: stopping it unloads the GL
// driver, and whatever the driver keeps could no longer be told from a leak
// of ours.
void modelUnitTest::SetUp() {
    if (!PlatformAppStarted()) {
        PlatformAppStart();
    }
    ImageUnitInitialization();
    GraphicsUnitsStart({});
    LogSetFolder(folders.root());
}

void modelUnitTest::TearDown() {
    GraphicsUnitsStop();
    ImageUnitFinalization();
    PlatformCommandLineSet({});
}

std::vector<std::string> modelUnitTest::Errors() const { return logErrorLines(folders.root()); }

std::string modelUnitTest::Path(const std::string& name) const { return folders.root() + name; }

std::string modelUnitTest::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    folders.writeFile(Path(name), std::string(bytes.begin(), bytes.end()));
    return Path(name);
}

std::string modelUnitTest::WriteImage(const std::string& name, int32_t width, int32_t height,
                                      uint8_t depth, const std::vector<uint32_t>& pixels) const {
    tgaFile file;
    file.width = static_cast<uint16_t>(width);
    file.height = static_cast<uint16_t>(height);
    file.depth = depth;
    file.data = TgaPixels(pixels, depth);
    return Write(name, TgaFileBuild(file));
}

glDisplay::glDisplay(int32_t width, int32_t height) : width(width), height(height) {
    window = PlatformWindowCreate("model test", 0, 0, width, height, 0);
    id = GraphicsDisplayAdd(window, "Primary", 0);
    EXPECT_TRUE(GraphicsDisplayCreateRC(id));
    Prepare();
}

glDisplay::~glDisplay() {
    GraphicsDisplayClose(id);
    PlatformWindowDestroy(window);
}

// The 2D projection maps width - 1 units onto width pixels; one unit more on
// each axis makes units and pixels equal.
void glDisplay::Prepare() const {
    GraphicsDisplayMakeCurrent(id);
    glViewport(0, 0, width, height);
    GraphicsSet2D(width + 1, height + 1);
}

void glDisplay::Begin() const {
    Prepare();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

uint32_t glDisplay::Pixel(int32_t x, int32_t y) const {
    return Pixels()[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

std::vector<uint32_t> glDisplay::Pixels() const {
    GraphicsDisplayMakeCurrent(id);
    glFinish();
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = &bytes[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
            pixels[static_cast<size_t>(y) * width + x] =
                uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
    }
    return pixels;
}

void glDisplay::RecreateContext() const {
    GraphicsDisplayFreeRC(0);
    EXPECT_TRUE(GraphicsDisplayCreateRC(id));
    Prepare();
}
