// Screens entered from play: the menu pointer starts where the real pointer
// is (play holds it at the window's centre), not where the last menu left
// it, so nothing lights where the pointer is not; and a click made before a
// screen's first frame was aimed at play, not at the screen.
#include "tests/states/statesFixture.h"

#include "framework/zukInput.h"
#include "framework/zukState.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

const char* const mainMenu = "Bin\\Menus\\Scripts\\mainmenu.vmc";

// OLD where the main menu's pointer was left (as over its Start button),
// REAL at the centre, where play keeps the cursor.
const char* const buttons =
    ".object color OLD display 1\n    left 20\n    top 20\n    width 60\n    height 40\n"
    "    color 0\n    alpha 255\n    visible true\n    enabled true\n.end\n"
    ".object color REAL display 1\n    left 290\n    top 220\n    width 60\n    height 40\n"
    "    color 0\n    alpha 255\n    visible true\n    enabled true\n.end\n";

constexpr int32_t mouseLeftButton = 114;

class ScreenEntryTest : public StatesTest {
  protected:
    void SetUp() override {
        StatesTest::SetUp();
        WriteGame();
        for (const char* name :
             {mainMenu, "Bin\\Menus\\Scripts\\defeated.vmc", "Bin\\Menus\\Scripts\\victory.vmc",
              "Bin\\Menus\\Scripts\\optionsMenu.vmc", "Bin\\Menus\\Scripts\\cheat.vmc"}) {
            WriteScript(name, buttons);
        }
    }

    // The main menu with its pointer moved over OLD.
    void MenuPointingAtOld() const {
        StateSetCurrent(gameStateMenuMain);
        StateUpdate();
        platformInputMessage move;
        move.kind = platformInputKind::mouseMove;
        move.window = window;
        move.x = 50;
        move.y = 40;
        InputMouseMessage(move);
        StateUpdate();
    }

    static void Click() {
        InputControlSetValue(InputControlSetGetMenu(), mouseLeftButton, 100);
        InputControlSetValue(InputControlSetGetMenu(), mouseLeftButton, 0);
    }

    // Enter, leave, press and click as "-5 REAL", of the script given.
    static std::vector<std::string> PointerEvents(const std::string& script) {
        std::vector<std::string> seen;
        for (const probeEvent& event : TakeEvents()) {
            const int32_t code = std::stoi(event.code.substr(2));
            if (event.script == script && code >= -6 && code <= -3) {
                seen.push_back(std::to_string(code) + " " + event.name.substr(2));
            }
        }
        return seen;
    }
};

TEST_F(ScreenEntryTest, APointerFromPlayStartsAtTheCursorAndEarlyClicksAreDropped) {
    const struct {
        gameState screen;
        const char* script;
        std::vector<std::string> firstFrame;
    } cases[] = {
        {gameStateDefeated, "Bin\\Menus\\Scripts\\defeated.vmc", {"-5 REAL"}},
        {gameStateVictory, "Bin\\Menus\\Scripts\\victory.vmc", {"-5 REAL"}},
        {gameStateOptions, "Bin\\Menus\\Scripts\\optionsMenu.vmc", {"-5 REAL"}},
        {gameStateCheat, "Bin\\Menus\\Scripts\\cheat.vmc", {"-5 REAL"}},
        // The main menu lit OLD before play: the pointer's first move leaves it.
        {gameStateMenuMain, mainMenu, {"-6 OLD", "-5 REAL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        MenuPointingAtOld();
        StateSetCurrent(gameStatePlaying);
        TakeEvents();
        StateSetCurrent(c.screen);
        ASSERT_EQ(StateGetCurrent(), c.screen);
        int32_t display = 0;
        int32_t x = 0;
        int32_t y = 0;
        InputPointerGet(InputControlSetGetMenu(), display, x, y);
        EXPECT_EQ(display, game.display);
        EXPECT_EQ(x, width / 2);
        EXPECT_EQ(y, height / 2);
        Click();
        StateUpdate();
        EXPECT_EQ(PointerEvents(c.script), c.firstFrame);
        Click();
        StateUpdate();
        EXPECT_THAT(PointerEvents(c.script), ElementsAre("-3 REAL", "-4 REAL"));
    }
}

// Between menus the pointer goes on from where it was, and a screen's first
// frame still takes no click queued before it.
TEST_F(ScreenEntryTest, FromMenuToMenuThePointerStaysAndTheFirstFrameTakesNoClick) {
    MenuPointingAtOld();
    StateSetCurrent(gameStateOptions);
    TakeEvents();
    Click();
    StateUpdate();
    EXPECT_THAT(PointerEvents("Bin\\Menus\\Scripts\\optionsMenu.vmc"), ElementsAre("-5 OLD"));
    Click();
    StateUpdate();
    EXPECT_THAT(PointerEvents("Bin\\Menus\\Scripts\\optionsMenu.vmc"),
                ElementsAre("-3 OLD", "-4 OLD"));
}

} // namespace
