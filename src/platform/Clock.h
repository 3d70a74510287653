#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Connection.h"

namespace sc {

class TweenEngine;

// The frame clock: 60 frames a second, everything on one thread. A frame runs, in order,
// the callbacks queued for it, the tweens, then the frame listeners.
class Clock {
 public:
  static constexpr int FPS = 60;
  static constexpr double FRAME = 1.0 / FPS;
  Clock();
  ~Clock();
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  void tick();                         // one frame
  void advance(double seconds);        // whole frames covering `seconds`
  double time() const { return frames_ * FRAME; }
  long long frames() const { return frames_; }
  bool ticking() const { return ticking_; }  // inside tick(): `frames()` already counts this frame
  void nextFrame(std::function<void()> fn);  // runs at the start of the next frame
  Connection onFrame(std::function<void()> fn);
  TweenEngine& tweens() { return *tweens_; }

 private:
  long long frames_ = 0;
  bool ticking_ = false;
  std::vector<std::function<void()>> next_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
  TweenEngine* tweens_;
  std::shared_ptr<const Connection::Unhook> unhook_;
};

}  // namespace sc
