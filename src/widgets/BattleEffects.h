#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"
#include "platform/Tween.h"
#include "ui/Roles.h"

namespace sc {

class Num;
class Random;

// The short animations of a battle. A caller makes one, places it, and starts it; the
// animation begins on the next frame (so the placing can come after the start), shows the
// effect then, and ends with the effect removing itself. Leaving the display tree stops it.
class Effect : public Node {
 public:
  explicit Effect(std::string nodeName);
  ~Effect() override;
  // The moving part inside; the effect node itself stays where the caller put it.
  const NodePtr& body() const { return body_; }

 protected:
  // Shows the effect at the first frame of `steps`, then plays them, then removes it and
  // calls `done` (which must not need the effect any more).
  void runAndRemove(std::vector<TweenPtr> steps, Callback done = nullptr);
  NodePtr body_;
  Anim anim_;
};

// "LEVEL UP!" flying off the hero's level number (`ram`), or rising in place (an item's
// power-up). Starts by itself and is gone after 0.6 s.
class LevelUp : public Effect {
 public:
  explicit LevelUp(Random& cosmetic, bool ram = true);
};

// The hit count of a combo, rising in a magenta banner.
class Combo : public Effect {
 public:
  explicit Combo(int num);
  void init();
  const std::shared_ptr<Num>& num() const { return num_; }

 private:
  std::shared_ptr<Num> num_;
};

// The banner of a monster that strikes first.
class Preemptive : public Effect {
 public:
  Preemptive();
  void init();
};

// A hit burst: a random turn and offset, three frames while it shrinks to nothing.
class Damage : public Effect {
 public:
  explicit Damage(Random& cosmetic);
  void init(double sec = 0.2);

 private:
  Random& cosmetic_;
};

// The hero's slashes: one, or a combo of `num` slashes and a closing sweep. The callback
// comes after the effect has left the tree; the battle deals the damage then.
class Attack : public Effect {
 public:
  Attack(Sounds& sounds, Random& cosmetic, int num = 1);
  void init(Callback callback);

 private:
  Sounds& sounds_;
  Random& cosmetic_;
  int num_;
};

// A monster's death burst: the gathering glow (`repeat` times 0.3 s, or 0.1 s once), the
// callback, then the blast.
class Dead : public Effect {
 public:
  Dead();
  void init(int repeat, Callback callback = nullptr);
};

}  // namespace sc
