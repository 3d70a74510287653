/*
 * Draws HP or experience as strips whose scaleX runs from 0 to 1, with the counts and the picture
 * kept apart. A hit or a cure changes max_array_ before its tween starts, so contents() runs ahead
 * of what is drawn, and the callback waits for the tween's end. A monster's HP is spread over
 * several strips, which a blow empties from the highest down; experience is not stored but worked
 * out from the quota of each level. Call reset before the first blow, as a monster's gauge without
 * it counts as empty.
 */
#include "widgets/Bar.h"

#include <algorithm>
#include <cmath>

#include "art/GaugeArt.h"
#include "platform/Clock.h"
#include "rules/Status.h"
#include "widgets/Num.h"
#include "widgets/Twinkle.h"

namespace sc {

namespace {

constexpr double HIT_SEC = 0.4, CURE_SEC = 0.8, EXP_LEVEL_SEC = 0.1, EXP_END_SEC = 0.3;
constexpr int64_t MAX_EXP_STEPS = 20;

// The total experience at which `level` is complete: level L runs from quota(L - 1) to just below
// quota(L). Levels of 0 and below give 0, since a negative one cast to uint64_t would become huge.
int64_t quota(int64_t level) { return level <= 0 ? 0 : int64_t(getQuotaExp(uint64_t(level))); }
int64_t ceilDiv(int64_t a, int64_t b) { return b <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

Bar::Bar(Sounds& sounds, Random& cosmetic, int type, int64_t max_per_bar, std::string nodeName)
    : Node(std::move(nodeName)), sounds_(sounds), cosmetic_(cosmetic), type_(type), max_per_bar_(max_per_bar) {
  mouseEnabled = mouseChildren = false;
  // The art's pieces become the gauge's own children, so its strips are found by name; the
  // experience gauge keeps the art whole, drawn smaller, beside its number.
  auto part = art::buildGauge(type);
  Node* art = this;
  if (type_ == TYPE_EXP) {
    part->setScale(art::EXP_ART_SCALE);
    addChild(part);
    art = part.get();
  } else {
    // A copy of the list, so the pieces stay owned between leaving the art and joining the gauge.
    auto pieces = part->children();
    part->removeChildren();
    for (auto& p : pieces) addChild(p);
  }
  for (int i = 0; i < art::BAR_SEGMENTS; ++i) {
    strips_.push_back(art->child("B" + std::to_string(i)));
    strips_.back()->visible = false;
  }
  bp_ = art->child("BP");
  const double w = art::barInnerWidth(type), h = art::barInnerHeight(type);
  if (type_ == TYPE_ENEMY) {
    bp_->visible = false;
  } else {
    num_ = std::make_shared<Num>(1, Num::ALIGN_RIGHT, "num");
    num_->setScale(0.3);
    num_->setText("");
    if (type_ == TYPE_PLAYER) {
      num_->setPos(w / 2 - 6, 0);
    } else {
      bp_->visible = false;
      strips_[1]->visible = true;
      strips_[1]->scaleX = 0;
      // Right-aligned over the gauge's right end, clear of its frame.
      const double k = art::EXP_ART_SCALE;
      num_->setPos(k * w / 2 + 4, -k * (h / 2 + 7) - 17);
    }
    addChild(num_);
  }
}

NodePtr Bar::strip(int i) const { return i >= 0 && size_t(i) < strips_.size() ? strips_[size_t(i)] : nullptr; }

int64_t Bar::current() const {
  int64_t sum = 0;
  for (int64_t v : max_array_) sum += v;
  return sum;
}

void Bar::play(TweenPtr t) { run(anim_, std::move(t)); }

// Rounds up, so a gauge with a sliver left does not read 0. It can land one too high: 7 of 100 is
// 0.07, and 100 * 0.07 comes out a hair above 7 and shows as 8. Hits, cures and the end of a gain
// therefore finish with an exact showCount.
void Bar::showRatio(double fill, int64_t span) { showCount(int64_t(std::ceil(double(span) * fill)), span); }

void Bar::showCount(int64_t have, int64_t of) {
  if (num_) num_->setText(std::to_string(have) + "/" + std::to_string(of));
}

void Bar::reset(int64_t max) {
  anim_.stop();
  max_ = std::max<int64_t>(0, max);
  max_array_.clear();
  if (type_ == TYPE_PLAYER) {
    max_array_.push_back(max_);
    max_per_one_ = max_;
    bp_->scaleX = 1;
    showCount(max_, max_);
    return;
  }
  if (type_ != TYPE_ENEMY) return;
  for (auto& s : strips_) s->visible = false;
  const int64_t n = int64_t(strips_.size());
  // With four strips and a max_per_bar_ of 10000 a strip holds 2500, so 6000 HP becomes 2500, 2500
  // and 1000, the third drawn at 0.4. HP beyond the last strip is dropped.
  max_per_one_ = ceilDiv(max_per_bar_, n);
  std::vector<int64_t> chunks;
  for (int64_t left = max_; left > 0 && int64_t(chunks.size()) < n;) {
    int64_t part = left >= max_per_one_ ? max_per_one_ : left;
    chunks.push_back(part);
    left -= part;
  }
  // A lone chunk is its own measure: 1800 HP fill B0 completely, not 0.72 of it.
  if (chunks.size() == 1) max_per_one_ = chunks[0];
  for (size_t i = 0; i < chunks.size(); ++i) {
    strips_[i]->visible = true;
    strips_[i]->scaleX = double(chunks[i]) / double(max_per_one_);
  }
  max_array_ = chunks;
  max_array_.resize(strips_.size(), 0);
}

void Bar::damage(int64_t num, Result callback) {
  if (type_ == TYPE_ENEMY) damageEnemy(num, std::move(callback));
  else if (type_ == TYPE_PLAYER) damagePlayer(num, std::move(callback));
}

// Hits the highest strip that still holds HP and calls itself with the rest once that strip has
// emptied. On 2500, 2500 and 1000 a blow of 1500 empties the third in 0.4 * 0.4 = 0.16 s, then
// takes the second to 2000 (0.8) and reports -1. Emptying B0 reports the damage left over, 0 on an
// exact fit; an empty gauge reports 0 at once, without a tween.
void Bar::damageEnemy(int64_t num, Result callback) {
  anim_.stop();
  int top = -1;
  for (int i = int(max_array_.size()) - 1; i >= 0; --i)
    if (max_array_[size_t(i)] > 0) {
      top = i;
      break;
    }
  if (top < 0) {
    if (callback) callback(0);
    return;
  }
  int64_t& content = max_array_[size_t(top)];
  const NodePtr& s = strips_[size_t(top)];
  if (content - num <= 0) {
    // The layer empties in time with what it held; the rest of the blow goes on below it.
    num -= content;
    // Zeroed after the subtraction, because content is a reference into max_array_. The lambda
    // below copies the reduced num.
    content = 0;
    auto t = tween::to(s, HIT_SEC * s->scaleX, Props().setScaleX(0), ease::quadOut);
    t->onComplete([this, top, num, callback] {
      if (top == 0) {
        if (callback) callback(num);
      } else {
        damageEnemy(num, callback);
      }
    });
    play(t);
    return;
  }
  content -= num;
  auto t = tween::to(s, HIT_SEC, Props().setScaleX(double(content) / double(max_per_one_)), ease::quadOut);
  t->onComplete([callback] {
    if (callback) callback(-1);
  });
  play(t);
}

// A fall reports 0 however large the blow was; the excess is not passed on.
void Bar::damagePlayer(int64_t num, Result callback) {
  anim_.stop();
  if (max_array_.empty()) max_array_.push_back(0);
  int64_t& hp = max_array_[0];
  const bool fallen = hp - num <= 0;
  hp = fallen ? 0 : hp - num;
  const double to = max_ > 0 ? double(hp) / double(max_) : 0;
  auto t = tween::to(bp_, HIT_SEC, Props().setScaleX(to), ease::quadOut);
  t->onUpdate([this] { showRatio(bp_->scaleX, max_); });
  t->onComplete([this, fallen, callback] {
    if (callback) callback(fallen ? 0 : -1);
    // Written after the callback and from current(), so HP the callback has changed is counted.
    showCount(current(), max_);
  });
  play(t);
}

// Other gauges return without calling the callback. With 80 of 100 HP a cure of 50 stops at 100,
// and a negative one changes nothing.
void Bar::cure(int64_t num, Callback callback) {
  if (type_ != TYPE_PLAYER) return;
  anim_.stop();
  if (max_array_.empty()) max_array_.push_back(0);
  max_array_[0] = std::min(max_, max_array_[0] + std::max<int64_t>(0, num));
  const double to = max_ > 0 ? double(max_array_[0]) / double(max_) : 0;
  // Sparkles over the whole gauge while it refills; below the number, so it stays readable.
  if (!twinkle_) {
    twinkle_ = std::make_shared<Twinkle>(cosmetic_);
    addChildBelow(twinkle_, num_.get());
  }
  const double w = art::barInnerWidth(type_) + 12, h = art::barInnerHeight(type_) + 12;
  twinkle_->init(w, h);
  twinkle_->visible = true;
  auto fillUp = tween::to(bp_, CURE_SEC, Props().setScaleX(to), ease::quadOut);
  fillUp->onUpdate([this] { showRatio(bp_->scaleX, max_); });
  // The sound starts with the refill, on the next frame.
  auto t = tween::serial({tween::call([this] { sounds_.playSound("se_cure", 30); }), fillUp});
  t->onComplete([this, callback] {
    twinkle_->stopAll();
    twinkle_->visible = false;
    if (callback) callback();
    showCount(current(), max_);
  });
  play(t);
}

// If quota(4) were 100 and quota(5) 160, a total of 130 at level 5 would read 30/60 at half width.
// The strip is clamped to its frame, the count is not.
void Bar::resetExp(int64_t exp, int64_t level) {
  if (type_ != TYPE_EXP) return;
  anim_.stop();
  const int64_t span = quota(level) - quota(level - 1), got = exp - quota(level - 1);
  strips_[1]->scaleX = span > 0 ? std::clamp(double(got) / double(span), 0.0, 1.0) : 0;
  showCount(got, span);
}

void Bar::updateExp(int64_t exp, int64_t level, Result levelupFunc, Callback finishFunc) {
  if (type_ != TYPE_EXP) return;
  // Ends as the first level whose quota lies above exp, so the quota has to keep growing for the
  // loop to stop. A gain of 45 levels then moves in steps of ceilDiv(45, 20) = 3.
  int64_t after = std::max<int64_t>(level, 0);
  while (exp >= quota(after)) ++after;
  const int64_t step = ceilDiv(after - level, MAX_EXP_STEPS);
  addExp(exp, level, after, step, std::move(levelupFunc), std::move(finishFunc));
}

void Bar::addExp(int64_t exp, int64_t level, int64_t after, int64_t step, Result levelupFunc, Callback finishFunc) {
  anim_.stop();
  // A step that would overshoot is worked out anew from what remains: 21 levels go as ten steps of
  // 2 and one of 1. At level == after this gives 0, raised to 1 below, which makes span the width
  // of the present level.
  if (level + step > after) step = ceilDiv(after - level, MAX_EXP_STEPS);
  step = std::max<int64_t>(step, 1);
  const int64_t span = quota(level + step - 1) - quota(level + step - 2);
  const NodePtr& fill = strips_[1];
  if (level < after) {
    level += step;
    // A step of 3 takes a third of the time. Only a single level reaches the full EXP_LEVEL_SEC,
    // which is what the test in onComplete relies on.
    const double t = EXP_LEVEL_SEC / double(step);
    auto up = tween::to(fill, t, Props().setScaleX(1), ease::quadOut);
    up->onUpdate([this, span] { showRatio(strips_[1]->scaleX, span); });
    up->onComplete([this, t, exp, level, after, step, levelupFunc, finishFunc] {
      if (levelupFunc) levelupFunc(step);
      // Single levels empty the gauge between them; bigger steps keep it full.
      if (t >= EXP_LEVEL_SEC) strips_[1]->scaleX = 0;
      addExp(exp, level, after, step, levelupFunc, finishFunc);
    });
    play(up);
    return;
  }
  const int64_t got = exp - quota(level - 1);
  auto end = tween::to(fill, EXP_END_SEC, Props().setScaleX(span > 0 ? double(got) / double(span) : 0), ease::quadOut);
  end->onUpdate([this, span] { showRatio(strips_[1]->scaleX, span); });
  end->onComplete([this, got, span, finishFunc] {
    showCount(got, span);
    if (finishFunc) finishFunc();
  });
  play(end);
}

}  // namespace sc
