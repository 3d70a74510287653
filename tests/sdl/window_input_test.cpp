// What the window turns SDL's events into: keys, the pointer, focus and the close button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "driver/Replay.h"
#include "platform/Stage.h"
#include "shell.h"
#include "platform/sdl/TtfText.h"
#include "platform/sdl/Window.h"

using namespace sc;

namespace {

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event keyEvent(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

}  // namespace

TEST(WindowInput, KeysPointerFocusAndClose) {
  TtfText ttf;
  Clock clock;
  Stage stage(clock);
  auto surface = std::make_shared<Picture>(std::make_shared<Canvas>(640, 1136, 0xFF000000));
  stage.root()->addChild(surface);
  std::vector<std::string> log;
  std::vector<Point> taps;
  surface->on(PointerType::Tap, [&](const PointerEvent& e) {
    log.push_back("tap");
    taps.push_back({e.stageX, e.stageY});
  }).keep();
  stage.onKey([&](Key k) { log.push_back("key " + std::to_string(int(k))); }).keep();
  Window win(stage, ttf);
  ASSERT_TRUE(win.open());
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what opening the window queued

  for (SDL_Keycode k : {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a})
    push(keyEvent(k));
  int cx = win.width() / 2, cy = win.height() / 2;
  push(mouseButton(SDL_MOUSEBUTTONDOWN, cx, cy));
  push(mouseButton(SDL_MOUSEBUTTONUP, cx, cy));
  // The mouse events SDL makes up for a touch are ignored: the touch itself counts.
  push(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
  push(mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID));
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  f.tfinger.x = f.tfinger.y = 0.5f;
  push(f);
  f.type = SDL_FINGERUP;
  push(f);
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  push(pad);
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  push(pad);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);

  int activated = 0, deactivated = 0, quits = 0, ticks = 0;
  WindowCallbacks cb;
  cb.activate = [&] { ++activated; };
  cb.deactivate = [&] { ++deactivated; };
  cb.quit = [&] { ++quits; };
  cb.tick = [&] {
    if (++ticks > 120) win.requestExit();  // a guard: the close button should end it first
  };
  win.run(cb);

  // Arrows, then Escape, Backspace and the Android back key as Back, then a key the game
  // does not use; the mouse tap and the finger tap land at the stage's centre; the pad's B is
  // Back and its A is Enter.
  const std::vector<std::string> expected = {"key 0", "key 1", "key 2", "key 3", "key 4", "key 4", "key 4",
                                             "key 7", "tap", "tap", "key 4", "key 5"};  // 7: a key the game has no use for
  EXPECT_EQ(log, expected);
  for (auto& t : taps) {
    EXPECT_NEAR(t.x, 320, 2);
    EXPECT_NEAR(t.y, 568, 2);
  }
  EXPECT_EQ(deactivated, 1);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(quits, 1);
  EXPECT_LT(ticks, 120);
}

TEST(WindowInput, OpensAtTheKeptSizeAndTheBarsBesideTheStageTakeNoPress) {
  TtfText ttf;
  Clock clock;
  Stage stage(clock);
  auto surface = std::make_shared<Picture>(std::make_shared<Canvas>(640, 1136, 0xFF000000));
  surface->originX = -1000;  // reaching far past the stage on both sides, as off-stage art may
  surface->canvas = std::make_shared<Canvas>(2640, 1136, 0xFF000000);
  stage.root()->addChild(surface);
  int taps = 0;
  surface->on(PointerType::Tap, [&](const PointerEvent&) { ++taps; }).keep();
  Window win(stage, ttf);
  ASSERT_TRUE(win.open("Spirecrawl", WindowSettings{600, 600, false}));
  EXPECT_EQ(win.width(), 600);
  EXPECT_EQ(win.height(), 600);
  EXPECT_EQ(win.settings(), (WindowSettings{600, 600, false}));
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  ASSERT_LT(win.windowToStage(5, 300).x, 0) << "a bar on the left";
  push(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 300));
  push(mouseButton(SDL_MOUSEBUTTONUP, 5, 300));
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 3;
  f.tfinger.x = 0.99f;
  f.tfinger.y = 0.5f;
  push(f);
  f.type = SDL_FINGERUP;
  push(f);
  push(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300));
  push(mouseButton(SDL_MOUSEBUTTONUP, 300, 300));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  WindowCallbacks cb;
  win.run(cb);
  EXPECT_EQ(taps, 1) << "only the press on the stage";
}

TEST(WindowInput, AReplayGetsWhatTheStageGetsInStageUnitsWhateverTheWindowsSize) {
  // The same spots of the window, a small one and one twice as large: each input in the order
  // it came, at the stage point the stage was handed.
  struct Written {
    std::vector<std::string> lines;
    std::vector<Point> at;  // of the pointer lines, as written
  };
  std::vector<Written> sessions;
  for (int side : {360, 720}) {
    SCOPED_TRACE(side);
    TtfText ttf;
    Clock clock;
    Stage stage(clock);
    const std::string file = testing::TempDir() + "window_replay_" + std::to_string(getpid()) + ".txt";
    std::string why;
    auto writer = ReplayWriter::create(file, why);
    ASSERT_TRUE(writer) << why;
    Window win(stage, ttf);
    ASSERT_TRUE(win.open("Spirecrawl", WindowSettings{side, side, false}));
    ASSERT_EQ(win.width(), side);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    win.input().listen(writer->listener(clock));
    const Point spots[] = {{side / 2.0, side / 2.0}, {side / 2.0 + side / 12, side / 4.0}};
    push(mouseButton(SDL_MOUSEBUTTONDOWN, int(spots[0].x), int(spots[0].y)));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = int(spots[1].x);
    move.motion.y = int(spots[1].y);
    push(move);
    push(mouseButton(SDL_MOUSEBUTTONUP, int(spots[1].x), int(spots[1].y)));
    push(keyEvent(SDLK_LEFT));
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_LEFT;
    push(up);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    WindowCallbacks cb;
    win.run(cb);
    writer.reset();
    Written w;
    std::istringstream text(test::slurp(file));
    std::filesystem::remove(file);
    for (std::string l; std::getline(text, l);) {
      std::istringstream words(l);
      std::string name;
      words >> name;
      w.lines.push_back(name);
      Point p;
      if (words >> p.x >> p.y) w.at.push_back(p);
      else w.lines.back() = l;
    }
    ASSERT_EQ(w.lines, (std::vector<std::string>{"pressat", "hover", "releaseat", "keydown left", "keyup left",
                                                 "focus off"}));
    ASSERT_EQ(w.at.size(), 3u);
    const Point expected[] = {spots[0], spots[1], spots[1]};
    for (size_t i = 0; i < 3; ++i) {
      const Point got = win.windowToStage(expected[i].x, expected[i].y);
      EXPECT_EQ(w.at[i].x, InputGate::onGrid(got.x) - Stage::WIDTH / 2) << i;
      EXPECT_EQ(w.at[i].y, InputGate::onGrid(got.y) - Stage::HEIGHT / 2) << i;
    }
    sessions.push_back(w);
  }
  // Apart by at most a pixel of the small window, where window coordinates would be twice over.
  const double pixel = Stage::HEIGHT / 360;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(sessions[0].at[i].x, sessions[1].at[i].x, pixel) << i;
    EXPECT_NEAR(sessions[0].at[i].y, sessions[1].at[i].y, pixel) << i;
  }
  EXPECT_NEAR(sessions[0].at[0].x, 0, pixel) << "the window's centre is the stage's";
  EXPECT_NEAR(sessions[0].at[0].y, 0, pixel);
}
