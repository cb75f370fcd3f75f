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
    // Clicks the launcher's Play and waits for the render window.
    void Play();
    // Types into the chat line one key at a time, each waiting for the line
    // to show it: of two keys released in one frame the line takes one.
    void ChatType(const std::string& text);
    // Waits until the script's screen shows the object, then clicks it.
    void ClickObject(const std::string& script, const std::string& name);
    // Clicks the object, and again while a missed click leaves it shown,
    // until the next screen shows its object.
    void Go(const std::string& script, const std::string& name, const std::string& nextScript,
            const std::string& nextName);
    // Waits until the screen shows the object; false on the hang guard.
    bool Shows(const std::string& script, const std::string& name,
               std::chrono::milliseconds limit = std::chrono::seconds(30));
    // What the render window shows in a rectangle of its own pixels.
    std::vector<uint32_t> Region(const screenRect& rect) const;
    // Gives the focus back to the render window (found again, as a switch
    // of full screen may make a new one) when it has lost it: without a
    // window manager nobody else does. Every wait on the screen does this.
    void KeepFocus();
    // Waits until the rectangle no longer shows what it showed.
    bool Changes(const screenRect& rect, const std::vector<uint32_t>& before,
                 std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Clicks a point of the render window, in its own pixels.
    void ClickAt(int32_t x, int32_t y);
    // The pointer where no menu has a control (each time a pixel off the
    // last, so that the program sees a motion).
    void PointerAside();
    // Toss Egg (the left button) held over a tick, again and again until
    // the condition holds (or the guard ends it).
    bool TossUntil(const std::function<bool()>& condition);
    // The same until the log holds the line.
    bool TossUntil(const std::string& line);
    // Practice from the main menu, its briefing started: play begins.
    void StartPractice();
    // Presses the key until the log holds the line a number of times.
    bool PressUntil(const std::string& key, const std::string& line, int32_t occurrences = 1);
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
