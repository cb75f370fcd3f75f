// playGame: the test game folder and the way into a game. Depends on the
// program harness, the launcher screen, the script assembler and the level
// and sound writers.
#include "tests/programplay/playGame.h"

#include "tests/support/desktopInput.h"
#include "tests/support/launcherScreen.h"
#include "tests/support/levelWriter.h"
#include "tests/support/scriptFiles.h"
#include "tools/writers/wavBuilder.h"

namespace {

// Callers give data-file paths the way the game's log spells them, such as "Bin\Hud\hud.vmc"; the
// copy returned here, "Bin/Hud/hud.vmc", is what the test folder is written with.
std::string slashed(std::string name) {
    for (char& c : name) {
        c = c == '\\' ? '/' : c;
    }
    return name;
}

} // namespace

// Writes no main menu, so a test that needs one has to write it before StartGame; the fatal-box
// test relies on its absence.
void PlayGameTest::SetUp() {
    run.installProgram(builtVornhal());
    WriteScreen("Bin\\Menus\\Scripts\\screenshot.vmc");
    for (const char* sound : {"egg whistle.wav", "egg splat.wav", "pick up.wav", "camera.wav"}) {
        folders.writeFile(std::string("Bin/Sounds/") + sound, WavMono(22050, WavRamp(200)));
    }
}

// A visible 1 x 1 rectangle named ONCE takes the ticks until the first one
// hides it.
void PlayGameTest::WriteScreen(const std::string& name, const std::string& routines,
                               const std::string& objects, const std::string& once,
                               const std::string& events) const {
    // Both fragments land in one listener and share its labels: event code may jump to done to
    // ignore an event, and labels of its own must differ from listen, event and done. A tick, -1
    // in [fb-1], goes on to the name check; other codes go to event. ONCE is hidden before the
    // once code runs, and the return after that code keeps it from falling into the event code.
    const std::string source =
        routines +
        ".object display SCREEN display 1\n    width 1024\n    height 768\n    viewMode 0\n.end\n"
        ".object color ONCE display 1\n    left 0\n    top 0\n    width 1\n    height 1\n"
        "    color 0\n    alpha 255\n    visible 1\n    enabled 0\n.end\n" +
        objects +
        ".listener listen\n"
        ".code\n"
        "    return\n"
        "listen:\n"
        "    jumpne [fb-1] -1 event\n"
        "    jumpne [fb-2] \"ONCE\" done\n"
        "    setproperty ONCE visible false\n" +
        once +
        "    return\n"
        "event:\n" +
        events +
        "done:\n"
        "    return\n";
    folders.writeFile(slashed(name), scriptAssemble(source));
}

// Cells count from 1: cell 13 of 25 has 12 on either side.
void PlayGameTest::WriteStartLevel() const {
    levelWriter()
        .section("properties")
        .pair("width", "25")
        .pair("height", "25")
        .entity(1, 13, 13)
        .write(folders, 1);
}

// The line stands before a section header, so loading stops there with an error that names the
// level.
void PlayGameTest::WriteMarkerLevel(int32_t level) const {
    levelWriter().line("marker").write(folders, level);
}

std::string PlayGameTest::MarkerLine(int32_t level) {
    return "Error: Error loading level \"" + levelWriter::name(level) +
           "\" - Data encountered outside of a section.\r\n";
}

// The switches follow "-window", so {"-sleep", "50"} gives "-window -sleep 50". Play is not
// clicked when the start fails.
bool PlayGameTest::StartGame(const std::vector<std::string>& switches) {
    std::vector<std::string> arguments = {"-window"};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    return run.start("Vornhal", arguments) && launcherClickPlay();
}

// Keeps the window for later pixel reads and the close request, so it has to run after StartGame
// and before those.
bool PlayGameTest::FocusGame() {
    window = gameWindowShown(width, height);
    return window != 0 && focusWindow(window);
}
