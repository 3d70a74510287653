#pragma once
#include <functional>
#include <string>

#include "platform/Node.h"

namespace sc {

class Game;
using Callback = std::function<void()>;

// A long-lived screen: created once by Game, re-initialised with `init` each time it is
// shown. `clickable` switches its input and the back key together; a screen that takes no
// input lets taps through to what lies below.
class Screen : public Node {
 public:
  Screen(Game& game, std::string name) : Node(std::move(name)), game_(game) { mouseEnabled = false; }
  virtual void clickable(bool flag);
  bool isClickable() const { return clickable_; }

 protected:
  Game& game_;
  bool clickable_ = false;
};

}  // namespace sc
