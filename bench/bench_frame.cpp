// One frame of a busy scene: 300 animated pictures and 20 text fields.
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "app/SaveSchema.h"
#include "home/Home.h"
#include "platform/Clock.h"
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

}  // namespace

BENCHMARK_MAIN();
