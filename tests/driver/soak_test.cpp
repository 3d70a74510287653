// Random play through the driver: taps on whatever can be tapped on the screens in front,
// taps anywhere, flicks, keys, waits, restarts and failing saves, with the game's invariants
// checked after every batch. The suite runs a short soak; `./build.sh soak EVENTS` a long one
// (SPIRECRAWL_SOAK_EVENTS, SPIRECRAWL_SOAK_SEED).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

#include "app/Game.h"
#include "dungeon/FloorGen.h"
#include "driver/Driver.h"
#include "ui/Pointer.h"
#include "rules/Items.h"

using namespace sc;

namespace {

long long envNumber(const char* name, long long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  long long n = std::strtoll(v, &end, 10);
  return end && *end == 0 && n > 0 ? n : fallback;
}

// Every visible node a tap at its centre would reach and that reacts to taps or presses.
void tappable(const Node& n, const Stage& stage, std::vector<std::string>& out) {
  if (!n.visible || n.alpha <= 0) return;
  if ((n.hasHandler(PointerType::Tap) || n.hasHandler(PointerType::Press)) && pointer::reaches(stage, n))
    out.push_back(n.path());
  for (auto& c : n.children()) tappable(*c, stage, out);
}

class Soak {
 public:
  Soak(const std::string& dir, uint64_t seed) : rng_(seed) {
    DriverOptions o;
    o.dataDir = dir;
    o.seed = seed;
    d_ = std::make_unique<Driver>(o);
  }

  // One random event; the answer must never be a failure of the driver itself.
  void event() {
    Record r;
    const int roll = int(rng_() % 100);
    if (roll < 40) {
      std::vector<std::string> nodes;
      tappable(*game().root(), d_->platform().stage, nodes);
      if (!nodes.empty()) r = run("tap " + nodes[rng_() % nodes.size()]);
    } else if (roll < 50) {
      r = run("tapat " + std::to_string(int(rng_() % 640) - 320) + " " + std::to_string(int(rng_() % 1136) - 568));
    } else if (roll < 62) {
      static const char* const flicks[] = {"flick -200 0", "flick 0 -200", "flick 200 0", "flick 0 200",
                                           "flick 15 -9", "flick -600 450"};
      r = run(flicks[rng_() % std::size(flicks)]);
    } else if (roll < 72) {
      static const char* const keys[] = {"left", "up", "right", "down", "enter", "space"};
      r = run(std::string("key ") + keys[rng_() % std::size(keys)]);
    } else if (roll < 78) {
      r = run("key back");
    } else if (roll < 93) {
      static const char* const waits[] = {"wait 0.1", "wait 0.5", "wait 1", "wait 3"};
      r = run(waits[rng_() % std::size(waits)]);
    } else if (roll < 96) {
      restart();
    } else {
      failing_ = !failing_;
      r = run(failing_ ? "store fail" : "store ok");
    }
    if (r.is_object() && r.contains("error")) {
      std::string e = r["error"].get<std::string>();
      ASSERT_EQ(e.find("failed:"), std::string::npos) << "the driver threw: " << e;
    }
    if (d_->platform().lifecycle.exited) {
      ++exits_;
      restart();
    }
    noteScreens();
    ++events_;
  }

  // What must hold whatever the player did.
  void check() {
    const Record p = schema::toJson(game().player());
    for (const char* k : {"coin", "total_coin", "record_coin"})
      if (p.contains(k)) {
        int64_t v = getInt(p, k, -1);
        EXPECT_TRUE(v >= 0 && v <= Game::COIN_MAX) << k << " = " << p[k].dump();
      }
    for (const char* k : {"item", "item_box"}) {
      if (!p.contains(k)) continue;
      for (auto& e : p[k]) {
        int64_t id = 0, level = 0;
        EXPECT_TRUE(readItemEntry(e, id, level)) << k << " " << e.dump();
        EXPECT_TRUE((id == 0 && level == 0) || findItemRow(id)) << k << " holds " << e.dump();
      }
    }
    Record grid = run("grid");
    if (!grid.contains("error")) {
      auto g = gridFromRecord(driverJsonToSaved(grid));
      EXPECT_TRUE(g.has_value()) << "the shown grid is a well-formed floor";
    }
  }

  // As if the process died after its last save: the saved record must load as it was saved.
  void restart() {
    auto stored = d_->platform().store->read("player");
    run("restart");
    failing_ = false;
    ++restarts_;
    const Record p = schema::toJson(game().player());
    ASSERT_TRUE(p.is_object());
    if (stored) {
      Record saved = parseRecord(*stored);
      ASSERT_TRUE(saved.is_object()) << "the game saved a record it cannot read";
      for (const char* k : {"playing", "total_coin", "floor_max", "record_floor", "scene", "gear", "item_box"})
        EXPECT_EQ(p[k], saved[k]) << k << " after a restart";
    }
    game().platform().clock.advance(0.6);
    auto field = game().root()->find("Textbox/Main/field");
    if (game().textbox && game().textbox->visible && field) {
      std::string text = static_cast<Text&>(*field).text();
      EXPECT_NE(text, Saves::DAMAGED_SAVE_TEXT);
      EXPECT_NE(text, Saves::UNAVAILABLE_SAVE_TEXT);
    }
  }

  long long events() const { return events_; }
  long long restarts() const { return restarts_; }
  long long exits() const { return exits_; }
  const std::set<std::string>& screens() const { return screens_; }

 private:
  Game& game() { return d_->game(); }
  Record run(const std::string& line) {
    bool stop = false;
    return d_->execute(line, stop);
  }
  // The screens in front (visible children of the root that take input) and their panels
  // (visible parts that hold something to tap without being a button themselves).
  void noteScreens() {
    const Stage& stage = d_->platform().stage;
    for (auto& s : game().root()->children()) {
      if (!s->visible || s->alpha <= 0 || s->name.empty() || (!s->mouseEnabled && !s->mouseChildren)) continue;
      screens_.insert(s->name);
      for (auto& panel : s->children()) {
        if (panel->hasHandler(PointerType::Tap) || panel->hasHandler(PointerType::Press)) continue;
        std::vector<std::string> inside;
        tappable(*panel, stage, inside);
        if (!inside.empty()) screens_.insert(s->name + "/" + panel->name);
      }
    }
  }

  std::unique_ptr<Driver> d_;
  std::mt19937_64 rng_;
  bool failing_ = false;
  long long events_ = 0, restarts_ = 0, exits_ = 0;
  std::set<std::string> screens_;
};

}  // namespace

TEST(Soak, RandomPlayKeepsTheGameWhole) {
  const long long events = envNumber("SPIRECRAWL_SOAK_EVENTS", 5000);
  const uint64_t seed = uint64_t(envNumber("SPIRECRAWL_SOAK_SEED", 20240611));
  std::string dir = testing::TempDir() + "soak_" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  {
    Soak soak(dir, seed);
    while (soak.events() < events && !testing::Test::HasFatalFailure()) {
      for (int i = 0; i < 25 && !testing::Test::HasFatalFailure(); ++i) soak.event();
      soak.check();
      if (testing::Test::HasFailure()) break;  // the first broken batch is the one to look at
    }
    std::string reached;
    for (auto& s : soak.screens()) reached += (reached.empty() ? "" : ", ") + s;
    std::printf("soak: %lld events, %lld restarts, %lld exits, seed %llu\nscreens reached: %s\n", soak.events(),
                soak.restarts(), soak.exits(), (unsigned long long)seed, reached.c_str());
    RecordProperty("events", int(soak.events()));
    RecordProperty("screens", reached);
  }
  std::filesystem::remove_all(dir);
}
