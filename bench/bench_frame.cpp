// One frame of a busy scene: 300 animated pictures and 20 text fields; and the dungeon while
// the player walks between rooms under a shower of coins.
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "app/SaveSchema.h"
#include "dungeon/Dungeon.h"
#include "dungeon/FloorGen.h"
#include "dungeon/Room.h"
#include "home/Home.h"
#include "platform/Clock.h"
#include "platform/SqliteStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TtfText.h"

using namespace sc;

namespace {

struct Scene {
  Clock clock;
  Stage stage;
  Scene() {
    auto layer = stage.root()->addChild(std::make_shared<Node>("Layer"));
    auto pic = std::make_shared<Canvas>(48, 48, 0xFFC08040);
    for (int i = 0; i < 300; ++i) {
      auto n = std::make_shared<Picture>(pic);
      n->setPos(20 + (i % 20) * 30, 40 + (i / 20) * 70);
      n->color = ColorTransform{1, 1, 1, 1, double(i % 7) * 20, 0, 0, 0};
      layer->addChild(n);
      // Endless breathing, wobbling and fading, as effects and figures do.
      clock.tweens().play(tween::loop(tween::serial(
          {tween::parallel({tween::to(n, 0.6, Props().setScale(1.2).setRotation(15), ease::quadInOut),
                            tween::to(n, 0.6, Props().setAlpha(0.5))}),
           tween::parallel({tween::to(n, 0.6, Props().setScale(1).setRotation(0), ease::elasticOut),
                            tween::to(n, 0.6, Props().setAlpha(1))})})));
    }
    for (int i = 0; i < 20; ++i) {
      auto t = std::make_shared<Text>();
      t->setFormat(24, 0xFFFFFF);
      t->setWidth(280);
      t->setPos(20 + (i % 2) * 300, 20 + (i / 2) * 110);
      t->setText("Attack <font size='-2'>+</font>" + std::to_string(100 * i) + "<br>Speed <font size='-2'>×</font>110");
      layer->addChild(t);
    }
  }
};

void BM_FrameUpdate(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.clock.tick();
}
BENCHMARK(BM_FrameUpdate);

void BM_FrameUpdateAndDraw(benchmark::State& state) {
  TtfText ttf;
  Text::setLayoutEngine(&ttf);
  Scene scene;
  OffscreenRenderer off(ttf);
  Viewport vp;
  for (auto _ : state) {
    scene.clock.tick();
    off.renderer()->draw(*scene.stage.root(), vp);
  }
  Text::setLayoutEngine(nullptr);
}
BENCHMARK(BM_FrameUpdateAndDraw)->Unit(benchmark::kMillisecond);

// The home screen while the dark tower's three new tiles fall out of the portal, with the
// jolts and the dust: the busiest the home screen gets.
struct FallingTiles {
  MemoryStore store;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  bool done = true;
  long builds = 0;
  FallingTiles() {
    Record r = schema::firstStartRecord();
    r["floor_max"] = 21;
    r["record_floor_clear"] = 21;
    r["scene"] = GameConstants::SCENE_BOSS7;
    r["scene_update"] = false;
    store.data["player"] = r.dump();
    HeadlessOptions o;
    o.store = &store;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(platform->bundle());
    platform->clock.advance(3);
  }
  // Back to 21 floors, then the three new tiles start falling (the portal already open).
  void again() {
    Record& p = game->player();
    p["floor_max"] = 21;
    game->home->init(p);
    platform->clock.advance(1);
    p["floor_max"] = 30;
    done = false;
    ++builds;
    game->home->addFloor([this] { done = true; });
    platform->clock.advance(0.95);
  }
  void frame(benchmark::State& state) {
    if (done) {
      state.PauseTiming();
      again();
      state.ResumeTiming();
    }
    platform->clock.tick();
  }
};

void BM_HomeTilesFallingUpdate(benchmark::State& state) {
  FallingTiles home;
  for (auto _ : state) home.frame(state);
  state.counters["frames_per_build"] = double(state.iterations()) / double(std::max(1L, home.builds));
}
BENCHMARK(BM_HomeTilesFallingUpdate)->Unit(benchmark::kMicrosecond);

void BM_HomeTilesFallingUpdateAndDraw(benchmark::State& state) {
  TtfText ttf;
  Text::setLayoutEngine(&ttf);
  FallingTiles home;
  OffscreenRenderer off(ttf);
  Viewport vp;
  for (auto _ : state) {
    home.frame(state);
    off.renderer()->draw(*home.game->root(), vp);
  }
  Text::setLayoutEngine(nullptr);
}
BENCHMARK(BM_HomeTilesFallingUpdateAndDraw)->Unit(benchmark::kMillisecond);

// A game resumed in a corridor (west and east open), so moves can go back and forth.
struct DungeonScene {
  MemoryStore store;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  bool east = true;
  DungeonScene() {
    start();
    platform->clock.advance(1.5);
    Record p = game->player();
    p["playing"] = true;
    p["x"] = 1;
    p["y"] = 0;
    p["gear_playing"] = p["gear"];
    p["accessory_playing"] = p["accessory"];
    FloorGrid g(4, 4);
    for (int x = 0; x < 3; ++x) {
      g.at(0, x).gates[2] = RoomConstants::GATE_TYPE_NONE;
      g.at(0, x + 1).gates[0] = RoomConstants::GATE_TYPE_NONE;
    }
    for (auto& row : g.rooms)
      for (auto& r : row) r.idx = -1;
    setDistance(0, 1, 0, nullptr, g);
    g.at(0, 1).visited = true;
    store.data["player"] = p.dump();
    store.data["room_info"] = gridToRecord(g).dump();
    start();
    platform->clock.advance(1.5);
  }
  void start() {
    game.reset();
    platform.reset();
    HeadlessOptions o;
    o.store = &store;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(platform->bundle());
  }
  bool moving() { return game->dungeon->moveAnim.running(); }
  int coins() {
    int n = 0;
    for (auto& c : game->dungeon->currentView().children()) n += c->name == "Coin" || c->name == "Sack";
    return n;
  }
  // Lets the last shower land, then starts a move with 30 figures in the air.
  void arm() {
    while (moving() || coins() > 0) platform->clock.tick();
    game->dungeon->currentView().dropCoins(98765);  // nine and eight sacks, thirteen coins
    Key k = east ? Key::Right : Key::Left;
    east = !east;
    platform->stage.keyDown(k);
    platform->stage.keyUp(k);
    platform->clock.tick();  // the move's first frame sets the transition off
  }
};

// Only the frames of a transition are timed, each with the whole shower in flight.
template <class Frame>
void dungeonFrames(benchmark::State& state, DungeonScene& scene, Frame frame) {
  for (auto _ : state) {
    if (!scene.moving()) {
      state.PauseTiming();
      scene.arm();
      state.ResumeTiming();
    }
    frame();
  }
}

void BM_DungeonMoveUpdate(benchmark::State& state) {
  DungeonScene scene;
  dungeonFrames(state, scene, [&] { scene.platform->clock.tick(); });
}
BENCHMARK(BM_DungeonMoveUpdate)->Unit(benchmark::kMicrosecond);

void BM_DungeonMoveUpdateAndDraw(benchmark::State& state) {
  TtfText ttf;
  Text::setLayoutEngine(&ttf);
  {
    DungeonScene scene;
    OffscreenRenderer off(ttf);
    Viewport vp;
    dungeonFrames(state, scene, [&] {
      scene.platform->clock.tick();
      off.renderer()->draw(*scene.game->root(), vp);
    });
  }
  Text::setLayoutEngine(nullptr);
}
BENCHMARK(BM_DungeonMoveUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
