// journey: the sample game played end to end as a player meets it: Vornhal
// (and Cleanup) copied with the game's files into a test folder, the
// launcher and the render window found by caption and size, screens
// recognised by the images of their objects and clicked by object name,
// every step waiting on a log line, a file or the screen under a hang guard.
#pragma once

#include "tests/support/programHarness.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class Journey : public ::testing::Test {
  protected:
    void SetUp() override;

    // Starts Vornhal and waits for the launcher.
    void Launch(const std::vector<std::string>& arguments = {});
    // Clicks the launcher's Play.
    void ClickPlay();
    // The same with the launcher wherever it stands (centred on any screen):
    // Play is 128, 228 into it.
    void ClickCentredPlay();
    // Clicks the launcher's Play, waits for the render window and moves the
    // pointer aside.
    void Play();
    // Clicks the centred launcher's Play, takes the render window of that
    // size once the main menu is read, focuses it and opens the options.
    void OpenOptions(int32_t width, int32_t height);
    // Waits until the screen has that mode and the render window is the whole
    // of it, at the corner without a frame (a manager takes the frame away
    // once it has placed it), and focuses it.
    void TakeMode(int32_t width, int32_t height);
    // Types into the chat line one key at a time, each waiting for the line
    // to show it: of two keys released in one frame the line takes one.
    void ChatType(const std::string& text);
    // Waits until the script's screen shows the button, moves the pointer
    // onto it, waits until it lights and clicks; the pointer stays there.
    void ClickObject(const std::string& script, const std::string& name);
    // Clicks the button once, then waits until its screen has gone and the
    // next one shows its object.
    void Go(const std::string& script, const std::string& name, const std::string& nextScript,
            const std::string& nextName);
    // Whether the screen shows the object (a button's frame) now.
    bool IsShown(const std::string& script, const std::string& name, int32_t frame = 1);
    // Waits until the screen shows the object; false on the hang guard.
    bool Shows(const std::string& script, const std::string& name);
    // The same with the pointer kept aside, off every control.
    bool ShowsWithPointerAside(const std::string& script, const std::string& name);
    // Waits until the screen no longer shows the object.
    bool Hides(const std::string& script, const std::string& name);
    // Waits until play shows, uncovered: the HUD drawn over the level with
    // no screen above it, so the keys go to play.
    bool PlayShown();
    // A rectangle of a screen's 1024 x 768 units on the render window,
    // letterboxed as the game draws the screens.
    screenRect Letterboxed(const screenRect& rect) const;
    // The centre of a screen's object on the render window, letterboxed.
    screenRect Centre(const std::string& script, const std::string& name) const;
    // Clicks a button of a letterboxed screen that has just come. A screen
    // starts its pointer where the cursor is, so only a pointer drawn where a
    // later move took it shows that the screen reads the mouse: two moves,
    // each waited for, then the click.
    void ClickLetterboxed(const std::string& script, const std::string& name);
    // A row of the options screen's action list as its camera shows it,
    // letterboxed; the part of it right of the text, where only the row's
    // frame shows; whether that part shows the frame of the row under the
    // pointer.
    screenRect OptionsRow(int32_t row) const;
    screenRect OptionsRowFrame(int32_t row) const;
    bool OptionsRowLit(int32_t row) const;
    // Whether that part shows the frame of the row waiting for a key.
    bool OptionsRowWaits(int32_t row) const;
    // What the render window shows in a rectangle of its own pixels.
    std::vector<uint32_t> Region(const screenRect& rect) const;
    // Gives the focus back to the render window (found again, as a switch
    // of full screen may make a new one) when it has lost it: without a
    // window manager nobody else does. Every wait on the screen does this.
    void KeepFocus();
    // Waits until the rectangle no longer shows what it showed.
    bool Changes(const screenRect& rect, const std::vector<uint32_t>& before);
    // Clicks a point of the render window, in its own pixels.
    void ClickAt(int32_t x, int32_t y);
    // Whether most of the rectangle shows the colour (0xRRGGBB).
    bool ShowsColour(const screenRect& rect, uint32_t colour) const;
    // Moves the pointer to a point of the render window and waits until a
    // frame draws the game's own pointer there: that frame has taken every
    // input made before the move.
    void PointerTo(int32_t x, int32_t y);
    // Waits, without moving it, until the cursor stands within two pixels of
    // a point of the render window and a frame draws the game's own pointer
    // where it stands.
    void PointerRestsAt(int32_t x, int32_t y);
    // The pointer where no menu has a control (each time a pixel off the
    // last, so that the program sees a motion).
    void PointerAside();
    // Toss Egg (the left button) held until the condition holds (or the hang
    // guard ends it).
    bool TossUntil(const std::function<bool()>& condition);
    // The same until the log holds the line.
    bool TossUntil(const std::string& line);
    // Walks: holds the key until the condition holds.
    bool WalkUntil(const std::string& key, const std::function<bool()>& condition);
    // Level 1 won on Easy from the main menu by its plainest route (see
    // levelOneTest.cpp): the victory screen shows, NEXT on it.
    void WinLevelOneOnEasy();
    // From the victory screen to the main menu and out: the game ends with 0,
    // and its log tells of no defeat of the player and holds no error line.
    void QuitFromVictory();
    // Practice from the main menu, its briefing started: play shows.
    void StartPractice();
    // Start on the briefing shown: play shows.
    void StartLevel();
    // Presses the key once and waits until the log holds the line a number
    // of times. The screen that takes the key must show already.
    bool Press(const std::string& key, const std::string& line, int32_t occurrences = 1);
    // Keeps a picture of the screen in the build's shots folder.
    void Shot(const std::string& name) const;

    // `File "<name>" read from disk.`, the line a loose file gives when read.
    static std::string ReadFromDisk(const std::string& name);
    // The footstep sound of a level's first surface, from its plan.
    static std::string Footsteps(const std::string& plan);

    std::string Pictures() const { return folders.home() + "Pictures/Zorph V/"; }

    TestFolders folders;
    ProgramHarness run{folders};
    unsigned long launcher = 0;
    unsigned long window = 0;
    screenRect area;
    bool aside = false;
};
