// The battle on the dungeon screen: stand-by, the order of strikes the rules give, the stack
// of monster gauges, pre-emptive monsters and potions.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle_fixture.h"
#include "widgets/BattleEffects.h"

using namespace sc;
using namespace sc::test;


TEST(BattleStandby, NameGaugesAndFightButtonThenAnyOfThreeWaysToStart) {
  enum Start { Button, MonsterTap, Enter };
  for (Start how : {Button, MonsterTap, Enter}) {
    SCOPED_TRACE(how);
    Battle h;
    h.begin(Floor::snake().room(1, 0, C::TYPE_MONSTER, 0, MUSHY), 0, 0, [](Record& p) { Battle::setHero(p, {}); });
    h.walk(Key::Right, 0.4);
    // Nothing starts before the stand-by has played.
    h.forget();
    EXPECT_FALSE(h.dungeon().defaultAction());
    h.tap("Dungeon/FightBtn");
    h.wait(0.1);
    EXPECT_EQ(h.played("se_yes"), 0);
    h.standby();
    EXPECT_EQ(h.game->root()->childAs<Text>("Dungeon/NameField")->text(), "Mushy");
    EXPECT_TRUE(h.shown("Dungeon/Bars/Bar0"));
    EXPECT_FALSE(h.node("Dungeon/Bars/Bar1"));
    EXPECT_FALSE(h.shown("Dungeon/Boss"));
    EXPECT_FALSE(h.reaches("Dungeon/ItemBtn")) << "the menus have left";
    EXPECT_FALSE(h.dungeon().flickSurfaceOn());
    // No way out of a battle: an arrow is refused as a wall refuses it, and costs no turn.
    h.forget();
    h.walk(Key::Left, 0.1);
    EXPECT_FALSE(h.dungeon().defaultAction()) << "not while the room jolts";
    EXPECT_NE(h.node("Dungeon/Room1")->x, 0);
    h.wait(0.6);
    EXPECT_EQ(h.at(), std::make_pair(int64_t(1), int64_t(0)));
    EXPECT_EQ(h.turn(), 39);
    EXPECT_EQ(h.played("se_wall", 20), 1);
    EXPECT_DOUBLE_EQ(h.node("Dungeon/Room1")->x, 0);
    h.forget();
    switch (how) {
      case Button: EXPECT_TRUE(h.tap("Dungeon/FightBtn")); break;
      case MonsterTap: EXPECT_TRUE(h.tap("Dungeon/Room1/monster")); break;
      case Enter: EXPECT_TRUE(h.dungeon().defaultAction()); break;
    }
    EXPECT_EQ(h.played("se_yes", 50), 1);
    EXPECT_FALSE(h.dungeon().defaultAction()) << "once";
    EXPECT_FALSE(h.tap("Dungeon/Room1/monster")) << "the monster is fought now, not tapped";
    h.play(1);
    EXPECT_EQ(h.strikes, "P");
    EXPECT_EQ(h.num("HpBar/num"), "1000/1000") << "the gauge holds the effective HP";
  }
}

TEST(BattleStandby, ABossRoomShowsItsBannerAndANameAboveLevelOne) {
  Battle h;
  h.enter(C::TYPE_BOSS, 110, [](Record& p) { p["floor"] = 31; });
  EXPECT_TRUE(h.shown("Dungeon/Boss"));
  EXPECT_DOUBLE_EQ(h.node("Dungeon/Boss")->scaleX, 0.6);
  EXPECT_EQ(h.game->root()->childAs<Text>("Dungeon/NameField")->text(), "King Knight Lv.2");
}

TEST(BattleSchedule, StrikesLandInTheOrderTheSpeedsGive) {
  struct Row {
    int64_t speed;  // the hero's against the monster's 250
    bool preemptive;
    std::string first;
  };
  const Row rows[] = {
      {250, false, "PMPMPMPM"},  {250, true, "MPMPMPMP"},  {500, false, "PPMPPPMPPPM"},    {500, true, "MPPPMPPPM"},
      {125, false, "MPMMMPMMMP"}, {125, true, "MMMPMMMP"}, {1000, false, "PPPPMPPPPPPPM"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.speed) + (r.preemptive ? " first" : ""));
    Battle h;
    // No damage but the bonus, no combo: both sides last the whole row.
    h.enter(C::TYPE_MONSTER, STURDY, [&](Record& p) { Battle::setHero(p, {.defense = 3000, .speed = r.speed - 5}); });
    ASSERT_EQ(getRealNum(h.player(), "speed"), uint64_t(r.speed));
    // A monster that never strikes first still does on a draw of 0: the test is random() <= 0.
    h.queue({r.preemptive ? 0.0 : 0.01});
    h.queue(0.99, 60);
    h.tap("Dungeon/FightBtn");
    h.play(r.first.size());
    EXPECT_EQ(h.strikes, r.first);
    EXPECT_EQ(getInt(h.player(), "attack_turn"), int64_t(r.first.size()));
  }
}

