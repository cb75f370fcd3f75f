// The game tests' fixture. Depends on the game, fakeOpenAL, glDriver,
// logLines and testFolders.
#include "tests/game/gameFixture.h"

#include "framework/zukAudio.h"
#include "platform/platformApp.h"
#include "platform/platformCommandLine.h"
#include "platform/platformError.h"
#include "platform/platformFolders.h"
#include "platform/platformGL.h"
#include "platform/platformMonitor.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/glDriver.h"
#include "tests/support/logLines.h"

namespace {

scriptedGame scripted;

const mainGameCalls scriptedCalls = {
    [] {
        scripted.inits++;
        scripted.init();
        return scripted.initResult;
    },
    [] { return scripted.frame(++scripted.frames); },
    [] { scripted.shutdowns++; },
};

} // namespace

scriptedGame& ScriptedGame() { return scripted; }

void GameTest::SetUp() {
    ASSERT_TRUE(GLDriverKeepLoaded());
    savedFolder = PlatformFoldersGetCurrent();
    PlatformFoldersSetProgramFile(folders.programFile());
    PlatformCommandLineSet({});
    ASSERT_TRUE(PlatformAppStart()) << PlatformErrorGetText();
    FakeOpenALReset();
    AudioOpenALSetTable(&FakeOpenALTable());
    BeforeUnits();
    MainUnitsInitialise();
    mainForm = new TmainForm();
    scripted = scriptedGame{};
}

void GameTest::TearDown() {
    delete mainForm;
    mainForm = nullptr;
    MainUnitsFinalise();
    AudioOpenALSetTable(nullptr);
    PlatformGLSetAcceleratedOverride(-1);
    PlatformMonitorSetSource(nullptr);
    PlatformAppStop();
    PlatformFoldersSetProgramFile("");
    PlatformFoldersSetCurrent(savedFolder);
}

void GameTest::ScriptGame() { mainForm->gameCalls = scriptedCalls; }

std::vector<std::string> GameTest::ErrorLines() const {
    return logErrorLines(folders.userDataFolder());
}
