/*
 * Implements the display tree: parents own their children, and matrices, bounds, visibility and
 * pausing are worked out on demand by walking up or down it. A node off any stage holds its tweens
 * in waiting_; adding it under a staged node sends placed down the subtree, which hands them to
 * the stage's clock. Removal detaches the node first, then notifyRemoved stops its bound tweens
 * and calls its listeners before going on to its children. Text caches its layout and rebuilds it
 * when the version, engine or leading differs.
 */
#include "platform/Node.h"

#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/Clock.h"
#include "platform/Stage.h"
#include "platform/TextLayout.h"

namespace sc {

Node::Node(std::string n) : name(std::move(n)) {}

// Children and waiting tweens can outlive this node through other shared pointers, so their raw
// pointers back to it are cleared.
Node::~Node() {
  for (auto& c : children_) c->parent_ = nullptr;
  for (auto& t : waiting_) t->waitingOn_ = nullptr;
}

NodePtr Node::addChild(NodePtr child) { return addChildAt(std::move(child), children_.size()); }

NodePtr Node::addChildAt(NodePtr child, size_t index) {
  if (!child || child.get() == this) return child;
  if (child->parent_ == this) {
    // Re-adding moves the child without a `removed` notification, as editors do.
    auto it = std::find(children_.begin(), children_.end(), child);
    size_t old = size_t(it - children_.begin());
    children_.erase(it);
    // The erase moved later siblings down by one: in [A, B, C], moving A to index 2 becomes index
    // 1 and gives [B, A, C].
    if (index > old) --index;
  } else if (child->parent_) {
    child->removeFromParent();
  }
  // Clamped only now, because removing the child from its old parent runs listeners that may have
  // changed children_ here.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + long(index), child);
  child->parent_ = this;
  if (Stage* s = stage()) child->placed(*s);
  return child;
}

NodePtr Node::addChildAbove(NodePtr child, const Node* ref) {
  int i = childIndex(ref);
  if (i < 0) return addChild(std::move(child));
  return addChildAt(std::move(child), size_t(i) + 1);
}

NodePtr Node::addChildBelow(NodePtr child, const Node* ref) {
  int i = childIndex(ref);
  if (i < 0) return addChildAt(std::move(child), 0);
  return addChildAt(std::move(child), size_t(i));
}

void Node::removeChild(const Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  NodePtr keep = *it;  // alive while its listeners run
  children_.erase(it);
  // Detached before the listeners run, so stage() finds none from this node and a tween they run
  // on it waits instead of starting.
  keep->parent_ = nullptr;
  keep->notifyRemoved();
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Node::removeChildren() {
  while (!children_.empty()) removeChild(children_.back().get());
}

int Node::childIndex(const Node* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return int(i);
  return -1;
}

NodePtr Node::child(std::string_view n) const {
  // A pathless group never matches by its own name; its children are searched in its place, and
  // the first match in child order wins.
  for (auto& c : children_) {
    if (!c->pathless) {
      if (c->name == n) return c;
    } else if (NodePtr inside = c->child(n)) {
      return inside;
    }
  }
  return nullptr;
}

NodePtr Node::find(std::string_view path) const {
  const Node* cur = this;
  NodePtr found;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "A//B" and "/A/B" lead where "A/B" does, while an empty path
    // gives null.
    if (!part.empty()) {
      found = cur->child(part);
      // A clip's shown frame is searched too, so paths reach into multi-frame art.
      if (!found && cur->contentNode()) found = cur->contentNode()->child(part);
      if (!found) return nullptr;
      cur = found.get();
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return found;
}

std::string Node::path() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n && n->parent_; n = n->parent_)
    if (!n->pathless) chain.push_back(n);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name;
  }
  return out;
}

const Node* Node::root() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Stage* Node::stage() const { return root()->stage_; }

TweenPtr Node::run(TweenPtr t) {
  if (!t) return t;
  if (Stage* s = stage()) return s->clock().tweens().play(std::move(t), this);
  t->stop();
  t->reset();
  t->showStart();  // as playing it would: a node placed before the next frame shows the start
  t->waitingOn_ = this;
  waiting_.push_back(t);
  return t;
}

TweenPtr Node::run(Anim& slot, TweenPtr t) { return slot.play(*this, std::move(t)); }

void Node::nextFrame(std::function<void()> fn) {
  Stage* s = stage();
  if (!s) {
    // Hanging nowhere: it waits for a stage as a tween would.
    run(tween::call(std::move(fn)));
    return;
  }
  // Held weakly, so a pending step does not keep the node alive. If the node is gone by then, fn
  // still runs; if it is paused, the step is put off again, frame by frame.
  std::weak_ptr<Node> self = weak_from_this();
  s->clock().nextFrame([self, fn = std::move(fn)]() mutable {
    auto n = self.lock();
    if (n && n->isPaused()) n->nextFrame(std::move(fn));
    else fn();
  });
}

