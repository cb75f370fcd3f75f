// The order of each screen's frame seen on screen: the menu screens draw
// after their scripts ran, so a change shows in the same frame; the others
// draw first and show it one frame later.
#include "tests/states/statesFixture.h"

#include "framework/zukState.h"

namespace {

// A black rectangle over the whole screen that turns red at the script's
// first tick, which its first update gives.
const char* const rectangle =
    ".object color RECT display 1\n    left 0\n    top 0\n    width 640\n    height 480\n"
    "    color 0\n    alpha 255\n    visible 1\n    enabled 0\n.end\n";
const char* const redOnTick = "    jumpne [fb-1] -1 done\n"
                              "    setproperty RECT color 0xFF0000\n"
                              "done:\n";

} // namespace

TEST_F(StatesTest, MenuScreensShowAScriptChangeInTheirFrameTheOthersOneLater) {
    WriteGame();
    struct frameCase {
        gameState state;
        const char* script;
        bool sameFrame;
    };
    // Playing comes last: the screens of play draw the HUD too.
    const frameCase cases[] = {
        {gameStateBriefing, "Bin\\Menus\\Scripts\\briefing.vmc", false},
        {gameStateMenuMain, "Bin\\Menus\\Scripts\\mainmenu.vmc", true},
        {gameStateOptions, "Bin\\Menus\\Scripts\\optionsMenu.vmc", true},
        {gameStateCheat, "Bin\\Menus\\Scripts\\cheat.vmc", false},
        {gameStateDefeated, "Bin\\Menus\\Scripts\\defeated.vmc", false},
        {gameStateVictory, "Bin\\Menus\\Scripts\\victory.vmc", false},
        {gameStatePaused, "Bin\\Menus\\Scripts\\Paused.vmc", true},
        {gameStatePlaying, "Bin\\Hud\\hud.vmc", false},
    };
    for (const frameCase& c : cases) {
        WriteScript(c.script, rectangle, redOnTick);
    }
    for (const frameCase& c : cases) {
        SCOPED_TRACE(c.script);
        StateSetCurrent(c.state);
        ASSERT_EQ(StateGetCurrent(), c.state);
        StateUpdate();
        EXPECT_EQ(Pixel(width / 2, height / 2), c.sameFrame ? 0xFF0000u : 0u);
        StateUpdate();
        EXPECT_EQ(Pixel(width / 2, height / 2), 0xFF0000u);
    }
}
