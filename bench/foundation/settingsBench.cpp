// settings.ini of 10 MB (comments, or "a=b" lines) as the game meets it at
// start (every setting read, a control set loaded) and at quit (every
// setting written, the control set saved).
#include "framework/zukDataFile.h"
#include "framework/zukIni.h"
#include "framework/zukInput.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "tests/support/testFolders.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Game writes the generated settings file, starts the units and builds a control set, all before
// timing. runStep then receives start or quit as a member pointer and times just that call,
// putting the file back, untimed, before each one. The benchmark's argument picks the filler line:
// 0 for comments, 1 for key lines.
constexpr size_t fillerSize = 10 << 20;
constexpr int32_t actions = 20;
const char* const volumes[] = {"App Volume", "Master Volume", "Music Volume", "Sound Volume",
                               "Voice Volume"};

// The filler first, then the sections the game keeps.
std::string settingsFile(const std::string& fillerLine) {
    // The filler gets a section of its own ahead of the others, so a "a=b" line never becomes a
    // key of Video or Audio.
    std::string bytes = "[Notes]\r\n";
    // The extra 4096 bytes hold the overshoot of the last filler line and the closing sections, so
    // the string need not grow again.
    bytes.reserve(fillerSize + 4096);
    while (bytes.size() < fillerSize) {
        bytes += fillerLine;
    }
    bytes += "[Video]\r\nWidth=1024\r\nHeight=768\r\nBPP=32\r\nFullscreen=No\r\n";
    bytes += "[Audio]\r\nMusic Volume=80\r\n";
    return bytes;
}

class Game {
  public:
    explicit Game(const std::string& bytes) : bytes_(bytes) {
        // The file is on disk before any unit starts.
        restore();
        UtilUnitInitialization();
        DataFileUnitInitialization();
        LogUnitInitialization();
        IniUnitInitialization();
        InputUnitInitialization();
        set_ = InputControlSetCreate("Game Controls", true);
        for (int32_t i = 0; i < actions; ++i) {
            const int32_t action = InputControlSetAddAction(set_, "Action " + std::to_string(i));
            // Each action gets two controls: one of its own, from 1 for action 0 to 20 for action
            // 19, and 114, which all the actions share.
            InputActionAddControl(action, 1 + i, 100);
            InputActionAddControl(action, 114, 50);
        }
    }
    ~Game() {
        InputUnitFinalization();
        IniUnitFinalization();
        LogUnitFinalization();
        DataFileUnitFinalization();
        UtilUnitFinalization();
    }
    void restore() const { folders_.writeFile(folders_.userDataFolder() + "settings.ini", bytes_); }

    void start() const {
        int32_t sum = 0;
        for (const char* key : {"Width", "Height", "BPP"}) {
            sum += IniReadInteger("Video", key, 0);
        }
        // "Jaggy Graphics" is not in the generated file, nor are four of the five volumes, so the
        // start step also covers looking up missing keys, with the default passed in.
        sum += IniReadBool("Video", "Fullscreen", true) +
               IniReadBool("Video", "Jaggy Graphics", false);
        for (const char* key : volumes) {
            sum += IniReadInteger("Audio", key, 100);
        }
        InputControlSetLoad(set_);
        benchmark::DoNotOptimize(sum);
    }

    // As the game quits: every setting in one rewrite.
    void quit() const {
        IniWriteGroupBegin();
        for (const char* key : {"Width", "Height", "BPP"}) {
            IniWriteInteger("Video", key, 640);
        }
        IniWriteBool("Video", "Fullscreen", false);
        IniWriteBool("Video", "Jaggy Graphics", false);
        for (const char* key : volumes) {
            IniWriteInteger("Audio", key, 90);
        }
        // Saving the control sets before the group ends puts their writes in the same group as the
        // settings above.
        InputControlSetsSave();
        IniWriteGroupEnd();
    }

  private:
    TestFolders folders_;
    std::string bytes_;
    int32_t set_ = 0;
};

const char* const fillers[] = {"; a comment line that says nothing at all\r\n", "a=b\r\n"};

// Each run starts from the same file on disk.
void runStep(benchmark::State& state, void (Game::*step)() const) {
    const Game game(settingsFile(fillers[state.range(0)]));
    for (auto _ : state) {
        state.PauseTiming();
        // quit changes the file, so without this a second pass would meet the settings already
        // written by the first.
        game.restore();
        state.ResumeTiming();
        (game.*step)();
    }
}

void BM_SettingsStart(benchmark::State& state) { runStep(state, &Game::start); }
// The count is fixed at three because the library would otherwise choose it from the timed part
// alone, and every pass also rewrites 10 MB untimed.
BENCHMARK(BM_SettingsStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SettingsQuit(benchmark::State& state) { runStep(state, &Game::quit); }
BENCHMARK(BM_SettingsQuit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
