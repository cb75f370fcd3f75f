// Monitors and modes from a scripted mode source: insertion order, distinct
// lists, lookups and texts, the messages of every switch and restore result,
// full screen, the reset protocol, and the desktop restored at unit end.
#include "tests/graphics/graphicsFixture.h"

#include "framework/zukGraphicsTables.h"

#include <utility>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the fake system reports and answers.
struct scriptedSystem {
    // The outer index is the monitor, and the inner one is the mode number under which the system
    // reports the mode.
    std::vector<std::vector<PlatformDisplayMode>> monitors;
    // The desktop's own mode of each monitor.
    std::vector<PlatformDisplayMode> desktops;
    int32_t setModeResult = PlatformDisplayChangeSuccessful;
    int32_t restoreResult = PlatformDisplayChangeSuccessful;
    // The monitor and mode number of each switch asked for, in order, including those that were
    // refused.
    std::vector<std::pair<int32_t, int32_t>> switches;
    int32_t restores = 0;
};

// Shared by the whole file because the source's functions capture nothing and can reach only
// globals.
scriptedSystem script;

// Stands in for the system's display calls. Modes and desktops are answered from the script, while
// switches and restores are only recorded and answered with the scripted result, so no real screen
// changes.
const PlatformMonitorSource scriptedSource = {
    [] { return static_cast<int32_t>(script.monitors.size()); },
    [](int32_t monitor, int32_t number, PlatformDisplayMode& mode) {
        // The monitor is checked before it is used as an index, and a negative one becomes huge in
        // the cast and fails too. False for a number past the end tells the caller that the list
        // is over.
        if (static_cast<size_t>(monitor) >= script.monitors.size() || number < 0 ||
            static_cast<size_t>(number) >= script.monitors[monitor].size()) {
            return false;
        }
        mode = script.monitors[monitor][number];
        return true;
    },
    [](int32_t monitor, int32_t number) {
        script.switches.emplace_back(monitor, number);
        return script.setModeResult;
    },
    [] {
        script.restores++;
        return script.restoreResult;
    },
    [](std::vector<PlatformDisplayMode>& modes) {
        modes.clear();
        return true;
    },
    [](int32_t monitor, PlatformDisplayMode& mode) {
        // Tests that script no desktop modes get false here, as if the system could not tell.
        if (static_cast<size_t>(monitor) >= script.desktops.size()) {
            return false;
        }
        mode = script.desktops[monitor];
        return true;
    },
};

// Width, height, bits and mode number of each entry.
using modeList = std::vector<std::vector<int32_t>>;

// Turns modes into plain numbers that gmock can compare and print. The mode number is included
// because GraphicsModeEqual ignores it, and the tests must tell variants of the same size and
// depth apart.
modeList listOf(const std::vector<graphicsMode>& modes) {
    modeList result;
    for (const graphicsMode& m : modes) {
        result.push_back({m.width, m.height, m.bitsPerPixel, m.modeNumber});
    }
    return result;
}

// Runs the monitor code against the script instead of the real screens. Start can be called again
// within a test once StopUnits has run, and each call begins with a fresh script.
class Monitors : public GraphicsTest {
  protected:
    void Start(std::vector<std::vector<PlatformDisplayMode>> monitors) {
        // The script is filled and the source installed before the units start, because the modes
        // are enumerated then. Answers that a test wants to change have to be set after Start,
        // which would otherwise reset them.
        script = scriptedSystem{};
        script.monitors = std::move(monitors);
        PlatformMonitorSetSource(&scriptedSource);
        StartUnits();
    }
    // An index past the end throws from at() and fails the test instead of reading beyond the
    // list.
    const graphicsMonitor& monitor(size_t i) { return GraphicsTables().monitors.at(i); }
    // One monitor with room for any window, offering the game's two window sizes.
    void StartWithWindowSizes(std::vector<PlatformDisplayMode> reported) {
        Start({std::move(reported)});
        // Larger than both window sizes in width and height, so neither is left out for lack of
        // room.
        const PlatformRect usable{0, 0, 4096, 4096};
        PlatformMonitorSetUsableBounds(&usable);
        GraphicsMonitorAddWindowSize(0, 1024, 768, 32);
        GraphicsMonitorAddWindowSize(0, 800, 600, 32);
    }
};

