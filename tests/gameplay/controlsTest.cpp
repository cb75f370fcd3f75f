// The game's control set: the two defaults, settings read back over them,
// and the menus' screenshot control following the game's.
#include "game/UntGameControls.h"

#include "framework/zukIni.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "tests/support/gameUnitsStart.h"
#include "tests/support/testFolders.h"
#include "tests/support/virtualJoysticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct binding {
    int32_t code;
    int32_t percent;
    // Lets whole lists and tables of bindings be compared in one check.
    friend bool operator==(const binding&, const binding&) = default;
};

// Every action's bindings, in creation order.
using bindingTable = std::vector<std::vector<binding>>;

// Rows follow the order of the action names in the first test. The saved settings show what some
// codes mean: 110 is W, and 120 is Mouse Left at 10 percent, the binding for Turn Left.
const bindingTable mouseKeyboard = {
    {{110, 100}}, {{98, 100}},  {{120, 10}}, {{121, 10}}, {{11, 100}},  {{29, 100}},
    {{114, 100}}, {{101, 100}}, {{90, 100}}, {{69, 100}}, {{105, 100}},
};

constexpr int32_t keyEnter = 34;

class GameControlsTest : public ::testing::Test {
  protected:
    // Controllers are attached before the units start, so that the start finds them. GameControls
    // is reset so that a second Start in one test behaves like a new run with nothing remembered
    // but the settings file. A failed attach leaves started false, and TearDown then has nothing
    // to stop.
    void Start(const std::vector<virtualJoystickLayout>& controllers = {}) {
        for (const virtualJoystickLayout& layout : controllers) {
            ASSERT_GE(joysticks.Attach(layout), 0);
        }
        GameUnitsStart("");
        GameControls = gameControls();
        GameControlsInit();
        started = true;
    }
    void Stop() {
        GameUnitsStop();
        started = false;
    }
    // Some tests stop the units themselves to get the settings written or reloaded; the flag
    // prevents a second stop.
    void TearDown() override {
        if (started) {
            Stop();
        }
    }

    static std::vector<binding> Bindings(int32_t action) {
        std::vector<binding> result;
        // Controls are numbered from 0 without gaps, and the first code that is not positive ends
        // the list.
        for (int32_t i = 0; InputActionGetControl(action, i) > 0; ++i) {
            result.push_back(
                {InputActionGetControl(action, i), InputActionGetControlPercent(action, i)});
        }
        return result;
    }
    static bindingTable Table() {
        bindingTable result;
        for (int32_t action : GameControls.actions) {
            result.push_back(Bindings(action));
        }
        return result;
    }
    // Code of control n of the first controller.
    static int32_t Pad(int32_t n) { return InputJoystickControl(0, n); }

    // Lives as long as the test, so settings saved before a Stop are still there for the next
    // Start.
    TestFolders folders;
    VirtualJoysticks joysticks;
    bool started = false;
};

TEST_F(GameControlsTest, AFreshStartHasTheElevenActionsWithTheMouseAndKeyboardDefault) {
    Start();
    const int32_t set = InputControlSetFind("Game Controls");
    ASSERT_GT(set, 0);
    EXPECT_EQ(set, GameControls.set);
    const char* names[] = {"Forward",     "Backward",     "Turn Left", "Turn Right",
                           "Strafe Left", "Strafe Right", "Toss Egg",  "Run",
                           "Pause",       "Screenshot",   "Chat"};
    ASSERT_EQ(InputControlSetGetActionCount(set), 11);
    for (int32_t i = 0; i < 11; ++i) {
        std::string name;
        InputActionGetName(InputControlSetGetAction(set, i), name);
        EXPECT_EQ(name, names[i]);
    }
    EXPECT_EQ(Table(), mouseKeyboard);
    EXPECT_EQ(Bindings(GameControls.menuScreenshot), (std::vector<binding>{{69, 100}}));
    // The menus' control belongs to the menu set and is a separate action from the game's
    // Screenshot, which is why it has to be brought in line.
    EXPECT_EQ(InputControlSetFindAction(InputControlSetGetMenu(), "Screenshot"),
              GameControls.menuScreenshot);
}

TEST_F(GameControlsTest, TheDefaultsAreSavedUnderTheSetsSection) {
    Start();
    InputControlSetsSave();
    Stop();
    const std::string ini = folders.readFile(folders.userDataFolder() + "settings.ini");
    for (const char* line :
         {"[Input Control Set Game Controls]", "Action Count=11", "Action 1=Forward",
          "Action 1 Control 1=W 100", "Action 3 Control 1=Mouse Left 10", "Action 11=Chat"}) {
        // Adding the line end makes the match reach the end of the line, so a longer value that
        // merely starts the same way does not pass.
        EXPECT_NE(ini.find(std::string(line) + "\r\n"), std::string::npos) << line;
    }
}

