// One screenshot of a 1024 x 768 viewport (the read-back into the BMP's rows
// and the file written) beside a bare glReadPixels of the same viewport in
// RGBA, the floor any read-back pays, and in the two formats that match the
// driver's and the file's layout. Run on Xvfb with llvmpipe, e.g.
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -s "-screen 0 1024x768x24" bench_screenshot
#include "framework/zukAudio.h"
#include "framework/zukGraphics.h"
#include "game/UntMain.h"
#include "platform/platformApp.h"
#include "platform/platformWindow.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/testFolders.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

constexpr int32_t width = 1024;
constexpr int32_t height = 768;

// The launcher's form and a display of the viewport's size, with a frame
// drawn into its back buffer; the pictures go to the user-data folder.
class screenshotDisplay {
  public:
    screenshotDisplay() {
        PlatformAppStart();
        FakeOpenAL().record = false;
        AudioOpenALSetTable(&FakeOpenALTable());
        MainUnitsInitialise();
        mainForm = new TmainForm();
        window = PlatformWindowCreate("bench", 0, 0, width, height, 0);
        displayId = GraphicsDisplayAdd(window, "Primary", 0);
        GraphicsDisplayCreateRC(displayId);
        glViewport(0, 0, width, height);
        glClearColor(0.25f, 0.5f, 0.75f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
    }
    ~screenshotDisplay() {
        GraphicsDisplayClose(displayId);
        PlatformWindowDestroy(window);
        delete mainForm;
        mainForm = nullptr;
        MainUnitsFinalise();
    }
    screenshotDisplay(const screenshotDisplay&) = delete;
    screenshotDisplay& operator=(const screenshotDisplay&) = delete;

    std::string Picture() const { return folders.userDataFolder() + "Zorph V/screenshot1.bmp"; }

    TestFolders folders;
    void* window = nullptr;
    int32_t displayId = 0;
};

screenshotDisplay& display() {
    static screenshotDisplay instance;
    return instance;
}

// Each run writes screenshot1.bmp again: the picture is removed untimed, so
// the search for a free number stays one probe.
void screenshot(benchmark::State& state) {
    screenshotDisplay& d = display();
    for (auto _ : state) {
        mainForm->MainThreadDisplayScreenshot();
        state.PauseTiming();
        std::filesystem::remove(d.Picture());
        state.ResumeTiming();
    }
}

// The format is the argument: what the driver converts to on the way out.
void readPixels(benchmark::State& state) {
    display();
    std::vector<uint32_t> pixels(size_t{width} * height);
    const auto format = static_cast<GLenum>(state.range(0));
    for (auto _ : state) {
        glReadPixels(0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}

} // namespace

BENCHMARK(screenshot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(readPixels)
    ->Arg(GL_RGBA)
    ->Arg(GL_BGRA)
    ->Arg(GL_BGR)
    ->Arg(GL_RGB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