TEST_F(Monitors, ModesAreInsertedByThreeScansInTheOrderReported) {
    struct orderCase {
        const char* what;
        std::vector<PlatformDisplayMode> reported;
        // Keeps the refresh rate variants of a mode, each with its own number.
        modeList all;
        // Holds one entry per size and depth, the first of its variants in the full list.
        modeList distinct;
    };
    // The expected lists fit a position that moves on past smaller widths, then smaller heights,
    // then fewer bits, and never goes back. In the first case 640 x 480 x 32 stops before 800 x
    // 600 x 16 on width and height, then passes its 16 bits and lands second. An equal mode stops
    // the scan as well, so a later variant goes in front: in the second case number 1 stands
    // before number 0. A width of -1 counts as 4294967295 and so passes the minimum that 639
    // fails.
    const orderCase cases[] = {
        {"the scans are not a strict sort",
         {{800, 600, 16, 60}, {640, 480, 32, 60}, {1024, 768, 16, 60}},
         {{800, 600, 16, 0}, {640, 480, 32, 1}, {1024, 768, 16, 2}},
         {{800, 600, 16, 0}, {640, 480, 32, 1}, {1024, 768, 16, 2}}},
        {"resolution by resolution, depths and refresh rates ascending, ends sorted",
         {{640, 480, 16, 60},
          {640, 480, 16, 75},
          {640, 480, 32, 60},
          {800, 600, 16, 60},
          {800, 600, 32, 60},
          {800, 600, 32, 75}},
         {{640, 480, 16, 1},
          {640, 480, 16, 0},
          {640, 480, 32, 2},
          {800, 600, 16, 3},
          {800, 600, 32, 5},
          {800, 600, 32, 4}},
         {{640, 480, 16, 1}, {640, 480, 32, 2}, {800, 600, 16, 3}, {800, 600, 32, 5}}},
        {"rejected modes use up their numbers; a later variant goes first",
         {{1024, 768, 8, 60},
          {320, 200, 32, 60},
          {639, 480, 32, 60},
          {640, 479, 32, 60},
          {800, 600, 15, 60},
          {1024, 768, 32, 60},
          {1024, 768, 32, 75}},
         {{1024, 768, 32, 6}, {1024, 768, 32, 5}},
         {{1024, 768, 32, 6}}},
        {"descending order is reversed",
         {{1024, 768, 32, 60}, {800, 600, 32, 60}, {640, 480, 32, 60}},
         {{640, 480, 32, 2}, {800, 600, 32, 1}, {1024, 768, 32, 0}},
         {{640, 480, 32, 2}, {800, 600, 32, 1}, {1024, 768, 32, 0}}},
        {"the values are compared unsigned",
         {{-1, 480, 32, 60}},
         {{-1, 480, 32, 0}},
         {{-1, 480, 32, 0}}},
    };
    for (const orderCase& c : cases) {
        // The extra braces make the reported modes the list of a single monitor.
        Start({c.reported});
        EXPECT_EQ(listOf(monitor(0).allModes), c.all) << c.what;
        EXPECT_EQ(listOf(monitor(0).distinctModes), c.distinct) << c.what;
        // The units must stop before the next case, since the lists are built when they start.
        StopUnits();
    }
}

