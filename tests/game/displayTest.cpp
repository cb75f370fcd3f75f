// The game's start-up and displays on a scripted monitor: the mode chosen
// from the settings (bad sizes among them), window sizes where the monitor
// lists no such mode and the listed mode that full screen takes for one,
// "-window" and "-sleep", the video settings written at shut-down, the
// rebuild order of a full-screen switch, the window size given back when full
// screen is turned off, picks a window or full screen cannot take, a desktop
// made smaller, the scripts' display routines with the menu music held around
// each switch, and render windows asked for a monitor that does not exist.
#include "tests/game/gameFixture.h"

#include "framework/zukAudio.h"
#include "framework/zukGraphics.h"
#include "game/UntGameStates.h"
#include "game/UntGameThread.h"
#include "game/UntRender.h"
#include "platform/platformApp.h"
#include "platform/platformCommandLine.h"
#include "platform/platformMonitor.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/gameWorld.h"
#include "tests/support/screenSize.h"
#include "tools/vmcasm/vmcAssembler.h"
#include "tools/writers/oggBuilder.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <sstream>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct scriptedMonitor {
    std::vector<PlatformDisplayMode> modes;
    // What a switch found: a GL context current, a reset left pending.
    int32_t switches = 0;
    bool contextDuringSwitch = false;
    // The menu music's status at the last switch; 0 before any.
    soundStatus musicDuringSwitch = soundStatusStopped;
    int32_t result = PlatformDisplayChangeSuccessful;
};

scriptedMonitor monitor;

