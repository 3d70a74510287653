// One frame of a scene, on each backend:
//   Update/<scene>          the fixed step alone (tweens)
//   Software/<scene>        update, draw and read back through the off-screen renderer (shots)
//   Window/<scene>          the CPU time (this thread's) of drawing before present, in a real window with the
//                           stage letterboxed (OpenGL where there is one; the label names the
//                           SDL renderer). Needs a display: run it under xvfb-run without one.
//   WindowBare/<scene>      a bare SDL program drawing the same quads into the same window
// Whole games on the virtual clock (the home screen building floors, the dungeon walking under
// a coin shower, a battle under a coin shower and a death burst) are timed by their own
// functions further down, update and software drawing.
// To add a scene: a function that fills the stage (it may start tweens on the clock) and a
// line in kScenes; a bare counterpart is optional.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

#include "app/Game.h"
#include "app/SaveSchema.h"
#include "art/RoomArt.h"
#include "dungeon/Dungeon.h"
#include "dungeon/FloorGen.h"
#include "dungeon/Room.h"
#include "home/Home.h"
#include "home/TowerScenes.h"
#include "platform/SqliteStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/Pointer.h"
#include "platform/Clock.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TtfText.h"
#include "rules/Monsters.h"
#include "widgets/BattleEffects.h"
#include "widgets/Monster.h"

using namespace sc;

