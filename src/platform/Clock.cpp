/*
 * Counts frames and runs the work hooked to them; a Connection from onFrame() erases its listener
 * by id through `unhook_`, even during a tick.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

#include "platform/Tween.h"

namespace sc {

Clock::Clock()
    : tweens_(new TweenEngine), unhook_(std::make_shared<const Connection::Unhook>([this](int id) {
        std::erase_if(listeners_, [&](auto& l) { return l.first == id; });
      })) {}
Clock::~Clock() { delete tweens_; }

void Clock::tick() {
  ++frames_;
  struct Ticking {
    bool& on;
    explicit Ticking(bool& b) : on(b) { on = true; }
    ~Ticking() { on = false; }
  } ticking(ticking_);
  // Emptied first, so a callback queued by another waits for the next frame.
  auto queued = std::move(next_);
  next_.clear();
  for (auto& fn : queued) fn();
  tweens_->tick(FRAME);
  // Walks a copy because listeners may add or remove others; the check below skips those removed
  // meanwhile.
  auto listeners = listeners_;
  for (auto& [id, fn] : listeners) {
    // A copy of the id: clang before 16 cannot capture a structured binding.
    bool still = std::any_of(listeners_.begin(), listeners_.end(), [&, key = id](auto& l) { return l.first == key; });
    if (still) fn();
  }
}

void Clock::advance(double seconds) {
  // 0.06 seconds is 3.6 frames and runs 4; the subtraction absorbs rounding error just above a
  // whole number.
  long long n = std::llround(std::ceil(seconds * FPS - 1e-6));
  for (long long i = 0; i < n; ++i) tick();
}

void Clock::nextFrame(std::function<void()> fn) { next_.push_back(std::move(fn)); }

Connection Clock::onFrame(std::function<void()> fn) {
  listeners_.emplace_back(nextId_, std::move(fn));
  return Connection(unhook_, nextId_++);
}

}  // namespace sc
