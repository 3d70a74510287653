/*
 * Aims at nodes through the stage's own hit test, so a covered node is not reached. A tap takes
 * the node's centre, notes what lies there, and only then sends the press to the stage, since
 * handlers may change the scene. Searches climb from the hit through its parents, because the
 * handler may sit on an ancestor.
 */
#include "ui/Pointer.h"

namespace sc::pointer {

Point centreOf(const Node& n) {
  if (auto b = n.bounds()) return n.localToGlobal(b->x + b->w / 2, b->y + b->h / 2);
  return n.localToGlobal(0, 0);
}

const Node* taker(const Node* hit) {
  for (const Node* n = hit; n; n = n->parent())
    if (n->hasHandler(PointerType::Tap) || n->hasHandler(PointerType::Press)) return n;
  return hit;
}

bool within(const Node* n, const Node* ancestor) {
  for (; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

const Node* tapTaker(const Stage& stage, double sx, double sy) {
  for (const Node* n = stage.hitTest(sx, sy); n; n = n->parent()) {
    if (n->hasHandler(PointerType::Tap)) return n;
    // A press handler ends the climb either way: when tapsAt refuses the point the answer is null,
    // and no ancestor is tried.
    if (n->hasHandler(PointerType::Press)) return !n->tapsAt || n->tapsAt(sx, sy) ? n : nullptr;
  }
  return nullptr;
}

bool reaches(const Stage& stage, const Node& n) {
  if (!n.effectivelyVisible()) return false;
  Point c = centreOf(n);
  return within(stage.hitTest(c.x, c.y), &n);
}

Hit aim(const Stage& stage, double sx, double sy, const Node* aimed) {
  Node* hit = stage.hitTest(sx, sy);
  return {taker(hit), aimed ? within(hit, aimed) : hit != nullptr};
}

Hit at(Stage& stage, double sx, double sy, bool hold, const Node* aimed) {
  Hit h = aim(stage, sx, sy, aimed);
  stage.pointerDown(sx, sy);
  if (!hold) stage.pointerUp(sx, sy);
  return h;
}

Hit tap(Stage& stage, const Node& n, bool hold) {
  Point c = centreOf(n);
  return at(stage, c.x, c.y, hold, &n);
}

}  // namespace sc::pointer
