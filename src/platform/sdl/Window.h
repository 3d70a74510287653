#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/sdl/WindowSettings.h"

namespace sc {

class Stage;
class TtfText;
class Renderer;
class Node;
struct Canvas;

// When the window loop sleeps after a frame. A vsync that really waits for the display paces
// the loop by itself; where it does not (no vsync, a virtual display, a hidden window, a
// skipped redraw) the loop sleeps until the next 60 Hz frame is due, so it never spins.
class FramePacer {
 public:
  // After a frame that began at `start` and spent `present` seconds presenting (0 when
  // nothing was presented), at `now`: how long to sleep.
  double waitAfter(double start, double present, double now, bool hidden);
  bool vsyncWaits() const { return presentAverage_ > VSYNC_PRESENT; }

  static constexpr double VSYNC_PRESENT = 0.004;  // a present this long waited for the display

 private:
  double presentAverage_ = 0;
  double deadline_ = -1;
};

// A digest of everything the renderer would draw from this tree: equal digests draw the same
// picture, so the window skips redrawing a still screen.
uint64_t sceneSignature(const Node& root);

// The picture last drawn, to tell whether the tree would draw it again: the same digest, and
// nothing drawn then freed since (a new node or canvas may take a freed one's address).
class DrawnFrame {
 public:
  bool same(const Node& root);  // digests the tree; remember() then keeps this digest
  void remember();
  void forget() { valid_ = false; }

 private:
  uint64_t digest_ = 0, pending_ = 0;
  bool valid_ = false;
  std::vector<std::weak_ptr<const void>> drawn_, seen_;
};

// What the window loop calls. Any of them may be empty.
struct WindowCallbacks {
  std::function<void()> tick;        // one fixed step of 1/60 s of game time
  // Focus regained or the app back in the foreground; focus lost or the app going to the
  // background. Both also reach the game through the window's input (`Window::input`).
  std::function<void()> activate;
  std::function<void()> deactivate;
  std::function<void()> quit;        // the close button; the loop ends right after it
  // Whether a tap at this stage point would set anything off: the mouse pointer is a hand
  // there. Asked at most once a frame, while the mouse is over the window.
  std::function<bool(double sx, double sy)> tappable;
};

// The game's window: a resizable, HiDPI-aware window with the stage letterboxed into it.
// Each frame it feeds input to the stage through its InputGate (mouse and touch as the
// pointer, in stage coordinates; arrows and D-pad as Left/Up/Right/Down; Escape, Backspace, the Android back
// key and the gamepad's B as Back; F11 toggles full screen; the mouse pointer is a hand over
// what takes a tap), runs the 60 Hz fixed steps
// that are due (a few at most after a stall), then draws the stage root and presents, unless
// the picture is the same as last frame's; FramePacer decides how long it then sleeps.
class Window {
 public:
  Window(Stage& stage, TtfText& text);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False when there is no display. The window opens at the size the player left it with
  // (`kept`), else at the first size for the display.
  bool open(const std::string& title = "Spirecrawl", const std::optional<WindowSettings>& kept = std::nullopt);
  const std::string& error() const;                    // why open() failed, in one line
  void setIcon(const Canvas& icon);
  void run(const WindowCallbacks& callbacks);          // until requestExit() or the close button
  void requestExit();
  void toggleFullscreen();

  // The size out of full screen and the full-screen state now, to keep for the next start.
  WindowSettings settings() const;

  int width() const;  // window size in points (0 before open())
  int height() const;
  // A point in window coordinates (as mouse events give them) in stage coordinates.
  Point windowToStage(double wx, double wy) const;
  Renderer* renderer();  // null before open()
  // The door every input of the window goes through to the stage (and focus to the
  // lifecycle it is given): a replay being written listens there.
  InputGate& input();

  static constexpr int MAX_CATCH_UP = 4;  // fixed steps run at most per frame

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sc
