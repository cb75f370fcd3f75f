// The sample game's main menu, its script time per frame: the script's
// update and render as the menu state runs them each frame, in the thread's
// CPU time; the swap and glFinish around them go uncounted. Run on Xvfb, e.g.
//   tests/xrun.sh -- bench_menu
#include "framework/zukGraphics.h"
#include "framework/zukState.h"
#include "game/UntGameControls.h"
#include "game/UntGameStates.h"
#include "platform/platformCommandLine.h"
#include "platform/platformWindow.h"
#include "script/zukScript.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/gameUnitsStart.h"
#include "tests/support/testFolders.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

namespace {

constexpr int32_t width = 1024;
constexpr int32_t height = 768;

// The thread's CPU time in seconds: on a loaded machine, wall time would
// count the other programs too.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The units, the display and the made game tree, in the main menu state.
class menuGame {
  public:
    menuGame() {
        std::filesystem::copy(ZUK_CONTENT_TREE, folders.programFolder(),
                              std::filesystem::copy_options::recursive);
        PlatformCommandLineSet({});
        GameUnitsStart(folders.root());
        FakeOpenAL().record = false;
        window = PlatformWindowCreate("bench", 0, 0, width, height, 0);
        game.display = GraphicsDisplayAdd(window, "Primary", 0);
        GraphicsDisplayCreateRC(game.display);
        glViewport(0, 0, width, height);
        GameControlsInit();
        GameRoutinesRegister();
        GameStatesRegister();
        StateSetCurrent(gameStateMenuMain);
    }
    ~menuGame() {
        ScriptClose(game.scripts.mainMenu);
        GraphicsDisplayClose(game.display);
        PlatformWindowDestroy(window);
        GameUnitsStop();
    }
    menuGame(const menuGame&) = delete;
    menuGame& operator=(const menuGame&) = delete;

    TestFolders folders;
    void* window = nullptr;
};

void menuFrame(benchmark::State& state) {
    static menuGame menu;
    if (StateGetCurrent() != gameStateMenuMain || game.scripts.mainMenu < 1) {
        state.SkipWithError("the main menu did not open");
        return;
    }
    double update = 0;
    double render = 0;
    for (auto _ : state) {
        GraphicsRenderBegin(game.display);
        const double start = CpuSeconds();
        ScriptUpdate(game.scripts.mainMenu);
        const double middle = CpuSeconds();
        ScriptRender(game.scripts.mainMenu, game.display);
        const double end = CpuSeconds();
        GraphicsRenderEnd(game.display);
        glFinish();
        update += middle - start;
        render += end - middle;
        state.SetIterationTime(end - start);
    }
    state.counters["update_us"] =
        benchmark::Counter(update * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["render_us"] =
        benchmark::Counter(render * 1e6, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(menuFrame)->Unit(benchmark::kMicrosecond)->UseManualTime();
