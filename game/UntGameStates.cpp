// UntGameStates: the ten states' registration and their enter and exit
// routines: each opens its screen's script the first time, sets up input and
// sound and tells the script that it is on screen. Depends on zukState,
// zukAudio, zukInput, zukLog and the script runtime.
#include "game/UntGameStates.h"
#include "game/UntGameWorld.h"
#include "game/gameContentNames.h"

#include "framework/zukAudio.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukState.h"
#include "script/zukScript.h"

gamePlay GamePlay;

namespace {

// Opens a screen's script when it was never tried. False after a failed
// open: the message is logged and the game goes to the fatal state, which
// takes effect at once.
bool openScreenScript(int32_t& scriptId, const char* file, const char* message) {
    if (scriptId == -1) {
        scriptId = ScriptOpen(file);
        if (scriptId < 1) {
            LogError(message);
            StateSetCurrent(gameStateFatal);
            return false;
        }
    }
    return true;
}

void sendScriptEnter(int32_t scriptId) { GameEventSend(gameEventScriptEnter, scriptId); }

// The set becomes the active one with its queues and values emptied.
void activateSet(int32_t controlSetId) {
    InputControlSetActivate(controlSetId);
    InputControlSetReset(controlSetId);
}

// The screen's first frame drops the presses made before it is drawn.
void activateMenuSet() {
    activateSet(InputControlSetGetMenu());
    game.screenUnseen = true;
}

void playMenuMusic() {
    if (game.sounds.menuMusic < 1) {
        game.sounds.menuMusic =
            AudioOpen(gameContent::menuMusic, soundCategoryMusic, true, soundRatingMusic);
    }
    AudioPlay(game.sounds.menuMusic);
}

void closeMenuMusic() {
    AudioClose(game.sounds.menuMusic);
    game.sounds.menuMusic = 0;
}

// Every effect goes, the camera click with them, so its id goes too and the
// next screenshot opens it again.
void closeLevelSounds() {
    AudioCloseSounds();
    game.sounds.cameraClick = 0;
    if (game.sounds.levelMusic > 0) {
        AudioClose(game.sounds.levelMusic);
    }
    game.sounds.levelMusic = 0;
}

// Exit routines get the next state.
void AppStateMenuMainExit(int32_t next) {
    if (next != gameStateOptions) {
        closeMenuMusic();
    }
}

void AppStateOptionsExit(int32_t next) {
    if (next != gameStateMenuMain) {
        closeMenuMusic();
        AudioResumeAll();
    }
}

} // namespace

void GameStatesRegister() {
    StateSetEnterHandler(gameStateBriefing, AppStateBriefingEnter);
    StateSetUpdateHandler(gameStateBriefing, AppStateBriefingUpdate);
    StateSetEnterHandler(gameStateCheat, AppStateCheatEnter);
    StateSetUpdateHandler(gameStateCheat, AppStateCheatUpdate);
    StateSetEnterHandler(gameStateDefeated, AppStateDefeatedEnter);
    StateSetUpdateHandler(gameStateDefeated, AppStateDefeatedUpdate);
    StateSetUpdateHandler(gameStateFatal, AppStateFatalUpdate);
    StateSetEnterHandler(gameStateMenuMain, AppStateMenuMainEnter);
    StateSetUpdateHandler(gameStateMenuMain, AppStateMenuMainUpdate);
    StateSetExitHandler(gameStateMenuMain, AppStateMenuMainExit);
    StateSetEnterHandler(gameStateOptions, AppStateOptionsEnter);
    StateSetUpdateHandler(gameStateOptions, AppStateOptionsUpdate);
    StateSetExitHandler(gameStateOptions, AppStateOptionsExit);
    StateSetEnterHandler(gameStatePaused, AppStatePausedEnter);
    StateSetUpdateHandler(gameStatePaused, AppStatePausedUpdate);
    StateSetEnterHandler(gameStatePlaying, AppStatePlayingEnter);
    StateSetUpdateHandler(gameStatePlaying, AppStatePlayingUpdate);
    StateSetUpdateHandler(gameStateQuit, AppStateQuitUpdate);
    StateSetEnterHandler(gameStateVictory, AppStateVictoryEnter);
    StateSetUpdateHandler(gameStateVictory, AppStateVictoryUpdate);
}

