/*
 * Moves nodes and values over time. The engine's tick hands the frame's time to each active tween,
 * and groups hand it on to their steps. A step answers -1 while it still runs, or the time it did
 * not need once it is done, and a following step spends that remainder in the same frame, so
 * chains do not drift. A tween that is played waits in a pending list until the next tick.
 * Callbacks may stop or replay tweens in the middle of a tick, and the engine pointer and the
 * advancing flag keep that in order.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sc {

namespace ease {
double linear(double t) { return t; }
double quadIn(double t) { return t * t; }
double quadOut(double t) { return -t * (t - 2); }
// Two half-size parabolas that meet at 0.5. For t = 0.75 the second one runs at 0.5 and gives
// 0.875.
double quadInOut(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t;
  t -= 1;
  return -0.5 * (t * (t - 2) - 1);
}
// Fast at both ends and still in the middle: both halves have zero speed where they meet at 0.5.
double quadOutIn(double t) { return t < 0.5 ? 0.5 * quadOut(t * 2) : 0.5 + 0.5 * quadIn(t * 2 - 1); }
// The formula gives 2^-10, about 0.001, at t = 0, so the exact start is returned by hand. expoOut
// does the same for its end.
double expoIn(double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double expoOut(double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }
double expoInOut(double t) {
  if (t == 0 || t == 1) return t;
  t *= 2;
  if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
  return 0.5 * (2 - std::pow(2, -10 * (t - 1)));
}
namespace {
// PERIOD is the length of one elastic wave as a share of the step. BACK sets how far the back
// eases overshoot, here by about 0.1 of the way.
constexpr double PERIOD = 0.3, BACK = 1.70158;
}
// A sine wave that grows towards the end. `s` is a quarter of a period, which puts the wave on its
// crest at t = 1, so that the curve arrives at 1. Values leave the range 0 to 1 on the way.
double elasticIn(double t) {
  if (t == 0 || t == 1) return t;
  double s = PERIOD / 4;
  t -= 1;
  return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * M_PI) / PERIOD));
}
double elasticOut(double t) {
  if (t == 0 || t == 1) return t;
  double s = PERIOD / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * (2 * M_PI) / PERIOD) + 1;
}
double elasticInOut(double t) {
  if (t == 0 || t == 1) return t;
  // Penner's in-out form stretches the period by 1.5 over the doubled time.
  double p = PERIOD * 1.5, s = p / 4;
  // Time now runs from -1 to 1, and both branches give 0.5 at its middle.
  t = t * 2 - 1;
  if (t < 0) return -0.5 * (std::pow(2, 10 * t) * std::sin((t - s) * (2 * M_PI) / p));
  return std::pow(2, -10 * t) * std::sin((t - s) * (2 * M_PI) / p) * 0.5 + 1;
}
// Four pieces of the same parabola, each moved so that it reaches 1 at its borders: t = 1/2.75,
// 2/2.75, 2.5/2.75 and 1. Between them the value dips to 0.75, then 0.9375, then 0.984375.
double bounceOut(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double bounceInOut(double t) { return t < 0.5 ? bounceIn(t * 2) * 0.5 : bounceOut(t * 2 - 1) * 0.5 + 0.5; }
// Below zero until t = BACK / (BACK + 1), about 0.63, with its lowest point of about -0.1 near t =
// 0.42.
double backIn(double t) { return t * t * ((BACK + 1) * t - BACK); }
double backOut(double t) {
  t -= 1;
  return t * t * ((BACK + 1) * t + BACK) + 1;
}
double backInOut(double t) {
  // Each half is scaled by 0.5, which would halve the overshoot too; the larger factor keeps it at
  // about 0.1.
  double s = BACK * 1.525;
  t *= 2;
  if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}
}  // namespace ease

namespace {
// Slack for summed frame times: ten ticks of 0.1 add up to slightly less than 1, and a step of one
// second should still end on the tenth.
constexpr double EPS = 1e-9;
constexpr double INF = std::numeric_limits<double>::infinity();
}  // namespace

// `frame` stays empty for a node that is not a Clip, and a tween then leaves that value out.
Props Props::read(const Node& n) {
  Props p;
  p.x = n.x;
  p.y = n.y;
  p.scaleX = n.scaleX;
  p.scaleY = n.scaleY;
  p.alpha = n.alpha;
  p.rotation = n.rotation;
  if (auto* c = dynamic_cast<const Clip*>(&n)) p.frame = c->frame();
  p.color = n.color;
  return p;
}

// Writes only the values that are set, so tweens of different properties can run on one node at
// once. A frame between two whole ones goes to the nearest.
void Props::apply(Node& n) const {
  if (x) n.x = *x;
  if (y) n.y = *y;
  if (scaleX) n.scaleX = *scaleX;
  if (scaleY) n.scaleY = *scaleY;
  if (alpha) n.alpha = *alpha;
  if (rotation) n.rotation = *rotation;
  if (frame)
    if (auto* c = dynamic_cast<Clip*>(&n)) c->gotoFrame(int(std::lround(*frame)));
  if (color) n.color = *color;
}

// ---- Tween

double Tween::advance(double dt) {
  // A finished tween uses no time and gives all of it back.
  if (finished_) return dt;
  auto self = shared_from_this();  // callbacks may drop the last outside reference
  // Start values are taken on the first advance, not when the tween is played, so a step late in a
  // chain begins from where the earlier ones left the node.
  if (!started_) {
    started_ = true;
    start();
  }
  double left = run(dt);
  if (update_) update_();
  // Marked as finished before the callback runs: if the callback replays this tween, the reset
  // clears the mark and nothing sets it again.
  if (left >= 0) {
    finished_ = true;
    if (complete_) complete_();
  }
  return left;
}

void Tween::reset() {
  started_ = false;
  finished_ = false;
}

// Takes the tween off the engine, or off whatever it is waiting on. The complete callback is not
// called from here.
void Tween::stop() {
  if (engine_) engine_->stop(this);
  if (waitingOn_) {
    waitingOn_->forget(this);
    waitingOn_ = nullptr;
  }
}

namespace {

double mix(double a, double b, double t) { return a + (b - a) * t; }
// The control value pulls the curve without being reached: from 0 to 0 with control 10, the middle
// is 5.
double quadBezier(double a, double c, double b, double t) { return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b; }

// A step of fixed length: it shows `progress` of the eased time and finishes on the end value.
class TimedTween : public Tween {
 public:
  TimedTween(double d, ease::Fn e) : dur_(std::max(0.0, d)), ease_(e) {}
  double duration() const override { return dur_; }
  void reset() override {
    Tween::reset();
    elapsed_ = 0;
  }

 protected:
  virtual void progress(double /*t*/) {}
  double run(double dt) override {
    elapsed_ += dt;
    // A step of zero length is done on its first run, so the division by `dur_` below is not
    // reached for it.
    bool done = elapsed_ >= dur_ - EPS;
    progress(done ? 1.0 : ease_(elapsed_ / dur_));
    // A step of 0.5 at 0.53 gives 0.03 back. The max is for a step that ended within EPS of its
    // length: a tiny negative remainder would read as still running.
    return done ? std::max(0.0, elapsed_ - dur_) : -1;
  }

 private:
  double dur_, elapsed_ = 0;
  ease::Fn ease_;
};

