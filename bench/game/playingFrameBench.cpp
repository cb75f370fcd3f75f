// One frame of the playing state on a 1024 x 768 display: a fully walled
// 25 x 25 level, 40 enemies as billboards, a HUD script and the map, then
// the swap and glFinish; its counter gives the 3D view's fragments that pass
// the depth test per pixel it covers. "clear_and_swap" is the same display's
// frame with nothing drawn, the floor any frame pays. "level_load" reads and
// compiles the level. Run on Xvfb with llvmpipe, e.g.
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -s "-screen 0 1024x768x24" bench_game
#include "framework/zukAudio.h"
#include "framework/zukGraphics.h"
#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "game/UntGameStates.h"
#include "game/UntMain.h"
#include "platform/platformApp.h"
#include "platform/platformWindow.h"
#include "script/zukScript.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/gameWorld.h"
#include "tests/support/levelFragments.h"
#include "tests/support/levelWriter.h"
#include "tests/support/testFolders.h"
#include "tools/vmcasm/vmcAssembler.h"
#include "tools/writers/bitmapBuilder.h"
#include "tools/writers/gifBuilder.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>

#include <memory>

namespace {

constexpr int32_t width = 1024;
constexpr int32_t height = 768;

void writeBitmap(const TestFolders& folders, const std::string& name, uint32_t colour) {
    bmpFile file;
    file.image.width = 64;
    file.image.height = 64;
    file.image.bitCount = 32;
    file.image.values.assign(64 * 64, colour);
    const std::vector<uint8_t> bytes = BmpFileBuild(file);
    folders.writeFile(name, std::string(bytes.begin(), bytes.end()));
}

void writeContent(const TestFolders& folders) {
    for (const char* sprite : {"DidUvurizo1", "DidUvurizo2", "DidUvurizo3", "DidUvurizo4"}) {
        writeBitmap(folders, std::string("Bin/Sprites/") + sprite + ".bmp", 0xFFC08040);
    }
    for (const char* indicator : {"mapindenemy", "mapinditem", "mapindplayer"}) {
        writeBitmap(folders, std::string("Bin/Hud/Images/") + indicator + ".bmp", 0xFFFF0000);
    }
    writeBitmap(folders, "Bin/Textures/wall.bmp", 0xFF808080);
    writeBitmap(folders, "Bin/Textures/floor.bmp", 0xFF406020);
    gifBuilder map;
    map.screen(64, 64, {0x202020, 0}).image(64, 64, std::vector<uint16_t>(64 * 64, 0), 2).trailer();
    folders.writeFile("Bin/Hud/Images/Map.gif", std::string(map.bytes.begin(), map.bytes.end()));
    vmcAssembly hud;
    std::string error;
    VmcAssemble(".object display SCREEN display 1\n    width 1024\n    height 768\n.end\n"
                ".object color BAR display 1\n    left 10\n    top 700\n    width 300\n"
                "    height 40\n    color 0xFF0000\n    alpha 255\n    visible 1\n.end\n"
                ".code\n    return\n",
                "hud.vms", {}, hud, error);
    // The briefing loads the level on the way into play.
    for (const char* script : {"Bin/Hud/hud.vmc", "Bin/Menus/Scripts/briefing.vmc"}) {
        folders.writeFile(script, std::string(hud.file.begin(), hud.file.end()));
    }

    levelWriter level;
    level.section("textures")
        .pair("1", "Bin\\Textures\\wall.bmp")
        .pair("2", "Bin\\Textures\\floor.bmp");
    const std::string row25(25, '2');
    level.grid("floor", std::vector<std::string>(25, row25));
    level.grid("ceiling", std::vector<std::string>(25, row25));
    level.grid("x walls", std::vector<std::string>(25, std::string(26, '1')));
    level.grid("y walls", std::vector<std::string>(26, row25));
    level.section("properties").pair("width", "25").pair("height", "25");
    level.entity(1, 13, 24);
    for (int32_t i = 0; i < 40; ++i) {
        level.entity(5, 1 + i % 25, 1 + i / 25 * 4);
    }
    level.write(folders, 1);
}

// The game's units, display and level, up for the whole program.
class playingGame {
  public:
    playingGame() {
        PlatformAppStart();
        FakeOpenAL().record = false;
        AudioOpenALSetTable(&FakeOpenALTable());
        MainUnitsInitialise();
        writeContent(folders);
        window = PlatformWindowCreate("bench", 0, 0, width, height, 0);
        game.display = GraphicsDisplayAdd(window, "Primary", 0);
        GraphicsDisplayCreateRC(game.display);
        glViewport(0, 0, width, height);
        GraphicsSetCullMode(1);
        GameSpritesLoad();
        InputControlSetCreate("Game Controls", false);
        GameStatesRegister();
        StateSetCurrent(gameStateBriefing);
        StateSetCurrent(gameStatePlaying);
        TestWorld().player.x = 12.5;
        TestWorld().player.z = 23.5;
        LevelSortEntities();
    }
    ~playingGame() {
        GraphicsDisplayClose(game.display);
        PlatformWindowDestroy(window);
        MainUnitsFinalise();
    }
    playingGame(const playingGame&) = delete;
    playingGame& operator=(const playingGame&) = delete;

    TestFolders folders;
    void* window = nullptr;
};

playingGame& playing() {
    static playingGame instance;
    return instance;
}

// Fragments of one 3D view that pass the depth test, over the pixels it
// covers (depth below the cleared 1).
double fragmentsPerPixel() {
    const uint32_t fragments = LevelViewFragments(game.display);
    std::vector<float> depth(size_t{width} * height);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    const auto covered = std::count_if(depth.begin(), depth.end(), [](float d) { return d < 1; });
    return covered == 0 ? 0 : static_cast<double>(fragments) / static_cast<double>(covered);
}

void playingFrame(benchmark::State& state) {
    playing();
    for (auto _ : state) {
        AppStatePlayingUpdate();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["fragments_per_pixel"] = fragmentsPerPixel();
}

void levelLoad(benchmark::State& state) {
    playing();
    for (auto _ : state) {
        LevelOpen(levelWriter::name(1));
        LevelCompile();
    }
    // The compile put the player on the start; the frame stands elsewhere.
    TestWorld().player.x = 12.5;
    TestWorld().player.z = 23.5;
    LevelSortEntities();
}

void clearAndSwap(benchmark::State& state) {
    playing();
    for (auto _ : state) {
        GraphicsRenderBegin(game.display);
        GraphicsRenderEnd(game.display);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(playingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(clearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(levelLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