void Node::forget(const Tween* waiting) {
  std::erase_if(waiting_, [&](const TweenPtr& t) { return t.get() == waiting; });
}

void Node::placed(Stage& stage) {
  // In the order they were played, as they would have started.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& t : waiting) {
    t->waitingOn_ = nullptr;
    stage.clock().tweens().enqueue(t, this, false);
  }
  auto kids = children_;
  for (auto& c : kids) c->placed(stage);
}

// Scales first, then rotates, then moves: with rotation 90 and scale 1, the local point (1, 0)
// lands at (x, y + 1), give or take rounding.
Matrix Node::localMatrix() const {
  double r = rotation * M_PI / 180.0;
  double cs = std::cos(r), sn = std::sin(r);
  return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Matrix Node::globalMatrix() const {
  Matrix m = localMatrix();
  for (const Node* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point Node::localToGlobal(double px, double py) const { return globalMatrix().apply(px, py); }

Point Node::globalToLocal(double px, double py) const {
  auto inv = globalMatrix().inverted();
  // A node scaled to zero has no inverse, so every point then maps to (0, 0).
  return inv ? inv->apply(px, py) : Point{0, 0};
}

// Hidden children add nothing, but this node's own visible flag is not looked at. A rotated child
// counts with the upright box around its corners. Null means there is nothing to measure.
std::optional<Rect> Node::bounds() const {
  std::optional<Rect> r = ownBounds();
  auto merge = [&](const Node& c) {
    if (!c.visible) return;
    auto b = c.bounds();
    if (!b) return;
    Rect m = c.localMatrix().mapRect(*b);
    r = r ? r->united(m) : m;
  };
  if (Node* content = contentNode()) merge(*content);
  for (auto& c : children_) merge(*c);
  // The mask cuts last, so it trims the children too; a mask that misses everything leaves a rect
  // of zero size, not null.
  if (r && mask) r = r->intersected(*mask);
  return r;
}

bool Node::effectivelyVisible() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible) return false;
  return true;
}

bool Node::isPaused() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->paused) return true;
  return false;
}

Connection Node::hook(int id) {
  if (!unhook_) unhook_ = std::make_shared<const Connection::Unhook>([this](int i) { unhook(i); });
  return Connection(unhook_, id);
}

// Both lists draw their ids from nextId_, so an id matches an entry in one of them at most.
void Node::unhook(int id) {
  std::erase_if(listeners_, [&](auto& l) { return l.id == id; });
  std::erase_if(removedListeners_, [&](auto& l) { return l.first == id; });
}

Connection Node::on(PointerType type, Handler h) {
  listeners_.push_back({nextId_, type, std::move(h), false});
  return hook(nextId_++);
}

Connection Node::once(PointerType type, Handler h) {
  listeners_.push_back({nextId_, type, std::move(h), true});
  return hook(nextId_++);
}

// Clears pointer handlers only; listeners from onRemoved stay.
void Node::offAll() { listeners_.clear(); }

bool Node::hasHandler(PointerType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.type == type; });
}

void Node::handle(const PointerEvent& ev) {
  // Copy the ids first: handlers may add or remove handlers, or this node.
  std::vector<int> ids;
  for (auto& l : listeners_)
    if (l.type == ev.type) ids.push_back(l.id);
  // Keeps the node alive when a handler drops the last other pointer to it.
  auto self = weak_from_this().lock();
  for (int id : ids) {
    // Looked up afresh each time: a handler removed by an earlier one is skipped, and one added
    // meanwhile waits for the next event.
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.id == id; });
    if (it == listeners_.end()) continue;
    // Called through a copy, since erasing the entry or growing the list would destroy the
    // function while it runs.
    Handler fn = it->fn;
    if (it->once) listeners_.erase(it);
    fn(ev);
  }
}

Connection Node::onRemoved(std::function<void()> fn) {
  removedListeners_.emplace_back(nextId_, std::move(fn));
  return hook(nextId_++);
}

void Node::removed() {}

void Node::bindTween(const std::shared_ptr<Tween>& t) {
  // Finished tweens drop out here rather than piling up on long-lived screens.
  std::erase_if(boundTweens_, [](const std::weak_ptr<Tween>& w) {
    auto p = w.lock();
    return !p || !p->isPlaying();
  });
  boundTweens_.push_back(t);
}