TEST(BattleSchedule, EachStrikesEffectsAndSoundsInOrder) {
  Battle h;
  h.enter(C::TYPE_MONSTER, STURDY, [](Record& p) { Battle::setHero(p, {.defense = 3000, .speed = 245, .luck = 1080}); });
  h.forget();
  // Pre-emptive test, then a combo: bonus, combo test (0 < 0.3), hit count ceil(0.99 x 1) + 1.
  // The monster's blow after it: its bonus.
  h.queue({0.5, 0.5, 0.0, 0.99, 0.5});
  h.tap("Dungeon/FightBtn");
  ASSERT_TRUE(h.until([&] { return bool(h.node("Dungeon/Fx/Attack")); }, 1));
  h.wait(1.0 / 60);
  EXPECT_TRUE(h.shown("Dungeon/Fx/Combo"));
  h.play(1);
  std::vector<std::string> names;
  for (auto& s : h.log) names.push_back(s.name + ":" + std::to_string(s.vol));
  EXPECT_EQ(names, (std::vector<std::string>{"se_yes:50", "se_sword2:40", "se_sword2:40", "se_hit3:40"}));
  EXPECT_TRUE(h.node("Dungeon/Fx/Damage"));
  auto dmg = h.game->root()->childAs<Num>("Dungeon/Fx/DamageNum");
  ASSERT_TRUE(dmg);
  EXPECT_EQ(dmg->text(), "110") << "two hits of ceil(2200 x 0.5 x 0.05)";
  EXPECT_EQ(h.bar("Bars/Bar0")->current(), 2200 - 110);
  // The monster's blow: the shake, the burst on the hero's gauge, its number.
  h.play(1);
  EXPECT_EQ(h.strikes, "PM");
  h.wait(1.0 / 60);
  EXPECT_GE(h.dungeon().y, 10) << "the screen shakes";
  ASSERT_TRUE(h.game->root()->childAs<Num>("Dungeon/Fx/DamageNum"));
  h.wait(0.7);
  EXPECT_EQ(h.dungeon().y, 0);
  EXPECT_EQ(h.bar("HpBar")->current(), 1000 - 25) << "no blow beyond the bonus: ceil(1000 x 0.5 x 0.05)";
}

TEST(BattleGauges, TheStackIsCutAndLeftoverDamagePassesOn) {
  // 24000 HP: gauges of 10000, 10000 and 4000. The hero strikes four times for every blow of
  // the monster and deals `hit` a strike. After three strikes the second gauge holds 2000
  // when 2000 of the second strike passed on to it, and 5000 when the first was emptied
  // exactly and the next exchange came.
  struct Case {
    int64_t hit, frontAfterThree;
  };
  for (Case c : {Case{6000, 2000}, Case{5000, 5000}}) {
    SCOPED_TRACE(c.hit);
    Battle h;
    MonsterInfo m;
    h.enter(C::TYPE_MONSTER, 910, [&](Record& p) {
      m = getMonsterInfo(910, 1, p);
      Battle::setHero(p, {.hp = 100000, .offense = c.hit + m.defense / 2 - 100, .defense = 1000000, .speed = 4 * m.speed});
    });
    ASSERT_EQ(m.hp, 24000);
    struct Place {
      int64_t hp;
      double alpha, scale, y;
    };
    const Place stack[] = {{10000, 1, 1, 0}, {10000, 0.75, 0.95, 20}, {4000, 0.5, 0.9, 40}};
    for (size_t i = 0; i < 3; ++i) {
      auto b = h.bar("Bars/Bar" + std::to_string(i));
      ASSERT_TRUE(b) << i;
      EXPECT_EQ(b->current(), stack[i].hp) << i;
      EXPECT_DOUBLE_EQ(b->alpha, stack[i].alpha) << i;
      EXPECT_DOUBLE_EQ(b->scaleX, stack[i].scale) << i;
      EXPECT_DOUBLE_EQ(b->y, stack[i].y) << i;
    }
    // Pre-emptive test (it strikes first at 0.5 or less), then for each strike no bonus, no combo.
    h.queue({0.9, 0, 0.99, 0, 0.99, 0, 0.99});
    h.tap("Dungeon/FightBtn");
    // Read once the third strike's gauge has settled, as the fourth slash begins.
    ASSERT_TRUE(h.until([&] { return h.played("se_sword1") == 4; }, 5));
    EXPECT_EQ(h.strikes, "PPP");
    EXPECT_EQ(h.bar("Bars/Bar0")->current(), c.frontAfterThree);
    EXPECT_EQ(h.node("Dungeon/Bars")->numChildren(), 2u) << "the emptied gauge has gone";
    auto back = h.bar("Bars/Bar1");
    EXPECT_EQ(back->current(), 4000);
    EXPECT_DOUBLE_EQ(back->y, 10) << "the rest moved forward";
    EXPECT_DOUBLE_EQ(back->alpha, 0.75);
    EXPECT_DOUBLE_EQ(h.bar("Bars/Bar0")->scaleX, 1);
  }
}

