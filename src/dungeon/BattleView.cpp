// The battle's parts and the fight itself: the stand-by before a monster, the exchanges of
// blows as the rules schedule them, the monster's gauge stack, HP Potions and the shake.
#include "dungeon/BattleView.h"

#include <algorithm>
#include <cmath>

#include "art/BattleArt.h"
#include "art/RoomArt.h"
#include "art/CommonArt.h"
#include "dungeon/Minimap.h"
#include "dungeon/Room.h"
#include "platform/Random.h"
#include "platform/Stage.h"
#include "rules/Items.h"
#include "rules/Status.h"
#include "ui/Screen.h"
#include "widgets/Bar.h"
#include "widgets/BattleEffects.h"
#include "widgets/Monster.h"
#include "widgets/Num.h"

namespace sc {

namespace {

// Resting places on the screen (its centre is the origin, y grows downwards).
// Name and gauges sit above the far wall's torches; under a boss banner they make room.
constexpr double NAME_Y = -342, BOSS_NAME_Y = -298, NAME_TO_BARS = 50;
// The boss banner lands full size at -150, then shrinks to 0.6 on its way up to -378, above the
// name at -298.
constexpr double BOSS_Y = -150, BOSS_UP_Y = -378, BOSS_UP_SCALE = 0.6;
// The monster's name, gauges and boss banner keep to the room left of a full minimap (four
// columns at the top right): centred between the screen's left edge and the map's.
constexpr double HEADER_X = (-320 + Minimap::MAP_RIGHT - 4 * Minimap::CELL) / 2, HEADER_W = 440;
constexpr double NAME_SIZE = 32, NAME_MIN_SIZE = 20;
constexpr double FIGHT_Y = 330, AWAY_Y = 720;
constexpr double HP_X = -40;
constexpr double CURE_X = 252, CURE_Y = 414, CURE_NUM_DX = 38, CURE_NUM_DY = 40;
constexpr double PREEMPTIVE_Y = -110, COMBO_Y = -230;
// Gauges in the stack lie 20 apart at the stand-by and 10 apart once restackBars() has moved them.
// Each place further back loses 0.25 alpha and 0.05 scale.
constexpr double STACK_FALL = 20, STACK_STEP = 10, STACK_FADE = 0.25, STACK_SHRINK = 0.05;
constexpr double DAMAGE_NUM_SCALE = 0.5, CURE_NUM_SCALE = 0.34;

const ColorTransform MONSTER_HIT{1, 0.35, 0.3, 1, 60, 0, 0, 0};
const ColorTransform GLOW{1, 1, 1, 1, 90, 90, 90, 0};
ColorTransform greyed() { return ColorTransform{0.42, 0.42, 0.46, 1, 0, 0, 0, 0}; }

// Gauge i of a monster's stack: further back, fainter and smaller.
Props stackPlace(size_t i, double step) {
  // With a step of 20, gauge 2 sits at y 40 with alpha 0.5 and scale 0.9. From gauge 4 on the
  // alpha is held at 0, so deeper gauges show only as they move forward.
  const double k = double(i);
  return Props().setY(step * k).setAlpha(std::max(0.0, 1 - STACK_FADE * k)).setScale(1 - STACK_SHRINK * k);
}

}  // namespace

// Builds the parts once; the battles that follow only show, hide, place and refill them. Children
// added later are drawn over earlier ones, so the order of the calls matters.
BattleView::BattleView(const Roles& roles)
    : Node("Battle"), screen_(roles.screen), field_(roles.field), sounds_(roles.sounds), dialogs_(roles.dialogs),
      nav_(roles.nav), telemetry_(roles.telemetry), random_(roles.random), cosmetic_(roles.cosmetic) {
  pathless = true;
  nameBand_ = addChild(art::buildNameBand());
  nameField_ = std::make_shared<Text>("NameField");
  nameField_->mouseEnabled = false;
  nameField_->setWidth(HEADER_W);
  addChild(nameField_);

  bars_ = addChild(std::make_shared<Node>("Bars"));
  bars_->mouseEnabled = bars_->mouseChildren = false;
  bossBanner_ = addChild(art::buildBossBanner());
  bossBanner_->name = "Boss";

  hpBar_ = std::make_shared<Bar>(sounds_, cosmetic_, Bar::TYPE_PLAYER, BattleConstants::GAUGE_CAPACITY, "HpBar");
  addChild(hpBar_);
  cureBtn_ = addChild(art::buildCureBtn());
  cureBtn_->on(PointerType::Tap, [this](const PointerEvent&) { cureClicked(); }).keep();
  cureNum_ = std::make_shared<Num>(1, Num::ALIGN_CENTER, "cureNum");
  cureNum_->setScale(CURE_NUM_SCALE);
  // The count overlaps the potion button, so it takes no input of its own that would keep a tap
  // from the button.
  cureNum_->mouseEnabled = cureNum_->mouseChildren = false;
  addChild(cureNum_);

  level_ = addChild(std::make_shared<Node>("Level"));
  level_->mouseEnabled = level_->mouseChildren = false;
  level_->addChild(art::buildLevelPanel());
  levelNum_ = std::make_shared<Num>(1, Num::ALIGN_LEFT, "levelNum");
  levelNum_->setScale(LEVEL_NUM_SCALE);
  levelNum_->setPos(-132, art::LEVEL_ROW_Y);
  level_->addChild(levelNum_);
  expBar_ = std::make_shared<Bar>(sounds_, cosmetic_, Bar::TYPE_EXP, BattleConstants::GAUGE_CAPACITY, "ExpBar");
  expBar_->setPos(0, art::EXP_GAUGE_Y);
  level_->addChild(expBar_);

  result_ = addChild(art::buildResultBanners());
  // The three banners are children of result_: their positions are relative to it, and fading or
  // hiding it takes them along.
  win_ = result_->child("Win");
  lose_ = result_->child("Lose");
  sub_ = std::static_pointer_cast<Clip>(result_->child("Sub"));

  fightBtn_ = addChild(art::buildFightBtn());
  fightBtn_->on(PointerType::Tap, [this](const PointerEvent&) { battleStart(); }).keep();
  // Slashes, bursts, banners and damage figures, over the battle's parts.
  fx_ = addChild(std::make_shared<Node>("Fx"));
  fx_->mouseEnabled = fx_->mouseChildren = false;
}

// The fight button and fx_ are left out: reset() treats them separately, and hidePanels() does not
// touch them.
std::array<NodePtr, 9> BattleView::panels() const {
  return {nameBand_, nameField_, bars_, bossBanner_, hpBar_, cureBtn_, cureNum_, level_, result_};
}

void BattleView::stop() {
  // The other three slots, barsAnim_, levelAnim_ and subAnim_, are stopped in reset().
  for (Anim* a : {&anim_, &shakeAnim_, &cureAnim_}) a->stop();
}

void BattleView::reset(const Player& player) {
  // With fighting_ false, a gauge or slash callback that still arrives returns without starting
  // another exchange.
  standby_ = fighting_ = false;
  monster_.reset();
  for (Anim* a : {&barsAnim_, &levelAnim_, &subAnim_}) a->stop();
  fx_->removeChildren();
  bars_->removeChildren();
  stack_.clear();
  _cure_flg = false;
  // Alpha goes back to 1 because fades leave panels at 0; a part shown later without setting its
  // alpha would stay invisible.
  for (const NodePtr& n : panels()) {
    n->visible = false;
    n->alpha = 1;
  }
  fightBtn_->setPos(0, AWAY_Y);
  fightBtn_->visible = false;
  levelNum_->setNum(player.level);
  levelNum_->setScale(LEVEL_NUM_SCALE);
  levelNum_->color = ColorTransform{};
  expBar_->resetExp(player.exp, player.level);
}

// Tests the stand-by and the screen's input before calling battleStart(), which tests them again
// because taps go there directly.
bool BattleView::fight() {
  if (!standby_ || !screen_.isClickable()) return false;
  battleStart();
  return true;
}

Point BattleView::monsterCentre() const {
  auto m = monster_.lock();
  // Without a monster or its figure, effects still need a place: a fixed point in the middle of
  // the room, about where one would stand.
  if (!m || !m->figure()) return {0, art::dungeon::ROOM_Y + art::dungeon::STAND - 160};
  const double h = double(m->figure()->canvas->height) * m->figure()->scaleY;
  // The point lies 0.45 of the drawn height above the monster's origin, shifted by param.py: a
  // figure 400 high at scale 1 gives -180 + py. It passes through global coordinates because the
  // monster and the effects have different parents.
  Point g = m->localToGlobal(0, -0.45 * h + double(m->param.py));
  return globalToLocal(g.x, g.y);
}

// ---------------------------------------------------------------- stand-by and start

void BattleView::standby(Player& player, Room& view, Monster& monster, bool bossRoom, Callback done) {
  // The record and the room are kept as bare pointers, so both must outlive the battle up to
  // `done`. The monster is held weakly, and its users check that it is still there.
  player_ = &player;
  view_ = &view;
  done_ = std::move(done);
  monster_ = std::static_pointer_cast<Monster>(monster.shared_from_this());
  bossRoom_ = bossRoom;
  // Stays false through the entrance, so neither a tap nor fight() can begin before the last step
  // below sets it.
  standby_ = fighting_ = false;
  name_ = monster.param.name;
  _cure_flg = false;

  // The monster's HP as a stack of gauges, the front one drawn last.
  bars_->removeChildren();
  stack_.clear();
  // Chunk 0 is the front gauge, the one struck first. Adding the bars to the parent in reverse
  // puts it on top.
  const auto chunks = battle::gaugeStack(monster.param.hp);
  for (size_t i = 0; i < chunks.size(); ++i) {
    auto bar = std::make_shared<Bar>(sounds_, cosmetic_, Bar::TYPE_ENEMY, BattleConstants::GAUGE_CAPACITY, "Bar" + std::to_string(i));
    bar->reset(chunks[i]);
    stackPlace(i, STACK_FALL).apply(*bar);
    stack_.push_back(bar);
  }
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) bars_->addChild(*it);
  const double nameY = bossRoom_ ? BOSS_NAME_Y : NAME_Y;
  bars_->setPos(HEADER_X, nameY + NAME_TO_BARS);
  nameField_->setText(name_);
  // A long name with a high level ("... Lv.999998") steps down in size rather than wrap.
  for (double size = NAME_SIZE; size >= NAME_MIN_SIZE; size -= 2) {
    nameField_->setFormat(size, art::theme::INK, Text::Align::Center, true);
    if (nameField_->numLines() <= 1) break;
  }
  // Placed after the loop, since the text's height depends on the size chosen there.
  nameField_->setPos(HEADER_X - nameField_->width() / 2, nameY - nameField_->textHeight() / 2);
  nameBand_->setPos(HEADER_X, nameY + NAME_TO_BARS / 2 + 6);
  nameBand_->scaleX = HEADER_W / 640;
  for (const NodePtr& n : {nameBand_, NodePtr(nameField_), bars_}) {
    n->visible = true;
    n->alpha = 0;
  }
  fightBtn_->visible = true;
  fightBtn_->setPos(0, AWAY_Y);

