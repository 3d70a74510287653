#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Node.h"

namespace sc {

// Penner's easing equations over t in [0, 1].
namespace ease {
using Fn = double (*)(double);
double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double quadOutIn(double t);  // fast, a pause at the middle, fast again
double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
double backIn(double t);
double backOut(double t);
double backInOut(double t);
}  // namespace ease

class TweenEngine;

// Target values of a property tween; unset fields are left alone.
struct Props {
  std::optional<double> x, y, scaleX, scaleY, alpha, rotation, frame;
  std::optional<ColorTransform> color;
  Props& setX(double v) { x = v; return *this; }
  Props& setY(double v) { y = v; return *this; }
  Props& setPos(double px, double py) { x = px; y = py; return *this; }
  Props& setScaleX(double v) { scaleX = v; return *this; }
  Props& setScaleY(double v) { scaleY = v; return *this; }
  Props& setScale(double v) { scaleX = scaleY = v; return *this; }
  Props& setAlpha(double v) { alpha = v; return *this; }
  Props& setRotation(double v) { rotation = v; return *this; }
  Props& setFrame(double v) { frame = v; return *this; }
  Props& setColor(const ColorTransform& c) { color = c; return *this; }
  static Props read(const Node& n);
  void apply(Node& n) const;
};

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// One animation step on the virtual clock. A step may finish in the middle of a frame;
// the time it did not use flows on into the next step of its group.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  // Advances by dt seconds. Returns the unused time (>= 0) when this step has finished,
  // or a negative number while it is still running.
  double advance(double dt);
  virtual double duration() const = 0;  // total, or infinity for endless loops
  virtual void reset();                 // back to the beginning (repeats)
  // Puts the values this step shows at its time 0 on its nodes without starting it.
  virtual void showStart() {}

  Tween& onUpdate(std::function<void()> fn) { update_ = std::move(fn); return *this; }
  Tween& onComplete(std::function<void()> fn) { complete_ = std::move(fn); return *this; }

  // Shortcuts for the engine this tween was played on.
  void stop();
  // Playing on an engine, or waiting on a node for a stage to play on.
  bool isPlaying() const { return engine_ != nullptr || waitingOn_ != nullptr; }

 protected:
  virtual double run(double dt) = 0;  // same contract as advance
  bool started_ = false, finished_ = false;
  virtual void start() {}

 private:
  friend class TweenEngine;
  friend class Node;
  std::function<void()> update_, complete_;
  TweenEngine* engine_ = nullptr;
  std::weak_ptr<Node> owner_;  // stands still while it does
  Node* waitingOn_ = nullptr;
  bool advancing_ = false;  // in the engine's list of tweens that move this frame
};

// Plays top-level tweens, one frame at a time.
class TweenEngine {
 public:
  ~TweenEngine();
  // Starts advancing with the next frame, so what is set up now is in place first; its start
  // values are on the nodes at once, so a frame drawn before then never shows the nodes as
  // they were. With an owner the tween stops by itself when the owner leaves the display tree,
  // and stands still while the owner does (Node::paused).
  TweenPtr play(TweenPtr t, Node* owner = nullptr);
  void stop(const TweenPtr& t);
  void stop(Tween* t);
  void stopAll();
  void tick(double dt);
  size_t running() const { return active_.size() + pending_.size(); }

 private:
  friend class Node;
  // A tween that waited on its node shows its start when it is played, not again when placed.
  TweenPtr enqueue(TweenPtr t, Node* owner, bool showStart);
  std::vector<TweenPtr> active_, pending_;
};

// One animation for one purpose (a screen's main sequence, a counter's pulse): playing a
// new one stops the one before, so two never fight over the same nodes.
class Anim {
 public:
  TweenPtr play(TweenEngine& engine, TweenPtr t, Node* owner = nullptr);
  // On the stage `owner` hangs in (Node::run).
  TweenPtr play(Node& owner, TweenPtr t);
  void stop();
  bool running() const { return t_ && t_->isPlaying(); }
  const TweenPtr& get() const { return t_; }

 private:
  TweenPtr t_;
};

namespace tween {
TweenPtr to(const NodePtr& n, double seconds, Props to, ease::Fn e = ease::linear);
TweenPtr fromTo(const NodePtr& n, double seconds, Props from, Props to, ease::Fn e = ease::linear);
// Quadratic Bezier from the current values through `control` to `to`.
TweenPtr bezier(const NodePtr& n, double seconds, Props control, Props to, ease::Fn e = ease::linear);
TweenPtr bezierFromTo(const NodePtr& n, double seconds, Props from, Props control, Props to, ease::Fn e = ease::linear);
// A plain value handed to `set` on every frame (sound volumes, counters).
TweenPtr value(double seconds, double from, double to, std::function<void(double)> set, ease::Fn e = ease::linear);
TweenPtr serial(std::vector<TweenPtr> steps);
TweenPtr parallel(std::vector<TweenPtr> steps);
TweenPtr delay(double seconds);
TweenPtr call(std::function<void()> fn);
TweenPtr remove(const NodePtr& n);
TweenPtr repeat(TweenPtr t, int times);
TweenPtr loop(TweenPtr t);
// `t` after `seconds` of waiting.
TweenPtr delayed(TweenPtr t, double seconds);
}  // namespace tween

}  // namespace sc