TEST_F(Monitors, LookupsAndTextsOnTheDistinctList) {
    // Two monitors, the second without modes. The 75 Hz variant goes in front of the 60 Hz one, so
    // the distinct list is 800 x 600 at index 0 and 1024 x 768 with mode number 2 at index 1.
    Start({{{800, 600, 16, 60}, {1024, 768, 32, 60}, {1024, 768, 32, 75}}, {}});
    graphicsMode mode;
    GraphicsMonitorFindMode(0, 1024, 768, 32, mode);
    EXPECT_EQ(listOf({mode}), (modeList{{1024, 768, 32, 2}}));
    EXPECT_EQ(GraphicsMonitorFindModeIndex(0, 1024, 768, 32), 1);

    struct missCase {
        int32_t monitor;
        int32_t width;
        int32_t height;
        int32_t bits;
    };
    // The first two ask for a depth and a size that monitor 0 lacks. The others ask for a mode it
    // does have, but on the empty monitor 1 and on two monitors that do not exist.
    const missCase misses[] = {{0, 1024, 768, 16},
                               {0, 640, 480, 32},
                               {1, 800, 600, 16},
                               {2, 800, 600, 16},
                               {-1, 800, 600, 16}};
    for (const missCase& m : misses) {
        // Filled with other values first, so that zeros afterwards prove the miss cleared the
        // mode.
        mode = {1, 2, 3, 4};
        GraphicsMonitorFindMode(m.monitor, m.width, m.height, m.bits, mode);
        EXPECT_EQ(listOf({mode}), (modeList{{0, 0, 0, 0}})) << m.monitor << " " << m.width;
        EXPECT_EQ(GraphicsMonitorFindModeIndex(m.monitor, m.width, m.height, m.bits), -1);
    }

    // The distinct list has two entries, so index 2 is the first one past its end, though three
    // modes were reported.
    const std::pair<std::pair<int32_t, int32_t>, std::string> texts[] = {
        {{0, 0}, "800x600 16-bit color"},
        {{0, 1}, "1024x768 32-bit color"},
        {{0, 2}, ""},
        {{0, -1}, ""},
        {{1, 0}, ""},
        {{5, 0}, ""},
    };
    for (const auto& [where, expected] : texts) {
        std::string text = "old";
        GraphicsMonitorGetModeText(where.first, where.second, text);
        EXPECT_EQ(text, expected) << where.first << " " << where.second;
    }
    GraphicsMonitorGetMode(0, 5, mode);
    EXPECT_EQ(listOf({mode}), (modeList{{0, 0, 0, 0}}));
    // Mode numbers 1 and 9 differ and the modes are still equal; in the next line the depth alone
    // makes them unequal.
    EXPECT_TRUE(GraphicsModeEqual({640, 480, 32, 1}, {640, 480, 32, 9}));
    EXPECT_FALSE(GraphicsModeEqual({640, 480, 32, 1}, {640, 480, 16, 1}));
}

