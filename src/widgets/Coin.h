#pragma once
#include <memory>

#include "platform/Node.h"
#include "platform/Tween.h"
#include "ui/Roles.h"

namespace sc {

class Random;

// A coin or a sack of coins with its shadow, standing on its origin: thrown out and collected
// towards the coin counter, popping up, or shown at once.
class Coin : public Node {
 public:
  static constexpr int TYPE_COIN = 1, TYPE_SACK = 2;
  static constexpr int MODE_NONE = 0, MODE_DROP = 1, MODE_APPEAR = 2;
  static constexpr int SPIN_FRAMES = 6;
  static constexpr double COIN_WIDTH = 72;

  Coin(Sounds& sounds, Random& cosmetic);
  // Named "Coin" or "Sack" by its type.
  void init(int type, double scale, int md, Callback callback = nullptr);
  // Flies off to the upper left, then calls back, clinks and removes itself.
  void takeUp(Callback callback = nullptr);
  // Shrinks away, calls back and removes itself.
  void remove(Callback callback = nullptr);

  int type() const { return type_; }
  const NodePtr& figure() const { return figure_; }
  const NodePtr& shadow() const { return shadow_; }

 protected:

 private:
  void drop();
  void appear();
  void detach();
  Sounds& sounds_;
  Random& cosmetic_;
  Callback callback_;
  NodePtr figure_, shadow_;
  std::shared_ptr<Clip> spin_;
  Anim anim_, spinAnim_;
  int type_ = TYPE_COIN;
  double scale_ = 1;
};

}  // namespace sc
