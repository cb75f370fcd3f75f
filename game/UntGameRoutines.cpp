// UntGameRoutines: the routines the scripts call, registered by name: the
// game's counts and settings read out, the screens and games started.
// Depends on UntGameStates, UntGameWorld, UntGameControls, the framework
// units and the script runtime.
#include "game/UntGameControls.h"
#include "game/UntGameStates.h"
#include "game/UntGameWorld.h"

#include "framework/zukAudio.h"
#include "framework/zukFont.h"
#include "framework/zukGraphics.h"
#include "framework/zukInput.h"
#include "framework/zukModel.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "script/zukScript.h"
#include "script/zukScriptPointer.h"
#include "script/zukScriptTable.h"

#include <charconv>
#include <string>

namespace {

// ---- Reading parameters and writing results ----

int32_t intParam(int32_t scriptId, int32_t threadId, int32_t n) {
    // Starts at 0, so a read that writes nothing hands the routine 0 and not an indeterminate
    // value. boolParam and stringParam start at false and empty text for the same reason.
    int32_t value = 0;
    ScriptParamGetInt(scriptId, threadId, n, value);
    return value;
}

bool boolParam(int32_t scriptId, int32_t threadId, int32_t n) {
    bool value = false;
    ScriptParamGetBool(scriptId, threadId, n, value);
    return value;
}

std::string stringParam(int32_t scriptId, int32_t threadId, int32_t n) {
    std::string value;
    ScriptParamGetString(scriptId, threadId, n, value);
    return value;
}

// Gives back the same 1 as the other routines here, so a routine that only changes state can
// return this call directly.
int32_t setState(int32_t state) {
    StateSetCurrent(state);
    return 1;
}

int32_t returnInt(int32_t scriptId, int32_t threadId, int32_t value) {
    // Slot 1 is right only for routines that take no input. One that takes input writes its result
    // in the slot after its last parameter, as AppGetBriefingLine does with 2 and
    // AppColorInterpolate with 10.
    ScriptParamSetInt(scriptId, threadId, 1, value);
    return 1;
}

int32_t returnBool(int32_t scriptId, int32_t threadId, bool value) {
    ScriptParamSetBool(scriptId, threadId, 1, value);
    return 1;
}

// Shortest general form with up to 15 significant digits, "." always.
std::string numberText(double value) {
    // Room for the longest result: a sign, 15 digits, a point and an exponent such as e-308 come
    // to 22 characters, so the conversion can't run out of space.
    char text[32];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    // to_chars writes no terminating zero, so the string is cut at end.ptr. Upper case only
    // touches the exponent letter or a non-number: 0.00001 comes out as 1E-05.
    return UtilUpperCase(std::string(text, end.ptr));
}

int32_t turnAction(const char* name) {
    return InputControlSetFindAction(InputControlSetFind("Game Controls"), name);
}

// ---- The routines ----

int32_t AppColorInterpolate(int32_t scriptId, int32_t threadId) {
    // Parameters 1 to 3 make the first colour and 4 to 6 the second, each packed with its first
    // channel in the highest byte: 255, 128, 0 becomes 0xFF8000. The mask keeps a channel out of
    // its neighbours, so 256 counts as 0 and -1 as 255.
    uint32_t colours[2] = {0, 0};
    for (int32_t c = 0; c < 2; ++c) {
        for (int32_t channel = 1; channel <= 3; ++channel) {
            colours[c] =
                (colours[c] << 8) |
                (static_cast<uint32_t>(intParam(scriptId, threadId, 3 * c + channel)) & 0xFF);
        }
    }
    const uint32_t result =
        ModelColorBlend(colours[0], colours[1], intParam(scriptId, threadId, 7),
                        intParam(scriptId, threadId, 8), intParam(scriptId, threadId, 9));
    // Only the low 24 bits go back, which also keeps the signed result from being negative.
    ScriptParamSetInt(scriptId, threadId, 10, static_cast<int32_t>(result & 0xFFFFFF));
    return 1;
}

int32_t AppDefeated(int32_t, int32_t) { return setState(gameStateDefeated); }

int32_t AppDoneBriefing(int32_t, int32_t) { return setState(gameStatePlaying); }

int32_t AppGetBossHealth(int32_t scriptId, int32_t threadId) {
    const levelData& level = WorldLevel();
    int32_t health = 0;
    // Entities are numbered from 1 up to and including entityCount. The loop doesn't stop at a
    // match, so with several bosses the last one's health is returned, and with none the result is
    // 0.
    for (int32_t i = 1; i <= level.entityCount; ++i) {
        if (level.entities[i].type == entityKind::boss) {
            health = level.entities[i].health;
        }
    }
    return returnInt(scriptId, threadId, health);
}

int32_t AppGetBriefingLine(int32_t scriptId, int32_t threadId) {
    const int32_t n = intParam(scriptId, threadId, 1);
    // Briefing lines count from 1. Any other number gets a single space and never reaches the
    // array.
    const bool valid = n >= 1 && n <= levelBriefingLines;
    ScriptParamSetString(scriptId, threadId, 2, valid ? WorldLevel().briefing[n] : " ");
    return 1;
}

int32_t AppGetEggs(int32_t scriptId, int32_t threadId) {
    return returnInt(scriptId, threadId, WorldPlayer().eggs);
}

int32_t AppGetEnemyCount(int32_t scriptId, int32_t threadId) {
    return returnInt(scriptId, threadId, GameEnemyCount());
}

int32_t AppGetFullscreen(int32_t scriptId, int32_t threadId) {
    return returnBool(scriptId, threadId, GraphicsIsFullscreen());
}

int32_t AppGetHealth(int32_t scriptId, int32_t threadId) {
    return returnInt(scriptId, threadId, WorldPlayer().health);
}

int32_t AppGetInfo(int32_t scriptId, int32_t threadId) {
    const gamePlayer& player = WorldPlayer();
    // With the readout off the script still gets a text, a single space, so it needs no case of
    // its own.
    std::string text = " ";
    if (game.cheats.infoReadout) {
        text = "FPS=" + std::to_string(GraphicsDisplayGetFps(game.display)) +
               "  Rot=" + numberText(player.viewAngle) + "  X=" + numberText(player.x) +
               "  Z=" + numberText(player.z);
    }
    ScriptParamSetString(scriptId, threadId, 1, text);
    return 1;
}

int32_t AppGetJaggyGraphics(int32_t scriptId, int32_t threadId) {
    return returnBool(scriptId, threadId, game.jaggyGraphics);
}

int32_t AppInLevel(int32_t scriptId, int32_t threadId) {
    // optionsPrevious is written by AppStateOptionsEnter, so the answer tells where the options
    // were last opened from, not which state is current now.
    return returnBool(scriptId, threadId, GamePlay.optionsPrevious != gameStateMenuMain);
}

int32_t AppLevelGet(int32_t scriptId, int32_t threadId) {
    return returnInt(scriptId, threadId, GamePlay.levelNumber);
}

int32_t AppLevelSet(int32_t scriptId, int32_t threadId) {
    // Must be stored before the state changes: AppStateBriefingEnter builds the level's file name
    // from this number.
    GamePlay.levelNumber = intParam(scriptId, threadId, 1);
    return setState(gameStateBriefing);
}

int32_t AppLevelTypeGet(int32_t scriptId, int32_t threadId) {
    return returnInt(scriptId, threadId, WorldLevel().type);
}

int32_t AppMainMenu(int32_t, int32_t) { return setState(gameStateMenuMain); }

int32_t AppOptions(int32_t, int32_t) { return setState(gameStateOptions); }

// One row of settings for a difficulty. AppPlayGame copies a row into GamePlay, so a new field
// needs a copy there too.
struct difficultyParameters {
    int32_t throwDelay;
    int32_t eggDamage;
    float chickenStepCost;
    float scramblerStepCost;
};

// Rows stand for difficulties 1 to 3 in that order, so difficulty 2 reads index 1: delay 800,
// damage 8, step costs 0.85 and 0.43.
const difficultyParameters difficulties[] = {
    {1200, 6, 1.0f, 0.5f},
    {800, 8, 0.85f, 0.43f},
    {400, 10, 0.75f, 0.38f},
};

// Everything the new game depends on is written before the briefing state is requested, because
// entering that state opens the level at once from levelNumber.
int32_t AppPlayGame(int32_t scriptId, int32_t threadId) {
    int32_t difficulty = intParam(scriptId, threadId, 1);
    // 4 is the testers' set-up: the last level with the way made easy.
    const bool testSetUp = difficulty == 4;
    // Turned into 1 before it is stored or used as an index, so 4 plays level 91 with the first
    // row's 1200 and 6 and with the three cheats on.
    if (testSetUp) {
        difficulty = 1;
    }
    GamePlay.difficulty = difficulty;
    GamePlay.levelNumber = testSetUp ? 91 : 1;
    // Assigned in both cases, not just switched on, so an ordinary game started after a test one
    // clears these three cheats again.
    game.cheats.noAttack = testSetUp;
    game.cheats.mapReveal = testSetUp;
    game.cheats.endlessEggs = testSetUp;
    // Keeps the index within the three rows. For a number outside 1 to 3 the four values in
    // GamePlay stay as they were.
    if (difficulty >= 1 && difficulty <= 3) {
        const difficultyParameters& p = difficulties[difficulty - 1];
        GamePlay.throwDelay = p.throwDelay;
        GamePlay.eggDamage = p.eggDamage;
        GamePlay.chickenStepCost = p.chickenStepCost;
        GamePlay.scramblerStepCost = p.scramblerStepCost;
    }
    return setState(gameStateBriefing);
}

int32_t AppQuickConfigureGameController(int32_t, int32_t) {
    GameControlsDefaultController();
    return 1;
}

int32_t AppQuickConfigureMouseKeyboard(int32_t, int32_t) {
    GameControlsDefaultMouseKeyboard();
    return 1;
}

int32_t AppQuitGame(int32_t, int32_t) { return setState(gameStateQuit); }

int32_t AppReturnToGame(int32_t, int32_t) { return setState(gameStatePlaying); }

int32_t AppSetFullscreen(int32_t scriptId, int32_t threadId) {
    const bool flag = boolParam(scriptId, threadId, 1);
    const int32_t scriptIndex = ScriptIndexOf(scriptId);
    // Has to be read before the display changes, since afterwards the old place of the pointer
    // could no longer be asked for.
    const pointerPlace pointer = ScriptPointerPlace(scriptIndex);
    AudioPause(game.sounds.menuMusic);
    GameDisplaySetFullscreen(flag);
    // The window has changed its size and place under the cursor: it goes
    // back onto the point of the screen it stood on, the button just clicked.
    ScriptPointerPut(scriptIndex, pointer.displayId, pointer.x, pointer.y);
    AudioResume(game.sounds.menuMusic);
    return 1;
}

// Every texture of the model filtered as the jaggy-graphics flag says.
void GameModelApplyJaggy(int32_t modelId) {
    // Reads the flag through game.jaggyGraphics, so callers set that first. A texture used by
    // several polygons is set more than once, each time to the same value.
    const int32_t count = ModelPolygonCount(modelId);
    for (int32_t i = 0; i < count; ++i) {
        modelPolygon polygon;
        ModelPolygonGet(modelId, i, polygon);
        for (const modelTextureRef& ref : polygon.textures) {
            // The filter is the opposite of the flag: jaggy on means filtering off.
            // GameSpriteCreate passes the same negated flag when it opens a texture, so sprites
            // loaded later agree with those changed here.
            ModelTextureFilterSet(ref.textureId, !game.jaggyGraphics);
        }
    }
}

void applyJaggyToLevel() {
    for (int32_t model : game.models.sprites) {
        GameModelApplyJaggy(model);
    }
    // A level id of 0 is passed over, so the flag can be changed from the options when only the
    // sprites are there.
    if (game.models.level != 0) {
        GameModelApplyJaggy(game.models.level);
    }
}

int32_t AppSetJaggyGraphics(int32_t scriptId, int32_t threadId) {
    // The flag comes first because applyJaggyToLevel reads it, and the filters must be set before
    // the release and recompile below for the rebuilt textures to pick them up.
    game.jaggyGraphics = boolParam(scriptId, threadId, 1);
    applyJaggyToLevel();
    // The old textures and lists go back to GL; the new filters take effect.
    ModelAssetsRelease();
    // Must follow the release: it rebuilds what that call gave back.
    ModelAssetsRecompile();
    return 1;
}

int32_t AppSetResolution(int32_t scriptId, int32_t threadId) {
    const int32_t display = intParam(scriptId, threadId, 1);
    graphicsMode mode;
    GraphicsDisplayGetMode(display, intParam(scriptId, threadId, 2), mode);
    // Read once before the resize, so the pause and the resume of the music stay a pair whatever
    // the resize does to the window.
    const bool fullscreen = GraphicsIsFullscreen();
    // Full screen takes only a mode the monitor lists, a window only a size
    // whose frame the screen holds: the options' arrows go on to the next.
    if (mode.width <= 0 ||
        (fullscreen ? GraphicsModeWindowOnly(mode) : !GameDisplayFits(display, mode))) {
        // A refused mode changes nothing and still returns 1, so the script has to read the
        // display's mode again to learn whether its choice was taken.
        return 1;
    }
    if (fullscreen) {
        AudioPause(game.sounds.menuMusic);
    }
    GameDisplayResize(display, mode);
    if (fullscreen) {
        AudioResume(game.sounds.menuMusic);
    }
    return 1;
}

// Measured with font 0, which names no font: every width is 0. The
// inputs name no font, and a guessed one could cut texts shown whole.
int32_t AppStringTruncate(int32_t scriptId, int32_t threadId) {
    // As every width is 0, a maximum of 0 or more returns the text unchanged. Only a negative one
    // cuts: with -1 the loop removes every character and the result is "...".
    std::string text = stringParam(scriptId, threadId, 1);
    const int32_t maximum = intParam(scriptId, threadId, 2);
    if (FontTextWidth(0, text) > maximum) {
        // At least one character goes before the dots are tried. The checks for empty text matter
        // because pop_back on an empty string is undefined.
        if (!text.empty()) {
            text.pop_back();
        }
        while (!text.empty() && FontTextWidth(0, text + "...") > maximum) {
            text.pop_back();
        }
        text += "...";
    }
    ScriptParamSetString(scriptId, threadId, 3, text);
    return 1;
}

int32_t AppTurnSensitivityGet(int32_t scriptId, int32_t threadId) {
    // Only the left turn is read. AppTurnSensitivitySet gives both turns the same percentage, so
    // after it the left one speaks for both.
    return returnInt(scriptId, threadId, InputActionGetControlPercent(turnAction("Turn Left"), 0));
}

int32_t AppTurnSensitivitySet(int32_t scriptId, int32_t threadId) {
    // Only the low byte is kept, so the value wraps and isn't clamped: 100 stays 100, while 300
    // becomes 44.
    const auto percent = static_cast<uint8_t>(intParam(scriptId, threadId, 1) & 0xFF);
    for (const char* name : {"Turn Left", "Turn Right"}) {
        const int32_t action = turnAction(name);
        // The control is looked up for each action, as the two turns may be bound to different
        // ones, and is passed back as it was so that only the percentage is new.
        InputActionSetControlPercent(action, InputActionGetControl(action, 0), percent);
    }
    return 1;
}

int32_t AppUpdateScreenshotControl(int32_t, int32_t) {
    GameControlsSyncScreenshot();
    return 1;
}

int32_t AppVictory(int32_t, int32_t) { return setState(gameStateVictory); }

// Ties the name a script uses to the function behind it. Each function takes the script and thread
// ids and reaches its parameters through them.
struct routineEntry {
    const char* name;
    scriptFunction routine;
};

// Alphabetical, the order the scripts' tables were built against.
const routineEntry routines[] = {
    {"AppCheatGetText", AppCheatGetText},
    {"AppColorInterpolate", AppColorInterpolate},
    {"AppDefeated", AppDefeated},
    {"AppDoneBriefing", AppDoneBriefing},
    {"AppGetBossHealth", AppGetBossHealth},
    {"AppGetBriefingLine", AppGetBriefingLine},
    {"AppGetEggs", AppGetEggs},
    {"AppGetEnemyCount", AppGetEnemyCount},
    {"AppGetFullscreen", AppGetFullscreen},
    {"AppGetHealth", AppGetHealth},
    {"AppGetInfo", AppGetInfo},
    {"AppGetJaggyGraphics", AppGetJaggyGraphics},
    {"AppInLevel", AppInLevel},
    {"AppLevelGet", AppLevelGet},
    {"AppLevelSet", AppLevelSet},
    {"AppLevelTypeGet", AppLevelTypeGet},
    {"AppMainMenu", AppMainMenu},
    {"AppOptions", AppOptions},
    {"AppPlayGame", AppPlayGame},
    {"AppQuickConfigureGameController", AppQuickConfigureGameController},
    {"AppQuickConfigureMouseKeyboard", AppQuickConfigureMouseKeyboard},
    {"AppQuitGame", AppQuitGame},
    {"AppReturnToGame", AppReturnToGame},
    {"AppSetFullscreen", AppSetFullscreen},
    {"AppSetJaggyGraphics", AppSetJaggyGraphics},
    {"AppSetResolution", AppSetResolution},
    {"AppStringTruncate", AppStringTruncate},
    {"AppTurnSensitivityGet", AppTurnSensitivityGet},
    {"AppTurnSensitivitySet", AppTurnSensitivitySet},
    {"AppUpdateScreenshotControl", AppUpdateScreenshotControl},
    {"AppVictory", AppVictory},
};

} // namespace

// Registers the table's rows from top to bottom, so a routine missing from the table is unknown to
// the scripts. A new one goes in at its alphabetical place.
void GameRoutinesRegister() {
    for (const routineEntry& entry : routines) {
        ScriptAppRoutineRegister(entry.name, entry.routine);
    }
}
