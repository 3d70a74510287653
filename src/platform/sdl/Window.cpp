/*
 * Opens the program's window and runs its main loop. Each turn of run() handles the waiting SDL
 * events, makes as many fixed-length ticks as the elapsed time calls for, draws the stage and
 * sleeps until the next frame is due. Pointer input is turned from window into stage coordinates
 * and goes, like the keys, to the InputGate. A digest of the display tree lets an unchanged
 * picture be skipped, and the pacer uses the time spent presenting to tell whether the display
 * sets the pace. The SDL handles live in Impl, whose close() releases them in dependency order.
 */
#include "platform/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/Stage.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TtfText.h"

namespace sc {

// Returns how many seconds to sleep after a frame. Deadlines advance by one frame from the
// previous deadline, not from the current time, so a sleep that overruns shortens the next one
// instead of slowing the pace. A negative deadline_ means there is no schedule yet.
double FramePacer::waitAfter(double start, double present, double now, bool hidden) {
  // A running average in which each new value weighs a tenth: from 0, a present of 10 ms moves it
  // to 1 ms. Frames that presented nothing pass 0 and leave it alone.
  if (present > 0) presentAverage_ += (present - presentAverage_) * 0.1;
  deadline_ = deadline_ < 0 ? start + Clock::FRAME : deadline_ + Clock::FRAME;
  // A frame the display held back to its own rate: that rate is the pace.
  if (present > 0 && !hidden && vsyncWaits() && now - start > 0.75 * Clock::FRAME) {
    // The schedule restarts from here, so no debt or credit builds up while the display does the
    // waiting.
    deadline_ = now;
    return 0;
  }
  // Behind by more than a frame (a stall): start the schedule again instead of rushing.
  if (now > deadline_ + Clock::FRAME) {
    deadline_ = now;
    return 0;
  }
  // When late by less than a frame this gives 0 but keeps the deadline, so the following frames
  // make up the delay.
  return std::max(0.0, deadline_ - now);
}

namespace {

// A running 64-bit hash. Each value is mixed into the state left by those before it, so the order
// of the calls matters as much as the values.
struct Digest {
  uint64_t h = 0xcbf29ce484222325ULL;
  void add(uint64_t v) {
    h ^= v;
    h *= 0x100000001b3ULL;
    // Multiplying carries changes upwards only; the shift brings the high bits back down to the
    // low ones.
    h ^= h >> 29;
  }
  void add(double d) {
    uint64_t bits;
    // Compares doubles by their bits. 0.0 and -0.0 therefore differ, which costs at most a
    // needless redraw.
    std::memcpy(&bits, &d, sizeof bits);
    add(bits);
  }
  void add(const void* p) { add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
};

// Everything Renderer::drawNode reads, in the order it reads it; `seen` collects what is drawn.
void digest(const Node& n, Digest& d, std::vector<std::weak_ptr<const void>>* seen) {
  d.add(&n);
  // Kept because an address in the digest proves nothing once its object is gone: a new node may
  // be given the same one. A node that no shared_ptr owns gives an expired pointer, so its frame
  // counts as changed.
  if (seen) seen->push_back(n.weak_from_this());
  // Nothing below a hidden node is read, so changes in there cause no redraw until it is shown.
  if (!n.visible || n.alpha <= 0) {
    d.add(uint64_t(0));
    return;
  }
  for (double v : {n.x, n.y, n.scaleX, n.scaleY, n.rotation, n.alpha, n.color.rm, n.color.gm, n.color.bm,
                   n.color.am, n.color.ro, n.color.go, n.color.bo, n.color.ao})
    d.add(v);
  d.add(uint64_t(n.additive));
  d.add(uint64_t(n.mask.has_value()));
  if (n.mask)
    for (double v : {n.mask->x, n.mask->y, n.mask->w, n.mask->h}) d.add(v);
  const auto [pic, text] = drawnAs(n);
  if (pic) {
    d.add(pic->canvas.get());
    if (seen && pic->canvas) seen->push_back(pic->canvas);
    if (pic->canvas) {
      // Pixel changes are noticed through the version, not by reading pixels, so whoever alters a
      // canvas must also change its version.
      d.add(pic->canvas->version);
      // Width goes in the upper 32 bits and height in the lower, so 640 x 1136 and 1136 x 640 give
      // different values.
      d.add(uint64_t(pic->canvas->width) << 32 | uint32_t(pic->canvas->height));
      d.add(uint64_t(pic->canvas->smoothing));
    }
    d.add(pic->originX);
    d.add(pic->originY);
  } else if (text) {
    d.add(text->version());
    d.add(text->leading);
    // Exchanging the layout engine changes how a text looks without touching the field itself, so
    // the engine's address counts too.
    d.add(Text::layoutEngine());
  }
  if (Node* content = n.contentNode()) digest(*content, d, seen);
  // The count marks where a child list ends; otherwise different nestings of the same nodes could
  // feed in the same sequence.
  d.add(uint64_t(n.numChildren()));
  for (const auto& c : n.children()) digest(*c, d, seen);
}

}  // namespace

// The digest alone, with no weak pointers kept. Comparing two of these does not notice an object
// replaced by another at the same address; DrawnFrame::same() does.
uint64_t sceneSignature(const Node& root) {
  Digest d;
  digest(root, d, nullptr);
  return d.h;
}

// Tells whether the tree would give the picture already presented. It also leaves the new digest
// and its objects in pending_ and seen_, so the order is same(), draw, present, then remember(),
// with no change to the tree in between.
bool DrawnFrame::same(const Node& root) {
  seen_.clear();
  Digest d;
  digest(root, d, &seen_);
  pending_ = d.h;
  if (!valid_ || pending_ != digest_) return false;
  // The digests match, but if any object drawn then has since died, its address may now belong to
  // a different one.
  for (const auto& w : drawn_)
    if (w.expired()) return false;
  return true;
}

void DrawnFrame::remember() {
  digest_ = pending_;
  // Swapped rather than copied; the old list ends up in seen_, which the next same() clears.
  drawn_.swap(seen_);
  valid_ = true;
}

struct Window::Impl {
  Stage& stage;
  InputGate gate;
  TtfText& text;
  SDL_Window* win = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::vector<SDL_GameController*> pads;
  bool videoInit = false;
  bool exit = false;
  // Starts out true, so the first focus gain after opening does not call activate.
  bool active = true;
  bool vsync = false;
  DrawnFrame drawn;  // forgotten when the window loses its picture (shown, exposed, resized)
  int drawnW = 0, drawnH = 0;
  FramePacer pacer;
  std::string error;
  bool fingerDown = false;
  // Has a meaning only while fingerDown is set.
  SDL_FingerID finger = 0;
  SDL_Cursor* hand = nullptr;
  SDL_Cursor* arrow = nullptr;
  bool handShown = false;
  bool pointerMoved = false;  // since the cursor was last chosen
  bool touching = false;      // the last pointer input was a finger: no cursor to choose
  int windowedW = 0, windowedH = 0;  // the size out of full screen, as last seen