void AppStateBriefingEnter(int32_t) {
    if (!openScreenScript(game.scripts.briefing, gameContent::briefingScript,
                          "AppStateBriefingEnter - Unable to load script for briefing.")) {
        return;
    }
    // The level's own error is logged by the reader.
    if (LevelOpen(gameContent::LevelFile(GamePlay.levelNumber)) != 0) {
        StateSetCurrent(gameStateMenuMain);
        return;
    }
    LevelCompile();
    LevelSortEntities();
    activateMenuSet();
    AudioVolumeSetApp(1.0);
    GameEventSend(gameEventWriteBriefing);
}

void AppStateCheatEnter(int32_t) {
    GamePlay.chatText.clear();
    if (!openScreenScript(game.scripts.cheat, gameContent::cheatScript,
                          "AppStateCheatEnter - Unable to load script for chatting.")) {
        return;
    }
    // The menu set took the keyboard when "Chat" was released; what it has
    // recorded since is the start of the line.
    InputControlSetActivate(InputControlSetGetMenu());
    game.screenUnseen = true;
    sendScriptEnter(game.scripts.cheat);
}

void AppStateDefeatedEnter(int32_t) {
    if (!openScreenScript(game.scripts.defeated, gameContent::defeatedScript,
                          "AppStateDefeatedEnter - Unable to load script for defeat.")) {
        return;
    }
    AudioPauseAll();
    if (game.sounds.playerVoice > 0) {
        AudioClose(game.sounds.playerVoice);
    }
    game.sounds.playerVoice = AudioOpen(gameContent::playerDefeatedSound, soundCategoryEffect,
                                        false, soundRatingPlayerVoice);
    AudioPlay(game.sounds.playerVoice);
    // Told it is on screen, the script words the defeat for the level played.
    sendScriptEnter(game.scripts.defeated);
    activateMenuSet();
}

// Coming back from options the menu music already plays.
void AppStateMenuMainEnter(int32_t previous) {
    if (!openScreenScript(game.scripts.mainMenu, gameContent::mainMenuScript,
                          "AppStateMenuMainEnter - Unable to load script for main menu.")) {
        return;
    }
    if (previous != gameStateOptions) {
        closeLevelSounds();
        AudioVolumeSetApp(1.0);
        playMenuMusic();
    }
    activateMenuSet();
    sendScriptEnter(game.scripts.mainMenu);
}

// Options over a level pauses every sound of it; the exit resumes them.
void AppStateOptionsEnter(int32_t previous) {
    GamePlay.optionsPrevious = previous;
    if (!openScreenScript(game.scripts.options, gameContent::optionsScript,
                          "AppStateOptionsEnter - Unable to load script for options.")) {
        return;
    }
    if (previous != gameStateMenuMain) {
        AudioPauseAll();
        playMenuMusic();
    }
    sendScriptEnter(game.scripts.options);
    activateMenuSet();
}

// Without its script the game simply stays paused with the level shown.
void AppStatePausedEnter(int32_t) {
    AudioPauseAll();
    if (game.scripts.paused == -1) {
        game.scripts.paused = ScriptOpen(gameContent::pausedScript);
        if (game.scripts.paused < 1) {
            LogError("AppStatePausedEnter - Unable to load Pause script.");
        }
    }
}

// Paused level music means the pause or options screen paused everything;
// a level without music may have paused sounds too.
void AppStatePlayingEnter(int32_t) {
    if (!openScreenScript(game.scripts.hud, gameContent::hudScript,
                          "AppStatePlayingEnter - Unable to load script for HUD.")) {
        return;
    }
    sendScriptEnter(game.scripts.hud);
    activateSet(InputControlSetFind("Game Controls"));
    // Motion from the screens before is no turn: the cursor starts centred.
    InputPointerCentreCursor(game.display);
    if (game.sounds.levelMusic < 1 || AudioGetStatus(game.sounds.levelMusic) == soundStatusPaused) {
        AudioResumeAll();
    } else {
        AudioPlay(game.sounds.levelMusic);
    }
    GamePlayBegin();
}

void AppStateVictoryEnter(int32_t) {
    if (!openScreenScript(game.scripts.victory, gameContent::victoryScript,
                          "AppStateVictoryEnter - Unable to load script for victory.")) {
        return;
    }
    AudioPauseSounds();
    if (WorldLevel().type == 0) {
        GameBossDefeatsPlay();
    }
    sendScriptEnter(game.scripts.victory);
    activateMenuSet();
}
