// The home screen's composition: the layout adopted, the panels made and connected, the
// intro after every return home, the panel in front for the keys, and the bank's counter.
#include "home/Home.h"

#include <algorithm>

#include "art/HintsArt.h"
#include "art/HomeArt.h"
#include "art/CommonArt.h"
#include "art/RankingArt.h"
#include "home/Board.h"
#include "home/CreditPanel.h"
#include "home/MenuPanel.h"
#include "home/RankingPanel.h"
#include "home/ReadyPanel.h"
#include "home/ServicesButtons.h"
#include "home/SharePanel.h"
#include "home/Tower.h"
#include "home/TowerHint.h"
#include "home/TowerScenes.h"
#include "model/SoundNames.h"
#include "platform/Tween.h"
#include "widgets/Num.h"

namespace sc {

namespace {
// How far the sliding parts travel to leave the screen.
constexpr double OFF_UP = 170, OFF_SIDE = 270, OFF_DOWN = 170;
// The bank's plate ends 279 right of its origin; the largest amounts are drawn smaller.
constexpr double COIN_NUM_SCALE = 0.4, COIN_NUM_X = 30, COIN_NUM_ROOM = 279 - 10 - COIN_NUM_X;
}  // namespace

Home::Home(const Roles& roles)
    : Screen(roles.keys, "Home"), sounds_(roles.sounds), nav_(roles.nav), saving_(roles.saving),
      telemetry_(roles.telemetry) {
  // The layout has to be adopted before any child can be looked up by name.
  adoptLayout(art::buildHomeLayout());
  title_ = child("Title");
  coin_ = child("Coin");
  addBtn_ = child("AddBtn");
  menuBtn_ = child("MenuBtn");
  google_ = child("Google");
  background_ = child("Background");
  // Resting places are read before the parts are pushed off screen below. slideIn, slideOut and
  // slideBack all measure from them.
  coinHome_ = {coin_->x, coin_->y};
  googleHome_ = {google_->x, google_->y};
  menuBtnHome_ = {menuBtn_->x, menuBtn_->y};

  coinNum_ = Num::placed(coin_, "coinNum", Num::ALIGN_LEFT, COIN_NUM_SCALE, COIN_NUM_X, 0);
  coinNum_->color = art::theme::goldTint();

  // ready_ doesn't exist yet; the lambda reads the member when a tile is chosen, by which time it
  // has been made.
  tower_ = std::make_unique<Tower>(child("Base"), [this](int tile) { ready_->open(tile); });
  // The order of creation follows the references: the menu needs the board, the share and credit
  // panels need the menu, and the ready panel and the scenes need the tower.
  board_ = std::make_unique<Board>(Board::Roles{*this, roles.sounds, roles.saving}, child("Board"));
  menu_ = std::make_unique<MenuPanel>(MenuPanel::Roles{*this, roles.sounds, roles.nav, roles.saving, *board_},
                                      child("Menu"), background_);
  share_ = std::make_unique<SharePanel>(SharePanel::Roles{*this, roles.sounds, roles.telemetry, roles.outside, *menu_},
                                        menu_->node()->child("Social"));
  credit_ = std::make_unique<CreditPanel>(CreditPanel::Roles{*this, roles.sounds, roles.outside, *menu_},
                                          child("Credit"), background_);
  ready_ = std::make_unique<ReadyPanel>(
      ReadyPanel::Roles{*this, roles.sounds, roles.dialogs, roles.pictures, *tower_}, child("Ready"), background_,
      addBtn_);
  scenes_ = std::make_unique<TowerScenes>(
      TowerScenes::Roles{*this, roles.sounds, roles.dialogs, roles.bank, roles.saving, roles.pictures,
                         roles.telemetry, roles.outside, roles.cosmetic, *tower_, *board_},
      addBtn_, menuBtn_);
  ranking_ = std::make_unique<RankingPanel>(RankingPanel::Roles{*this, roles.sounds}, addChild(art::buildRankingLayout()));
  hint_ = std::make_unique<TowerHint>(addChildAbove(art::buildHomeHint(), tower_->base().get()));
  // These are plain pointers to panels owned by the unique_ptr members. A panel missing from this
  // list wouldn't be put to rest by resetView.
  panels_ = {board_.get(), menu_.get(), share_.get(), credit_.get(), ready_.get(), ranking_.get()};

  // Everything starts out of sight; `init` brings it in.
  visible = false;
  // The hidden positions match the starting points in slideIn, so nothing jumps when the intro
  // begins.
  tower_->base()->alpha = 0;
  coin_->y = coinHome_.y - OFF_UP;
  google_->y = googleHome_.y - OFF_UP;
  board_->node()->x = board_->homeX() - OFF_SIDE;
  menuBtn_->y = menuBtnHome_.y + OFF_DOWN;
  background_->visible = addBtn_->visible = false;
  addBtn_->setScale(0);

  listen(addBtn_, [this] { scenes_->addClicked(); });
  listen(menuBtn_, [this] { menu_->openMenu(); });
  const NodePtr& menu = menu_->node();
  listen(menu->child("SocialBtn"), [this] { share_->open(); });
  // services_ is made a few lines further down because it needs ranking_; this lambda too reads
  // the member only when tapped.
  listen(menu->child("RankingBtn"), [this] { services_->rankingClicked(); });
  listen(menu->child("InfoBtn"), [this] { credit_->open(); });

  services_ = std::make_unique<ServicesButtons>(
      ServicesButtons::Roles{*this, roles.keys, roles.sounds, roles.dialogs, roles.telemetry, roles.outside,
                             roles.saving, *ranking_},
      google_,
      child("GameCenterAchievementBtn"));
}

// Defined here, where the included headers make the panel types complete, as unique_ptr needs in
// order to delete them.
Home::~Home() = default;

void Home::listen(const NodePtr& node, Callback fn) {
  // The result of on() is kept in taps_, so that removed() can drop every tap handler in one go.
  taps_.push_back(node->on(PointerType::Tap, [fn = std::move(fn)](const PointerEvent&) { fn(); }));
}

void Home::setBack(Callback fn) {
  // Copied before the move, or backFunc_ would be left with an emptied function.
  backFunc_ = fn;
  keys_.resetBackKeyFunc(std::move(fn));
}

void Home::removed() {
  taps_.clear();
  tower_->release();
  services_->release();
}

// ---------------------------------------------------------------- start-up and return

void Home::init(Player& player, bool first) {
  clickable(false);
  stopAnimation();
  // Set ahead of updateCoinNum and updateBoard, which both read the player through record().
  player_ = &player;
  // Zero adds nothing: it shows the stored total without the bounce.
  updateCoinNum(0);
  ready_->reset();
  board_->updateBoard();
  // Undoes a zoomed board or an open panel from the last visit before new positions are set.
  resetView();
  services_->checkSignedIn();

  const int64_t floorMax = player.floor_max;
  addBtn_->setScale(0);
  // Offered only when the highest floor has been cleared and the tower may still grow. It stays at
  // scale 0 until slideIn pops it up.
  addBtn_->visible = player.record_floor_clear >= floorMax && floorMax < FLOOR_ADDABLE;
  // The button sits on top of the tower, one TILE_STEP higher for each tile: three tiles put it at
  // 420 - 3 * TILE_STEP.
  addBtn_->y = 420 - art::home::TILE_STEP * Tower::tileCount(floorMax);
  menuBtn_->visible = floorMax > FLOOR_SEP;
  tower_->sync(player);
  ready_->showPotion();
  // A player who has left the tower before (a save older than the hints) needs no telling.
  const bool newcomer = player.record_floor_clear == 0;
  hint_->show(newcomer && !saving_.hintUsed(TowerHint::ID) && !player.playing, first ? 2.0 : 0.5);

  const bool playing = player.playing;
  auto me = shared_from_this();
  const NodePtr& base = tower_->base();
  TweenPtr intro;
  // At start-up the screen fades in for 1 s, the tower appears over the next second as the title
  // fades, and the other parts slide in for 0.5 s. With an expedition under way the slide is left
  // out. Later returns do it all at once in 0.5 s.
  if (first) {
    title_->visible = true;
    title_->alpha = 1;
    base->alpha = 0;
    intro = tween::serial({tween::fromTo(me, 1.0, Props().setAlpha(0), Props().setAlpha(1)),
                           tween::parallel({tween::to(base, 1.0, Props().setAlpha(1)),
                                            tween::serial({tween::to(title_, 0.8, Props().setAlpha(0)),
                                                           tween::call([this] { title_->visible = false; })})}),
                           playing ? nullptr : slideIn(0.5)});
  } else {
    intro = tween::parallel({tween::fromTo(me, 0.5, Props().setAlpha(0), Props().setAlpha(1)), slideIn(0.5)});
  }
  // Drops a back key handler that a panel may have left from the last visit.
  setBack(nullptr);

  // What follows the intro. An expedition under way goes first: whatever the board says,
  // the player was in the tower when the application closed.
  const int64_t scene = player.scene;
  const NodePtr& dark = tower_->dark();
  Callback then;
  // Each branch below sets `then`, which must either turn input back on or hand over to something
  // that takes charge of it, because init switched it off.
  if (playing) {
    if (first) telemetry_.sendConversion();
    then = [this] { ready_->close(true); };
  } else if (scene == SCENE_BEGIN && player.scene_update) {
    // With a callback openBoard leaves input off, so it is turned on here once the board is in.
    then = [this] {
      board_->openBoard([this] {
        clickable(true);
        telemetry_.sendConversion();
      });
    };
  } else {
    if (first) telemetry_.sendConversion();
    switch (scene) {
      case SCENE_DARK:
        dark->visible = true;
        // The dark layer starts transparent for turnDark, while the two later scenes begin with it
        // fully drawn.
        dark->alpha = 0;
        then = [this] { scenes_->turnDark(); };
        break;
      case SCENE_FINAL:
        dark->visible = true;
        dark->alpha = 1;
        then = [this] { clickable(true); };
        break;
      case SCENE_ENDING:
        dark->visible = true;
        dark->alpha = 1;
        then = [this] { scenes_->ending(); };
        break;
      default:
        then = [this] {
          sounds_.playSound("bgm_home2", 20);
          clickable(true);
        };
    }
  }

  // Kept out of sight until the sequence's first step shows the screen, from where the fade takes
  // over.
  alpha = 0;
  visible = false;
  animate(tween::serial({tween::call([this, playing] {
                           visible = true;
                           if (!playing) sounds_.playSound("bgm_home", 40, LOOP_ENDLESS);
                         }),
                         intro, tween::call(then)}));
  board_->startMarker();
}

// Puts back scale and position because openBoard zooms the whole screen, not just the board.
void Home::resetView() {
  scaleX = scaleY = 1;
  x = y = 0;
  tower_->rest();
  for (HomePanel* p : panels_) p->rest();
  background_->visible = false;
  front_ = nullptr;
}

// Every tween names both ends, so the slide looks the same wherever the parts were left.
TweenPtr Home::slideIn(double s) {
  const NodePtr& board = board_->node();
  const double bx = board_->homeX(), by = board_->homeY();
  return tween::parallel(
      {tween::fromTo(coin_, s, Props().setPos(coinHome_.x, coinHome_.y - OFF_UP), Props().setPos(coinHome_.x, coinHome_.y),
                     ease::quadOut),
       tween::fromTo(google_, s, Props().setPos(googleHome_.x, googleHome_.y - OFF_UP),
                     Props().setPos(googleHome_.x, googleHome_.y), ease::quadOut),
       tween::fromTo(board, s, Props().setPos(bx - OFF_SIDE, by), Props().setPos(bx, by), ease::quadOut),
       tween::fromTo(menuBtn_, s, Props().setPos(menuBtnHome_.x, menuBtnHome_.y + OFF_DOWN),
                     Props().setPos(menuBtnHome_.x, menuBtnHome_.y), ease::quadOut),
       tween::fromTo(addBtn_, s, Props().setScale(0), Props().setScale(1), ease::elasticOut)});
}

// Starts from wherever the parts are now and moves only the axis that leads off screen. The add
// button isn't touched.
TweenPtr Home::slideOut(double s, bool coinToo) {
  std::vector<TweenPtr> t{tween::to(board_->node(), s, Props().setX(board_->homeX() - OFF_SIDE), ease::quadIn),
                          tween::to(menuBtn_, s, Props().setY(menuBtnHome_.y + OFF_DOWN), ease::quadIn)};
  if (coinToo) {
    t.push_back(tween::to(coin_, s, Props().setY(coinHome_.y - OFF_UP), ease::quadIn));
    t.push_back(tween::to(google_, s, Props().setY(googleHome_.y - OFF_UP), ease::quadIn));
  }
  return tween::parallel(std::move(t));
}

// Returns the loose tweens, not one combined tween, so the caller can put others beside them.
std::vector<TweenPtr> Home::slideBack(double s, bool coinToo) {
  std::vector<TweenPtr> t{
      tween::to(board_->node(), s, Props().setPos(board_->homeX(), board_->homeY()), ease::quadOut),
      tween::to(menuBtn_, s, Props().setPos(menuBtnHome_.x, menuBtnHome_.y), ease::quadOut)};
  if (coinToo) {
    t.push_back(tween::to(coin_, s, Props().setPos(coinHome_.x, coinHome_.y), ease::quadOut));
    t.push_back(tween::to(google_, s, Props().setPos(googleHome_.x, googleHome_.y), ease::quadOut));
  }
  return t;
}

void Home::setOff() {
  // Either track may be playing, depending on how far the intro got, so both are told to stop.
  sounds_.stopSound("bgm_home", 2);
  sounds_.stopSound("bgm_home2", 2);
  board_->stopMarker();
  nav_.launchDungeon();
}

// ---------------------------------------------------------------- the coin display

void Home::updateCoinNum(long long num) {
  Player& p = record();
  // num is a change, not a new total, and the result is held between 0 and COIN_MAX: 30 coins with
  // -50 become 0, not -20. The new total is stored in the record, but it isn't saved here.
  long long total = std::clamp<long long>(p.total_coin + num, 0, COIN_MAX);
  p.total_coin = total;
  coinNum_->setNum(total);
  // The digits have 279 - 10 - 30 = 239 units of room on the plate; fitting them anew each time
  // lets the scale follow the length of the number.
  coinNum_->setScale(Num::fitted(COIN_NUM_SCALE, COIN_NUM_ROOM, coinNum_->text()));
  if (num == 0) return;
  // Runs in its own slot, apart from the screen's main animation.
  animate(coinTween_, tween::parallel({tween::fromTo(coin_, 0.5, Props().setScale(1.3), Props().setScale(1), ease::elasticOut),
                                       tween::fromTo(coin_, 0.5, Props().setColor({1, 1, 1, 1, 150, 140, 90, 0}),
                                                     Props().setColor({}))}));
}

// ---------------------------------------------------------------- keys

bool Home::defaultAction() { return front_ && front_->defaultAction(); }

std::vector<Node*> Home::focusOrder() {
  // A panel in front takes the keys alone; nothing behind it can be focused.
  if (front_) return front_->focusOrder();
  std::vector<Node*> out = services_->focusOrder();
  auto add = [&](const NodePtr& n) {
    // Leaves out nodes that are hidden, even through a parent, or that take no taps.
    if (n && n->effectivelyVisible() && n->mouseEnabled) out.push_back(n.get());
  };
  add(addBtn_);
  // Tiles are walked from last to first, following on from the add button.
  for (auto it = tower_->tiles().rbegin(); it != tower_->tiles().rend(); ++it) add(*it);
  add(board_->openButton());
  add(menuBtn_);
  return out;
}

}  // namespace sc
