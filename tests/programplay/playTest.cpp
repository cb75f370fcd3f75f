// Play through the program: the player walks onto a carton, tosses an egg
// and opens the options with Escape; a quick click tosses in a slow game; a
// game that quits at once saves the default game controls.
#include "tests/programplay/playGame.h"

#include "tests/support/desktopInput.h"
#include "tests/support/levelWriter.h"
#include "tests/support/windowCloseRequest.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

const char* const mainMenu = "Bin\\Menus\\Scripts\\mainmenu.vmc";

class Play : public PlayGameTest {};

// The carton lies 4 cells ahead (1.33 s of walking) with a wall right
// behind it, so a walk held a little longer ends on it whatever the frame
// rate.
TEST_F(Play, WalkingOntoACartonTossingAndEscapeToTheOptions) {
    WriteScreen(mainMenu, ".routine AppPlayGame\n", "", "    push 1\n    callapp AppPlayGame\n");
    WriteScreen("Bin\\Menus\\Scripts\\briefing.vmc", ".routine AppDoneBriefing\n", "",
                "    callapp AppDoneBriefing\n");
    // The carton's flash turns the turning down to 37 percent.
    WriteScreen("Bin\\Hud\\hud.vmc", ".routine AppTurnSensitivitySet\n", "", "",
                "    jumpne [fb-1] 3 done\n    push 37\n    callapp AppTurnSensitivitySet\n");
    WriteScreen("Bin\\Menus\\Scripts\\optionsMenu.vmc", ".routine AppLevelSet\n", "",
                "    push 83\n    callapp AppLevelSet\n");
    WriteMarkerLevel(83);
    std::vector<std::string> xWalls(8, " ");
    xWalls.push_back(std::string(12, ' ') + "1");
    levelWriter()
        .section("properties")
        .pair("width", "25")
        .pair("height", "25")
        .grid("x walls", xWalls)
        .entity(1, 13, 13)
        .entity(3, 13, 9)
        .write(folders, 1);

    ASSERT_TRUE(StartGame()) << run.errors();
    ASSERT_TRUE(FocusGame()) << run.errors();
    ASSERT_TRUE(run.waitForLog("File \"Bin\\Hud\\hud.vmc\" read from disk.")) << run.log();
    ASSERT_TRUE(keyHold("w", 2000));
    // Held until the egg flies.
    ASSERT_TRUE(pointerMove(width / 2, height / 2));
    ASSERT_TRUE(xdotool("mousedown 1"));
    EXPECT_TRUE(run.waitForLog("File \"Bin\\Sounds\\egg whistle.wav\" read from disk."))
        << run.log();
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(keyPress("Escape"));
    EXPECT_TRUE(run.waitForLog(MarkerLine(83))) << run.log();
    ASSERT_TRUE(sendWindowCloseRequest(window));
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_THAT(run.settings(), HasSubstr("Action 3 Control 1=Mouse Left 37\r\n"));
    EXPECT_THAT(run.settings(), HasSubstr("Action 4 Control 1=Mouse Right 37\r\n"));
}

// At 20 frames a second a click's press and release reach the game between
// two passes, the button up again when the tick looks: the egg flies anyway.
TEST_F(Play, AQuickClickTossesAtTwentyFramesASecond) {
    WriteScreen(mainMenu, ".routine AppPlayGame\n", "", "    push 1\n    callapp AppPlayGame\n");
    WriteScreen("Bin\\Menus\\Scripts\\briefing.vmc", ".routine AppDoneBriefing\n", "",
                "    callapp AppDoneBriefing\n");
    WriteScreen("Bin\\Hud\\hud.vmc");
    WriteStartLevel();

    ASSERT_TRUE(StartGame({"-sleep", "50"})) << run.errors();
    ASSERT_TRUE(FocusGame()) << run.errors();
    ASSERT_TRUE(run.waitForLog("File \"Bin\\Hud\\hud.vmc\" read from disk.")) << run.log();
    ASSERT_TRUE(pointerMove(width / 2, height / 2));
    ASSERT_TRUE(xdotool("click 1"));
    EXPECT_TRUE(run.waitForLog("File \"Bin\\Sounds\\egg whistle.wav\" read from disk."))
        << run.log();
    ASSERT_TRUE(sendWindowCloseRequest(window));
    EXPECT_EQ(run.wait(), 0) << run.errors();
}

TEST_F(Play, AFreshStartThatQuitsSavesTheDefaultGameControls) {
    WriteScreen(mainMenu, ".routine AppQuitGame\n", "", "    callapp AppQuitGame\n");
    ASSERT_TRUE(StartGame()) << run.errors();
    EXPECT_EQ(run.wait(), 0) << run.errors();
    const std::string settings = run.settings();
    for (const char* line :
         {"[Input Control Set Game Controls]", "Action Count=11", "Action 1=Forward",
          "Action 1 Control 1=W 100", "Action 3 Control 1=Mouse Left 10", "Action 7=Toss Egg",
          "Action 7 Control 1=Mouse Left Button 100", "Action 11=Chat",
          "Action 11 Control 1=T 100"}) {
        EXPECT_THAT(settings, HasSubstr(std::string(line) + "\r\n")) << line;
    }
}

} // namespace
