// One tick of GameUpdate and the 100-tick pass after a 1 s stall, on a full
// table: 250 level entities (100 live enemies in sight of the player, 150
// health packs), 100 eggs in flight. Each run starts from the same copy of
// the 350 slots; the copy alone is the floor.
#include "framework/zukAudio.h"
#include "tests/support/fakeOpenAL.h"
#include "tests/support/gameUnits.h"
#include "tests/support/gameWorld.h"

#include <benchmark/benchmark.h>

namespace {

class Table {
  public:
    Table() {
        levelWriter level = GamePlayUnits::OpenBoard();
        level.entity(1, 13, 13);
        for (int32_t i = 0; i < 100; ++i) {
            level.entity(5, 3 + i % 20, 3 + i / 20);
        }
        for (int32_t i = 0; i < 149; ++i) {
            level.entity(4, 1 + i % 25, 15 + i / 25);
        }
        units.Play(level);
        FakeOpenAL().record = false;
        for (int32_t i = 251; i <= levelSlotCount; ++i) {
            entity& egg = TestEntity(i);
            egg = entity{.type = entityKind::playerEgg,
                         .frame = 1,
                         .nextFrameTime = 167,
                         .inUse = true,
                         .heading = 0.1f * i,
                         .x = 5.0f + i % 15,
                         .z = 8.0f + (i % 7) * 0.1f};
        }
        LevelSortEntities();
        saved = TestWorld().level.entities;
        player = TestWorld().player;
    }
    void Restore() {
        TestWorld().level.entities = saved;
        TestWorld().player = player;
        TestWorld().player.tickReference = GameNow();
    }
    GamePlayUnits units;

  private:
    std::array<entity, levelSlotCount + 1> saved;
    gamePlayer player;
};

Table& table() {
    static Table instance;
    return instance;
}

void BM_CopySlots(benchmark::State& state) {
    Table& t = table();
    for (auto _ : state) {
        t.Restore();
        benchmark::DoNotOptimize(TestWorld().level.entities[1].health);
    }
}
BENCHMARK(BM_CopySlots);

void BM_Tick(benchmark::State& state) {
    Table& t = table();
    for (auto _ : state) {
        t.Restore();
        t.units.clock.advance(10);
        GameUpdate();
    }
}
BENCHMARK(BM_Tick);

void BM_PassAfterStall(benchmark::State& state) {
    Table& t = table();
    for (auto _ : state) {
        t.Restore();
        t.units.clock.advance(1000);
        GameUpdate();
        // Eggs that hit open their splat sounds; the copy forgets them.
        state.PauseTiming();
        AudioCloseSounds();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PassAfterStall)->Unit(benchmark::kMillisecond);

} // namespace
