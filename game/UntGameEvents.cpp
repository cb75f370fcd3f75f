// UntGameEvents: the events the game sends its scripts, by code and name.
// Depends on UntGameThread and zukScript.
#include "game/UntGameThread.h"

#include "script/zukScript.h"

#include <array>

namespace {

// Codes 8, 9 and 14 are never sent.
constexpr std::array<const char*, 17> eventNames = {
    "",           "AppFlash",   "AppFlashHit",   "AppFlashPickupEgg", "AppFlashPickupHealth",
    "AppHandEmpty", "AppHandFull", "AppScriptEnter", "",                "",
    "AppSetEggs", "AppSetEnemies", "AppSetHealth", "AppSetInfo",        "",
    "AppUpdate",  "AppWriteBriefing",
};

gameEventSink sink = nullptr;

} // namespace

void GameEventSend(int32_t scriptId, int32_t code) {
    if (sink != nullptr) {
        sink(scriptId, code);
        return;
    }
    const bool named = code >= 0 && static_cast<size_t>(code) < eventNames.size();
    ScriptEventSend(scriptId, code, named ? eventNames[static_cast<size_t>(code)] : "");
}

void GameEventSetSink(gameEventSink newSink) { sink = newSink; }
