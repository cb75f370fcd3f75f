// The chat line typed fast in a slow game: at 10 frames a second every key
// typed 20 a second, the first one right after T, reaches the line in order,
// and T itself is not typed into it.
#include "tests/programplay/playGame.h"

#include "tests/support/desktopInput.h"
#include "tests/support/windowCloseRequest.h"

namespace {

class Typing : public PlayGameTest {};

// Level 7 is a marker level: its error line shows that "WARPS 7" was typed
// whole, without a T before it.
TEST_F(Typing, KeysTypedTwentyASecondRightAfterTReachTheLineAtTenFrames) {
    WriteScreen("Bin\\Menus\\Scripts\\mainmenu.vmc", ".routine AppPlayGame\n", "",
                "    push 1\n    callapp AppPlayGame\n");
    WriteScreen("Bin\\Menus\\Scripts\\briefing.vmc", ".routine AppDoneBriefing\n", "", "",
                "    jumpne [fb-1] 16 done\n    callapp AppDoneBriefing\n");
    WriteScreen("Bin\\Menus\\Scripts\\cheat.vmc", ".routine AppCheatGetText\n", "", "",
                "    jumpne [fb-1] 15 done\n    push \"\"\n    callapp AppCheatGetText\n    pop\n");
    WriteScreen("Bin\\Hud\\hud.vmc");
    WriteStartLevel();
    WriteMarkerLevel(7);

    ASSERT_TRUE(StartGame({"-sleep", "100"})) << run.errors();
    ASSERT_TRUE(FocusGame()) << run.errors();
    ASSERT_TRUE(run.waitForLog("File \"Bin\\Hud\\hud.vmc\" read from disk.")) << run.log();
    ASSERT_TRUE(xdotool("type --delay 50 'twarps 7'"));
    ASSERT_TRUE(keyPress("Return"));
    EXPECT_TRUE(run.waitForLog(MarkerLine(7))) << run.log();
    ASSERT_TRUE(sendWindowCloseRequest(window));
    EXPECT_EQ(run.wait(), 0) << run.errors();
}

} // namespace
