// The game's start-up and displays on a scripted monitor: the mode chosen
// from the settings, "-window" and "-sleep", the video settings written at
// shut-down, the rebuild order of a full-screen switch, and render windows
// asked for a monitor that does not exist.
#include "tests/game/gameFixture.h"

#include "framework/zukGraphics.h"
#include "game/UntGameThread.h"
#include "game/UntRender.h"
#include "platform/platformCommandLine.h"
#include "platform/platformMonitor.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct scriptedMonitor {
    std::vector<PlatformDisplayMode> modes;
    // What a switch found: a GL context current, a reset left pending.
    int32_t switches = 0;
    bool contextDuringSwitch = false;
    int32_t result = PlatformDisplayChangeSuccessful;
};

scriptedMonitor monitor;

int32_t onSwitch() {
    monitor.switches++;
    monitor.contextDuringSwitch |= SDL_GL_GetCurrentContext() != nullptr;
    // The switch's own display-change message must not ask for another rebuild.
    GraphicsRequestReset();
    return monitor.result;
}

const PlatformMonitorSource scriptedSource = {
    [] { return int32_t{1}; },
    [](int32_t m, int32_t number, PlatformDisplayMode& mode) {
        if (m != 0 || number < 0 || size_t(number) >= monitor.modes.size()) {
            return false;
        }
        mode = monitor.modes[size_t(number)];
        return true;
    },
    [](int32_t, int32_t) { return onSwitch(); },
    [] { return onSwitch(); },
    [](std::vector<PlatformDisplayMode>& modes) {
        modes.clear();
        return true;
    },
};

class Displays : public GameTest {
  protected:
    void BeforeUnits() override {
        PlatformCommandLineSet(switches);
        PlatformMonitorSetSource(&scriptedSource);
    }
    void SetUp() override {
        monitor = scriptedMonitor{};
        monitor.modes = modes;
        GameTest::SetUp();
    }
    std::string Settings() const { return folders.readFile(folders.userDataFolder() + "settings.ini"); }

    std::vector<std::string> switches = {"-window"};
    std::vector<PlatformDisplayMode> modes = {{1024, 768, 32, 60}, {800, 600, 32, 60}};
};

class WithoutTheAskedMode : public Displays {
  protected:
    WithoutTheAskedMode() { modes = {{640, 480, 32, 60}, {800, 600, 32, 60}}; }
};

class WithoutAnyMode : public Displays {
  protected:
    WithoutAnyMode() { modes = {{640, 480, 32, 60}}; }
};

TEST_F(WithoutTheAskedMode, TheGameFallsBackTo800By600) {
    ASSERT_TRUE(GameInit());
    graphicsMode mode;
    GraphicsDisplayGetMode(game.display, GraphicsDisplayGetModeIndex(game.display), mode);
    EXPECT_EQ(mode.width, 800);
    EXPECT_EQ(mode.height, 600);
    GameShutdown();
}

TEST_F(WithoutAnyMode, TheGameDoesNotStartAndMakesNoWindow) {
    EXPECT_FALSE(GameInit());
    EXPECT_THAT(ErrorLines(), ElementsAre("GameInit - Unable to find suitable display mode."));
    EXPECT_TRUE(mainForm->renderWindows.empty());
}

TEST_F(Displays, AWindowedGameWritesItsModeAndNoFullScreenAtShutDown) {
    folders.writeFile(folders.userDataFolder() + "settings.ini",
                      "[Video]\r\nWidth=800\r\nHeight=600\r\nBPP=32\r\nFullscreen=Yes\r\n");
    ASSERT_TRUE(GameInit());
    EXPECT_FALSE(GraphicsIsFullscreen());
    // No screenshot script: the game runs without the overlay.
    EXPECT_EQ(game.scripts.screenshot, 0);
    ASSERT_EQ(mainForm->renderWindows.size(), 1u);
    EXPECT_TRUE(GraphicsDisplayExists(game.display));
    GameShutdown();
    EXPECT_TRUE(mainForm->renderWindows.empty());
    EXPECT_EQ(Settings(), "[Video]\r\nWidth=800\r\nHeight=600\r\nBPP=32\r\nFullscreen=No\r\n"
                          "Jaggy Graphics=No\r\n");
}

TEST_F(Displays, TheFrameSleepComesFromTheCommandLine) {
    struct sleepCase {
        std::vector<std::string> switches;
        int32_t sleep;
    };
    const sleepCase cases[] = {
        {{"-window", "-sleep", "20"}, 20},
        {{"-window", "-sleep"}, 0},
        {{"-window", "-sleep", "-5"}, 0},
    };
    for (const sleepCase& c : cases) {
        PlatformCommandLineSet(c.switches);
        ASSERT_TRUE(GameInit());
        EXPECT_EQ(game.frameSleep, c.sleep) << c.switches.back();
        GameShutdown();
    }
}

TEST_F(Displays, AFullScreenSwitchRebuildsWithoutAContextAndCullsAfterwards) {
    ASSERT_TRUE(GameInit());
    GameDisplaySetFullscreen(true);
    EXPECT_TRUE(GraphicsIsFullscreen());
    EXPECT_GE(monitor.switches, 1);
    EXPECT_FALSE(monitor.contextDuringSwitch);
    EXPECT_FALSE(GraphicsResetPending());
    ASSERT_TRUE(GraphicsDisplayMakeCurrent(game.display));
    // A new context starts without culling.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GraphicsRequestReset();
    EXPECT_TRUE(GraphicsResetPending());
    // The next frame re-applies full screen when a reset was asked for.
    int32_t before = monitor.switches;
    GraphicsRequestReset();
    EXPECT_TRUE(GameFrame());
    EXPECT_GT(monitor.switches, before);
    EXPECT_FALSE(GraphicsResetPending());
    GameShutdown();
    EXPECT_THAT(Settings(), HasSubstr("Fullscreen=Yes\r\n"));
}

TEST_F(Displays, ASwitchThatFailsStillLeavesResetsAllowed) {
    ASSERT_TRUE(GameInit());
    monitor.result = PlatformDisplayChangeFailed;
    GameDisplaySetFullscreen(true);
    EXPECT_FALSE(GraphicsResetPending());
    GraphicsRequestReset();
    EXPECT_TRUE(GraphicsResetPending());
    // The contexts came back all the same.
    EXPECT_TRUE(GraphicsDisplayMakeCurrent(game.display));
    monitor.result = PlatformDisplayChangeSuccessful;
    GameShutdown();
}

TEST_F(Displays, ARenderWindowAskedForAMonitorThatIsNotThereTakesThePrimary) {
    for (int32_t index : {3, -1}) {
        TrenderForm form(*mainForm);
        form.RenderFormSetMonitor(index);
        EXPECT_EQ(form.monitor, 0);
    }
    EXPECT_THAT(ErrorLines(),
                ElementsAre("renderForm.SetMonitor - Invalid monitor ID \"3\".  Defaulting to primary monitor.",
                            "renderForm.SetMonitor - Invalid monitor ID \"-1\".  Defaulting to primary monitor."));
}

TEST_F(Displays, AClosedRenderWindowStaysWhileItsDisplayDraws) {
    ASSERT_TRUE(GameInit());
    TrenderForm* form = mainForm->renderWindows.front().window;
    EXPECT_FALSE(mainForm->MainRenderWindowClose(form));
    EXPECT_TRUE(mainForm->loopDone);
    EXPECT_EQ(mainForm->renderWindows.size(), 1u);
    GameShutdown();
    EXPECT_TRUE(mainForm->renderWindows.empty());
}

} // namespace