  std::vector<TweenPtr> steps;
  // The menus' tweens join the same parallel group, so menusGone() below runs only when they and
  // the battle's own parts have arrived.
  std::vector<TweenPtr> together = field_.menusAway(UI_SEC);
  for (TweenPtr t : {tween::to(nameBand_, UI_SEC, Props().setAlpha(1)), tween::to(nameField_, UI_SEC, Props().setAlpha(1)),
                     tween::to(bars_, UI_SEC, Props().setAlpha(1)),
                     tween::fromTo(fightBtn_, UI_SEC, Props().setY(AWAY_Y), Props().setY(FIGHT_Y), ease::backOut)})
    together.push_back(std::move(t));
  bossBanner_->visible = bossRoom_;
  // A boss adds 0.2 s of landing and 0.5 s of rest before the shared step; in other rooms that
  // step comes first.
  if (bossRoom_) {
    // The banner lands over the room first, then makes way for the name.
    bossBanner_->setPos(0, BOSS_Y);
    steps.push_back(tween::fromTo(bossBanner_, 0.2, Props().setScale(3).setAlpha(0), Props().setScale(1).setAlpha(1),
                                  ease::quadOut));
    steps.push_back(tween::delay(0.5));
    together.push_back(
        tween::to(bossBanner_, 0.3, Props().setPos(HEADER_X, BOSS_UP_Y).setScale(BOSS_UP_SCALE), ease::quadInOut));
  }
  steps.push_back(tween::parallel(std::move(together)));
  steps.push_back(tween::call([this] {
    field_.menusGone();
    standby_ = true;
    // Room views take no taps but this one, so the monster can be tapped to fight.
    if (auto m = monster_.lock()) {
      view_->mouseChildren = true;
      m->mouseEnabled = true;
      // Clears earlier handlers before adding this one, so a tap does nothing but start the fight.
      m->offAll();
      m->on(PointerType::Tap, [this](const PointerEvent&) { battleStart(); }).keep();
    }
    screen_.clickable(true);
  }));
  run(anim_, tween::serial(std::move(steps)));
}

