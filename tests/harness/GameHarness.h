#pragma once
// The whole game on the virtual clock for the tests: its store, its platform and the game
// itself, with a player's hands (taps, keys, waits) and eyes (nodes, numbers, sounds,
// reports). The other harnesses here build on it.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/Game.h"
#include "app/SaveSchema.h"
#include "dungeon/Dungeon.h"
#include "dungeon/FloorGen.h"
#include "home/Home.h"
#include "platform/SqliteStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/Gameover.h"
#include "screens/ItemList.h"
#include "screens/Setting.h"
#include "screens/StatusUp.h"
#include "screens/Textbox.h"
#include "ui/Pointer.h"
#include "widgets/Bar.h"
#include "widgets/Num.h"

namespace sc::test {

// A message box in the order the controller's callers think of it.
inline BoxOptions boxOf(std::string text, double py = 0, double baseAlpha = 0.5, BoxMode mode = BoxMode::Normal,
                        Callback callback = nullptr, Callback callbackCancel = nullptr,
                        std::shared_ptr<Picture> picture = nullptr, long long coin = 0) {
  BoxOptions o;
  o.text = std::move(text);
  o.py = py;
  o.baseAlpha = baseAlpha;
  o.mode = mode;
  o.callback = std::move(callback);
  o.callbackCancel = std::move(callbackCancel);
  o.picture = std::move(picture);
  o.coin = coin;
  return o;
}

inline bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

using LtvReport = std::tuple<unsigned, std::optional<std::string>, long long>;

// Reports that keep the lifetime-value reports (the real ones drop them).
struct LtvReports : Reports {
  using Reports::Reports;
  std::vector<LtvReport> ltv;
  void sendLtv(unsigned id, const std::optional<std::string>& key, long long value) override {
    ltv.emplace_back(id, key, value);
  }
};

using Pages = std::map<Outside::Page, std::string>;

// The game with those reports, and with the pages a build might name.
struct TestGame : Game {
  TestGame(Platform& p, std::unique_ptr<LtvReports> r, const Pages* named)
      : Game(p, std::move(r)), ltv(static_cast<LtvReports&>(reports()).ltv), pages(named) {}
  TestGame(Platform& p, const Pages* named)
      : TestGame(p, std::make_unique<LtvReports>(p.analytics, p.install, Game::runsOnAndroid(p)), named) {}
  std::string page(Page which) const override {
    auto it = pages ? pages->find(which) : Pages::const_iterator();
    return pages && it != pages->end() ? it->second : Game::page(which);
  }
  std::vector<LtvReport>& ltv;
  const Pages* pages;
};

// A browser that cannot open anything, as on a machine without one.
struct BrokenBrowser : Browser {
  void open(const std::string&) override { throw std::runtime_error("no browser"); }
};

// A game with its save in memory; restart() keeps the save, as a player's next start would.
struct GameHarness {
  MemoryStore store;
  HeadlessOptions::Services services = HeadlessOptions::Services::Off;
  std::function<long long()> now;  // the local games service's clock
  bool refuseAnalytics = false;
  bool browserBroken = false;
  Pages pages;        // named in place of the build's own
  std::string scope;  // where the paths given to node(), tap() and the rest start
  // The running game's, new on every start.
  HeadlessPlatform* platform = nullptr;
  Game* game = nullptr;

  explicit GameHarness(bool startNow = true) {
    if (startNow) start();
  }
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;
  virtual ~GameHarness() = default;

  void start() { build(); }
  void restart() { build(); }
  void wait(double s) { platform->clock.advance(s); }
  void back() { platform->stage.keyDown(Key::Back); }
  // Lets the home screen's intro play out and closes the notice board a new player's first
  // start opens by itself, so the home screen is idle and takes input.
  void homeIdle() {
    wait(3);
    if (game->home->isClickable() && game->root()->find("Home/Board/CloseBtn")->visible) {
      back();
      wait(0.5);
    }
  }

