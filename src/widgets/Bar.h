#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Tween.h"
#include "ui/Roles.h"

namespace sc {

class Num;
class Random;
class Twinkle;

// A gauge of the dungeon screen: one layer stack of a monster's HP, the hero's HP, or the
// hero's experience. The HP kinds hold the HP during a battle: damage and healing go
// through them, and their callbacks tell the battle when a side has fallen.
class Bar : public Node {
 public:
  static constexpr int TYPE_ENEMY = 0, TYPE_PLAYER = 1, TYPE_EXP = 2;
  using Result = std::function<void(int64_t)>;

  Bar(Sounds& sounds, Random& cosmetic, int type = TYPE_ENEMY, int64_t max_per_bar = 10000, std::string nodeName = "Bar");

  // Fills the gauge with `max` HP (the hero's or at most max_per_bar of a monster's).
  void reset(int64_t max);
  // The callback gets -1 while HP remains, else 0 or (enemy) the damage left over.
  void damage(int64_t num, Result callback);
  // Hero only: the refill, then `callback`.
  void cure(int64_t num, Callback callback);
  // Experience only: the gauge as it stands at `level` with the running total `exp`.
  void resetExp(int64_t exp, int64_t level);
  // Experience only: animates a gain to the new total, calling `levelupFunc(step)` for each
  // step of levels (at most 20 steps) and `finishFunc` at the end.
  void updateExp(int64_t exp, int64_t level, Result levelupFunc, Callback finishFunc);

  int type() const { return type_; }
  int64_t maxValue() const { return max_; }
  int64_t maxPerOne() const { return max_per_one_; }
  // What each segment holds (enemy), or the hero's HP now.
  const std::vector<int64_t>& contents() const { return max_array_; }
  int64_t current() const;
  const std::shared_ptr<Num>& num() const { return num_; }
  NodePtr strip(int i) const;  // B0 .. B3
  const NodePtr& heroStrip() const { return bp_; }
  // The sparkles of a refill; null before the first cure.
  const std::shared_ptr<Twinkle>& twinkle() const { return twinkle_; }

 private:
  void play(TweenPtr t);
  void damageEnemy(int64_t num, Result callback);
  void damagePlayer(int64_t num, Result callback);
  void addExp(int64_t exp, int64_t level, int64_t after, int64_t step, Result levelupFunc, Callback finishFunc);
  void showRatio(double fill, int64_t span);
  void showCount(int64_t have, int64_t of);

  Sounds& sounds_;
  Random& cosmetic_;
  int type_;
  int64_t max_per_bar_;
  int64_t max_ = 0;
  std::vector<int64_t> max_array_;
  int64_t max_per_one_ = 0;
  std::vector<NodePtr> strips_;
  NodePtr bp_;
  std::shared_ptr<Num> num_;
  std::shared_ptr<Twinkle> twinkle_;
  Anim anim_;
};

}  // namespace sc
