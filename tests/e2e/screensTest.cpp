// The options screen at three screen setups, each on an X server of that size
// alone: the game starts in a window on whatever the server lists, takes the
// server's size from the mode list (and full screen where it asks), and there
// every slider drags to its end and a control rebinds, with the list and the
// sliders each where the letterbox puts them and neither over the other.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/launcherScreen.h"
#include "tests/support/screenObjects.h"

#include <gmock/gmock.h>

#include <regex>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const caption = "Zorph V: Kelvaroon";

// The screens' logical height.
constexpr int32_t screenHeight = 768;
// The slider track's travel: its width less the thumb's.
constexpr int32_t thumbTravel = 224 - 20;
constexpr uint32_t thumbGold = 0xF2B632;
// The frame of the list's selected cell.
constexpr uint32_t selectedGold = 0xBE953A;
// The action list's row of "Toss Egg".
constexpr int32_t tossEggRow = 6;

class Screens : public Journey {
  protected:
    static screenRect Object(const std::string& name) {
        screenRect rect;
        EXPECT_TRUE(screenObjectRect("optionsMenu", name, rect)) << name;
        return rect;
    }
    // The window of that size, and the focus on it.
    void TakeWindow(int32_t width, int32_t height) {
        ASSERT_NE(window = shownWindow(caption, width, height), 0u);
        ASSERT_TRUE(windowRect(window, area));
        ASSERT_TRUE(focusWindow(window));
    }
    // The server's size as a window, from the mode list, and full screen
    // when asked for; the window is found again at each change.
    void TakeServerSize(bool nextMode, bool fullScreen) {
        if (nextMode) {
            ASSERT_NO_FATAL_FAILURE(ClickObject("optionsMenu", "NEXT_MODE"));
            ASSERT_TRUE(eventually([&] {
                return shownWindow(caption, server.width, server.height) != 0;
            })) << run.log();
            ASSERT_NO_FATAL_FAILURE(TakeWindow(server.width, server.height));
        }
        ASSERT_NO_FATAL_FAILURE(ThumbsWhole());
        if (fullScreen) {
            const screenRect value = Letterboxed(
                {Object("FULLSCREENVALUE").left, Object("FULLSCREENVALUE").top, 60, 28});
            const std::vector<uint32_t> off = Region(value);
            const screenRect button = Letterboxed(Object("FULL_SCREEN"));
            ClickAt(button.left + button.width / 2, button.top + button.height / 2);
            ASSERT_TRUE(Changes(value, off)) << run.log();
            ASSERT_NO_FATAL_FAILURE(TakeWindow(server.width, server.height));
            EXPECT_EQ(area.left, 0);
            EXPECT_EQ(area.top, 0);
        }
    }
    // The inside of a slider's thumb at a position of its travel (lower half:
    // the upper one is lit).
    screenRect Thumb(const std::string& slider, int32_t position) const {
        const screenRect track = Object(slider);
        return Letterboxed({track.left + position + 4, track.top + 14, 10, 9});
    }
    // Where the thumb stands on its travel (as the volumes and the turning
    // speed start), read from the screen; -1 when it shows nowhere whole.
    int32_t ThumbPosition(const std::string& slider) const {
        for (int32_t position = 0; position <= thumbTravel; ++position) {
            if (ShowsColour(Thumb(slider, position), thumbGold)) {
                return position;
            }
        }
        return -1;
    }
    // Each thumb shows whole where its value puts it: nothing is drawn over it.
    void ThumbsWhole() {
        for (const std::pair<const char*, int32_t>& start :
             {std::pair{"MUSIC", 100}, std::pair{"SOUND", 100}, std::pair{"VOICE", 100},
              std::pair{"TURN", 10}}) {
            const screenRect thumb = Thumb(start.first, thumbTravel * start.second / 100);
            EXPECT_TRUE(eventually([&] { return ShowsColour(thumb, thumbGold); })) << start.first;
        }
    }
    // A place of the panel where no control lies.
    void PointerAway() {
        const screenRect away = Letterboxed({80, 620, 1, 1});
        PointerTo(away.left, away.top);
    }
    // Drags the thumb from where it stands past the left end of its track.
    void DragToZero(const std::string& slider) {
        const int32_t position = ThumbPosition(slider);
        ASSERT_GE(position, 0) << slider;
        const screenRect end = Thumb(slider, position);
        const int32_t x = end.left + end.width / 2;
        const int32_t y = end.top + end.height / 2;
        ASSERT_NO_FATAL_FAILURE(PointerTo(x, y));
        ASSERT_TRUE(xdotool("mousedown 1"));
        // Still on the thumb: the frame that shows the pointer there took the press.
        ASSERT_NO_FATAL_FAILURE(PointerTo(x - 1, y));
        ASSERT_NO_FATAL_FAILURE(PointerTo(Letterboxed(Object(slider)).left - 60, y));
        EXPECT_TRUE(eventually([&] { return ShowsColour(Thumb(slider, 0), thumbGold); })) << slider;
        ASSERT_TRUE(xdotool("mouseup 1"));
        ASSERT_NO_FATAL_FAILURE(PointerAway());
    }
    // The list's place on the screen: the camera's view, which counts its
    // top from the screen's bottom edge.
    static screenRect ListView() {
        const screenRect view = Object("CONTROLS");
        return {view.left, screenHeight - view.top - view.height, view.width, view.height};
    }
    void Rebind(int32_t row, const std::string& key) {
        const screenRect place = OptionsRow(row);
        ASSERT_NO_FATAL_FAILURE(
            PointerTo(place.left + place.width / 3, place.top + place.height / 2));
        ASSERT_TRUE(xdotool("click 1"));
        // The list takes the release where a frame reads the pointer: it stays
        // on the row until the row shows itself selected, waiting for a key.
        ASSERT_TRUE(eventually([&] { return ShowsColour(OptionsRowFrame(row), selectedGold); }))
            << "row " << row << " takes no click";
        ASSERT_NO_FATAL_FAILURE(PointerAway());
        const std::vector<uint32_t> before = Region(place);
        ASSERT_TRUE(keyPress(key));
        ASSERT_TRUE(Changes(place, before)) << "row " << row << " shows no " << key;
    }