int32_t onSwitch() {
    monitor.switches++;
    monitor.contextDuringSwitch |= SDL_GL_GetCurrentContext() != nullptr;
    monitor.musicDuringSwitch = AudioGetStatus(game.sounds.menuMusic);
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
    // The desktop shows the first mode listed.
    [](int32_t m, PlatformDisplayMode& mode) {
        if (m != 0 || monitor.modes.empty()) {
            return false;
        }
        mode = monitor.modes.front();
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
    std::string Settings() const {
        return folders.readFile(folders.userDataFolder() + "settings.ini");
    }
    void PlayMenuMusic() const {
        folders.writeFile("Bin/Music/menu.ogg", OggVorbisBuild(1, 22050, OggTone(22050, 50)));
        game.sounds.menuMusic = AudioOpen("Bin\\Music\\menu.ogg", soundCategoryMusic, true, 1);
        AudioPlay(game.sounds.menuMusic);
    }
    // The display's mode size and the render window's client size, once the
    // X server has applied that size (or after a second).
    static std::vector<int32_t> ModeAndWindow() {
        SDL_Window* window =
            static_cast<SDL_Window*>(mainForm->renderWindows.front().window->Handle());
        const int32_t modeWidth = GraphicsDisplayGetWidth(game.display);
        const int32_t modeHeight = GraphicsDisplayGetHeight(game.display);
        int32_t w = 0;
        int32_t h = 0;
        for (int32_t tries = 0; tries < 100; ++tries) {
            PlatformAppProcessMessages();
            SDL_GetWindowSize(window, &w, &h);
            if (w == modeWidth && h == modeHeight) {
                break;
            }
            SDL_Delay(10);
        }
        return {modeWidth, modeHeight, w, h};
    }
    // The index of the display's 800 x 600 mode.
    static std::string Index800() {
        for (int32_t i = 0; i < 8; ++i) {
            graphicsMode mode;
            GraphicsDisplayGetMode(game.display, i, mode);
            if (mode.width == 800) {
                return std::to_string(i);
            }
        }
        return "-1";
    }

    std::vector<std::string> switches = {"-window"};
    std::vector<PlatformDisplayMode> modes = {{1024, 768, 32, 60}, {800, 600, 32, 60}};
};

class WithoutTheAskedMode : public Displays {
  protected:
    WithoutTheAskedMode() { modes = {{640, 480, 32, 60}, {800, 600, 32, 60}}; }
};

// A desktop too small for the smallest window the game draws in.
class WithoutAnyMode : public Displays {
  protected:
    WithoutAnyMode() { modes = {{640, 480, 32, 60}}; }
    void SetUp() override {
        Displays::SetUp();
        const PlatformRect small{0, 0, 640, 480};
        PlatformMonitorSetUsableBounds(&small);
    }
};

// A monitor that lists its native mode alone, as many virtual machines do.
class OnlyItsNativeMode : public Displays {
  protected:
    OnlyItsNativeMode() { modes = {{1280, 1024, 32, 60}}; }
    void SetUp() override {
        Displays::SetUp();
        PlatformMonitorSetUsableBounds(&usable);
    }
    static std::vector<std::string> ModeTexts() {
        std::vector<std::string> texts;
        std::string text;
        for (int32_t i = 0; GraphicsMonitorGetModeText(0, i, text), !text.empty(); ++i) {
            texts.push_back(text);
        }
        return texts;
    }
    static std::string Shown() {
        graphicsMode mode;
        GraphicsDisplayGetMode(game.display, GraphicsDisplayGetModeIndex(game.display), mode);
        return std::to_string(mode.width) + "x" + std::to_string(mode.height) +
               (GraphicsIsFullscreen() ? " full screen" : " windowed");
    }
    std::vector<std::string> InfoLines() const { return LogLinesWith("GameDisplaySetFullscreen"); }
    // The lines that say a size is no mode, from the start's and the switch's.
    std::vector<std::string> NotAModeLines() const { return LogLinesWith("is not a mode"); }
    std::vector<std::string> LogLinesWith(const std::string& part) const {
        std::vector<std::string> lines;
        std::istringstream log(folders.readFile(folders.userDataFolder() + "results.log"));
        for (std::string line; std::getline(log, line);) {
            if (line.find(part) != std::string::npos) {
                lines.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
            }
        }
        return lines;
    }

    PlatformRect usable{0, 0, 1280, 1024};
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

TEST_F(OnlyItsNativeMode, TheWantedSizeThen800By600BecomeWindowSizesThatFit) {
    struct sizeCase {
        std::string settings;
        PlatformRect usable;
        std::string shown;
        std::vector<std::string> offered;
    };
    const std::string bits = " 32-bit color";
    const sizeCase cases[] = {
        {"",
         {0, 0, 1280, 1024},
         "1024x768 windowed",
         {"800x600" + bits, "1024x768" + bits, "1280x1024" + bits}},
        // A panel takes part of the desktop: a window of the whole height does not fit.
        {"Width=1280\r\nHeight=1000\r\n",
         {0, 0, 1280, 990},
         "800x600 windowed",
         {"800x600" + bits, "1024x768" + bits, "1280x1024" + bits}},
        {"Width=1152\r\nHeight=864\r\n",
         {0, 0, 1280, 1024},
         "1152x864 windowed",
         {"800x600" + bits, "1024x768" + bits, "1152x864" + bits, "1280x1024" + bits}},
        // A listed mode is taken as it is and nothing else is needed.
        {"Width=1280\r\nHeight=1024\r\n",
         {0, 0, 1280, 1024},
         "1280x1024 windowed",
         {"800x600" + bits, "1024x768" + bits, "1280x1024" + bits}},
        {"", {0, 0, 900, 700}, "800x600 windowed", {"800x600" + bits, "1280x1024" + bits}},
    };
    for (const sizeCase& c : cases) {
        folders.writeFile(folders.userDataFolder() + "settings.ini", "[Video]\r\n" + c.settings);
        // Each start offers the sizes afresh, as a new run of the program does.
        GraphicsMonitorsEnumerate();
        PlatformMonitorSetUsableBounds(&c.usable);
        ASSERT_TRUE(GameInit()) << c.settings;
        EXPECT_EQ(Shown(), c.shown) << c.settings;
        EXPECT_EQ(ModeTexts(), c.offered) << c.settings;
        GameShutdown();
    }
    EXPECT_EQ(monitor.switches, 0);
}

// Modes the monitor lists that a panel may leave no room for.
class UnderAPanel : public OnlyItsNativeMode {
  protected:
    UnderAPanel() { modes = {{1024, 768, 32, 60}, {800, 600, 32, 60}}; }
};

// A listed mode too large for the usable area gives way to the largest that
// fits, centred on the monitor; where none fits, to the smallest, its top in
// the room.
TEST_F(UnderAPanel, AWindowTakesTheLargestSizeTheUsableAreaHolds) {
    struct roomCase {
        PlatformRect usable;
        std::string shown;
        int32_t left;
        int32_t top;
        size_t fitLines;
    };
    const roomCase cases[] = {
        {{0, 0, 1024, 768}, "1024x768 windowed", 0, 0, 0},
        {{0, 30, 1024, 768}, "800x600 windowed", 112, 84, 1},
        {{0, 0, 1024, 700}, "800x600 windowed", 112, 84, 1},
        {{100, 0, 1024, 768}, "800x600 windowed", 112, 84, 1},
        {{0, 200, 1024, 768}, "800x600 windowed", 112, 200, 0},
    };
    const std::string fit = "GameDisplayFitWindow - 1024x768 does not fit the screen with the "
                            "window's frame; taking 800x600.";
    for (const roomCase& c : cases) {
        const std::string name = std::to_string(c.usable.left) + "," + std::to_string(c.usable.top);
        const size_t before = LogLinesWith(fit).size();
        // Each a first run: the last one saved the size it took.
        folders.writeFile(folders.userDataFolder() + "settings.ini", "");
        GraphicsMonitorsEnumerate();
        PlatformMonitorSetUsableBounds(&c.usable);
        ASSERT_TRUE(GameInit()) << name;
        EXPECT_EQ(Shown(), c.shown) << name;
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_TRUE(
            PlatformWindowGetPosition(mainForm->renderWindows.front().window->Handle(), x, y));
        EXPECT_EQ(x, c.left) << name;
        EXPECT_EQ(y, c.top) << name;
        EXPECT_EQ(LogLinesWith(fit).size() - before, c.fitLines) << name;
        GameShutdown();
    }
}

// Full screen takes the monitor's one mode for a window size; turned off, it
// gives the window back that size, which the quit then saves.
TEST_F(OnlyItsNativeMode, FullScreenTurnedOffGivesTheWindowItsSizeBack) {
    struct backCase {
        PlatformDisplayMode native;
        int32_t width;
        int32_t height;
    };
    const backCase cases[] = {
        {{1280, 1024, 32, 60}, 800, 600},
        {{1280, 1024, 32, 60}, 1024, 768},
        {{1366, 768, 32, 60}, 800, 600},
        {{1366, 768, 32, 60}, 1024, 768},
    };
    for (const backCase& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::string native =
            std::to_string(c.native.width) + "x" + std::to_string(c.native.height);
        folders.writeFile(folders.userDataFolder() + "settings.ini",
                          "[Video]\r\nWidth=" + std::to_string(c.width) +
                              "\r\nHeight=" + std::to_string(c.height) + "\r\nBPP=32\r\n");
        monitor.modes = {c.native};
        GraphicsMonitorsEnumerate();
        const PlatformRect whole{0, 0, c.native.width, c.native.height};
        PlatformMonitorSetUsableBounds(&whole);
        ASSERT_TRUE(GameInit()) << size;
        CallRoutine("AppSetFullscreen", {"true"});
        EXPECT_EQ(Shown(), native + " full screen") << size << " on " << native;
        CallRoutine("AppSetFullscreen", {"false"});
        EXPECT_EQ(Shown(), size + " windowed") << size << " on " << native;
        EXPECT_THAT(ModeAndWindow(), ElementsAre(c.width, c.height, c.width, c.height))
            << size << " on " << native;
        EXPECT_THAT(LogLinesWith("GameDisplayFitWindow"), IsEmpty()) << size << " on " << native;
        GameShutdown();
        EXPECT_THAT(Settings(), HasSubstr("Width=" + std::to_string(c.width) +
                                          "\r\nHeight=" + std::to_string(c.height) +
                                          "\r\nBPP=32\r\n" + "Fullscreen=No\r\n"))
            << size << " on " << native;
    }
}

// A saved value that is no number reads as the default size, and the log
// says so before it names the mode full screen takes for that size.
TEST_F(OnlyItsNativeMode, AnUnreadableSavedSizeIsLoggedWithTheSizeTaken) {
    PlatformCommandLineSet({});
    folders.writeFile(folders.userDataFolder() + "settings.ini", "[Video]\r\nWidth=abc\r\n");
    ASSERT_TRUE(GameInit());
    EXPECT_EQ(Shown(), "1280x1024 full screen");
    std::vector<std::string> lines = LogLinesWith("GameInit - ");
    const std::vector<std::string> switched = LogLinesWith("GameDisplaySetFullscreen - ");
    lines.insert(lines.end(), switched.begin(), switched.end());
    EXPECT_THAT(lines, ElementsAre(HasSubstr("GameInit - The saved display size could not be "
                                             "read; taking 1024x768."),
                                   HasSubstr("GameDisplaySetFullscreen - 1024x768 is not a mode "
                                             "of the monitor; taking 1280x1024.")));
    GameShutdown();
}

// A usable area that no listed size fits: the window takes the smallest
// size, and the log says that none fits; a window of that size already
// keeps it.
TEST_F(UnderAPanel, AnAreaNoSizeFitsTakesTheSmallestSize) {
    struct smallCase {
        std::string settings;
        std::string line;
    };
    const smallCase cases[] = {
        {"", "GameDisplayFitWindow - 1024x768 does not fit the screen with the window's frame; "
             "no listed size does; taking the smallest, 800x600."},
        {"[Video]\r\nWidth=800\r\nHeight=600\r\n",
         "GameDisplayFitWindow - 800x600 does not fit the screen with the window's frame; no "
         "listed size does."},
    };
    const PlatformRect small{0, 0, 700, 500};
    for (const smallCase& c : cases) {
        folders.writeFile(folders.userDataFolder() + "settings.ini", c.settings);
        GraphicsMonitorsEnumerate();
        PlatformMonitorSetUsableBounds(&small);
        const size_t before = LogLinesWith("GameDisplayFitWindow").size();
        ASSERT_TRUE(GameInit()) << c.settings;
        EXPECT_EQ(Shown(), "800x600 windowed") << c.settings;
        const std::vector<std::string> lines = LogLinesWith("GameDisplayFitWindow");
        EXPECT_THAT(std::vector<std::string>(lines.begin() + long(before), lines.end()),
                    ElementsAre(HasSubstr(c.line)))
            << c.settings;
        GameShutdown();
    }
}

// In a window a pick whose window the usable area does not hold changes
// nothing, and a window that keeps its size stays where the player put it.
TEST_F(UnderAPanel, APickAWindowCannotTakeChangesNothingAndTheSameSizeKeepsThePlace) {
    struct pickCase {
        PlatformRect usable;
        int32_t picked;
        std::string shown;
    };
    const pickCase cases[] = {
        {{0, 0, 1024, 768}, 1024, "1024x768 windowed"},
        {{0, 0, 1024, 700}, 1024, "800x600 windowed"},
        {{0, 0, 1024, 768}, 800, "800x600 windowed"},
        {{0, 0, 1024, 700}, 800, "800x600 windowed"},
    };
    for (const pickCase& c : cases) {
        const std::string name =
            std::to_string(c.picked) + " in " + std::to_string(c.usable.bottom) + " rows";
        folders.writeFile(folders.userDataFolder() + "settings.ini",
                          "[Video]\r\nWidth=800\r\nHeight=600\r\nBPP=32\r\n");
        GraphicsMonitorsEnumerate();
        PlatformMonitorSetUsableBounds(&c.usable);
        ASSERT_TRUE(GameInit()) << name;
        const size_t fits = LogLinesWith("GameDisplayFitWindow").size();
        void* handle = mainForm->renderWindows.front().window->Handle();
        PlatformWindowSetPosition(handle, 12, 34);
        const int32_t height = c.picked == 1024 ? 768 : 600;
        CallRoutine("AppSetResolution",
                    {std::to_string(game.display),
                     std::to_string(GraphicsMonitorFindModeIndex(0, c.picked, height, 32))});
        EXPECT_EQ(Shown(), c.shown) << name;
        EXPECT_EQ(LogLinesWith("GameDisplayFitWindow").size(), fits) << name;
        if (c.shown == "800x600 windowed") {
            int32_t x = 0;
            int32_t y = 0;
            ASSERT_TRUE(PlatformWindowGetPosition(handle, x, y));
            EXPECT_EQ(x, 12) << name;
            EXPECT_EQ(y, 34) << name;
        }
        GameShutdown();
    }
}

TEST_F(OnlyItsNativeMode, BadSizesInTheSettingsTakeTheFallbackOrTheDefault) {
    struct badCase {
        std::string settings;
        std::string shown;
    };
    const badCase cases[] = {
        {"Width=-5\r\nHeight=-5\r\n", "800x600 windowed"},
        {"Width=1024\r\nHeight=-768\r\n", "800x600 windowed"},
        {"Width=-2147483648\r\nHeight=-2147483648\r\n", "800x600 windowed"},
        {"Width=0\r\nHeight=0\r\n", "800x600 windowed"},
        {"Width=1\r\nHeight=1\r\n", "800x600 windowed"},
        {"Width=639\r\nHeight=480\r\n", "800x600 windowed"},
        {"BPP=8\r\n", "800x600 windowed"},
        {"BPP=-32\r\n", "800x600 windowed"},
        {"Width=100000\r\nHeight=100000\r\n", "800x600 windowed"},
        {"Width=2147483647\r\nHeight=2147483647\r\n", "800x600 windowed"},
        // What is no integer reads as the default size.
        {"Width=abc\r\nHeight=xyz\r\n", "1024x768 windowed"},
        {"Width=1024x\r\nHeight=+768\r\n", "1024x768 windowed"},
    };
    const std::string bits = " 32-bit color";
    for (const badCase& c : cases) {
        folders.writeFile(folders.userDataFolder() + "settings.ini", "[Video]\r\n" + c.settings);
        GraphicsMonitorsEnumerate();
        ASSERT_TRUE(GameInit()) << c.settings;
        EXPECT_EQ(Shown(), c.shown) << c.settings;
        const std::vector<int32_t> size = ModeAndWindow();
        EXPECT_EQ(size[2], size[0]) << c.settings;
        EXPECT_EQ(size[3], size[1]) << c.settings;
        EXPECT_EQ(ModeTexts(), (std::vector<std::string>{"800x600" + bits, "1024x768" + bits,
                                                         "1280x1024" + bits}))
            << c.settings;
        GameShutdown();
    }
}

TEST_F(OnlyItsNativeMode, FullScreenInAWindowSizeTakesTheListedModeNearestIt) {
    PlatformCommandLineSet({});
    // No settings: full screen in 1024 x 768.
    ASSERT_TRUE(GameInit());
    EXPECT_EQ(Shown(), "1280x1024 full screen");
    EXPECT_THAT(InfoLines(), ElementsAre(HasSubstr("GameDisplaySetFullscreen - 1024x768 is not a "
                                                   "mode of the monitor; taking 1280x1024.")));
    EXPECT_EQ(monitor.switches, 1);
    // A window size picked while full screen is no mode of the monitor: full
    // screen stays as it is.
    const std::string display = std::to_string(game.display);
    for (const int32_t width : {800, 1024}) {
        const int32_t height = width * 3 / 4;
        CallRoutine("AppSetResolution",
                    {display, std::to_string(GraphicsMonitorFindModeIndex(0, width, height, 32))});
        EXPECT_EQ(Shown(), "1280x1024 full screen") << width;
    }
    EXPECT_EQ(monitor.switches, 1);
    // The options screen's switch off and on again from there.
    CallRoutine("AppSetFullscreen", {"false"});
    EXPECT_EQ(Shown(), "1024x768 windowed");
    CallRoutine("AppSetFullscreen", {"true"});
    EXPECT_EQ(Shown(), "1280x1024 full screen");
    EXPECT_THAT(InfoLines().back(), HasSubstr("GameDisplaySetFullscreen - 1024x768 is not a mode "
                                              "of the monitor; taking 1280x1024."));
    EXPECT_EQ(InfoLines().size(), 2u);
    GameShutdown();
    EXPECT_THAT(Settings(), HasSubstr("Width=1280\r\nHeight=1024\r\nBPP=32\r\nFullscreen=Yes\r\n"));
}

// A monitor that lists two modes, neither of them the first run's size.
class TwoModes : public OnlyItsNativeMode {
  protected:
    TwoModes() { modes = {{1280, 1024, 32, 60}, {800, 600, 32, 60}}; }
};

// In full screen the arrows' picks take the monitor's modes and leave a
// window's size alone; off, the window takes the last mode.
TEST_F(TwoModes, FullScreenPicksTakeTheMonitorsModesAndStayFullScreen) {
    PlatformCommandLineSet({});
    ASSERT_TRUE(GameInit());
    EXPECT_EQ(Shown(), "800x600 full screen");
    const std::string display = std::to_string(game.display);
    struct pickCase {
        int32_t width;
        int32_t height;
        std::string shown;
    };
    const pickCase picks[] = {
        {1280, 1024, "1280x1024 full screen"},
        {1024, 768, "1280x1024 full screen"},
        {800, 600, "800x600 full screen"},
    };
    for (const pickCase& pick : picks) {
        CallRoutine("AppSetResolution",
                    {display,
                     std::to_string(GraphicsMonitorFindModeIndex(0, pick.width, pick.height, 32))});
        EXPECT_EQ(Shown(), pick.shown) << pick.width;
    }
    CallRoutine("AppSetFullscreen", {"false"});
    EXPECT_EQ(Shown(), "800x600 windowed");
    EXPECT_THAT(NotAModeLines(), ElementsAre(HasSubstr("GameDisplaySetFullscreen - 1024x768 is not "
                                                       "a mode of the monitor; taking 800x600.")));
    GameShutdown();
}

// A full-screen size saved on another monitor takes, at the start as at the
// options' switch, the listed mode nearest it, which the quit then keeps; a
// window, or a size no mode can have, takes 800 x 600.
TEST_F(OnlyItsNativeMode, ASavedFullScreenSizeThatIsNoModeTakesTheNearestAtTheStart) {
    struct savedCase {
        std::vector<PlatformDisplayMode> modes;
        std::string settings;
        std::string shown;
        std::vector<std::string> lines;
        std::string written;
    };
    const std::vector<PlatformDisplayMode> tall = {{1280, 1024, 32, 60}, {800, 600, 32, 60}};
    const std::vector<PlatformDisplayMode> wide = {{1024, 768, 32, 60}, {800, 600, 32, 60}};
    const std::string fromThePanel = "GameInit - 1366x768 is not a mode of the monitor; taking "
                                     "1280x1024.";
    const savedCase cases[] = {
        {tall,
         "Width=1366\r\nHeight=768\r\nBPP=32\r\n",
         "1280x1024 full screen",
         {fromThePanel},
         "Width=1280\r\nHeight=1024\r\nBPP=32\r\n"},
        {tall,
         "Width=1366\r\nHeight=768\r\nBPP=16\r\n",
         "1280x1024 full screen",
         {fromThePanel},
         "Width=1280\r\nHeight=1024\r\nBPP=32\r\n"},
        // Of the screen's size but 16 bits: a window size, for which the switch finds the mode.
        {wide,
         "Width=1024\r\nHeight=768\r\nBPP=16\r\n",
         "1024x768 full screen",
         {"GameDisplaySetFullscreen - 1024x768 16-bit color is not a mode of the monitor; taking "
          "1024x768 32-bit color."},
         "Width=1024\r\nHeight=768\r\nBPP=32\r\n"},
        {tall,
         "Width=1366\r\nHeight=768\r\nBPP=32\r\nFullscreen=No\r\n",
         "800x600 windowed",
         {},
         "Width=800\r\nHeight=600\r\nBPP=32\r\n"},
        {tall,
         "Width=-5\r\nHeight=-5\r\nBPP=32\r\n",
         "800x600 full screen",
         {},
         "Width=800\r\nHeight=600\r\nBPP=32\r\n"},
    };
    PlatformCommandLineSet({});
    for (const savedCase& c : cases) {
        folders.writeFile(folders.userDataFolder() + "settings.ini", "[Video]\r\n" + c.settings);
        monitor.modes = c.modes;
        GraphicsMonitorsEnumerate();
        const PlatformRect whole{0, 0, c.modes.front().width, c.modes.front().height};
        PlatformMonitorSetUsableBounds(&whole);
        const size_t before = NotAModeLines().size();
        ASSERT_TRUE(GameInit()) << c.settings;
        EXPECT_EQ(Shown(), c.shown) << c.settings;
        const std::vector<std::string> lines = NotAModeLines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + long(before), lines.end()), c.lines)
            << c.settings;
        GameShutdown();
        EXPECT_THAT(Settings(), HasSubstr(c.written)) << c.settings;
        // The next run of the program starts with the desktop's mode.
        GraphicsSetFullscreen(false);
    }
}