// Moves the values named in `to_` from `start_`. The node is held weakly: once it is gone, the
// step still takes its time but changes nothing.
class PropTween : public TimedTween {
 public:
  PropTween(const NodePtr& n, double d, std::optional<Props> from, std::optional<Props> control, Props to, ease::Fn e)
      : TimedTween(d, e), node_(n), from_(std::move(from)), control_(std::move(control)), to_(std::move(to)) {}

 protected:
  void start() override {
    auto n = node_.lock();
    start_ = n ? Props::read(*n) : Props{};
    if (from_ && n) {
      // Explicit start values replace the current ones at once.
      auto merge = [](std::optional<double>& dst, const std::optional<double>& src) { if (src) dst = src; };
      merge(start_.x, from_->x); merge(start_.y, from_->y);
      merge(start_.scaleX, from_->scaleX); merge(start_.scaleY, from_->scaleY);
      merge(start_.alpha, from_->alpha); merge(start_.rotation, from_->rotation);
      merge(start_.frame, from_->frame);
      if (from_->color) start_.color = from_->color;
    }
  }
  // Called when the tween is played, ahead of its first tick, so that the node is not drawn in its
  // old state for a frame.
  void showStart() override {
    auto n = node_.lock();
    if (!n || !from_) return;
    // What the first frame will show: the given start of each value this step moves.
    Props p;
    auto one = [&](std::optional<double> Props::*f) {
      // Needs the value on both sides: a start of x and alpha with an end of x alone sets only x
      // here.
      if ((to_.*f) && ((*from_).*f)) p.*f = (*from_).*f;
    };
    one(&Props::x); one(&Props::y); one(&Props::scaleX); one(&Props::scaleY);
    one(&Props::alpha); one(&Props::rotation); one(&Props::frame);
    if (to_.color && from_->color) p.color = from_->color;
    p.apply(*n);
  }
  void progress(double t) override {
    auto n = node_.lock();
    if (!n) return;
    Props p;
    auto one = [&](std::optional<double> Props::*f) {
      // A value with no start, such as the frame of a node that is not a Clip, is skipped.
      if (!(to_.*f) || !(start_.*f)) return;
      double a = *(start_.*f), b = *(to_.*f);
      // Chosen value by value: x can follow a curve while alpha, with no control given, goes
      // straight.
      if (control_ && (*control_).*f) p.*f = quadBezier(a, *((*control_).*f), b, t);
      else p.*f = mix(a, b, t);
      if (t == 1.0) p.*f = b;  // land exactly on the end value
    };
    one(&Props::x); one(&Props::y); one(&Props::scaleX); one(&Props::scaleY);
    one(&Props::alpha); one(&Props::rotation); one(&Props::frame);
    if (to_.color && start_.color) {
      const ColorTransform& a = *start_.color;
      const ColorTransform& b = *to_.color;
      ColorTransform c;
      if (t == 1.0) {
        c = b;
      } else if (control_ && control_->color) {
        const ColorTransform& k = *control_->color;
        c = {quadBezier(a.rm, k.rm, b.rm, t), quadBezier(a.gm, k.gm, b.gm, t), quadBezier(a.bm, k.bm, b.bm, t),
             quadBezier(a.am, k.am, b.am, t), quadBezier(a.ro, k.ro, b.ro, t), quadBezier(a.go, k.go, b.go, t),
             quadBezier(a.bo, k.bo, b.bo, t), quadBezier(a.ao, k.ao, b.ao, t)};
      } else {
        c = {mix(a.rm, b.rm, t), mix(a.gm, b.gm, t), mix(a.bm, b.bm, t), mix(a.am, b.am, t),
             mix(a.ro, b.ro, t), mix(a.go, b.go, t), mix(a.bo, b.bo, t), mix(a.ao, b.ao, t)};
      }
      p.color = c;
    }
    p.apply(*n);
  }

