// Battle arithmetic: the schedule of strikes, damage, combos, coins and the turn bonus.
#include <gtest/gtest.h>

#include <string>

#include "rules/Battle.h"

using namespace sc;
using battle::Charge;

namespace {

// A hero with plain base stats and no equipment.
Player hero(int64_t speed, int64_t luck = 1, int64_t offense = 100, int64_t defense = 100, int64_t hp = 100) {
  Player p;
  p.hp = hp;
  p.offense = offense;
  p.defense = defense;
  p.speed = speed;
  p.luck = luck;
  return p;
}

MonsterInfo monster(int64_t speed, double preemptive = 0.2, int64_t luck = 1000) {
  MonsterInfo m;
  m.known = true;
  m.name = "Mushy";
  m.hp = 1000;
  m.offense = 100;
  m.defense = 100;
  m.speed = speed;
  m.luck = luck;
  m.preemptive = preemptive;
  m.coin = 120;
  return m;
}

}  // namespace

TEST(BattleSchedule, FirstExchangesFollowTheSpeeds) {
  struct Row {
    int64_t speed, monsterSpeed;
    bool preemptive;
    std::string first;
  };
  const Row rows[] = {
      {10, 10, false, "PMPMPMPM"},   {10, 10, true, "MPMPMPMP"},  {10, 5, false, "PPMPPPMPPPM"},
      {10, 5, true, "MPPPMPPPM"},    {5, 10, false, "MPMMMPMMMP"}, {5, 10, true, "MMMPMMMP"},
      {40, 10, false, "PPPPMPPPPPPPM"},
  };
  for (const Row& r : rows) {
    Player p = hero(r.speed);
    MonsterInfo m = monster(r.monsterSpeed);
    Charge c;
    Random rng(7);
    rng.queue({r.preemptive ? 0.2 : 0.2000001});  // the test is random() <= preemptive
    EXPECT_EQ(battle::start(p, c, m, rng), r.preemptive);
    std::string got;
    for (size_t i = 0; i < r.first.size(); ++i) got += battle::exchange(p, c, m, rng).hero ? 'P' : 'M';
    EXPECT_EQ(got, r.first) << r.speed << ":" << r.monsterSpeed << (r.preemptive ? " pre-emptive" : "");
    EXPECT_EQ(p.attack_turn, int64_t(r.first.size()));
  }
}

TEST(BattleSchedule, RatesChargesAndCertainPreemptiveStrike) {
  auto rates = battle::attackRates(40, 10);
  EXPECT_EQ(rates.player, 1);
  EXPECT_EQ(rates.monster, 0.25);
  rates = battle::attackRates(10, 80);  // an eighth, raised to the floor
  EXPECT_EQ(rates.player, 0.25);
  EXPECT_EQ(rates.monster, 1);

  Player p = hero(10);
  p.turn_bonus = 2;  // left from the last battle
  p.attack_turn = 9;
  MonsterInfo m = monster(5, 1.0);
  Charge c;
  Random rng(3);
  rng.queue({0.999999});
  EXPECT_TRUE(battle::start(p, c, m, rng)) << "pre-emptive 1 always strikes first";
  EXPECT_EQ(p.attack_inc, 1);
  EXPECT_EQ(p.attack_num, 1);
  EXPECT_EQ(c.attack_inc, 0.5);
  EXPECT_EQ(c.attack_num, 1.5);
  EXPECT_EQ(p.attack_turn, 0);
  EXPECT_EQ(p.turn_bonus, 0);
  EXPECT_FALSE(battle::exchange(p, c, m, rng).hero);
}

TEST(BattleDamage, HeroHitTruncatesAndAddsTheBonus) {
  MonsterInfo m = monster(10);
  m.hp = 1000;
  m.defense = 200;
  struct Case {
    double offense, r;
    int64_t damage;
  };
  const Case cases[] = {
      {100, 0.5, 25},    // exactly half the defence: only the bonus, ceil(1000 x 0.5 x 0.05)
      {40, 0.5, 25},     // far below half: never negative
      {100.9, 0, 0},     // 0.9 truncates to 0, a zero draw adds nothing
      {150, 0.5, 75},    // 50 + 25
      {301, 0.001, 202}, // 201 + ceil(0.05)
  };
  for (const Case& c : cases) {
    Random rng;
    rng.queue({c.r});
    EXPECT_EQ(battle::heroDamage(c.offense, m, rng), c.damage) << c.offense;
  }
}

TEST(BattleDamage, ExchangeDrawsBonusThenComboThenCount) {
  // Hero three times as fast and ten times as lucky: odds 0.3, up to ceil(3 x r) + 1 hits.
  Player p = hero(30, 100, 150, 100);
  MonsterInfo m = monster(10, 0.2, 10);
  Charge c;
  Random rng;
  rng.queue({0.9, 0.4, 0.29, 0.99});
  battle::start(p, c, m, rng);
  auto s = battle::exchange(p, c, m, rng);
  EXPECT_TRUE(s.hero);
  EXPECT_EQ(s.hits, 4);            // ceil(0.99 x 3) + 1
  EXPECT_EQ(s.damage, (100 + 20) * 4);  // (150 - 50) + ceil(1000 x 0.4 x 0.05), per hit
  EXPECT_EQ(rng.queued(), 0u);

  // A failed combo test draws no count.
  rng.queue({0.0, 0.3, 0.77});
  s = battle::exchange(p, c, m, rng);
  EXPECT_EQ(s.hits, 1);
  EXPECT_EQ(s.damage, 100);
  EXPECT_EQ(rng.queued(), 1u);
}

