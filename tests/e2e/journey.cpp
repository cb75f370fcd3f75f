// journey: the fixture's steps, over the program harness, xdotool and the
// object dumps of the built scripts.
#include "tests/e2e/journey.h"

#include "game/UntMainArt.h"
#include "tests/support/desktopInput.h"
#include "tests/support/launcherScreen.h"
#include "tests/support/logLines.h"
#include "tests/support/screenObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

const char* const caption = "Zorph V: Kelvaroon";
// The colour of the chat line's prompt.
constexpr uint32_t promptGold = 0xF2B632u;
// A point inside the arrow's yellow, 5, 13 from the cursor's point.
constexpr uint32_t pointerYellow = 0xFFD46A;
constexpr int32_t yellowX = 5;
constexpr int32_t yellowY = 13;
// The frame of the options list's row under the pointer, over the panel.
constexpr uint32_t rowLitBlue = 0x304F6D;
// The frame of its row that waits for a key.
constexpr uint32_t rowWaitingGold = 0xBE953A;

} // namespace

void Journey::SetUp() {
    folders.setPicturesEntry("$HOME/Pictures");
    run.installLooseGame();
    run.installProgram(builtCleanup());
}

void Journey::Launch(const std::vector<std::string>& arguments) {
    ASSERT_TRUE(run.start("Vornhal", arguments));
    ASSERT_TRUE(eventually([&] {
        launcher = shownWindow(caption, 259, launcherArtBackgroundHeight);
        return launcher != 0 || !run.running();
    }));
    ASSERT_NE(launcher, 0u) << run.errors();
}

void Journey::ClickPlay() { ASSERT_TRUE(launcherClickPlay()); }

void Journey::ClickCentredPlay() {
    screenRect launcherRect;
    ASSERT_TRUE(windowRect(launcher, launcherRect));
    ASSERT_TRUE(pointerClick(launcherRect.left + 128, launcherRect.top + 228));
}

// The Play click leaves the pointer where the main menu has a button.
void Journey::Play() {
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(window = gameWindowShown(1024, 768), 0u) << run.errors();
    ASSERT_TRUE(windowRect(window, area));
    ASSERT_TRUE(focusWindow(window));
    ASSERT_NO_FATAL_FAILURE(PointerAside());
}

void Journey::OpenOptions(int32_t width, int32_t height) {
    ASSERT_NO_FATAL_FAILURE(ClickCentredPlay());
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\mainmenu.vmc"))) << run.log();
    ASSERT_TRUE(eventually([&] { return (window = shownWindow(caption, width, height)) != 0; }))
        << run.log();
    ASSERT_TRUE(windowRect(window, area));
    ASSERT_TRUE(focusWindow(window));
    ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("mainmenu", "OPTIONS"));
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\optionsMenu.vmc"))) << run.log();
}

void Journey::TakeMode(int32_t width, int32_t height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string screen = std::to_string(width) + " " + std::to_string(height);
    const bool full = eventually([&] {
        window = shownWindow(caption, width, height);
        frameSides frame;
        return xdotoolOutput("getdisplaygeometry") == screen && window != 0 &&
               windowRect(window, area) && area.left == 0 && area.top == 0 &&
               (!windowFrame(window, frame) || frame.top == 0);
    });
    if (!full) {
        Shot("full-screen-not-" + size);
        FAIL() << "no full screen of " << size << ": the screen "
               << xdotoolOutput("getdisplaygeometry") << "\n"
               << run.log();
    }
    ASSERT_TRUE(focusWindow(window));
}

bool Journey::IsShown(const std::string& script, const std::string& name, int32_t frame) {
    KeepFocus();
    return screenObjectShown(script, name, area.left, area.top, frame);
}

bool Journey::Shows(const std::string& script, const std::string& name) {
    return eventually([&] { return IsShown(script, name); });
}

bool Journey::Hides(const std::string& script, const std::string& name) {
    return eventually([&] { return !IsShown(script, name); });
}

// The pointer is moved aside while waiting: a motion made while the window
// changes (full screen) may be lost, leaving a button lit.
bool Journey::ShowsWithPointerAside(const std::string& script, const std::string& name) {
    return eventually([&] {
        PointerAside();
        return IsShown(script, name);
    });
}

// A screen reads the pointer once a frame and takes the press and release
// queued since where the pointer is then: the pointer rests on the button
// from the moment the button shows that the screen sees it there until the
// click has done its work.
void Journey::ClickObject(const std::string& script, const std::string& name) {
    if (!ShowsWithPointerAside(script, name)) {
        Shot("failed-" + script + "-" + name);
        FAIL() << script << " shows no " << name << "\n" << run.log();
    }
    screenRect rect;
    ASSERT_TRUE(screenObjectRect(script, name, rect));
    ASSERT_TRUE(
        pointerMove(area.left + rect.left + rect.width / 2, area.top + rect.top + rect.height / 2));
    if (!eventually([&] { return IsShown(script, name, 2); })) {
        Shot("failed-lit-" + script + "-" + name);
        FAIL() << script << " never lights " << name << "\n" << run.log();
    }
    ASSERT_TRUE(xdotool("click 1"));
}