 private:
  std::weak_ptr<Node> node_;
  std::optional<Props> from_, control_;
  Props to_, start_;
};

// Hands the eased value to `set_` on each run and exactly `b_` on the last. An ease that
// overshoots takes it outside the range from a to b.
class ValueTween : public TimedTween {
 public:
  ValueTween(double d, double a, double b, std::function<void(double)> set, ease::Fn e)
      : TimedTween(d, e), a_(a), b_(b), set_(std::move(set)) {}

 protected:
  void progress(double t) override {
    if (set_) set_(t == 1.0 ? b_ : mix(a_, b_, t));
  }

 private:
  double a_, b_;
  std::function<void(double)> set_;
};

// Shows nothing and only uses up time; what exceeds the delay goes to the next step.
class DelayTween : public TimedTween {
 public:
  explicit DelayTween(double d) : TimedTween(d, ease::linear) {}
};

// Takes no time: the function runs when its turn comes, and the next step of a chain goes on in
// the same frame.
class CallTween : public Tween {
 public:
  explicit CallTween(std::function<void()> fn) : fn_(std::move(fn)) {}
  double duration() const override { return 0; }

 protected:
  double run(double dt) override {
    if (fn_) fn_();
    return dt;
  }

 private:
  std::function<void()> fn_;
};

// Runs its steps one after the other. Null steps are removed on construction, so a caller may
// leave an optional one empty.
class SerialTween : public Tween {
 public:
  explicit SerialTween(std::vector<TweenPtr> s) : steps_(std::move(s)) { steps_.erase(std::remove(steps_.begin(), steps_.end(), nullptr), steps_.end()); }
  double duration() const override {
    double d = 0;
    for (auto& s : steps_) d += s->duration();
    return d;
  }
  void reset() override {
    Tween::reset();
    idx_ = 0;
    for (auto& s : steps_) s->reset();
  }

 protected:
  void showStart() override {
    // Every step that begins at time 0: up to and with the first one that takes time.
    for (auto& s : steps_) {
      s->showStart();
      // With two moves in a row, the second must not show its start yet, or it would disturb the
      // values the first begins with.
      if (s->duration() > EPS) break;
    }
  }
  double run(double dt) override {
    while (idx_ < steps_.size()) {
      // With steps of 0.1 and 0.2 and a tick of 0.15, the first gives back 0.05 and the second
      // spends it at once. With no steps, the whole time is returned.
      double left = steps_[idx_]->advance(dt);
      if (left < 0) return -1;
      dt = left;
      ++idx_;
    }
    return dt;
  }

