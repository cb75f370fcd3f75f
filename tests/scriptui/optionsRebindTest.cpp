// The shipped options screen's action list: one row waits for a key at a
// time and the key goes to it alone, a click of the left button on another
// row moves the wait and on the waiting row binds that button, the wait ends
// with the screen, and Escape keeps the old binding while a row waits and
// goes back while none does. With the game's own control routines: the
// turning knob and the menus' screenshot control follow every change of the
// bindings, and the key pressed for a waiting row takes no screenshot.
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "game/UntGameControls.h"
#include "game/UntGameStates.h"
#include "tests/scriptui/scriptUiFixture.h"
#include "tests/support/virtualJoysticks.h"

namespace {

constexpr int32_t stateOptions = 6;
constexpr int32_t keyQ = 95;
constexpr int32_t keyE = 32;
constexpr int32_t keyEnter = 34;
constexpr int32_t keyEscape = 36;
constexpr int32_t keyJ = 67;
constexpr int32_t keyL = 69;
constexpr int32_t mouseLeftButton = 114;
constexpr int32_t forwardRow = 0;
constexpr int32_t turnLeftRow = 2;
constexpr int32_t strafeLeftRow = 4;
constexpr int32_t strafeRightRow = 5;
constexpr int32_t tossEggRow = 6;
constexpr int32_t runRow = 7;
constexpr int32_t pauseRow = 8;
constexpr int32_t screenshotRow = 9;

bool inLevel = false;
// The app routines that leave the screen, by name, in the order called.
std::vector<std::string> leftBy;

int32_t giveNothing(int32_t, int32_t) { return 1; }

// Stand-ins for the routines that leave the screen or change the display,
// registered before the game's own, which give the rest.
const std::pair<const char*, scriptFunction> routines[] = {
    {"AppInLevel", [](int32_t s, int32_t t) { return ScriptParamSetBool(s, t, 1, inLevel); }},
    {"AppMainMenu",
     [](int32_t, int32_t) {
         leftBy.emplace_back("AppMainMenu");
         return 1;
     }},
    {"AppReturnToGame",
     [](int32_t, int32_t) {
         leftBy.emplace_back("AppReturnToGame");
         return 1;
     }},
    // Cells here are wide enough for any text.
    {"AppStringTruncate",
     [](int32_t s, int32_t t) {
         std::string text;
         ScriptParamGetString(s, t, 1, text);
         return ScriptParamSetString(s, t, 3, text);
     }},
    {"AppSetResolution", giveNothing},
    {"AppGetFullscreen", giveNothing},
    {"AppSetFullscreen", giveNothing},
    {"AppGetJaggyGraphics", giveNothing},
    {"AppSetJaggyGraphics", giveNothing},
};

using bindings = std::vector<std::vector<int32_t>>;

class OptionsRebind : public ScriptUiTest {
  protected:
    void SetUp() override {
        ScriptUiTest::SetUp();
        std::filesystem::copy(ZUK_CONTENT_TREE, folders.programFolder(),
                              std::filesystem::copy_options::recursive);
        for (const auto& [name, routine] : routines) {
            ASSERT_TRUE(ScriptAppRoutineRegister(name, routine));
        }
        GameRoutinesRegister();
        inLevel = false;
        leftBy.clear();
        StateNew(stateOptions);
        GameControlsInit();
        controls = GameControls.set;
        defaults = Bindings();
        screen = ScriptOpen("Bin\\Menus\\Scripts\\optionsMenu.vmc");
        ASSERT_GT(screen, 0);
        Enter();
    }

    // The screen comes (again), told so as the game tells it.
    void Enter() {
        ScriptEventSend(screen, 7, "AppScriptEnter");
        Frame(screen);
    }

    // Every action's controls, in action order.
    bindings Bindings() const {
        bindings all;
        for (int32_t i = 0; i < InputControlSetGetActionCount(controls); ++i) {
            const int32_t action = InputControlSetGetAction(controls, i);
            all.emplace_back();
            for (int32_t j = 0; InputActionGetControl(action, j) != 0; ++j) {
                all.back().push_back(InputActionGetControl(action, j));
            }
        }
        return all;
    }
    bindings DefaultsWith(int32_t row, const std::vector<int32_t>& codes) const {
        bindings changed = defaults;
        changed[static_cast<size_t>(row)] = codes;
        return changed;
    }

    objEntry& Object(const std::string& name) const {
        for (objEntry& object : Record(screen).objects) {
            if (object.name == name) {
                return object;
            }
        }
        ADD_FAILURE() << "no " << name;
        return Record(screen).objects.front();
    }
    std::string RowText(int32_t row) const {
        const std::vector<parameter>& cells = Object("BINDINGS").list.cells;
        return static_cast<size_t>(row) < cells.size() ? ScriptParamToString(cells[row]) : "";
    }

