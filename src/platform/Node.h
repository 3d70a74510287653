#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Connection.h"
#include "platform/Geometry.h"

namespace sc {

class Node;
class Tween;
class Anim;
class Stage;
using NodePtr = std::shared_ptr<Node>;

enum class PointerType { Tap, Press, Release, Move, Out };

struct PointerEvent {
  PointerType type = PointerType::Tap;
  double stageX = 0, stageY = 0;
  Node* target = nullptr;         // the node the pointer hit
  Node* currentTarget = nullptr;  // the node whose handler runs (events bubble up)
};

// A node of the display tree. Plain nodes are containers; Picture, Clip and Text draw.
class Node : public std::enable_shared_from_this<Node> {
 public:
  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0 /* degrees */, alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;   // the node itself can be an event target
  bool mouseChildren = true;  // its descendants can be targets (else hits go to the node)
  bool additive = false;      // blend this subtree additively
  // A panel: while it shows, the pointer reaches nothing outside it, beneath it or beside it.
  // Of several, the one drawn last is in front.
  bool modal = false;
  // Stands still with everything below it: its tweens and next-frame steps wait, time does not
  // pass for them, and it takes no pointer input, until this is cleared again.
  bool paused = false;
  ColorTransform color;
  std::optional<Rect> mask;   // clip rectangle in local coordinates
  // A group a class keeps its parts in, with no place of its own in paths: its children are
  // found and named as its parent's (the battle's parts stay Dungeon/HpBar, ...).
  bool pathless = false;

  // Tree
  Node* parent() const { return parent_; }
  const std::vector<NodePtr>& children() const { return children_; }
  size_t numChildren() const { return children_.size(); }
  NodePtr addChild(NodePtr child);
  NodePtr addChildAt(NodePtr child, size_t index);
  NodePtr addChildAbove(NodePtr child, const Node* ref);  // directly above ref (a child)
  NodePtr addChildBelow(NodePtr child, const Node* ref);
  void removeChild(const Node* child);
  void removeFromParent();
  void removeChildren();
  int childIndex(const Node* child) const;
  NodePtr child(std::string_view name) const;  // direct child by name (or a pathless group's)
  NodePtr find(std::string_view path) const;   // "A/B/C" below this node
  template <class T>
  std::shared_ptr<T> childAs(std::string_view path) const { return std::dynamic_pointer_cast<T>(find(path)); }
  std::string path() const;  // from the root, without the root's own name or pathless groups
  const Node* root() const;
  // The stage this node hangs in (its root is the stage's), or null while it hangs nowhere.
  Stage* stage() const;

  // Geometry
  Matrix localMatrix() const;
  Matrix globalMatrix() const;
  Point localToGlobal(double px, double py) const;
  Point globalToLocal(double px, double py) const;
  virtual std::optional<Rect> ownBounds() const { return std::nullopt; }
  std::optional<Rect> bounds() const;  // own content and children, local coordinates
  bool effectivelyVisible() const;     // this node and all its parents visible
  bool isPaused() const;               // this node or one of its parents paused
  void setScale(double s) { scaleX = scaleY = s; }
  void setPos(double px, double py) { x = px; y = py; }

  // Events: a handler stays while its connection does (or, kept, as long as the node);
  // `once` goes by itself after the first call.
  using Handler = std::function<void(const PointerEvent&)>;
  Connection on(PointerType type, Handler h);
  Connection once(PointerType type, Handler h);
  void offAll();
  bool hasHandler(PointerType type) const;
  // For a node that takes presses to follow a drag (a flick surface): whether a tap at this
  // stage point does anything on it. Unset: a tap anywhere on it does.
  std::function<bool(double sx, double sy)> tapsAt;
  void handle(const PointerEvent& ev);  // run this node's handlers only
  // Called when the node leaves the tree (its own removal or an ancestor's).
  Connection onRemoved(std::function<void()> fn);
  // Animation through the clock of the stage the node hangs in: the tween starts with the
  // next frame and stops when the node leaves the tree. Played while the node hangs nowhere,
  // it waits and starts once the node is placed on a stage. With a slot, the slot's tween
  // before is stopped first.
  std::shared_ptr<Tween> run(std::shared_ptr<Tween> t);
  std::shared_ptr<Tween> run(Anim& slot, std::shared_ptr<Tween> t);
  // `fn` at the start of the next frame, through the clock of the node's stage; while the node
  // stands still (`paused`) it waits for the first frame after.
  void nextFrame(std::function<void()> fn);
  // A tween that must stop when this node leaves the tree (TweenEngine::play with an owner).
  void bindTween(const std::shared_ptr<Tween>& t);