 private:
  std::vector<TweenPtr> steps_;
  size_t idx_ = 0;
};

// Gives the same time to every unfinished step and ends with the last of them. Null steps are
// removed here as well.
class ParallelTween : public Tween {
 public:
  explicit ParallelTween(std::vector<TweenPtr> s) : steps_(std::move(s)) { steps_.erase(std::remove(steps_.begin(), steps_.end(), nullptr), steps_.end()); }
  double duration() const override {
    double d = 0;
    for (auto& s : steps_) d = std::max(d, s->duration());
    return d;
  }
  void reset() override {
    Tween::reset();
    done_.assign(steps_.size(), false);
    for (auto& s : steps_) s->reset();
  }

 protected:
  void showStart() override {
    for (auto& s : steps_) s->showStart();
  }
  // `run` indexes `done_` by step, so it must have its full size before the first run.
  void start() override { done_.assign(steps_.size(), false); }
  double run(double dt) override {
    double left = dt;
    bool all = true;
    for (size_t i = 0; i < steps_.size(); ++i) {
      if (done_[i]) continue;
      double l = steps_[i]->advance(dt);
      if (l < 0) all = false;
      else {
        done_[i] = true;
        // The smallest remainder belongs to the step that ended last: steps of 0.1 and 0.3 in a
        // tick of 0.32 leave 0.22 and 0.02, and 0.02 is returned.
        left = std::min(left, l);
      }
    }
    return all ? left : -1;
  }

 private:
  std::vector<TweenPtr> steps_;
  std::vector<bool> done_;
};

// Plays the inner tween `times_` times; a negative count repeats without end, and zero does
// nothing.
class RepeatTween : public Tween {
 public:
  RepeatTween(TweenPtr t, int times) : inner_(std::move(t)), times_(times) {}
  double duration() const override { return times_ < 0 ? INF : inner_->duration() * times_; }
  void reset() override {
    Tween::reset();
    count_ = 0;
    inner_->reset();
  }

 protected:
  void showStart() override {
    if (times_ != 0) inner_->showStart();
  }
  double run(double dt) override {
    if (times_ == 0) return dt;
    // Counts rounds of zero length. Two of them fit into a tick, so five rounds of a bare call are
    // spread over three ticks.
    int guard = 0;
    while (true) {
      double left = inner_->advance(dt);
      if (left < 0) return -1;
      ++count_;
      if (times_ > 0 && count_ >= times_) return left;
      // The next round reads its start values again. A plain `to` therefore begins at its own end
      // value and stands still, unless something has put the node back; `fromTo` starts over.
      inner_->reset();
      dt = left;
      // An endless loop of zero length would never give the frame back.
      if (inner_->duration() <= EPS && ++guard > 1) return -1;
      // The time ran out exactly at the end of a round, so the next one begins with the next tick.
      if (dt <= 0) return -1;
    }
  }

 private:
  TweenPtr inner_;
  int times_, count_ = 0;
};

// Takes the node out of its parent when its turn comes, and does nothing if the node is already
// gone.
class RemoveTween : public Tween {
 public:
  explicit RemoveTween(const NodePtr& n) : node_(n) {}
  double duration() const override { return 0; }

 protected:
  double run(double dt) override {
    if (auto n = node_.lock()) n->removeFromParent();
    return dt;
  }

 private:
  std::weak_ptr<Node> node_;
};

}  // namespace

// ---- Engine

TweenEngine::~TweenEngine() {
  // Tweens can outlive the engine through pointers held elsewhere. Without this, a later stop() on
  // one would call into a destroyed engine.
  for (auto* list : {&active_, &pending_})
    for (auto& t : *list) t->engine_ = nullptr;
}

TweenPtr TweenEngine::play(TweenPtr t, Node* owner) { return enqueue(std::move(t), owner, true); }

// A tween already playing or waiting is stopped first, so it is never listed twice, and it then
// starts from zero. With no owner, nothing pauses it. A null tween is returned as it is.
TweenPtr TweenEngine::enqueue(TweenPtr t, Node* owner, bool showStart) {
  if (!t) return t;
  if (t->engine_ || t->waitingOn_) t->stop();
  t->reset();
  t->engine_ = this;
  // Stays false until the next tick. A tween replayed from a callback is thus passed over for the
  // rest of the current frame.
  t->advancing_ = false;
  t->owner_ = owner ? owner->weak_from_this() : std::weak_ptr<Node>{};
  if (showStart) t->showStart();
  pending_.push_back(t);
  if (owner) owner->bindTween(t);
  return t;
}