    // A point of the 1024 x 768 screen on the window, letterboxed.
    void PointAt(int32_t x, int32_t y) const {
        const double scale = std::min(screenWidth / 1024.0, screenHeight / 768.0);
        const auto left = (screenWidth - static_cast<int32_t>(std::lround(1024 * scale))) / 2;
        const auto top = (screenHeight - static_cast<int32_t>(std::lround(768 * scale))) / 2;
        PointTo(left + static_cast<int32_t>(x * scale), top + static_cast<int32_t>(y * scale));
    }
    // The middle of a row, as the camera shows the list from the screen's
    // lower left.
    void PointAtRow(int32_t row) const {
        const objCamera& view = Object("CONTROLS").camera;
        const int32_t height = Object("BINDINGS").list.frames.height;
        PointAt(view.viewLeft + view.viewWidth / 3,
                768 - view.viewTop - view.viewHeight + row * height + height / 2);
    }
    void PointAtButton(const std::string& name) const {
        const frameSet& frames = Object(name).button.frames;
        PointAt(frames.left + frames.width / 2, frames.top + frames.height / 2);
    }

    // The left button down and up, each in a frame of its own.
    void Click() {
        Frame(screen);
        Button(1, true);
        Frame(screen);
        Button(1, false);
        Frame(screen);
    }
    void ClickRow(int32_t row) {
        PointAtRow(row);
        Click();
    }
    void Key(int32_t code) {
        InputControlSetValue(InputControlSetGetMenu(), code, 100);
        Frame(screen);
        InputControlSetValue(InputControlSetGetMenu(), code, 0);
        Frame(screen);
    }
    void BindRow(int32_t row, int32_t code) {
        ClickRow(row);
        Key(code);
    }
    void ClickButton(const std::string& name) {
        PointAtButton(name);
        Click();
    }

    // Where the turning knob stands.
    int32_t Knob() const { return Object("TURN").slider.value; }
    // The turning as a drag of the knob on an earlier visit left it.
    static void Turning(int32_t percent) {
        for (gameAction turn : {gameActionTurnLeft, gameActionTurnRight}) {
            const int32_t action = GameControls.actions[turn];
            InputActionSetControlPercent(action, InputActionGetControl(action, 0),
                                         static_cast<uint8_t>(percent));
        }
    }
    // Releases of the menus' "Screenshot" that the frames since the last
    // call left for the game: the menus take a picture for each.
    int32_t Screenshots() {
        int32_t count = 0;
        for (const inputEvent& event : actionsTaken) {
            count += event.id == GameControls.menuScreenshot && event.value == 0 ? 1 : 0;
        }
        actionsTaken.clear();
        return count;
    }
    // The mouse-and-keyboard default everywhere, on a new visit.
    void Defaults() {
        GameControlsDefaultMouseKeyboard();
        GameControlsSyncScreenshot();
        Enter();
        Screenshots();
    }

    int32_t controls = 0;
    int32_t screen = 0;
    bindings defaults;
};

// A controller of seven buttons, which shows the controller's defaults.
class OptionsRebindWithAController : public OptionsRebind {
  protected:
    void SetUp() override {
        ASSERT_GE(joysticks.Attach({.axes = 2, .buttons = 7}), 0);
        OptionsRebind::SetUp();
    }
    // Button n of the controller down and up, each in a frame of its own.
    void PadButton(int32_t n) {
        joysticks.SetButton(0, n - 1, true);
        Frame(screen);
        joysticks.SetButton(0, n - 1, false);
        Frame(screen);
    }
    // Unplugged while SDL runs: the fixture's end stops it.
    void TearDown() override {
        joysticks.Detach(0);
        OptionsRebind::TearDown();
    }