  Impl(Stage& s, TtfText& t) : stage(s), gate(s), text(t) {}

  // Size in output pixels. It falls back to the window's size when there is no renderer yet or the
  // renderer gives nothing usable.
  void outputSize(int& w, int& h) const {
    w = h = 0;
    if (sdlRenderer) SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(win, &w, &h);
  }

  // Goes from window points to output pixels and then through the letterbox to the stage. In a 320
  // x 568 window with a 640 x 1136 output, sx and sy are 2, so (160, 284) becomes (320, 568).
  // Points over the black bars come out beyond the stage's edges. Without a window the input is
  // returned unchanged.
  Point windowToStage(double wx, double wy) const {
    if (!win) return {wx, wy};
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(win, &ww, &wh);
    outputSize(pw, ph);
    // Window coordinates are in points; the output may have more pixels (HiDPI).
    double sx = ww > 0 ? double(pw) / ww : 1, sy = wh > 0 ? double(ph) / wh : 1;
    return Viewport::letterbox(pw, ph).toStage(wx * sx, wy * sy);
  }

  // Only the stage is drawn; the bars beside it take no presses (a drag may still end there).
  static bool onStage(Point p) { return p.x >= 0 && p.y >= 0 && p.x < Stage::WIDTH && p.y < Stage::HEIGHT; }

