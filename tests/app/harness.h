#pragma once
#include <memory>

#include "app/Game.h"
#include "platform/SqliteStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/Textbox.h"
#include "dungeon/Dungeon.h"
#include "home/Home.h"
#include "screens/Panels.h"
#include "screens/Gameover.h"

namespace sc::test {

// A game on the virtual clock with its save in memory; restart() keeps the save.
struct GameHarness {
  MemoryStore store;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  bool refuseAnalytics = false;

  explicit GameHarness(bool startNow = true) {
    if (startNow) start();
  }
  void start() {
    game.reset();
    platform.reset();
    HeadlessOptions o;
    o.store = &store;
    platform = std::make_unique<HeadlessPlatform>(o);
    platform->analytics.refuse = refuseAnalytics;
    game = std::make_unique<Game>(platform->bundle());
  }
  void restart() { start(); }
  void wait(double s) { platform->clock.advance(s); }
  void back() { platform->stage.keyDown(Key::Back); }
  Record& player() { return game->player; }
  NodePtr node(const std::string& path) { return game->root()->find(path); }
  // Taps the centre of a node as a player would; false when something else took it.
  bool tap(const std::string& path) {
    auto n = node(path);
    if (!n || !n->effectivelyVisible()) return false;
    auto b = n->bounds();
    Point c = b ? n->localToGlobal(b->x + b->w / 2, b->y + b->h / 2) : n->localToGlobal(0, 0);
    Node* hit = platform->stage.hitTest(c.x, c.y);
    bool inside = false;
    for (Node* h = hit; h; h = h->parent())
      if (h == n.get()) inside = true;
    platform->stage.pointerDown(c.x, c.y);
    platform->stage.pointerUp(c.x, c.y);
    return inside;
  }
  std::vector<std::string> soundNames() {
    std::vector<std::string> out;
    for (auto& s : game->takeSoundLog()) out.push_back(s.name + ":" + std::to_string(s.vol));
    return out;
  }
  std::string fieldText() { return game->root()->childAs<Text>("Textbox/Main/field")->text(); }
  bool boxShown() { return game->textbox && game->textbox->visible; }
};

}  // namespace sc::test