  Player& player() { return game->player(); }
  Record saved() { return Record::parse(store.data["player"]); }
  Home& home() { return *game->home; }
  Dungeon& dungeon() { return *game->dungeon; }
  std::vector<LtvReport>& ltv() { return ownGame_->ltv; }

  // The message box sits above every screen: its paths are never under the scope.
  std::string pathOf(const std::string& path) const {
    return path.rfind("Textbox", 0) == 0 ? path : scope + path;
  }
  NodePtr node(const std::string& path) { return game->root()->find(pathOf(path)); }
  bool shown(const std::string& path) {
    auto n = node(path);
    return n && n->effectivelyVisible();
  }
  // A player's tap on the centre of a node; false when it did not reach it (hidden, covered, off).
  bool tap(const std::string& path) {
    auto n = node(path);
    if (!n || !n->effectivelyVisible()) return false;
    return pointer::tap(platform->stage, *n).inside;
  }
  bool reaches(const std::string& path) {
    auto n = node(path);
    return n && pointer::reaches(platform->stage, *n);
  }
  std::string num(const std::string& path) { return game->root()->childAs<Num>(pathOf(path))->text(); }
  std::shared_ptr<Bar> bar(const std::string& path) { return game->root()->childAs<Bar>(pathOf(path)); }
  std::string boxText() { return game->root()->childAs<Text>("Textbox/Main/field")->text(); }
  bool boxShown() { return game->textbox && game->textbox->visible; }

  // The sounds since the last look as "name:vol", and with what was done to them as
  // "kind name:vol".
  std::vector<std::string> soundNames() {
    std::vector<std::string> out;
    for (auto& s : game->sounds().takeLog()) out.push_back(s.name + ":" + std::to_string(s.vol));
    return out;
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& s : game->sounds().takeLog()) out.push_back(s.kind + " " + s.name + ":" + std::to_string(s.vol));
    return out;
  }
  // "category/action/label" of every event since the last look, exceptions as "!" + text.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (auto& r : platform->analytics.reports)
      out.push_back(r.kind == "event" ? r.event.category + "/" + r.event.action + "/" + r.event.label.value_or("")
                                      : "!" + r.description);
    platform->analytics.reports.clear();
    return out;
  }

 protected:
  // Makes the platform and the game afresh over the same store.
  virtual void build() {
    ownGame_.reset();
    ownPlatform_.reset();
    HeadlessOptions o;
    o.store = &store;
    o.services = services;
    o.now = now;
    ownPlatform_ = std::make_unique<HeadlessPlatform>(o);
    ownPlatform_->analytics.refuse = refuseAnalytics;
    if (browserBroken) ownPlatform_->bundle().browser = &broken_;
    ownGame_ = std::make_unique<TestGame>(ownPlatform_->bundle(), &pages);
    platform = ownPlatform_.get();
    game = ownGame_.get();
  }

 private:
  BrokenBrowser broken_;
  std::unique_ptr<HeadlessPlatform> ownPlatform_;
  std::unique_ptr<TestGame> ownGame_;
};

// The home screen's tests: a save made to measure, and paths under the home screen.
struct HomeHarness : GameHarness {
  HomeHarness() : GameHarness(false) { scope = "Home/"; }
  // A first-start record changed by `edit`, saved, and the game started on it.
  void start(const std::function<void(Record&)>& edit = nullptr) {
    Record r = schema::firstStartRecord();
    r["scene_update"] = false;
    if (edit) edit(r);
    store.data["player"] = r.dump();
    // An expedition under way needs its floor saved beside the record.
    if (r["playing"] == true && !store.data.count("room_info")) {
      Player copy = schema::load(r);
      Random rng(7);
      store.data["room_info"] = gridToRecord(resetFloor(copy, rng)).dump();
      r["x"] = copy.x;
      r["y"] = copy.y;
      store.data["player"] = r.dump();
    }
    restart();
  }
};

}  // namespace sc::test
