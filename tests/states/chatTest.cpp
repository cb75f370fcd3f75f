// The chat line in its own state: keys released on the menu set edit the
// line in order, however many a frame, from the first one after T; Enter
// switches a cheat or jumps to a level, and the frame leaves no menu press
// behind to replay.
#include "tests/states/statesFixture.h"

#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "tests/support/fakeClock.h"
#include "tests/support/levelWriter.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const char* const chatScript = "Bin\\Menus\\Scripts\\cheat.vmc";
const char* const hudScript = "Bin\\Hud\\hud.vmc";

// Hands the line to the probe on every "AppUpdate", after the event's code;
// a click anywhere reaches the probe too.
const char* const chatSource = R"(.routine Probe
.routine AppCheatGetText
.object display SCREEN display 1
    width 320
    height 240
.end
.object color PAD display 1
    left 0
    top 0
    width 320
    height 240
    color 0
    alpha 255
    visible true
    enabled true
.end
.listener listen
.code
    return
listen:
    jumpeq [fb-1] 15 update
    jumpeq [fb-1] -4 click
    return
click:
    callapp Probe
    return
update:
    push ""
    callapp AppCheatGetText
    push [fb-1]
    callapp Probe
    pop
    pop
    return
)";

// The control whose display name is given; 0 for none.
int32_t codeOf(const std::string& name) {
    for (int32_t code = 1; code <= 126; ++code) {
        std::string text;
        InputControlGetDisplayName(code, text);
        if (text == name) {
            return code;
        }
    }
    return 0;
}

void setMenuControl(const std::string& name, int32_t value) {
    const int32_t code = codeOf(name);
    ASSERT_GT(code, 0) << name;
    InputControlSetValue(InputControlSetGetMenu(), code, value);
}

void queueRelease(const std::string& name) {
    setMenuControl(name, 1);
    setMenuControl(name, 0);
}

probeEvent shown(const std::string& line) { return {chatScript, "i:15", "s:" + line}; }

const probeEvent click{chatScript, "i:-4", "s:PAD"};
const probeEvent setInfo{hudScript, "i:13", "s:APPSETINFO"};
const probeEvent setEggs{hudScript, "i:10", "s:APPSETEGGS"};
const probeEvent hudEnter{hudScript, "i:7", "s:APPSCRIPTENTER"};

class ChatTest : public StatesTest {
  protected:
    void SetUp() override {
        StatesTest::SetUp();
        GameRoutinesRegister();
        WriteGame();
        WriteScriptSource(chatScript, chatSource);
        StateSetCurrent(gameStatePlaying);
        OpenChat();
    }

    static void OpenChat() {
        StateSetCurrent(gameStateCheat);
        TakeEvents();
    }

    // One frame of the chat state after each release; the lines shown.
    static std::vector<std::string> Type(const std::vector<std::string>& keys) {
        std::vector<std::string> lines;
        for (const std::string& key : keys) {
            queueRelease(key);
            StateUpdate();
            for (const probeEvent& event : TakeEvents()) {
                if (event.script == chatScript && event.code == "i:15") {
                    lines.push_back(event.name.substr(2));
                }
            }
        }
        return lines;
    }

    // Types the word and Enter; the events of the Enter frame.
    static std::vector<probeEvent> Enter(const std::string& word) {
        for (char c : word) {
            Type({c == ' ' ? "Space" : std::string(1, c)});
        }
        queueRelease("Enter");
        StateUpdate();
        return TakeEvents();
    }
};

TEST_F(ChatTest, MothSwitchesTheReadoutAndGoesBackToPlay) {
    EXPECT_THAT(Type({"M", "O", "T", "H"}), ElementsAre("M_", "MO_", "MOT_", "MOTH_"));
    queueRelease("Enter");
    StateUpdate();
    EXPECT_THAT(TakeEvents(), ElementsAre(setInfo, shown("_"), click, hudEnter));
    EXPECT_TRUE(game.cheats.infoReadout);
    EXPECT_EQ(StateGetCurrent(), gameStatePlaying);
    EXPECT_TRUE(GamePlay.chatText.empty());

    OpenChat();
    EXPECT_THAT(Enter("MOTH"), ElementsAre(setInfo, shown("_"), click, hudEnter));
    EXPECT_FALSE(game.cheats.infoReadout);
    EXPECT_EQ(StateGetCurrent(), gameStatePlaying);
}

TEST_F(ChatTest, CrankGivesTwelveEggsOnlyWhenSwitchedOn) {
    TestWorld().player.eggs = 3;
    EXPECT_THAT(Enter("CRANK"), ElementsAre(setEggs, shown("_"), click, hudEnter));
    EXPECT_TRUE(game.cheats.endlessEggs);
    EXPECT_EQ(TestWorld().player.eggs, 12);

    OpenChat();
    TestWorld().player.eggs = 5;
    EXPECT_THAT(Enter("CRANK"), ElementsAre(shown("_"), click, hudEnter));
    EXPECT_FALSE(game.cheats.endlessEggs);
    EXPECT_EQ(TestWorld().player.eggs, 5);
}

