#pragma once
#include <memory>

#include "ui/Screen.h"
#include "model/Record.h"

namespace sc {

class Num;
class Picture;
class Tween;

// The one modal dialog: notices, yes/no questions and the continue-or-leave prompt.
class Textbox : public Screen {
 public:
  static constexpr BoxMode MODE_NORMAL = BoxMode::Normal, MODE_CONFIRM = BoxMode::Confirm,
                           MODE_ESCAPE = BoxMode::Escape;
  // The back key it is handed is the message box's own: it reaches the key past what the
  // screens below it have set meanwhile.
  struct Roles {
    BackKey& keys;
    Sounds& sounds;
  };
  explicit Textbox(const Roles& roles);
  void open(const Record& player, BoxOptions box);
  void close(Callback callback = nullptr);
  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

  void baseClicked();
  void yesClicked();
  void noClicked();
  std::shared_ptr<Num> coinNum() const { return coinNum_; }

 protected:
  void removed() override;

 private:
  void detachBaseTap();
  Sounds& sounds_;
  NodePtr base_, holder_, main_, yes_, no_, cont_, esc_, arrow_, coin_;
  std::shared_ptr<class Text> field_;
  std::shared_ptr<Num> coinNum_;
  Callback callback_, callbackCancel_;
  Anim arrowTween_;
  BoxMode mode_ = BoxMode::Normal;
  Connection baseTap_;
  std::vector<Connection> buttonTaps_;
  unsigned serial_ = 0;  // bumps on every open and close, so stale next-frame steps drop out
  double arrowY_ = 0;
};

}  // namespace sc
