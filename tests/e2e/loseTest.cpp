// Losing: a screenshot from the menu, a hard game warped to the practice
// level, a carton picked up, the player standing until the hen wins.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/screenObjects.h"

#include <filesystem>

namespace {

class Lose : public Journey {};

TEST_F(Lose, Lose) {
    const std::string camera = ReadFromDisk("Bin\\Sounds\\camera.wav");
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(Shows("mainmenu", "HARD")) << run.log();
    ASSERT_TRUE(Press("l", camera)) << run.log();
    ASSERT_TRUE(
        eventually([&] { return std::filesystem::exists(Pictures() + "screenshot1.bmp"); }));

    ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "HARD", "briefing", "START"));
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    // The chat line's level word: straight to the practice level's briefing.
    ASSERT_TRUE(Press("t", ReadFromDisk("Bin\\Menus\\Scripts\\cheat.vmc"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(ChatType("warps 91"));
    ASSERT_TRUE(keyPress("Return"));
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Levels\\Level91\\Level.lev"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(StartLevel());

    // The screenshot's click survives the level's own sounds.
    ASSERT_TRUE(Press("l", camera, 2)) << run.log();
    // One step back onto the carton: the egg counter changes.
    screenRect eggs;
    ASSERT_TRUE(screenObjectRect("hud", "EGGS", eggs));
    const screenRect counter{eggs.left, eggs.top, 60, 28};
    const std::vector<uint32_t> before = Region(counter);
    ASSERT_TRUE(WalkUntil("s", [&] { return Region(counter) != before; }));
    // Standing there, the hen's eggs win.
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Sounds\\grunt player.wav"))) << run.log();
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Sounds\\defeated player.wav"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(Go("defeated", "TRY_AGAIN", "briefing", "BACK"));
    ASSERT_NO_FATAL_FAILURE(Go("briefing", "BACK", "mainmenu", "QUIT"));
    ASSERT_NO_FATAL_FAILURE(ClickObject("mainmenu", "QUIT"));
    EXPECT_EQ(run.wait(), 0) << run.errors();
}

} // namespace
