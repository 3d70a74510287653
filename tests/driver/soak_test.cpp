// Soaks through the driver, with the game's invariants checked as they go:
// - random play: taps on whatever can be tapped on the screens in front, taps anywhere,
//   flicks, keys, waits, restarts and failing saves;
// - the player program (tools/autoplay) playing on, deep into the tower, while restarts at
//   any step, the back key, failing saves and odd taps keep interrupting it.
// The suite runs short soaks (5,000 random events, 10,000 of the player's); `./build.sh soak
// EVENTS` long ones (SPIRECRAWL_SOAK_EVENTS in all, a fifth of them random play;
// SPIRECRAWL_SOAK_SEED; SPIRECRAWL_SOAK_EVERY: the player's commands per interruption).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "Player.h"
#include "app/Game.h"
#include "app/SaveSchema.h"
#include "driver/Driver.h"
#include "dungeon/FloorGen.h"
#include "ui/Pointer.h"
#include "widgets/Num.h"
#include "rules/Items.h"
#include "rules/Status.h"

using namespace sc;

namespace {

// The events of a soak: its share of SPIRECRAWL_SOAK_EVENTS, or the suite's short soak.
long long soakEvents(int fifths, long long suite) {
  const char* v = std::getenv("SPIRECRAWL_SOAK_EVENTS");
  if (!v || !*v) return suite;
  return std::max(1LL, std::atoll(v) / 5 * fifths);
}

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

Record run(Driver& d, const std::string& line) {
  bool stop = false;
  return d.execute(line, stop);
}

// What must hold of the record, and of the floor on show, whatever the player did.
void checkRecord(Driver& d, bool saved = true) {
  const Record p = schema::toJson(d.game().player());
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
  const bool playing = getBool(p, "playing");
  // Equipment: three gear slots of weapons, shields and armour; six accessory slots, the
  // locked ones after the open ones.
  for (const char* k : {"gear", "accessory", "gear_playing", "accessory_playing"}) {
    if (!p.contains(k) || (!playing && std::string(k).ends_with("_playing"))) continue;
    const bool acc = std::string(k).starts_with("accessory");
    ASSERT_TRUE(p[k].is_array() && p[k].size() == (acc ? 6u : 3u)) << k << " " << p[k].dump();
    bool locked = false;
    for (size_t i = 0; i < p[k].size(); ++i) {
      int64_t id = 0, level = 0;
      EXPECT_TRUE(readItemEntry(p[k][i], id, level)) << k << " " << p[k].dump();
      if (id < 0) {
        locked = true;
        continue;
      }
      EXPECT_FALSE(acc && locked) << "an open slot after a locked one: " << p[k].dump();
      if (id == 0) continue;
      auto type = itemTypeOfId(id);
      EXPECT_TRUE(type && (acc ? *type == GameConstants::ITEM_TYPE_ACCESSORY
                               : *type != GameConstants::ITEM_TYPE_ACCESSORY && *type != GameConstants::ITEM_TYPE_OTHER))
          << k << " " << p[k].dump();
      EXPECT_TRUE(level >= 1 && level <= GameConstants::ITEM_MAX_LEVEL) << k << " " << p[k].dump();
    }
  }
  // The tower and the story go together.
  const int64_t floorMax = getInt(p, "floor_max"), clear = getInt(p, "record_floor_clear"), scene = getInt(p, "scene");
  EXPECT_TRUE((floorMax % 3 == 0 && floorMax >= 3 && floorMax <= 21) || floorMax == 30) << "floor_max " << floorMax;
  EXPECT_TRUE(scene >= 0 && scene <= 17) << "scene " << scene;
  EXPECT_EQ(scene >= 15, floorMax == 30) << "scene " << scene << ", floor_max " << floorMax;
  if (clear <= 30) {
    EXPECT_LE(clear, floorMax) << "record_floor_clear " << clear;
  }
  EXPECT_GE(getInt(p, "record_floor"), clear) << "left from a floor never reached";
  if (playing) {
    EXPECT_LE(p["item"].size(), size_t(getInt(p, "item_max", 8))) << p["item"].dump();
    EXPECT_GE(getInt(p, "turn"), 0);
    EXPECT_GE(getInt(p, "level"), getInt(p, "old_level"));
    EXPECT_GE(getInt(p, "floor"), 1);
    // The modifiers always follow the equipment worn.
    Player worn = d.game().player();
    resetStatus(worn);
    const Record copy = schema::toJson(worn);
    for (const char* k : {"hp_i", "offense_i", "defense_i", "speed_i", "luck_i", "hp_m", "offense_m", "defense_m",
                          "speed_m", "luck_m", "coin_m"})
      EXPECT_EQ(p[k], copy[k]) << k << " is not what the worn equipment gives";
  }
  if (!saved) return;
  Record grid = run(d, "grid");
  if (!grid.contains("error")) {
    auto g = gridFromRecord(driverJsonToSaved(grid));
    EXPECT_TRUE(g.has_value()) << "the shown grid is a well-formed floor";
  }
  auto stored = d.platform().store->read("player");
  if (stored) {
    EXPECT_TRUE(parseRecord(*stored).is_object()) << "the game saved a record it cannot read";
  }
}

// As if the process died after its last save: the saved record must load as it was saved,
// and a saved expedition must come back on screen.
void restartAndCheck(Driver& d) {
  auto stored = d.platform().store->read("player");
  run(d, "restart");
  const Record p = schema::toJson(d.game().player());
  ASSERT_TRUE(p.is_object());
  Record saved = stored ? parseRecord(*stored) : Record();
  if (saved.is_object()) {
    // Loading drops the holes a sale leaves in the box until it is closed.
    Record box = Record::array();
    for (auto& e : saved["item_box"])
      if (int64_t id = 0, level = 0; readItemEntry(e, id, level) && id > 0) box.push_back(e);
    saved["item_box"] = box;
    for (const char* k : {"playing", "total_coin", "floor_max", "record_floor", "scene", "gear", "item_box"})
      EXPECT_EQ(p[k], saved[k]) << k << " after a restart";
  }
  d.game().platform().clock.advance(0.6);
  auto field = d.game().root()->find("Textbox/Main/field");
  if (d.game().textbox && d.game().textbox->visible && field) {
    std::string text = static_cast<Text&>(*field).text();
    EXPECT_NE(text, Saves::DAMAGED_SAVE_TEXT);
    EXPECT_NE(text, Saves::UNAVAILABLE_SAVE_TEXT);
  }
  if (saved.is_object() && getBool(saved, "playing")) {
    // The expedition resumes: its floor is on screen within seconds.
    const std::string floor = std::to_string(getInt(saved, "floor")) + "F";
    bool back = false;
    for (int i = 0; i < 40 && !back; ++i) {
      run(d, "wait 0.25");
      Record f = run(d, "get Dungeon/floorNum");
      back = f.value("visible", false) && f.value("text", "") == floor;
    }
    EXPECT_TRUE(back) << "the saved expedition on " << floor << " did not come back";
  }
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
      if (!nodes.empty()) r = run(*d_, "tap " + nodes[rng_() % nodes.size()]);
    } else if (roll < 50) {
      r = run(*d_, "tapat " + std::to_string(int(rng_() % 640) - 320) + " " + std::to_string(int(rng_() % 1136) - 568));
    } else if (roll < 62) {
      static const char* const flicks[] = {"flick -200 0", "flick 0 -200", "flick 200 0", "flick 0 200",
                                           "flick 15 -9", "flick -600 450"};
      r = run(*d_, flicks[rng_() % std::size(flicks)]);
    } else if (roll < 72) {
      static const char* const keys[] = {"left", "up", "right", "down", "enter", "space"};
      r = run(*d_, std::string("key ") + keys[rng_() % std::size(keys)]);
    } else if (roll < 78) {
      r = run(*d_, "key back");
    } else if (roll < 93) {
      static const char* const waits[] = {"wait 0.1", "wait 0.5", "wait 1", "wait 3"};
      r = run(*d_, waits[rng_() % std::size(waits)]);
    } else if (roll < 96) {
      restart();
    } else {
      failing_ = !failing_;
      r = run(*d_, failing_ ? "store fail" : "store ok");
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

  void check() { checkRecord(*d_); }
  void restart() {
    restartAndCheck(*d_);
    failing_ = false;
    ++restarts_;
  }

  long long events() const { return events_; }
  long long restarts() const { return restarts_; }
  long long exits() const { return exits_; }
  const std::set<std::string>& screens() const { return screens_; }

 private:
  Game& game() { return d_->game(); }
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

// The player program's only way into the game, with interruptions of its own: before a
// command it may restart the game, press back, make the next saves fail (and later succeed
// again) or tap something odd. Each command and each interruption is one event.
class Interrupted : public autoplay::Channel {
 public:
  Interrupted(Driver& d, uint64_t seed, int every) : d_(d), rng_(seed), every_(every) {}

  autoplay::Json send(const std::string& line) override {
    if (int(rng_() % uint64_t(every_)) == 0) interrupt();
    Record r = run(d_, line);
    ++events_;
    // The player opens the home menu only for its equipment and its box; now and then a
    // curious one looks at the rest of it first.
    if (line == "tap Home/MenuBtn" && rng_() % 3 == 0) tourMenu();
    if (r.is_object() && r.contains("error")) {
      std::string e = r["error"].get<std::string>();
      EXPECT_EQ(e.find("failed:"), std::string::npos) << "the driver threw: " << e;
    }
    if (d_.platform().lifecycle.exited) {  // an odd tap said yes to leaving
      ++exits_;
      restart();
    }
    const bool changes = line.rfind("get ", 0) != 0 && line.rfind("tree ", 0) != 0 && line != "sounds";
    if (changes) {
      // The record after every step; the floor and the save itself now and then.
      checkRecord(d_, ++steps_ % 32 == 0);
      note();
    }
    return autoplay::Json::parse(r.dump(-1, ' ', false, Record::error_handler_t::replace));
  }

  long long events() const { return events_; }
  long long restarts() const { return restarts_; }
  long long exits() const { return exits_; }
  int highest() const { return highest_; }
  const std::map<std::string, long long>& reached() const { return reached_; }

 private:
  void interrupt() {
    ++events_;
    const int roll = int(rng_() % 100);
    if (roll < 30) {
      restart();
    } else if (roll < 50) {
      run(d_, "key back");
    } else if (roll < 65) {
      failing_ = !failing_;
      run(d_, failing_ ? "store fail" : "store ok");
    } else if (roll < 90) {
      // A few taps in a row on whatever takes them, now and then starting with the home
      // menu: a panel opened by one, a panel of it by the next.
      if (rng_() % 3 == 0) run(d_, "tap Home/MenuBtn");
      for (int taps = 1 + int(rng_() % 3); taps > 0; --taps) {
        run(d_, "wait 0.4");
        std::vector<std::string> nodes;
        tappable(*d_.game().root(), d_.platform().stage, nodes);
        if (nodes.empty()) break;
        run(d_, "tap " + nodes[rng_() % nodes.size()]);
      }
      run(d_, "wait 0.4");
    } else {
      run(d_, "tapat " + std::to_string(int(rng_() % 640) - 320) + " " + std::to_string(int(rng_() % 1136) - 568));
    }
    if (d_.platform().lifecycle.exited) ++exits_, restart();
    note();  // what the interruption opened, before the player closes it
  }
  void restart() {
    restartAndCheck(d_);
    failing_ = false;
    ++restarts_;
    ++reached_["a restart"];
  }
  // One of the menu's other buttons, a tap or two inside what it opens, and back to the menu.
  void tourMenu() {
    static const char* const buttons[] = {"SocialBtn", "InfoBtn", "RankingBtn", "SoundOnBtn", "SoundOffBtn"};
    auto step = [&](const std::string& cmd) {
      run(d_, "wait 0.6");  // what the last tap opened is still coming in
      run(d_, cmd);
      events_ += 2;
      checkRecord(d_, false);
      note();
    };
    step("tap Home/Menu/" + std::string(buttons[rng_() % std::size(buttons)]));
    for (const char* inside : {"Home/Menu/Social/MailBtn", "Home/Credit/PandelBtn"})
      if (shows(inside) && rng_() % 2 == 0) step(std::string("tap ") + inside);
    for (const char* close : {"Home/Menu/Social/CloseBtn", "Home/Credit/CloseBtn", "Home/Ranking/CloseBtn"})
      if (shows(close)) step(std::string("tap ") + close);
    run(d_, "wait 0.6");
    ++events_;
  }
  bool shows(const std::string& path) {
    auto n = d_.game().root()->find(path);
    return n && n->effectivelyVisible() && n->alpha > 0;
  }
  // The places of the game the player got to: the screens in front and their panels (as
  // the random soak counts them), and the moments that matter.
  void note() {
    Game& g = d_.game();
    const Stage& stage = d_.platform().stage;
    for (auto& s : g.root()->children()) {
      if (!s->visible || s->alpha <= 0 || s->name.empty() || (!s->mouseEnabled && !s->mouseChildren)) continue;
      ++reached_[s->name];
      for (auto& panel : s->children()) {
        if (panel->hasHandler(PointerType::Tap) || panel->hasHandler(PointerType::Press)) continue;
        std::vector<std::string> inside;
        tappable(*panel, stage, inside);
        if (!inside.empty()) ++reached_[s->name + "/" + panel->name];
      }
    }
    for (const char* p : {"Home/Menu/Social", "Home/Credit", "Home/Ranking", "Dungeon/Result/Lose", "Dungeon/Boss",
                          "StatusUp/Tip"})
      if (shows(p)) ++reached_[p];
    if (shows("Gameover")) {
      auto f = g.root()->find("Gameover/field");
      if (f && static_cast<Text&>(*f).text().find("emerged") != std::string::npos) ++reached_["an escape"];
    }
    if (auto f = g.root()->find("Dungeon/floorNum"); f && f->effectivelyVisible()) {
      auto* num = dynamic_cast<Num*>(f.get());
      const int floor = num ? std::atoi(num->text().c_str()) : 0;
      if (floor > 10) ++reached_["floors above 10"];
      highest_ = std::max(highest_, floor);
    }
    // A boss door: in the room on show, or opened on the minimap.
    for (const char* room : {"Dungeon/Room0", "Dungeon/Room1"})
      for (int gate = 0; gate < 4; ++gate) {
        auto door = g.root()->find(std::string(room) + "/Gate" + std::to_string(gate) + "/Door/Main");
        auto* clip = door ? dynamic_cast<Clip*>(door.get()) : nullptr;
        if (clip && door->effectivelyVisible() && clip->frame() == 1) ++reached_["a boss door"];
      }
  }

  Driver& d_;
  std::mt19937_64 rng_;
  int every_;
  bool failing_ = false;
  long long events_ = 0, restarts_ = 0, exits_ = 0, steps_ = 0;
  int highest_ = 0;  // the highest floor on show
  std::map<std::string, long long> reached_;
};

}  // namespace

TEST(Soak, RandomPlayKeepsTheGameWhole) {
  const long long events = soakEvents(1, 5000);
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
    std::printf("random soak: %lld events, %lld restarts, %lld exits, seed %llu\nscreens reached: %s\n", soak.events(),
                soak.restarts(), soak.exits(), (unsigned long long)seed, reached.c_str());
    RecordProperty("events", int(soak.events()));
    RecordProperty("screens", reached);
  }
  std::filesystem::remove_all(dir);
}

