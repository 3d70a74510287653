// The message box: it opens, shows its text, picture and coin preview, and answers its
// buttons and the back key.
#include "screens/Textbox.h"

#include "art/CommonArt.h"
#include "platform/Clock.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "widgets/Num.h"

namespace sc {

// Takes its parts by name from the drawn layout and wires the buttons once: Yes and Continue share
// one answer, No and Escape the other. The box stays hidden and without input until open() shows
// it.
Textbox::Textbox(const Roles& roles) : Screen(roles.keys, "Textbox"), sounds_(roles.sounds) {
  adoptLayout(art::buildTextboxLayout());
  base_ = child("Base");
  holder_ = addChildAbove(std::make_shared<Node>("Picture"), base_.get());
  holder_->mouseEnabled = holder_->mouseChildren = false;
  main_ = child("Main");
  yes_ = child("YesBtn");
  no_ = child("NoBtn");
  cont_ = child("ContinueBtn");
  esc_ = child("EscapeBtn");
  field_ = main_->childAs<Text>("field");
  arrow_ = main_->child("Arrow");
  coin_ = main_->child("Coin");
  arrowY_ = arrow_->y;
  for (auto& b : {yes_, cont_})
    buttonTaps_.push_back(b->on(PointerType::Tap, [this](const PointerEvent&) { yesClicked(); }));
  for (auto& b : {no_, esc_})
    buttonTaps_.push_back(b->on(PointerType::Tap, [this](const PointerEvent&) { noClicked(); }));
  visible = false;
  mouseChildren = false;
}

void Textbox::detachBaseTap() { baseTap_.disconnect(); }

bool Textbox::defaultAction() {
  if (!visible) return false;
  if (mode_ == BoxMode::Normal) {
    // The backdrop tap is attached only when the show animation has ended, and only if there is a
    // callback. Before that, and after the first answer, a key press is not taken.
    if (!baseTap_.connected()) return false;
    baseClicked();
    return true;
  }
  NodePtr b = mode_ == BoxMode::Confirm ? yes_ : cont_;
  if (!b->mouseEnabled) return false;  // an unaffordable Yes stays unpressed
  yesClicked();
  return true;
}

std::vector<Node*> Textbox::focusOrder() {
  if (!visible || mode_ == BoxMode::Normal) return {};  // a notice: any key or tap goes on
  std::vector<Node*> order;
  for (const NodePtr& b : mode_ == BoxMode::Confirm ? std::vector<NodePtr>{yes_, no_} : std::vector<NodePtr>{cont_, esc_})
    if (b->mouseEnabled) order.push_back(b.get());  // an unaffordable Yes takes no focus
  return order;
}

void Textbox::open(const Player& player, BoxOptions box) {
  const std::string& str = box.text;
  const double py = box.py, baseAlpha = box.baseAlpha;
  const long long coin = box.coin;
  std::shared_ptr<Picture> bmp = std::move(box.picture);
  // Input stays off until the show animation completes; its last step turns it on again, except
  // for a notice without a callback.
  clickable(false);
  stopAnimation();  // a hide in progress is abandoned with its callback
  arrowTween_.stop();
  mode_ = box.mode;
  unsigned serial = ++serial_;
  detachBaseTap();

  // Undoes the dimming that an earlier unaffordable question may have left on the Yes button.
  yes_->mouseEnabled = yes_->mouseChildren = true;
  yes_->alpha = 1;

  // Coin preview: what the confirmed action would do to the bank.
  coin_->visible = coin != 0;
  if (coin != 0 && !coinNum_) {
    coinNum_ = std::make_shared<Num>(1, Num::ALIGN_CENTER, "coinNum");
    coinNum_->setScale(0.25);
    main_->addChild(coinNum_);
  }
  if (coinNum_) {
    coinNum_->visible = coin != 0;
    if (coin != 0) {
      coinNum_->y = coin_->y;
      double left = coinNum_->setNum(coin, false, true);
      coin_->x = left - 22;
      // A bank of 300 with a coin of -500 gives -200, so the amount turns red and Yes is dimmed
      // and disabled. A result of exactly 0 still counts as affordable.
      bool short_ = player.total_coin + coin < 0;
      coinNum_->color = short_ ? art::theme::redTint() : art::theme::goldTint();
      if (short_) {
        yes_->mouseEnabled = yes_->mouseChildren = false;
        yes_->alpha = 0.5;
      }
    }
  }

  field_->setText(str);
  field_->visible = false;
  // Centres the text on the panel's origin, and lifts it by 24 when an amount is shown: a height
  // of 60 gives -30, or -54 with a coin.
  double textTop = -field_->textHeight() / 2 - (coin != 0 ? 24 : 0);
  field_->y = textTop;
  main_->y = py;
  main_->setScale(0);
  main_->visible = true;
  base_->alpha = 0;

  holder_->removeChildren();
  if (bmp) {
    holder_->addChild(bmp);
    bmp->setScale(0);
    double h = bmp->canvas ? bmp->canvas->height : 0;
    bmp->x = 0;
    bmp->y = py - h / 2 - 130;
  }

  std::vector<TweenPtr> show{tween::to(main_, 0.3, Props().setScale(1), ease::backOut),
                             tween::to(base_, 0.3, Props().setAlpha(baseAlpha))};
  if (bmp) show.push_back(tween::to(bmp, 0.3, Props().setScale(1), ease::backOut));

  callback_ = std::move(box.callback);
  callbackCancel_ = std::move(box.callbackCancel);
  Callback done;
  if (mode_ == BoxMode::Normal) {
    keys_.resetBackKeyFunc([this] { baseClicked(); });
    for (auto& b : {yes_, no_, cont_, esc_}) b->visible = false;
    bool tappable = bool(callback_);
    arrow_->visible = tappable;
    base_->mouseEnabled = tappable;
    done = [this, tappable] {
      field_->visible = true;
      if (tappable) {
        clickable(true);
        baseTap_ = base_->once(PointerType::Tap, [this](const PointerEvent&) { baseClicked(); });
      }
    };
  } else {
    keys_.resetBackKeyFunc([this] { noClicked(); });
    arrow_->visible = false;
    base_->mouseEnabled = true;  // the backdrop still swallows taps meant for the screen below
    bool confirm = mode_ == BoxMode::Confirm;
    yes_->visible = no_->visible = confirm;
    cont_->visible = esc_->visible = !confirm;
    for (auto& b : {yes_, no_, cont_, esc_}) {
      b->y = py + 210;
      b->setScale(0);
      if (b->visible) show.push_back(tween::to(b, 0.3, Props().setScale(1), ease::backOut));
    }
    done = [this] {
      field_->visible = true;
      clickable(true);
    };
  }
  auto showing = tween::parallel(std::move(show));
  showing->onComplete(done);

  // The box appears a frame later, and only if nothing was opened or closed meanwhile: if open()
  // made the serial 5 and a close() made it 6, this step returns and shows nothing.
  stage()->clock().nextFrame([this, serial] {
    if (serial != serial_) return;
    visible = true;
    if (arrow_->visible) {
      arrow_->y = arrowY_;
      animate(arrowTween_, tween::loop(tween::serial({tween::to(arrow_, 0.2, Props().setY(arrowY_ + 8), ease::quadOut),
                                                      tween::to(arrow_, 0.2, Props().setY(arrowY_), ease::quadIn)})));
    }
  });
  animate(showing);
}

// Lets go of input, the back key and the backdrop tap before the hide begins; the callback waits
// until the hide has ended.
void Textbox::close(Callback callback) {
  clickable(false);
  keys_.resetBackKeyFunc(nullptr);
  stopAnimation();
  arrowTween_.stop();
  detachBaseTap();
  unsigned serial = ++serial_;
  std::vector<TweenPtr> hide;
  auto shrink = [&](const NodePtr& n) {
    // Each piece turns invisible once it has shrunk, which is why open() sets the panel visible
    // again. The node is captured by value because the tween runs after this loop is over.
    hide.push_back(tween::serial({tween::to(n, 0.2, Props().setScale(0), ease::quadIn),
                                  tween::call([n] { n->visible = false; })}));
  };
  for (auto& pic : holder_->children()) shrink(pic);
  shrink(main_);
  // All four buttons shrink, so the continue-or-leave prompt closes like the others.
  for (auto& b : {yes_, no_, cont_, esc_})
    if (b->visible) shrink(b);
  auto hiding = tween::serial({tween::call([this] {
                                 field_->visible = false;
                                 arrow_->visible = false;
                               }),
                               tween::parallel(std::move(hide))});
  // The serial is captured by value, so the check after the callback compares this close's own
  // number, say 7, with the 8 left by an open() inside the callback.
  hiding->onComplete([this, callback, serial] {
    if (callback) callback();
    // A message opened from the callback shows on the next frame; only the hide ends here.
    if (serial == serial_) visible = false;
  });
  animate(hiding);
}

void Textbox::baseClicked() {
  detachBaseTap();
  if (callback_) {
    // Called through a copy, because the callback may open another message, and that replaces
    // callback_ while the function is still running.
    auto cb = callback_;
    cb();
  }
}

// Answers for both Yes and Continue. It does not close the box itself: that is left to the
// callback, and without one only the sound plays.
void Textbox::yesClicked() {
  sounds_.playSound("se_yes", 50);
  if (callback_) {
    auto cb = callback_;
    cb();
  }
}

void Textbox::noClicked() {
  sounds_.playSound("se_no", 50);
  if (callbackCancel_) {
    auto cb = callbackCancel_;
    cb();
  }
}

// The handlers capture this box, so their connections are dropped here. The buttons are wired only
// in the constructor; open() does not attach them again.
void Textbox::removed() {
  detachBaseTap();
  buttonTaps_.clear();
}

}  // namespace sc
