// The screens made for 1024 x 768 at other sizes, each on an X server of that
// size alone, the game started there by its settings: the HUD's parts all
// placed by the letterbox, the pause dim and the chat strip over the whole
// window, read from the pixels of a practice level; and the launcher's
// question on a screen narrower than its longest line.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace {

using ::testing::HasSubstr;

const char* const caption = "Zorph V: Kelvaroon";

const char* const accelerationQuestion =
    "Your system does not have hardware acceleration for OpenGL.  Zorph V: Kelvaroon can be run "
    "but at reduced performance levels.\r\n\r\nYou may be able to correct this by updating your "
    "video drivers from your vendor's website.\r\n\r\nWould you like to run Zorph V: Kelvaroon "
    "anyway?";

// The chat strip's colour (drawn at 200 of 255).
constexpr uint32_t stripBlue = 0x1B2A4A;
constexpr uint32_t heartRed = 0xE84040;
constexpr uint32_t cream = 0xF4EBD0;
constexpr uint32_t headingGold = 0xF2B632;

int32_t channel(uint32_t colour, int shift) { return int32_t(colour >> shift & 0xFFu); }

bool near(uint32_t a, uint32_t b, int32_t within) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(channel(a, shift) - channel(b, shift)) > within) {
            return false;
        }
    }
    return true;
}

// The map's light blue frame, blended with its dark inside by the filter;
// nothing of the level or the HUD is that blue.
bool mapFrameBlue(uint32_t c) { return channel(c, 0) > channel(c, 16) + 40 && channel(c, 0) > 110; }

// The colour over `under` at alpha / 255, as the game blends.
uint32_t blended(uint32_t colour, int32_t alpha, uint32_t under) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t c =
            (channel(colour, shift) * alpha + channel(under, shift) * (255 - alpha)) / 255;
        out |= uint32_t(c) << shift;
    }
    return out;
}

