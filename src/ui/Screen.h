#pragma once
// The base of every screen: a long-lived node whose input and back key switch together.
#include <functional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Tween.h"
#include "ui/Roles.h"

namespace sc {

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

 protected:
  // Replaces the screen's main sequence; it starts on the next frame.
  TweenPtr animate(TweenPtr t) { return tween_.play(*this, std::move(t)); }
  // The same for another purpose's slot (a counter's pulse, an endless marker swing).
  TweenPtr animate(Anim& slot, TweenPtr t) { return slot.play(*this, std::move(t)); }
  void stopAnimation() { tween_.stop(); }
  // An item's picture at 4x, shown in `icon` once it has loaded. Every call (and every clear)
  // bumps `serial`, so a picture of an item shown before arrives to nothing.
  void showItemPicture(Pictures& pictures, const NodePtr& icon, unsigned& serial, int64_t id);
  static void clearItemPicture(const NodePtr& icon, unsigned& serial) {
    icon->removeChildren();
    ++serial;
  }
  // A button that is off takes no taps and is shown darkened.
  static void activateBtn(const NodePtr& btn, bool on) {
    btn->mouseEnabled = btn->mouseChildren = on;
    btn->color = on ? ColorTransform{} : ColorTransform::dim(0.3);
  }

  BackKey& keys_;
  Anim tween_;
  bool clickable_ = false;
};

}  // namespace sc
