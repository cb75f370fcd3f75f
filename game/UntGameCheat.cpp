// UntGameCheat: the chat line opened from play and typed in the chat state,
// its secret words and the level jump. Depends on UntGameStates,
// UntGameWorld, zukInput, zukDataFile, zukState and the script runtime.
#include "game/UntGameControls.h"
#include "game/UntGameStates.h"
#include "game/UntGameWorld.h"
#include "game/gameContentNames.h"

#include "framework/zukDataFile.h"
#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "script/zukScript.h"

#include <string>

namespace {

struct cheatWord {
    const char* word;
    bool gameCheats::*flag;
};

const cheatWord cheatWords[] = {
    {"QUIVER", &gameCheats::noAttack},  {"MOTH", &gameCheats::infoReadout},
    {"PLUMBS", &gameCheats::enemyHalt}, {"CRANK", &gameCheats::endlessEggs},
    {"SHROUD", &gameCheats::noDamage},  {"PLOD", &gameCheats::mapReveal},
};

std::string keyName(int32_t code) {
    std::string name;
    InputControlGetDisplayName(code, name);
    return UtilUpperCase(name);
}

bool switchCheat(const std::string& text) {
    for (const cheatWord& entry : cheatWords) {
        if (text == entry.word) {
            bool& flag = game.cheats.*entry.flag;
            flag = !flag;
            if (entry.flag == &gameCheats::infoReadout) {
                GameEventSend(gameEventSetInfo);
            }
            if (entry.flag == &gameCheats::endlessEggs && flag) {
                GamePlayerSetEggs(12);
            }
            return true;
        }
    }
    return false;
}

// "WARPS <n>" naming a level file that exists: that level's briefing.
bool warpToLevel(const std::string& text) {
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || text.substr(0, blank) != "WARPS") {
        return false;
    }
    const std::string number = text.substr(blank + 1);
    if (!UtilIsPositiveInteger(number)) {
        return false;
    }
    const int32_t level = std::stoi(number);
    if (!DataFileExists(gameContent::LevelFile(level))) {
        return false;
    }
    GamePlay.levelNumber = level;
    StateSetCurrent(gameStateBriefing);
    return true;
}

// Switches the cheat the chat text names or jumps to the level it names;
// back to play otherwise.
void GameCheatApply() {
    const std::string& text = GamePlay.chatText;
    if (switchCheat(text) || !warpToLevel(text)) {
        StateSetCurrent(gameStatePlaying);
    }
}

// True when the key closed the line (Enter).
bool editChatText(const std::string& key) {
    std::string& text = GamePlay.chatText;
    if (key.size() == 1) {
        text += key;
    } else if (key == "SPACE") {
        text += ' ';
    } else if (key == "BACKSPACE") {
        if (!text.empty()) {
            text.pop_back();
        }
    } else if (key == "ENTER") {
        GameCheatApply();
        text.clear();
        return true;
    }
    return false;
}

} // namespace

// Every key released since the last call edits the line, in order: a
// slow frame must not lose what was typed. Keys after Enter belong to play.
int32_t AppCheatGetText(int32_t scriptId, int32_t threadId) {
    inputBuffer events;
    InputGetControlEvents(InputControlSetGetActive(), events);
    for (const inputEvent& event : events) {
        if (event.value == 0 && !InputControlIsAnalog(event.id) &&
            editChatText(keyName(event.id))) {
            break;
        }
    }
    ScriptParamSetString(scriptId, threadId, 1, GamePlay.chatText + "_");
    return 1;
}

// The rest of the pass and the state change still lie ahead, and keys typed
// meanwhile must reach the line: the menu set takes them from now on, and
// gets those the same batch holds after the release of "Chat".
void GameCheatOpen(const inputBuffer& controls) {
    const int32_t menu = InputControlSetGetMenu();
    InputControlSetActivate(menu);
    InputControlSetReset(menu);
    const int32_t chat = GameControls.actions[gameActionChat];
    bool released = false;
    for (const inputEvent& event : controls) {
        if (released) {
            InputControlSetValue(menu, event.id, event.value);
        } else {
            released = event.value == 0 &&
                       InputControlSetFindActionByControl(GameControls.set, event.id) == chat;
        }
    }
    StateSetCurrent(gameStateCheat);
}