class Sizes : public Journey {
  protected:
    // The launcher stands centred on whatever screen; Play is 128, 228 into it.
    void LaunchAndPlay() {
        ASSERT_NO_FATAL_FAILURE(Launch());
        screenRect launcherRect;
        ASSERT_TRUE(windowRect(launcher, launcherRect));
        ASSERT_TRUE(pointerClick(launcherRect.left + 128, launcherRect.top + 228));
    }
    // The game at the server's size from its settings, on the main menu.
    void Start(int32_t width, int32_t height, bool fullScreen) {
        folders.writeFile(folders.programFolder() + "settings.ini",
                          "[Video]\r\nWidth=" + std::to_string(width) +
                              "\r\nHeight=" + std::to_string(height) +
                              "\r\nBPP=32\r\nFullscreen=" + (fullScreen ? "Yes" : "No") + "\r\n");
        ASSERT_NO_FATAL_FAILURE(LaunchAndPlay());
        ASSERT_TRUE(eventually([&] { return (window = shownWindow(caption, width, height)) != 0; }))
            << run.log();
        ASSERT_TRUE(windowRect(window, area));
        ASSERT_TRUE(focusWindow(window));
        EXPECT_THAT(run.errors(), HasSubstr(accelerationQuestion)) << "the system's own words";
    }
    // Practice from the main menu, each screen waited for by its script's
    // first read; play shows its heart where the letterbox puts it.
    void StartPractice() {
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\mainmenu.vmc")));
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("mainmenu", "PRACTICE"));
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\briefing.vmc")));
        ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("briefing", "START"));
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Hud\\hud.vmc")));
        PointerAside();
        // The heart's left lobe, 11, 12 into its icon.
        const screenRect heart = Letterboxed({28 + 9, 708 + 10, 4, 4});
        ASSERT_TRUE(eventually([&] { return ShowsColour(heart, heartRed); })) << run.log();
    }
    uint32_t Pixel(int32_t x, int32_t y) const { return Region({x, y, 1, 1}).front(); }

    // The first and last point of the line that show the map's frame; -1
    // for none.
    static std::pair<int32_t, int32_t> FrameSpan(const std::vector<uint32_t>& line) {
        std::pair<int32_t, int32_t> span{-1, -1};
        for (int32_t k = 0; k < int32_t(line.size()); ++k) {
            if (mapFrameBlue(line[size_t(k)])) {
                span = {span.first < 0 ? k : span.first, k};
            }
        }
        return span;
    }
    // The map (128 units square at 886, 10) lies where the letterbox puts
    // it, as the counters do: its frame found along its middle row and its
    // middle column.
    void MapPlaced() {
        const screenRect map = Letterboxed({886, 10, 128, 128});
        const int32_t row = map.top + map.height / 2;
        const int32_t column = map.left + map.width / 2;
        const auto across = FrameSpan(Region({0, row, area.width, 1}));
        const auto down = FrameSpan(Region({column, 0, 1, area.height / 2}));
        std::printf("map frame at %d..%d of row %d and %d..%d of column %d, letterbox %d..%d, "
                    "%d..%d\n",
                    across.first, across.second, row, down.first, down.second, column, map.left,
                    map.left + map.width - 1, map.top, map.top + map.height - 1);
        EXPECT_NEAR(across.first, map.left, 2) << "the map's left edge";
        EXPECT_NEAR(across.second, map.left + map.width - 1, 2) << "the map's right edge";
        EXPECT_NEAR(down.first, map.top, 2) << "the map's top edge";
        EXPECT_NEAR(down.second, map.top + map.height - 1, 2) << "the map's bottom edge";
    }
    // The hand goes on to the window's bottom edge: just below the screen's
    // bottom and at the window's bottom it shows what it shows just above.
    void HandToTheBottom() {
        const int32_t column = Letterboxed({880 + 64, 0, 1, 1}).left;
        const int32_t edge = Letterboxed({0, 768, 1, 1}).top;
        const uint32_t above = Pixel(column, edge - 6);
        const uint32_t below = Pixel(column, std::min(edge + 6, area.height - 1));
        const uint32_t bottom = Pixel(column, area.height - 1);
        std::printf("hand at column %d: row %d %06X, row %d %06X, row %d %06X\n", column, edge - 6,
                    above, std::min(edge + 6, area.height - 1), below, area.height - 1, bottom);
        EXPECT_TRUE(near(below, above, 40)) << std::hex << above << " above, " << below << " below";
        EXPECT_TRUE(near(bottom, above, 48)) << std::hex << above << " above, " << bottom;
    }
    // Points of the window beyond the letterbox where there is one, else
    // at its edges, all on the ceiling: a hen halted by the cheat still
    // steps in place and throws eggs along the floor.
    std::vector<std::pair<int32_t, int32_t>> OutsidePoints() const {
        const screenRect screen = Letterboxed({0, 0, 1024, 768});
        return {{screen.left / 2, area.height / 12},
                {area.width - 1 - screen.left / 2, area.height / 12},
                {area.width / 2, screen.top / 2},
                {area.width / 12, screen.top / 2}};
    }
    // Whether the rectangle shows a text of that colour: the cores of its
    // letters in the colour itself, which the level (a white hen walking by
    // behind) does not hit exactly.
    bool Holds(const screenRect& rect, uint32_t colour) const {
        const std::vector<uint32_t> shown = Region(rect);
        return std::count(shown.begin(), shown.end(), colour) >= 20;
    }
    // Pause dims every point, bars and bands too; pausing again ends it.
    void PauseDimsTheWindow() {
        std::vector<uint32_t> bright;
        for (const auto& [x, y] : OutsidePoints()) {
            bright.push_back(Pixel(x, y));
        }
        ASSERT_TRUE(keyPress("p"));
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\Paused.vmc")));
        // The heading shows once the screen is drawn.
        const screenRect heading = Letterboxed({440, 300, 200, 48});
        ASSERT_TRUE(eventually([&] { return Holds(heading, headingGold); }));
        size_t k = 0;
        for (const auto& [x, y] : OutsidePoints()) {
            const uint32_t dim = Pixel(x, y);
            std::printf("pause at %d, %d: %06X to %06X\n", x, y, bright[k], dim);
            EXPECT_TRUE(near(dim, blended(0, 150, bright[k]), 8))
                << x << ", " << y << ": " << std::hex << bright[k] << " to " << dim;
            ++k;
        }
        Shot("sizes-paused-" + std::to_string(area.width));
        ASSERT_TRUE(keyPress("p"));
        ASSERT_TRUE(eventually([&] { return !Holds(heading, headingGold); }));
    }
    // The chat strip runs from the window's left edge to its right one and
    // says how to leave; Enter leaves.
    void ChatStripAcross() {
        const screenRect strip = Letterboxed({0, 592, 1024, 44});
        const int32_t row = strip.top + strip.height / 2;
        // At the window's sides, off the corridor where the hen walks.
        const std::vector<int32_t> columns{1, area.width - 2};
        std::vector<uint32_t> before;
        for (int32_t x : columns) {
            before.push_back(Pixel(x, row));
        }
        ASSERT_TRUE(keyPress("t"));
        ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\cheat.vmc")));
        const screenRect leave = Letterboxed({700, 600, 300, 30});
        ASSERT_TRUE(eventually([&] { return Holds(leave, cream); })) << "no way out shown";
        for (size_t k = 0; k < columns.size(); ++k) {
            const uint32_t shown = Pixel(columns[k], row);
            std::printf("strip at %d, %d: %06X to %06X\n", columns[k], row, before[k], shown);
            EXPECT_TRUE(near(shown, blended(stripBlue, 200, before[k]), 8))
                << columns[k] << ": " << std::hex << before[k] << " to " << shown;
        }
        Shot("sizes-chat-" + std::to_string(area.width));
        // The hen stops where it stands, so that what lies behind the pause
        // dim stays as it was.
        const screenRect line = Letterboxed({96, 604, 600, 28});
        for (const char* key : {"p", "l", "u", "m", "b", "s"}) {
            const std::vector<uint32_t> typed = Region(line);
            ASSERT_TRUE(keyPress(key));
            ASSERT_TRUE(Changes(line, typed)) << "the chat line shows no " << key;
        }
        ASSERT_TRUE(keyPress("Return"));
        ASSERT_TRUE(eventually([&] { return !Holds(leave, cream); }))
            << "Enter leaves the chat line";
    }

    void Visit(int32_t width, int32_t height, bool fullScreen) {
        ASSERT_NO_FATAL_FAILURE(Start(width, height, fullScreen));
        ASSERT_NO_FATAL_FAILURE(StartPractice());
        Shot("sizes-play-" + std::to_string(width));
        ASSERT_NO_FATAL_FAILURE(ChatStripAcross());
        MapPlaced();
        HandToTheBottom();
        ASSERT_NO_FATAL_FAILURE(PauseDimsTheWindow());
        run.terminate();
        EXPECT_EQ(run.wait(), 0) << run.errors();
    }
};