  void setActive(bool on, const WindowCallbacks& cb) {
    // Focus and background events can report the same change twice; the callbacks run only when
    // the state really changes.
    if (on == active) return;
    active = on;
    gate.focus(on);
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
      case SDLK_KP_ENTER: gate.keyDown(Key::Enter); break;
      case SDLK_SPACE: gate.keyDown(Key::Space); break;
      case SDLK_LEFT: gate.keyDown(Key::Left); break;
      case SDLK_UP: gate.keyDown(Key::Up); break;
      case SDLK_RIGHT: gate.keyDown(Key::Right); break;
      case SDLK_DOWN: gate.keyDown(Key::Down); break;
      case SDLK_ESCAPE:
      case SDLK_BACKSPACE:
      case SDLK_AC_BACK: gate.keyDown(Key::Back); break;
      case SDLK_F11: toggleFullscreen(); break;
      case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL:
      case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI:
        break;  // modifiers alone are not key presses for the game
      default: gate.keyDown(Key::Other); break;
    }
  }

  void toggleFullscreen() {
    if (!win) return;
    // The desktop flag contains the plain full screen bit, so this is true in either full screen
    // mode.
    bool full = SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Has to happen before the switch, because afterwards the window reports the full screen size.
    if (!full) noteWindowedSize();
    SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Back at the size it had, even where no window manager restores it.
    if (full && windowedW > 0) SDL_SetWindowSize(win, windowedW, windowedH);
  }

  bool fullscreen() const { return win && (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN); }

  void noteWindowedSize() {
    // In full screen the last windowed size is kept, which is what settings() and the way back
    // need.
    if (!win || fullscreen()) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(win, &w, &h);
    if (w > 0 && h > 0) windowedW = w, windowedH = h;
  }

