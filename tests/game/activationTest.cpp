// The application's activation events while a game runs: sounds and the
// state's clock pause and resume, a full-screen game minimises and asks for
// one display reset when restored, and a clock paused before stays paused.
#include "tests/game/gameFixture.h"

#include "framework/zukAudio.h"
#include "framework/zukGraphics.h"
#include "framework/zukState.h"
#include "platform/platformApp.h"
#include "platform/platformInput.h"
#include "tests/support/fakeClock.h"
#include "tools/writers/wavBuilder.h"

namespace {

class Activation : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        folders.writeFile("beep.wav", WavMono(22050, WavRamp(4000)));
        sound = AudioOpen("beep.wav", soundCategoryEffect, true, 1);
        ASSERT_GE(sound, 1);
        AudioPlay(sound);
        for (int32_t state : {5, 6}) {
            StateSetUpdateHandler(state, [] {});
        }
        StateSetCurrent(5);
        mainForm->gameRunning = true;
    }
    void TearDown() override {
        mainForm->gameRunning = false;
        GraphicsSetFullscreen(false);
        GameTest::TearDown();
    }
    int32_t sound = 0;
    FakeClock clock;
};

TEST_F(Activation, AWindowedGamePausesWhenLeftAndResumesWhenActivated) {
    mainForm->MainAppDeactivate();
    EXPECT_EQ(AudioGetStatus(sound), soundStatusPaused);
    EXPECT_TRUE(StateIsPaused());
    EXPECT_FALSE(PlatformInputKeyboardHookIsOn());
    mainForm->MainAppActivate();
    EXPECT_EQ(AudioGetStatus(sound), soundStatusPlaying);
    EXPECT_FALSE(StateIsPaused());
    EXPECT_TRUE(PlatformInputKeyboardHookIsOn());
    EXPECT_FALSE(GraphicsResetPending());
}

TEST_F(Activation, AClockPausedBeforeTheDeactivationStaysPaused) {
    StatePause();
    mainForm->MainAppDeactivate();
    mainForm->MainAppActivate();
    EXPECT_TRUE(StateIsPaused());
    EXPECT_EQ(AudioGetStatus(sound), soundStatusPaused);
}

TEST_F(Activation, AFullScreenGameResumesOnlyWhenRestoredWithOneReset) {
    GraphicsSetFullscreen(true);
    mainForm->MainAppDeactivate();
    EXPECT_TRUE(PlatformAppIsMinimized());
    EXPECT_TRUE(GraphicsIsFullscreen());
    mainForm->MainAppActivate();
    EXPECT_TRUE(StateIsPaused());
    EXPECT_EQ(AudioGetStatus(sound), soundStatusPaused);
    mainForm->MainAppRestore();
    EXPECT_FALSE(StateIsPaused());
    EXPECT_EQ(AudioGetStatus(sound), soundStatusPlaying);
    EXPECT_TRUE(GraphicsResetPending());
    EXPECT_FALSE(GraphicsResetPending());
}

// A deactivation pumped inside a frame whose update also changes the state:
// the clock paused belongs to the state that was current then.
TEST_F(Activation, TheStatePausedIsTheStateResumed) {
    mainForm->MainAppDeactivate();
    StateSetCurrent(6);
    mainForm->MainAppActivate();
    StateSetCurrent(5);
    int32_t before = StateGetTime(5);
    clock.advance(100);
    EXPECT_EQ(StateGetTime(5), before + 100);
}

TEST_F(Activation, NothingHappensWithoutAGame) {
    mainForm->gameRunning = false;
    mainForm->MainAppDeactivate();
    EXPECT_FALSE(StateIsPaused());
    EXPECT_EQ(AudioGetStatus(sound), soundStatusPlaying);
    mainForm->MainOnDisplayChange();
    EXPECT_FALSE(GraphicsResetPending());
    mainForm->gameRunning = true;
    mainForm->MainOnDisplayChange();
    EXPECT_TRUE(GraphicsResetPending());
}

} // namespace