TEST(BattleDamage, MonsterBlowUsesTheBaseHpForItsBonus) {
  Player p = hero(10, 1, 100, 150, 100);
  p.hp_m = 2.0;   // effective HP 200: the bonus still counts the base 100
  p.defense_m = 2.0;  // effective defence 300, half of it 150
  MonsterInfo m = monster(20, 0.2);
  m.offense = 170;
  Charge c;
  Random rng;
  rng.queue({0.9, 0.99});
  battle::start(p, c, m, rng);
  auto s = battle::exchange(p, c, m, rng);
  EXPECT_FALSE(s.hero);
  EXPECT_EQ(s.hits, 1);
  EXPECT_EQ(s.damage, 20 + 5);  // 170 - 150, ceil(100 x 0.99 x 0.05)
  rng.queue({0.5});
  m.offense = 100;
  EXPECT_EQ(battle::monsterDamage(m, 300, 100, rng), 3) << "below half the defence: only the bonus";
}

TEST(BattleCombo, OddsByLuck) {
  EXPECT_EQ(battle::comboOdds(5, 10), 0.05);
  EXPECT_EQ(battle::comboOdds(10, 10), 0.05);
  EXPECT_DOUBLE_EQ(battle::comboOdds(30, 10), 0.15);
  EXPECT_DOUBLE_EQ(battle::comboOdds(60, 10), 0.3);
  EXPECT_EQ(battle::comboOdds(100, 10), BattleConstants::MAX_COMBO_ODDS);
  EXPECT_EQ(battle::comboOdds(5, 0), BattleConstants::MAX_COMBO_ODDS);
}

TEST(BattleCombo, HitsFromTheSpeedRatio) {
  struct Case {
    double speed;
    int64_t monsterSpeed;
    double test, count;
    int hits;
  };
  const Case cases[] = {
      {5, 10, 0.01, 0.99, 2},     // slower: always 2
      {10, 10, 0.01, 0.99, 2},    // equal: ceil(r) + 1
      {40, 10, 0.01, 0.99, 5},    // ratio 4: ceil(3.96) + 1
      {100, 10, 0.01, 0.99, 5},   // ratio 10: four at most, plus one
      {100, 10, 0.01, 0.2, 2},    // ceil(0.8) + 1
      {100, 10, 0.05, 0.99, 1},   // the test is random() < odds
  };
  for (const Case& c : cases) {
    MonsterInfo m = monster(c.monsterSpeed, 0.2, 10);
    Random rng;
    rng.queue({c.test, c.count});
    EXPECT_EQ(battle::strikeHits(c.speed, 10, m, rng), c.hits) << c.speed << " " << c.test << " " << c.count;
  }
}

TEST(BattleVictory, CoinsByLuck) {
  MonsterInfo m = monster(10, 0.2, 10);
  m.coin = 120;
  Random rng;
  // Less lucky than the monster: exactly coin x coin_m, rounded up, and no draw.
  rng.queue({0.9});
  EXPECT_EQ(battle::victoryCoins(9, m, 1.25, rng), 150);
  EXPECT_EQ(rng.queued(), 1u);
  rng.seed(1);
  struct Case {
    double luck, r, coinM;
    int64_t coins;
  };
  const Case cases[] = {
      {10, 0.9, 1, 120},        // equally lucky: m = 1
      {15, 0.5, 1, 150},        // m in [1, 1.5)
      {30, 0.5, 1, 180},        // ratio 3 capped at 2
      {30, 0.999, 1, 240},      // ceil(239.88): below twice, rounded up
      {30, 0.0, 1.1, 132},      // a zero draw: m = 1, times coin_m
  };
  for (const Case& c : cases) {
    rng.queue({c.r});
    EXPECT_EQ(battle::victoryCoins(c.luck, m, c.coinM, rng), c.coins) << c.luck << " " << c.r;
  }
}

TEST(BattleVictory, TurnBonusThresholds) {
  const int bonus[] = {3, 3, 3, 2, 2, 1, 1, 0, 0};
  for (int turns = 0; turns <= 8; ++turns) EXPECT_EQ(battle::turnBonus(turns), bonus[turns]) << turns;
}

TEST(BattleVictory, LevelsAndGauges) {
  EXPECT_EQ(battle::levelAfter(15, 1), 4);
  EXPECT_EQ(battle::levelAfter(100, 1), 10);
  EXPECT_EQ(battle::levelAfter(2, 1), 2) << "2 experience ends level 1";
  EXPECT_EQ(battle::levelAfter(1, 1), 1);
  EXPECT_EQ(battle::levelAfter(1806, 1), 43);
  EXPECT_EQ(battle::levelAfter(5, 7), 7) << "never below the current level";

  using V = std::vector<int64_t>;
  EXPECT_EQ(battle::gaugeStack(25000), (V{10000, 10000, 5000}));
  EXPECT_EQ(battle::gaugeStack(20000), (V{10000, 10000}));
  EXPECT_EQ(battle::gaugeStack(400), (V{400}));
}