// Covers the whole subtree, parents before children. Only the top node has lost its parent_; those
// below still hang in the detached branch.
void Node::notifyRemoved() {
  auto self = weak_from_this().lock();
  auto bound = std::move(boundTweens_);
  boundTweens_.clear();
  for (auto& w : bound)
    if (auto t = w.lock()) t->stop();
  removed();
  auto listeners = removedListeners_;
  for (auto& l : listeners) l.second();
  // Walks a copy, as listeners further down may change this node's children.
  auto kids = children_;
  for (auto& c : kids) c->notifyRemoved();
}

// ---- Picture

Picture::Picture(CanvasPtr c, std::string n) : Node(std::move(n)), canvas(std::move(c)) {}

// A 5 by 4 canvas gets the origin (-2.5, -2). Replacing the canvas later does not move the origin,
// so this must be called again.
void Picture::centre() {
  if (!canvas) return;
  originX = -canvas->width / 2.0;
  originY = -canvas->height / 2.0;
}

std::optional<Rect> Picture::ownBounds() const {
  if (!canvas) return std::nullopt;
  return Rect{originX, originY, double(canvas->width), double(canvas->height)};
}

// ---- Clip

Clip::Clip(std::string n) : Node(std::move(n)) {}

// Frames stay out of children_ and get no parent here; bounds and find reach the shown one through
// contentNode.
void Clip::addFrame(NodePtr frameNode) { frames_.push_back(std::move(frameNode)); }

void Clip::gotoFrame(int f) {
  if (frames_.empty()) return;
  // With 3 frames, 0 gives frame 1 and 9 gives frame 3. Frames are only ever added, so frame_ - 1
  // stays a valid index.
  frame_ = std::clamp(f, 1, int(frames_.size()));
}

Node* Clip::contentNode() const { return frames_.empty() ? nullptr : frames_[size_t(frame_ - 1)].get(); }

// bounds() already merges the shown frame through contentNode, so nothing is reported here.
std::optional<Rect> Clip::ownBounds() const { return std::nullopt; }

// ---- Text

namespace {
TextLayoutEngine* g_engine = nullptr;
EstimatingLayoutEngine g_estimating;
}  // namespace

Text::Text(std::string n) : Node(std::move(n)) {}

void Text::setText(std::string markup) {
  // The same text keeps its version, and with it the cached layout.
  if (markup == markup_) return;
  markup_ = std::move(markup);
  ++version_;
}

void Text::setFormat(double size, uint32_t rgb, Align align, bool bold) {
  size_ = size;
  rgb_ = rgb;
  align_ = align;
  bold_ = bold;
  ++version_;
}

void Text::setGround(uint32_t rgb, double minContrast) {
  ground_ = rgb & 0xFFFFFF;
  minContrast_ = minContrast;
  ++version_;
}

void Text::setWidth(double w) {
  if (w == width_) return;
  width_ = w;
  ++version_;
}

// Shared by every Text and not owned, so the engine must outlive its use; null brings back the
// estimating one.
void Text::setLayoutEngine(TextLayoutEngine* engine) { g_engine = engine; }
TextLayoutEngine* Text::layoutEngine() { return g_engine ? g_engine : &g_estimating; }

const TextLayout& Text::layout() const {
  TextLayoutEngine* e = layoutEngine();
  // leading is a public field whose changes do not bump version_, so its value is compared
  // directly, as is the shared engine. A rebuild replaces the old layout, so callers should not
  // hold on to the returned reference.
  if (!layout_ || layoutVersion_ != version_ || layoutEngine_ != e || layoutLeading_ != leading) {
    layout_ = std::make_shared<TextLayout>(layoutText(*this, *e));
    layoutVersion_ = version_;
    layoutEngine_ = e;
    layoutLeading_ = leading;
  }
  return *layout_;
}

double Text::textHeight() const { return layout().height; }
double Text::textWidth() const { return layout().width; }
int Text::numLines() const { return layout().lines; }

std::optional<Rect> Text::ownBounds() const {
  // Uses the set width, not the measured one. The height has a floor, so even an empty text of
  // size 24 is at least 28.08 high.
  return Rect{0, 0, width_, std::max(layout().height, size_ * 1.17)};
}

DrawnAs drawnAs(const Node& n) {
  const std::type_info& type = typeid(n);
  if (type == typeid(Picture)) return {static_cast<const Picture*>(&n), nullptr};
  if (type == typeid(Text)) return {nullptr, static_cast<const Text*>(&n)};
  if (type == typeid(Node) || type == typeid(Clip)) return {};
  // Reached by subclasses only: one derived from Picture or Text is drawn as its base, and one of
  // neither gives two null pointers.
  if (auto* pic = dynamic_cast<const Picture*>(&n)) return {pic, nullptr};
  return {nullptr, dynamic_cast<const Text*>(&n)};
}

}  // namespace sc