TEST_F(Sizes, At1024By768FullScreen) { Visit(1024, 768, true); }

TEST_F(Sizes, At1280By1024FullScreen) { Visit(1280, 1024, true); }

TEST_F(Sizes, At1920By1080Windowed) { Visit(1920, 1080, false); }

// The system's box sizes itself to its longest line and centres on the
// screen: unbroken, the question is 912 pixels wide and starts off the
// left edge of an 800 pixel screen.
TEST_F(Sizes, At800By600TheQuestionFits) {
    run.setEnvironment("ZUK_MESSAGEBOX_ANSWER", "");
    ASSERT_NO_FATAL_FAILURE(LaunchAndPlay());
    unsigned long box = 0;
    screenRect rect;
    ASSERT_TRUE(eventually([&] { return messageBoxShown(caption, box, rect); }));
    Shot("sizes-question-800");
    std::printf("question box %dx%d at %d, %d\n", rect.width, rect.height, rect.left, rect.top);
    EXPECT_GE(rect.left, 0);
    EXPECT_LE(rect.left + rect.width, 800);
    // Its lines broken: taller than the three lines and the buttons it had.
    EXPECT_GT(rect.height, 157);
    // No (the box's escape button): the game does not start.
    ASSERT_TRUE(focusWindow(box));
    ASSERT_TRUE(keyPress("Escape"));
    ASSERT_TRUE(eventually([&] { return !messageBoxShown(caption, box, rect); }));
    run.terminate();
    EXPECT_EQ(run.wait(), 0) << run.errors();
}

} // namespace