// Reached from the fight button, the monster and fight(). Clearing standby_ at once makes a second
// call return. The screen stays clickable afterwards, because the potion button needs taps during
// the fight.
void BattleView::battleStart() {
  auto m = monster_.lock();
  if (!standby_ || !screen_.isClickable() || !m) return;
  standby_ = false;
  fighting_ = true;
  anim_.stop();
  // The hero enters each battle with a gauge filled from the Hp stat; what the last battle left in
  // it does not carry over.
  hpBar_->reset(int64_t(getRealNum(player(), Stat::Hp)));
  hpBar_->setPos(HP_X, HP_Y);
  hpBar_->visible = true;
  hpBar_->alpha = 0;

  std::vector<TweenPtr> together = {
      tween::to(fightBtn_, UI_SEC, Props().setY(AWAY_Y), ease::backIn),
      tween::to(nameField_, UI_SEC, Props().setAlpha(0)),
      tween::to(nameBand_, UI_SEC, Props().setAlpha(0)),
      tween::to(bars_, UI_SEC, Props().setY(BARS_FIGHT_Y), ease::quadInOut),
      tween::to(hpBar_, UI_SEC, Props().setAlpha(1)),
  };
  if (bossBanner_->visible) together.push_back(tween::to(bossBanner_, UI_SEC, Props().setAlpha(0)));
  // Until the record's floor_max passes FLOOR_SEP the potion button is not shown, and the fight
  // runs without it.
  if (player().floor_max > FLOOR_SEP) {
    _cure_flg = false;
    for (const NodePtr& n : {cureBtn_, NodePtr(cureNum_)}) {
      n->visible = true;
      n->alpha = 1;
      n->setScale(0);
    }
    cureBtn_->setPos(CURE_X, CURE_Y);
    cureBtn_->color = ColorTransform{};
    cureNum_->setPos(CURE_X + CURE_NUM_DX, CURE_Y + CURE_NUM_DY);
    together.push_back(tween::to(cureBtn_, UI_SEC, Props().setScale(1), ease::backOut));
    together.push_back(tween::to(cureNum_, UI_SEC, Props().setScale(CURE_NUM_SCALE), ease::backOut));
    // Without a callback this drinks nothing: it only sets the count and greys the button when
    // there are no potions.
    updateCure();
  }
  // The monster is fought now, not tapped.
  view_->mouseChildren = false;
  m->offAll();

  // The rules set up charge_ and the monster before the first exchange, which reads both. The
  // result decides whether the preemptive banner shows.
  if (battle::start(player(), charge_, m->param, random_)) {
    auto banner = std::make_shared<Preemptive>();
    banner->setPos(0, PREEMPTIVE_Y);
    fx_->addChild(banner);
    banner->init();
  }
  sounds_.playSound("se_yes", 50);
  // The first exchange waits for the panels to settle; after it, the gauges' callbacks keep the
  // fight going.
  run(anim_, tween::serial({tween::parallel(std::move(together)), tween::call([this] { battleAttack(); })}));
}

