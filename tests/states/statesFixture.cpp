// statesFixture: unit start-up, scripts and the probe for the state tests.
#include "tests/states/statesFixture.h"

#include "game/UntGameControls.h"

#include "framework/zukAudio.h"
#include "framework/zukGraphics.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukState.h"
#include "platform/platformCommandLine.h"
#include "platform/platformMonitor.h"
#include "platform/platformWindow.h"
#include "script/zukScript.h"
#include "script/zukScriptTable.h"
#include "tests/support/backBuffer.h"
#include "tests/support/gameUnitsStart.h"
#include "tests/support/levelWriter.h"
#include "tests/support/logLines.h"
#include "tests/support/scriptProbe.h"
#include "tools/vmcasm/vmcAssembler.h"
#include "tools/writers/oggBuilder.h"
#include "tools/writers/wavBuilder.h"

#include <GL/gl.h>

#include <sstream>

namespace {

// Key codes the tests bind their actions to.
constexpr int32_t firstTestKey = 60;

} // namespace

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so an event
// reads as {Bin\Hud\hud.vmc, i:7, s:APPSCRIPTENTER} and not as raw bytes.
void PrintTo(const probeEvent& event, std::ostream* out) {
    *out << "{" << event.script << ", " << event.code << ", " << event.name << "}";
}

// Each step leans on those before it: the monitor source is in place before the units and the
// display, the window before the display, and the rendering context before the first GL call. The
// states are registered last.
void StatesTest::SetUp() {
    // The monitor's one mode is the window's size: the display's mode is
    // the window, as in the game, so scripts map the pointer as it lies.
    static const PlatformMonitorSource windowMonitor = {
        [] { return 1; },
        [](int32_t monitor, int32_t number, PlatformDisplayMode& mode) {
            // The mode is filled in for whatever number is asked; the return value alone says that
            // only mode 0 of monitor 0 exists.
            mode = {width, height, 32, 60};
            return monitor == 0 && number == 0;
        },
        [](int32_t, int32_t) { return static_cast<int32_t>(PlatformDisplayChangeSuccessful); },
        [] { return static_cast<int32_t>(PlatformDisplayChangeSuccessful); },
        [](std::vector<PlatformDisplayMode>& modes) {
            modes.clear();
            return true;
        },
        [](int32_t monitor, PlatformDisplayMode& mode) {
            mode = {width, height, 32, 60};
            return monitor == 0;
        },
    };
    // TakeEvents reads two parameters of each recorded call and resets the probe with the same
    // arguments.
    probeReset(0, 2);
    PlatformCommandLineSet({});
    // The source is handed over by address and used after SetUp returns, which is why it is
    // static.
    PlatformMonitorSetSource(&windowMonitor);
    GameUnitsStart(folders.root());
    window = PlatformWindowCreate("states test", 0, 0, width, height, 0);
    // Clears the sound and script ids an earlier test left in the global. It has to come before
    // game.display is set, or it would wipe that too.
    game = gameFields();
    game.display = GraphicsDisplayAdd(window, "Primary", 0);
    // A failed assertion leaves SetUp at once; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(GraphicsDisplayCreateRC(game.display));
    GraphicsDisplaySetMode(game.display, {width, height, 32, 0});
    ASSERT_EQ(GraphicsDisplayGetWidth(game.display), width);
    glViewport(0, 0, width, height);
    TestWorldClear();
    GamePlay = gamePlay();
    GameControlsInit();
    if (!InputControlSetExists("Game Controls")) {
        const int32_t controls = InputControlSetCreate("Game Controls", false);
        InputControlSetAddAction(controls, "Pause");
    }
    const int32_t menu = InputControlSetGetMenu();
    // An id below 1 means the set has no such action.
    if (InputControlSetFindAction(menu, "Screenshot") < 1) {
        InputControlSetAddAction(menu, "Screenshot");
    }
    // The name must match the ".routine Probe" and "callapp Probe" lines that WriteScript puts in
    // its scripts.
    ScriptAppRoutineRegister("Probe", ProbeRoutine);
    GameStatesRegister();
}

// Undoes SetUp in reverse: display, window, units, then the monitor source.
void StatesTest::TearDown() {
    // The scripts' models go while their display still lives.
    for (int32_t id :
         {game.scripts.briefing, game.scripts.cheat, game.scripts.defeated, game.scripts.hud,
          game.scripts.mainMenu, game.scripts.options, game.scripts.paused, game.scripts.victory}) {
        ScriptClose(id);
    }
    GraphicsDisplayClose(game.display);
    PlatformWindowDestroy(window);
    GameUnitsStop();
    PlatformMonitorSetSource(nullptr);
}

