// Streaming cost: each iteration plays three of each sound's four buffers
// and lets AudioUpdate refill them. "core_share" is the CPU time per second
// of playback, shown as a time: 10ms means 1% of one core.
#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukIni.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/testFolders.h"
#include "tools/writers/oggBuilder.h"
#include "tools/writers/wavBuilder.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double bytesPerFill = 40960.0;

class units {
  public:
    units() {
        UtilUnitInitialization();
        DataFileUnitInitialization();
        LogUnitInitialization();
        IniUnitInitialization();
        FakeOpenALReset();
        FakeOpenAL().record = false;
        AudioOpenALSetTable(&FakeOpenALTable());
        AudioUnitInitialization();
    }
    ~units() {
        AudioUnitFinalization();
        AudioOpenALSetTable(nullptr);
        IniUnitFinalization();
        LogUnitFinalization();
        DataFileUnitFinalization();
        UtilUnitFinalization();
    }
    units(const units&) = delete;
    units& operator=(const units&) = delete;
};

// Ten seconds of a tone, as a file of the given kind.
std::string SoundFile(const TestFolders& folders, bool ogg, long rate) {
    std::vector<int16_t> samples = OggTone(static_cast<int32_t>(rate * 10), 97);
    std::string name = std::string("sound") + std::to_string(rate) + (ogg ? ".ogg" : ".wav");
    if (ogg) {
        folders.writeFile(name, OggVorbisBuild(1, rate, samples));
    } else {
        std::string bytes(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
        folders.writeFile(name, WavMono(static_cast<uint32_t>(rate), bytes));
    }
    return name;
}

// Arguments: 1 for Ogg Vorbis, 0 for WAV; the number of sounds. One sound is
// music at 44100 Hz, several are effects at 22050 Hz; all loop.
void BM_Streaming(benchmark::State& state) {
    TestFolders folders;
    units started;
    bool ogg = state.range(0) == 1;
    int sounds = static_cast<int>(state.range(1));
    long rate = sounds == 1 ? 44100 : 22050;
    std::string file = SoundFile(folders, ogg, rate);
    for (int i = 0; i < sounds; i++) {
        soundCategory category = sounds == 1 ? soundCategoryMusic : soundCategoryEffect;
        AudioPlay(AudioOpen(file, category, true, 5));
    }
    double playedSeconds = 0;
    for (auto _ : state) {
        // Three of the four buffers have played; the last keeps the source going.
        state.PauseTiming();
        for (auto& [name, source] : FakeOpenAL().sources) {
            FakeOpenALProcess(name, static_cast<int>(source.queue.size()) - 1);
        }
        state.ResumeTiming();
        AudioUpdate();
        // A fill holds at least 40960 bytes of 16-bit samples; the sounds play at once.
        playedSeconds += 3 * bytesPerFill / 2 / static_cast<double>(rate);
    }
    state.counters["core_share"] = benchmark::Counter(
        playedSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::string(ogg ? "ogg" : "wav") +
                   (sounds == 1 ? ", one music stream" : ", 16 effects"));
}

BENCHMARK(BM_Streaming)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 16})
    ->Args({0, 16})
    ->MeasureProcessCPUTime();

} // namespace
