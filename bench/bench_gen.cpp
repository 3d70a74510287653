// Floor generation on one core: whole floors (maze, events, monsters, drops) per second,
// cycling through the tower and the floors above it, and the copy the driver makes of the
// record before each `gen`.
#include <benchmark/benchmark.h>

#include "app/SaveSchema.h"
#include "dungeon/FloorGen.h"

using namespace sc;

namespace {

void BM_ResetFloor(benchmark::State& state) {
  Record p = schema::firstStartRecord();
  Random rng(7);
  int64_t floor = 1;
  for (auto _ : state) {
    p["floor"] = floor;
    floor = floor % 60 + 1;
    FloorGrid g = resetFloor(p, rng);
    benchmark::DoNotOptimize(g.rooms.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResetFloor);

void BM_CloneRecord(benchmark::State& state) {
  Record p = schema::firstStartRecord();
  for (int i = 0; i < 120; ++i) p["item_box"].push_back(Record::array({101 + i % 32, 1 + i % 9}));
  for (auto _ : state) {
    Record c = cloneRecord(p);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_CloneRecord);

}  // namespace

BENCHMARK_MAIN();
