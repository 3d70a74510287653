// The cost of a save point: the record and a 4 x 4 floor grid through saveData, against a
// bare SQLite upsert of the same bytes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>

#include "app/Game.h"
#include "app/SaveSchema.h"
#include "dungeon/FloorGen.h"
#include "platform/SqliteStore.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace sc;

namespace {

std::string benchDir() {
  auto d = std::filesystem::temp_directory_path() / ("spirecrawl-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(d);
  return d.string();
}

// A record in the middle of a long game: full box, equipment, an expedition under way.
Record realisticRecord(Random& rng) {
  Record p = schema::firstStartRecord();
  p["playing"] = true;
  for (int i = 0; i < 120; ++i) p["item_box"].push_back(Record::array({101 + i % 32, 1 + i % 9}));
  p["floor"] = 17;
  p["level"] = 42;
  p["item"] = Record::parse("[[1,1],[1,1],[104,3],[2,1],[1042,2]]");
  p["gear_playing"] = p["gear"];
  p["accessory_playing"] = p["accessory"];
  for (const char* k : {"hp_m", "offense_m", "defense_m", "speed_m", "luck_m", "coin_m"}) p[k] = 1.1 * 1.13 * 0.82;
  FloorGrid grid = resetFloor(p, rng);
  p["probe_grid"] = gridToRecord(grid);
  return p;
}

void BM_SaveDataRecordAndGrid(benchmark::State& state) {
  std::string dir = benchDir();
  HeadlessOptions o;
  o.dataDir = dir;
  HeadlessPlatform hp(o);
  Game game(hp.bundle());
  Random rng(5);
  Record p = realisticRecord(rng);
  Record grid = p["probe_grid"];
  p.erase("probe_grid");
  for (auto _ : state) {
    game.saveData("player", p);
    game.saveData("room_info", grid);
  }
  state.counters["bytes"] = double(p.dump().size() + grid.dump().size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveDataRecordAndGrid)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteUpsert(benchmark::State& state) {
  std::string dir = benchDir();
  Random rng(5);
  Record p = realisticRecord(rng);
  std::string grid = p["probe_grid"].dump();
  p.erase("probe_grid");
  std::string player = p.dump();
  sqlite3* db = nullptr;
  sqlite3_open((dir + "/raw.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO kv VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value", -1, &st, nullptr);
  auto put = [&](const char* key, const std::string& v) {
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, v.data(), int(v.size()), SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  };
  for (auto _ : state) {
    put("player", player);
    put("room_info", grid);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RawSqliteUpsert)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