TEST(Soak, ThePlayerProgramPlaysOnThroughInterruptions) {
  const long long events = soakEvents(4, 10000);
  const uint64_t seed = uint64_t(envNumber("SPIRECRAWL_SOAK_SEED", 20240611));
  std::string dir = testing::TempDir() + "soak_player_" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  {
    DriverOptions o;
    o.dataDir = dir;
    o.seed = seed;
    Driver d(o);
    // Interruptions come about once every few hundred commands in a short soak, often enough
    // to land in every kind of step; a long one spaces them out to one in two thousand, which
    // still restarts a hundred times and more, so that the expeditions get above floor 10.
    Interrupted channel(d, seed, int(envNumber("SPIRECRAWL_SOAK_EVERY", events >= 500000 ? 2000 : 500)));
    autoplay::PlayerOptions po;
    po.split = autoplay::Split::Speed;
    po.sanitizeFriendly = true;
    long long expeditions = 0;
    autoplay::Player player(channel, po, [&](const autoplay::Json&) { ++expeditions; });
    try {
      while (channel.events() < events && !testing::Test::HasFailure() && player.step()) {
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the player could not go on: " << e.what();
    }
    std::string reached;
    for (auto& [what, n] : channel.reached()) reached += (reached.empty() ? "" : ", ") + what + " " + std::to_string(n);
    std::printf("player soak: %lld events, %lld expeditions, %lld restarts, %lld exits, highest floor %d, seed %llu\n"
                "reached: %s\n",
                channel.events(), expeditions, channel.restarts(), channel.exits(), channel.highest(),
                (unsigned long long)seed, reached.c_str());
    RecordProperty("events", int(channel.events()));
    RecordProperty("reached", reached);
    // A long soak goes as deep as the game: every kind of place once at least.
    if (events >= 500000) {
      for (const char* want : {"Gameover", "Home/Ready", "Home/Board", "Home/Menu", "Home/Menu/Social", "Home/Credit",
                               "Home/Ranking", "Setting", "ItemList", "StatusUp", "StatusUp/Help", "StatusUp/Tip",
                               "Textbox", "Dungeon/Battle", "Dungeon/Boss", "Dungeon/Result/Lose", "a boss door",
                               "an escape", "floors above 10", "a restart"})
        EXPECT_TRUE(channel.reached().count(want)) << "never reached: " << want;
    }
  }
  std::filesystem::remove_all(dir);
}
