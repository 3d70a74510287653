// What follows a battle on its own parts: a victory's banner, coins, experience, level steps,
// turn bonus and message; a defeat's banners and turn penalty; the panels' fade at the end.
#include <algorithm>

#include "art/CommonArt.h"
#include "dungeon/BattleView.h"
#include "dungeon/Room.h"
#include "model/SoundNames.h"
#include "platform/Random.h"
#include "rules/Status.h"
#include "ui/Screen.h"
#include "widgets/Bar.h"
#include "widgets/BattleEffects.h"
#include "widgets/Monster.h"
#include "widgets/Num.h"

namespace sc {

namespace {
// The hero's gauge slides from HP_Y 420 to 560 as it fades, and the level panel starts at 410 + 80
// = 490 and rises to 410.
constexpr double HP_AWAY = 140, LEVEL_Y = 410, LEVEL_RISE = 80;
// LOSE_DROP is measured inside result_, so the defeat banner falls from -236 - 260 = -496 on the
// screen to -236.
constexpr double RESULT_Y = -236, LOSE_DROP = 260;
const ColorTransform WARM{1, 1, 1, 1, 120, 60, 0, 0};
}  // namespace

// ---------------------------------------------------------------- victory

void BattleView::win() {
  screen_.clickable(false);
  auto m = monster_.lock();
  if (bossRoom_) {
    sounds_.stopSound("bgm_battle");
    sounds_.playSound("me_win", 80);
    sounds_.playSound("bgm_dungeon", 70, LOOP_ENDLESS);
  }
  // Stands in when the figure is already gone, so the sums below still have something to read.
  // With a live monster `info` refers to its own param, and the coins are written back there.
  MonsterInfo none;
  MonsterInfo& info = m ? m->param : none;
  coins_ = battle::victoryCoins(double(getRealNum(player(), Stat::Luck)), info, player().coin_m, random_);
  info.coin = coins_;
  // Kept in a field because the message is put together later, in updateExpEnd(), from callbacks
  // that no longer have `info`.
  exp_ = info.exp;
  field_.won(coins_);

  anim_.stop();
  // A potion asked for during the last blow is dropped here unspent: it leaves the bag only in
  // updateCure(). Its pulse must stop too, or the loop would go on setting the button's scale
  // against the shrinking tween below.
  cureAnim_.stop();
  _cure_flg = false;
  cureBtn_->color = ColorTransform{};
  bars_->visible = false;
  level_->visible = true;
  level_->setPos(0, LEVEL_Y + LEVEL_RISE);
  level_->alpha = 0;
  result_->visible = true;
  result_->alpha = 1;
  result_->setPos(0, RESULT_Y);
  win_->visible = true;
  lose_->visible = false;
  // Stays hidden unless updateExp() finds a turn bonus to show.
  sub_->visible = false;
  // The level panel takes the place of the hero's gauge and the potion: they are gone in the
  // first half, it rises in the second, so the two never show over each other.
  const double half = UI_SEC / 2;
  // With UI_SEC at 0.5 each half takes 0.25 s, so the delayed level panel is in place at 0.5 s and
  // only then does updateExp() start the gauge.
  run(anim_, tween::serial({tween::parallel({
                                tween::to(hpBar_, half, Props().setY(HP_Y + HP_AWAY).setAlpha(0), ease::quadIn),
                                tween::to(cureBtn_, half, Props().setScale(0), ease::backIn),
                                tween::to(cureNum_, half, Props().setScale(0).setAlpha(0), ease::quadIn),
                                tween::delayed(tween::to(level_, half, Props().setY(LEVEL_Y).setAlpha(1), ease::quadOut),
                                               half),
                                tween::fromTo(win_, 0.2, Props().setScale(3).setAlpha(0),
                                              Props().setScale(1).setAlpha(1), ease::quadOut),
                            }),
                            tween::call([this] { updateExp(); })}));
}

// The record gets the whole experience at once, while the level follows step by step as the gauge
// reports it to levelUp(). old_level keeps the level from before the battle, which the message and
// statusUp() compare with.
void BattleView::updateExp() {
  Player& p = player();
  const int64_t level = p.level;
  const int64_t exp = p.exp + exp_;
  p.exp = exp;
  p.old_level = level;
  expBar_->updateExp(exp, level, [this](int64_t step) { levelUp(step); }, [this] { updateExpEnd(); });

  const int bonus = battle::turnBonus(p.attack_turn);
  if (bonus > 0) {
    p.turn_bonus = bonus;
    // Frames 1 and 2 are the ones lose() shows, so a bonus of 1 turns to frame 3.
    sub_->gotoFrame(bonus + 2);
    sub_->visible = true;
    // Runs in its own slot, beside the filling gauge, and the turn counter changes only once the
    // banner has landed.
    run(subAnim_, tween::serial({tween::fromTo(sub_, 0.2, Props().setScale(3).setAlpha(0),
                                               Props().setScale(1).setAlpha(1), ease::quadOut),
                                 tween::call([this, bonus] { field_.updateTurnNum(bonus); })}));
  }
}

void BattleView::levelUp(int64_t step) {
  // One label a step, each taking the place of the one before: steps come faster than a
  // label flies, and a pile of them reads as nothing.
  if (auto before = levelUpLabel_.lock()) before->removeFromParent();
  auto label = std::make_shared<LevelUp>(cosmetic_);
  label->setPos(levelNum_->x + 30, levelNum_->y - 24);
  level_->addChild(label);
  // Held weakly: a label that has already left the tree is simply not found by the next step.
  levelUpLabel_ = label;
  // Each step adds to the level in the record: from 5, two steps of 1 give 7 while old_level stays
  // 5.
  const int64_t level = player().level + step;
  player().level = level;
  levelNum_->setNum(level);
  // The number jumps to 0.42 * 1.3 = 0.546 in a warm tint and settles back to 0.42. Explicit start
  // values keep a step that cuts into the one before from growing it further.
  run(levelAnim_, tween::fromTo(levelNum_, 0.2, Props().setScale(LEVEL_NUM_SCALE * 1.3).setColor(WARM),
                                Props().setScale(LEVEL_NUM_SCALE).setColor(ColorTransform{}), ease::quadOut));
  sounds_.playSound("se_levelup", 15);
}

// Runs when the experience gauge has finished, so the level read here includes the steps levelUp()
// has added. The level and turn lines appear only when there is something to tell.
void BattleView::updateExpEnd() {
  const Player& p = player();
  const int64_t level = p.level, old = p.old_level, bonus = p.turn_bonus;
  std::string text = "You defeated " + name_ + "!";
  text += "<br>Coins: +" + Num::format(coins_);
  text += "<br>EXP: +" + std::to_string(exp_);
  if (level > old) text += "<br>Level: " + std::to_string(old) + " -> " + std::to_string(level);
  if (bonus > 0) text += "<br>Turns: +" + std::to_string(bonus);
  BoxOptions o;
  o.text = std::move(text);
  o.py = 74;
  o.baseAlpha = 0;
  o.callback = [this] { statusUp(); };
  dialogs_.openTextbox(std::move(o));
  removeMonster();
}

// Drops both the battle's link and the room's. From here on monster_.lock() gives null, which is
// why the message uses name_, coins_ and exp_.
void BattleView::removeMonster() {
  if (auto m = monster_.lock()) m->removeFromParent();
  monster_.reset();
  view_->monster.reset();
}

// The dungeon hears done_ only after the textbox has closed and, if the level rose above
// old_level, after the status screen as well. Both ways call it once.
void BattleView::statusUp() {
  dialogs_.closeTextbox([this] {
    if (player().level > player().old_level) nav_.openStatusUp([this] { done_(); });
    else done_();
  });
}

// ---------------------------------------------------------------- defeat

void BattleView::lose() {
  screen_.clickable(false);
  nav_.noteDefeat(player().attack_inc < 1);
  if (bossRoom_) {
    sounds_.stopSound("bgm_battle");
    sounds_.playSound("me_lose", 60);
    // Frame 2 is the boss room's defeat, frame 1 any other room's.
    sub_->gotoFrame(2);
    telemetry_.trackEvent("dungeon", "bosslose", std::to_string(player().floor) + "F");
  } else {
    sub_->gotoFrame(1);
  }
  anim_.stop();
  cureAnim_.stop();
  _cure_flg = false;
  cureBtn_->color = ColorTransform{};
  result_->visible = true;
  result_->alpha = 1;
  result_->setPos(0, RESULT_Y);
  win_->visible = false;
  lose_->visible = true;
  lose_->alpha = 0;
  sub_->visible = true;
  sub_->alpha = 0;
  sub_->setScale(1);
  // view_ is a bare pointer, but tweens take shared ones.
  auto view = std::static_pointer_cast<Room>(view_->shared_from_this());
  // The banner lands in 0.5 s, the room fades over 1 s, loseEnd() runs with the room out of sight,
  // and done_ follows a second later: 2.5 s in all. The monster is therefore never seen to vanish.
  run(anim_, tween::serial({
                 tween::parallel({
                     tween::to(hpBar_, UI_SEC, Props().setY(HP_Y + HP_AWAY).setAlpha(0), ease::quadIn),
                     tween::to(bars_, UI_SEC, Props().setY(BARS_FIGHT_Y - GONE_RISE).setAlpha(0), ease::quadIn),
                     tween::to(cureBtn_, UI_SEC, Props().setScale(0), ease::backIn),
                     tween::to(cureNum_, UI_SEC, Props().setScale(0).setAlpha(0), ease::quadIn),
                     tween::fromTo(lose_, UI_SEC, Props().setY(-LOSE_DROP).setAlpha(0), Props().setY(0).setAlpha(1),
                                   ease::bounceOut),
                 }),
                 tween::parallel({tween::to(view, 1.0, Props().setAlpha(0), ease::quadIn),
                                  tween::to(sub_, 1.0, Props().setAlpha(1), ease::quadOut)}),
                 tween::call([this] { loseEnd(); }),
                 tween::delay(1.0),
                 tween::call([this] { done_(); }),
             }));
}

void BattleView::loseEnd() {
  // The turns it costs and the room emptied are the dungeon's; the monster goes with what it
  // carried.
  field_.lost();
  removeMonster();
}

// ---------------------------------------------------------------- the end of a battle

std::vector<TweenPtr> BattleView::fadeOut(double seconds) {
  // Nothing plays until the caller runs these tweens, so they can share its own sequence. They
  // leave both panels at alpha 0; hidePanels() then hides them, and reset() brings the alpha back.
  return {tween::to(result_, seconds, Props().setAlpha(0)), tween::to(level_, seconds, Props().setAlpha(0))};
}

void BattleView::hidePanels() {
  for (const NodePtr& n : panels()) n->visible = false;
}

}  // namespace sc
