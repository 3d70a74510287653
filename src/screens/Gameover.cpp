// The result screen: the panel with the expedition's message, floor, level and coins, the new
// records marked, and OK back home.
#include "screens/Gameover.h"

#include "art/GameoverArt.h"
#include "art/CommonArt.h"
#include "platform/Tween.h"
#include "widgets/Num.h"

namespace sc {

Gameover::Gameover(const Roles& roles)
    : Screen(roles.keys, "Gameover"), sounds_(roles.sounds) {
  adoptLayout(art::buildGameoverLayout());
  base_ = child("Base");
  field_ = childAs<Text>("field");
  recordFloor_ = child("RecordFloor");
  recordCoin_ = child("RecordCoin");
  ok_ = child("OkBtn");
  // The numbers go in below recordFloor_, so the record mark draws over them. That child must
  // therefore be fetched before this helper runs.
  auto number = [&](const char* id, double at, double scale) {
    auto n = std::make_shared<Num>(1, Num::ALIGN_CENTER, id);
    n->setScale(scale);
    n->y = at;
    addChildBelow(n, recordFloor_.get());
    return n;
  };
  floorNum_ = number("floorNum", art::result::FLOOR_Y, 0.62);
  levelNum_ = number("levelNum", art::result::LEVEL_Y, 0.62);
  coinNum_ = number("coinNum", art::result::COIN_Y, 0.5);
  coinNum_->color = art::theme::goldTint();
  ok_->on(PointerType::Tap, [this](const PointerEvent&) { okClicked(); }).keep();
  visible = false;
}

void Gameover::init(Player& player, bool floorRecord, bool coinRecord, const std::string& message, Callback callback) {
  callback_ = std::move(callback);
  // Input stays off until the last step of the opening sequence; okClicked checks the same flag,
  // so the back key set on the next line does nothing before then either.
  clickable(false);
  keys_.resetBackKeyFunc([this] { okClicked(); });
  floorNum_->setText(std::to_string(player.floor) + "F");
  levelNum_->setNum(player.level);
  coinNum_->setNum(player.coin);
  field_->visible = false;
  // The text must be set before its height is read below. A message 100 high gets y = -300.
  field_->setText(message);
  // The message sits in the middle of the space above the rows, however many lines it has.
  field_->y = -250 - field_->textHeight() / 2;
  recordFloor_->visible = floorRecord;
  recordCoin_->visible = coinRecord;
  // The marks start at scale 0 and spring out once the panel has grown; one that is not earned
  // runs the same tween unseen.
  recordFloor_->setScale(0);
  recordCoin_->setScale(0);
  stopAnimation();
  auto self = shared_from_this();
  // The dimmed screen stays full size while the panel grows.
  const double baseX = base_->scaleX, baseY = base_->scaleY;
  const Callback keepBase = holdBase(baseX, baseY);
  auto grow = tween::fromTo(self, 0.3, Props().setScale(0.5).setAlpha(0), Props().setScale(1).setAlpha(1), ease::quadOut);
  grow->onUpdate(keepBase);
  auto seq = tween::serial({
      tween::call([this, keepBase] {
        // The panel already stands at half scale when this step runs, so the backdrop is corrected
        // at once and the first visible frame has it at full size.
        visible = true;
        keepBase();
      }),
      grow,
      tween::call([this] { field_->visible = true; }),
      tween::parallel({tween::to(recordFloor_, 0.7, Props().setScale(1), ease::elasticOut),
                       tween::to(recordCoin_, 0.7, Props().setScale(1), ease::elasticOut)}),
      tween::call([this] { clickable(true); }),
  });
  // Set before the sequence starts, so that its first step finds the small, transparent panel.
  scaleX = scaleY = 0.5;
  alpha = 0;
  animate(seq);
}

// Keeps the dimmed backdrop at the size (bx, by) on screen whatever the panel's own scale.
Callback Gameover::holdBase(double bx, double by) {
  return [this, bx, by] {
    // The backdrop is a child of the panel, so its size on screen is its own scale times the
    // panel's. With bx 1 and a panel at 0.5 it is set to 2. A scale of 0 is skipped to avoid
    // dividing by it.
    if (scaleX > 0 && scaleY > 0) {
      base_->scaleX = bx / scaleX;
      base_->scaleY = by / scaleY;
    }
  };
}

void Gameover::okClicked() {
  // Tap, back key and default action all end here; the flag lets only the first of them through.
  if (!isClickable()) return;
  clickable(false);
  keys_.resetBackKeyFunc();
  stopAnimation();
  // Multiplying by the panel's scale gives the size on screen, which holdBase then keeps during
  // the shrinking.
  const double baseX = base_->scaleX * scaleX, baseY = base_->scaleY * scaleY;
  auto shrink = tween::to(shared_from_this(), 0.2, Props().setScale(0.3).setAlpha(0), ease::quadIn);
  shrink->onUpdate(holdBase(baseX, baseY));
  sounds_.playSound("se_yes", 50);
  animate(tween::serial({shrink, tween::call([this, baseX, baseY] {
                           visible = false;
                           // The panel and backdrop return to their resting scales while hidden,
                           // because the next init reads the backdrop's scale as its full size.
                           setScale(1);
                           base_->scaleX = baseX;
                           base_->scaleY = baseY;
                           // A copy is called, so the running function survives if the callback
                           // opens this screen again and replaces callback_.
                           if (auto cb = callback_) cb();
                         })}));
}

// False means that nothing was done, because the panel is hidden or still moving.
bool Gameover::defaultAction() {
  if (!visible || !isClickable()) return false;
  okClicked();
  return true;
}

std::vector<Node*> Gameover::focusOrder() { return {ok_.get()}; }

}  // namespace sc
