// The battle's side of the dungeon screen: the stand-by before a monster, the exchanges of
// blows as the rules schedule them, HP Potions, and what follows a victory or a defeat.
#include <algorithm>
#include <cmath>

#include "art/PartBattle.h"
#include "art/PartDungeon.h"
#include "art/Parts.h"
#include "dungeon/Dungeon.h"
#include "dungeon/Minimap.h"
#include "dungeon/Room.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "rules/Battle.h"
#include "rules/Items.h"
#include "rules/Status.h"
#include "widgets/Bar.h"
#include "widgets/BattleEffects.h"
#include "widgets/Monster.h"
#include "widgets/Num.h"

namespace sc {

namespace {

// Resting places on the screen (its centre is the origin, y grows downwards).
// Name and gauges sit above the far wall's torches; under a boss banner they make room.
constexpr double NAME_Y = -342, BOSS_NAME_Y = -298, NAME_TO_BARS = 50, BARS_FIGHT_Y = -396;
constexpr double BOSS_Y = -150, BOSS_UP_Y = -378, BOSS_UP_SCALE = 0.6;
// The monster's name, gauges and boss banner keep to the room left of a full minimap (four
// columns at the top right): centred between the screen's left edge and the map's.
constexpr double HEADER_X = (-320 + Minimap::MAP_RIGHT - 4 * Minimap::CELL) / 2, HEADER_W = 440;
// battleStandby starts a name at the larger size and goes down in steps of 2 until it fits on one
// line or the smaller size is reached.
constexpr double NAME_SIZE = 32, NAME_MIN_SIZE = 20;
// The fight button waits at AWAY_Y while it is not offered and slides between there and FIGHT_Y.
constexpr double FIGHT_Y = 330, AWAY_Y = 720, MENU_AWAY = 220;
// The hero's gauge leaves downwards by HP_AWAY when the battle ends, to y = 560.
constexpr double HP_X = -40, HP_Y = 420, HP_AWAY = 140;
constexpr double CURE_X = 252, CURE_Y = 414, CURE_NUM_DX = 38, CURE_NUM_DY = 40;
// The level panel starts LEVEL_RISE below its place and rises from 490 to 410.
constexpr double LEVEL_Y = 410, LEVEL_RISE = 80;
constexpr double RESULT_Y = -236, LOSE_DROP = 260;
constexpr double PREEMPTIVE_Y = -110, COMBO_Y = -230;
// Gauges are spaced by STACK_FALL when the battle is set up and by the tighter STACK_STEP once one
// has been emptied. FADE and SHRINK apply per place in the stack.
constexpr double STACK_FALL = 20, STACK_STEP = 10, STACK_FADE = 0.25, STACK_SHRINK = 0.05, GONE_RISE = 20;
constexpr double DAMAGE_NUM_SCALE = 0.5, LEVEL_NUM_SCALE = 0.42;
constexpr double UI_SEC = 0.5;

const ColorTransform MONSTER_HIT{1, 0.35, 0.3, 1, 60, 0, 0, 0};
const ColorTransform WARM{1, 1, 1, 1, 120, 60, 0, 0};
const ColorTransform GLOW{1, 1, 1, 1, 90, 90, 90, 0};
ColorTransform greyed() { return ColorTransform{0.42, 0.42, 0.46, 1, 0, 0, 0, 0}; }

// Gauge i of a monster's stack: further back, fainter and smaller.
Props stackPlace(size_t i, double step) {
  // With a step of 20, gauge 2 stands at y 40, half transparent, at scale 0.9. Alpha is held at 0
  // from gauge 4 on, so deeper gauges stay unseen until those before them are gone.
  const double k = double(i);
  return Props().setY(step * k).setAlpha(std::max(0.0, 1 - STACK_FADE * k)).setScale(1 - STACK_SHRINK * k);
}

}  // namespace

// What the battle draws and remembers between its steps. buildBattle makes the parts once,
// resetBattle brings them to rest, and the steps pass data through these fields because they run
// from animation callbacks, long after the call that started them has returned.
struct Dungeon::BattleParts {
  NodePtr nameBand, bossBanner, fightBtn, cureBtn, bars, level, result, win, lose, fx;
  std::shared_ptr<Text> nameField;
  // A clip whose frame picks the line under the result: 1 for an ordinary defeat, 2 for a boss
  // defeat, and the turn bonus plus 2 after a victory.
  std::shared_ptr<Clip> sub;
  std::shared_ptr<Bar> hpBar, expBar;
  std::shared_ptr<Num> levelNum, cureNum;
  std::vector<std::shared_ptr<Bar>> stack;  // the monster's gauges, front first
  // Held weakly, since the room view owns the monster; each step has to lock it and cope with its
  // absence.
  std::weak_ptr<Monster> monster;
  std::weak_ptr<Node> levelUpLabel;  // the last step's, still flying
  // Carried from battle::start through every exchange of the same battle.
  battle::Charge charge;
  // What the battle shows over the room, hidden between battles.
  std::array<NodePtr, 9> panels() const {
    // The fight button and the effects layer are left out: the button is parked off its place
    // instead, and the layer is emptied.
    return {nameBand, nameField, bars, bossBanner, hpBar, cureBtn, cureNum, level, result};
  }
  // The phases of a battle. standby waits for the player to start, fighting lets the exchanges
  // run, and the two are not true together. Delayed callbacks test fighting first and stop if it
  // has been cleared.
  bool bossRoom = false, standby = false, fighting = false;
  // What the victory message tells, kept once the figure is gone.
  std::string name;
  // Set in win and read by the experience step and the victory message.
  int64_t coins = 0, exp = 0;
  Anim barsAnim, levelAnim, subAnim;
};

// Defined here, where BattleParts is a complete type, so code that merely holds the pointer can do
// with its declaration.
void Dungeon::BattleDeleter::operator()(BattleParts* p) const { delete p; }

void Dungeon::buildBattle() {
  // The parts are added once in drawing order. They are placed and shown later, by the steps that
  // need them.
  battle_.reset(new BattleParts);
  BattleParts& b = *battle_;
  b.nameBand = addChild(art::buildNameBand());
  b.nameField = std::make_shared<Text>("NameField");
  b.nameField->mouseEnabled = false;
  b.nameField->setWidth(HEADER_W);
  addChild(b.nameField);

  b.bars = addChild(std::make_shared<Node>("Bars"));
  // Drawn over the room, the gauges must not catch the taps meant for what lies below.
  b.bars->mouseEnabled = b.bars->mouseChildren = false;
  b.bossBanner = addChild(art::buildPartBoss());
  b.bossBanner->name = "Boss";

  b.hpBar = std::make_shared<Bar>(sounds_, cosmetic_, Bar::TYPE_PLAYER, BattleConstants::GAUGE_CAPACITY, "HpBar");
  addChild(b.hpBar);
  b.cureBtn = addChild(art::buildCureBtn());
  b.cureBtn->on(PointerType::Tap, [this](const PointerEvent&) { cureClicked(); }).keep();
  b.cureNum = std::make_shared<Num>(1, Num::ALIGN_CENTER, "cureNum");
  b.cureNum->setScale(0.34);
  // The count overlaps the potion button, so it lets taps through to it.
  b.cureNum->mouseEnabled = b.cureNum->mouseChildren = false;
  addChild(b.cureNum);

  b.level = addChild(std::make_shared<Node>("Level"));
  b.level->mouseEnabled = b.level->mouseChildren = false;
  b.level->addChild(art::buildPartLevel());
  b.levelNum = std::make_shared<Num>(1, Num::ALIGN_LEFT, "levelNum");
  b.levelNum->setScale(LEVEL_NUM_SCALE);
  b.levelNum->setPos(-132, art::LEVEL_ROW_Y);
  b.level->addChild(b.levelNum);
  b.expBar = std::make_shared<Bar>(sounds_, cosmetic_, Bar::TYPE_EXP, BattleConstants::GAUGE_CAPACITY, "ExpBar");
  b.expBar->setPos(0, art::EXP_GAUGE_Y);
  // As a child of the panel, the experience gauge moves and fades with it and needs no animation
  // of its own.
  b.level->addChild(b.expBar);

  b.result = addChild(art::buildPartResult());
  // These are looked up by name in the result part. The cast for Sub is unchecked, so that child
  // has to be a Clip.
  b.win = b.result->child("Win");
  b.lose = b.result->child("Lose");
  b.sub = std::static_pointer_cast<Clip>(b.result->child("Sub"));

  b.fightBtn = addChild(art::buildFightBtn());
  b.fightBtn->on(PointerType::Tap, [this](const PointerEvent&) { battleStart(); }).keep();
  // Slashes, bursts, banners and damage figures, over the battle's parts.
  b.fx = addChild(std::make_shared<Node>("Fx"));
  b.fx->mouseEnabled = b.fx->mouseChildren = false;
}

void Dungeon::resetBattle() {
  BattleParts& b = *battle_;
  // Both phases are cleared before anything else, so a callback still on its way from the last
  // battle finds nothing to continue.
  b.standby = b.fighting = false;
  b.monster.reset();
  for (Anim* a : {&b.barsAnim, &b.levelAnim, &b.subAnim}) a->stop();
  b.fx->removeChildren();
  // The gauges are held by the display node and by the stack, so both are emptied.
  b.bars->removeChildren();
  b.stack.clear();
  _cure_flg = false;
  setPos(0, 0);  // a shake cut short
  for (auto& v : room) v->mouseChildren = false;
  // Alpha goes back to 1 because the last battle's fades may have left a panel transparent, and
  // not every step that shows one sets it.
  for (const NodePtr& n : b.panels()) {
    n->visible = false;
    n->alpha = 1;
  }
  b.fightBtn->setPos(0, AWAY_Y);
  b.fightBtn->visible = false;
  // A record without a level counts as level 1, here and in the other steps.
  b.levelNum->setNum(getInt(player(), "level", 1));
  b.levelNum->setScale(LEVEL_NUM_SCALE);
  b.levelNum->color = ColorTransform{};
  b.expBar->resetExp(getInt(player(), "exp"), getInt(player(), "level", 1));
}

bool Dungeon::battleDefaultAction() {
  // Returns false when no monster is waiting, so the caller can try another use for the same key.
  if (!battle_->standby || !isClickable()) return false;
  battleStart();
  return true;
}

bool Dungeon::battleRefusesMove(int dir) {
  // No way out but through the monster: the room jolts as against a wall.
  if (!battle_->standby || !isClickable()) return false;
  clickable(false);
  jolt(dir, GATE_TYPE_WALL);
  return true;
}

Point Dungeon::monsterCentre() const {
  auto m = battle_->monster.lock();
  // Without a figure to measure, effects aim at a fixed point above the room's standing line.
  if (!m || !m->figure()) return {0, art::dungeon::ROOM_Y + art::dungeon::STAND - 160};
  // The point lies 45% of the drawn height above the monster's origin, shifted by its own py. A
  // canvas 400 high at scale 0.5 gives 200, so 90 up. It goes through global coordinates because
  // the monster sits inside the room view, which has a place of its own.
  const double h = double(m->figure()->canvas->height) * m->figure()->scaleY;
  Point g = m->localToGlobal(0, -0.45 * h + double(m->param.py));
  return globalToLocal(g.x, g.y);
}

// ---------------------------------------------------------------- stand-by and start

void Dungeon::battleStandby(Monster& monster) {
  // Walking is switched off until battleEnd, and a flick already begun is dropped. The monster's
  // data is copied or linked first, then the panels are laid out transparent, and a timeline
  // brings them in.
  flickSurface(false);
  // Stays at -1 unless win finds a closed door, so battleEnd opens nothing after a defeat or an
  // ordinary fight.
  _boss_gate = -1;
  interfaceAnim.stop();
  BattleParts& b = *battle_;
  b.monster = std::static_pointer_cast<Monster>(monster.shared_from_this());
  b.bossRoom = currentInfo().type == TYPE_BOSS;
  b.standby = b.fighting = false;
  b.name = monster.param.name;
  _cure_flg = false;

  // The monster's HP as a stack of gauges, the front one drawn last.
  b.bars->removeChildren();
  b.stack.clear();
  // The HP is split into gauges, the first chunk being the one that takes the first blow.
  const auto chunks = battle::gaugeStack(monster.param.hp);
  for (size_t i = 0; i < chunks.size(); ++i) {
    auto bar = std::make_shared<Bar>(sounds_, cosmetic_, Bar::TYPE_ENEMY, BattleConstants::GAUGE_CAPACITY, "Bar" + std::to_string(i));
    bar->reset(chunks[i]);
    // Set directly rather than animated, as the whole stack fades in as one.
    stackPlace(i, STACK_FALL).apply(*bar);
    b.stack.push_back(bar);
  }
  // Children added later lie on top, so three gauges go in as 2, 1, 0.
  for (auto it = b.stack.rbegin(); it != b.stack.rend(); ++it) b.bars->addChild(*it);
  const double nameY = b.bossRoom ? BOSS_NAME_Y : NAME_Y;
  b.bars->setPos(HEADER_X, nameY + NAME_TO_BARS);
  b.nameField->setText(b.name);
  // A long name with a high level ("... Lv.999998") steps down in size rather than wrap.
  for (double size = NAME_SIZE; size >= NAME_MIN_SIZE; size -= 2) {
    b.nameField->setFormat(size, art::theme::INK, Text::Align::Center, true);
    if (b.nameField->numLines() <= 1) break;
  }
  // Width and height are read after the size is settled, otherwise the centring would be off.
  b.nameField->setPos(HEADER_X - b.nameField->width() / 2, nameY - b.nameField->textHeight() / 2);
  b.nameBand->setPos(HEADER_X, nameY + NAME_TO_BARS / 2 + 6);
  b.nameBand->scaleX = HEADER_W / 640;
  for (const NodePtr& n : {b.nameBand, NodePtr(b.nameField), b.bars}) {
    n->visible = true;
    n->alpha = 0;
  }
  b.fightBtn->visible = true;
  // The button is visible from the start but below its place; the tween brings it up.
  b.fightBtn->setPos(0, AWAY_Y);

  std::vector<TweenPtr> steps;
  // These run side by side as the last animated step. A boss room puts its banner in front of
  // them, so standing by takes 0.2 + 0.5 + 0.5 = 1.2 s there and 0.5 s elsewhere.
  std::vector<TweenPtr> together = {
      tween::to(hud.itemBtn, UI_SEC, Props().setY(ITEM_BTN_POS.y + MENU_AWAY), ease::quadIn),
      tween::to(hud.itemNum, UI_SEC, Props().setY(ITEM_NUM_POS.y + MENU_AWAY), ease::quadIn),
      tween::to(hud.settingBtn, UI_SEC, Props().setY(SETTING_BTN_POS.y + MENU_AWAY), ease::quadIn),
      tween::to(hud.floorNum, UI_SEC, Props().setY(FLOOR_POS.y - MENU_AWAY), ease::quadIn),
      tween::to(b.nameBand, UI_SEC, Props().setAlpha(1)),
      tween::to(b.nameField, UI_SEC, Props().setAlpha(1)),
      tween::to(b.bars, UI_SEC, Props().setAlpha(1)),
      tween::fromTo(b.fightBtn, UI_SEC, Props().setY(AWAY_Y), Props().setY(FIGHT_Y), ease::backOut),
  };
  b.bossBanner->visible = b.bossRoom;
  if (b.bossRoom) {
    // The banner lands over the room first, then makes way for the name.
    b.bossBanner->setPos(0, BOSS_Y);
    steps.push_back(tween::fromTo(b.bossBanner, 0.2, Props().setScale(3).setAlpha(0), Props().setScale(1).setAlpha(1),
                                  ease::quadOut));
    steps.push_back(tween::delay(0.5));
    together.push_back(
        tween::to(b.bossBanner, 0.3, Props().setPos(HEADER_X, BOSS_UP_Y).setScale(BOSS_UP_SCALE), ease::quadInOut));
  }
  steps.push_back(tween::parallel(std::move(together)));
  steps.push_back(tween::call([this] {
    BattleParts& bp = *battle_;
    // Off the screen the menus take no taps either.
    hud.itemBtn->visible = hud.settingBtn->visible = false;
    // Set at the very end together with clickable(true), so a tap during the entrance cannot start
    // the fight while parts are still moving.
    bp.standby = true;
    // Room views take no taps but this one, so the monster can be tapped to fight.
    if (auto m = bp.monster.lock()) {
      currentView().mouseChildren = true;
      m->mouseEnabled = true;
      // Earlier handlers are dropped first, or a monster met again would call battleStart more
      // than once for a tap.
      m->offAll();
      m->on(PointerType::Tap, [this](const PointerEvent&) { battleStart(); }).keep();
    }
    clickable(true);
  }));
  animate(interfaceAnim, tween::serial(std::move(steps)));
}

void Dungeon::battleStart() {
  BattleParts& b = *battle_;
  auto m = b.monster.lock();
  // Reached from the fight button, a tap on the monster and the default action. Clearing standby
  // below makes the first of them win; input itself stays on, since the potion button needs it
  // during the fight.
  if (!b.standby || !isClickable() || !m) return;
  b.standby = false;
  b.fighting = true;
  interfaceAnim.stop();
  // The gauge is filled from the player's record, so damage taken in earlier fights shows from the
  // start.
  b.hpBar->reset(int64_t(getRealNum(player(), "hp")));
  b.hpBar->setPos(HP_X, HP_Y);
  b.hpBar->visible = true;
  b.hpBar->alpha = 0;

  std::vector<TweenPtr> together = {
      tween::to(b.fightBtn, UI_SEC, Props().setY(AWAY_Y), ease::backIn),
      tween::to(b.nameField, UI_SEC, Props().setAlpha(0)),
      tween::to(b.nameBand, UI_SEC, Props().setAlpha(0)),
      tween::to(b.bars, UI_SEC, Props().setY(BARS_FIGHT_Y), ease::quadInOut),
      tween::to(b.hpBar, UI_SEC, Props().setAlpha(1)),
  };
  if (b.bossBanner->visible) together.push_back(tween::to(b.bossBanner, UI_SEC, Props().setAlpha(0)));
  // The potion button appears once the player has been above FLOOR_SEP. A record without floor_max
  // falls back to FLOOR_SEP itself and so doesn't show it.
  if (getInt(player(), "floor_max", FLOOR_SEP) > FLOOR_SEP) {
    _cure_flg = false;
    for (const NodePtr& n : {b.cureBtn, NodePtr(b.cureNum)}) {
      n->visible = true;
      n->alpha = 1;
      // Starts at nothing so that the tweens below can let the button and its number grow in.
      n->setScale(0);
    }
    b.cureBtn->setPos(CURE_X, CURE_Y);
    b.cureBtn->color = ColorTransform{};
    b.cureNum->setPos(CURE_X + CURE_NUM_DX, CURE_Y + CURE_NUM_DY);
    together.push_back(tween::to(b.cureBtn, UI_SEC, Props().setScale(1), ease::backOut));
    together.push_back(tween::to(b.cureNum, UI_SEC, Props().setScale(0.34), ease::backOut));
    // Without a callback this drinks nothing; it shows the number of potions and greys the button
    // at zero.
    updateCure();
  }
  // The monster is fought now, not tapped.
  currentView().mouseChildren = false;
  m->offAll();

  // The charge is prepared here, before the first exchange uses it. The result decides whether the
  // banner for a first strike is shown.
  if (battle::start(player(), b.charge, m->param, random_)) {
    auto banner = std::make_shared<Preemptive>();
    banner->setPos(0, PREEMPTIVE_Y);
    b.fx->addChild(banner);
    banner->init();
  }
  sounds_.playSound("se_yes", 50);
  // The first exchange waits until the panels are in place.
  animate(interfaceAnim, tween::serial({tween::parallel(std::move(together)), tween::call([this] { battleAttack(); })}));
}

// ---------------------------------------------------------------- exchanges

void Dungeon::battleAttack() {
  // One turn of the battle's loop. An exchange is worked out, its strike is animated, and the
  // gauge's callback comes back through playerAttacked or monsterAttacked, which call this again
  // until one side's gauges are empty.
  BattleParts& b = *battle_;
  auto m = b.monster.lock();
  if (!b.fighting || !m) return;
  if (_cure_flg) {
    // The potion asked for is drunk first; it costs no exchange.
    cureAnim.stop();
    b.cureBtn->setScale(1);
    b.cureBtn->color = ColorTransform{};
    // Input has been locked since the tap on the potion. The callback clears the request before it
    // calls back, so the second pass goes on to a real exchange instead of drinking again.
    updateCure([this] {
      _cure_flg = false;
      clickable(true);
      battleAttack();
    });
    return;
  }
  // The rules decide the whole exchange first; the functions below just show its hits and damage.
  const battle::Strike s = battle::exchange(player(), b.charge, m->param, random_);
  if (s.hero) heroStrikes(s.hits, s.damage);
  else monsterStrikes(s.damage);
}

void Dungeon::heroStrikes(int hits, int64_t damage) {
  BattleParts& b = *battle_;
  const Point c = monsterCentre();
  auto slash = std::make_shared<Attack>(sounds_, cosmetic_, hits);
  slash->setPos(c.x, c.y);
  b.fx->addChild(slash);
  if (hits > 1) {
    auto combo = std::make_shared<Combo>(hits);
    combo->setPos(0, COMBO_Y);
    b.fx->addChild(combo);
    combo->init();
  }
  // The blow lands when the slash has played. The battle may have been reset by then, so the state
  // is looked up afresh.
  slash->init([this, hits, damage] {
    BattleParts& bp = *battle_;
    if (!bp.fighting) return;
    sounds_.playSound(hits > 1 ? "se_hit3" : "se_hit1", hits > 1 ? 40 : 60);
    // Measured again at the moment of impact, as the figure or the screen may have moved since the
    // slash began.
    const Point at = monsterCentre();
    auto burst = std::make_shared<Damage>(cosmetic_);
    burst->setPos(at.x, at.y);
    bp.fx->addChild(burst);
    burst->init();
    if (auto m = bp.monster.lock()) m->damage();
    // With no gauge left to report back, the monster counts as beaten; otherwise the loop would
    // stop here.
    if (bp.stack.empty()) {
      playerAttacked(0);
    } else {
      bp.stack.front()->damage(damage, [this](int64_t left) { playerAttacked(left); });
    }
    floatNumber({at.x + 84, at.y - 70}, damage, art::theme::goldTint());
  });
}

void Dungeon::monsterStrikes(int64_t damage) {
  BattleParts& b = *battle_;
  if (auto m = b.monster.lock()) m->attack();
  auto burst = std::make_shared<Damage>(cosmetic_);
  burst->setScale(2);
  // The burst is put on the hero's gauge, which stands for the hero, as no figure of him is drawn.
  burst->setPos(b.hpBar->x, b.hpBar->y);
  b.fx->addChild(burst);
  burst->init();
  shake();
  // The loop goes on from this callback, so the next exchange waits for the gauge.
  b.hpBar->damage(damage, [this](int64_t r) { monsterAttacked(r); });
  sounds_.playSound("se_hit2", 60);
  floatNumber({b.hpBar->x + 60, b.hpBar->y - 50}, damage, MONSTER_HIT);
}

void Dungeon::floatNumber(Point at, int64_t num, const ColorTransform& tint) {
  auto n = std::make_shared<Num>(1, Num::ALIGN_CENTER, "DamageNum");
  n->setScale(DAMAGE_NUM_SCALE);
  n->setPos(at.x, at.y);
  n->color = tint;
  battle_->fx->addChild(n);
  n->setNum(num, true);
}

void Dungeon::restackBars() {
  BattleParts& b = *battle_;
  std::vector<TweenPtr> moves;
  for (size_t i = 0; i < b.stack.size(); ++i) {
    // Names follow the position, so the front gauge is again Bar0 after one has gone.
    b.stack[i]->name = "Bar" + std::to_string(i);
    moves.push_back(tween::to(b.stack[i], 0.3, stackPlace(i, STACK_STEP), ease::quadOut));
  }
  if (!moves.empty()) run(b.barsAnim, tween::parallel(std::move(moves)));
}

void Dungeon::playerAttacked(int64_t left) {
  BattleParts& b = *battle_;
  if (!b.fighting) return;
  // A negative value means the gauge still holds some HP, so the next exchange follows. Zero or
  // more means it is empty, and the value is the damage left over. If 30 are left, the front gauge
  // is taken off and the next one is hit for 30, which reports here again.
  if (left < 0) {
    battleAttack();
    return;
  }
  // The front gauge is empty: it floats off and the rest move up.
  if (!b.stack.empty()) {
    auto gone = b.stack.front();
    // Taken out of the stack at once, though it stays on the screen until its tween removes it.
    // That way the next gauge is the front one before any leftover damage is dealt.
    b.stack.erase(b.stack.begin());
    gone->name = "Emptied";
    gone->run(tween::serial({tween::to(gone, 0.3, Props().setY(gone->y - GONE_RISE).setAlpha(0), ease::quadOut),
                       tween::remove(gone)}));
    restackBars();
  }
  if (!b.stack.empty()) {
    // Leftover damage goes on to the next gauge as part of the same blow; with nothing left over
    // the next exchange begins.
    if (left > 0) b.stack.front()->damage(left, [this](int64_t l) { playerAttacked(l); });
    else battleAttack();
    return;
  }
  // The monster is beaten.
  b.fighting = false;
  clickable(false);
  auto m = b.monster.lock();
  sounds_.playSound(b.bossRoom ? "se_dead_boss" : "se_dead_normal", 40);
  // Victory waits for the monster's last animation. If the monster is already gone it follows
  // directly, so the battle can't get stuck.
  if (m) m->dead([this] { win(); }, b.bossRoom ? 3 : 1);
  else win();
}

void Dungeon::monsterAttacked(int64_t result) {
  BattleParts& b = *battle_;
  if (!b.fighting) return;
  // The hero has a single gauge, so there is no leftover to pass on: zero or more is a defeat.
  if (result < 0) {
    battleAttack();
    return;
  }
  b.fighting = false;
  lose();
}

void Dungeon::shake() {
  // The cosmetic source is used so that shaking doesn't shift the sequence the battle rules draw
  // from. A draw of 0.5 for both gives a jolt of (0, 30), which springs back to the origin.
  Random& r = cosmetic_;
  const double dx = r.random() * 40 - 20, dy = 20 + r.random() * 20;
  animate(shakeAnim, tween::fromTo(shared_from_this(), 0.6, Props().setPos(dx, dy), Props().setPos(0, 0), ease::elasticOut));
}

// ---------------------------------------------------------------- potions

void Dungeon::cureClicked() {
  BattleParts& b = *battle_;
  // A tap only asks for the potion; battleAttack drinks it before the next exchange. If the battle
  // ends sooner, win and lose drop the request and the potion is kept.
  if (!b.fighting || _cure_flg || !isClickable()) return;
  clickable(false);
  _cure_flg = true;
  // Pulses without end as a sign that the request is waiting, so each way out has to stop cureAnim
  // and reset the colour.
  animate(cureAnim, tween::loop(tween::serial({
                        tween::to(b.cureBtn, 0.1, Props().setScale(1.1).setColor(GLOW), ease::quadOut),
                        tween::to(b.cureBtn, 0.1, Props().setScale(1).setColor(ColorTransform{}), ease::quadIn),
                    })));
  sounds_.playSound("se_click", 50);
}

void Dungeon::updateCure(Callback callback) {
  BattleParts& b = *battle_;
  Record& items = player()["item"];
  // Counts afresh on each call through the reference to the list, so show() after the removal
  // gives the new number.
  auto potions = [&items] {
    int64_t n = 0;
    if (items.is_array())
      for (const Record& e : items)
        if (entryId(e) == DRINK_ID) ++n;
    return n;
  };
  auto show = [this, potions] {
    const int64_t n = potions();
    battle_->cureNum->setNum(n);
    std::weak_ptr<Node> weak = weak_from_this();
    // The button and its colours change one frame later, using the count taken now; the weak
    // pointer guards against the screen being gone.
    nextFrame([this, weak, n] {
      if (!weak.lock()) return;
      BattleParts& bp = *battle_;
      const bool any = n > 0;
      bp.cureBtn->mouseEnabled = bp.cureBtn->mouseChildren = any;
      bp.cureBtn->color = any ? ColorTransform{} : greyed();
      bp.cureNum->color = any ? ColorTransform{} : greyed();
    });
  };
  // With a callback but no potion nothing is drunk, yet the callback still runs, because the
  // battle's loop continues from it.
  if (!callback || potions() == 0) {
    show();
    if (callback) callback();
    return;
  }
  // The potion nearest the end of the list goes first.
  for (size_t i = items.size(); i-- > 0;) {
    if (entryId(items[i]) == DRINK_ID) {
      items.erase(items.begin() + ptrdiff_t(i));
      break;
    }
  }
  updateItemNum();
  show();
  // The gauge rises to the hp of the player's record, and the battle goes on when it has finished.
  b.hpBar->cure(int64_t(getRealNum(player(), "hp")), std::move(callback));
}

// ---------------------------------------------------------------- victory

void Dungeon::win() {
  BattleParts& b = *battle_;
  clickable(false);
  auto m = b.monster.lock();
  // A reference into the floor's grid: changing the type below changes the room that save()
  // writes.
  RoomInfo& r = currentInfo();
  if (b.bossRoom) {
    sounds_.stopSound("bgm_battle");
    sounds_.playSound("me_win", 80);
    sounds_.playSound("bgm_dungeon", 70, 99999999);
    // The first closed door of the boss room is remembered for battleEnd to open. If there is
    // none, _boss_gate stays at -1.
    for (int d = 0; d < 4; ++d)
      if (r.gates[d] == GATE_TYPE_DOOR1) {
        _boss_gate = d;
        break;
      }
  }
  // Stands in for a monster that is already gone, so the reference below has something to refer
  // to.
  MonsterInfo none;
  MonsterInfo& info = m ? m->param : none;
  b.coins = battle::victoryCoins(double(getRealNum(player(), "luck")), info, getReal(player(), "coin_m", 1),
                                 random_);
  info.coin = b.coins;
  b.exp = info.exp;
  const int64_t coins = b.coins;
  // The coins are counted when the view calls back, not here. A negative sum is raised to 0 first,
  // as the conversion to unsigned would turn -1 into an enormous number of coins.
  currentView().dropCoins(uint64_t(std::max<int64_t>(0, coins)), [this, coins] { updateCoinNum(coins); });
  // An item turns the room into a treasure room with a chest; otherwise it becomes empty. In both
  // cases the room stops being a monster's, so a resumed floor doesn't bring the fight back.
  if (r.item_id > 0) {
    r.type = TYPE_TREASURE;
    currentView().dropTreasure(chestCallback_);
  } else {
    r.type = TYPE_NONE;
  }

  interfaceAnim.stop();
  cureAnim.stop();
  _cure_flg = false;
  b.cureBtn->color = ColorTransform{};
  b.bars->visible = false;
  b.level->visible = true;
  b.level->setPos(0, LEVEL_Y + LEVEL_RISE);
  b.level->alpha = 0;
  b.result->visible = true;
  // battleEnd fades the result to 0, so it has to be made opaque again for this battle.
  b.result->alpha = 1;
  b.result->setPos(0, RESULT_Y);
  b.win->visible = true;
  b.lose->visible = false;
  b.sub->visible = false;
  // The level panel takes the place of the hero's gauge and the potion: they are gone in the
  // first half, it rises in the second, so the two never show over each other.
  const double half = UI_SEC / 2;
  // Each half lasts 0.25 s. The experience is booked after both, when the level panel is in place
  // to show it.
  animate(interfaceAnim,
          tween::serial({tween::parallel({
                             tween::to(b.hpBar, half, Props().setY(HP_Y + HP_AWAY).setAlpha(0), ease::quadIn),
                             tween::to(b.cureBtn, half, Props().setScale(0), ease::backIn),
                             tween::to(b.cureNum, half, Props().setScale(0).setAlpha(0), ease::quadIn),
                             tween::delayed(tween::to(b.level, half, Props().setY(LEVEL_Y).setAlpha(1), ease::quadOut),
                                            half),
                             tween::fromTo(b.win, 0.2, Props().setScale(3).setAlpha(0), Props().setScale(1).setAlpha(1),
                                           ease::quadOut),
                         }),
                         tween::call([this] { updateExp(); })}));
}

void Dungeon::updateExp() {
  BattleParts& b = *battle_;
  Record& p = player();
  const int64_t level = getInt(p, "level", 1);
  // The new total goes into the record at once, while old_level keeps the level from before the
  // battle. The gauge then calls levelUp for its steps and updateExpEnd at the end.
  const int64_t exp = getInt(p, "exp") + b.exp;
  p["exp"] = exp;
  p["old_level"] = level;
  b.expBar->updateExp(exp, level, [this](int64_t step) { levelUp(step); }, [this] { updateExpEnd(); });

  const int bonus = battle::turnBonus(getInt(p, "attack_turn"));
  if (bonus > 0) {
    p["turn_bonus"] = bonus;
    // Frames 1 and 2 belong to the defeats, so a bonus of n is found at n + 2.
    b.sub->gotoFrame(bonus + 2);
    b.sub->visible = true;
    run(b.subAnim, tween::serial({tween::fromTo(b.sub, 0.2, Props().setScale(3).setAlpha(0),
                                                Props().setScale(1).setAlpha(1), ease::quadOut),
                                  tween::call([this, bonus] { updateTurnNum(bonus); })}));
  }
}

void Dungeon::levelUp(int64_t step) {
  BattleParts& b = *battle_;
  // One label a step, each taking the place of the one before: steps come faster than a
  // label flies, and a pile of them reads as nothing.
  if (auto before = b.levelUpLabel.lock()) before->removeFromParent();
  auto label = std::make_shared<LevelUp>(cosmetic_);
  label->setPos(b.levelNum->x + 30, b.levelNum->y - 24);
  b.level->addChild(label);
  b.levelUpLabel = label;
  // The step is added to the level in the record, which is written back here, so several steps add
  // up.
  const int64_t level = getInt(player(), "level", 1) + step;
  player()["level"] = level;
  b.levelNum->setNum(level);
  run(b.levelAnim, tween::fromTo(b.levelNum, 0.2, Props().setScale(LEVEL_NUM_SCALE * 1.3).setColor(WARM),
                                 Props().setScale(LEVEL_NUM_SCALE).setColor(ColorTransform{}), ease::quadOut));
  sounds_.playSound("se_levelup", 15);
}

void Dungeon::updateExpEnd() {
  BattleParts& b = *battle_;
  const Record& p = player();
  // Without an old_level the current level is used, which leaves the level line out. Going from 3
  // to 5 gives "Level: 3 -> 5".
  const int64_t level = getInt(p, "level", 1), old = getInt(p, "old_level", level), bonus = getInt(p, "turn_bonus");
  std::string text = "You defeated " + b.name + "!";
  text += "<br>Coins: +" + Num::format(b.coins);
  text += "<br>EXP: +" + std::to_string(b.exp);
  if (level > old) text += "<br>Level: " + std::to_string(old) + " -> " + std::to_string(level);
  if (bonus > 0) text += "<br>Turns: +" + std::to_string(bonus);
  BoxOptions o;
  o.text = std::move(text);
  o.py = 74;
  o.baseAlpha = 0;
  o.callback = [this] { statusUp(); };
  dialogs_.openTextbox(std::move(o));
  // The figure goes while the message is open, which is why the message takes the name from the
  // battle's own copy.
  removeMonster();
}

void Dungeon::removeMonster() {
  // The display tree and the room view both hold the monster, so both let go of it.
  if (auto m = battle_->monster.lock()) m->removeFromParent();
  battle_->monster.reset();
  currentView().monster.reset();
}

void Dungeon::statusUp() {
  dialogs_.closeTextbox([this] {
    // The status screen opens after a level gain alone. Both ways lead on to battleEnd, which has
    // to run for walking to become possible again.
    if (getInt(player(), "level", 1) > getInt(player(), "old_level", 1)) nav_.openStatusUp([this] { battleEnd(); });
    else battleEnd();
  });
}

// ---------------------------------------------------------------- the end of a battle

void Dungeon::battleEnd() {
  // Victory and defeat both end here: the panels fade out, the menus return, and finish saves the
  // floor.
  BattleParts& b = *battle_;
  clickable(false);
  interfaceAnim.stop();
  auto finish = [this] {
    BattleParts& bp = *battle_;
    for (const NodePtr& n : bp.panels()) n->visible = false;
    // The changed room and the counters are saved before checkTurn looks at the turns; walking is
    // switched on last.
    save();
    checkTurn();
    flickSurface(true);
  };
  // battleStandby hid these once they were off the screen, so they must be visible again before
  // they slide back. The item count and the floor number were moved but not hidden.
  hud.itemBtn->visible = hud.settingBtn->visible = true;
  std::vector<TweenPtr> together = {
      tween::to(b.result, UI_SEC, Props().setAlpha(0)),
      tween::to(b.level, UI_SEC, Props().setAlpha(0)),
      tween::to(hud.itemBtn, UI_SEC, Props().setY(ITEM_BTN_POS.y), ease::quadOut),
      tween::to(hud.itemNum, UI_SEC, Props().setY(ITEM_NUM_POS.y), ease::quadOut),
      tween::to(hud.settingBtn, UI_SEC, Props().setY(SETTING_BTN_POS.y), ease::quadOut),
      tween::to(hud.floorNum, UI_SEC, Props().setY(FLOOR_POS.y), ease::quadOut),
      tween::to(room[size_t(room_curr)], UI_SEC, Props().setAlpha(1)),
  };
  // Without a door to open, finish hangs on the end of the fade. In the boss's case it is given to
  // openDoor instead, so that it runs once and the save waits for the door.
  if (_boss_gate < 0) {
    animate(interfaceAnim, tween::serial({tween::parallel(std::move(together)), tween::call(finish)}));
    return;
  }
  // The boss is beaten: its door to the exit room opens for good, from both sides.
  animate(interfaceAnim, tween::parallel(std::move(together)));
  RoomInfo& boss = currentInfo();
  const int d = _boss_gate;
  // The neighbour behind the door is one step away in direction d. It is checked against the grid
  // before use, and at() takes the row first.
  const int nx = boss.x + DIR_DX[d], ny = boss.y + DIR_DY[d];
  if (room_info.inside(ny, nx)) {
    RoomInfo& exitRoom = room_info.at(ny, nx);
    // The grid is changed before the door is shown opening, so the save in finish already contains
    // the passage.
    openPassage(boss, d, exitRoom);
    hud.minimap->showGate(room_info, boss, d);
  }
  currentView().openDoor(d, finish);
}

// ---------------------------------------------------------------- defeat

void Dungeon::lose() {
  BattleParts& b = *battle_;
  clickable(false);
  // Tells the navigation whether the hero's attack factor was below normal; a record without one
  // counts as 1 and gives false.
  nav_.noteDefeat(getReal(player(), "attack_inc", 1) < 1);
  if (b.bossRoom) {
    sounds_.stopSound("bgm_battle");
    sounds_.playSound("me_lose", 60);
    b.sub->gotoFrame(2);
    telemetry_.trackEvent("dungeon", "bosslose", std::to_string(getInt(player(), "floor", 1)) + "F");
  } else {
    b.sub->gotoFrame(1);
  }
  interfaceAnim.stop();
  cureAnim.stop();
  _cure_flg = false;
  b.cureBtn->color = ColorTransform{};
  b.result->visible = true;
  b.result->alpha = 1;
  b.result->setPos(0, RESULT_Y);
  b.win->visible = false;
  b.lose->visible = true;
  b.lose->alpha = 0;
  b.sub->visible = true;
  // The line starts transparent and appears in the second step, after the banner has dropped.
  b.sub->alpha = 0;
  b.sub->setScale(1);
  // The tween needs a shared pointer, so the view is taken from the array rather than through
  // currentView(), which gives a reference.
  auto view = room[size_t(room_curr)];
  // The gauges leave in 0.5 s and the room fades in 1 s. Then loseEnd removes the monster, while
  // the room is transparent, and battleEnd follows 1 s later and brings the room back, 2.5 s after
  // the defeat.
  animate(interfaceAnim,
          tween::serial({
              tween::parallel({
                  tween::to(b.hpBar, UI_SEC, Props().setY(HP_Y + HP_AWAY).setAlpha(0), ease::quadIn),
                  tween::to(b.bars, UI_SEC, Props().setY(BARS_FIGHT_Y - GONE_RISE).setAlpha(0), ease::quadIn),
                  tween::to(b.cureBtn, UI_SEC, Props().setScale(0), ease::backIn),
                  tween::to(b.cureNum, UI_SEC, Props().setScale(0).setAlpha(0), ease::quadIn),
                  tween::fromTo(b.lose, UI_SEC, Props().setY(-LOSE_DROP).setAlpha(0), Props().setY(0).setAlpha(1),
                                ease::bounceOut),
              }),
              tween::parallel({tween::to(view, 1.0, Props().setAlpha(0), ease::quadIn),
                               tween::to(b.sub, 1.0, Props().setAlpha(1), ease::quadOut)}),
              tween::call([this] { loseEnd(); }),
              tween::delay(1.0),
              tween::call([this] { battleEnd(); }),
          }));
}

void Dungeon::loseEnd() {
  bossDefeat_ = battle_->bossRoom;
  // A boss takes all turns: with 37 left the change is -37. Other monsters take 2, and
  // updateTurnNum stops at 0 if fewer are left.
  updateTurnNum(battle_->bossRoom ? -getInt(player(), "turn") : -2);
  removeMonster();
  // The room is empty after a defeat too, so the monster isn't met again there, but unlike in win
  // no treasure is dropped.
  currentInfo().type = TYPE_NONE;
}

}  // namespace sc
