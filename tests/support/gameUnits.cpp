// gameUnits: unit start-up, the level and the clock for game-play tests.
#include "tests/support/gameUnits.h"

#include "framework/zukDataFile.h"
#include "framework/zukGraphics.h"
#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "game/UntGameControls.h"
#include "platform/platformCommandLine.h"
#include "platform/platformWindow.h"
#include "tests/support/gameUnitsStart.h"
#include "tools/writers/wavBuilder.h"

namespace {

// Runs a small game world on a clock that moves only when told. The constructor starts the units,
// then makes the window and its display, clears the world and writes the sound files. Play must
// succeed before Pass or Ticks step a level. What the game did is then collected in two ways: HUD
// events gather in this file-wide list through CatchEvent, and the files read are parsed from the
// log.
std::vector<int32_t> hudEvents;

void CatchEvent(int32_t scriptId, int32_t code) {
    if (scriptId == GamePlayUnits::hudScript) {
        hudEvents.push_back(code);
    }
}

const char* const soundFiles[] = {
    "egg whistle.wav",     "egg splat.wav", "grunt player.wav", "defeated diduvurizo.wav",
    "grunt scrambler.wav", "pick up.wav",   "respawn.wav",      "step.wav",
};

} // namespace

GamePlayUnits::GamePlayUnits() {
    PlatformCommandLineSet({});
    GameUnitsStart(folders.root());
    window = PlatformWindowCreate("game play test", 0, 0, 64, 48, 0);
    // The game globals outlive the fixture, so they are assigned afresh here and below to keep one
    // test's values out of the next.
    game = gameFields();
    game.display = GraphicsDisplayAdd(window, "Primary", 0);
    GraphicsDisplayCreateRC(game.display);
    game.scripts.hud = hudScript;
    TestWorldClear();
    GamePlay = gamePlay();
    GameControls = gameControls();
    GameControlsInit();
    for (int32_t state : {gameStateCheat, gameStateOptions, gameStatePaused, gameStatePlaying}) {
        StateNew(state);
    }
    for (const char* name : soundFiles) {
        folders.writeFile(folders.programFolder() + "Bin/Sounds/" + name,
                          WavMono(22050, WavRamp(200)));
    }
    GameRandomScript({});
    GameEventSetSink(CatchEvent);
    hudEvents.clear();
    DataFileSetLogSource(true);
}

GamePlayUnits::~GamePlayUnits() {
    GameEventSetSink(nullptr);
    GameRandomScript({});
    GraphicsDisplayClose(game.display);
    PlatformWindowDestroy(window);
    GameUnitsStop();
}

levelWriter GamePlayUnits::OpenBoard() {
    levelWriter level;
    level.section("textures").pair("1", "floor.bmp");
    level.section("footsteps").pair("1", "step.wav");
    level.grid("floor", std::vector<std::string>(levelBoardSize, std::string(levelBoardSize, '1')));
    return level;
}

bool GamePlayUnits::Play(const levelWriter& level) {
    level.write(folders, 1);
    if (LevelOpen(levelWriter::name(1)) != 0) {
        return false;
    }
    LevelCompile();
    LevelSortEntities();
    StateSetCurrent(gameStatePlaying);
    TestWorld().player.tickReference = GameNow();
    // Both results are thrown away, so that a test sees only what happens after the level has
    // loaded.
    TakeEvents();
    TakeFilesRead();
    return true;
}

void GamePlayUnits::Pass(uint32_t ms) {
    clock.advance(ms);
    GameUpdate();
}

void GamePlayUnits::Ticks(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        // One tick is 10 ms: Ticks(3) makes three updates 10 ms apart, not one update of 30 ms.
        Pass(10);
    }
}

void GamePlayUnits::Set(int32_t code, int32_t value) {
    InputControlSetValue(GameControls.set, code, value);
}

std::vector<int32_t> GamePlayUnits::TakeEvents() {
    std::vector<int32_t> taken;
    // The swap also empties the shared list, so each event is returned once.
    taken.swap(hudEvents);
    return taken;
}

std::vector<std::string> GamePlayUnits::TakeFilesRead() {
    const std::string log = folders.readFile(folders.root() + "results.log");
    const std::string lead = "File \"";
    const std::string tail = "\" read from disk.";
    std::vector<std::string> names;
    // The whole log is read again each time, but the search begins where the last call ended. A
    // line with File "step.wav" read from disk. yields step.wav.
    size_t at = log.find(lead, logRead_);
    while (at != std::string::npos) {
        const size_t end = log.find(tail, at);
        if (end == std::string::npos) {
            break;
        }
        names.push_back(log.substr(at + lead.size(), end - at - lead.size()));
        at = log.find(lead, end);
    }
    logRead_ = log.size();
    return names;
}
