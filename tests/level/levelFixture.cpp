// levelFixture: unit start-up for the level tests.
#include "tests/level/levelFixture.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukIni.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformCommandLine.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/logLines.h"
#include "tests/support/wavBuilder.h"

void LevelTest::SetUp() {
    FakeOpenALReset();
    PlatformCommandLineSet({});
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    LogSetFolder(folders.root());
    IniUnitInitialization();
    AudioOpenALSetTable(&FakeOpenALTable());
    AudioUnitInitialization();
    GameLevel = levelData();
}

void LevelTest::TearDown() {
    AudioUnitFinalization();
    AudioOpenALSetTable(nullptr);
    IniUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
}

std::vector<std::string> LevelTest::Errors() const {
    return logErrorLines(folders.root());
}

std::string LevelTest::LevelError(const std::string& ending, int32_t level) {
    return "Error loading level \"" + levelWriter::name(level) + "\"" + ending;
}

void LevelTest::WriteSound(const std::string& name) const {
    folders.writeFile(folders.programFolder() + name, WavMono(22050, WavRamp(2000)));
}