  // Once a frame at most: the hand over what takes a tap, the arrow elsewhere.
  void updateCursor(const WindowCallbacks& cb) {
    if (!cb.tappable || !hand || !arrow || touching || SDL_GetMouseFocus() != win) return;
    // Cleared only after the checks above, so a movement seen while the cursor could not be chosen
    // stays pending.
    pointerMoved = false;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    Point p = windowToStage(mx, my);
    const bool want = cb.tappable(p.x, p.y);
    // SDL is called only when the shape changes, not on each frame with movement.
    if (want == handShown) return;
    SDL_SetCursor(want ? hand : arrow);
    handShown = want;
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
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) noteWindowedSize();
        if (e.window.event == SDL_WINDOWEVENT_ENTER) pointerMoved = true;
        // Runs for every window event, focus changes included. One extra redraw costs little,
        // while a missed one could leave a damaged picture standing, as drawFrame() skips
        // unchanged trees.
        drawn.forget();
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        drawn.forget();
        break;
      case SDL_APP_WILLENTERBACKGROUND: setActive(false, cb); break;
      case SDL_APP_DIDENTERFOREGROUND: setActive(true, cb); break;
      // Touch arrives once as touch and again as synthetic mouse events; take the touch.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          Point p = windowToStage(e.button.x, e.button.y);
          if (onStage(p)) gate.pointerDown(p.x, p.y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          Point p = windowToStage(e.button.x, e.button.y);
          // Passed on even over the bars, unlike a press, so that a drag ending there is still
          // released.
          gate.pointerUp(p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          Point p = windowToStage(e.motion.x, e.motion.y);
          gate.pointerMove(p.x, p.y);
          pointerMoved = true;
          touching = false;
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // One finger is the pointer; others are ignored until it lifts.
        touching = true;
        // The first finger down claims the pointer. Events from any other finger leave through the
        // break below, until the claim is given up.
        if (e.type == SDL_FINGERDOWN && !fingerDown) {
          fingerDown = true;
          finger = e.tfinger.fingerId;
        } else if (!fingerDown || e.tfinger.fingerId != finger) {
          break;
        }
        int ww = 0, wh = 0;
        SDL_GetWindowSize(win, &ww, &wh);
        // Touch positions are fractions of the window: 0.5 in a window 800 wide is 400.
        Point p = windowToStage(e.tfinger.x * ww, e.tfinger.y * wh);
        if (e.type == SDL_FINGERDOWN && !onStage(p)) {
          // A touch that starts on the bars gives up its claim, so the next finger can become the
          // pointer and this one's later events are ignored.
          fingerDown = false;
          break;
        }
        if (e.type == SDL_FINGERDOWN) gate.pointerDown(p.x, p.y);
        if (e.type == SDL_FINGERMOTION) gate.pointerMove(p.x, p.y);
        if (e.type == SDL_FINGERUP) {
          fingerDown = false;
          gate.pointerUp(p.x, p.y);
        }
        break;
      }
      case SDL_KEYDOWN:
        // Repeats from a held key are dropped, so one press gives one keyDown.
        if (!e.key.repeat) key(e.key.keysym.sym);
        break;
      case SDL_KEYUP:
        // keyOf() folds several codes into one key just as key() does, so the release matches the
        // press. Keys that map to Other send no release.
        if (Key k = keyOf(e.key.keysym.sym); k != Key::Other) gate.keyUp(k);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index, but for a removed one it is an instance
        // id. That is why removal looks the pad up through its joystick.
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
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: gate.keyDown(Key::Left); break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: gate.keyDown(Key::Up); break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: gate.keyDown(Key::Right); break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: gate.keyDown(Key::Down); break;
          case SDL_CONTROLLER_BUTTON_B: gate.keyDown(Key::Back); break;
          case SDL_CONTROLLER_BUTTON_A: gate.keyDown(Key::Enter); break;
          default: break;
        }
        break;
      case SDL_CONTROLLERBUTTONUP:
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: gate.keyUp(Key::Left); break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: gate.keyUp(Key::Up); break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: gate.keyUp(Key::Right); break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: gate.keyUp(Key::Down); break;
          default: break;
        }
        break;
      default:
        break;
    }
  }

  // Seconds spent presenting, or 0 when the picture is the one already on screen.
  double drawFrame(double freq) {
    int w = 0, h = 0;
    outputSize(w, h);
    // same() stands first so that it runs whatever the size, as remember() below needs the digest
    // it leaves behind. A new output size forces a redraw because the letterbox moves.
    if (drawn.same(*stage.root()) && w == drawnW && h == drawnH) return 0;
    renderer->draw(*stage.root(), Viewport::letterbox(w, h));
    Uint64 before = SDL_GetPerformanceCounter();
    SDL_RenderPresent(sdlRenderer);
    // Only after presenting, so that the remembered digest belongs to a picture that was really
    // shown.
    drawn.remember();
    drawnW = w;
    drawnH = h;
    // At least a microsecond, because 0 means that nothing was presented.
    return std::max(1e-6, (SDL_GetPerformanceCounter() - before) / freq);
  }

  // Releases things in reverse order of dependence: the Renderer with its textures before the SDL
  // renderer, that before the window, and the subsystems last. Handles are cleared on the way, so
  // a second call finds nothing to do; open() relies on this after a failure, since the destructor
  // calls it again.
  void close() {
    for (auto* p : pads) SDL_GameControllerClose(p);
    pads.clear();
    renderer.reset();
    for (SDL_Cursor** c : {&hand, &arrow}) {
      if (*c) SDL_FreeCursor(*c);
      *c = nullptr;
    }
    handShown = false;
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

bool Window::open(const std::string& title, const std::optional<WindowSettings>& kept) {
  Impl& I = *impl_;
  // Opening an open window changes nothing; the title and settings passed are ignored.
  if (I.win) return true;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    I.error = SDL_GetError();
    return false;
  }
  I.videoInit = true;
  SDL_Rect usable{};
  // When the usable area is unknown, zeros are passed on as the screen size.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
  const WindowSize size = startWindowSize(kept, usable.w, usable.h);
  I.win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!I.win) {
    I.error = SDL_GetError();
    I.close();
    return false;
  }
  SDL_SetWindowMinimumSize(I.win, WindowSettings::MIN_WIDTH, WindowSettings::MIN_HEIGHT);
  // Noted before any switch to full screen, so a window that starts that way still has a size to
  // return to.
  I.windowedW = size.width;
  I.windowedH = size.height;
  if (kept && kept->fullscreen) SDL_SetWindowFullscreen(I.win, SDL_WINDOW_FULLSCREEN_DESKTOP);
  I.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  I.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  // A renderer that waits for the display is asked for first; if none can be made, any renderer
  // will do and the pacer's sleeping sets the speed.
  I.sdlRenderer = SDL_CreateRenderer(I.win, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!I.sdlRenderer) I.sdlRenderer = SDL_CreateRenderer(I.win, -1, 0);
  if (!I.sdlRenderer) {
    I.error = SDL_GetError();
    I.close();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(I.sdlRenderer, &info) == 0) I.vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
  I.drawn.forget();
  I.renderer = std::make_unique<Renderer>(I.sdlRenderer, I.text);
  return true;
}

