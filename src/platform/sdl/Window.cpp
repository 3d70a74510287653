#include "platform/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Clock.h"
#include "platform/Stage.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TtfText.h"

namespace sc {

struct Window::Impl {
  Stage& stage;
  TtfText& text;
  SDL_Window* win = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::vector<SDL_GameController*> pads;
  bool videoInit = false;
  bool exit = false;
  bool active = true;
  bool vsync = false;
  bool fingerDown = false;
  SDL_FingerID finger = 0;

  Impl(Stage& s, TtfText& t) : stage(s), text(t) {}

  void outputSize(int& w, int& h) const {
    w = h = 0;
    if (sdlRenderer) SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(win, &w, &h);
  }

  Point windowToStage(double wx, double wy) const {
    if (!win) return {wx, wy};
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(win, &ww, &wh);
    outputSize(pw, ph);
    // Window coordinates are in points; the output may have more pixels (HiDPI).
    double sx = ww > 0 ? double(pw) / ww : 1, sy = wh > 0 ? double(ph) / wh : 1;
    return Viewport::letterbox(pw, ph).toStage(wx * sx, wy * sy);
  }

  void setActive(bool on, const WindowCallbacks& cb) {
    if (on == active) return;
    active = on;
    if (on && cb.activate) cb.activate();
    if (!on && cb.deactivate) cb.deactivate();
  }

  static Key keyOf(SDL_Keycode k) {
    switch (k) {
      case SDLK_LEFT: return Key::Left;
      case SDLK_UP: return Key::Up;
      case SDLK_RIGHT: return Key::Right;
      case SDLK_DOWN: return Key::Down;
      case SDLK_ESCAPE:
      case SDLK_BACKSPACE:
      case SDLK_AC_BACK: return Key::Back;
      case SDLK_RETURN:
      case SDLK_KP_ENTER: return Key::Enter;
      case SDLK_SPACE: return Key::Space;
      default: return Key::Other;
    }
  }

  void key(SDL_Keycode k) {
    switch (k) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER: stage.keyDown(Key::Enter); break;
      case SDLK_SPACE: stage.keyDown(Key::Space); break;
      case SDLK_LEFT: stage.keyDown(Key::Left); break;
      case SDLK_UP: stage.keyDown(Key::Up); break;
      case SDLK_RIGHT: stage.keyDown(Key::Right); break;
      case SDLK_DOWN: stage.keyDown(Key::Down); break;
      case SDLK_ESCAPE:
      case SDLK_BACKSPACE:
      case SDLK_AC_BACK: stage.keyDown(Key::Back); break;
      case SDLK_F11: toggleFullscreen(); break;
      case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL:
      case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI:
        break;  // modifiers alone are not key presses for the game
      default: stage.keyDown(Key::Other); break;
    }
  }

  void toggleFullscreen() {
    if (!win) return;
    bool full = SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void handle(const SDL_Event& e, const WindowCallbacks& cb) {
    switch (e.type) {
      case SDL_QUIT:
        if (cb.quit) cb.quit();
        exit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setActive(false, cb);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setActive(true, cb);
        break;
      case SDL_APP_WILLENTERBACKGROUND: setActive(false, cb); break;
      case SDL_APP_DIDENTERFOREGROUND: setActive(true, cb); break;
      // Touch arrives once as touch and again as synthetic mouse events; take the touch.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          Point p = windowToStage(e.button.x, e.button.y);
          stage.pointerDown(p.x, p.y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          Point p = windowToStage(e.button.x, e.button.y);
          stage.pointerUp(p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          Point p = windowToStage(e.motion.x, e.motion.y);
          stage.pointerMove(p.x, p.y);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // One finger is the pointer; others are ignored until it lifts.
        if (e.type == SDL_FINGERDOWN && !fingerDown) {
          fingerDown = true;
          finger = e.tfinger.fingerId;
        } else if (!fingerDown || e.tfinger.fingerId != finger) {
          break;
        }
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win, &ww, &wh);
        Point p = windowToStage(e.tfinger.x * ww, e.tfinger.y * wh);
        if (e.type == SDL_FINGERDOWN) stage.pointerDown(p.x, p.y);
        if (e.type == SDL_FINGERMOTION) stage.pointerMove(p.x, p.y);
        if (e.type == SDL_FINGERUP) {
          fingerDown = false;
          stage.pointerUp(p.x, p.y);
        }
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat) key(e.key.keysym.sym);
        break;
      case SDL_KEYUP:
        if (Key k = keyOf(e.key.keysym.sym); k != Key::Other) stage.keyUp(k);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads.push_back(pad);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = pads.begin(); it != pads.end(); ++it) {
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
            SDL_GameControllerClose(*it);
            pads.erase(it);
            break;
          }
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: stage.keyDown(Key::Left); break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: stage.keyDown(Key::Up); break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: stage.keyDown(Key::Right); break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: stage.keyDown(Key::Down); break;
          case SDL_CONTROLLER_BUTTON_B: stage.keyDown(Key::Back); break;
          case SDL_CONTROLLER_BUTTON_A: stage.keyDown(Key::Enter); break;
          default: break;
        }
        break;
      case SDL_CONTROLLERBUTTONUP:
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: stage.keyUp(Key::Left); break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: stage.keyUp(Key::Up); break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: stage.keyUp(Key::Right); break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: stage.keyUp(Key::Down); break;
          default: break;
        }
        break;
      default:
        break;
    }
  }

  void drawFrame() {
    int w = 0, h = 0;
    outputSize(w, h);
    renderer->draw(*stage.root(), Viewport::letterbox(w, h));
    SDL_RenderPresent(sdlRenderer);
  }

  void close() {
    for (auto* p : pads) SDL_GameControllerClose(p);
    pads.clear();
    renderer.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (win) SDL_DestroyWindow(win);
    sdlRenderer = nullptr;
    win = nullptr;
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    videoInit = false;
  }
};

