#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Geometry.h"

namespace sc {

class Stage;
class TtfText;
class Renderer;

// What the window loop calls. Any of them may be empty.
struct WindowCallbacks {
  std::function<void()> tick;        // one fixed step of 1/60 s of game time
  std::function<void()> activate;    // focus regained, or the app came back to the foreground
  std::function<void()> deactivate;  // focus lost, or the app is going to the background
  std::function<void()> quit;        // the close button; the loop ends right after it
};

// The game's window: a resizable, HiDPI-aware window with the stage letterboxed into it.
// Each frame it feeds input to the stage (mouse and touch as the pointer, in stage
// coordinates; arrows and D-pad as Left/Up/Right/Down; Escape, Backspace, the Android back
// key and the gamepad's B as Back; F11 toggles full screen), runs the 60 Hz fixed steps
// that are due (a few at most after a stall), then draws the stage root and presents.
class Window {
 public:
  Window(Stage& stage, TtfText& text);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool open(const std::string& title = "Spirecrawl");  // false when there is no display
  void run(const WindowCallbacks& callbacks);          // until requestExit() or the close button
  void requestExit();
  void toggleFullscreen();

  int width() const;  // window size in points (0 before open())
  int height() const;
  // A point in window coordinates (as mouse events give them) in stage coordinates.
  Point windowToStage(double wx, double wy) const;
  Renderer* renderer();  // null before open()

  static constexpr int MAX_CATCH_UP = 4;  // fixed steps run at most per frame

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sc
