// The game tests' fixture. Depends on the game, fakeOpenAL, glDriver,
// logLines, scriptBuilder and testFolders.
#include "tests/game/gameFixture.h"

#include "framework/zukGraphics.h"
#include "game/UntGameStates.h"
#include "platform/platformApp.h"
#include "platform/platformCommandLine.h"
#include "platform/platformError.h"
#include "platform/platformFolders.h"
#include "platform/platformGL.h"
#include "platform/platformMonitor.h"
#include "platform/platformWindow.h"
#include "tests/support/gameUnitsStart.h"
#include "tests/support/glDriver.h"
#include "tests/support/logLines.h"
#include "tests/support/scriptBuilder.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// The call table's lambdas capture nothing, so they reach the script and its counters through this
// one global, which tests alter through ScriptedGame(). SetUp replaces it with a fresh value, so
// scripting belongs after GameTest::SetUp.
scriptedGame scripted;

// The frame counter rises before the hook runs: with a hook returning n < 3, frames 1 and 2 give
// true, frame 3 gives false, and the count stays at 3.
const mainGameCalls scriptedCalls = {
    [] {
        scripted.inits++;
        // Runs even when initResult is false, so a test can leave behind what a failed start
        // would.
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
    BeforeUnits();
    GameUnitsStart("");
    mainForm = new TmainForm();
    scripted = scriptedGame{};
}

void GameTest::TearDown() {
    delete mainForm;
    // The global outlives the test, so it must not keep pointing at the deleted form.
    mainForm = nullptr;
    GameUnitsStop();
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

void WindowedGameTest::OpenDisplay(int32_t width, int32_t height) {
    window = PlatformWindowCreate("game test", 0, 0, width, height, 0);
    game = gameFields{};
    game.display = GraphicsDisplayAdd(window, "Primary", 0);
    ASSERT_TRUE(GraphicsDisplayCreateRC(game.display));
    glViewport(0, 0, width, height);
}

void WindowedGameTest::TearDown() {
    // The display goes before the window it was made on, and both before the base stops the
    // application.
    GraphicsDisplayClose(game.display);
    PlatformWindowDestroy(window);
    GameTest::TearDown();
}

std::vector<std::string> CallRoutine(const std::string& routine,
                                     const std::vector<std::string>& params) {
    std::string code;
    // Pushed last to first, so {"a", "b"} becomes PUSH b, PUSH a, CALLAPP, with parameter 1 on
    // top.
    for (auto it = params.rbegin(); it != params.rend(); ++it) {
        code += "PUSH " + *it + "\n";
    }
    code += "CALLAPP " + routine;
    std::vector<std::string> stack =
        scriptStack(scriptBuilder().routine(routine).code(code).start());
    // Undoes the push order, so index 0 is parameter 1 again.
    std::reverse(stack.begin(), stack.end());
    return stack;
}