TEST_F(Monitors, TheNearestListedModeGoesBySizeThenBitsThenTheDesktop) {
    struct nearCase {
        const char* what;
        std::vector<PlatformDisplayMode> reported;
        PlatformDisplayMode desktop;
        // Width, height and bits asked for.
        std::vector<int32_t> wanted;
        modeList nearest;
    };
    // In the ties, 1280 x 1024 and 768 x 512 are each 256 away from 1024 x 768 in both width and
    // height. The desktop's mode then decides; if it is neither of them, the first listed wins,
    // which is the smaller since the list ascends. 800 x 600 is only 224 and 168 away and wins
    // without a tie. With 2147483647 asked for in both directions, the two differences add up to
    // more than a signed 32-bit number holds.
    const nearCase cases[] = {
        // Window sizes of 1024 x 768 and 800 x 600 are offered on each.
        {"a window size is never taken, however near",
         {{1280, 1024, 32, 60}},
         {1280, 1024, 32, 60},
         {1024, 768, 32},
         {{1280, 1024, 32, 0}}},
        {"the smaller mode is nearer",
         {{1280, 1024, 32, 60}, {800, 600, 32, 60}},
         {1280, 1024, 32, 60},
         {1024, 768, 32},
         {{800, 600, 32, 1}}},
        {"a tie goes to the desktop's mode, the larger",
         {{1280, 1024, 32, 60}, {768, 512, 32, 60}},
         {1280, 1024, 32, 60},
         {1024, 768, 32},
         {{1280, 1024, 32, 0}}},
        {"a tie goes to the desktop's mode, the smaller",
         {{1280, 1024, 32, 60}, {768, 512, 32, 60}},
         {768, 512, 32, 60},
         {1024, 768, 32},
         {{768, 512, 32, 1}}},
        {"a tie away from the desktop's mode goes to the first listed",
         {{1280, 1024, 32, 60}, {768, 512, 32, 60}, {1920, 1200, 32, 60}},
         {1920, 1200, 32, 60},
         {1024, 768, 32},
         {{768, 512, 32, 1}}},
        {"the size counts before the bits",
         {{1280, 1024, 32, 60}, {1024, 768, 16, 60}},
         {1280, 1024, 32, 60},
         {1024, 768, 32},
         {{1024, 768, 16, 1}}},
        {"the nearer bits count before the desktop",
         {{1280, 1024, 16, 60}, {1280, 1024, 32, 60}},
         {1280, 1024, 16, 60},
         {1024, 768, 32},
         {{1280, 1024, 32, 1}}},
        {"sizes past either end take the end's mode",
         {{1920, 1080, 32, 60}, {800, 600, 32, 60}},
         {1920, 1080, 32, 60},
         {2147483647, 2147483647, 2147483647},
         {{1920, 1080, 32, 0}}},
        {"a negative size takes the smallest",
         {{1920, 1080, 32, 60}, {800, 600, 32, 60}},
         {1920, 1080, 32, 60},
         {-5, -5, 32},
         {{800, 600, 32, 1}}},
        {"a monitor that lists nothing", {}, {}, {1024, 768, 32}, {{0, 0, 0, 0}}},
    };
    for (const nearCase& c : cases) {
        StartWithWindowSizes(c.reported);
        // Set after the start, which resets the script; the desktop's mode is therefore looked up
        // when the nearest mode is sought, not while the units start.
        script.desktops = {c.desktop};
        graphicsMode mode{1, 2, 3, 4};
        GraphicsMonitorFindNearestMode(0, c.wanted[0], c.wanted[1], c.wanted[2], mode);
        EXPECT_EQ(listOf({mode}), c.nearest) << c.what;
        StopUnits();
    }
    Start({{{800, 600, 32, 60}}});
    graphicsMode mode{1, 2, 3, 4};
    // Monitor 0 lists exactly this mode, so zeros show that no other monitor's list is used
    // instead.
    GraphicsMonitorFindNearestMode(1, 800, 600, 32, mode);
    EXPECT_EQ(listOf({mode}), (modeList{{0, 0, 0, 0}})) << "no such monitor";
}

TEST_F(Monitors, TheLargestFitIsTheListedSizeWithTheMostPixelsInTheRoom) {
    struct fitCase {
        const char* what;
        std::vector<PlatformDisplayMode> reported;
        // Width and height of the room, then the bits preferred.
        std::vector<int32_t> room;
        // A mode number of -1 marks a window size, which no system mode stands behind.
        modeList largest;
    };
    const std::vector<PlatformDisplayMode> oneMode = {{1280, 1024, 32, 60}};
    const std::vector<PlatformDisplayMode> twoDepths = {{1152, 864, 16, 60}, {1280, 1024, 32, 60}};
    // In a room of 1200 x 900, 1152 x 864 has 995328 pixels and 1024 x 768 has 786432. Asking for
    // 32 bits still gives the smaller one, since the larger has 16; asking for 16 gives the
    // larger. No mode has 24 bits, so that request falls back to the most pixels at another depth.
    // One pixel too few is enough to rule a size out, as 1279 and 799 show.
    const fitCase cases[] = {
        // Window sizes of 1024 x 768 and 800 x 600 are offered on each.
        {"a mode that fits exactly", oneMode, {1280, 1024, 32}, {{1280, 1024, 32, 0}}},
        {"a window size", oneMode, {1279, 1024, 32}, {{1024, 768, 32, -1}}},
        {"the screen less a frame", oneMode, {1022, 747, 32}, {{800, 600, 32, -1}}},
        {"the bits asked for before more pixels",
         twoDepths,
         {1200, 900, 32},
         {{1024, 768, 32, -1}}},
        {"other bits are more pixels", twoDepths, {1200, 900, 16}, {{1152, 864, 16, 0}}},
        {"other bits where none of those fits", oneMode, {1300, 1100, 24}, {{1280, 1024, 32, 0}}},
        {"nothing that small", oneMode, {799, 1024, 32}, {{0, 0, 0, 0}}},
        {"a negative room", oneMode, {-1, -1, 32}, {{0, 0, 0, 0}}},
    };
    for (const fitCase& c : cases) {
        StartWithWindowSizes(c.reported);
        graphicsMode mode{1, 2, 3, 4};
        GraphicsMonitorFindLargestFit(0, c.room[0], c.room[1], c.room[2], mode);
        EXPECT_EQ(listOf({mode}), c.largest) << c.what;
        StopUnits();
    }
    Start({oneMode});
    graphicsMode mode{1, 2, 3, 4};
    GraphicsMonitorFindLargestFit(1, 1280, 1024, 32, mode);
    EXPECT_EQ(listOf({mode}), (modeList{{0, 0, 0, 0}})) << "no such monitor";
}

