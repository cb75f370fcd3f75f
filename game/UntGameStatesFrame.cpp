// UntGameStatesFrame: one frame of each state in its fixed order, the menu
// and pause input steps, and the eight screens' drawing. Depends on zukState,
// zukAudio, zukInput, zukGraphics, the script runtime and the event pump.
#include "game/UntGameDraw.h"
#include "game/UntGameStates.h"
#include "game/UntGameWorld.h"

#include "framework/zukAudio.h"
#include "framework/zukGraphics.h"
#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "platform/platformApp.h"
#include "script/zukScript.h"

namespace {

// The action's events with value 0 (released).
int32_t releases(const inputBuffer& events, int32_t actionId) {
    int32_t count = 0;
    for (const inputEvent& event : events) {
        count += event.id == actionId && event.value == 0 ? 1 : 0;
    }
    return count;
}

// A click or Return made before a screen's first frame was aimed at the
// screen before it, or at the launcher while the game started: dropped, with
// what the window system still has on its way.
void dropUnseenPresses() {
    if (game.screenUnseen) {
        game.screenUnseen = false;
        PlatformAppProcessSentMessages();
        inputBuffer unseen;
        InputGetActionEvents(InputControlSetGetMenu(), unseen);
    }
}

void renderScript(int32_t scriptId) { ScriptRender(scriptId, game.display); }

// The level, with the HUD and its map when shown, under a screen's script.
void renderOverLevel(bool hud, int32_t screenScript, bool screenshot) {
    GraphicsRenderBegin(game.display);
    GameRenderLevel();
    if (hud) {
        GameRenderHud();
    }
    renderScript(screenScript);
    if (screenshot) {
        renderScript(game.scripts.screenshot);
    }
    GraphicsRenderEnd(game.display);
}

void renderScreen(int32_t screenScript) {
    GraphicsRenderBegin(game.display);
    renderScript(screenScript);
    renderScript(game.scripts.screenshot);
    GraphicsRenderEnd(game.display);
}

// The menu screens' input: screenshots on release of "Screenshot", then the
// devices' update.
void GameMenuInput() {
    const int32_t menu = InputControlSetGetMenu();
    inputBuffer events;
    InputGetActionEvents(menu, events);
    for (int32_t n = releases(events, InputControlSetFindAction(menu, "Screenshot")); n > 0; --n) {
        GameScreenshot();
    }
    InputUpdate();
}

// Each draws one whole frame of the display.
void GameRenderBriefing() { renderOverLevel(false, game.scripts.briefing, true); }

void GameRenderCheat() { renderOverLevel(true, game.scripts.cheat, true); }

void GameRenderDefeated() { renderOverLevel(true, game.scripts.defeated, true); }

void GameRenderMenuMain() { renderScreen(game.scripts.mainMenu); }

void GameRenderOptions() { renderScreen(game.scripts.options); }

void GameRenderPlaying() {
    GraphicsRenderBegin(game.display);
    GameRenderLevel();
    GameRenderHud();
    renderScript(game.scripts.screenshot);
    GraphicsRenderEnd(game.display);
}

// The screenshot overlay stays off the pause screen.
void GameRenderPaused() { renderOverLevel(true, game.scripts.paused, false); }

void GameRenderVictory() { renderOverLevel(true, game.scripts.victory, true); }

} // namespace

// ---- Input ----

void GamePausedInput() {
    const int32_t controls = InputControlSetFind("Game Controls");
    InputControlSetActivate(controls);
    inputBuffer events;
    InputGetActionEvents(controls, events);
    if (releases(events, InputControlSetFindAction(controls, "Pause")) > 0) {
        StateSetCurrent(gameStatePlaying);
    }
    InputPointerCentreCursor(game.display);
    InputGetControlEvents(controls, events);
    InputUpdate();
}

// ---- Frames ----
// A paused clock stops each frame after its drawing: the screen stays but
// nothing advances. The menu screens draw last, so a script's change shows
// in the frame that made it.

void AppStateBriefingUpdate() {
    dropUnseenPresses();
    GameRenderBriefing();
    if (StateIsPaused()) {
        return;
    }
    ScriptUpdate(game.scripts.briefing);
    ScriptUpdate(game.scripts.screenshot);
    GameMenuInput();
    AudioUpdate();
}

// The chat line reads its text through its script; the "Select Item"
// presses that script has seen are dropped here, or every frame would replay
// them.
void AppStateCheatUpdate() {
    dropUnseenPresses();
    GameRenderCheat();
    if (StateIsPaused()) {
        return;
    }
    AudioUpdate();
    GameEventSend(gameEventUpdate);
    ScriptUpdate(game.scripts.cheat);
    ScriptUpdate(game.scripts.screenshot);
    inputBuffer seen;
    InputGetActionEvents(InputControlSetGetMenu(), seen);
}

void AppStateDefeatedUpdate() {
    dropUnseenPresses();
    GameRenderDefeated();
    if (StateIsPaused()) {
        return;
    }
    AudioUpdate();
    ScriptUpdate(game.scripts.defeated);
    ScriptUpdate(game.scripts.screenshot);
    GameMenuInput();
}

void AppStateFatalUpdate() {}

void AppStateMenuMainUpdate() {
    dropUnseenPresses();
    if (!StateIsPaused()) {
        AudioUpdate();
        InputUpdate();
        ScriptUpdate(game.scripts.mainMenu);
        ScriptUpdate(game.scripts.screenshot);
        GameMenuInput();
    }
    GameRenderMenuMain();
}

void AppStateOptionsUpdate() {
    dropUnseenPresses();
    if (!StateIsPaused()) {
        AudioUpdate();
        ScriptUpdate(game.scripts.options);
        ScriptUpdate(game.scripts.screenshot);
        GameMenuInput();
    }
    GameRenderOptions();
}

void AppStatePausedUpdate() {
    if (!StateIsPaused()) {
        AudioUpdate();
        ScriptUpdate(game.scripts.paused);
        ScriptUpdate(game.scripts.screenshot);
        GamePausedInput();
    }
    GameRenderPaused();
}

void AppStatePlayingUpdate() {
    GameRenderPlaying();
    if (StateIsPaused()) {
        return;
    }
    GameUpdate();
    AudioUpdate();
    ScriptUpdate(game.scripts.hud);
    ScriptUpdate(game.scripts.screenshot);
}

void AppStateQuitUpdate() {}

void AppStateVictoryUpdate() {
    dropUnseenPresses();
    GameRenderVictory();
    if (StateIsPaused()) {
        return;
    }
    AudioUpdate();
    ScriptUpdate(game.scripts.victory);
    ScriptUpdate(game.scripts.screenshot);
    GameMenuInput();
}
