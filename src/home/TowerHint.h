#pragma once
// Until the first expedition sets out, the tower says that it is what to tap: a hand nodding
// at its door with a few words (the layout's Hint).
#include "platform/Node.h"
#include "platform/Tween.h"

namespace sc {

class TowerHint {
 public:
  static constexpr const char* ID = "home";  // the hint's mark once used

  explicit TowerHint(NodePtr hint);
  // Shown, coming in `after` seconds (with the tower), or hidden.
  void show(bool on, double after);
  const NodePtr& node() const { return hint_; }

 private:
  NodePtr hint_;
  Anim tween_;
};

}  // namespace sc
