#pragma once
// The screens on the root in their stacking order, by named layers, and which one is in front.
#include <utility>
#include <vector>

#include "platform/Node.h"

namespace sc {

class Screen;

// Bottom to top: the dungeon, the home screen, the panels (status, equipment, inventory), the
// dialogs (the message box, the result screen) and the cover over everything. A screen enters
// its layer at the top, except the dungeon and the panels, which enter at the bottom (right
// above the home screen); a panel may instead be put right above another (the inventory over
// the equipment screen). Nodes that are in no layer (the focus mark) keep their places.
// The screens of the panels and dialogs layers are panels: while one shows, nothing outside it
// takes a tap.
class ScreenStack {
 public:
  enum class Layer { Dungeon, Home, Panels, Dialogs, Cover };
  explicit ScreenStack(Node& root) : root_(root) {}
  void put(const NodePtr& node, Layer layer, const Node* over = nullptr);
  // Every screen but `asking` stands still (Node::paused) until `release`: what the
  // application asks for itself (whether to leave) stops the game beneath, which goes on
  // exactly where it was.
  void hold(const Node& asking);
  void release();
  bool holding() const { return holding_; }
  // The topmost screen that shows (visible and not faded out), or null.
  Screen* front() const;
  // Whether the screen in front lies above `screen`.
  bool covered(const Node& screen) const;

 private:
  Node& root_;
  std::vector<std::pair<Node*, Layer>> placed_;
  bool holding_ = false;
};

}  // namespace sc
