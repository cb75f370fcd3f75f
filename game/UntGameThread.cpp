// UntGameThread: one game from Play to its end: start-up, the frame the host
// loop calls, shut-down with the video settings written back, and the game's
// random numbers. Depends on UntMain, the game's internal headers, the
// framework units and the script runtime.
#include "game/UntGameThread.h"
#include "game/UntGameControls.h"
#include "game/UntGameStates.h"
#include "game/UntGameWorld.h"
#include "game/gameContentNames.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukIni.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "game/UntMain.h"
#include "platform/platformClock.h"
#include "script/zukScript.h"

#include <algorithm>
#include <deque>
#include <random>

gameFields game;

namespace {

const std::string videoSection = "Video";

// One generator for the whole game, so a test can seed it and replay.
std::mt19937 generator;
std::deque<int32_t> scripted;

// The settings' mode, else 800 x 600 x 32, as the monitor lists them; when it
// lists neither, the same sizes as window sizes; width 0 when none fits.
// Full screen takes the listed mode nearest the settings' size, as the
// options' switch does, so a size saved from another monitor does not fall
// back to 800 x 600 for good.
graphicsMode chooseMode(int32_t monitor, bool fullscreen) {
    const int32_t width = IniReadInteger(videoSection, "Width", 1024);
    const int32_t height = IniReadInteger(videoSection, "Height", 768);
    const int32_t bits = IniReadInteger(videoSection, "BPP", 32);
    // Offered on the options screen too, so a window can take them later.
    GraphicsMonitorAddWindowSize(monitor, width, height, bits);
    GraphicsMonitorAddWindowSize(monitor, 1024, 768, 32);
    GraphicsMonitorAddWindowSize(monitor, 800, 600, 32);
    graphicsMode wanted;
    graphicsMode fallback;
    GraphicsMonitorFindMode(monitor, width, height, bits, wanted);
    GraphicsMonitorFindMode(monitor, 800, 600, 32, fallback);
    if (fullscreen) {
        // A window size is left to the switch, which takes the nearest mode for it.
        if (wanted.width != 0) {
            return wanted;
        }
        graphicsMode nearest;
        if (GraphicsModeAcceptable(width, height, bits)) {
            GraphicsMonitorFindNearestMode(monitor, width, height, bits, nearest);
        }
        if (nearest.width != 0) {
            const graphicsMode saved{width, height, bits, 0};
            LogWrite("GameInit - " + GameDisplaySizeText(saved, nearest) +
                     " is not a mode of the monitor; taking " +
                     GameDisplaySizeText(nearest, saved) + ".");
            return nearest;
        }
    }
    for (const graphicsMode& mode : {wanted, fallback}) {
        if (mode.width != 0 && !GraphicsModeWindowOnly(mode)) {
            return mode;
        }
    }
    return wanted.width != 0 ? wanted : fallback;
}

// A saved size value that is there but no number reads as the default.
bool savedSizeUnreadable() {
    for (const char* key : {"Width", "Height", "BPP"}) {
        std::string text;
        IniReadString(videoSection, key, "", text);
        if (!text.empty() && !UtilIsInteger(text)) {
            return true;
        }
    }
    return false;
}

void resetFields() {
    game.cheats = gameCheats{};
    game.scripts = gameScreenScripts{};
    game.models = gameModels{};
    game.mapTexture = 0;
    game.sounds.playerVoice = 0;
}

void closeScript(int32_t& script, int32_t closedValue) {
    if (script >= 1) {
        ScriptClose(script);
        script = closedValue;
    }
}

void closeScripts() {
    gameScreenScripts& s = game.scripts;
    closeScript(s.mainMenu, -1);
    for (int32_t* script : {&s.briefing, &s.cheat, &s.defeated, &s.hud, &s.options, &s.paused,
                            &s.screenshot, &s.victory}) {
        closeScript(*script, 0);
    }
}

void saveVideoSettings() {
    graphicsMode mode;
    GraphicsDisplayGetMode(game.display, GraphicsDisplayGetModeIndex(game.display), mode);
    // One rewrite: a kill leaves the old mode or the new, never half of each.
    IniWriteGroupBegin();
    IniWriteInteger(videoSection, "Width", mode.width);
    IniWriteInteger(videoSection, "Height", mode.height);
    IniWriteInteger(videoSection, "BPP", mode.bitsPerPixel);
    IniWriteBool(videoSection, "Fullscreen", GraphicsIsFullscreen());
    IniWriteBool(videoSection, "Jaggy Graphics", game.jaggyGraphics);
    IniWriteGroupEnd();
}

// Opens the shared assets; always true.
bool GameAssetsInit() {
    game.sounds.levelMusic = 0;
    game.sounds.menuMusic = 0;
    game.sounds.cameraClick = 0;
    game.sounds.footstep = 0;
    GamePlayerResetPosition();
    GameSpritesLoad();
    // A failed open gives 0: the game then runs without the overlay.
    game.scripts.screenshot = ScriptOpen(gameContent::screenshotScript);
    return true;
}

} // namespace

