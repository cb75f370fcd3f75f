// The tour: every screen of the sample game once, a practice level won,
// the settings kept, a second start with them, and Cleanup at the end.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/logLines.h"
#include "tests/support/screenObjects.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The action list's rows of "Run" and of "Chat", the last of the eleven
// game actions.
constexpr int32_t runRow = 7;
constexpr int32_t chatRow = 10;

class Tour : public Journey {
  protected:
    // Rebinds "Chat" in the options screen: its row, then the key; each
    // step waits for the row to show the change.
    void BindChat(const std::string& key) {
        const screenRect row = OptionsRow(chatRow);
        PointerAside();
        std::vector<uint32_t> before = Region(row);
        // The pointer's picture over the row shows that the screen sees it
        // there; it stays until the click has done its work.
        ASSERT_TRUE(
            pointerMove(area.left + row.left + row.width / 2, area.top + row.top + row.height / 2));
        ASSERT_TRUE(Changes(row, before));
        before = Region(row);
        ASSERT_TRUE(xdotool("click 1"));
        ASSERT_TRUE(Changes(row, before));
        before = Region(row);
        ASSERT_TRUE(keyPress(key));
        ASSERT_TRUE(Changes(row, before));
    }
    void JaggyOn() {
        screenRect label;
        ASSERT_TRUE(screenObjectRect("optionsMenu", "JAGGYVALUE", label));
        const screenRect value{label.left, label.top, 60, 28};
        ASSERT_TRUE(Shows("optionsMenu", "JAGGY"));
        const std::vector<uint32_t> off = Region(value);
        ASSERT_NO_FATAL_FAILURE(ClickObject("optionsMenu", "JAGGY"));
        ASSERT_TRUE(Changes(value, off));
    }
    // Drags the music slider's thumb (at its right end, as music starts at
    // 100) past the left end of its track. Each move waits for the frame that
    // shows the pointer there, so the press is taken on the thumb and the
    // release where the thumb has followed.
    void MusicToZero() {
        screenRect track;
        ASSERT_TRUE(screenObjectRect("optionsMenu", "MUSIC", track));
        const screenRect leftEnd{track.left, track.top, track.height, track.height};
        const std::vector<uint32_t> before = Region(leftEnd);
        const int32_t x = track.left + track.width - 10;
        const int32_t y = track.top + track.height / 2;
        ASSERT_NO_FATAL_FAILURE(PointerTo(x, y));
        ASSERT_TRUE(xdotool("mousedown 1"));
        ASSERT_NO_FATAL_FAILURE(PointerTo(x - 1, y));
        ASSERT_NO_FATAL_FAILURE(PointerTo(track.left - 40, y));
        EXPECT_TRUE(Changes(leftEnd, before));
        ASSERT_TRUE(xdotool("mouseup 1"));
        // A frame takes its steps where the pointer stands at its end: one
        // drawn at a place past the end, after the release, has let the thumb
        // go there.
        ASSERT_NO_FATAL_FAILURE(PointerTo(track.left - 41, y));
        PointerAside();
    }
    // Full screen on, then off: the value beside the button shows each
    // switch, and ends as it began. Each switch makes a new window, which
    // the click waits for.
    void FullScreenOnAndOff() {
        screenRect label;
        ASSERT_TRUE(screenObjectRect("optionsMenu", "FULLSCREENVALUE", label));
        // A label has no size of its own: room for its short value.
        const screenRect value{label.left, label.top, 60, 28};
        ASSERT_TRUE(Shows("optionsMenu", "FULL_SCREEN"));
        const std::vector<uint32_t> off = Region(value);
        std::vector<uint32_t> from = off;
        for (int i = 0; i < 2; i++) {
            ASSERT_NO_FATAL_FAILURE(ClickObject("optionsMenu", "FULL_SCREEN"));
            ASSERT_TRUE(Changes(value, from));
            from = Region(value);
        }
        EXPECT_TRUE(eventually([&] { return Region(value) == off; }));
    }
    void Options() {
        ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "OPTIONS", "optionsMenu", "BACK"));
        Shot("options");
        ASSERT_NO_FATAL_FAILURE(MusicToZero());
        ASSERT_NO_FATAL_FAILURE(JaggyOn());
        ASSERT_NO_FATAL_FAILURE(BindChat("y"));
        ASSERT_NO_FATAL_FAILURE(FullScreenOnAndOff());
        ASSERT_NO_FATAL_FAILURE(Go("optionsMenu", "BACK", "mainmenu", "PRACTICE"));
    }
    // Cleanup with both boxes ticked: logs, settings and shots go, the game stays.
    void CleanUpEverything() {
        ASSERT_TRUE(run.start("Cleanup"));
        std::vector<unsigned long> dialogs;
        ASSERT_TRUE(eventually([&] {
            return !(dialogs = shownWindows("^Zorph V: Cleanup$")).empty();
        })) << run.errors();
        const std::string dialog = std::to_string(dialogs.front());
        for (const auto& [x, y] : {std::pair{19, 39}, std::pair{19, 65}, std::pair{245, 108}}) {
            ASSERT_TRUE(xdotool("mousemove --window " + dialog + " " + std::to_string(x) + " " +
                                std::to_string(y) + " click 1"));
        }
        EXPECT_EQ(run.wait(), 0) << run.errors();
        for (const std::string& gone :
             {folders.userDataFolder() + "results.log", folders.userDataFolder() + "settings.ini",
              folders.programFolder() + "settings.ini", Pictures() + "screenshot1.bmp"}) {
            EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
        }
        for (const std::string& kept : {std::string("Vornhal"), std::string("Cleanup"),
                                        std::string("Bin/Menus/Scripts/mainmenu.vmc")}) {
            EXPECT_TRUE(std::filesystem::exists(folders.programFolder() + kept)) << kept;
        }
    }
    // Walks, pauses and resumes, chats a cheat, visits the options and
    // takes a screenshot, all in the first practice level.
    void PlayAround() {
        const std::string steps = ReadFromDisk(Footsteps("Level91.plan"));
        ASSERT_TRUE(WalkUntil("w", [&] { return run.log().find(steps) != std::string::npos; }))
            << run.log();
        ASSERT_TRUE(Press("p", ReadFromDisk("Bin\\Menus\\Scripts\\Paused.vmc"))) << run.log();
        // The pause screen dims play; it ends when play shows again.
        ASSERT_TRUE(Hides("hud", "HEART"));
        ASSERT_TRUE(keyPress("p"));
        ASSERT_TRUE(PlayShown());
        ASSERT_TRUE(Press("y", ReadFromDisk("Bin\\Menus\\Scripts\\cheat.vmc"))) << run.log();
        ASSERT_NO_FATAL_FAILURE(ChatType("moth"));
        ASSERT_TRUE(keyPress("Return"));
        ASSERT_TRUE(PlayShown());
        Shot("play");
        // Play hands over to the options screen once it has shown; only then
        // may the pointer move. Play keeps the cursor at the window's centre,
        // off Return, on Run, which lights until the pointer goes to Mouse +
        // keys.
        ASSERT_TRUE(keyPress("Escape"));
        ASSERT_TRUE(Shows("optionsMenu", "RETURN")) << run.log();
        ASSERT_NO_FATAL_FAILURE(PointerRestsAt(area.width / 2, area.height / 2));
        EXPECT_TRUE(OptionsRowLit(runRow));
        const screenRect keys = Centre("optionsMenu", "MOUSE_KEYBOARD");
        ASSERT_NO_FATAL_FAILURE(PointerTo(keys.left, keys.top));
        EXPECT_FALSE(OptionsRowLit(runRow)) << "lit with the pointer on Mouse + keys";
        ASSERT_NO_FATAL_FAILURE(ClickObject("optionsMenu", "RETURN"));
        ASSERT_TRUE(PlayShown());
        ASSERT_TRUE(Press("l", ReadFromDisk("Bin\\Sounds\\camera.wav"))) << run.log();
        ASSERT_TRUE(
            eventually([&] { return std::filesystem::exists(Pictures() + "screenshot1.bmp"); }));
    }
};

