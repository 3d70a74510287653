#pragma once
#include <functional>
#include <vector>

#include "platform/Node.h"
#include "platform/Stage.h"

namespace sc {

class Clock;

// The keyboard and gamepad focus among the front panel's buttons. The first arrow press shows
// a glowing mark on the first button; later presses move it to the nearest button the arrow's
// way. The mark follows its button as it moves and scales, and goes when the button leaves the
// front panel's list. Pressing goes through the pointer, like a tap at the button's centre.
class Focus {
 public:
  using Order = std::function<std::vector<Node*>()>;  // the front panel's buttons, now
  // The mark is drawn in `layer` (the root) over every screen, under `ceiling` (the frame over
  // everything); `order` is asked every frame.
  Focus(Stage& stage, Clock& clock, Node& layer, const Node* ceiling, Order order);
  ~Focus();
  Focus(const Focus&) = delete;
  Focus& operator=(const Focus&) = delete;

  void move(Key arrow);
  // Presses the focused button; false when nothing is focused.
  bool press();
  Node* focused() const { return focused_; }
  const NodePtr& mark() const { return mark_; }

  static constexpr const char* MARK_NAME = "FocusMark";
  static constexpr double PAD = 18;  // how far the glow reaches past the button

 private:
  void follow();
  void raise();
  bool listed(const std::vector<Node*>& order) const;

  Stage& stage_;
  Clock& clock_;
  Node& layer_;
  const Node* ceiling_;
  Order order_;
  NodePtr mark_;
  std::shared_ptr<class Picture> ring_;
  Node* focused_ = nullptr;
  double movedAt_ = -1;
  Connection frames_;
};

}  // namespace sc
