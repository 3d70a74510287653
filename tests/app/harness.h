#pragma once
#include <memory>

#include "app/Game.h"
#include "platform/SqliteStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/Textbox.h"
#include "dungeon/Dungeon.h"
#include "home/Home.h"
#include "screens/ItemList.h"
#include "screens/Setting.h"
#include "screens/StatusUp.h"
#include "screens/Gameover.h"
#include "ui/Pointer.h"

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

// A game on the virtual clock with its save in memory; restart() keeps the save.
struct GameHarness {
  MemoryStore store;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  bool refuseAnalytics = false;
  HeadlessOptions::Services services = HeadlessOptions::Services::Off;

  explicit GameHarness(bool startNow = true) {
    if (startNow) start();
  }
  void start() {
    game.reset();
    platform.reset();
    HeadlessOptions o;
    o.store = &store;
    o.services = services;
    platform = std::make_unique<HeadlessPlatform>(o);
    platform->analytics.refuse = refuseAnalytics;
    game = std::make_unique<Game>(platform->bundle());
  }
  void restart() { start(); }
  void wait(double s) { platform->clock.advance(s); }
  void back() { platform->stage.keyDown(Key::Back); }
  // Lets the home screen's intro play out and closes the notice board a new player's first
  // start opens by itself, so the home screen is idle and takes input.
  void homeIdle() {
    wait(3);
    if (game->home->isClickable() && node("Home/Board/CloseBtn")->visible) {
      back();
      wait(0.5);
    }
  }
  Record& player() { return game->player(); }
  NodePtr node(const std::string& path) { return game->root()->find(path); }
  // Taps the centre of a node as a player would; false when something else took it.
  bool tap(const std::string& path) {
    auto n = node(path);
    if (!n || !n->effectivelyVisible()) return false;
    return pointer::tap(platform->stage, *n).inside;
  }
  std::vector<std::string> soundNames() {
    std::vector<std::string> out;
    for (auto& s : game->sounds().takeLog()) out.push_back(s.name + ":" + std::to_string(s.vol));
    return out;
  }
  std::string fieldText() { return game->root()->childAs<Text>("Textbox/Main/field")->text(); }
  bool boxShown() { return game->textbox && game->textbox->visible; }
};

}  // namespace sc::test
