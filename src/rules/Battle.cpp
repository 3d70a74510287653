// The battle's arithmetic: attack rates and charges, the next striker, damage, combos and the
// experience and coins a victory brings.
#include "rules/Battle.h"

#include <algorithm>
#include <cmath>

#include "rules/Status.h"

namespace sc::battle {

using C = BattleConstants;

// Both rates begin at 1 and the slower side's is lowered. Speed 30 against 10 gives the monster
// 0.33; 100 against 10 would give 0.1 and is raised to 0.25.
Rates attackRates(double speed, double monsterSpeed) {
  Rates r;
  if (speed >= monsterSpeed) {
    // Two sides at speed 0 strike alike.
    r.monster = speed > 0 ? std::max(monsterSpeed / speed, C::MIN_ATTACK_RATE) : 1;
  } else {
    r.player = std::max(speed / monsterSpeed, C::MIN_ATTACK_RATE);
  }
  return r;
}

bool start(Player& player, Charge& monster, const MonsterInfo& m, Random& rng) {
  Rates r = attackRates(double(getRealNum(player, Stat::Speed)), double(m.speed));
  player.attack_inc = r.player;
  player.attack_num = r.player;
  player.attack_turn = 0;
  player.turn_bonus = 0;
  player.hold({PlayerKey::attack_inc, PlayerKey::attack_num, PlayerKey::attack_turn, PlayerKey::turn_bonus});
  monster.attack_inc = r.monster;
  monster.attack_num = r.monster;
  if (rng.random() <= m.preemptive) {
    // The extra 1 puts the monster at 1.25 or more while the hero has at most 1, so its blow comes
    // first. A false result doesn't promise the hero the opening: a faster monster already has the
    // higher charge.
    monster.attack_num += 1;
    return true;
  }
  return false;
}

bool heroStrikesNext(const Player& player, const Charge& monster) {
  return player.attack_num >= monster.attack_num;
}

namespace {

// Offense 10 against defence 5 is 7.5, cut to 7. Defence of twice the offense or more brings it to
// 0.
int64_t blow(double offense, double defense) {
  double base = std::trunc(offense - defense * 0.5);
  return base > 0 ? int64_t(base) : 0;
}

// Rounding up means a draw above 0 adds at least 1 for a living defender, even when the blow
// itself is 0. With 200 HP, a draw of 0.31 gives 3.1, so 4.
int64_t bonus(double hp, Random& rng) { return int64_t(std::ceil(hp * rng.random() * C::DAMAGE_BONUS)); }

}  // namespace

int64_t heroDamage(double offense, const MonsterInfo& m, Random& rng) {
  int64_t base = blow(offense, double(m.defense));
  return base + bonus(double(m.hp), rng);
}

int64_t monsterDamage(const MonsterInfo& m, double defense, int64_t baseHp, Random& rng) {
  int64_t base = blow(double(m.offense), defense);
  return base + bonus(double(baseHp), rng);
}

double comboOdds(double luck, double monsterLuck) {
  if (luck < monsterLuck) return C::BASE_COMBO_ODDS;
  // A monster without luck gives the lucky hero the best odds.
  if (monsterLuck <= 0) return C::MAX_COMBO_ODDS;
  // Luck 40 against 10 gives 0.2; the cap is reached at six times the monster's luck.
  return std::min(C::BASE_COMBO_ODDS * luck / monsterLuck, C::MAX_COMBO_ODDS);
}

int strikeHits(double speed, double luck, const MonsterInfo& m, Random& rng) {
  if (!(rng.random() < comboOdds(luck, double(m.luck)))) return 1;
  const double ms = double(m.speed);
  if (speed < ms) return 2;
  const double ratio = ms > 0 ? speed / ms : C::MAX_COMBO_NUM;
  // At a speed ratio of 2.5, a draw of 0.3 gives 2 hits and 0.9 gives 4. Ratios above 4 count as
  // 4, which keeps the total within 5.
  int hits = ratio > C::MAX_COMBO_NUM - 1 ? int(std::ceil(rng.random() * (C::MAX_COMBO_NUM - 1))) + 1
                                          : int(std::ceil(rng.random() * ratio)) + 1;
  return std::min(hits, C::MAX_COMBO_NUM);
}

// With rates 1 for the hero and 0.5 for the monster, the charges go 1 and 0.5, 1 and 1, then 1 and
// 1.5: two hero strikes, then the monster's. HP is not changed here; the damage is just returned.
Strike exchange(Player& player, Charge& monster, const MonsterInfo& m, Random& rng) {
  Strike s;
  s.hero = heroStrikesNext(player, monster);
  if (s.hero) {
    player.attack_num = player.attack_num - 1;
    // The damage bonus is drawn once and multiplied by the hits, and it must be drawn before the
    // combo test to keep the order of draws.
    int64_t perHit = heroDamage(double(getRealNum(player, Stat::Offense)), m, rng);
    s.hits = strikeHits(double(getRealNum(player, Stat::Speed)), double(getRealNum(player, Stat::Luck)), m, rng);
    s.damage = perHit * s.hits;
  } else {
    monster.attack_num -= 1;
    s.damage = monsterDamage(m, double(getRealNum(player, Stat::Defense)), player.hp, rng);
  }
  player.attack_turn = player.attack_turn + 1;
  player.attack_num = player.attack_num + player.attack_inc;
  monster.attack_num += monster.attack_inc;
  return s;
}

int64_t victoryCoins(double luck, const MonsterInfo& m, double coinM, Random& rng) {
  double k = 1;
  const double ml = double(m.luck);
  if (luck >= ml) {
    k = ml > 0 ? std::min(luck / ml, C::MAX_COIN_MULTIPLE) : C::MAX_COIN_MULTIPLE;
    // A ratio of 1.5 and a draw of 0.4 give 1.2, so 11 coins become 14 at coinM 1. Equal luck
    // still uses up a draw, though k stays 1.
    k = rng.random() * (k - 1) + 1;
  }
  return int64_t(std::ceil(double(m.coin) * k * coinM));
}

int turnBonus(int64_t attackTurn) {
  if (attackTurn > C::TURN_BONUS[0]) return 0;
  // From the tightest threshold to the loosest; the first one met gives the most.
  for (int i = int(C::TURN_BONUS.size()) - 1; i >= 0; --i)
    if (attackTurn <= C::TURN_BONUS[size_t(i)]) return i + 1;
  return 0;
}

int64_t levelAfter(int64_t exp, int64_t level) {
  // The quota calls below cast to unsigned, so a negative level would wrap to a huge one.
  if (level < 0) level = 0;
  if (exp < 0) return level;
  // Start near the root of L*L + L = exp and settle on the smallest L with exp < Q(L).
  int64_t l = std::max<int64_t>(level, int64_t(std::sqrt(double(exp))) - 2);
  while (l > level && exp < int64_t(getQuotaExp(uint64_t(l - 1)))) --l;
  while (exp >= int64_t(getQuotaExp(uint64_t(l)))) ++l;
  return l;
}

// 25000 HP gives 10000, 10000 and 5000, the remainder last; 0 or less gives an empty list.
std::vector<int64_t> gaugeStack(int64_t hp) {
  std::vector<int64_t> out;
  while (hp > 0) {
    int64_t part = std::min(hp, C::GAUGE_CAPACITY);
    out.push_back(part);
    hp -= part;
  }
  return out;
}

}  // namespace sc::battle
