#pragma once
#include <memory>

#include "platform/Node.h"
#include "platform/Tween.h"
#include "ui/Roles.h"

namespace sc {

// A treasure chest standing on its origin. It opens with a burst of light when a tap hits it
// and calls back once it stands open; it can be shut again with its item still inside.
class Treasure : public Node {
 public:
  static constexpr double SCALE = 1.4;
  explicit Treasure(Sounds& sounds, bool opened = false, Callback callback = nullptr, std::string nodeName = "treasure");
  // Lands from above after a victory.
  void dropping();
  // A point relative to the chest's origin. A hit on a closed chest opens it.
  bool isClicked(double localX, double localY);
  // Whether such a hit would open it: the chest is closed and the point lies on it.
  bool opensAt(double localX, double localY) const;
  static constexpr double MIDDLE_Y = -60 * SCALE;  // half way up the chest
  void closeBox();
  bool isOpen() const { return open_->visible; }
  bool isOpening() const { return opening_; }

 protected:

 private:
  void openBox();
  Sounds& sounds_;
  Callback callback_;
  NodePtr close_, open_, beamL_, beamR_, flash_;
  Anim anim_;
  bool opening_ = false;
};

}  // namespace sc