TEST_F(Monitors, EverySwitchResultHasItsMessage) {
    // An empty text means that nothing is logged. The result is still a failure for the "not
    // updated" code and for the unknown -6, so a caller cannot rely on the log alone.
    const std::pair<int32_t, std::string> cases[] = {
        {PlatformDisplayChangeSuccessful, ""},
        {PlatformDisplayChangeRestart, "Restart needed to set resolution on monitor 1."},
        {PlatformDisplayChangeFailed, "Resolution change failed on monitor 1."},
        {PlatformDisplayChangeBadMode, "Invalid resolution specified for monitor 1."},
        {PlatformDisplayChangeNotUpdated, ""},
        {PlatformDisplayChangeBadFlags, "Bad flags encountered setting resolution on monitor 1."},
        {PlatformDisplayChangeBadParam,
         "Bad parameter encountered setting resolution on monitor 1."},
        {-6, ""},
    };
    for (const auto& [result, line] : cases) {
        Start({{}, {}});
        // Set after Start, which puts the result back to success.
        script.setModeResult = result;
        EXPECT_EQ(GraphicsMonitorSetResolution(1, 4), result == 0) << result;
        // Mode number 4 reaches the system unchanged although the monitor lists no modes, so the
        // number is not checked against the list.
        EXPECT_EQ(script.switches, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));
        std::vector<std::string> expected;
        if (!line.empty()) {
            expected.push_back("GraphicsMonitorSetResolution - " + line);
        }
        // Holds exactly this case's line, so the lines of earlier cases must be gone after the
        // restart.
        EXPECT_EQ(ErrorLines(), expected) << result;
        StopUnits();
    }
}

TEST_F(Monitors, EveryRestoreResultHasItsMessage) {
    // These texts name no monitor, because the restore covers them all. A bad parameter is logged
    // for a switch but not here, though it still counts as a failure.
    const std::pair<int32_t, std::string> cases[] = {
        {PlatformDisplayChangeSuccessful, ""},
        {PlatformDisplayChangeRestart, "Restart needed to set resolution."},
        {PlatformDisplayChangeFailed, "Resolution change failed."},
        {PlatformDisplayChangeBadMode, "Invalid resolution specified."},
        {PlatformDisplayChangeNotUpdated, ""},
        {PlatformDisplayChangeBadFlags, "Bad flags encountered setting resolution."},
        {PlatformDisplayChangeBadParam, ""},
    };
    for (const auto& [result, line] : cases) {
        Start({{}});
        script.restoreResult = result;
        EXPECT_EQ(GraphicsMonitorsRestoreDesktop(), result == 0) << result;
        std::vector<std::string> expected;
        if (!line.empty()) {
            expected.push_back("GraphicsMonitorsRestoreDesktop - " + line);
        }
        EXPECT_EQ(ErrorLines(), expected) << result;
        StopUnits();
    }
}