// ---------------------------------------------------------------- exchanges

void BattleView::battleAttack() {
  auto m = monster_.lock();
  if (!fighting_ || !m) return;
  if (_cure_flg) {
    // The potion asked for is drunk first; it costs no exchange.
    cureAnim_.stop();
    // The pulse may have been stopped halfway, so scale and colour are put back by hand.
    cureBtn_->setScale(1);
    cureBtn_->color = ColorTransform{};
    // The flag must be cleared before battleAttack() is called again, or the same request would
    // drink another potion. The input that cureClicked() switched off comes back here too.
    updateCure([this] {
      _cure_flg = false;
      screen_.clickable(true);
      battleAttack();
    });
    return;
  }
  const battle::Strike s = battle::exchange(player(), charge_, m->param, random_);
  if (s.hero) heroStrikes(s.hits, s.damage);
  else monsterStrikes(s.damage);
}

void BattleView::heroStrikes(int hits, int64_t damage) {
  const Point c = monsterCentre();
  auto slash = std::make_shared<Attack>(sounds_, cosmetic_, hits);
  slash->setPos(c.x, c.y);
  fx_->addChild(slash);
  if (hits > 1) {
    auto combo = std::make_shared<Combo>(hits);
    combo->setPos(0, COMBO_Y);
    fx_->addChild(combo);
    combo->init();
  }
  slash->init([this, hits, damage] {
    // The slash takes time to land, and the battle may have been reset meanwhile.
    if (!fighting_) return;
    sounds_.playSound(hits > 1 ? "se_hit3" : "se_hit1", hits > 1 ? 40 : 60);
    // Measured again, as the figure may have moved since the slash began.
    const Point at = monsterCentre();
    auto burst = std::make_shared<Damage>(cosmetic_);
    burst->setPos(at.x, at.y);
    fx_->addChild(burst);
    burst->init();
    if (auto m = monster_.lock()) m->damage();
    // With no gauges left, 0 sends playerAttacked() straight to the monster's defeat, so the fight
    // cannot stall.
    if (stack_.empty()) {
      playerAttacked(0);
    } else {
      stack_.front()->damage(damage, [this](int64_t left) { playerAttacked(left); });
    }
    floatNumber({at.x + 84, at.y - 70}, damage, art::theme::goldTint());
  });
}