TEST(BattleSchedule, APreemptiveMonsterStrikesFirstUnderItsBanner) {
  Battle h;
  MonsterInfo m;
  h.enter(C::TYPE_MONSTER, 606, [&](Record& p) {
    m = getMonsterInfo(606, 1, p);
    Battle::setHero(p, {.hp = 100000, .offense = 10, .defense = 1000000, .speed = 4 * m.speed});
  });
  ASSERT_EQ(m.preemptive, 1);
  h.queue(0.99, 10);  // the highest draw still strikes first
  h.tap("Dungeon/FightBtn");
  h.wait(0.2);
  EXPECT_TRUE(h.shown("Dungeon/Fx/Preemptive"));
  h.play(2);
  EXPECT_EQ(h.strikes, "MP") << "four times the speed, struck first anyway";
}

TEST(BattlePotion, NoButtonOnAThreeFloorTowerGreyedWithoutPotions) {
  struct Case {
    int64_t floorMax;
    const char* items;
    bool button, usable;
  };
  const Case cases[] = {{3, "[[1, 1]]", false, false}, {6, "[[104, 1]]", true, false}, {6, "[[1, 1]]", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    Battle h;
    h.enter(C::TYPE_MONSTER, STURDY, [&](Record& p) {
      p["floor_max"] = c.floorMax;
      p["item"] = Record::parse(c.items);
      Battle::setHero(p, {.defense = 3000, .speed = 245});
    });
    h.tap("Dungeon/FightBtn");
    h.wait(0.6);
    EXPECT_EQ(h.shown("Dungeon/CureBtn"), c.button);
    EXPECT_EQ(h.reaches("Dungeon/CureBtn"), c.usable);
    if (!c.button) continue;
    EXPECT_EQ(h.num("cureNum"), c.usable ? "1" : "0");
    EXPECT_EQ(h.node("Dungeon/CureBtn")->color.rm < 1, !c.usable) << "greyed";
    h.forget();
    EXPECT_EQ(h.tap("Dungeon/CureBtn"), c.usable);
    EXPECT_EQ(h.played("se_click", 50), c.usable ? 1 : 0);
  }
}

TEST(BattlePotion, TheLastPotionIsDrunkBeforeTheNextExchangeEvenAtFullHp) {
  Battle h;
  h.enter(C::TYPE_MONSTER, STURDY, [](Record& p) {
    p["floor_max"] = 6;
    p["item"] = Record::parse("[[1, 1], [104, 1], [1, 1], [104, 1]]");
    Battle::setHero(p, {.defense = 3000, .speed = 245});
  });
  h.queue({0.5});
  h.queue(0.99, 40);
  h.forget();
  h.tap("Dungeon/FightBtn");
  // Asked for while the first strike's gauge runs down, drunk before the second strike.
  h.play(1);
  h.forget();
  ASSERT_TRUE(h.tap("Dungeon/CureBtn"));
  EXPECT_EQ(h.played("se_click", 50), 1);
  EXPECT_FALSE(h.tap("Dungeon/CureBtn")) << "one potion a tap";
  h.wait(0.25);
  EXPECT_NE(h.node("Dungeon/CureBtn")->scaleX, 1) << "it pulses while it waits";
  EXPECT_TRUE(h.until([&] { return h.played("se_cure", 30) == 1; }, 2));
  EXPECT_EQ(h.player()["item"].dump(), "[[1,1],[104,1],[104,1]]");
  EXPECT_EQ(h.num("itemNum"), "3/8");
  EXPECT_EQ(h.num("cureNum"), "1");
  EXPECT_EQ(h.strikes, "") << "nothing struck since the tap";
  h.play(3);
  EXPECT_EQ(h.strikes, "MPM") << "drinking costs no exchange: the hero struck first and the monster follows";
  EXPECT_EQ(h.bar("HpBar")->current(), 1000 - 2 * 50) << "full HP stays full";
  EXPECT_TRUE(h.dungeon().isClickable());
}
