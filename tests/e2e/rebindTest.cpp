// Rebinding as the player does it: two rows of the options screen clicked,
// then a key, which goes to the second row alone; the click on Back binds
// nothing; keys pressed on later visits, from the main menu and from play,
// with no row waiting bind nothing, and Escape goes back; settings.ini holds
// the bindings once the game has quit.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int32_t strafeLeftRow = 4;
constexpr int32_t strafeRightRow = 5;

class Rebind : public Journey {
  protected:
    // The pointer rests on the row until the row shows that it waits.
    void ClickRow(int32_t row) {
        const screenRect place = OptionsRow(row);
        ASSERT_NO_FATAL_FAILURE(
            PointerTo(place.left + place.width / 3, place.top + place.height / 2));
        ASSERT_TRUE(xdotool("click 1"));
        ASSERT_TRUE(eventually([&] { return OptionsRowWaits(row); }))
            << "row " << row << " takes no click";
    }
    // A key, and then a frame that has taken it: the one that draws the
    // pointer moved after the key, off every control.
    void KeyTaken(const std::string& key) {
        ASSERT_TRUE(keyPress(key));
        away = !away;
        const screenRect spot = Letterboxed({away ? 80 : 84, 620, 1, 1});
        ASSERT_NO_FATAL_FAILURE(PointerTo(spot.left, spot.top));
    }

    bool away = false;
};

TEST_F(Rebind, TwoRowsClickedThenAKey) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(Shows("mainmenu", "OPTIONS")) << run.log();
    ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "OPTIONS", "optionsMenu", "BACK"));
    ASSERT_NO_FATAL_FAILURE(ClickRow(strafeLeftRow));
    ASSERT_NO_FATAL_FAILURE(ClickRow(strafeRightRow));
    EXPECT_FALSE(OptionsRowWaits(strafeLeftRow)) << "two rows wait";
    const screenRect right = OptionsRow(strafeRightRow);
    const std::vector<uint32_t> waiting = Region(right);
    ASSERT_TRUE(keyPress("q"));
    ASSERT_TRUE(Changes(right, waiting)) << "Strafe Right shows no Q";
    EXPECT_FALSE(OptionsRowWaits(strafeRightRow));
    Shot("rebind-q");
    ASSERT_NO_FATAL_FAILURE(Go("optionsMenu", "BACK", "mainmenu", "PRACTICE"));

    // Again from the main menu: a key binds nothing, Escape goes back.
    ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "OPTIONS", "optionsMenu", "BACK"));
    ASSERT_NO_FATAL_FAILURE(KeyTaken("e"));
    ASSERT_TRUE(keyPress("Escape"));
    ASSERT_TRUE(ShowsWithPointerAside("mainmenu", "PRACTICE")) << run.log();

    // And from play, where Escape returns to the level.
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    ASSERT_TRUE(keyPress("Escape"));
    ASSERT_TRUE(Shows("optionsMenu", "RETURN")) << run.log();
    ASSERT_NO_FATAL_FAILURE(KeyTaken("e"));
    ASSERT_TRUE(keyPress("Escape"));
    ASSERT_TRUE(PlayShown()) << run.log();
    ASSERT_TRUE(keyPress("Escape"));
    ASSERT_TRUE(Shows("optionsMenu", "LEAVE")) << run.log();
    ASSERT_NO_FATAL_FAILURE(Go("optionsMenu", "LEAVE", "mainmenu", "QUIT"));
    ASSERT_NO_FATAL_FAILURE(ClickObject("mainmenu", "QUIT"));
    EXPECT_EQ(run.wait(), 0) << run.errors();

    const std::string settings = run.settings();
    for (const char* line :
         {"Action 5=Strafe Left\r\nAction 5 Controls=1\r\nAction 5 Control 1=A 100\r\n",
          "Action 6=Strafe Right\r\nAction 6 Controls=1\r\nAction 6 Control 1=Q 100\r\n",
          "Action 7=Toss Egg\r\nAction 7 Controls=1\r\nAction 7 Control 1=Mouse Left Button "
          "100\r\n"}) {
        EXPECT_THAT(settings, HasSubstr(line));
    }
    EXPECT_THAT(settings, Not(HasSubstr("=E 100"))) << settings;
}

} // namespace