// The monster's blow lands at once on the hero's gauge, with no slash to wait for. The gauge's
// callback then decides in monsterAttacked() whether the fight goes on.
void BattleView::monsterStrikes(int64_t damage) {
  if (auto m = monster_.lock()) m->attack();
  auto burst = std::make_shared<Damage>(cosmetic_);
  burst->setScale(2);
  burst->setPos(hpBar_->x, hpBar_->y);
  fx_->addChild(burst);
  burst->init();
  shake();
  hpBar_->damage(damage, [this](int64_t r) { monsterAttacked(r); });
  sounds_.playSound("se_hit2", 60);
  floatNumber({hpBar_->x + 60, hpBar_->y - 50}, damage, MONSTER_HIT);
}

void BattleView::floatNumber(Point at, int64_t num, const ColorTransform& tint) {
  auto n = std::make_shared<Num>(1, Num::ALIGN_CENTER, "DamageNum");
  n->setScale(DAMAGE_NUM_SCALE);
  n->setPos(at.x, at.y);
  n->color = tint;
  fx_->addChild(n);
  n->setNum(num, true);
}

// Called after the front gauge has left the list. The next one becomes "Bar0" and moves to y 0 at
// full alpha and size, so a gauge's name always tells its present place.
void BattleView::restackBars() {
  std::vector<TweenPtr> moves;
  for (size_t i = 0; i < stack_.size(); ++i) {
    stack_[i]->name = "Bar" + std::to_string(i);
    moves.push_back(tween::to(stack_[i], 0.3, stackPlace(i, STACK_STEP), ease::quadOut));
  }
  if (!moves.empty()) run(barsAnim_, tween::parallel(std::move(moves)));
}

