#pragma once
// The base of every screen: a long-lived node whose input and back key switch together.
#include <functional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Tween.h"
#include "ui/Roles.h"

namespace sc {

// How a button that is off shows: its colour darkened to `dim` and its opacity `alpha`
// (1 leaves either as it is).
struct OffLook {
  double dim = 0.3;
  double alpha = 1;
};

// A long-lived screen: created once, re-initialised with `init` each time it is shown.
// `clickable` switches its input and the back key together; a screen that takes no input
// lets taps through to what lies below. Animations played through `animate` stop by
// themselves when the screen leaves the display tree, so screens need no `removed` for them.
class Screen : public Node {
 public:
  Screen(BackKey& keys, std::string nodeName) : Node(std::move(nodeName)), keys_(keys) { mouseEnabled = false; }
  virtual void clickable(bool flag = true);
  // Takes input now: switched on, and not standing still under a question of the application.
  bool isClickable() const { return clickable_ && !isPaused(); }
  // Enter, Space or a pad's A: press the front panel's default button (Yes, or its only
  // button). False when this screen has none in its present state.
  virtual bool defaultAction() { return false; }
  // The buttons arrow keys and a pad's D-pad move a focus mark between, in reading order,
  // while this screen is in front and takes input. Empty: the arrows are the screen's own.
  virtual std::vector<Node*> focusOrder() { return {}; }

  // A button that is off takes no taps and shows `off`; on, it is itself again.
  static void activateBtn(const NodePtr& btn, bool on, OffLook off = {}) {
    btn->mouseEnabled = btn->mouseChildren = on;
    if (off.dim < 1) btn->color = on ? ColorTransform{} : ColorTransform::dim(off.dim);
    if (off.alpha < 1) btn->alpha = on ? 1 : off.alpha;
  }

 protected:
  // Replaces the screen's main sequence; it starts on the next frame.
  TweenPtr animate(TweenPtr t) { return tween_.play(*this, std::move(t)); }
  // The same for another purpose's slot (a counter's pulse, an endless marker swing).
  TweenPtr animate(Anim& slot, TweenPtr t) { return slot.play(*this, std::move(t)); }
  void stopAnimation() { tween_.stop(); }
  // The screen takes the built layout's children for its own, so that paths read
  // Home/Board/btn and not through the layout's root.
  void adoptLayout(const NodePtr& layout) {
    std::vector<NodePtr> kids = layout->children();
    for (auto& k : kids) addChild(k);
  }
  // An item's picture at 4x, shown in `icon` once it has loaded. Every call (and every clear)
  // bumps `serial`, so a picture of an item shown before arrives to nothing.
  void showItemPicture(Pictures& pictures, const NodePtr& icon, unsigned& serial, int64_t id);
  static void clearItemPicture(const NodePtr& icon, unsigned& serial) {
    icon->removeChildren();
    ++serial;
  }

  BackKey& keys_;
  Anim tween_;
  bool clickable_ = false;
};

}  // namespace sc