// The X server's own monitor, without a window manager.
class OnTheRealScreen : public GameTest {
  protected:
    void BeforeUnits() override { PlatformCommandLineSet({"-window"}); }
};

// Another program makes the desktop smaller: the next frame puts the window
// back on the screen that is left.
TEST_F(OnTheRealScreen, ADesktopMadeSmallerKeepsTheWindowOnTheScreen) {
    vmcAssembly menu;
    std::string error;
    ASSERT_TRUE(VmcAssemble(".code\n    return\n", "mainmenu.vms", {}, menu, error)) << error;
    folders.writeFile("Bin/Menus/Scripts/mainmenu.vmc",
                      std::string(menu.file.begin(), menu.file.end()));
    folders.writeFile(folders.userDataFolder() + "settings.ini",
                      "[Video]\r\nWidth=800\r\nHeight=600\r\nBPP=32\r\n");
    ASSERT_TRUE(GameInit());
    void* handle = mainForm->renderWindows.front().window->Handle();
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(PlatformWindowGetPosition(handle, x, y));
    EXPECT_EQ(x, 112);
    EXPECT_EQ(y, 84);
    {
        const ScreenSizeChange smaller(800, 600);
        ASSERT_TRUE(smaller.ok());
        mainForm->gameRunning = true;
        mainForm->MainOnDisplayChange();
        EXPECT_TRUE(GameFrame());
        mainForm->gameRunning = false;
        ASSERT_TRUE(PlatformWindowGetPosition(handle, x, y));
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        GameShutdown();
    }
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
    // Without its main menu script the game would end in the fatal state at once.
    vmcAssembly menu;
    std::string error;
    ASSERT_TRUE(VmcAssemble(".code\n    return\n", "mainmenu.vms", {}, menu, error)) << error;
    folders.writeFile("Bin/Menus/Scripts/mainmenu.vmc",
                      std::string(menu.file.begin(), menu.file.end()));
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

TEST_F(Displays, AWindowedResolutionChangeResizesTheWindowOnly) {
    ASSERT_TRUE(GameInit());
    PlayMenuMusic();
    const std::string display = std::to_string(game.display);
    EXPECT_THAT(ModeAndWindow(), ElementsAre(1024, 768, 1024, 768));
    for (const char* noMode : {"2", "-1", "2147483647"}) {
        CallRoutine("AppSetResolution", {display, noMode});
        EXPECT_THAT(ModeAndWindow(), ElementsAre(1024, 768, 1024, 768)) << noMode;
    }
    CallRoutine("AppSetResolution", {display, Index800()});
    EXPECT_THAT(ModeAndWindow(), ElementsAre(800, 600, 800, 600));
    EXPECT_EQ(monitor.switches, 0);
    EXPECT_THAT(FakeOpenALCalls("alSourcePause"), IsEmpty());
    EXPECT_EQ(AudioGetStatus(game.sounds.menuMusic), soundStatusPlaying);
    GameShutdown();
}

TEST_F(Displays, FullScreenSwitchesHoldTheMenuMusicWhileTheyRun) {
    ASSERT_TRUE(GameInit());
    PlayMenuMusic();
    const std::string display = std::to_string(game.display);
    CallRoutine("AppSetFullscreen", {"true"});
    EXPECT_EQ(CallRoutine("AppGetFullscreen", {"false"}).at(0), "b:true");
    EXPECT_EQ(monitor.musicDuringSwitch, soundStatusPaused);
    EXPECT_EQ(AudioGetStatus(game.sounds.menuMusic), soundStatusPlaying);

    const int32_t before = monitor.switches;
    monitor.musicDuringSwitch = soundStatusStopped;
    CallRoutine("AppSetResolution", {display, Index800()});
    EXPECT_GT(monitor.switches, before);
    EXPECT_EQ(monitor.musicDuringSwitch, soundStatusPaused);
    EXPECT_EQ(AudioGetStatus(game.sounds.menuMusic), soundStatusPlaying);
    EXPECT_EQ(GraphicsDisplayGetWidth(game.display), 800);
    EXPECT_TRUE(GraphicsIsFullscreen());

    CallRoutine("AppSetFullscreen", {"false"});
    EXPECT_EQ(CallRoutine("AppGetFullscreen", {"true"}).at(0), "b:false");
    EXPECT_EQ(AudioGetStatus(game.sounds.menuMusic), soundStatusPlaying);
    GameShutdown();
}

TEST_F(Displays, ARenderWindowAskedForAMonitorThatIsNotThereTakesThePrimary) {
    for (int32_t index : {3, -1}) {
        TrenderForm form(*mainForm);
        form.RenderFormSetMonitor(index);
        EXPECT_EQ(form.monitor, 0);
    }
    EXPECT_THAT(
        ErrorLines(),
        ElementsAre(
            "renderForm.SetMonitor - Invalid monitor ID \"3\".  Defaulting to primary monitor.",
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