// A negative `left` means the front gauge still holds; 0 or more means it is empty, with that much
// damage to carry on. With gauges of 100 and 40, a blow of 130 empties the first, passes 30 to the
// second and, as that one holds, leads to the next exchange.
void BattleView::playerAttacked(int64_t left) {
  if (!fighting_) return;
  if (left < 0) {
    battleAttack();
    return;
  }
  // The front gauge is empty: it floats off and the rest move up.
  if (!stack_.empty()) {
    auto gone = stack_.front();
    stack_.erase(stack_.begin());
    // Renamed so that it does not share "Bar0" with its successor while it floats off. It runs its
    // own tween because restackBars() uses barsAnim_ for the rest.
    gone->name = "Emptied";
    gone->run(tween::serial({tween::to(gone, 0.3, Props().setY(gone->y - GONE_RISE).setAlpha(0), ease::quadOut),
                             tween::remove(gone)}));
    restackBars();
  }
  if (!stack_.empty()) {
    // Damage left over goes through this method again and may empty several gauges in one blow. At
    // exactly 0 the next gauge is untouched and the fight goes on.
    if (left > 0) stack_.front()->damage(left, [this](int64_t l) { playerAttacked(l); });
    else battleAttack();
    return;
  }
  // The monster is beaten.
  fighting_ = false;
  screen_.clickable(false);
  auto m = monster_.lock();
  sounds_.playSound(bossRoom_ ? "se_dead_boss" : "se_dead_normal", 40);
  // Victory waits for the figure's death to play; without a figure it follows at once, so the
  // battle still reaches its end.
  if (m) m->dead([this] { win(); }, bossRoom_ ? 3 : 1);
  else win();
}

// The hero has a single gauge, so nothing carries over: a negative result means he still stands, 0
// or more that he has fallen.
void BattleView::monsterAttacked(int64_t result) {
  if (!fighting_) return;
  if (result < 0) {
    battleAttack();
    return;
  }
  fighting_ = false;
  lose();
}

void BattleView::shake() {
  // Drawn from cosmetic_, so a shake does not advance the generator the rules draw from. The
  // screen starts up to 20 to either side and 20 to 40 down, then springs back to the origin.
  Random& r = cosmetic_;
  const double dx = r.random() * 40 - 20, dy = 20 + r.random() * 20;
  run(shakeAnim_, tween::fromTo(screen_.shared_from_this(), 0.6, Props().setPos(dx, dy), Props().setPos(0, 0),
                                ease::elasticOut));
}

// ---------------------------------------------------------------- potions

void BattleView::cureClicked() {
  // Only records the wish: battleAttack() serves it before the next exchange, so the drink never
  // overlaps a blow still being played. Input stays off until then, and the flag refuses a second
  // request.
  if (!fighting_ || _cure_flg || !screen_.isClickable()) return;
  screen_.clickable(false);
  _cure_flg = true;
  // Loops until cureAnim_ is stopped, by battleAttack(), win(), lose() or stop().
  run(cureAnim_, tween::loop(tween::serial({
                     tween::to(cureBtn_, 0.1, Props().setScale(1.1).setColor(GLOW), ease::quadOut),
                     tween::to(cureBtn_, 0.1, Props().setScale(1).setColor(ColorTransform{}), ease::quadIn),
                 })));
  sounds_.playSound("se_click", 50);
}

void BattleView::updateCure(Callback callback) {
  ItemEntries& items = player().item;
  // Counts entries, not a quantity: three potions are three entries with DRINK_ID.
  auto potions = [&items] {
    int64_t n = 0;
    for (const ItemEntry& e : items)
      if (e.id == DRINK_ID) ++n;
    return n;
  };
  auto show = [this, potions] {
    const int64_t n = potions();
    cureNum_->setNum(n);
    std::weak_ptr<Node> weak = weak_from_this();
    // The button's state is set a frame later, with the count taken now. The weak pointer guards
    // against the view being gone by then, since the lambda uses `this`.
    nextFrame([this, weak, n] {
      if (!weak.lock()) return;
      const bool any = n > 0;
      cureBtn_->mouseEnabled = cureBtn_->mouseChildren = any;
      cureBtn_->color = any ? ColorTransform{} : greyed();
      cureNum_->color = any ? ColorTransform{} : greyed();
    });
  };
  // A caller with a callback is waiting to resume the fight, so it is called even when there is no
  // potion to drink.
  if (!callback || potions() == 0) {
    show();
    if (callback) callback();
    return;
  }
  // The potion nearest the end of the list goes first.
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i].id == DRINK_ID) {
      items.erase(items.begin() + ptrdiff_t(i));
      break;
    }
  }
  // Comes after the erase, so the dungeon's count and the one on the button both leave out the
  // potion just drunk.
  field_.updateItemNum();
  show();
  // The callback goes to the gauge, so the next exchange waits for the refill to finish.
  hpBar_->cure(int64_t(getRealNum(player(), Stat::Hp)), std::move(callback));
}

}  // namespace sc