TEST_F(ChatTest, WarpsJumpsOnlyToALevelThatExists) {
    struct warpCase {
        const char* text;
        bool levelSeven;
        gameState next;
        int32_t level;
    };
    const warpCase cases[] = {
        {"WARPS 007", false, gameStatePlaying, 1},
        {"WARPS  7", true, gameStatePlaying, 1},
        {"WARPS 007", true, gameStateBriefing, 7},
    };
    for (const warpCase& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.levelSeven) {
            levelWriter().entity(1, 3, 3).write(folders, 7);
        }
        GamePlay.levelNumber = 1;
        StateSetCurrent(gameStatePlaying);
        OpenChat();
        Enter(c.text);
        EXPECT_EQ(StateGetCurrent(), c.next);
        EXPECT_EQ(GamePlay.levelNumber, c.level);
    }
}

TEST_F(ChatTest, OnlyReleasedKeysThatTypeEditTheLine) {
    EXPECT_THAT(Type({"Backspace"}), ElementsAre("_"));
    // A press alone, a mouse movement and its end, keys that type nothing.
    setMenuControl("M", 1);
    StateUpdate();
    EXPECT_THAT(TakeEvents(), ElementsAre(shown("_")));
    setMenuControl("Mouse Right", 5);
    setMenuControl("Mouse Right", 0);
    EXPECT_THAT(Type({"Left Arrow", "F1", "Numpad 7"}), ElementsAre("_", "_", "_"));
    EXPECT_THAT(Type({"M", "7", "Space", ",", "Backspace"}),
                ElementsAre("M_", "M7_", "M7 _", "M7 ,_", "M7 _"));
}

TEST_F(ChatTest, EveryReleaseOfAFrameTypesInOrderAndTheQueueIsDrained) {
    queueRelease("M");
    queueRelease("O");
    EXPECT_THAT(Type({"T"}), ElementsAre("MOT_"));
    StateUpdate();
    EXPECT_THAT(TakeEvents(), ElementsAre(shown("MOT_")));
    inputBuffer left;
    InputGetControlEvents(InputControlSetGetMenu(), left);
    EXPECT_THAT(left, IsEmpty());
}

// Keys typed after Enter belong to play again.
TEST_F(ChatTest, EnterEndsTheLineAndDropsTheKeysAfterIt) {
    for (const char* key : {"M", "O", "T", "H", "Enter", "P"}) {
        queueRelease(key);
    }
    StateUpdate();
    EXPECT_TRUE(game.cheats.infoReadout);
    EXPECT_EQ(StateGetCurrent(), gameStatePlaying);
    EXPECT_TRUE(GamePlay.chatText.empty());
}

// T opens the line in the tick that reads its release; keys the same batch
// holds after it, and keys of the rest of the pass, start the line.
TEST_F(ChatTest, KeysTypedRightAfterTStartTheLine) {
    FakeClock clock;
    StateSetCurrent(gameStatePlaying);
    const int32_t set = InputControlSetFind("Game Controls");
    for (const char* key : {"T", "S"}) {
        InputControlSetValue(set, codeOf(key), 100);
        InputControlSetValue(set, codeOf(key), 0);
    }
    InputControlSetValue(set, codeOf("H"), 100);
    clock.advance(10);
    StateUpdate();
    setMenuControl("H", 0);
    EXPECT_EQ(StateGetCurrent(), gameStateCheat);
    EXPECT_THAT(Type({"R"}), ElementsAre("SHR_"));
}

// Enter, Space and the left button are also the menus' "Select Item": the
// chat script sees each press once, never again in the frames after, and
// none made before the chat screen was first drawn (that one only types).
TEST_F(ChatTest, SelectKeysClickOnceAndAreNotReplayed) {
    queueRelease("Space");
    StateUpdate();
    EXPECT_THAT(TakeEvents(), ElementsAre(shown(" _")));
    queueRelease("Space");
    StateUpdate();
    EXPECT_THAT(TakeEvents(), ElementsAre(shown("  _"), click));
    queueRelease("Mouse Left Button");
    StateUpdate();
    StateUpdate();
    StateUpdate();
    EXPECT_THAT(TakeEvents(), ElementsAre(shown("  _"), click, shown("  _"), shown("  _")));
    inputBuffer left;
    InputPeekActionEvents(InputControlSetGetMenu(), left, false);
    EXPECT_THAT(left, IsEmpty());
}

} // namespace
