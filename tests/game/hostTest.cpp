// The launcher as the game's host: the frame loop through scripted game
// calls, Play's checks, the fatal-error box, and a start that fails.
#include "tests/game/gameFixture.h"

#include "framework/zukGraphics.h"
#include "framework/zukState.h"
#include "game/UntGameStates.h"
#include "game/UntGameThread.h"
#include "game/UntRender.h"
#include "platform/platformGL.h"
#include "tests/support/gameWorld.h"

#include "platform/platformApp.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* fatalBox =
    "A fatal error has occurred.  Please consult the file results.log for details.";

class Host : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        PlatformGLSetAcceleratedOverride(1);
        ScriptGame();
    }
    // Runs Play and gives what the message boxes wrote.
    std::string Play() {
        ::testing::internal::CaptureStderr();
        mainForm->MainGameStart();
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(Host, FramesRunUntilOneSaysTheGameHasEnded) {
    ScriptedGame().frame = [](int32_t n) { return n < 3; };
    std::string boxes = Play();
    EXPECT_EQ(ScriptedGame().inits, 1);
    EXPECT_EQ(ScriptedGame().frames, 3);
    EXPECT_EQ(ScriptedGame().shutdowns, 1);
    EXPECT_FALSE(mainForm->gameRunning);
    EXPECT_TRUE(mainForm->Closed());
    EXPECT_THAT(boxes, Not(HasSubstr("fatal")));
}

TEST_F(Host, AStopAskedForInsideAFrameEndsTheLoopAfterIt) {
    ScriptedGame().frame = [](int32_t n) {
        if (n == 2) {
            // As a render window's close request pumped inside a frame.
            mainForm->MainThreadAppClose();
        }
        return true;
    };
    Play();
    EXPECT_EQ(ScriptedGame().frames, 2);
    EXPECT_EQ(ScriptedGame().shutdowns, 1);
}

TEST_F(Host, AClosedLauncherStopsTheGameFirst) {
    ScriptedGame().frame = [](int32_t) {
        mainForm->Close();
        EXPECT_FALSE(mainForm->Closed());
        return true;
    };
    Play();
    EXPECT_EQ(ScriptedGame().frames, 1);
    EXPECT_EQ(ScriptedGame().shutdowns, 1);
    EXPECT_TRUE(mainForm->Closed());
}

TEST_F(Host, AFullScreenGameWithoutTheFocusRunsNoFrames) {
    GraphicsSetFullscreen(true);
    ASSERT_TRUE(GraphicsIsFullscreen());
    ASSERT_FALSE(PlatformAppIsActive());
    // The system's quit request is the only way out.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Play();
    GraphicsSetFullscreen(false);
    EXPECT_EQ(ScriptedGame().frames, 0);
    EXPECT_EQ(ScriptedGame().shutdowns, 1);
    EXPECT_TRUE(mainForm->Closed());
}

TEST_F(Host, AGameEndingInTheFatalStateShowsTheBoxAfterShutDown) {
    StateSetUpdateHandler(gameStateFatal, [] {});
    ScriptedGame().frame = [](int32_t) {
        StateSetCurrent(gameStateFatal);
        return false;
    };
    EXPECT_THAT(Play(), HasSubstr(fatalBox));
    EXPECT_EQ(ScriptedGame().shutdowns, 1);
    EXPECT_TRUE(mainForm->Closed());
}

// A start that fails has no state that could end a loop: the window its
// failed display left goes, the player is pointed to the log, and no
// shut-down writes the settings of a game that never ran.
TEST_F(Host, AFailedStartRunsNoLoopAndNoShutDown) {
    ScriptedGame().initResult = false;
    ScriptedGame().init = [] {
        mainForm->renderWindows.push_back({-1, new TrenderForm(*mainForm)});
    };
    EXPECT_THAT(Play(), HasSubstr(fatalBox));
    EXPECT_EQ(ScriptedGame().frames, 0);
    EXPECT_EQ(ScriptedGame().shutdowns, 0);
    EXPECT_TRUE(mainForm->renderWindows.empty());
    EXPECT_TRUE(mainForm->Closed());
}

TEST_F(Host, PlayWithoutAccelerationAsksAndNoKeepsTheLauncher) {
    PlatformGLSetAcceleratedOverride(0);
    setenv("ZUK_MESSAGEBOX_ANSWER", "no", 1);
    std::string boxes = Play();
    setenv("ZUK_MESSAGEBOX_ANSWER", "yes", 1);
    EXPECT_THAT(boxes,
                HasSubstr("Zorph V: Kelvaroon: Your system does not have hardware "
                          "acceleration for OpenGL.  Zorph V: Kelvaroon can be run but at "
                          "reduced performance levels.\r\n\r\nYou may be able to correct "
                          "this by updating your video drivers from your vendor's "
                          "website.\r\n\r\nWould you like to run Zorph V: Kelvaroon anyway?"));
    EXPECT_EQ(ScriptedGame().inits, 0);
    EXPECT_FALSE(mainForm->Closed());
    // Yes starts the game.
    ScriptedGame().frame = [](int32_t) { return false; };
    Play();
    EXPECT_EQ(ScriptedGame().inits, 1);
}

TEST_F(Host, PlayIsIgnoredWhileAGameRuns) {
    ScriptedGame().frame = [](int32_t n) {
        if (n == 1) {
            mainForm->MainInterfaceClickPlay();
        }
        return n < 2;
    };
    Play();
    EXPECT_EQ(ScriptedGame().inits, 1);
    EXPECT_EQ(ScriptedGame().frames, 2);
}

} // namespace