// Stops the tween held before, so that one Anim drives one tween at a time.
TweenPtr Anim::play(TweenEngine& engine, TweenPtr t, Node* owner) {
  stop();
  t_ = std::move(t);
  return engine.play(t_, owner);
}

TweenPtr Anim::play(Node& owner, TweenPtr t) {
  stop();
  t_ = std::move(t);
  return owner.run(t_);
}

void Anim::stop() {
  if (t_) t_->stop();
}

// Leaves another engine's tween alone. The flags are cleared before the lists are touched, because
// erasing may drop the last reference, and because a running tick still holds the tween in its
// copy and goes by `advancing_`.
void TweenEngine::stop(Tween* t) {
  if (!t || t->engine_ != this) return;
  t->engine_ = nullptr;
  t->advancing_ = false;
  for (auto* list : {&active_, &pending_})
    list->erase(std::remove_if(list->begin(), list->end(), [&](const TweenPtr& p) { return p.get() == t; }), list->end());
}

void TweenEngine::stop(const TweenPtr& t) { stop(t.get()); }

void TweenEngine::stopAll() {
  for (auto* list : {&active_, &pending_}) {
    for (auto& t : *list) {
      t->engine_ = nullptr;
      t->advancing_ = false;
    }
    list->clear();
  }
}

void TweenEngine::tick(double dt) {
  // Tweens played before this frame start now.
  for (auto& t : pending_) t->advancing_ = true;
  active_.insert(active_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  // Callbacks may change `active_` through stop() while the loop runs; the copy keeps the
  // iteration valid and the tweens alive.
  auto frame = active_;
  for (auto& t : frame) {
    // Stopped by an earlier callback this frame, or replayed and waiting for the next one.
    if (!t->advancing_) continue;
    // A paused owner's tween gets no time but stays listed, so it goes on later from the same
    // point.
    if (auto owner = t->owner_.lock(); owner && owner->isPaused()) continue;
    double left = t->advance(dt);
    // The complete callback may have stopped or replayed the tween. Either clears `advancing_`,
    // and then its engine pointer must be left as the callback set it.
    if (left >= 0 && t->finished_ && t->advancing_) {
      t->advancing_ = false;
      t->engine_ = nullptr;
    }
  }
  // Drops what has finished. Tweens played during this tick are in `pending_` and are not
  // affected.
  std::erase_if(active_, [](const TweenPtr& t) { return !t->advancing_; });
}

// ---- Factories

namespace tween {
// No start is given, so the move begins from the values the node has when the step is reached.
TweenPtr to(const NodePtr& n, double s, Props p, ease::Fn e) { return std::make_shared<PropTween>(n, s, std::nullopt, std::nullopt, std::move(p), e); }
TweenPtr fromTo(const NodePtr& n, double s, Props from, Props p, ease::Fn e) { return std::make_shared<PropTween>(n, s, std::move(from), std::nullopt, std::move(p), e); }
TweenPtr bezier(const NodePtr& n, double s, Props control, Props p, ease::Fn e) { return std::make_shared<PropTween>(n, s, std::nullopt, std::move(control), std::move(p), e); }
TweenPtr bezierFromTo(const NodePtr& n, double s, Props from, Props control, Props p, ease::Fn e) { return std::make_shared<PropTween>(n, s, std::move(from), std::move(control), std::move(p), e); }
TweenPtr value(double s, double a, double b, std::function<void(double)> set, ease::Fn e) { return std::make_shared<ValueTween>(s, a, b, std::move(set), e); }
TweenPtr serial(std::vector<TweenPtr> steps) { return std::make_shared<SerialTween>(std::move(steps)); }
TweenPtr parallel(std::vector<TweenPtr> steps) { return std::make_shared<ParallelTween>(std::move(steps)); }
TweenPtr delay(double s) { return std::make_shared<DelayTween>(s); }
TweenPtr call(std::function<void()> fn) { return std::make_shared<CallTween>(std::move(fn)); }
TweenPtr remove(const NodePtr& n) { return std::make_shared<RemoveTween>(n); }
TweenPtr repeat(TweenPtr t, int times) { return std::make_shared<RepeatTween>(std::move(t), times); }
// Never finishes, so a step placed after it in a series is not reached.
TweenPtr loop(TweenPtr t) { return std::make_shared<RepeatTween>(std::move(t), -1); }
// The delay comes first and ends the search for start values, so a `fromTo` in here shows its
// start only once the delay has passed.
TweenPtr delayed(TweenPtr t, double s) { return serial({delay(s), std::move(t)}); }
}  // namespace tween

}  // namespace sc
