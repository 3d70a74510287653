#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/SaveSchema.h"
#include "dungeon/FloorGen.h"
#include "app/harness.h"
#include "widgets/Num.h"

namespace sc::test {

// Reports that keep the lifetime-value reports (the real ones drop them).
struct LtvReports : Reports {
  using Reports::Reports;
  std::vector<std::tuple<unsigned, std::optional<std::string>, long long>> ltv;
  void sendLtv(unsigned id, const std::optional<std::string>& key, long long value) override {
    ltv.emplace_back(id, key, value);
  }
};

using Pages = std::map<Outside::Page, std::string>;

// The game with those reports, and with the pages a build might name.
struct HomeGame : Game {
  explicit HomeGame(Platform& p, std::unique_ptr<LtvReports> r, const Pages* named = nullptr)
      : Game(p, std::move(r)), ltv(static_cast<LtvReports&>(reports()).ltv), pages(named) {}
  explicit HomeGame(Platform& p, const Pages* named = nullptr)
      : HomeGame(p, std::make_unique<LtvReports>(p.analytics, p.install, Game::runsOnAndroid(p)), named) {}
  std::string page(Page which) const override {
    auto it = pages ? pages->find(which) : Pages::const_iterator();
    return pages && it != pages->end() ? it->second : Game::page(which);
  }
  std::vector<std::tuple<unsigned, std::optional<std::string>, long long>>& ltv;
  const Pages* pages;
};

// A browser that cannot open anything, as on a machine without one.
struct BrokenBrowser : Browser {
  void open(const std::string&) override { throw std::runtime_error("no browser"); }
};

// A whole game on the virtual clock, started on a save made to measure.
struct HomeHarness {
  MemoryStore store;
  HeadlessOptions::Services services = HeadlessOptions::Services::Off;
  std::function<long long()> now;  // the local games service's clock
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<HomeGame> game;
  BrokenBrowser broken;
  bool browserBroken = false;
  Pages pages;  // named in place of the build's own

  // A first-start record changed by `edit`, saved, and the game started on it.
  void start(const std::function<void(Record&)>& edit = nullptr) {
    Record r = schema::firstStartRecord();
    r["scene_update"] = false;
    if (edit) edit(r);
    store.data["player"] = r.dump();
    // An expedition under way needs its floor saved beside the record.
    if (getBool(r, "playing") && !store.data.count("room_info")) {
      Record copy = r;
      Random rng(7);
      store.data["room_info"] = gridToRecord(resetFloor(copy, rng)).dump();
      r["x"] = copy["x"];
      r["y"] = copy["y"];
      store.data["player"] = r.dump();
    }
    restart();
  }
  void restart() {
    game.reset();
    platform.reset();
    HeadlessOptions o;
    o.store = &store;
    o.services = services;
    o.now = now;
    platform = std::make_unique<HeadlessPlatform>(o);
    if (browserBroken) platform->bundle().browser = &broken;
    game = std::make_unique<HomeGame>(platform->bundle(), &pages);
  }
  void wait(double s) { platform->clock.advance(s); }
  void back() { platform->stage.keyDown(Key::Back); }
  Home& home() { return *game->home; }
  Record& player() { return game->player(); }
  Record saved() { return Record::parse(store.data["player"]); }
  NodePtr node(const std::string& path) { return game->root()->find("Home/" + path); }
  bool shown(const std::string& path) {
    auto n = node(path);
    return n && n->effectivelyVisible();
  }
  // A player's tap on a home part; false when it did not reach it (hidden, covered, off).
  bool tap(const std::string& path) {
    auto n = game->root()->find(path.rfind("Textbox", 0) == 0 ? path : "Home/" + path);
    if (!n || !n->effectivelyVisible()) return false;
    return pointer::tap(platform->stage, *n).inside;
  }
  bool reaches(const std::string& path) {
    auto n = node(path);
    return n && pointer::reaches(platform->stage, *n);
  }
  std::string num(const std::string& path) { return std::static_pointer_cast<Num>(node(path))->text(); }
  std::string boxText() { return game->root()->childAs<Text>("Textbox/Main/field")->text(); }
  bool boxShown() { return game->textbox && game->textbox->visible; }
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
};

inline bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace sc::test