    VirtualJoysticks joysticks;
};

TEST_F(OptionsRebind, AKeyGoesToTheRowThatWaitsAlone) {
    ClickRow(strafeLeftRow);
    EXPECT_EQ(RowText(strafeLeftRow), "Press a key...");
    ClickRow(strafeRightRow);
    EXPECT_EQ(RowText(strafeLeftRow), "Strafe Left:  A");
    EXPECT_EQ(RowText(strafeRightRow), "Press a key...");
    Key(keyQ);
    EXPECT_EQ(Bindings(), DefaultsWith(strafeRightRow, {keyQ}));
    EXPECT_EQ(RowText(strafeLeftRow), "Strafe Left:  A");
    EXPECT_EQ(RowText(strafeRightRow), "Strafe Right:  Q");
    // No row waits now: a key binds nothing, and a click on Back goes back
    // without binding its button.
    Key(keyE);
    PointAtButton("BACK");
    Click();
    EXPECT_EQ(Bindings(), DefaultsWith(strafeRightRow, {keyQ}));
    EXPECT_EQ(leftBy, std::vector<std::string>{"AppMainMenu"});
}

TEST_F(OptionsRebind, TheLeftButtonBindsOnTheWaitingRowAndAKeyThatClicksBindsAlone) {
    ClickRow(runRow);
    ClickRow(runRow);
    bindings expected = DefaultsWith(runRow, {mouseLeftButton});
    expected[tossEggRow].clear();
    EXPECT_EQ(Bindings(), expected);
    EXPECT_EQ(RowText(tossEggRow), "Toss Egg:  -");
    EXPECT_EQ(RowText(runRow), "Run:  Mouse Left Button");
    // Enter is a selection key: over Back while a row waits, it binds and
    // clicks nothing.
    ClickRow(pauseRow);
    PointAtButton("BACK");
    Frame(screen);
    Key(keyEnter);
    expected[pauseRow] = {keyEnter};
    EXPECT_EQ(Bindings(), expected);
    EXPECT_EQ(RowText(pauseRow), "Pause:  Enter");
    EXPECT_TRUE(leftBy.empty());
}

TEST_F(OptionsRebind, AWaitEndsWithTheScreen) {
    // Left by Back, and left some other way: either way the next visit has
    // no row waiting.
    ClickRow(strafeLeftRow);
    PointAtButton("BACK");
    Click();
    EXPECT_EQ(leftBy, std::vector<std::string>{"AppMainMenu"});
    Enter();
    Key(keyQ);
    ClickRow(strafeRightRow);
    Enter();
    Key(keyE);
    EXPECT_EQ(Bindings(), defaults);
    EXPECT_EQ(RowText(strafeLeftRow), "Strafe Left:  A");
    EXPECT_EQ(RowText(strafeRightRow), "Strafe Right:  D");
}

TEST_F(OptionsRebind, EscapeKeepsTheBindingWhileARowWaitsAndGoesBackOtherwise) {
    const std::pair<bool, const char*> cases[] = {{false, "AppMainMenu"},
                                                  {true, "AppReturnToGame"}};
    for (const auto& [overALevel, back] : cases) {
        inLevel = overALevel;
        leftBy.clear();
        Enter();
        ClickRow(pauseRow);
        Key(36);
        EXPECT_EQ(Bindings(), defaults) << back;
        EXPECT_EQ(RowText(pauseRow), "Pause:  P") << back;
        EXPECT_TRUE(leftBy.empty()) << back;
        Key(36);
        EXPECT_EQ(leftBy, std::vector<std::string>{back});
    }
}

TEST_F(OptionsRebindWithAController, TheKnobShowsTheTurningOfEveryChangeOfTheBindings) {
    struct knobCase {
        const char* change;
        int32_t turningBefore;
        std::function<void()> make;
        int32_t knob;
    };
    const knobCase cases[] = {
        {"Mouse + keys", 60, [&] { ClickButton("MOUSE_KEYBOARD"); }, 10},
        {"the controller's defaults", 60, [&] { ClickButton("CONTROLLER"); }, 80},
        {"J for Turn Left", 10, [&] { BindRow(turnLeftRow, keyJ); }, 100},
        {"J taken from Turn Left", 10,
         [&] {
             BindRow(turnLeftRow, keyJ);
             BindRow(forwardRow, keyJ);
         },
         0},
    };
    for (const knobCase& c : cases) {
        Defaults();
        Turning(c.turningBefore);
        Enter();
        ASSERT_EQ(Knob(), c.turningBefore) << c.change;
        c.make();
        EXPECT_EQ(Knob(), c.knob) << c.change;
        Enter();
        EXPECT_EQ(Knob(), c.knob) << c.change << ", on the next visit";
    }
}

TEST_F(OptionsRebindWithAController, AQuickConfigureGivesTheMenusTheNewScreenshotControl) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"MOUSE_KEYBOARD", [&] { Key(keyL); }},
        {"CONTROLLER", [&] { PadButton(6); }},
    };
    for (const auto& [button, pressScreenshot] : cases) {
        Defaults();
        BindRow(screenshotRow, keyJ);
        ClickButton(button);
        Key(keyJ);
        EXPECT_EQ(Screenshots(), 0) << button << ": the old key";
        pressScreenshot();
        EXPECT_EQ(Screenshots(), 1) << button;
    }
}

TEST_F(OptionsRebind, AKeyForAWaitingRowTakesNoScreenshotAndTheMenusKeyWorksAfterTheWait) {
    struct waitCase {
        const char* end;
        int32_t row;
        std::function<void()> make;
        // The key that takes screenshots after the wait, 0 none.
        int32_t screenshotKey;
    };
    const waitCase cases[] = {
        // Screenshot loses L to Forward and keeps no control.
        {"L for Forward", forwardRow, [&] { Key(keyL); }, 0},
        {"L, its own key, for Screenshot", screenshotRow, [&] { Key(keyL); }, keyL},
        {"J for Screenshot", screenshotRow, [&] { Key(keyJ); }, keyJ},
        {"Escape", screenshotRow, [&] { Key(keyEscape); }, keyL},
        {"Back", forwardRow, [&] { ClickButton("BACK"); }, keyL},
    };
    for (const waitCase& c : cases) {
        Defaults();
        ClickRow(c.row);
        c.make();
        EXPECT_EQ(Screenshots(), 0) << c.end;
        for (int32_t key : {keyL, keyJ}) {
            Key(key);
            EXPECT_EQ(Screenshots(), key == c.screenshotKey ? 1 : 0)
                << c.end << ", then the key " << key;
        }
    }
}

} // namespace
