// The tower's scenes: floors bought and dropped out of the portal, the review offer with its
// sack, the darkening and the last boss's visit, and the light and the flag of the ending.
#include "home/TowerScenes.h"

#include <algorithm>

#include "BuildConfig.h"
#include "art/HomeArt.h"
#include "art/TowerArt.h"
#include "home/Board.h"
#include "home/Tower.h"
#include "platform/Tween.h"
#include "rules/Monsters.h"
#include "rules/Story.h"
#include "ui/Screen.h"
#include "widgets/BattleEffects.h"
#include "widgets/Coin.h"
#include "widgets/Monster.h"

namespace sc {

namespace {
// While floors are built the old top tile stands here on screen, at twice its size, so
// that the portal above it stays in view.
constexpr double BUILD_TILE_Y = 420;
// The portal's scale when fully open; addFloor grows the circle to it from 0.
constexpr double PORTAL_OPEN = 0.55;
constexpr double PORTAL_LIP = 24;  // tiles show from a little inside the portal's near rim
constexpr double LAST_BOSS_Y = 330;  // the last boss stands below the speech
constexpr double REVIEW_SACK_Y = -120;  // standing on the offer's top edge
}  // namespace

// The roles are kept as references, so the objects behind them must outlive this one; the tweens
// and box callbacks below also capture `this`.
TowerScenes::TowerScenes(const Roles& roles, NodePtr addBtn, NodePtr menuBtn)
    : frame_(roles.frame), sounds_(roles.sounds), dialogs_(roles.dialogs), bank_(roles.bank), saving_(roles.saving),
      pictures_(roles.pictures), telemetry_(roles.telemetry), outside_(roles.outside), cosmetic_(roles.cosmetic),
      tower_(roles.tower), board_(roles.board), addBtn_(std::move(addBtn)), menuBtn_(std::move(menuBtn)) {}

// Turns the screen's clicks off first, and each way out turns them on again: No, too few coins,
// the portal closed, or the review answered. At floor_max 3 the box asks for floors 4-6.
void TowerScenes::addClicked() {
  frame_.screen().clickable(false);
  const Record& p = frame_.record();
  const int64_t floorMax = getInt(p, "floor_max", FLOOR_SEP);
  const long long price = Tower::floorPrice(floorMax);
  BoxOptions o;
  o.text = "Add floors " + std::to_string(floorMax + 1) + "-" + std::to_string(floorMax + FLOOR_SEP) + "?";
  o.mode = BoxMode::Confirm;
  o.coin = -price;
  o.callback = [this, price] {
    Record& r = frame_.record();
    if (getInt(r, "total_coin") < price) {  // the box keeps Yes off; Enter asks here too
      dialogs_.closeTextbox([this] { frame_.screen().clickable(true); });
      return;
    }
    // The record is raised before addFloor runs, because addFloor reads floor_max to learn how
    // many tiles are due. From 3 this gives 6, which equals FLOOR_REVIEW, so the first purchase is
    // the one that can lead to the review offer.
    const int64_t added = getInt(r, "floor_max", FLOOR_SEP) + FLOOR_SEP;
    r["floor_max"] = added;
    r["scene"] = story::sceneAfterAdd(getInt(r, "scene"));
    r["scene_update"] = true;
    bank_.updateTotalCoinNum(-price);
    // Closed without a callback: clicks stay off while the floors fall, and the callback given to
    // addFloor deals with them.
    dialogs_.closeTextbox();
    // Without a page to rate the game on, there is no offer to make.
    if (added == FLOOR_REVIEW && !outside_.page(Outside::Page::Review).empty()) addFloor([this] { review(); });
    else addFloor([this] { frame_.screen().clickable(true); });
  };
  o.callbackCancel = [this] { dialogs_.closeTextbox([this] { frame_.screen().clickable(true); }); };
  dialogs_.openTextbox(std::move(o));
  sounds_.playSound("se_click", 30);
}

// Builds the tiles between those standing and the count that floor_max calls for, so the caller
// raises floor_max first. The whole scene is put together here as one serial tween and played at
// the end; `callback` may be empty, and runs last so that it can start a scene of its own.
void TowerScenes::addFloor(Callback callback) {
  const int64_t floorMax = getInt(frame_.record(), "floor_max", FLOOR_SEP);
  telemetry_.trackEvent("floor", "add", std::to_string(floorMax) + "F");
  if (floorMax == FLOOR_REVIEW) telemetry_.sendLtv(14145, "floor", floorMax);

  const NodePtr& base = tower_.base();
  const NodePtr& circle = tower_.circle();
  // The index of the highest standing tile, held at 0 if none is built. The portal's place and the
  // zoom are both worked out from it, before the loop adds tiles.
  const int top = std::max(0, tower_.builtTiles() - 1);
  const double portalY = Tower::tileY(top) - art::home::PORTAL_DROP;
  const Props zoom = tower_.zoom(2, top, BUILD_TILE_Y);
  // The circle belongs to the tower and is used again for each building, so it is put back to
  // closed and hidden at the new height.
  circle->setPos(0, portalY);
  circle->setScale(0);
  circle->visible = false;

  std::vector<TweenPtr> falls;
  for (int i = tower_.builtTiles(); i < Tower::tileCount(floorMax); ++i) {
    auto tile = tower_.makeFloor(i);
    tile->y = portalY;
    tile->visible = false;
    // The same mask that the update below gives while the tile is still at portalY.
    tile->mask = Rect{-400, PORTAL_LIP, 800, 2000};
    auto smoke = art::makeSmoke("Smoke");
    smoke->y = Tower::tileY(i) + 44;
    smoke->visible = false;
    base->addChildAbove(smoke, tile.get());
    auto fall = tween::fromTo(tile, 1.0, Props().setY(portalY), Props().setY(Tower::tileY(i)), ease::quadIn);
    // The portal's edge is fixed on the tower; the tile shows only below it as it drops.
    std::weak_ptr<Node> weak = tile;
    // The mask moves against the tile, in the tile's own coordinates. At portalY its top is 24;
    // once the tile has dropped 100 it is 24 - 100 = -76, so 100 more units of the tile show. The
    // weak pointer keeps this update from holding the tile alive.
    fall->onUpdate([weak, portalY] {
      if (auto t = weak.lock()) t->mask = Rect{-400, portalY + PORTAL_LIP - t->y, 800, 2000};
    });
    // One tile's turn: appear, fall for 1.0 s, then smoke while the tower jolts up 100 and springs
    // back. The jolt's 0.1 + 0.7 s matches the smoke's 0.8 s, so a turn takes 1.8 s. It returns to
    // the zoomed y, which leaves the view in place for the next tile.
    falls.push_back(tween::serial(
        {tween::call([this, tile] {
           sounds_.playSound("se_floor", 60);
           tile->visible = true;
         }),
         fall, tween::call([smoke] { smoke->visible = true; }),
         tween::parallel({tween::fromTo(smoke, 0.8, Props().setScaleX(1).setAlpha(1), Props().setScaleX(2.4).setAlpha(0),
                                        ease::quadOut),
                          tween::serial({tween::to(base, 0.1, Props().setY(*zoom.y - 100), ease::quadOut),
                                         tween::to(base, 0.7, Props().setY(*zoom.y), ease::elasticOut)})}),
         tween::call([tile, smoke] {
           // A landed tile must show whole, so the portal's mask goes.
           tile->mask.reset();
           smoke->removeFromParent();
         })}));
  }

  // The burst throbs in the portal for as long as it is open, then goes with it.
  auto burst = std::make_shared<Dead>();
  burst->setPos(0, portalY);
  burst->setScale(0);
  base->addChildAbove(burst, circle.get());
  burst->init(99);
  // These run together, so the portal shuts while the tower returns to scale 1 at (0, 0) and the
  // frame slides back, each over 0.4 s.
  std::vector<TweenPtr> closing{tween::serial({tween::to(circle, 0.4, Props().setScale(0), ease::quadIn),
                                               tween::call([circle] { circle->visible = false; })}),
                                tween::serial({tween::to(burst, 0.4, Props().setScale(0), ease::quadIn),
                                               tween::call([burst] { burst->visible = false; })}),
                                tween::to(base, 0.4, Props().setScale(1).setPos(0, 0), ease::quadInOut)};
  for (auto& t : frame_.slideBack(0.4, true)) closing.push_back(std::move(t));

  auto run = tween::serial(
      {tween::call([this] { sounds_.playSound("se_warp2", 40); }),
       tween::parallel({frame_.slideOut(0.3, true),
                        tween::serial({tween::to(addBtn_, 0.3, Props().setScale(0), ease::quadIn),
                                       tween::call([this] { addBtn_->visible = false; })}),
                        tween::to(base, 0.3, zoom, ease::quadInOut)}),
       tween::call([circle] { circle->visible = true; }),
       tween::parallel({tween::to(circle, 0.6, Props().setScale(PORTAL_OPEN), ease::backOut),
                        tween::to(burst, 0.6, Props().setScaleX(2.4).setScaleY(0.6), ease::backOut)}),
       tween::serial(std::move(falls)),
       tween::call([this] {
         sounds_.playSound("se_warp2", 40);
         board_.updateBoard();
         menuBtn_->visible = true;
       }),
       tween::parallel(std::move(closing)),
       tween::call([this, callback, burst] {
         // The burst was made for this run and is taken out, while the circle stays for the next
         // one. The glow's loop has no end of its own and must be stopped here.
         burst->removeFromParent();
         portalTween_.stop();
         if (callback) callback();
       })});
  frame_.play(run);
  // The portal breathes while it is open.
  auto glow = circle->child("Glow");
  // Played on its own Anim, since a loop inside `run` would keep it from completing.
  portalTween_.play(frame_.screen(),
                    tween::loop(tween::serial({tween::to(glow, 0.35, Props().setAlpha(0.55), ease::quadInOut),
                                               tween::to(glow, 0.35, Props().setAlpha(1), ease::quadInOut)})));
}

// Comes with clicks still off from addClicked; both answers remove the sack and turn them on once
// the box has closed.
void TowerScenes::review() {
  // A sack of the reward stands on the question, over everything, until it is answered.
  auto sack = std::make_shared<Coin>(sounds_, cosmetic_);
  sack->setPos(0, REVIEW_SACK_Y);
  BoxOptions o;
  o.text =
      "Your exploration has just begun, but consider taking a moment to rate this game! You'll get coins as a "
      "reward.<br><font size='24' color='#DD0000'>(This is a one-time offer.)</font>";
  o.mode = BoxMode::Confirm;
  // The amount shown; the Yes callback pays the same figure, so change both together.
  o.coin = 20000;
  o.callback = [this, sack] {
    sack->remove();
    bank_.updateTotalCoinNum(20000);
    telemetry_.trackEvent("click", "button", "review_yes");
    telemetry_.sendLtv(14146);
    outside_.openAddress(outside_.page(Outside::Page::Review));
    dialogs_.closeTextbox([this] { frame_.screen().clickable(true); });
  };
  o.callbackCancel = [this, sack] {
    sack->remove();
    telemetry_.trackEvent("click", "button", "review_no");
    telemetry_.sendLtv(14147);
    dialogs_.closeTextbox([this] { frame_.screen().clickable(true); });
  };
  dialogs_.openTextbox(std::move(o));
  // The box is looked up by name beside the screen, so it has to be opened first. Without a box
  // the sack goes on top of the parent's children, and without a parent onto the screen itself.
  if (Node* top = frame_.screen().parent()) {
    if (auto box = top->child("Textbox")) top->addChildAbove(sack, box.get());
    else top->addChild(sack);
  } else {
    frame_.screen().addChild(sack);
  }
  sack->init(Coin::TYPE_SACK, 1, Coin::MODE_APPEAR);
  sounds_.playSound("se_open", 30);
}

// Adds nine floors at once without a price: from FLOOR_ADDABLE, 21, that reaches FLOOR_MAX, 30.
// The record is saved before the animation, so quitting halfway does not lose the step. Then the
// dark fades in, addFloor drops the tiles, and the boss comes when the portal has closed.
void TowerScenes::turnDark() {
  Record& p = frame_.record();
  p["floor_max"] = getInt(p, "floor_max", FLOOR_SEP) + 3 * FLOOR_SEP;
  p["scene"] = SCENE_FINAL;
  p["scene_update"] = true;
  saving_.saveData("player", p);
  frame_.stopPlaying();
  const NodePtr& dark = tower_.dark();
  dark->visible = true;
  frame_.play(tween::serial({tween::to(dark, 1.0, Props().setAlpha(1), ease::quadIn),
                         tween::call([this] { addFloor([this] { lastBossComing(); }); })}));
}

void TowerScenes::lastBossComing() {
  auto boss = std::make_shared<Monster>(pictures_, cosmetic_, "LastBoss");
  boss->setScale(0.8);
  boss->setPos(0, LAST_BOSS_Y);
  boss->alpha = 0;
  // The boss joins the tower and speaks only when init calls back; until then the captured pointer
  // keeps it alive. By now addFloor has brought the base back to scale 1, so LAST_BOSS_Y counts in
  // unzoomed units.
  boss->init(getMonsterInfo(LAST_BOSS_ID, 1, frame_.record()), [this, boss] {
    tower_.base()->addChild(boss);
    frame_.play(tween::to(boss, 1.0, Props().setAlpha(0.7), ease::quadOut));
    BoxOptions o;
    o.text = "You dare disturb my slumber!? You'll need to fight me if you want to return light to the world. Find "
             "me on " +
             std::to_string(getInt(frame_.record(), "floor_max")) + "F.<br>Gwah hah hah!";
    o.baseAlpha = 0;
    o.callback = [this, boss] {
      lastBossLeave(boss);
      dialogs_.closeTextbox();
    };
    dialogs_.openTextbox(std::move(o));
    sounds_.playSound("se_boss", 70);
  });
}

void TowerScenes::lastBossLeave(const std::shared_ptr<Monster>& monster) {
  // The speech can be dismissed before the 1.0 s fade-in is over; stopping it keeps two tweens
  // from pulling at the same alpha.
  frame_.stopPlaying();
  frame_.play(tween::serial({tween::to(monster, 1.0, Props().setAlpha(0), ease::quadIn), tween::remove(monster),
                             tween::call([this] { frame_.screen().clickable(true); })}));
}

// Saves the new scene first, then lifts the dark and raises the flag together. Clicks are not
// turned off here, only turned on at the end.
void TowerScenes::ending() {
  Record& p = frame_.record();
  p["scene"] = SCENE_EXTRA;
  p["scene_update"] = true;
  saving_.saveData("player", p);
  NodePtr flag = tower_.makeFlagOnTop();
  const NodePtr& dark = tower_.dark();
  std::vector<TweenPtr> show{tween::call([this] { sounds_.playSound("me_clear", 100); }),
                             tween::serial({tween::to(dark, 1.5, Props().setAlpha(0), ease::quadInOut),
                                            tween::call([dark] { dark->visible = false; })})};
  // There may be no flag, and then only the light changes. Otherwise it starts one flag height
  // below its place and rises after 0.5 s for 1.0 s, arriving as the 1.5 s fade ends.
  if (flag) {
    const double up = flag->y;
    flag->y = up + art::home::FLAG_HEIGHT;
    show.push_back(tween::delayed(tween::to(flag, 1.0, Props().setY(up), ease::quadOut), 0.5));
  }
  auto run = tween::parallel(std::move(show));
  // The board, the clicks and the home music wait for the longest of the parallel tweens.
  run->onComplete([this] {
    board_.updateBoard();
    frame_.screen().clickable(true);
    sounds_.playSound("bgm_home2", 20, 0, 2);
  });
  frame_.play(run);
}

}  // namespace sc
