// journey: the fixture's steps, over the program harness, xdotool and the
// object dumps of the built scripts.
#include "tests/e2e/journey.h"

#include "game/UntMainArt.h"
#include "tests/support/desktopInput.h"
#include "tests/support/launcherScreen.h"
#include "tests/support/screenObjects.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

const char* const caption = "Zorph V: Kelvaroon";

} // namespace

void Journey::SetUp() {
    folders.setPicturesEntry("$HOME/Pictures");
    run.installLooseGame();
    run.installProgram(builtCleanup());
}

void Journey::Launch(const std::vector<std::string>& arguments) {
    ASSERT_TRUE(run.start("Vornhal", arguments));
    ASSERT_TRUE(eventually([&] { return (launcher = shownWindow(caption, 259, launcherArtBackgroundHeight)) != 0; }))
        << run.errors();
}

void Journey::ClickPlay() { ASSERT_TRUE(launcherClickPlay()); }

void Journey::Play() {
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(window = gameWindowShown(1024, 768), 0u) << run.errors();
    ASSERT_TRUE(windowRect(window, area));
    ASSERT_TRUE(focusWindow(window));
}

bool Journey::Shows(const std::string& script, const std::string& name, std::chrono::milliseconds limit) {
    return eventually(
        [&] {
            KeepFocus();
            return screenObjectShown(script, name, area.left, area.top);
        },
        limit);
}

void Journey::ClickObject(const std::string& script, const std::string& name) {
    // The pointer is moved aside again and again: a motion made while the
    // window changes (full screen) may be lost, leaving a button lit.
    const bool shown = eventually(
        [&] {
            PointerAside();
            KeepFocus();
            return screenObjectShown(script, name, area.left, area.top);
        },
        30s);
    if (!shown) {
        Shot("failed-" + script + "-" + name);
        FAIL() << script << " shows no " << name << "\n" << run.log();
    }
    screenRect rect;
    ASSERT_TRUE(screenObjectRect(script, name, rect));
    ClickAt(rect.left + rect.width / 2, rect.top + rect.height / 2);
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

bool Journey::Changes(const screenRect& rect, const std::vector<uint32_t>& before,
                      std::chrono::milliseconds limit) {
    return eventually(
        [&] {
            KeepFocus();
            return Region(rect) != before;
        },
        limit);
}

void Journey::Go(const std::string& script, const std::string& name, const std::string& nextScript,
                 const std::string& nextName) {
    ASSERT_NO_FATAL_FAILURE(ClickObject(script, name));
    // A click the program missed (its window changing) is made again, but
    // only while the button still shows, never on the next screen.
    const bool arrived = eventually(
        [&] {
            PointerAside();
            KeepFocus();
            if (screenObjectShown(nextScript, nextName, area.left, area.top)) {
                return true;
            }
            if (screenObjectShown(script, name, area.left, area.top)) {
                std::this_thread::sleep_for(3s);
                if (screenObjectShown(script, name, area.left, area.top)) {
                    ClickObject(script, name);
                }
            }
            return false;
        },
        60s);
    if (!arrived) {
        Shot("failed-" + nextScript + "-" + nextName);
        FAIL() << nextScript << " shows no " << nextName << "\n" << run.log();
    }
}

void Journey::ClickAt(int32_t x, int32_t y) { ASSERT_TRUE(pointerClick(area.left + x, area.top + y)); }

void Journey::PointerAside() {
    aside = !aside;
    ASSERT_TRUE(pointerMove(area.left + (aside ? 2 : 3), area.top + area.height - 2));
}

bool Journey::TossUntil(const std::function<bool()>& condition) {
    return eventually(
        [&] {
            xdotool("mousedown 1");
            std::this_thread::sleep_for(150ms);
            xdotool("mouseup 1");
            return eventually(condition, 600ms);
        },
        60s);
}

bool Journey::TossUntil(const std::string& line) {
    return TossUntil([&] { return run.log().find(line) != std::string::npos; });
}

void Journey::StartPractice() {
    ASSERT_NO_FATAL_FAILURE(Go("mainmenu", "PRACTICE", "briefing", "START"));
    ASSERT_NO_FATAL_FAILURE(ClickObject("briefing", "START"));
}

bool Journey::PressUntil(const std::string& key, const std::string& line, int32_t occurrences) {
    return eventually([&] { return keyPress(key) && run.waitForLog(line, occurrences, 1s); }, 30s);
}

void Journey::ChatType(const std::string& text) {
    screenRect chat;
    ASSERT_TRUE(screenObjectRect("cheat", "CHAT", chat));
    // A label has no size of its own: the line's room on its strip.
    const screenRect line{chat.left, chat.top, 600, 28};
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

std::string Journey::ReadFromDisk(const std::string& name) { return "File \"" + name + "\" read from disk.\r\n"; }

std::string Journey::Footsteps(const std::string& plan) {
    std::ifstream in(std::string(getenv("ZUK_TEST_SOURCE_DIR")) + "/content/levels/" + plan);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch found;
    const std::string source = text.str();
    std::regex_search(source, found, std::regex("surface [0-9]+ \"[^\"]*\" \"([^\"]+)\""));
    return found.size() > 1 ? "Bin\\Sounds\\" + found[1].str() : "";
}