bool GameInit() {
    GameRandomSeed(PlatformClockGetUtcTimeOfDay());
    DataFileSetLogSource(true);
    resetFields();
    game.monitor = mainForm->MainGetPrimaryMonitorId();
    const bool fullscreen =
        !UtilParamPresent("-window") && IniReadBool(videoSection, "Fullscreen", true);
    graphicsMode mode = chooseMode(game.monitor, fullscreen);
    if (mode.width == 0) {
        LogError("GameInit - Unable to find suitable display mode.");
        return false;
    }
    if (savedSizeUnreadable()) {
        LogWrite("GameInit - The saved display size could not be read; taking " +
                 GameDisplaySizeText(mode.width, mode.height) + ".");
    }
    game.display = GameDisplayAdd(game.monitor, "Primary");
    if (game.display == -1) {
        LogError("GameInit - Unable to add \"Primary\" display.");
        return false;
    }
    GameDisplayResize(game.display, mode);
    if (fullscreen) {
        GameDisplaySetFullscreen(true);
    } else {
        GameDisplayFitWindow(game.display);
    }
    game.jaggyGraphics = IniReadBool(videoSection, "Jaggy Graphics", false);
    // The system's sleep takes an unsigned count: a negative one would never end.
    game.frameSleep = std::max(0, UtilParamInteger("-sleep", 0));
    GameControlsInit();
    GameRoutinesRegister();
    GameStatesRegister();
    if (!GameAssetsInit()) {
        return false;
    }
    AudioVolumeSetApp(1.0);
    StateSetCurrent(gameStateMenuMain);
    GraphicsSetCullMode(1);
    return true;
}

bool GameFrame() {
    int32_t state = StateGetCurrent();
    if (state == gameStateQuit || state == gameStateFatal) {
        return false;
    }
    if (GraphicsResetPending()) {
        GameDisplaySetFullscreen(GraphicsIsFullscreen());
        InputMouseResync();
    }
    StateUpdate();
    PlatformClockSleep(static_cast<uint32_t>(game.frameSleep));
    return true;
}

void GameShutdown() {
    closeScripts();
    GameSpritesFree();
    ModelFree(game.models.level);
    for (int32_t model : game.models.map) {
        ModelFree(model);
    }
    saveVideoSettings();
    GameDisplayClose(game.display);
}

bool GameEndedFatally() { return StateGetCurrent() == gameStateFatal; }

void GameRandomSeed(uint32_t seed) { generator.seed(seed); }

int32_t GameRandomInt(int32_t range) {
    if (range < 1) {
        return 0;
    }
    if (!scripted.empty()) {
        const int32_t value = scripted.front();
        scripted.pop_front();
        return static_cast<int32_t>((int64_t{value} % range + range) % range);
    }
    return std::uniform_int_distribution<int32_t>(0, range - 1)(generator);
}

void GameRandomScript(const std::vector<int32_t>& values) {
    scripted.assign(values.begin(), values.end());
}

double GameRandomDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); }
