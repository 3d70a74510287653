#pragma once
#include <memory>

#include "app/Screen.h"
#include "model/Record.h"

namespace sc {

class Num;
class Picture;
class Tween;

// The back key as the message box drives it. Game routes these past the bookkeeping it keeps
// for the screens below while a notice of its own is shown.
class BoxKeys {
 public:
  virtual ~BoxKeys() = default;
  virtual void boxBackKeyFunc(Callback func) = 0;
  virtual void boxActivateBackKey(bool flag) = 0;
};

// The one modal dialog: notices, yes/no questions and the continue-or-leave prompt.
class Textbox : public Screen {
 public:
  static constexpr BoxMode MODE_NORMAL = BoxMode::Normal, MODE_CONFIRM = BoxMode::Confirm,
                           MODE_ESCAPE = BoxMode::Escape;
  Textbox(Host& host, BoxKeys& keys);
  void open(const Record& player, BoxOptions box);
  void close(Callback callback = nullptr);
  void clickable(bool flag = true) override;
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
  BoxKeys& keys_;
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