void Window::run(const WindowCallbacks& cb) {
  Impl& I = *impl_;
  // Opens the window with default arguments if the caller has not; if that fails, run() returns at
  // once and error() holds the reason.
  if (!I.win && !open()) return;
  // Lets run() be called again after an exit. A requestExit() made before this point is dropped.
  I.exit = false;
  const double freq = double(SDL_GetPerformanceFrequency());
  const Uint64 origin = SDL_GetPerformanceCounter();
  auto seconds = [&] { return (SDL_GetPerformanceCounter() - origin) / freq; };
  Uint64 last = origin;
  double acc = 0;
  while (!I.exit) {
    const double start = seconds();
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
    // Time is spent in whole ticks and the rest carries over: 2.5 frames of time give two ticks
    // and leave half a frame, if the cap allows two. The exit flag is checked between ticks, as a
    // callback may set it.
    while (acc >= Clock::FRAME && steps < MAX_CATCH_UP && !I.exit) {
      if (cb.tick) cb.tick();
      acc -= Clock::FRAME;
      ++steps;
    }
    if (acc >= Clock::FRAME) acc = 0;  // after a stall, drop the time we did not catch up
    if (I.exit) break;
    // The tree under a still pointer changes only in the steps.
    if (I.pointerMoved || steps > 0) I.updateCursor(cb);

    bool hidden = SDL_GetWindowFlags(I.win) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
    // A hidden window keeps ticking but draws nothing; it passes 0 as the present time, so the
    // pacer sleeps by its own schedule.
    double present = hidden ? 0 : I.drawFrame(freq);
    double wait = I.pacer.waitAfter(start, present, seconds(), hidden);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
}

// Only sets a flag: a tick already running finishes, and the loop then leaves before drawing.
void Window::requestExit() { impl_->exit = true; }

WindowSettings Window::settings() const {
  Impl& I = *impl_;
  // Refreshes the stored size unless in full screen, where the size from before is reported along
  // with the flag.
  I.noteWindowedSize();
  return {I.windowedW, I.windowedH, I.fullscreen()};
}
void Window::toggleFullscreen() { impl_->toggleFullscreen(); }
// In window units, which can be fewer than the output's pixels on a HiDPI display; 0 without a
// window.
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

const std::string& Window::error() const { return impl_->error; }

void Window::setIcon(const Canvas& icon) {
  if (!impl_->win || icon.width <= 0 || icon.height <= 0) return;
  // The surface borrows the canvas's pixels instead of copying them, so the canvas must outlive
  // it. The const_cast only satisfies the signature, as the pixels are just read.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.pixels.data()), icon.width,
                                                      icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_SetWindowIcon(impl_->win, s);  // SDL keeps its own copy
  SDL_FreeSurface(s);
}

Point Window::windowToStage(double wx, double wy) const { return impl_->windowToStage(wx, wy); }
// Null until open() has succeeded. The pointer stays owned by the window and must not be used
// after it is gone.
Renderer* Window::renderer() { return impl_->renderer.get(); }
InputGate& Window::input() { return impl_->gate; }

}  // namespace sc
