// Where a screen goes among the others on the root, and which screen is in front.
#include "ui/ScreenStack.h"

#include "ui/Screen.h"

namespace sc {

namespace {
bool shows(const Node& n) { return n.visible && n.alpha > 0; }
}  // namespace

void ScreenStack::put(const NodePtr& node, Layer layer, const Node* over) {
  const bool atBottom = layer == Layer::Dungeon || layer == Layer::Panels;
  if (over) {
    root_.addChildAbove(node, over);
  } else if (atBottom) {
    // Right above the topmost node of the layers below, or at the very bottom.
    const Node* below = nullptr;
    for (auto& c : root_.children())
      for (auto& [n, l] : placed_)
        if (n == c.get() && l < layer) below = n;
    if (below) root_.addChildAbove(node, below);
    else root_.addChildAt(node, 0);
  } else {
    // Right below the lowest node of the layers above, or on top.
    const Node* above = nullptr;
    for (auto& c : root_.children()) {
      for (auto& [n, l] : placed_)
        if (n == c.get() && l > layer) above = n;
      if (above) break;
    }
    if (above) root_.addChildBelow(node, above);
    else root_.addChild(node);
  }
  placed_.emplace_back(node.get(), layer);
  node->modal = layer == Layer::Panels || layer == Layer::Dialogs;
}

void ScreenStack::hold(const Node& asking) {
  holding_ = true;
  for (auto& [n, l] : placed_) n->paused = n != &asking;
}

void ScreenStack::release() {
  holding_ = false;
  for (auto& [n, l] : placed_) n->paused = false;
}

Screen* ScreenStack::front() const {
  auto& kids = root_.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* s = dynamic_cast<Screen*>(it->get());
    if (s && shows(*s)) return s;
  }
  return nullptr;
}

bool ScreenStack::covered(const Node& screen) const {
  // The screen in front is the topmost that shows: anything showing above `screen` is it.
  const Screen* front = this->front();
  return front && front != &screen && root_.childIndex(front) > root_.childIndex(&screen);
}

}  // namespace sc