Window::Window(Stage& stage, TtfText& text) : impl_(std::make_unique<Impl>(stage, text)) {}
Window::~Window() { impl_->close(); }

bool Window::open(const std::string& title) {
  Impl& I = *impl_;
  if (I.win) return true;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    SDL_Log("SDL video init failed: %s", SDL_GetError());
    return false;
  }
  I.videoInit = true;
  // 9:16 like the stage, as tall as fits the screen up to 800 points.
  int h = 800;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) h = std::min(h, int(usable.h * 0.9));
  int w = h * 9 / 16;
  I.win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!I.win) {
    SDL_Log("SDL_CreateWindow failed: %s", SDL_GetError());
    I.close();
    return false;
  }
  SDL_SetWindowMinimumSize(I.win, 180, 320);
  I.sdlRenderer = SDL_CreateRenderer(I.win, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!I.sdlRenderer) I.sdlRenderer = SDL_CreateRenderer(I.win, -1, 0);
  if (!I.sdlRenderer) {
    SDL_Log("SDL_CreateRenderer failed: %s", SDL_GetError());
    I.close();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(I.sdlRenderer, &info) == 0) {
    I.vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
    SDL_Log("Renderer: %s%s", info.name, I.vsync ? " (vsync)" : "");
  }
  I.renderer = std::make_unique<Renderer>(I.sdlRenderer, I.text);
  return true;
}

void Window::run(const WindowCallbacks& cb) {
  Impl& I = *impl_;
  if (!I.win && !open()) return;
  I.exit = false;
  const double freq = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double acc = 0;
  while (!I.exit) {
    SDL_Event e;
    while (!I.exit && SDL_PollEvent(&e)) I.handle(e, cb);
    if (I.exit) break;

    Uint64 now = SDL_GetPerformanceCounter();
    double dt = (now - last) / freq;
    last = now;
    // A display at 60 Hz gives about one step per frame; snap the jitter so frames do
    // not alternate between zero and two steps.
    if (std::abs(dt - Clock::FRAME) < 0.002) dt = Clock::FRAME;
    acc += dt;
    int steps = 0;
    while (acc >= Clock::FRAME && steps < MAX_CATCH_UP && !I.exit) {
      if (cb.tick) cb.tick();
      acc -= Clock::FRAME;
      ++steps;
    }
    if (acc >= Clock::FRAME) acc = 0;  // after a stall, drop the time we did not catch up
    if (I.exit) break;

    I.drawFrame();
    bool hidden = SDL_GetWindowFlags(I.win) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
    // A hidden window, or a vsync that does not block, would spin: sleep until the next
    // step is due instead.
    if (!I.vsync || hidden || dt < 0.004) {
      double wait = Clock::FRAME - acc - (SDL_GetPerformanceCounter() - now) / freq;
      if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
    }
  }
}

void Window::requestExit() { impl_->exit = true; }
void Window::toggleFullscreen() { impl_->toggleFullscreen(); }
int Window::width() const {
  int w = 0, h = 0;
  if (impl_->win) SDL_GetWindowSize(impl_->win, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  if (impl_->win) SDL_GetWindowSize(impl_->win, &w, &h);
  return h;
}

Point Window::windowToStage(double wx, double wy) const { return impl_->windowToStage(wx, wy); }
Renderer* Window::renderer() { return impl_->renderer.get(); }

}  // namespace sc
