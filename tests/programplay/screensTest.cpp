// The game's screens through the program: a main menu without its script
// ends the game with the fatal-error box, and a main-menu script's
// rectangle shows on screen.
#include "tests/programplay/playGame.h"

#include "tests/support/screenPixels.h"
#include "tests/support/windowCloseRequest.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

class Screens : public PlayGameTest {};

// SetUp leaves the main menu's script out, which is the whole set-up here. FocusGame is not
// called, as the test needs no render window.
TEST_F(Screens, WithoutTheMainMenuScriptPlayEndsWithTheFatalBox) {
    ASSERT_TRUE(StartGame()) << run.errors();
    // The game ends without a close request, and the fatal end still gives exit code 0.
    EXPECT_EQ(run.wait(), 0) << run.errors();
    // The loader's line names the file and the menu's line names the state that needed it; both
    // have to be logged.
    EXPECT_THAT(run.log(), HasSubstr("Error: ScriptFileLoad - Unable to open script file "
                                     "\"Bin\\Menus\\Scripts\\mainmenu.vmc\".\r\n"));
    EXPECT_THAT(
        run.log(),
        HasSubstr("Error: AppStateMenuMainEnter - Unable to load script for main menu.\r\n"));
    EXPECT_THAT(run.errors(), HasSubstr("Zorph V: Kelvaroon: A fatal error has occurred.  Please "
                                        "consult the file results.log for details."));
}

// The panel covers x 300 to 700 and y 200 to 500. The probes lie 10 pixels inside two opposite
// corners and 10 pixels outside the left and bottom edges, so a shifted or scaled picture fails.
TEST_F(Screens, AMainMenuScriptsRectangleShowsOnScreen) {
    WriteScreen(
        "Bin\\Menus\\Scripts\\mainmenu.vmc", "",
        ".object color PANEL display 1\n    left 300\n    top 200\n    width 400\n"
        "    height 300\n    color 0xFF0000\n    alpha 255\n    visible 1\n    enabled 0\n.end\n");
    ASSERT_TRUE(StartGame()) << run.errors();
    ASSERT_TRUE(FocusGame()) << run.errors();
    screenRect rect;
    ASSERT_TRUE(windowRect(window, rect));
    auto shown = [&](int32_t x, int32_t y) {
        // 1 is neither the red nor the black compared below, so a read that leaves it untouched
        // cannot pass for either.
        uint32_t colour = 1;
        screenPixel(rect.left + x, rect.top + y, colour);
        return colour;
    };
    // Waits for the menu to be drawn; the probes after it read just once and depend on this wait.
    EXPECT_TRUE(eventually([&] { return shown(500, 350) == 0xFF0000u; })) << shown(500, 350);
    EXPECT_EQ(shown(310, 210), 0xFF0000u);
    EXPECT_EQ(shown(690, 490), 0xFF0000u);
    EXPECT_EQ(shown(290, 350), 0u);
    EXPECT_EQ(shown(500, 510), 0u);
    ASSERT_TRUE(sendWindowCloseRequest(window));
    EXPECT_EQ(run.wait(), 0) << run.errors();
}

} // namespace