screenRect Journey::Letterboxed(const screenRect& r) const {
    constexpr int32_t width = 1024;
    constexpr int32_t height = 768;
    const double scale = std::min(double(area.width) / width, double(area.height) / height);
    const int32_t left = (area.width - int32_t(std::lround(width * scale))) / 2;
    const int32_t top = (area.height - int32_t(std::lround(height * scale))) / 2;
    const auto at = [scale](int32_t v) { return int32_t(std::lround(v * scale)); };
    return {left + at(r.left), top + at(r.top), at(r.left + r.width) - at(r.left),
            at(r.top + r.height) - at(r.top)};
}

// The camera's view goes to GL as it stands, its origin at the screen's
// lower left, so the list shows that far above the screen's bottom edge.
screenRect Journey::OptionsRow(int32_t row) const {
    constexpr int32_t screenHeight = 768;
    screenRect view;
    screenRect cell;
    EXPECT_TRUE(screenObjectRect("optionsMenu", "CONTROLS", view));
    EXPECT_TRUE(screenObjectRect("optionsMenu", "BINDINGS", cell));
    return Letterboxed({view.left, screenHeight - view.top - view.height + row * cell.height,
                        view.width, cell.height});
}

screenRect Journey::OptionsRowFrame(int32_t row) const {
    const screenRect place = OptionsRow(row);
    return {place.left + place.width * 2 / 3, place.top + place.height / 3, place.width / 4,
            place.height / 3};
}

bool Journey::OptionsRowLit(int32_t row) const {
    return ShowsColour(OptionsRowFrame(row), rowLitBlue);
}

bool Journey::OptionsRowWaits(int32_t row) const {
    return ShowsColour(OptionsRowFrame(row), rowWaitingGold);
}

screenRect Journey::Centre(const std::string& script, const std::string& name) const {
    screenRect rect;
    EXPECT_TRUE(screenObjectRect(script, name, rect)) << name;
    const screenRect on = Letterboxed(rect);
    return {on.left + on.width / 2, on.top + on.height / 2, 1, 1};
}

void Journey::ClickLetterboxed(const std::string& script, const std::string& name) {
    const screenRect on = Centre(script, name);
    ASSERT_NO_FATAL_FAILURE(PointerTo(on.left + 3, on.top + 3));
    ASSERT_NO_FATAL_FAILURE(PointerTo(on.left, on.top));
    ASSERT_TRUE(xdotool("click 1"));
}

std::vector<uint32_t> Journey::Region(const screenRect& rect) const {
    std::vector<uint32_t> colours;
    screenRegion({area.left + rect.left, area.top + rect.top, rect.width, rect.height}, colours);
    return colours;
}

void Journey::KeepFocus() {
    const unsigned long shown = shownWindow(caption, 1024, 768);
    if (shown != 0 && xdotoolOutput("getwindowfocus") != std::to_string(shown)) {
        window = shown;
        windowRect(window, area);
        focusWindow(window);
    }
}

bool Journey::Changes(const screenRect& rect, const std::vector<uint32_t>& before) {
    return eventually([&] {
        KeepFocus();
        return Region(rect) != before;
    });
}

void Journey::Go(const std::string& script, const std::string& name, const std::string& nextScript,
                 const std::string& nextName) {
    ASSERT_NO_FATAL_FAILURE(ClickObject(script, name));
    // Lit or pressed while the click waits; neither once the screen has gone.
    ASSERT_TRUE(eventually([&] { return !IsShown(script, name, 2) && !IsShown(script, name, 3); }));
    if (!ShowsWithPointerAside(nextScript, nextName)) {
        Shot("failed-" + nextScript + "-" + nextName);
        FAIL() << nextScript << " shows no " << nextName << "\n" << run.log();
    }
}

void Journey::ClickAt(int32_t x, int32_t y) {
    ASSERT_TRUE(pointerClick(area.left + x, area.top + y));
}

bool Journey::ShowsColour(const screenRect& rect, uint32_t colour) const {
    const auto near = [colour](uint32_t shown) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(int32_t(shown >> shift & 0xFFu) - int32_t(colour >> shift & 0xFFu)) > 24) {
                return false;
            }
        }
        return true;
    };
    const std::vector<uint32_t> shown = Region(rect);
    const auto alike = std::count_if(shown.begin(), shown.end(), near);
    return !shown.empty() && alike * 10 >= long(shown.size()) * 9;
}

void Journey::PointerTo(int32_t x, int32_t y) {
    ASSERT_TRUE(pointerMove(area.left + x, area.top + y));
    ASSERT_TRUE(eventually([&] {
        return ShowsColour({x + yellowX, y + yellowY, 2, 2}, pointerYellow);
    })) << "no pointer at "
        << x << ", " << y;
}

