// Start-up, spawn to the first expected pixels read back from the X server:
// the anchor (a bare SDL program showing one cleared GL window), the
// launcher (its background under the title), and the main menu's first
// frame counted from the Play click. Each start runs the release build's
// packed game from a fresh copy. Run on a private Xvfb, never a desktop:
//   tests/xrun.sh -- build/bench/bench/startup/bench_startup
#include "framework/zukDataFile.h"
#include "framework/zukImage.h"
#include "framework/zukUtilities.h"
#include "game/UntMainArt.h"
#include "tests/support/programHarness.h"
#include "tests/support/screenPixels.h"
#include "tests/support/testFolders.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using clock = std::chrono::steady_clock;

// Where each program shows its first pixels, and what they must be.
struct expectedPixel {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t colour = 0;
};

// The launcher stands centred at (382, 230) and shows its background from
// the picture's eighth column on.
const expectedPixel launcherTitle = {
    382 + 129, 230 + 60, launcherArtBackground[60 * launcherArtBackgroundWidth + 137] & 0xFFFFFFu};
const expectedPixel anchorCentre = {512, 384, 0x3366CC};

// Channels within a step of each other: the menu's picture goes through a
// GL texture on the way.
bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > 4) {
            return false;
        }
    }
    return true;
}

bool shows(const expectedPixel& pixel) {
    uint32_t colour = 0;
    return screenPixel(pixel.x, pixel.y, colour) && near(colour, pixel.colour);
}

// Polls as fast as the server answers, so the time is the program's, up to
// a hang guard of 20 s; false when the pixel never came.
bool waitFor(const expectedPixel& pixel) {
    const auto end = clock::now() + std::chrono::seconds(20);
    while (!shows(pixel)) {
        if (clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// The main menu's background, 1:1 at 1024 x 768, at a point no other object covers.
expectedPixel menuBackground() {
    UtilUnitInitialization();
    DataFileUnitInitialization();
    ImageUnitInitialization();
    imageData* image = nullptr;
    ImageOpen(builtContentTree() + "Bin/Menus/Images/Background.bmp", image);
    expectedPixel pixel = {40, 40, 0};
    if (image != nullptr && image->width == 1024 && image->height == 768) {
        pixel.colour = image->pixels[size_t(pixel.y) * 1024 + size_t(pixel.x)] & 0xFFFFFFu;
    }
    ImageListFree(image);
    ImageUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
    return pixel;
}

// One program copied into fresh folders with the sample game beside it.
struct startCopy {
    TestFolders folders;
    ProgramHarness program{folders};

    startCopy() {
        program.installPackedGame();
        program.installProgram(ZUK_BENCH_ANCHOR);
        program.setEnvironment("ALSOFT_DRIVERS", "null");
        program.setEnvironment("ZUK_MESSAGEBOX_ANSWER", "yes");
    }

    // Ends the program and waits until its pixels have left the screen.
    void end(const expectedPixel& pixel) {
        program.kill();
        const auto limit = clock::now() + std::chrono::seconds(5);
        while (shows(pixel) && clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

double secondsSince(clock::time_point start) {
    return std::chrono::duration<double>(clock::now() - start).count();
}

// Spawn to the first expected pixels of a program of the copy.
void startUntil(benchmark::State& state, const std::string& program, const expectedPixel& pixel) {
    for (auto _ : state) {
        startCopy copy;
        const auto start = clock::now();
        if (!copy.program.start(program) || !waitFor(pixel)) {
            state.SkipWithError("no expected pixels");
            break;
        }
        state.SetIterationTime(secondsSince(start));
        copy.end(pixel);
    }
}

void BM_anchor(benchmark::State& state) {
    startUntil(state, std::filesystem::path(ZUK_BENCH_ANCHOR).filename().string(), anchorCentre);
}

void BM_launcher(benchmark::State& state) { startUntil(state, "Vornhal", launcherTitle); }

// The launcher lights Play on a move inside it, and takes the click then.
void clickPlay() {
    std::system("xdotool mousemove 500 450 sleep 0.05 mousemove 504 458 sleep 0.05 click 1");
}

void BM_mainMenuAfterPlay(benchmark::State& state) {
    const expectedPixel menu = menuBackground();
    for (auto _ : state) {
        startCopy copy;
        if (!copy.program.start("Vornhal") || !waitFor(launcherTitle)) {
            state.SkipWithError("no launcher");
            break;
        }
        clickPlay();
        const auto clicked = clock::now();
        if (!waitFor(menu)) {
            state.SkipWithError("no main menu");
            break;
        }
        state.SetIterationTime(secondsSince(clicked));
        copy.end(menu);
    }
}

BENCHMARK(BM_anchor)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_launcher)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mainMenuAfterPlay)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
