// The expedition panel: choosing the start floor (the tower zooms onto its tile) and the
// potions, their price, and the dive into the tile that sets the expedition off.
#include "home/ReadyPanel.h"

#include <algorithm>

#include "art/CommonArt.h"
#include "home/Tower.h"
#include "platform/Tween.h"
#include "ui/Screen.h"
#include "widgets/Num.h"

namespace sc {

namespace {
// Where the chosen tile stands on screen while the panel is open (twice its size).
constexpr double READY_TILE_Y = -150;
constexpr double START_FLOOR_SCALE = 0.6;
// The panel's buttons fade when they are off; Yes fades less, as it still tells the price.
constexpr OffLook FADED{.dim = 1, .alpha = 0.4}, YES_FADED{.dim = 1, .alpha = 0.5};
}  // namespace

ReadyPanel::ReadyPanel(const Roles& roles, NodePtr ready, NodePtr backdrop, NodePtr addBtn)
    : frame_(roles.frame), sounds_(roles.sounds), dialogs_(roles.dialogs), pictures_(roles.pictures),
      tower_(roles.tower), ready_(std::move(ready)), backdrop_(std::move(backdrop)), addBtn_(std::move(addBtn)),
      potion_(ready_->child("Potion")) {
  startFloorNum_ = Num::placed(ready_, "startFloorNum", Num::ALIGN_CENTER, START_FLOOR_SCALE, 0, -62);
  drinkNum_ = Num::placed(ready_, "drinkNum", Num::ALIGN_CENTER, 0.5, 40, 48);
  drinkCoinNum_ = Num::placed(ready_, "drinkCoinNum", Num::ALIGN_CENTER, 0.36, 18, 124);
  ready_->visible = false;
  ready_->modal = true;
  frame_.listen(ready_->child("PlusBtn"), [this] { plusClicked(); });
  frame_.listen(ready_->child("MinusBtn"), [this] { minusClicked(); });
  frame_.listen(ready_->child("UpBtn"), [this] { upClicked(); });
  frame_.listen(ready_->child("DownBtn"), [this] { downClicked(); });
  frame_.listen(ready_->child("YesBtn"), [this] { yesClicked(); });
  frame_.listen(ready_->child("NoBtn"), [this] { noClicked(); });
}

std::pair<int, int> ReadyPanel::startFloorFor(int tile) {
  int floor = 1, shown = tile;
  while (floor / FLOOR_SEP != tile) {
    floor += FLOOR_SEP;
    if (floor >= FLOOR_ADDABLE + 1) {
      // No entrance above 22: the upper tiles all start there, shown on its tile.
      floor = FLOOR_ADDABLE + 1;
      shown = floor / FLOOR_SEP;
      break;
    }
  }
  return {floor, shown};
}

long long ReadyPanel::drinkPrice(int64_t recordFloorClear, int64_t floorMax, int drink) {
  long long n = std::clamp<long long>(std::min<int64_t>(recordFloorClear + FLOOR_SEP, floorMax), 0, 1000000);
  return n * n * n * 50 * drink;
}

void ReadyPanel::reset() {
  drink_ = 0;
  startFloor_ = int(std::clamp<int64_t>(frame_.record().floor, 1, 1 << 30));
  updateDrinkNum();
  updateStartFloorNum();
  updateDrinkCoinNum(drinkCoin());
}

void ReadyPanel::showPotion() {
  if (potion_->numChildren() != 0) return;
  std::weak_ptr<Node> self = frame_.screen().weak_from_this();
  pictures_.getItemBitmap(DRINK_ID, 3, [this, self](std::shared_ptr<Picture> pic) {
    if (self.lock() && pic && potion_->numChildren() == 0) potion_->addChild(pic);
  });
}

void ReadyPanel::rest() { ready_->visible = false; }

void ReadyPanel::open(int tile) {
  Screen& screen = frame_.screen();
  screen.clickable(false);
  Player& p = frame_.record();
  const size_t box = p.item_box.size();
  if (box > size_t(ITEM_BOX_MAX)) {
    BoxOptions o;
    o.text = "You can't go exploring with more than " + std::to_string(ITEM_BOX_MAX) +
             " items. Try selling what you don't need.";
    o.callback = [this] { dialogs_.closeTextbox([this] { frame_.screen().clickable(true); }); };
    dialogs_.openTextbox(std::move(o));
    return;
  }
  frame_.setBack([this] { noClicked(); });
  startFloor_ = 1;
  if (p.floor_max > FLOOR_SEP) {
    frame_.stopPlaying();
    auto [floor, shown] = startFloorFor(tile);
    startFloor_ = floor;
    updateStartFloorNum();
    frame_.front(this);
    backdrop_->visible = true;
    backdrop_->alpha = 0;
    ready_->visible = true;
    auto show = tween::parallel({tween::fromTo(ready_, 0.3, Props().setScale(0), Props().setScale(1), ease::backOut),
                                 frame_.slideOut(0.3, false),
                                 tween::to(addBtn_, 0.3, Props().setScale(0), ease::quadIn),
                                 tween::to(tower_.base(), 0.4, tower_.zoom(2, shown, READY_TILE_Y), ease::quadInOut)});
    show->onComplete([this] { frame_.screen().clickable(true); });
    sounds_.playSound("se_click", 30);
    frame_.play(show);
    return;
  }
  // Three floors: nothing to choose, off at once from the bottom.
  sounds_.playSound("se_yes", 50);
  p.floor = 1;
  close(true, -200);
}

void ReadyPanel::updateStartFloorNum() {
  startFloorNum_->setText(std::to_string(startFloor_) + "F");
  const int64_t floorMax = frame_.record().floor_max;
  const bool up = startFloor_ + FLOOR_SEP < floorMax && startFloor_ < FLOOR_ADDABLE + 1;
  Screen::activateBtn(ready_->child("UpBtn"), up, FADED);
  Screen::activateBtn(ready_->child("DownBtn"), startFloor_ > 1, FADED);
}

void ReadyPanel::updateDrinkNum() {
  drinkNum_->setNum(drink_);
  Screen::activateBtn(ready_->child("PlusBtn"), drink_ < DRINK_MAX, FADED);
  Screen::activateBtn(ready_->child("MinusBtn"), drink_ > 0, FADED);
}

long long ReadyPanel::drinkCoin() {
  const Player& p = frame_.record();
  return drinkPrice(p.record_floor_clear, p.floor_max, drink_);
}

void ReadyPanel::updateDrinkCoinNum(long long num) {
  double left = drinkCoinNum_->setNum(-num);
  ready_->child("Coin")->x = drinkCoinNum_->x + left - 22;
  const bool short_ = num > frame_.record().total_coin;
  drinkCoinNum_->color = short_ ? art::theme::redTint() : art::theme::goldTint();
  Screen::activateBtn(ready_->child("YesBtn"), !short_, YES_FADED);
}

void ReadyPanel::plusClicked() {
  drink_ = std::min(drink_ + 1, DRINK_MAX);
  updateDrinkNum();
  updateDrinkCoinNum(drinkCoin());
  sounds_.playSound("se_count", 15);
}

void ReadyPanel::minusClicked() {
  drink_ = std::max(drink_ - 1, 0);
  updateDrinkNum();
  updateDrinkCoinNum(drinkCoin());
  sounds_.playSound("se_count", 15);
}

void ReadyPanel::upClicked() {
  startFloor_ += FLOOR_SEP;
  moveStartFloor();
}

void ReadyPanel::downClicked() {
  startFloor_ = std::max(1, startFloor_ - FLOOR_SEP);
  moveStartFloor();
}

void ReadyPanel::moveStartFloor() {
  frame_.screen().clickable(false);
  updateStartFloorNum();
  frame_.stopPlaying();
  auto move = tween::parallel(
      {tween::to(tower_.base(), 0.2, tower_.zoom(2, startFloor_ / FLOOR_SEP, READY_TILE_Y), ease::quadOut),
       tween::fromTo(startFloorNum_, 0.2, Props().setScale(START_FLOOR_SCALE * 1.3),
                     Props().setScale(START_FLOOR_SCALE), ease::quadOut)});
  move->onComplete([this] { frame_.screen().clickable(true); });
  sounds_.playSound("se_count", 15);
  frame_.play(move);
}

void ReadyPanel::yesClicked() {
  Player& p = frame_.record();
  const long long price = drinkCoin();
  if (price > p.total_coin) return;  // the button is off; the Enter key asks here too
  sounds_.playSound("se_yes", 50);
  p.floor = startFloor_;
  for (int i = 0; i < drink_; ++i) p.item.push_back({DRINK_ID, 1});
  frame_.updateCoinNum(-price);
  close(true);
}

void ReadyPanel::noClicked() {
  sounds_.playSound("se_no", 50);
  close(false);
}

void ReadyPanel::close(bool hide, double py) {
  frame_.screen().clickable(false);
  frame_.setBack(nullptr);
  frame_.stopPlaying();
  frame_.front(nullptr);
  const NodePtr& base = tower_.base();
  auto shrink = tween::serial({tween::to(ready_, 0.2, Props().setScale(0), ease::quadIn),
                               tween::call([this] { ready_->visible = false; })});
  auto coverOff = tween::call([this] { backdrop_->visible = false; });
  if (hide) {
    // Into the tile that holds the start floor; above 30 that is the top tile.
    const int floor = std::clamp(startFloor_, 1, int(FLOOR_MAX));
    const int tile = (floor - 1) / FLOOR_SEP;
    frame_.play(tween::serial(
        {coverOff, shrink,
         tween::parallel({tween::to(base, 0.5, tower_.zoom(4, tile, 50 - py), ease::quadIn),
                          tween::to(frame_.screen().shared_from_this(), 0.5, Props().setAlpha(0)),
                          tween::serial({tween::to(addBtn_, 0.2, Props().setScale(0), ease::quadIn),
                                         tween::call([this] { addBtn_->visible = false; })})}),
         tween::call([this] { frame_.setOff(); })}));
    return;
  }
  std::vector<TweenPtr> back{shrink, tween::to(base, 0.3, Props().setScale(1).setPos(0, 0), ease::quadInOut)};
  for (auto& t : frame_.slideBack(0.3, false)) back.push_back(std::move(t));
  back.push_back(tween::to(addBtn_, 0.3, Props().setScale(1), ease::backOut));
  frame_.play(tween::serial(
      {coverOff, tween::parallel(std::move(back)), tween::call([this] { frame_.screen().clickable(true); })}));
}

bool ReadyPanel::defaultAction() {
  if (!ready_->child("YesBtn")->mouseEnabled) return false;
  yesClicked();
  return true;
}

std::vector<Node*> ReadyPanel::focusOrder() {
  return takingTaps(*ready_, {"DownBtn", "UpBtn", "MinusBtn", "PlusBtn", "YesBtn", "NoBtn"});
}

}  // namespace sc