void Journey::PointerRestsAt(int32_t x, int32_t y) {
    int32_t atX = 0;
    int32_t atY = 0;
    const bool rests = eventually([&] {
        KeepFocus();
        if (!pointerLocation(atX, atY)) {
            return false;
        }
        atX -= area.left;
        atY -= area.top;
        return std::abs(atX - x) <= 2 && std::abs(atY - y) <= 2 &&
               ShowsColour({atX + yellowX, atY + yellowY, 2, 2}, pointerYellow);
    });
    ASSERT_TRUE(rests) << "the pointer rests at " << atX << ", " << atY << ", not at " << x << ", "
                       << y;
}

void Journey::PointerAside() {
    aside = !aside;
    ASSERT_TRUE(pointerMove(area.left + (aside ? 2 : 3), area.top + area.height - 2));
}

// The button stays down until the game has done it: a press shorter than
// one frame of a busy game would never be seen by a tick. Held, the player
// tosses at the reload's pace. The pointer stays put, or the player would
// turn from the target; a release on the victory screen clicks nothing, as
// no control of it saw the press.
bool Journey::TossUntil(const std::function<bool()>& condition) {
    if (!xdotool("mousedown 1")) {
        return false;
    }
    const bool done = eventually(condition);
    return xdotool("mouseup 1") && done;
}

bool Journey::TossUntil(const std::string& line) {
    return TossUntil([&] { return run.log().find(line) != std::string::npos; });
}

bool Journey::WalkUntil(const std::string& key, const std::function<bool()>& condition) {
    if (!keyDown(key)) {
        return false;
    }
    const bool done = eventually(condition);
    return keyUp(key) && done;
}

bool Journey::PlayShown() { return Shows("hud", "HEART"); }

void Journey::WinLevelOneOnEasy() {
    ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "EASY", "briefing", "START"));
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Levels\\Level1\\Level.lev"))) << run.log();
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    Shot("level-one");
    // The first hit: the hen has come round the corner into the passage.
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Sounds\\grunt player.wav"))) << run.log();
    ASSERT_TRUE(TossUntil(ReadFromDisk("Bin\\Sounds\\defeated diduvurizo.wav"))) << run.log();
    // The pointer is off the victory screen's buttons, so none shows lit.
    if (!ShowsWithPointerAside("victory", "NEXT")) {
        Shot("failed-level-one-victory");
        FAIL() << run.log();
    }
}

void Journey::QuitFromVictory() {
    EXPECT_EQ(countOf(run.log(), ReadFromDisk("Bin\\Sounds\\defeated player.wav")), 0);
    ASSERT_NO_FATAL_FAILURE(Go("victory", "MAIN_MENU", "mainmenu", "QUIT"));
    ASSERT_NO_FATAL_FAILURE(ClickObject("mainmenu", "QUIT"));
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_TRUE(logErrorLines(folders.userDataFolder()).empty()) << run.log();
}

void Journey::StartPractice() {
    ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "PRACTICE", "briefing", "START"));
    ASSERT_NO_FATAL_FAILURE(StartLevel());
}

void Journey::StartLevel() {
    ASSERT_NO_FATAL_FAILURE(ClickObject("briefing", "START"));
    if (!PlayShown()) {
        Shot("failed-hud");
        FAIL() << "play never shows\n" << run.log();
    }
}

bool Journey::Press(const std::string& key, const std::string& line, int32_t occurrences) {
    KeepFocus();
    return keyPress(key) && run.waitForLog(line, occurrences);
}

void Journey::ChatType(const std::string& text) {
    screenRect chat;
    ASSERT_TRUE(screenObjectRect("cheat", "CHAT", chat));
    // A label has no size of its own: the line's room on its strip.
    const screenRect line{chat.left, chat.top, 600, 28};
    // It takes keys once its strip shows, the prompt's gold on it.
    screenRect prompt;
    ASSERT_TRUE(screenObjectRect("cheat", "PROMPT", prompt));
    const screenRect say{prompt.left, prompt.top, 60, 28};
    ASSERT_TRUE(eventually([&] {
        KeepFocus();
        const std::vector<uint32_t> shown = Region(say);
        return std::count_if(shown.begin(), shown.end(),
                             [](uint32_t c) { return c == promptGold; }) >= 20;
    })) << run.log();
    for (char c : text) {
        const std::vector<uint32_t> before = Region(line);
        ASSERT_TRUE(keyPress(c == ' ' ? "space" : std::string(1, c)));
        ASSERT_TRUE(Changes(line, before)) << "the chat line shows no " << c;
    }
}

void Journey::Shot(const std::string& name) const {
    std::filesystem::create_directories(ZUK_SHOTS_FOLDER);
    saveScreen(std::string(ZUK_SHOTS_FOLDER) + "/" + name + ".png");
}

std::string Journey::ReadFromDisk(const std::string& name) {
    return "File \"" + name + "\" read from disk.\r\n";
}

std::string Journey::Footsteps(const std::string& plan) {
    std::ifstream in(std::string(getenv("ZUK_TEST_SOURCE_DIR")) + "/content/levels/" + plan);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch found;
    const std::string source = text.str();
    std::regex_search(source, found, std::regex("surface [0-9]+ \"[^\"]*\" \"([^\"]+)\""));
    return found.size() > 1 ? "Bin\\Sounds\\" + found[1].str() : "";
}
