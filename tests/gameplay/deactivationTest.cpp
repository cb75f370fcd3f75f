// The application left between two ticks of a pass that also asks for the
// pause screen: the launcher pauses the playing clock, the state changes
// after the pass, and coming back must restart the clock it paused, not the
// pause screen's, or play never ticks again.
#include "game/UntGameStates.h"
#include "tests/support/gameWorld.h"

#include "framework/zukState.h"
#include "game/UntMain.h"
#include "platform/platformApp.h"
#include "tests/support/gameUnits.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int32_t keyW = 110;
constexpr int32_t keyP = 90;

void pushFocus(void* window, uint8_t kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
    SDL_PushEvent(&event);
}

class DeactivationTest : public GamePlayTest {
  protected:
    void SetUp() override {
        launcher = std::make_unique<TmainForm>();
        mainForm = launcher.get();
        mainForm->gameRunning = true;
        StateSetUpdateHandler(gameStatePlaying, GameUpdate);
        StateSetUpdateHandler(gameStatePaused, GamePausedInput);
        pushFocus(window, SDL_WINDOWEVENT_FOCUS_GAINED);
        PlatformAppProcessMessages();
        ASSERT_TRUE(PlatformAppIsActive());
    }
    void TearDown() override {
        mainForm->gameRunning = false;
        mainForm = nullptr;
        launcher.reset();
    }
    void Release(int32_t code) {
        Set(code, 100);
        Set(code, 0);
    }
    std::unique_ptr<TmainForm> launcher;
};

TEST_F(DeactivationTest, LeftInAPassThatPausesPlayTicksAgainOnceUnpaused) {
    levelWriter level = OpenBoard();
    level.entity(1, 13, 13);
    Play(level);
    Set(keyW, 100);
    Release(keyP);
    // Pumped by the first tick, after its Pause release was read.
    pushFocus(window, SDL_WINDOWEVENT_FOCUS_LOST);
    clock.advance(30);
    StateUpdate();
    ASSERT_FALSE(PlatformAppIsActive());
    EXPECT_EQ(StateGetCurrent(), gameStatePaused);
    EXPECT_NEAR(TestWorld().player.z, 12.5 - 0.09, 1e-9)
        << "the counted ticks of the pass still ran";

    pushFocus(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    PlatformAppProcessMessages();
    clock.advance(500);
    Release(keyP);
    StateUpdate();
    ASSERT_EQ(StateGetCurrent(), gameStatePlaying);
    EXPECT_FALSE(StateIsPaused());

    const double z = TestWorld().player.z;
    clock.advance(20);
    StateUpdate();
    EXPECT_NEAR(z - TestWorld().player.z, 0.06, 1e-9);
}

} // namespace
