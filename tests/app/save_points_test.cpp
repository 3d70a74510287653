// Save points write what changed, in one transaction, and never lose the last good pair.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "harness.h"

using namespace sc;
using sc::test::GameHarness;

namespace {

// The memory store, telling which keys each store call carried.
struct CountingStore : MemoryStore {
  std::vector<std::vector<std::string>> calls;
  bool write(const std::string& k, const std::string& v) override {
    calls.push_back({k});
    return MemoryStore::write(k, v);
  }
  bool writeAll(const std::vector<std::pair<std::string, std::string>>& e) override {
    std::vector<std::string> keys;
    for (auto& [k, v] : e) keys.push_back(k);
    calls.push_back(keys);
    for (auto& [k, v] : e) MemoryStore::write(k, v);
    return true;
  }
};

using Keys = std::vector<std::string>;

}  // namespace

TEST(SavePoints, OnlyChangedKeysAreWritten) {
  CountingStore store;
  HeadlessOptions o;
  o.store = &store;
  HeadlessPlatform hp(o);
  Game game(hp.bundle());
  Record p = Record::object(), grid = Record::array({1, 2});
  p["x"] = 0;
  auto save = [&] { return game.saves().saveData({{"player", &p}, {"room_info", &grid}}); };
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<Keys> calls;  // store calls the save makes
  };
  const Step steps[] = {
      {"first save", [] {}, {{"player", "room_info"}}},
      {"nothing changed", [] {}, {}},
      {"the player moved", [&] { p["x"] = 1; }, {{"player"}}},
      {"a room was seen", [&] { grid[0] = 5; }, {{"room_info"}}},
      {"both", [&] { p["x"] = 2, grid[1] = 6; }, {{"player", "room_info"}}},
      {"back to an older value", [&] { p["x"] = 1; }, {{"player"}}},
  };
  for (auto& s : steps) {
    store.calls.clear();
    s.change();
    EXPECT_TRUE(save()) << s.what;
    EXPECT_EQ(store.calls, s.calls) << s.what;
    EXPECT_EQ(store.data["player"], p.dump()) << s.what;
    EXPECT_EQ(store.data["room_info"], grid.dump()) << s.what;
  }
}

TEST(SavePoints, AFailedWriteIsWrittenAgainLater) {
  GameHarness h;
  Record p = Record::object(), grid = Record::array({1});
  p["total_coin"] = 10;
  ASSERT_TRUE(h.game->saves().saveData({{"player", &p}, {"room_info", &grid}}));
  h.platform->store->failing = true;
  EXPECT_TRUE(h.game->saves().saveData({{"player", &p}, {"room_info", &grid}})) << "nothing to write, nothing fails";
  p["total_coin"] = 20;
  EXPECT_FALSE(h.game->saves().saveData({{"player", &p}, {"room_info", &grid}}));
  // The store may hold anything of that batch now (a store without transactions writes
  // part of it): both keys are written again, even at bytes saved before.
  h.store.data["room_info"] = "[99]";
  h.platform->store->failing = false;
  p["total_coin"] = 10;
  ASSERT_TRUE(h.game->saves().saveData({{"player", &p}, {"room_info", &grid}}));
  EXPECT_EQ(h.store.data["player"], p.dump());
  EXPECT_EQ(h.store.data["room_info"], "[1]");
}

// A process saving moves (the record every time, the floor every third time) is killed at
// random moments; what the save holds afterwards is always one moment's pair.
TEST(SavePoints, KilledWhileSavingLeavesAPairFromOneMoment) {
  namespace fs = std::filesystem;
  const std::string dir = testing::TempDir() + "pairs_" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 rng(7);
  long long last = -1;
  for (int round = 0; round < 10; ++round) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(started[0]);
      SqliteStore sqlite(dir + "/spirecrawl.db");
      auto start = sqlite.read("player");
      long long moment = start ? Record::parse(*start).value("moment", 0LL) : 0;
      HeadlessOptions o;
      o.store = &sqlite;
      HeadlessPlatform hp(o);
      Game game(hp.bundle());
      Record p = Record::object(), grid = Record::object();
      for (;;) {
        ++moment;
        p["moment"] = moment;
        grid["moment"] = moment / 3;
        if (game.saves().saveData({{"player", &p}, {"room_info", &grid}}) && started[1] >= 0) {
          char b = 1;
          if (write(started[1], &b, 1) == 1) close(started[1]);
          started[1] = -1;
        }
      }
    }
    close(started[1]);
    char b = 0;
    ASSERT_EQ(read(started[0], &b, 1), 1) << "the saving process got going";
    close(started[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 100));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    SqliteStore sqlite(dir + "/spirecrawl.db");
    auto p = sqlite.read("player"), g = sqlite.read("room_info");
    ASSERT_TRUE(p && g) << "round " << round;
    long long moment = Record::parse(*p).value("moment", -1LL), floorMoment = Record::parse(*g).value("moment", -1LL);
    EXPECT_EQ(floorMoment, moment / 3) << "record of moment " << moment << " with the floor of another";
    EXPECT_GE(moment, last);
    last = moment;
  }
  EXPECT_GT(last, 0);
  fs::remove_all(dir);
}
