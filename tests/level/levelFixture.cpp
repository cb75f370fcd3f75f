// levelFixture: unit start-up for the level tests.
#include "tests/level/levelFixture.h"

#include "framework/zukGraphics.h"
#include "platform/platformCommandLine.h"
#include "platform/platformWindow.h"
#include "tests/support/backBuffer.h"
#include "tests/support/gameUnitsStart.h"
#include "tests/support/logLines.h"
#include "tools/writers/bitmapBuilder.h"
#include "tools/writers/wavBuilder.h"

#include <GL/gl.h>

// Starts the game's units on the test's own folder tree before each test and stops them
// afterwards, with helpers that put sounds, bitmaps and levels into that tree. The view fixture
// adds a window, a display and a rendering context, made after the units start and released before
// they stop. A view test writes level 1, has it opened, compiled and sorted, then draws a frame
// and reads its pixels from the back buffer.
void LevelTest::SetUp() {
    PlatformCommandLineSet({});
    GameUnitsStart(folders.root());
    TestWorldClear();
}

void LevelTest::TearDown() { GameUnitsStop(); }

std::vector<std::string> LevelTest::Errors() const { return logErrorLines(folders.root()); }

std::string LevelTest::LevelError(const std::string& ending, int32_t level) {
    return "Error loading level \"" + levelWriter::name(level) + "\"" + ending;
}

void LevelTest::WriteSound(const std::string& name) const {
    folders.writeFile(folders.programFolder() + name, WavMono(22050, WavRamp(2000)));
}

void LevelViewTest::SetUp() {
    LevelTest::SetUp();
    window = PlatformWindowCreate("level test", 0, 0, width, height, 0);
    game.display = GraphicsDisplayAdd(window, "Primary", 0);
    // On failure this ends SetUp, and googletest skips the test body but still runs TearDown.
    ASSERT_TRUE(GraphicsDisplayCreateRC(game.display));
    glViewport(0, 0, width, height);
    GraphicsSetCullMode(1);
    // game is global and outlives the fixture, so model ids from an earlier test's display must
    // go.
    game.models = gameModels();
    game.mapTexture = 0;
}

void LevelViewTest::TearDown() {
    GraphicsDisplayClose(game.display);
    PlatformWindowDestroy(window);
    LevelTest::TearDown();
}

void LevelViewTest::WriteBitmap(const std::string& name, uint32_t colour, int32_t side) const {
    bmpFile file;
    file.image.width = side;
    file.image.height = side;
    file.image.bitCount = 32;
    file.image.values.assign(static_cast<size_t>(side * side), colour);
    const std::vector<uint8_t> bytes = BmpFileBuild(file);
    folders.writeFile(folders.programFolder() + name, std::string(bytes.begin(), bytes.end()));
}

void LevelViewTest::CompileLevel(const levelWriter& writer) {
    writer.write(folders, 1);
    // A failed open returns from this helper only: the calling test is marked failed but runs on.
    ASSERT_EQ(LevelOpen(levelWriter::name(1)), 0);
    LevelCompile();
    LevelSortEntities();
}

void LevelViewTest::RenderLevel() const {
    GraphicsRenderBegin(game.display);
    GameRenderLevel();
    glFinish();
}

uint32_t LevelViewTest::Pixel(int32_t x, int32_t y) const { return BackBufferPixel(x, y, height); }

// One unit more on each axis makes units and pixels equal.
void LevelViewTest::Begin2D() const {
    GraphicsRenderBegin(game.display);
    GraphicsSet2D(width + 1, height + 1);
}