  // For nodes that draw something extra below their children (the shown frame of a Clip).
  virtual Node* contentNode() const { return nullptr; }

 protected:
  virtual void removed();  // hook for subclasses

 private:
  void notifyRemoved();
  void placed(Stage& stage);  // starts the waiting tweens of this subtree
  friend class Tween;
  void forget(const Tween* waiting);
  friend class Stage;
  Stage* stage_ = nullptr;  // the stage's root only
  Connection hook(int id);
  void unhook(int id);
  struct Listener {
    int id;
    PointerType type;
    Handler fn;
    bool once;
  };
  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  std::vector<Listener> listeners_;
  std::vector<std::pair<int, std::function<void()>>> removedListeners_;
  std::vector<std::weak_ptr<Tween>> boundTweens_;
  std::vector<std::shared_ptr<Tween>> waiting_;  // run while hanging nowhere
  std::shared_ptr<const Connection::Unhook> unhook_;  // made with the first handler
  int nextId_ = 1;
};

// A picture from one ARGB canvas, its top-left corner at (originX, originY).
class Picture : public Node {
 public:
  explicit Picture(CanvasPtr canvas = nullptr, std::string name = {});
  CanvasPtr canvas;
  double originX = 0, originY = 0;
  void centre();  // put the origin at the picture's centre
  std::optional<Rect> ownBounds() const override;
};

// A picture with numbered frames (1-based, as the editor numbers them). Each frame is a node.
class Clip : public Node {
 public:
  explicit Clip(std::string name = {});
  void addFrame(NodePtr frameNode);
  int totalFrames() const { return int(frames_.size()); }
  int frame() const { return frame_; }
  void gotoFrame(int f);
  Node* contentNode() const override;
  std::optional<Rect> ownBounds() const override;

 private:
  std::vector<NodePtr> frames_;
  int frame_ = 1;
};

class TextLayoutEngine;
struct TextLayout;

// A text field showing the small markup of the game texts:
// <br>, <font size='-2'|size='24' color='#RRGGBB'>, <p align='center'>.
class Text : public Node {
 public:
  enum class Align { Left, Center, Right };
  explicit Text(std::string name = {});
  void setText(std::string markup);
  const std::string& text() const { return markup_; }
  void setFormat(double size, uint32_t rgb, Align align = Align::Left, bool bold = false);
  void setWidth(double w);
  double width() const { return width_; }
  double size() const { return size_; }
  uint32_t rgb() const { return rgb_; }
  Align align() const { return align_; }
  bool bold() const { return bold_; }
  // The colour the text stands on: a run whose colour would read with less contrast than
  // `minContrast` (a ratio of luminances, as 4.5 for 4.5:1) is drawn lighter until it reads.
  void setGround(uint32_t rgb, double minContrast);
  uint32_t ground() const { return ground_; }
  double minContrast() const { return minContrast_; }
  double leading = 0;  // extra space between lines
  // Wrapping layout, shared by measuring and drawing.
  double textHeight() const;
  double textWidth() const;
  int numLines() const;
  uint64_t version() const { return version_; }
  std::optional<Rect> ownBounds() const override;
  // Laid out once per change of text, format or engine.
  const TextLayout& layout() const;
  static void setLayoutEngine(TextLayoutEngine* engine);
  static TextLayoutEngine* layoutEngine();

 private:
  std::string markup_;
  double width_ = 400, size_ = 24;
  uint32_t rgb_ = 0xFFFFFF;
  Align align_ = Align::Left;
  bool bold_ = false;
  uint32_t ground_ = 0;
  double minContrast_ = 0;
  uint64_t version_ = 1;
  mutable std::shared_ptr<TextLayout> layout_;
  mutable uint64_t layoutVersion_ = 0;
  mutable const TextLayoutEngine* layoutEngine_ = nullptr;
  mutable double layoutLeading_ = 0;
};

// What a node draws of its own: a picture, a text, or neither. Per node and frame, so the
// exact types are tried before a search of the class tree.
struct DrawnAs {
  const Picture* pic = nullptr;
  const Text* text = nullptr;
};
DrawnAs drawnAs(const Node& n);

}  // namespace sc
