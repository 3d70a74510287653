#pragma once
// What the parts of the home screen share: the frame they play in (the screen's input, its one
// main sequence, the back key, the panel in front) and the shape of a panel.
#include <initializer_list>
#include <vector>

#include "model/Record.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "ui/Roles.h"

namespace sc {

class Screen;
class HomePanel;

struct HomeConstants {
  static constexpr int DRINK_MAX = 5;       // potions per expedition
  static constexpr int ITEM_BOX_MAX = 200;  // a fuller box keeps the player at home
};

// What the home screen's panels and scenes ask of the screen they open on.
class HomeFrame {
 public:
  virtual ~HomeFrame() = default;
  // The record the screen was shown with.
  virtual Record& record() = 0;
  // Its input and back key switch together (`clickable`); the board zooms the whole screen.
  virtual Screen& screen() = 0;
  // The back key while a panel is open (none asks whether to leave), and the one set now.
  virtual void setBack(Callback fn) = 0;
  virtual const Callback& back() const = 0;
  // The screen's one main sequence: a new one replaces the one running.
  virtual void play(TweenPtr t) = 0;
  virtual void stopPlaying() = 0;
  // The panel in front, for the keys and the focus mark; null for the idle view.
  virtual void front(HomePanel* panel) = 0;
  virtual HomePanel* front() const = 0;
  // A tap on `button` runs `fn` for as long as the screen stands in the display tree.
  virtual void listen(const NodePtr& button, Callback fn) = 0;
  // The bank's counter: adds a signed amount, clamped to the coin limit, and shows it.
  virtual void updateCoinNum(long long num) = 0;
  // The idle view's board and menu button (and with `coinToo` the bank and the services)
  // make room, and come back to their places.
  virtual TweenPtr slideOut(double seconds, bool coinToo) = 0;
  virtual std::vector<TweenPtr> slideBack(double seconds, bool coinToo) = 0;
  // The expedition starts: the home screen's music and loops stop and the dungeon opens.
  virtual void setOff() = 0;
};

// A panel of the home screen, opened over the idle view one at a time. It opens with
// `frame.front(this)` and a back key of its own, and hands both back as it closes.
class HomePanel {
 public:
  virtual ~HomePanel() = default;
  // Closed and out of sight, as the idle view shows it after every return home.
  virtual void rest() = 0;
  // Enter, Space or a pad's A while the panel is in front; false when it has no such button.
  virtual bool defaultAction() { return false; }
  // The buttons the arrow keys move between while it is in front, in reading order.
  virtual std::vector<Node*> focusOrder() = 0;

 protected:
  // Those of the named children of `holder` that take taps now, in the order named.
  static std::vector<Node*> takingTaps(const Node& holder, std::initializer_list<const char*> names) {
    std::vector<Node*> out;
    for (const char* name : names) addIfTaking(out, holder.child(name));
    return out;
  }
  // The node itself when it is in view and takes taps.
  static void addIfTaking(std::vector<Node*>& out, const NodePtr& n) {
    if (n && n->effectivelyVisible() && n->mouseEnabled) out.push_back(n.get());
  }
};

}  // namespace sc