TEST_F(Monitors, FullScreenSwitchesEachDisplayWithAModeWhateverTheAnswer) {
    Start({{{640, 480, 32, 60}, {1024, 768, 32, 60}}, {{800, 600, 32, 60}}});
    int32_t primary = GraphicsDisplayAdd(nullptr, "Primary", 0);
    // This display never gets a mode, so that full screen has one to pass over.
    GraphicsDisplayAdd(nullptr, "Modeless", 0);
    int32_t second = GraphicsDisplayAdd(nullptr, "Second", 1);
    GraphicsDisplaySetMode(primary, {1024, 768, 32, 1});
    GraphicsDisplaySetMode(second, {800, 600, 32, 0});
    // Both switches are refused from here on, yet the second display must still be tried and the
    // unit must still report full screen.
    script.setModeResult = PlatformDisplayChangeBadMode;

    GraphicsSetFullscreen(true);
    EXPECT_TRUE(GraphicsIsFullscreen());
    // The display without a mode would have sent monitor 0 to the system's mode 0.
    EXPECT_EQ(script.switches, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 0}}));
    EXPECT_THAT(ErrorLines(),
                ElementsAre("GraphicsMonitorSetResolution - Invalid resolution specified for "
                            "monitor 0.",
                            "GraphicsMonitorSetResolution - Invalid resolution specified for "
                            "monitor 1."));

    // Restoring directly leaves the flag for the game to re-apply full screen.
    EXPECT_TRUE(GraphicsMonitorsRestoreDesktop());
    EXPECT_TRUE(GraphicsIsFullscreen());
    // A failed restore must not keep the unit in full screen: the flag goes off all the same.
    script.restoreResult = PlatformDisplayChangeFailed;
    GraphicsSetFullscreen(false);
    EXPECT_FALSE(GraphicsIsFullscreen());
    // One restore came from the direct call and one from leaving full screen.
    EXPECT_EQ(script.restores, 2);
}

TEST_F(Monitors, TheDesktopIsRestoredAtTheEndOnlyFromFullScreen) {
    Start({{{640, 480, 32, 60}}});
    StopUnits();
    // The units ran windowed, so stopping them must leave the desktop alone.
    EXPECT_EQ(script.restores, 0);

    Start({{{640, 480, 32, 60}}});
    // There is no display yet, so nothing is switched; the flag alone makes the stop below restore
    // the desktop.
    GraphicsSetFullscreen(true);
    GraphicsDisplayAdd(nullptr, "Primary", 0);
    StopUnits();
    EXPECT_EQ(script.restores, 1);
    // 1 is the number the first display gets, as the last line of this test shows, so the display
    // added above is gone.
    EXPECT_FALSE(GraphicsDisplayExists(1));

    // Initialised again, the unit starts windowed with no displays.
    Start({{{640, 480, 32, 60}}});
    EXPECT_FALSE(GraphicsIsFullscreen());
    // Numbering starts again at 1 and does not carry on from the earlier run.
    EXPECT_EQ(GraphicsDisplayAdd(nullptr, "Primary", 0), 1);
}

TEST_F(Monitors, AResetIsTakenOnceAndNotWhileSuppressed) {
    Start({{}});
    EXPECT_FALSE(GraphicsResetPending());
    GraphicsSetResetSuppressed(true);
    // A request made while suppressed is dropped, not held back: it does not show up once
    // suppression ends.
    GraphicsRequestReset();
    GraphicsSetResetSuppressed(false);
    EXPECT_FALSE(GraphicsResetPending());
    GraphicsRequestReset();
    GraphicsRequestReset();
    // Asking also takes the request, so the same call gives false right after. Two requests in a
    // row count as one.
    EXPECT_TRUE(GraphicsResetPending());
    EXPECT_FALSE(GraphicsResetPending());
}

TEST_F(Monitors, AMonitorWithoutModesOffersNothing) {
    // Only the second monitor has modes, so its neighbour's empty list must neither borrow from it
    // nor shift its index.
    Start({{}, {{640, 480, 32, 60}}});
    EXPECT_THAT(monitor(0).allModes, IsEmpty());
    EXPECT_EQ(GraphicsMonitorFindModeIndex(0, 640, 480, 32), -1);
    EXPECT_EQ(GraphicsMonitorFindModeIndex(1, 640, 480, 32), 0);
    int32_t id = GraphicsDisplayAdd(nullptr, "Primary", 0);
    GraphicsDisplaySetMode(id, {640, 480, 32, 0});
    // The display is on the monitor without modes; its width reads 1 instead of the 640 asked for,
    // and nothing is logged about it.
    EXPECT_EQ(GraphicsDisplayGetWidth(id), 1);
    EXPECT_THAT(ErrorLines(), IsEmpty());
}

} // namespace