// The main code returns at once, so the script acts only through its listener. The listen text
// runs before the probe call and must fall through to it: a return there would hide the event.
// Both body and listen are pasted in as they are, so each needs its own final newline.
void StatesTest::WriteScript(const std::string& name, const std::string& body,
                             const std::string& listen, int32_t displayWidth,
                             int32_t displayHeight) const {
    WriteScriptSource(name, ".routine Probe\n"
                            ".object display SCREEN display 1\n"
                            "    width " +
                                std::to_string(displayWidth) + "\n    height " +
                                std::to_string(displayHeight) + "\n.end\n" + body +
                                ".listener flag 1 listen\n"
                                ".code\n"
                                "    return\n"
                                "listen:\n" +
                                listen +
                                "    callapp Probe\n"
                                "    return\n");
}

void StatesTest::WriteScriptSource(const std::string& name, const std::string& source) const {
    std::string path = name;
    for (char& c : path) {
        // The name "Bin\Hud\hud.vmc" becomes Bin/Hud/hud.vmc under the program folder.
        c = c == '\\' ? '/' : c;
    }
    vmcAssembly assembly;
    std::string error;
    // On a source error this returns from the helper only: no file is written and the caller
    // carries on.
    ASSERT_TRUE(VmcAssemble(source, "screen.vms", {}, assembly, error)) << error;
    folders.writeFile(folders.programFolder() + path,
                      std::string(assembly.file.begin(), assembly.file.end()));
}

// Writes plain defaults, so a test calls this first and then overwrites the scripts or the level
// it cares about.
void StatesTest::WriteGame() const {
    for (const char* name :
         {"Bin\\Menus\\Scripts\\briefing.vmc", "Bin\\Menus\\Scripts\\cheat.vmc",
          "Bin\\Menus\\Scripts\\defeated.vmc", "Bin\\Menus\\Scripts\\mainmenu.vmc",
          "Bin\\Menus\\Scripts\\optionsMenu.vmc", "Bin\\Menus\\Scripts\\Paused.vmc",
          "Bin\\Hud\\hud.vmc", "Bin\\Menus\\Scripts\\victory.vmc"}) {
        WriteScript(name);
    }
    levelWriter().entity(1, 3, 3).write(folders, 1);
    folders.writeFile(folders.programFolder() + "Bin/Music/menu.ogg",
                      OggVorbisBuild(1, 22050, OggTone(22050, 50)));
}

void StatesTest::WriteSound(const std::string& name) const {
    // Takes forward slashes, unlike WriteScript: the name is not converted.
    folders.writeFile(folders.programFolder() + name, WavMono(22050, WavRamp(4000)));
}

// The listener hands on its parameters: the event's code and name.
std::vector<probeEvent> StatesTest::TakeEvents() {
    std::vector<probeEvent> taken;
    for (const probeCall& call : probeCalls()) {
        const int32_t index = ScriptIndexOf(call.scriptId);
        // The file name is looked up now, not when the event came, so a script whose id no longer
        // has an index gives an empty name.
        taken.push_back(
            {index >= 0 ? ScriptAt(index)->fileName : "", call.params.at(0), call.params.at(1)});
    }
    probeReset(0, 2);
    return taken;
}

std::vector<std::string> StatesTest::Errors() const { return logErrorLines(folders.root()); }

std::vector<std::string> StatesTest::LogLines() const {
    std::istringstream text(folders.readFile(folders.root() + "results.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        // getline removes only the line feed; a carriage return left behind would make whole-line
        // comparisons fail. The empty check guards back().
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

soundStatus StatesTest::Status(int32_t soundId) { return AudioGetStatus(soundId); }

uint32_t StatesTest::Pixel(int32_t x, int32_t y) { return BackBufferPixel(x, y, height); }

// The key is derived from the action's id and stays within 60 to 99: action 45 gets key 60 + 5 =
// 65. It is bound on first use only, so repeated calls add no second binding.
void StatesTest::Release(const std::string& setName, const std::string& actionName) {
    const int32_t set = InputControlSetFind(setName);
    const int32_t action = InputControlSetFindAction(set, actionName);
    const int32_t key = firstTestKey + action % 40;
    if (InputControlSetFindActionByControl(set, key) != action) {
        InputActionAddControl(action, key, 100);
    }
    // Full value and then zero make one press and release; the tests call StateUpdate afterwards
    // for the state to act on it.
    InputControlSetValue(set, key, 100);
    InputControlSetValue(set, key, 0);
}
