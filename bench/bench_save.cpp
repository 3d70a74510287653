// The cost of a save point against a bare SQLite commit of the same bytes. Every case
// alternates between two versions of its bytes: SQLite skips the write and the sync of a
// row that did not change, which would flatter both sides.
//   BM_SaveMove      the save after a step: the record and the floor grid, through saveData
//   BM_SaveOneKey    the record alone through saveData
//   BM_SaveUnchanged the step's save again with nothing changed
//   BM_RawCommit     one bare upsert of the record's bytes, its own transaction
//   BM_RawCommitBoth both keys as bare upserts in one transaction
//   BM_Serialise     the record and the grid turned into bytes (BM_SerialiseLibrary: by the
//                    JSON library's own writer)
// Compare medians of interleaved repetitions:
//   bench_save --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//              --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>

#include "app/Game.h"
#include "app/SaveSchema.h"
#include "dungeon/FloorGen.h"
#include "model/RecordBytes.h"
#include "platform/SqliteStore.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace sc;

namespace {

std::string benchDir() {
  static int n = 0;
  auto d = std::filesystem::temp_directory_path() /
           ("spirecrawl-bench-" + std::to_string(getpid()) + "-" + std::to_string(++n));
  std::filesystem::create_directories(d);
  return d.string();
}

// A record in the middle of a long game (full box, equipment, an expedition under way) and
// its floor, in two versions a step apart: the player moved and a room became visited.
struct Move {
  std::array<Record, 2> player, grid;
  Move() {
    Random rng(5);
    Record p = schema::firstStartRecord();
    p["playing"] = true;
    for (int i = 0; i < 120; ++i) p["item_box"].push_back(Record::array({101 + i % 32, 1 + i % 9}));
    p["floor"] = 17;
    p["level"] = 42;
    p["item"] = Record::parse("[[1,1],[1,1],[104,3],[2,1],[1042,2]]");
    p["gear_playing"] = p["gear"];
    p["accessory_playing"] = p["accessory"];
    for (const char* k : {"hp_m", "offense_m", "defense_m", "speed_m", "luck_m", "coin_m"}) p[k] = 1.1 * 1.13 * 0.82;
    FloorGrid g = resetFloor(p, rng);
    for (int v = 0; v < 2; ++v) {
      player[v] = p;
      player[v]["x"] = v;
      g.at(0, 0).visited = v == 1;
      grid[v] = gridToRecord(g);
    }
  }
  size_t bytes() const { return player[0].dump().size() + grid[0].dump().size(); }
};

struct GameOnDisk {
  std::string dir = benchDir();
  std::unique_ptr<HeadlessPlatform> hp;
  std::unique_ptr<Game> game;
  GameOnDisk() {
    HeadlessOptions o;
    o.dataDir = dir;
    hp = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(hp->bundle());
  }
  ~GameOnDisk() {
    game.reset();
    hp.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_SaveMove(benchmark::State& state) {
  Move m;
  GameOnDisk g;
  int v = 0;
  for (auto _ : state) {
    if (!g.game->saves().saveData({{"player", &m.player[v]}, {"room_info", &m.grid[v]}})) state.SkipWithError("save failed");
    v ^= 1;
  }
  state.counters["bytes"] = double(m.bytes());
}
BENCHMARK(BM_SaveMove)->Unit(benchmark::kMicrosecond);

void BM_SaveOneKey(benchmark::State& state) {
  Move m;
  GameOnDisk g;
  int v = 0;
  for (auto _ : state) {
    if (!g.game->saves().saveData("player", m.player[v])) state.SkipWithError("save failed");
    v ^= 1;
  }
}
BENCHMARK(BM_SaveOneKey)->Unit(benchmark::kMicrosecond);

void BM_SaveUnchanged(benchmark::State& state) {
  Move m;
  GameOnDisk g;
  for (auto _ : state)
    if (!g.game->saves().saveData({{"player", &m.player[0]}, {"room_info", &m.grid[0]}})) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMicrosecond);

// The same database settings as the game's store, driven by hand.
struct RawDb {
  std::string dir = benchDir();
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  RawDb() {
    sqlite3_open((dir + "/raw.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO kv VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value", -1, &st,
                       nullptr);
  }
  ~RawDb() {
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
  }
  bool put(const char* key, const std::string& v) {
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, v.data(), int(v.size()), SQLITE_STATIC);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
  }
};

void BM_RawCommit(benchmark::State& state) {
  Move m;
  RawDb raw;
  const std::string bytes[2] = {m.player[0].dump(), m.player[1].dump()};
  raw.put("room_info", m.grid[0].dump());
  int v = 0;
  for (auto _ : state) {
    if (!raw.put("player", bytes[v])) state.SkipWithError("commit failed");
    v ^= 1;
  }
}
BENCHMARK(BM_RawCommit)->Unit(benchmark::kMicrosecond);

void BM_RawCommitBoth(benchmark::State& state) {
  Move m;
  RawDb raw;
  const std::string player[2] = {m.player[0].dump(), m.player[1].dump()};
  const std::string grid[2] = {m.grid[0].dump(), m.grid[1].dump()};
  int v = 0;
  for (auto _ : state) {
    sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bool ok = raw.put("player", player[v]) && raw.put("room_info", grid[v]);
    if (!ok || sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
    v ^= 1;
  }
}
BENCHMARK(BM_RawCommitBoth)->Unit(benchmark::kMicrosecond);

void BM_Serialise(benchmark::State& state) {
  Move m;
  for (auto _ : state) {
    std::string a = recordBytes(m.player[0]), b = recordBytes(m.grid[0]);
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["bytes"] = double(m.bytes());
}
BENCHMARK(BM_Serialise)->Unit(benchmark::kMicrosecond);

// The library's own writer, for comparison.
void BM_SerialiseLibrary(benchmark::State& state) {
  Move m;
  for (auto _ : state) {
    std::string a = m.player[0].dump(), b = m.grid[0].dump();
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_SerialiseLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