TEST_F(Tour, Tour) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    // Centred on the screen, in an outline smaller than its rectangle.
    screenRect rect;
    ASSERT_TRUE(windowRect(launcher, rect));
    EXPECT_EQ(rect.left, (1024 - rect.width) / 2);
    EXPECT_EQ(rect.top, (768 - rect.height) / 2);
    const std::string shape = commandOutput("xwininfo -shape -id " + std::to_string(launcher));
    EXPECT_THAT(shape, HasSubstr("Window shape extents:"));
    EXPECT_THAT(shape, Not(HasSubstr("Window shape extents:  " + std::to_string(rect.width) + "x" +
                                     std::to_string(rect.height) + "+0+0")));
    ASSERT_NO_FATAL_FAILURE(Play());
    if (!Shows("mainmenu", "PRACTICE")) {
        Shot("failed-mainmenu-PRACTICE");
        FAIL() << run.log();
    }
    Shot("main-menu");
    ASSERT_NO_FATAL_FAILURE(Options());
    ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "PRACTICE", "briefing", "START"));
    Shot("briefing");
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    ASSERT_NO_FATAL_FAILURE(PlayAround());
    ASSERT_TRUE(TossUntil(ReadFromDisk("Bin\\Sounds\\defeated diduvurizo.wav"))) << run.log();
    ASSERT_TRUE(Shows("victory", "NEXT"));
    Shot("victory");
    ASSERT_NO_FATAL_FAILURE(Go("victory", "NEXT", "briefing", "START"));
    // The toss waits for play to show: the briefing would take its press.
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    ASSERT_TRUE(TossUntil(ReadFromDisk("Bin\\Sounds\\grunt scrambler.wav"))) << run.log();
    ASSERT_TRUE(TossUntil(ReadFromDisk("Bin\\Sounds\\defeated scrambler.wav"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(Go("victory", "MAIN_MENU", "mainmenu", "QUIT"));
    ASSERT_NO_FATAL_FAILURE(ClickObject("mainmenu", "QUIT"));
    EXPECT_EQ(run.wait(), 0) << run.errors();

    const std::string settings = run.settings();
    for (const char* line :
         {"Width=1024\r\n", "Height=768\r\n", "BPP=32\r\n", "Fullscreen=No\r\n",
          "Jaggy Graphics=Yes\r\n", "Music Volume=0\r\n",
          "Action 11=Chat\r\nAction 11 Controls=1\r\nAction 11 Control 1=Y 100\r\n"}) {
        EXPECT_THAT(settings, HasSubstr(line));
    }
    EXPECT_EQ(folders.readFile("settings.ini"),
              folders.readFile(builtGameFolder() + "settings.ini"));
    // A clean run of loose files: the header and the files read, nothing else.
    const std::string log = run.log();
    EXPECT_TRUE(logErrorLines(folders.userDataFolder()).empty()) << log;
    const std::regex allowed("Application \".*\" started on .*|Parameters:|    \\(None\\)|File "
                             "\".*\" read from disk\\.");
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        EXPECT_TRUE(std::regex_match(line, allowed)) << line;
    }
    const std::string picture = Pictures() + "screenshot1.bmp";
    EXPECT_EQ(commandOutput("identify -format '%w %h' '" + picture + "'"), "1024 768");
    const std::string shot = folders.readFile(picture);
    ASSERT_GT(shot.size(), 30u);
    EXPECT_EQ(shot.substr(0, 2), "BM");
    EXPECT_EQ(shot[28], 24);

    // The next start plays with the settings kept: Y opens the chat.
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(StartPractice());
    ASSERT_TRUE(Press("y", ReadFromDisk("Bin\\Menus\\Scripts\\cheat.vmc"))) << run.log();
    run.terminate();
    EXPECT_EQ(run.wait(), 0) << run.errors();

    ASSERT_NO_FATAL_FAILURE(CleanUpEverything());
}

} // namespace
