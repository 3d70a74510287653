#pragma once
#include <memory>

#include "app/Record.h"
#include "app/Screen.h"

namespace sc {

class Num;
class Picture;
class Tween;

// The one modal dialog: notices, yes/no questions and the continue-or-leave prompt.
class Textbox : public Screen {
 public:
  static constexpr int MODE_NORMAL = 0, MODE_CONFIRM = 1, MODE_ESCAPE = 2;
  explicit Textbox(Game& game);
  void open(const Record& player, const std::string& str, double py = 0, double baseAlpha = 0.5, int mode = 0,
            Callback callback = nullptr, Callback callbackCancel = nullptr, std::shared_ptr<Picture> bmp = nullptr,
            long long coin = 0);
  void close(Callback callback = nullptr);

  void baseClicked();
  void yesClicked();
  void noClicked();
  std::shared_ptr<Num> coinNum() const { return coinNum_; }

 protected:
  void removed() override;

 private:
  void stopTweens();
  void detachBaseTap();
  NodePtr base_, holder_, main_, yes_, no_, cont_, esc_, arrow_, coin_;
  std::shared_ptr<class Text> field_;
  std::shared_ptr<Num> coinNum_;
  Callback callback_, callbackCancel_;
  std::shared_ptr<Tween> tween_, arrowTween_;
  int baseTap_ = 0;
  unsigned serial_ = 0;  // bumps on every open and close, so stale next-frame steps drop out
  double arrowY_ = 0;
};

}  // namespace sc
