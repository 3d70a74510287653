// The expedition panel: start floor, potions, and the way into the dungeon.
#include <algorithm>

#include "art/Parts.h"
#include "home/Home.h"
#include "platform/Tween.h"
#include "widgets/Num.h"

namespace sc {

namespace {
// Where the chosen tile stands on screen while the panel is open (twice its size).
constexpr double READY_TILE_Y = -150;
constexpr double NUM_SCALE = 0.6;
}  // namespace

void Home::openReady(int tile) {
  clickable(false);
  Record& p = rec();
  const size_t box = p["item_box"].is_array() ? p["item_box"].size() : 0;
  if (box > size_t(ITEM_BOX_MAX)) {
    BoxOptions o;
    o.text = "You can't go exploring with more than " + std::to_string(ITEM_BOX_MAX) +
             " items. Try selling what you don't need.";
    o.callback = [this] { dialogs_.closeTextbox([this] { clickable(true); }); };
    dialogs_.openTextbox(std::move(o));
    return;
  }
  setBack([this] { noClicked(); });
  startFloor_ = 1;
  if (getInt(p, "floor_max", FLOOR_SEP) > FLOOR_SEP) {
    stopAnimation();
    auto [floor, shown] = startFloorFor(tile);
    startFloor_ = floor;
    updateStartFloorNum();
    panel_ = Panel::Ready;
    background_->visible = true;
    background_->alpha = 0;
    ready_->visible = true;
    auto show = tween::parallel({tween::fromTo(ready_, 0.3, Props().setScale(0), Props().setScale(1), ease::backOut),
                                 slideOut(0.3, false), tween::to(addBtn_, 0.3, Props().setScale(0), ease::quadIn),
                                 tween::to(base_, 0.4, baseZoom(2, shown, READY_TILE_Y), ease::quadInOut)});
    show->onComplete([this] { clickable(true); });
    sounds_.playSound("se_click", 30);
    animate(show);
    return;
  }
  // Three floors: nothing to choose, off at once from the bottom.
  sounds_.playSound("se_yes", 50);
  p["floor"] = 1;
  closeReady(true, -200);
}

void Home::updateStartFloorNum() {
  startFloorNum_->setText(std::to_string(startFloor_) + "F");
  const int64_t floorMax = getInt(rec(), "floor_max", FLOOR_SEP);
  setEnabled(ready_->child("UpBtn"), startFloor_ + FLOOR_SEP < floorMax && startFloor_ < FLOOR_ADDABLE + 1, 0.4);
  setEnabled(ready_->child("DownBtn"), startFloor_ > 1, 0.4);
}

void Home::updateDrinkNum() {
  drinkNum_->setNum(drink_);
  setEnabled(ready_->child("PlusBtn"), drink_ < DRINK_MAX, 0.4);
  setEnabled(ready_->child("MinusBtn"), drink_ > 0, 0.4);
}

long long Home::getDrinkCoin() const {
  const Record& p = player_ ? *player_ : saving_.player();
  return drinkPrice(getInt(p, "record_floor_clear"), getInt(p, "floor_max", FLOOR_SEP), drink_);
}

void Home::updateDrinkCoinNum(long long num) {
  double left = drinkCoinNum_->setNum(-num);
  ready_->child("Coin")->x = drinkCoinNum_->x + left - 22;
  const bool short_ = num > getInt(rec(), "total_coin");
  drinkCoinNum_->color = short_ ? art::theme::redTint() : art::theme::goldTint();
  setEnabled(ready_->child("YesBtn"), !short_, 0.5);
}

void Home::plusClicked() {
  drink_ = std::min(drink_ + 1, DRINK_MAX);
  updateDrinkNum();
  updateDrinkCoinNum(getDrinkCoin());
  sounds_.playSound("se_count", 15);
}

void Home::minusClicked() {
  drink_ = std::max(drink_ - 1, 0);
  updateDrinkNum();
  updateDrinkCoinNum(getDrinkCoin());
  sounds_.playSound("se_count", 15);
}

void Home::upClicked() {
  startFloor_ += FLOOR_SEP;
  moveStartFloor();
}

void Home::downClicked() {
  startFloor_ = std::max(1, startFloor_ - FLOOR_SEP);
  moveStartFloor();
}

void Home::moveStartFloor() {
  clickable(false);
  updateStartFloorNum();
  stopAnimation();
  auto move = tween::parallel(
      {tween::to(base_, 0.2, baseZoom(2, startFloor_ / FLOOR_SEP, READY_TILE_Y), ease::quadOut),
       tween::fromTo(startFloorNum_, 0.2, Props().setScale(NUM_SCALE * 1.3), Props().setScale(NUM_SCALE), ease::quadOut)});
  move->onComplete([this] { clickable(true); });
  sounds_.playSound("se_count", 15);
  animate(move);
}

void Home::yesClicked() {
  Record& p = rec();
  const long long price = getDrinkCoin();
  if (price > getInt(p, "total_coin")) return;  // the button is off; the Enter key asks here too
  sounds_.playSound("se_yes", 50);
  p["floor"] = startFloor_;
  if (!p["item"].is_array()) p["item"] = Record::array();
  for (int i = 0; i < drink_; ++i) p["item"].push_back(Record::array({DRINK_ID, 1}));
  updateCoinNum(-price);
  closeReady(true);
}

void Home::noClicked() {
  sounds_.playSound("se_no", 50);
  closeReady(false);
}

void Home::closeReady(bool hide, double py) {
  clickable(false);
  setBack(nullptr);
  stopAnimation();
  panel_ = Panel::None;
  auto shrink = tween::serial({tween::to(ready_, 0.2, Props().setScale(0), ease::quadIn),
                               tween::call([this] { ready_->visible = false; })});
  auto coverOff = tween::call([this] { background_->visible = false; });
  if (hide) {
    // Into the tile that holds the start floor; above 30 that is the top tile.
    const int floor = std::clamp(startFloor_, 1, int(FLOOR_MAX));
    const int tile = (floor - 1) / FLOOR_SEP;
    animate(tween::serial(
        {coverOff, shrink,
         tween::parallel({tween::to(base_, 0.5, baseZoom(4, tile, 50 - py), ease::quadIn),
                          tween::to(shared_from_this(), 0.5, Props().setAlpha(0)),
                          tween::serial({tween::to(addBtn_, 0.2, Props().setScale(0), ease::quadIn),
                                         tween::call([this] { addBtn_->visible = false; })})}),
         tween::call([this] {
           sounds_.stopSound("bgm_home", 2);
           sounds_.stopSound("bgm_home2", 2);
           loopTween_.stop();
           nav_.launchDungeon();
         })}));
    return;
  }
  animate(tween::serial(
      {coverOff,
       tween::parallel({shrink, tween::to(base_, 0.3, Props().setScale(1).setPos(0, 0), ease::quadInOut),
                        tween::to(board_, 0.3, Props().setPos(boardHome_.x, boardHome_.y), ease::quadOut),
                        tween::to(menuBtn_, 0.3, Props().setPos(menuBtnHome_.x, menuBtnHome_.y), ease::quadOut),
                        tween::to(addBtn_, 0.3, Props().setScale(1), ease::backOut)}),
       tween::call([this] { clickable(true); })}));
}

}  // namespace sc