// Bindings saved by an earlier run replace the defaults; the menus then lose
// their screenshot control when the game's is a key a menu action holds.
TEST_F(GameControlsTest, SavedBindingsReplaceTheDefaultsAndSteerTheMenuScreenshot) {
    Start();
    // Cleared first because adding a control keeps those already there.
    InputActionClearControls(GameControls.actions[gameActionScreenshot]);
    InputActionAddControl(GameControls.actions[gameActionScreenshot], keyEnter, 100);
    InputActionClearControls(GameControls.actions[gameActionForward]);
    InputActionAddControl(GameControls.actions[gameActionForward], 42, 50);
    InputControlSetsSave();
    Stop();

    Start();
    EXPECT_EQ(Bindings(GameControls.actions[gameActionScreenshot]),
              (std::vector<binding>{{keyEnter, 100}}));
    EXPECT_EQ(Bindings(GameControls.actions[gameActionForward]), (std::vector<binding>{{42, 50}}));
    // Enter already belongs to a menu action, so the menus get no screenshot control at all. The
    // game's own binding stays.
    EXPECT_TRUE(Bindings(GameControls.menuScreenshot).empty());

    // A default clears what the settings gave first.
    GameControlsDefaultMouseKeyboard();
    EXPECT_EQ(Table(), mouseKeyboard);
    // The default changes the game's set; the menus follow through this separate call. Code 69 is
    // free there, so the control comes back.
    GameControlsSyncScreenshot();
    EXPECT_EQ(Bindings(GameControls.menuScreenshot), (std::vector<binding>{{69, 100}}));
}

TEST_F(GameControlsTest, TheMenusTakeAFreeScreenshotControlOfTheGame) {
    Start();
    InputActionClearControls(GameControls.actions[gameActionScreenshot]);
    // With nothing bound in the game, the menus' control is emptied too and does not keep its old
    // key.
    GameControlsSyncScreenshot();
    EXPECT_TRUE(Bindings(GameControls.menuScreenshot).empty());
    InputActionAddControl(GameControls.actions[gameActionScreenshot], 40, 100);
    GameControlsSyncScreenshot();
    EXPECT_EQ(Bindings(GameControls.menuScreenshot), (std::vector<binding>{{40, 100}}));
}

TEST_F(GameControlsTest, TheControllerDefaultWithoutAControllerIsTheMouseAndKeyboard) {
    Start();
    // An extra binding on Run makes the table differ from the default beforehand. Without it, a
    // call that did nothing would pass.
    InputActionAddControl(GameControls.actions[gameActionRun], 42, 100);
    GameControlsDefaultController();
    EXPECT_EQ(Table(), mouseKeyboard);
}

TEST_F(GameControlsTest, SevenButtonsGiveTheWholeControllerDefault) {
    Start({{.axes = 2, .buttons = 7}});
    ASSERT_EQ(InputJoystickCount(), 1);
    GameControlsDefaultController();
    // Controls 1 to 7 are the buttons and 40 to 43 the stick's directions. Turning is set to 80
    // percent, the rest to 100.
    const bindingTable expected = {
        {{Pad(43), 100}}, {{Pad(42), 100}}, {{Pad(40), 80}}, {{Pad(41), 80}},
        {{Pad(3), 100}},  {{Pad(4), 100}},  {{Pad(1), 100}}, {{Pad(2), 100}},
        {{Pad(5), 100}},  {{Pad(6), 100}},  {{Pad(7), 100}},
    };
    EXPECT_EQ(Table(), expected);
    // Fixes the numbering that the table takes for granted: control n of the first controller has
    // code 126 + n, so 43 gives 169.
    EXPECT_EQ(Pad(43), 126 + 43);
}

TEST_F(GameControlsTest, FourButtonsLeavePauseScreenshotAndChatOnTheirKeys) {
    Start({{.axes = 2, .buttons = 4}});
    GameControlsDefaultController();
    // Buttons 5 to 7 do not exist here, so the last three actions take codes 90, 69 and 105 from
    // the keyboard default while the first eight match the full layout.
    const bindingTable expected = {
        {{Pad(43), 100}}, {{Pad(42), 100}}, {{Pad(40), 80}}, {{Pad(41), 80}},
        {{Pad(3), 100}},  {{Pad(4), 100}},  {{Pad(1), 100}}, {{Pad(2), 100}},
        {{90, 100}},      {{69, 100}},      {{105, 100}},
    };
    EXPECT_EQ(Table(), expected);
}

TEST_F(GameControlsTest, TwoButtonsFallBackToKeysForStrafingAndLeaveNothingElseBound) {
    Start({{.axes = 2, .buttons = 2}});
    GameControlsDefaultController();
    // Strafing would need buttons 3 and 4, so it takes keys 11 and 29. The whole table is
    // compared, so a leftover mouse or key binding on the other rows would fail the test.
    const bindingTable expected = {
        {{Pad(43), 100}}, {{Pad(42), 100}}, {{Pad(40), 80}}, {{Pad(41), 80}},
        {{11, 100}},      {{29, 100}},      {{Pad(1), 100}}, {{Pad(2), 100}},
        {{90, 100}},      {{69, 100}},      {{105, 100}},
    };
    EXPECT_EQ(Table(), expected);
}

} // namespace
