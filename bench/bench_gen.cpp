// Floor generation on one core: whole floors (maze, events, monsters, drops) per second,
// cycling through the tower and the floors above it, and the copy the driver makes of the
// record before each `gen`.
#include <benchmark/benchmark.h>

#include "app/SaveSchema.h"
#include "dungeon/FloorGen.h"

using namespace sc;

namespace {

void BM_ResetFloor(benchmark::State& state) {
  Player p = schema::firstStart();
  Random rng(7);
  int64_t floor = 1;
  for (auto _ : state) {
    p.floor = floor;
    floor = floor % 60 + 1;
    FloorGrid g = resetFloor(p, rng);
    benchmark::DoNotOptimize(g.rooms.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResetFloor);

void BM_CopyPlayer(benchmark::State& state) {
  Player p = schema::firstStart();
  for (int i = 0; i < 120; ++i) p.item_box.push_back({101 + i % 32, 1 + i % 9});
  for (auto _ : state) {
    Player c = p;
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_CopyPlayer);

}  // namespace

BENCHMARK_MAIN();
