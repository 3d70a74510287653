// The menu panel: the records and the box count shown as it opens, its buttons on to the
// item box and the equipment, and the sound switch.
#include "home/MenuPanel.h"

#include <algorithm>

#include "art/CommonArt.h"
#include "home/Board.h"
#include "screens/ItemList.h"
#include "ui/Screen.h"
#include "widgets/Num.h"

namespace sc {

namespace {
// The records' coins and the room they have: the inset ends 250 right of the menu's centre;
// the largest amounts are drawn smaller.
constexpr double RECORD_COIN_SCALE = 0.34, RECORD_COIN_X = 116, RECORD_COIN_ROOM = 2 * (250 - 16 - RECORD_COIN_X);
// Light grey of the item count while the box has room.
ColorTransform greyTint() { return ColorTransform::multiply(0xD0CCDC); }
}  // namespace

MenuPanel::MenuPanel(const Roles& roles, NodePtr menu, NodePtr backdrop)
    : frame_(roles.frame), sounds_(roles.sounds), nav_(roles.nav), saving_(roles.saving), board_(roles.board),
      menu_(std::move(menu)), social_(menu_->child("Social")), socialBase_(social_->child("Base")),
      backdrop_(std::move(backdrop)) {
  recordFloorNum_ = Num::placed(menu_, "recordFloorNum", Num::ALIGN_CENTER, 0.38, 120, -260);
  recordCoinNum_ = Num::placed(menu_, "recordCoinNum", Num::ALIGN_CENTER, RECORD_COIN_SCALE, RECORD_COIN_X, -190);
  recordCoinNum_->color = art::theme::goldTint();
  boxNum_ = Num::placed(menu_, "boxNum", Num::ALIGN_CENTER, 0.34, 120, -120);
  // Numbers sit below the menu's share panel.
  menu_->addChild(social_);
  menu_->visible = social_->visible = false;
  menu_->modal = social_->modal = true;

  frame_.listen(menu_->child("CloseBtn"), [this] { closeClicked(); });
  frame_.listen(menu_->child("BoxBtn"), [this] { boxClicked(); });
  frame_.listen(menu_->child("SettingBtn"), [this] { settingClicked(); });
  frame_.listen(menu_->child("SoundOnBtn"), [this] { soundOnClicked(); });
  frame_.listen(menu_->child("SoundOffBtn"), [this] { soundOffClicked(); });
}

void MenuPanel::openMenu() {
  frame_.screen().clickable(false);
  frame_.setBack([this] { closeClicked(); });
  frame_.stopPlaying();
  frame_.front(this);
  Player& p = frame_.record();
  recordFloorNum_->setText(std::to_string(p.record_floor) + "F");
  recordCoinNum_->setScale(Num::fitted(RECORD_COIN_SCALE, RECORD_COIN_ROOM, Num::format(p.record_coin)));
  double left = recordCoinNum_->setNum(p.record_coin);
  menu_->child("Coin")->x = recordCoinNum_->x + left - 22;
  const bool sound = p.sound;
  menu_->child("SoundOnBtn")->visible = sound;
  menu_->child("SoundOffBtn")->visible = !sound;
  const size_t box = p.item_box.size();
  boxNum_->setNum((long long)box);
  boxNum_->color = box >= size_t(ITEM_BOX_MAX) ? art::theme::redTint() : greyTint();
  if (p.scene == SCENE_SETTING) {
    p.scene = SCENE_BOSS2;
    p.scene_update = true;
    saving_.savePlayer();
    board_.updateBoard();
  }
  menu_->visible = true;
  social_->visible = false;
  backdrop_->visible = true;
  auto show = tween::parallel({tween::fromTo(menu_, 0.3, Props().setScale(0), Props().setScale(1), ease::backOut),
                               tween::fromTo(backdrop_, 0.3, Props().setAlpha(0), Props().setAlpha(0.5))});
  show->onComplete([this] { frame_.screen().clickable(true); });
  sounds_.playSound("se_click", 30);
  frame_.play(show);
}

void MenuPanel::closeMenu(bool activate) {
  frame_.screen().clickable(false);
  frame_.stopPlaying();
  frame_.front(nullptr);
  if (activate) frame_.setBack(nullptr);
  auto hide = tween::parallel(
      {tween::serial({tween::to(menu_, 0.2, Props().setScale(0), ease::quadIn), tween::call([this] { menu_->visible = false; })}),
       tween::serial({tween::to(backdrop_, 0.2, Props().setAlpha(0)), tween::call([this] {
                        // A panel opened from the menu (the credits) keeps the backdrop as its cover.
                        if (!frame_.front()) backdrop_->visible = false;
                      })}),
       tween::serial({tween::parallel({tween::to(social_, 0.2, Props().setAlpha(0)),
                                       tween::to(socialBase_, 0.2, Props().setScaleY(0), ease::quadIn)}),
                      tween::call([this] { social_->visible = false; })})});
  if (activate) hide->onComplete([this] { frame_.screen().clickable(true); });
  frame_.play(hide);
}

void MenuPanel::closeClicked() {
  closeMenu(true);
  sounds_.playSound("se_close", 30);
}

void MenuPanel::boxClicked() {
  nav_.openItemList(ItemList::MODE_NORMAL, [this](size_t) {
    frame_.setBack(nullptr);
    frame_.screen().clickable(true);
  });
  closeMenu(false);
  sounds_.playSound("se_click", 30);
}

void MenuPanel::settingClicked() {
  nav_.openSetting([this] {
    frame_.setBack(nullptr);
    frame_.screen().clickable(true);
  });
  closeMenu(false);
  sounds_.playSound("se_click", 30);
}

void MenuPanel::setSound(bool on) {
  Player& p = frame_.record();
  p.sound = on;
  saving_.savePlayer();
  sounds_.activateSound();
  menu_->child("SoundOnBtn")->visible = on;
  menu_->child("SoundOffBtn")->visible = !on;
  if (on) sounds_.playSound("se_count", 15);
}

void MenuPanel::rest() { menu_->visible = social_->visible = false; }

void MenuPanel::soundOnClicked() { setSound(false); }
void MenuPanel::soundOffClicked() { setSound(true); }

std::vector<Node*> MenuPanel::focusOrder() {
  return takingTaps(*menu_, {"BoxBtn", "SettingBtn", "SocialBtn", "RankingBtn", "SoundOnBtn", "SoundOffBtn", "InfoBtn",
                             "CloseBtn"});
}

}  // namespace sc
