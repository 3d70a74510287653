// The keyboard and pad focus: arrows move a gold ring between the front panel's buttons, and
// Enter or A presses the one it is on.
#include "ui/Focus.h"

#include <algorithm>
#include <cmath>

#include "art/Draw.h"
#include "art/CommonArt.h"
#include "platform/Clock.h"
#include "ui/Pointer.h"

namespace sc {

namespace {

// A gold ring with a soft glow, around a w x h box: pills for buttons, rounded corners for
// anything taller.
CanvasPtr ringCanvas(double w, double h) {
  const int iw = int(std::ceil(w)), ih = int(std::ceil(h));
  const double radius = std::min(iw, ih) <= 100 ? std::min(iw, ih) / 2.0 : 18.0;
  return art::cachedCanvas("focus:" + std::to_string(iw) + "x" + std::to_string(ih), [=] {
    const double pad = Focus::PAD;
    auto c = std::make_shared<Canvas>(iw + int(2 * pad), ih + int(2 * pad));
    draw::Sdf box = draw::roundRect(pad, pad, iw, ih, radius);
    draw::fill(*c, [box, pad](double x, double y) { return std::abs(box(x, y)) - pad; }, [box, pad](double x, double y) {
      double k = 1 - std::min(1.0, std::abs(box(x, y)) / pad);
      return draw::withAlpha(0xFFB030, 0.9 * k * k);
    });
    draw::fill(*c, [box](double x, double y) { return std::abs(box(x, y)) - 3; },
               draw::vertical(pad, 0xFFFFD860, pad + ih, 0xFFE89020));
    draw::fill(*c, [box](double x, double y) { return std::abs(box(x, y)) - 1; }, draw::solid(0xFFFFF8D8));
    return c;
  });
}

Point direction(Key k) {
  switch (k) {
    case Key::Left: return {-1, 0};
    case Key::Right: return {1, 0};
    case Key::Up: return {0, -1};
    case Key::Down: return {0, 1};
    default: return {0, 0};
  }
}

}  // namespace

Focus::Focus(Stage& stage, Clock& clock, Node& layer, const Node* ceiling, Order order)
    : stage_(stage), clock_(clock), layer_(layer), ceiling_(ceiling), order_(std::move(order)) {
  mark_ = std::make_shared<Node>(MARK_NAME);
  mark_->mouseEnabled = mark_->mouseChildren = false;
  mark_->additive = true;  // light laid over the button and its surroundings
  mark_->visible = false;
  ring_ = std::make_shared<Picture>(nullptr, "Ring");
  mark_->addChild(ring_);
  raise();
  frames_ = clock_.onFrame([this] { follow(); });
}

Focus::~Focus() {
  frames_.disconnect();
  mark_->removeFromParent();
}

bool Focus::listed(const std::vector<Node*>& order) const {
  return focused_ && std::find(order.begin(), order.end(), focused_) != order.end();
}

void Focus::move(Key arrow) {
  const std::vector<Node*> order = order_();
  if (order.empty()) return;
  Node* next = nullptr;
  if (!listed(order)) {
    next = order.front();
  } else {
    // The nearest button the arrow's way, straight ahead counting for more than aside.
    const Point dir = direction(arrow), from = pointer::centreOf(*focused_);
    double best = 1e18;
    for (Node* n : order) {
      if (n == focused_ || !n->effectivelyVisible()) continue;
      Point to = pointer::centreOf(*n);
      double dx = to.x - from.x, dy = to.y - from.y;
      double ahead = dx * dir.x + dy * dir.y, aside = std::abs(dx * dir.y - dy * dir.x);
      if (ahead < 1) continue;
      double score = ahead + 2 * aside;
      if (score < best) best = score, next = n;
    }
    if (!next) return;  // nothing that way: the mark stays
  }
  focused_ = next;
  movedAt_ = clock_.time();
  raise();
  follow();
}

// Over whatever screen was opened since, under the ceiling.
void Focus::raise() {
  if (ceiling_ && ceiling_->parent() == &layer_) {
    layer_.addChildBelow(mark_, ceiling_);
  } else {
    layer_.addChild(mark_);
  }
}

bool Focus::press() {
  if (!listed(order_())) return false;
  if (pointer::reaches(stage_, *focused_) && !stage_.pointerIsDown()) pointer::tap(stage_, *focused_);
  return true;  // a covered button takes the press and does nothing, as it would for a tap
}

void Focus::follow() {
  if (!focused_) return;
  if (!listed(order_()) || !focused_->effectivelyVisible()) {
    focused_ = nullptr;
    mark_->visible = false;
    return;
  }
  auto bounds = focused_->bounds();
  auto toLayer = layer_.globalMatrix().inverted();
  if (!bounds || !toLayer) return;
  const Matrix m = *toLayer * focused_->globalMatrix();
  const double sx = std::hypot(m.a, m.b), det = m.a * m.d - m.b * m.c;
  mark_->visible = sx > 1e-6 && std::abs(det) > 1e-9;
  if (!mark_->visible) return;
  // A short pop when it arrives, then a slow glow.
  const double since = clock_.time() - movedAt_, t = std::clamp(since / 0.15, 0.0, 1.0);
  const double pop = 1 + 0.12 * (1 - t) * (1 - t);
  mark_->setPos(m.tx, m.ty);
  mark_->rotation = std::atan2(m.b, m.a) * 180 / M_PI;
  mark_->scaleX = sx * pop;
  mark_->scaleY = det / sx * pop;
  mark_->alpha = 0.8 + 0.2 * std::cos(since * 2 * M_PI / 1.2);
  ring_->canvas = ringCanvas(bounds->w, bounds->h);
  ring_->originX = bounds->x - PAD;
  ring_->originY = bounds->y - PAD;
}

}  // namespace sc
