// The script-object tests' fixture. Depends on scriptObjectUnits, the
// platform layer, the graphics unit and the fixture writers.
#include "tests/scriptobjects/scriptObjectFixture.h"

#include "framework/zukDataFileTables.h"
#include "framework/zukGraphics.h"
#include "framework/zukModelTable.h"
#include "platform/platformApp.h"
#include "platform/platformError.h"
#include "script/zukScriptTable.h"
#include "tests/support/glDriver.h"
#include "tests/support/logLines.h"
#include "tests/support/scriptFiles.h"
#include "tests/support/scriptObjectUnits.h"
#include "tools/writers/bitmapBuilder.h"
#include "tools/writers/fotBuilder.h"
#include "tools/writers/matBuilder.h"

// Brings up the platform, the script units, a window, a display and its GL context before a test,
// and takes them down afterwards, so that scripts run against a working display. In between, tests
// write files into the scratch folders, open scripts that name them and look at the live script,
// model and data-file tables. A test that needs its own monitors has to set them before SetUp,
// because the units start right after the source is installed.
void scriptObjectTest::SetUp() {
    ASSERT_TRUE(GLDriverKeepLoaded());
    ASSERT_TRUE(PlatformAppStart()) << PlatformErrorGetText();
    if (monitors != nullptr) {
        PlatformMonitorSetSource(monitors);
    }
    scriptObjectUnitsStart(true);
    window = PlatformWindowCreate("script objects", 0, 0, 64, 48, 0);
    display = GraphicsDisplayAdd(window, "Primary", 0);
    ASSERT_TRUE(GraphicsDisplayCreateRC(display));
}

void scriptObjectTest::TearDown() {
    // The units stop first, while the window their display was made on still exists. gtest also
    // comes here after a failed assertion in SetUp, when window may still be null.
    scriptObjectUnitsStop();
    PlatformWindowDestroy(window);
    // Cleared even when no source was set, so one test's monitors do not carry over to the next.
    PlatformMonitorSetSource(nullptr);
    PlatformAppStop();
}

int32_t scriptObjectTest::Open(const std::string& name, const std::string& source) const {
    return scriptFileOpen(folders, name, source);
}

std::vector<std::string> scriptObjectTest::Errors() const {
    return logErrorLines(folders.userDataFolder());
}

void scriptObjectTest::Write(const std::string& name, const std::string& bytes) const {
    folders.writeFile(name, bytes);
}

void scriptObjectTest::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    folders.writeFile(name, std::string(bytes.begin(), bytes.end()));
}

void scriptObjectTest::Picture(const std::string& name, int32_t width, int32_t height) const {
    bmpFile file;
    file.image.width = width;
    file.image.height = height;
    file.image.values.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0x336699);
    Write(name, BmpFileBuild(file));
}

void scriptObjectTest::Mat(const std::string& name) const {
    matFileSpec spec;
    spec.width = 4;
    spec.height = 2;
    spec.entries = {{0, "ONE"}, {0, "TWO"}};
    // Two pixels of entry 0, then two of entry 1, for each of the two rows: 4 x 2 = 8 pixels.
    spec.runs = {{2, 0}, {2, 1}, {2, 0}, {2, 1}};
    Write(name, matFileBytes(spec));
}

void scriptObjectTest::Font(const std::string& name) const {
    // 'Z' - ' ' + 1 is 90 - 32 + 1 = 59 widths, both end characters included.
    Write(name, fotFileBytes(fotPaintedFont(' ', std::vector<uint8_t>('Z' - ' ' + 1, 6), 8)));
}

void scriptObjectTest::CommonFiles() const {
    Picture("a.bmp", 8, 6);
    Picture("b.bmp", 4, 2);
    Picture("t.bmp", 16, 8);
    Font("f.fot");
    Mat("m.mat");
}

size_t scriptObjectTest::OpenHandles() const {
    size_t count = 0;
    for (const dataFileInfo& file : DataFileTables().files) {
        count += file.open ? 1 : 0;
    }
    return count;
}

size_t scriptObjectTest::MemoryCopies() const { return DataFileTables().memory.size(); }

script& scriptObjectTest::Script(int32_t scriptId) const {
    script* record = ScriptAt(ScriptIndexOf(scriptId));
    EXPECT_NE(record, nullptr) << "no script " << scriptId;
    // EXPECT_NE lets the test run on, so some reference has to be returned. The static outlives
    // the call and is shared by all failed lookups.
    static script none;
    return record != nullptr ? *record : none;
}

const model& scriptObjectTest::Model(int32_t id) const {
    const model* record = ModelRecord(id);
    EXPECT_NE(record, nullptr) << "no model " << id;
    static const model none;
    return record != nullptr ? *record : none;
}

size_t scriptObjectTest::ModelCount() const {
    size_t count = 0;
    for (const modelDisplay& d : ModelRegistry().displays) {
        count += d.models.size();
    }
    return count;
}

size_t scriptObjectTest::TextureCount() const {
    size_t count = 0;
    for (const modelDisplay& d : ModelRegistry().displays) {
        count += d.textures.size();
    }
    return count;
}
