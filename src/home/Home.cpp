#include "home/Home.h"

#include <algorithm>
#include <cmath>

#include "art/PartHome.h"
#include "art/Parts.h"
#include "rules/Story.h"
#include "platform/Platform.h"
#include "platform/Tween.h"
#include "screens/ItemList.h"
#include "widgets/Num.h"

namespace sc {

namespace {
// How far the sliding parts travel to leave the screen.
constexpr double OFF_UP = 170, OFF_SIDE = 270, OFF_DOWN = 170;
constexpr double BOARD_ZOOM = 4.5;
// The coin numbers and the room they have: the bank's plate ends 279 right of its origin,
// the records' inset 250 right of the menu's centre. The largest amounts are drawn smaller.
constexpr double COIN_NUM_SCALE = 0.4, COIN_NUM_X = 30, COIN_NUM_ROOM = 279 - 10 - COIN_NUM_X;
constexpr double RECORD_COIN_SCALE = 0.34, RECORD_COIN_X = 116, RECORD_COIN_ROOM = 2 * (250 - 16 - RECORD_COIN_X);
double fitted(double scale, double room, const std::string& text) {
  return text.empty() ? scale : std::min(scale, room / Num::extent(text));
}
// Light grey of the item count while the box has room.
ColorTransform greyTint() { return ColorTransform::multiply(0xD0CCDC); }
}  // namespace

// ---------------------------------------------------------------- rules of the tower

int Home::tileKind(int index) {
  if (index <= 0) return 1;
  if (index <= FLOOR_ADDABLE / FLOOR_SEP) return 2;
  if (index < FLOOR_MAX / FLOOR_SEP - 1) return 3;
  return 4;
}

double Home::tileY(int index) { return art::home::TILE_BOTTOM_Y - art::home::TILE_STEP * index; }

int Home::tileCount(int64_t floorMax) {
  return int(std::max<int64_t>(0, (floorMax + FLOOR_SEP - 1) / FLOOR_SEP));
}

long long Home::floorPrice(int64_t floorMax) {
  // 1,525,000 breaks the pattern of fives on purpose: the fifth block stays within reach.
  static const std::pair<int, long long> table[] = {{3, 5000},     {6, 25000},     {9, 125000},
                                                    {12, 625000},  {15, 1525000},  {18, 10000000}};
  for (auto& [fm, price] : table)
    if (fm >= floorMax) return price;
  return 0;
}

std::pair<int, int> Home::startFloorFor(int tile) {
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

long long Home::drinkPrice(int64_t recordFloorClear, int64_t floorMax, int drink) {
  long long n = std::clamp<long long>(std::min<int64_t>(recordFloorClear + FLOOR_SEP, floorMax), 0, 1000000);
  return n * n * n * 50 * drink;
}

// ---------------------------------------------------------------- construction

Home::Home(const Roles& roles)
    : Screen(roles.keys, "Home"), sounds_(roles.sounds), dialogs_(roles.dialogs), nav_(roles.nav), bank_(roles.bank),
      saving_(roles.saving), pictures_(roles.pictures), telemetry_(roles.telemetry), outside_(roles.outside),
      cosmetic_(roles.cosmetic) {
  auto part = art::buildPartHome();
  // Adopt the layout's children so paths read Home/Base/F0, Home/Board/btn ...
  std::vector<NodePtr> kids = part->children();
  for (auto& k : kids) addChild(k);
  base_ = child("Base");
  title_ = child("Title");
  coin_ = child("Coin");
  board_ = child("Board");
  boardField_ = board_->childAs<Text>("field");
  boardBtn_ = board_->child("btn");
  boardClose_ = board_->child("CloseBtn");
  update_ = board_->child("Update");
  addBtn_ = child("AddBtn");
  menuBtn_ = child("MenuBtn");
  google_ = child("Google");
  signinBtn_ = google_->child("SigninBtn");
  achievementBtn_ = google_->child("AchievementBtn");
  gcAchievementBtn_ = child("GameCenterAchievementBtn");
  background_ = child("Background");
  menu_ = child("Menu");
  social_ = menu_->child("Social");
  socialBase_ = social_->child("Base");
  credit_ = child("Credit");
  ready_ = child("Ready");
  potion_ = ready_->child("Potion");
  dark_ = base_->child("Dark");
  circle_ = base_->child("Circle");

  coinHome_ = {coin_->x, coin_->y};
  boardHome_ = {board_->x, board_->y};
  googleHome_ = {google_->x, google_->y};
  menuBtnHome_ = {menuBtn_->x, menuBtn_->y};
  twitterHome_ = {social_->child("TwitterBtn")->x, social_->child("TwitterBtn")->y};
  mailHome_ = {social_->child("MailBtn")->x, social_->child("MailBtn")->y};

  auto num = [&](const NodePtr& parent, const char* id, Num::Align align, double scale, double px, double py) {
    auto n = std::make_shared<Num>(1, align, id);
    n->setScale(scale);
    n->setPos(px, py);
    parent->addChild(n);
    return n;
  };
  coinNum_ = num(coin_, "coinNum", Num::ALIGN_LEFT, COIN_NUM_SCALE, COIN_NUM_X, 0);
  coinNum_->color = art::theme::goldTint();
  startFloorNum_ = num(ready_, "startFloorNum", Num::ALIGN_CENTER, 0.6, 0, -62);
  drinkNum_ = num(ready_, "drinkNum", Num::ALIGN_CENTER, 0.5, 40, 48);
  drinkCoinNum_ = num(ready_, "drinkCoinNum", Num::ALIGN_CENTER, 0.36, 18, 124);
  recordFloorNum_ = num(menu_, "recordFloorNum", Num::ALIGN_CENTER, 0.38, 120, -260);
  recordCoinNum_ = num(menu_, "recordCoinNum", Num::ALIGN_CENTER, RECORD_COIN_SCALE, RECORD_COIN_X, -190);
  recordCoinNum_->color = art::theme::goldTint();
  boxNum_ = num(menu_, "boxNum", Num::ALIGN_CENTER, 0.34, 120, -120);
  // Numbers sit below the menu's share panel.
  menu_->addChild(social_);

  // Everything starts out of sight; `init` brings it in.
  visible = false;
  base_->alpha = 0;
  coin_->y = coinHome_.y - OFF_UP;
  google_->y = googleHome_.y - OFF_UP;
  board_->x = boardHome_.x - OFF_SIDE;
  menuBtn_->y = menuBtnHome_.y + OFF_DOWN;
  for (auto& n : {background_, menu_, social_, credit_, ready_, addBtn_, update_, circle_, dark_, boardClose_,
                  gcAchievementBtn_, google_})
    n->visible = false;
  boardClose_->setScale(0);
  addBtn_->setScale(0);
  // The panels over the tower cover the whole stage while they show; the board does while open.
  for (auto& n : {menu_, social_, credit_, ready_}) n->modal = true;

  listen(boardBtn_, [this] { openBoard(); });
  listen(boardClose_, [this] { closeBoard(); });
  listen(addBtn_, [this] { addClicked(); });
  listen(menuBtn_, [this] { openMenu(); });
  listen(menu_->child("CloseBtn"), [this] { closeClicked(); });
  listen(menu_->child("BoxBtn"), [this] { boxClicked(); });
  listen(menu_->child("SettingBtn"), [this] { settingClicked(); });
  listen(menu_->child("SoundOnBtn"), [this] { soundOnClicked(); });
  listen(menu_->child("SoundOffBtn"), [this] { soundOffClicked(); });
  listen(menu_->child("SocialBtn"), [this] { openSocial(); });
  listen(menu_->child("RankingBtn"), [this] { rankingClicked(); });
  listen(menu_->child("InfoBtn"), [this] { openCredit(); });
  for (const char* b : {"FacebookBtn", "TwitterBtn", "MailBtn"})
    listen(social_->child(b), [this, b] { socialClicked(b); });
  listen(social_->child("CloseBtn"), [this] { closeSocial(true); });
  listen(credit_->child("CloseBtn"), [this] { closeCredit(); });
  listen(credit_->child("PandelBtn"), [this] { pandelClicked(); });
  listen(credit_->child("VelmorBtn"), [this] { velmorClicked(); });
  listen(ready_->child("PlusBtn"), [this] { plusClicked(); });
  listen(ready_->child("MinusBtn"), [this] { minusClicked(); });
  listen(ready_->child("UpBtn"), [this] { upClicked(); });
  listen(ready_->child("DownBtn"), [this] { downClicked(); });
  listen(ready_->child("YesBtn"), [this] { yesClicked(); });
  listen(ready_->child("NoBtn"), [this] { noClicked(); });
  listen(signinBtn_, [this] { signinClicked(); });
  listen(achievementBtn_, [this] { achievementClicked(); });
  listen(gcAchievementBtn_, [this] { achievementClicked(); });

  services_ = outside_.gameServices();
  if (services_ && services_->supported()) {
    GameServices::Listener l;
    l.signedIn = [this] { onSignedIn(); };
    l.failed = [this](const std::string& type, const std::string& reason) { onGamesError(type, reason); };
    l.viewDismissed = [this] { onViewDismissed(); };
    services_->create(std::move(l));
  }
}

void Home::listen(const NodePtr& node, Callback fn) {
  taps_.push_back(node->on(PointerType::Tap, [fn = std::move(fn)](const PointerEvent&) { fn(); }));
}

void Home::setBack(Callback fn) {
  backFunc_ = fn;
  keys_.resetBackKeyFunc(std::move(fn));
}

void Home::setEnabled(const NodePtr& button, bool on, double offAlpha) {
  button->mouseEnabled = button->mouseChildren = on;
  button->alpha = on ? 1 : offAlpha;
}

void Home::removed() {
  taps_.clear();
  tileTaps_.clear();
  if (services_ && services_->supported()) services_->release();
}

// ---------------------------------------------------------------- start-up and return

void Home::init(Record& player, bool first) {
  clickable(false);
  stopAnimation();
  player_ = &player;
  drink_ = 0;
  startFloor_ = int(std::clamp<int64_t>(getInt(player, "floor", 1), 1, 1 << 30));
  updateDrinkNum();
  updateCoinNum(0);
  updateStartFloorNum();
  updateDrinkCoinNum(getDrinkCoin());
  updateBoard();
  resetView();
  checkSignedIn();

  const int64_t floorMax = getInt(player, "floor_max", FLOOR_SEP);
  addBtn_->setScale(0);
  addBtn_->visible = getInt(player, "record_floor_clear") >= floorMax && floorMax < FLOOR_ADDABLE;
  addBtn_->y = 420 - art::home::TILE_STEP * tileCount(floorMax);
  menuBtn_->visible = floorMax > FLOOR_SEP;
  syncTower();

  if (potion_->numChildren() == 0) {
    std::weak_ptr<Node> self = weak_from_this();
    pictures_.getItemBitmap(DRINK_ID, 3, [this, self](std::shared_ptr<Picture> pic) {
      if (self.lock() && pic && potion_->numChildren() == 0) potion_->addChild(pic);
    });
  }

  const bool playing = getBool(player, "playing");
  auto me = shared_from_this();
  TweenPtr intro;
  if (first) {
    title_->visible = true;
    title_->alpha = 1;
    base_->alpha = 0;
    intro = tween::serial({tween::fromTo(me, 1.0, Props().setAlpha(0), Props().setAlpha(1)),
                           tween::parallel({tween::to(base_, 1.0, Props().setAlpha(1)),
                                            tween::serial({tween::to(title_, 0.8, Props().setAlpha(0)),
                                                           tween::call([this] { title_->visible = false; })})}),
                           playing ? nullptr : slideIn(0.5)});
  } else {
    intro = tween::parallel({tween::fromTo(me, 0.5, Props().setAlpha(0), Props().setAlpha(1)), slideIn(0.5)});
  }
  setBack(nullptr);

  // What follows the intro. An expedition under way goes first: whatever the board says,
  // the player was in the tower when the application closed.
  const int64_t scene = getInt(player, "scene");
  Callback then;
  if (playing) {
    if (first) telemetry_.sendConversion();
    then = [this] { closeReady(true); };
  } else if (scene == SCENE_BEGIN && getBool(player, "scene_update")) {
    then = [this] {
      openBoard([this] {
        clickable(true);
        telemetry_.sendConversion();
      });
    };
  } else {
    if (first) telemetry_.sendConversion();
    switch (scene) {
      case SCENE_DARK:
        dark_->visible = true;
        dark_->alpha = 0;
        then = [this] { turnDark(); };
        break;
      case SCENE_FINAL:
        dark_->visible = true;
        dark_->alpha = 1;
        then = [this] { clickable(true); };
        break;
      case SCENE_ENDING:
        dark_->visible = true;
        dark_->alpha = 1;
        then = [this] { ending(); };
        break;
      default:
        then = [this] {
          sounds_.playSound("bgm_home2", 20);
          clickable(true);
        };
    }
  }

  alpha = 0;
  visible = false;
  animate(tween::serial({tween::call([this, playing] {
                           visible = true;
                           if (!playing) sounds_.playSound("bgm_home", 40, 99999999);
                         }),
                         intro, tween::call(then)}));
  startMarker();
}

void Home::startMarker() {
  update_->rotation = 0;
  animate(loopTween_, tween::loop(tween::serial({tween::fromTo(update_, 1.0, Props().setRotation(28),
                                                               Props().setRotation(0), ease::elasticOut),
                                                 tween::delay(1.0)})));
}

void Home::resetView() {
  scaleX = scaleY = 1;
  x = y = 0;
  base_->setScale(1);
  base_->setPos(0, 0);
  dark_->visible = false;
  circle_->visible = false;
  circle_->setScale(0);
  boardBtn_->visible = true;
  boardClose_->visible = false;
  boardClose_->setScale(0);
  board_->modal = false;
  for (auto& n : {background_, menu_, social_, credit_, ready_}) n->visible = false;
  panel_ = Panel::None;
}

TweenPtr Home::slideIn(double s) {
  return tween::parallel(
      {tween::fromTo(coin_, s, Props().setPos(coinHome_.x, coinHome_.y - OFF_UP), Props().setPos(coinHome_.x, coinHome_.y),
                     ease::quadOut),
       tween::fromTo(google_, s, Props().setPos(googleHome_.x, googleHome_.y - OFF_UP),
                     Props().setPos(googleHome_.x, googleHome_.y), ease::quadOut),
       tween::fromTo(board_, s, Props().setPos(boardHome_.x - OFF_SIDE, boardHome_.y),
                     Props().setPos(boardHome_.x, boardHome_.y), ease::quadOut),
       tween::fromTo(menuBtn_, s, Props().setPos(menuBtnHome_.x, menuBtnHome_.y + OFF_DOWN),
                     Props().setPos(menuBtnHome_.x, menuBtnHome_.y), ease::quadOut),
       tween::fromTo(addBtn_, s, Props().setScale(0), Props().setScale(1), ease::elasticOut)});
}

TweenPtr Home::slideOut(double s, bool coinToo) {
  std::vector<TweenPtr> t{tween::to(board_, s, Props().setX(boardHome_.x - OFF_SIDE), ease::quadIn),
                          tween::to(menuBtn_, s, Props().setY(menuBtnHome_.y + OFF_DOWN), ease::quadIn)};
  if (coinToo) {
    t.push_back(tween::to(coin_, s, Props().setY(coinHome_.y - OFF_UP), ease::quadIn));
    t.push_back(tween::to(google_, s, Props().setY(googleHome_.y - OFF_UP), ease::quadIn));
  }
  return tween::parallel(std::move(t));
}

Props Home::baseZoom(double scale, int tile, double screenY) const {
  return Props().setScale(scale).setPos(0, screenY - scale * tileY(tile));
}

// ---------------------------------------------------------------- the tower

int Home::builtTiles() const { return int(tiles_.size()); }

std::shared_ptr<Clip> Home::makeFloor(int index) {
  auto tile = art::makeFloorTile(std::string("F").append(std::to_string(index)));  // g++ 12 warns wrongly on "F" + ...
  tile->gotoFrame(tileKind(index));
  if (tileKind(index) == 2) {
    static const int variants[3] = {2, 1, 3};
    if (auto deco = art::makeTileDeco(variants[index % 3])) tile->addChild(deco);
  }
  // New tiles go on top of the tower, below the darkening and the portal.
  Node* below = tiles_.empty() ? base_->child("Ground").get() : tiles_.back().get();
  base_->addChildAbove(tile, below);
  tiles_.push_back(tile);
  tileTaps_.push_back(tile->on(PointerType::Tap, [this, index](const PointerEvent&) { openReady(index); }));
  return tile;
}

NodePtr Home::makeFlagOnTop() {
  if (flag_) flag_->removeFromParent();
  flag_ = nullptr;
  if (tiles_.empty()) return nullptr;
  flag_ = art::makeFlag("Flag");
  flag_->y = tiles_.back()->y - 75;
  base_->addChildBelow(flag_, tiles_.back().get());
  return flag_;
}

void Home::syncTower() {
  // The tower as the record has it; a return home finds it already standing.
  const Record& p = rec();
  const int want = tileCount(getInt(p, "floor_max", FLOOR_SEP));
  while (builtTiles() > want) {
    auto t = tiles_.back();
    tileTaps_.pop_back();
    t->removeFromParent();
    tiles_.pop_back();
  }
  for (int i = builtTiles(); i < want; ++i) {
    auto t = makeFloor(i);
    t->y = tileY(i);
    t->visible = true;
    t->mask.reset();
  }
  const bool flag = getInt(p, "scene") == SCENE_EXTRA;
  if (flag && (!flag_ || !tiles_.size() || flag_->y != tiles_.back()->y - 75)) makeFlagOnTop();
  if (!flag && flag_) {
    flag_->removeFromParent();
    flag_ = nullptr;
  }
}

// ---------------------------------------------------------------- the coin display

void Home::updateCoinNum(long long num) {
  Record& p = rec();
  long long total = std::clamp<long long>(getInt(p, "total_coin") + num, 0, COIN_MAX);
  p["total_coin"] = total;
  coinNum_->setNum(total);
  coinNum_->setScale(fitted(COIN_NUM_SCALE, COIN_NUM_ROOM, coinNum_->text()));
  if (num == 0) return;
  animate(coinTween_, tween::parallel({tween::fromTo(coin_, 0.5, Props().setScale(1.3), Props().setScale(1), ease::elasticOut),
                                       tween::fromTo(coin_, 0.5, Props().setColor({1, 1, 1, 1, 150, 140, 90, 0}),
                                                     Props().setColor({}))}));
}

// ---------------------------------------------------------------- the notice board

void Home::updateBoard() {
  const Record& p = rec();
  boardField_->setText(story::boardText(getInt(p, "scene"), getInt(p, "floor_max", FLOOR_SEP)));
  boardField_->y = -1 - boardField_->textHeight() * art::home::BOARD_TEXT_SCALE / 2;
  update_->visible = getBool(p, "scene_update");
}

void Home::openBoard(Callback callback) {
  clickable(false);
  setBack([this] { closeBoard(); });
  panel_ = Panel::Board;
  board_->modal = true;
  boardBtn_->visible = false;
  update_->visible = false;
  rec()["scene_update"] = false;
  saving_.saveData("player", rec());
  stopAnimation();
  boardClose_->visible = true;
  auto zoom = tween::parallel(
      {tween::to(shared_from_this(), 0.3,
                 Props().setScale(BOARD_ZOOM).setPos(-BOARD_ZOOM * boardHome_.x, -BOARD_ZOOM * boardHome_.y),
                 ease::quadOut),
       tween::fromTo(boardClose_, 0.3, Props().setScale(0), Props().setScale(1), ease::backOut)});
  zoom->onComplete([this, callback] {
    if (callback) callback();
    else clickable(true);
  });
  animate(tween::serial({tween::call([this] { sounds_.playSound("se_open", 30); }), zoom}));
}

void Home::closeBoard() {
  clickable(false);
  setBack(nullptr);
  panel_ = Panel::None;
  board_->modal = false;
  boardBtn_->visible = true;
  boardClose_->visible = false;
  sounds_.playSound("se_close", 30);
  auto zoom = tween::to(shared_from_this(), 0.3, Props().setScale(1).setPos(0, 0), ease::quadInOut);
  zoom->onComplete([this] { clickable(true); });
  animate(zoom);
}

// ---------------------------------------------------------------- the menu

void Home::openMenu() {
  clickable(false);
  setBack([this] { closeClicked(); });
  stopAnimation();
  panel_ = Panel::Menu;
  Record& p = rec();
  recordFloorNum_->setText(std::to_string(getInt(p, "record_floor")) + "F");
  recordCoinNum_->setScale(fitted(RECORD_COIN_SCALE, RECORD_COIN_ROOM, Num::format(getInt(p, "record_coin"))));
  double left = recordCoinNum_->setNum(getInt(p, "record_coin"));
  menu_->child("Coin")->x = recordCoinNum_->x + left - 22;
  const bool sound = getBool(p, "sound", true);
  menu_->child("SoundOnBtn")->visible = sound;
  menu_->child("SoundOffBtn")->visible = !sound;
  const size_t box = p["item_box"].is_array() ? p["item_box"].size() : 0;
  boxNum_->setNum((long long)box);
  boxNum_->color = box >= size_t(ITEM_BOX_MAX) ? art::theme::redTint() : greyTint();
  if (getInt(p, "scene") == SCENE_SETTING) {
    p["scene"] = SCENE_BOSS2;
    p["scene_update"] = true;
    saving_.saveData("player", p);
    updateBoard();
  }
  menu_->visible = true;
  social_->visible = false;
  background_->visible = true;
  auto show = tween::parallel({tween::fromTo(menu_, 0.3, Props().setScale(0), Props().setScale(1), ease::backOut),
                               tween::fromTo(background_, 0.3, Props().setAlpha(0), Props().setAlpha(0.5))});
  show->onComplete([this] { clickable(true); });
  sounds_.playSound("se_click", 30);
  animate(show);
}

void Home::closeMenu(bool activate) {
  clickable(false);
  stopAnimation();
  panel_ = Panel::None;
  if (activate) setBack(nullptr);
  auto hide = tween::parallel(
      {tween::serial({tween::to(menu_, 0.2, Props().setScale(0), ease::quadIn), tween::call([this] { menu_->visible = false; })}),
       tween::serial({tween::to(background_, 0.2, Props().setAlpha(0)), tween::call([this] {
                        // The credits keep the backdrop as their cover.
                        if (panel_ != Panel::Credit) background_->visible = false;
                      })}),
       tween::serial({tween::parallel({tween::to(social_, 0.2, Props().setAlpha(0)),
                                       tween::to(socialBase_, 0.2, Props().setScaleY(0), ease::quadIn)}),
                      tween::call([this] { social_->visible = false; })})});
  if (activate) hide->onComplete([this] { clickable(true); });
  animate(hide);
}

void Home::closeClicked() {
  closeMenu(true);
  sounds_.playSound("se_close", 30);
}

void Home::boxClicked() {
  nav_.openItemList(ItemList::MODE_NORMAL, [this](size_t) {
    setBack(nullptr);
    clickable(true);
  });
  closeMenu(false);
  sounds_.playSound("se_click", 30);
}

void Home::settingClicked() {
  nav_.openSetting([this] {
    setBack(nullptr);
    clickable(true);
  });
  closeMenu(false);
  sounds_.playSound("se_click", 30);
}

// The button shows the state it is in; a tap switches to the other one.
void Home::setSound(bool on) {
  rec()["sound"] = on;
  saving_.saveData("player", rec());
  sounds_.activateSound();
  menu_->child("SoundOnBtn")->visible = on;
  menu_->child("SoundOffBtn")->visible = !on;
  if (on) sounds_.playSound("se_count", 15);
}

void Home::soundOnClicked() { setSound(false); }
void Home::soundOffClicked() { setSound(true); }

// ---------------------------------------------------------------- keys

bool Home::defaultAction() {
  switch (panel_) {
    case Panel::Ready:
      if (!ready_->child("YesBtn")->mouseEnabled) return false;
      yesClicked();
      return true;
    case Panel::Board:
      closeBoard();
      return true;
    case Panel::Credit:
      closeCredit();
      return true;
    default:
      return false;
  }
}

std::vector<Node*> Home::focusOrder() {
  std::vector<Node*> out;
  auto add = [&](const NodePtr& n) {
    if (n && n->effectivelyVisible() && n->mouseEnabled) out.push_back(n.get());
  };
  switch (panel_) {
    case Panel::Ready:
      for (const char* b : {"DownBtn", "UpBtn", "MinusBtn", "PlusBtn", "YesBtn", "NoBtn"}) add(ready_->child(b));
      break;
    case Panel::Menu:
      for (const char* b : {"BoxBtn", "SettingBtn", "SocialBtn", "RankingBtn", "SoundOnBtn", "SoundOffBtn", "InfoBtn",
                            "CloseBtn"})
        add(menu_->child(b));
      break;
    case Panel::Social:
      for (const char* b : {"FacebookBtn", "TwitterBtn", "MailBtn", "CloseBtn"}) add(social_->child(b));
      break;
    case Panel::Credit:
      for (const char* b : {"PandelBtn", "VelmorBtn", "CloseBtn"}) add(credit_->child(b));
      break;
    case Panel::Board:
      add(boardClose_);
      break;
    case Panel::None:
      add(signinBtn_);
      add(achievementBtn_);
      add(addBtn_);
      for (auto it = tiles_.rbegin(); it != tiles_.rend(); ++it) add(*it);
      add(boardBtn_);
      add(menuBtn_);
      break;
  }
  return out;
}

}  // namespace sc