namespace {

// ---------------------------------------------------------------- scenes

constexpr int BUSY_PICTURES = 300, BUSY_TEXTS = 20;

std::string busyText(int i) {
  return "Attack <font size='-2'>+</font>" + std::to_string(100 * i) + "<br>Speed <font size='-2'>×</font>110";
}

// 300 animated pictures (most with a colour offset, as hit flashes give them) and 20 text
// fields.
void busyScene(Clock& clock, Stage& stage) {
  auto layer = stage.root()->addChild(std::make_shared<Node>("Layer"));
  auto pic = std::make_shared<Canvas>(48, 48, 0xFFC08040);
  for (int i = 0; i < BUSY_PICTURES; ++i) {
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
  for (int i = 0; i < BUSY_TEXTS; ++i) {
    auto t = std::make_shared<Text>();
    t->setFormat(24, 0xFFFFFF);
    t->setWidth(280);
    t->setPos(20 + (i % 2) * 300, 20 + (i / 2) * 110);
    t->setText(busyText(i));
    layer->addChild(t);
  }
}

struct Bare;
void busyBare(Bare& bare, long frame);

struct SceneCase {
  const char* name;
  void (*build)(Clock&, Stage&);
  void (*bare)(Bare&, long frame);  // may be null
};
const SceneCase kScenes[] = {
    {"Busy", busyScene, busyBare},
};

// ---------------------------------------------------------------- backends

struct Scene {
  Clock clock;
  Stage stage{clock};
  explicit Scene(const SceneCase& c) { c.build(clock, stage); }
};

struct Fonts {
  TtfText ttf;
  Fonts() { Text::setLayoutEngine(&ttf); }
  ~Fonts() { Text::setLayoutEngine(nullptr); }
};

// The game's default window with an accelerated renderer, without vsync so that present
// does not wait for the display.
struct RealWindow {
  SDL_Window* win = nullptr;
  SDL_Renderer* r = nullptr;
  std::string name;
  RealWindow() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    win = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (win) r = SDL_CreateRenderer(win, -1, 0);
    SDL_RendererInfo info;
    if (r && SDL_GetRendererInfo(r, &info) == 0) name = info.name;
  }
  ~RealWindow() {
    if (r) SDL_DestroyRenderer(r);
    if (win) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Viewport viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    return Viewport::letterbox(w, h);
  }
};

// The CPU time of the calling thread: the draw's own work, not the time the GL driver's
// threads take the cores away while they finish the last present.
double threadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

void BM_Update(benchmark::State& state, const SceneCase* c) {
  Scene scene(*c);
  for (auto _ : state) scene.clock.tick();
}

void BM_Software(benchmark::State& state, const SceneCase* c) {
  Fonts fonts;
  Scene scene(*c);
  OffscreenRenderer off(fonts.ttf);
  for (auto _ : state) {
    scene.clock.tick();
    benchmark::DoNotOptimize(off.draw(*scene.stage.root()));
  }
}

void BM_Window(benchmark::State& state, const SceneCase* c) {
  Fonts fonts;
  RealWindow w;
  if (!w.r) return state.SkipWithError("no window");
  Scene scene(*c);
  Renderer renderer(w.r, fonts.ttf);
  Viewport vp = w.viewport();
  for (auto _ : state) {
    scene.clock.tick();
    double t0 = threadSeconds();
    renderer.draw(*scene.stage.root(), vp);
    state.SetIterationTime(threadSeconds() - t0);
    SDL_RenderPresent(w.r);
  }
  state.SetLabel(w.name);
  state.counters["quads"] = renderer.lastQuads();
}

// ---------------------------------------------------------------- bare counterparts

// What a bare SDL program keeps: its textures, made once, and the window's letterbox.
struct Bare {
  RealWindow& w;
  Viewport vp;
  std::vector<SDL_Texture*> textures;          // in the order the set-up made them
  std::vector<TtfText::Rendered> texts;         // text pictures, drawn once
  int quads = 0;
  explicit Bare(RealWindow& win) : w(win), vp(win.viewport()) {}
  ~Bare() {
    for (auto* t : textures) SDL_DestroyTexture(t);
  }
  SDL_Texture* upload(const Canvas& c, SDL_BlendMode mode) {
    SDL_Texture* t = SDL_CreateTexture(w.r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.width, c.height);
    SDL_UpdateTexture(t, nullptr, c.pixels.data(), c.width * 4);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures.push_back(t);
    return t;
  }
  // A quad of the stage rectangle (x, y, w, h) turned by `deg` and scaled by `s` about
  // (px, py), letterboxed.
  void quad(SDL_Texture* t, float x, float y, float qw, float qh, float px, float py, float s, float deg, SDL_Color col) {
    float c = std::cos(deg * float(M_PI) / 180) * s, sn = std::sin(deg * float(M_PI) / 180) * s;
    float k = float(vp.scale), ox = float(vp.offsetX), oy = float(vp.offsetY);
    const float lx[4] = {x, x + qw, x + qw, x}, ly[4] = {y, y, y + qh, y + qh};
    static const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
      v[i] = {{(px + lx[i] * c - ly[i] * sn) * k + ox, (py + lx[i] * sn + ly[i] * c) * k + oy}, col, uv[i]};
    SDL_RenderGeometry(w.r, t, v, 4, idx, 6);
    ++quads;
  }
};

// Frame -1 sets up: the picture, its white silhouette (additive) and the text pictures.
void busyBare(Bare& bare, long frame) {
  if (frame < 0) {
    bare.upload(Canvas(48, 48, 0xFFC08040), SDL_BLENDMODE_BLEND);
    bare.upload(Canvas(48, 48, 0xFFFFFFFF), SDL_BLENDMODE_ADD);
    auto* ttf = dynamic_cast<TtfText*>(Text::layoutEngine());
    for (int i = 0; i < BUSY_TEXTS; ++i) {
      Text t;
      t.setFormat(24, 0xFFFFFF);
      t.setWidth(280);
      t.setText(busyText(i));
      bare.texts.push_back(ttf->render(t, bare.vp.scale));
      bare.upload(bare.texts.back().canvas ? *bare.texts.back().canvas : Canvas(1, 1), SDL_BLENDMODE_BLEND);
    }
    return;
  }
  SDL_Texture *pic = bare.textures[0], *white = bare.textures[1];
  SDL_Rect clip{int(bare.vp.offsetX), int(bare.vp.offsetY), int(std::lround(Stage::WIDTH * bare.vp.scale)),
                int(std::lround(Stage::HEIGHT * bare.vp.scale))};
  SDL_RenderSetClipRect(bare.w.r, nullptr);
  SDL_SetRenderDrawColor(bare.w.r, 0, 0, 0, 255);
  SDL_RenderClear(bare.w.r);
  SDL_RenderSetClipRect(bare.w.r, &clip);
  // The same breathing as the tweens give, by formula.
  float t = float(frame % 72) / 72.0f, wave = 0.5f - 0.5f * std::cos(t * 2 * float(M_PI));
  float s = 1 + 0.2f * wave, deg = 15 * wave;
  Uint8 a = Uint8(255 * (1 - 0.5f * wave));
  for (int i = 0; i < BUSY_PICTURES; ++i) {
    float px = float(20 + (i % 20) * 30), py = float(40 + (i / 20) * 70);
    bare.quad(pic, 0, 0, 48, 48, px, py, s, deg, {255, 255, 255, a});
    if (i % 7) bare.quad(white, 0, 0, 48, 48, px, py, s, deg, {Uint8(i % 7 * 20), 0, 0, a});
  }
  for (int i = 0; i < BUSY_TEXTS; ++i) {
    const auto& r = bare.texts[i];
    if (!r.canvas) continue;
    float tw = float(r.canvas->width / r.scale), th = float(r.canvas->height / r.scale);
    bare.quad(bare.textures[2 + i], float(r.originX), float(r.originY), tw, th, float(20 + (i % 2) * 300),
              float(20 + (i / 2) * 110), 1, 0, {255, 255, 255, 255});
  }
  SDL_RenderSetClipRect(bare.w.r, nullptr);
}

void BM_WindowBare(benchmark::State& state, const SceneCase* c) {
  Fonts fonts;
  RealWindow w;
  if (!w.r) return state.SkipWithError("no window");
  Bare bare(w);
  c->bare(bare, -1);
  long frame = 0;
  for (auto _ : state) {
    bare.quads = 0;
    double t0 = threadSeconds();
    c->bare(bare, frame++);
    state.SetIterationTime(threadSeconds() - t0);
    SDL_RenderPresent(w.r);
  }
  state.SetLabel(w.name);
  state.counters["quads"] = bare.quads;
}

const bool registered = [] {
  for (const SceneCase& c : kScenes) {
    std::string n = c.name;
    benchmark::RegisterBenchmark(("Update/" + n).c_str(), BM_Update, &c);
    benchmark::RegisterBenchmark(("Software/" + n).c_str(), BM_Software, &c)->Unit(benchmark::kMillisecond);
    // A software GL spends many milliseconds in each present: a fixed count keeps runs short.
    benchmark::RegisterBenchmark(("Window/" + n).c_str(), BM_Window, &c)
        ->UseManualTime()
        ->Iterations(400)
        ->Unit(benchmark::kMicrosecond);
    if (c.bare)
      benchmark::RegisterBenchmark(("WindowBare/" + n).c_str(), BM_WindowBare, &c)
          ->UseManualTime()
          ->Iterations(400)
          ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// ---------------------------------------------------------------- whole games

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
    game->home->scenes().addFloor([this] { done = true; });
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
    // Home plays its short start before it steps aside for the expedition under way.
    for (int i = 0; i < 10 * 60 && !(game->dungeon && game->dungeon->visible); ++i) platform->clock.tick();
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

// A boss fight under way (three gauges, slashes, combos, bursts, floating numbers, the
// shake), with a victory's coin shower of 30 figures and a death burst over the boss on top.
// Every blow is a combo of two small hits and the boss's blows only scratch, so the gauges
// move on every exchange for minutes; a battle that ends anyway is set up again.
struct BattleScene {
  MemoryStore store;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  std::weak_ptr<Node> burst;
  long fights = 0;
  BattleScene() {
    start();
    platform->clock.advance(1.5);
    Record p = game->player();
    const int64_t boss = 910;  // 24000 HP: gauges of 10000, 10000 and 4000
    MonsterInfo m = getMonsterInfo(boss, 1, p);
    p["playing"] = true;
    p["x"] = 0;
    p["y"] = 0;
    p["gear_playing"] = p["gear"];
    p["accessory_playing"] = p["accessory"];
    p["floor_max"] = 6;
    p["hp"] = 1000;
    p["offense"] = m.defense / 2 - 100 + 50;  // 50 a hit
    p["defense"] = 1000000;
    p["speed"] = 4 * m.speed;
    p["luck"] = 1;
    FloorGrid g(4, 4);
    for (auto& row : g.rooms)
      for (auto& r : row) r.idx = -1;
    g.at(0, 0).gates[2] = g.at(0, 1).gates[0] = RoomConstants::GATE_TYPE_NONE;
    g.at(0, 1).type = RoomConstants::TYPE_BOSS;
    g.at(0, 1).monster_id = boss;
    setDistance(0, 0, 0, nullptr, g);
    g.at(0, 0).visited = true;
    store.data["player"] = p.dump();
    store.data["room_info"] = gridToRecord(g).dump();
    fight();
  }
  void start() {
    game.reset();
    platform.reset();
    HeadlessOptions o;
    o.store = &store;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = std::make_unique<Game>(platform->bundle());
  }
  // From the saved start room into the boss's room, through its stand-by, into the fight.
  void fight() {
    const std::string saved = store.data["player"], grid = store.data["room_info"];
    start();
    platform->clock.advance(4.2);
    platform->stage.keyDown(Key::Right);
    platform->stage.keyUp(Key::Right);
    platform->clock.advance(2.2);
    store.data["player"] = saved;  // the step in is not kept: the next fight starts alike
    store.data["room_info"] = grid;
    // Tiny draws: the bonus of every blow rounds up to 1, every hero strike is a combo.
    platform->random.queue(std::vector<double>(20000, 1e-4));
    pointer::tap(platform->stage, *game->root()->find("Dungeon/FightBtn"));
    platform->clock.advance(1.0);
    ++fights;
  }
  bool fighting() {
    auto hp = game->root()->find("Dungeon/HpBar");
    return hp && hp->visible && !game->root()->find("Dungeon/Result")->visible;
  }
  int coins() {
    int n = 0;
    for (auto& c : game->dungeon->currentView().children()) n += c->name == "Coin" || c->name == "Sack";
    return n;
  }
  // A new shower and a new burst once the last shower has been collected.
  void arm() {
    if (!fighting()) fight();
    Room& view = game->dungeon->currentView();
    if (auto b = burst.lock()) b->removeFromParent();
    auto dead = std::make_shared<Dead>();
    dead->setPos(0, art::dungeon::STAND - 140);
    dead->setScale(1.2);
    view.addChild(dead);
    dead->init(6);  // 2.1 s, as long as the shower
    burst = dead;
    view.dropCoins(98765);  // nine and eight sacks, thirteen coins
    platform->clock.tick();
  }
  void frame(benchmark::State& state) {
    if (coins() == 0 || !fighting()) {
      state.PauseTiming();
      arm();
      state.ResumeTiming();
    }
    platform->clock.tick();
  }
};

void BM_BattleFrameUpdate(benchmark::State& state) {
  BattleScene scene;
  for (auto _ : state) scene.frame(state);
  state.counters["fights"] = double(scene.fights);
}
BENCHMARK(BM_BattleFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameUpdateAndDraw(benchmark::State& state) {
  TtfText ttf;
  Text::setLayoutEngine(&ttf);
  {
    BattleScene scene;
    OffscreenRenderer off(ttf);
    Viewport vp;
    for (auto _ : state) {
      scene.frame(state);
      off.renderer()->draw(*scene.game->root(), vp);
    }
    state.counters["fights"] = double(scene.fights);
  }
  Text::setLayoutEngine(nullptr);
}
BENCHMARK(BM_BattleFrameUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
