#include "platform/Stage.h"

#include <algorithm>

namespace sc {

Stage::Stage(Clock& clock)
    : clock_(clock),
      root_(std::make_shared<Node>("")),
      unhook_(std::make_shared<const Connection::Unhook>([this](int id) {
        for (auto* list : {&keyHandlers_, &keyUpHandlers_}) std::erase_if(*list, [&](auto& k) { return k.first == id; });
      })) {
  root_->stage_ = this;
}

namespace {
bool onStage(double sx, double sy) { return sx >= 0 && sy >= 0 && sx < Stage::WIDTH && sy < Stage::HEIGHT; }
bool isAncestor(const Node* n, const Node* of) {
  for (const Node* p = of->parent(); p; p = p->parent())
    if (p == n) return true;
  return false;
}
// The last modal node in drawing order below `n` (or `n` itself), among those that show.
void lastPanel(const Node* n, const Node*& found) {
  if (!n->visible || n->paused) return;
  if (n->modal) found = n;
  if (const Node* content = n->contentNode()) lastPanel(content, found);
  for (auto& c : n->children()) lastPanel(c.get(), found);
}
}  // namespace

const Node* Stage::frontPanel() const {
  const Node* found = nullptr;
  lastPanel(root_.get(), found);
  return found;
}

// With a panel in front, only the way down to it and what lies inside it can be hit.
Node* Stage::hitNode(Node* n, const Matrix& parent, double sx, double sy, const Node* panel) const {
  if (!n->visible || n->paused) return nullptr;
  if (panel == n) panel = nullptr;
  else if (panel && !isAncestor(n, panel)) return nullptr;
  const bool self = n->mouseEnabled && !panel;  // a node above the panel is not hit itself
  Matrix m = parent * n->localMatrix();
  if (n->mask) {
    auto inv = m.inverted();
    if (!inv) return nullptr;
    Point p = inv->apply(sx, sy);
    if (!n->mask->contains(p.x, p.y)) return nullptr;
  }
  // Children on top first, then the shown frame of a clip, then the node's own content.
  const auto& kids = n->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Node* hit = hitNode(it->get(), m, sx, sy, panel);
    if (hit) return n->mouseChildren ? hit : (self ? n : nullptr);
  }
  if (panel) return nullptr;
  if (Node* content = n->contentNode()) {
    if (hitNode(content, m, sx, sy, nullptr)) return self ? n : nullptr;
  }
  if (auto own = n->ownBounds()) {
    auto inv = m.inverted();
    if (inv) {
      Point p = inv->apply(sx, sy);
      if (own->contains(p.x, p.y)) return self ? n : nullptr;
    }
  }
  return nullptr;
}

Node* Stage::hitTest(double sx, double sy) const {
  // Nothing is drawn off the stage, so nothing there is for the pointer.
  if (!onStage(sx, sy)) return nullptr;
  // Art that ignores input is transparent to the pointer: the hit goes to what lies below.
  return hitNode(root_.get(), Matrix{}, sx, sy, frontPanel());
}

void Stage::dispatch(Node* target, PointerType type, double sx, double sy) {
  if (!target) return;
  PointerEvent ev;
  ev.type = type;
  ev.stageX = sx;
  ev.stageY = sy;
  ev.target = target;
  // Bubble from the target to the root; keep each node alive while its handlers run.
  std::vector<std::shared_ptr<Node>> chain;
  for (Node* n = target; n; n = n->parent()) chain.push_back(n->shared_from_this());
  for (auto& n : chain) {
    ev.currentTarget = n.get();
    n->handle(ev);
  }
}

void Stage::pointerDown(double sx, double sy) {
  down_ = true;
  Node* hit = hitTest(sx, sy);
  pressed_ = hit ? hit->weak_from_this() : std::weak_ptr<Node>{};
  hovered_ = pressed_;
  dispatch(hit, PointerType::Press, sx, sy);
}

void Stage::pointerMove(double sx, double sy) {
  Node* hit = hitTest(sx, sy);
  auto hov = hovered_.lock();
  if (hov && hov.get() != hit) {
    // Leaving the node the pointer was over (a button released outside cancels).
    hovered_.reset();
    if (hov->root() == root_.get()) dispatch(hov.get(), PointerType::Out, sx, sy);
  }
  if (hit && !hov) hovered_ = hit->weak_from_this();
  dispatch(hit, PointerType::Move, sx, sy);
}

void Stage::pointerUp(double sx, double sy) {
  if (!down_) return;
  down_ = false;
  Node* hit = hitTest(sx, sy);
  auto pressed = pressed_.lock();
  pressed_.reset();
  // Released where nothing takes it (off the stage, beside a panel): the pressed node hears
  // the release, so a drag that left the stage still ends.
  Node* heard = hit;
  if (!heard && pressed && pressed->root() == root_.get()) heard = pressed.get();
  dispatch(heard, PointerType::Release, sx, sy);
  // A tap is a press and a release on the same target, still in the tree.
  if (pressed && hit == pressed.get() && pressed->root() == root_.get())
    dispatch(pressed.get(), PointerType::Tap, sx, sy);
}

Connection Stage::onKey(KeyHandler h) {
  keyHandlers_.emplace_back(nextKey_, std::move(h));
  return Connection(unhook_, nextKey_++);
}

Connection Stage::onKeyUp(KeyHandler h) {
  keyUpHandlers_.emplace_back(nextKey_, std::move(h));
  return Connection(unhook_, nextKey_++);
}

void Stage::keyDown(Key k) {
  auto handlers = keyHandlers_;
  for (auto& [id, fn] : handlers) fn(k);
}

void Stage::keyUp(Key k) {
  auto handlers = keyUpHandlers_;
  for (auto& [id, fn] : handlers) fn(k);
}

}  // namespace sc
