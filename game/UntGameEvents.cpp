// UntGameEvents: the events the game sends its scripts, each under its name
// to its receiver. Depends on UntGameStates and the script runtime.
#include "game/UntGameStates.h"

#include "script/zukScript.h"

namespace {

// Sends the game's events to the screen scripts. GameEventSend looks the event up in a table that
// gives its script name and its receiver, then passes it to the script runtime, or to a sink while
// one is set.
struct eventEntry {
    gameEvent event;
    const char* name;
    // Names a member of game.scripts rather than an id, so the id is read at the moment of
    // sending. Null leaves the receiver to the caller.
    int32_t gameScreenScripts::*receiver;
};

const eventEntry eventTable[] = {
    {gameEventFlash, "AppFlash", &gameScreenScripts::screenshot},
    {gameEventFlashHit, "AppFlashHit", &gameScreenScripts::hud},
    {gameEventFlashPickupEgg, "AppFlashPickupEgg", &gameScreenScripts::hud},
    {gameEventFlashPickupHealth, "AppFlashPickupHealth", &gameScreenScripts::hud},
    {gameEventHandEmpty, "AppHandEmpty", &gameScreenScripts::hud},
    {gameEventHandFull, "AppHandFull", &gameScreenScripts::hud},
    {gameEventScriptEnter, "AppScriptEnter", nullptr},
    {gameEventSetEggs, "AppSetEggs", &gameScreenScripts::hud},
    {gameEventSetEnemies, "AppSetEnemies", &gameScreenScripts::hud},
    {gameEventSetHealth, "AppSetHealth", &gameScreenScripts::hud},
    {gameEventSetInfo, "AppSetInfo", &gameScreenScripts::hud},
    {gameEventUpdate, "AppUpdate", &gameScreenScripts::cheat},
    {gameEventWriteBriefing, "AppWriteBriefing", &gameScreenScripts::briefing},
};

gameEventSink sink = nullptr;

} // namespace

void GameEventSend(gameEvent event, int32_t screenScript) {
    for (const eventEntry& entry : eventTable) {
        if (entry.event == event) {
            // The screenScript argument counts only for AppScriptEnter, the one row without a
            // receiver.
            const int32_t receiver = entry.receiver ? game.scripts.*entry.receiver : screenScript;
            // A sink takes the place of the runtime: no script sees the event.
            if (sink != nullptr) {
                sink(receiver, event);
            } else {
                ScriptEventSend(receiver, event, entry.name);
            }
            return;
        }
    }
}

// Passing null gives the events back to the script runtime.
void GameEventSetSink(gameEventSink newSink) { sink = newSink; }
