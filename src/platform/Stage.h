#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/Node.h"

namespace sc {

enum class Key { Left, Up, Right, Down, Back, Enter, Space, Other };

// The root of the display tree and the pointer dispatcher. Stage coordinates have their
// origin at the stage's top-left; the game's root node moves its origin to the centre.
class Stage {
 public:
  static constexpr double WIDTH = 640, HEIGHT = 1136;
  // The clock the stage's nodes animate by (Node::run).
  explicit Stage(Clock& clock);
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  const NodePtr& root() const { return root_; }
  Clock& clock() const { return clock_; }

  // Deepest node that would take a pointer event at this stage point, or null: null off the
  // stage, and outside the panel in front (Node::modal) while one shows.
  Node* hitTest(double sx, double sy) const;
  // The panel in front: the last drawn of the modal nodes that show, or null.
  const Node* frontPanel() const;

  void pointerDown(double sx, double sy);
  void pointerMove(double sx, double sy);
  void pointerUp(double sx, double sy);
  bool pointerIsDown() const { return down_; }

  // Key listeners: presses (`onKey`) and releases (`onKeyUp`).
  using KeyHandler = std::function<void(Key)>;
  Connection onKey(KeyHandler h);
  Connection onKeyUp(KeyHandler h);
  void keyDown(Key k);
  void keyUp(Key k);

 private:
  Node* hitNode(Node* n, const Matrix& parent, double sx, double sy, const Node* panel) const;
  void dispatch(Node* target, PointerType type, double sx, double sy);
  Clock& clock_;
  NodePtr root_;
  bool down_ = false;
  std::weak_ptr<Node> pressed_, hovered_;
  std::vector<std::pair<int, KeyHandler>> keyHandlers_, keyUpHandlers_;
  int nextKey_ = 1;
  std::shared_ptr<const Connection::Unhook> unhook_;
};

}  // namespace sc