    // The journey: Options, the server's size, every slider to 0, Chat to Y.
    void Visit(int32_t width, int32_t height, bool nextMode, bool fullScreen,
               const std::string& shot) {
        server = {0, 0, width, height};
        ASSERT_NO_FATAL_FAILURE(Launch());
        // The launcher stands centred on whatever screen; Play is 128, 228 into it.
        screenRect launcherRect;
        ASSERT_TRUE(windowRect(launcher, launcherRect));
        EXPECT_EQ(launcherRect.left, (width - launcherRect.width) / 2);
        ASSERT_TRUE(pointerClick(launcherRect.left + 128, launcherRect.top + 228));
        ASSERT_NE(window = gameWindowShown(1024, 768), 0u) << run.log();
        ASSERT_NO_FATAL_FAILURE(TakeWindow(1024, 768));
        ASSERT_TRUE(Shows("mainmenu", "OPTIONS")) << run.log();
        ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "OPTIONS", "optionsMenu", "BACK"));
        ASSERT_NO_FATAL_FAILURE(TakeServerSize(nextMode, fullScreen));
        // Toss Egg lit under the pointer, and dark once it is on Full screen.
        const screenRect toss = OptionsRow(tossEggRow);
        ASSERT_NO_FATAL_FAILURE(PointerTo(toss.left + toss.width / 3, toss.top + toss.height / 2));
        EXPECT_TRUE(OptionsRowLit(tossEggRow));
        const screenRect button = Centre("optionsMenu", "FULL_SCREEN");
        ASSERT_NO_FATAL_FAILURE(PointerTo(button.left, button.top));
        EXPECT_FALSE(OptionsRowLit(tossEggRow)) << "lit with the pointer on Full screen";
        ASSERT_NO_FATAL_FAILURE(PointerAway());
        Shot(shot);

        const screenRect list = Letterboxed(ListView());
        const std::vector<uint32_t> listBefore = Region(list);
        for (const char* slider : {"MUSIC", "SOUND", "VOICE", "TURN"}) {
            ASSERT_NO_FATAL_FAILURE(DragToZero(slider));
        }
        Shot(shot + "-dragged");
        EXPECT_EQ(Region(list) == listBefore, true) << "a drag reached the list";
        // The action list's last row, "Chat".
        ASSERT_NO_FATAL_FAILURE(Rebind(10, "y"));
        for (const char* slider : {"MUSIC", "SOUND", "VOICE", "TURN"}) {
            EXPECT_TRUE(ShowsColour(Thumb(slider, 0), thumbGold))
                << slider << " moved with the list";
        }
        Shot(shot + "-changed");
        run.terminate();
        EXPECT_EQ(run.wait(), 0) << run.errors();

        const std::string settings = run.settings();
        for (const std::string& line :
             {"Width=" + std::to_string(width) + "\r\n",
              "Height=" + std::to_string(height) + "\r\n",
              std::string(fullScreen ? "Fullscreen=Yes\r\n" : "Fullscreen=No\r\n"),
              std::string("Music Volume=0\r\n"), std::string("Sound Volume=0\r\n"),
              std::string("Voice Volume=0\r\n"), std::string("Action 11 Control 1=Y 100\r\n")}) {
            EXPECT_THAT(settings, HasSubstr(line));
        }
        // The turning slider sets both turns' percent; the rows above Chat keep their keys.
        EXPECT_TRUE(std::regex_search(settings, std::regex("Action 3 Control 1=[^\r]* 0\r\n")))
            << settings;
        EXPECT_THAT(settings, HasSubstr("Action 2 Control 1=S 100\r\n"));
        EXPECT_THAT(run.log(), Not(HasSubstr("Error: "))) << run.log();
    }

    screenRect server;
};

TEST_F(Screens, At1024By768FullScreen) { Visit(1024, 768, false, true, "screens-1024x768"); }

// The server lists 1280 x 1024 alone: the game starts in a 1024 x 768 window.
TEST_F(Screens, At1280By1024FullScreen) {
    Visit(1280, 1024, true, true, "screens-1280x1024");
    EXPECT_THAT(run.log(), Not(HasSubstr("Unable to find suitable display mode")));
}

TEST_F(Screens, At1920By1080Windowed) { Visit(1920, 1080, true, false, "screens-1920x1080"); }

} // namespace
