// The arithmetic of a battle: attack rates and charges, who strikes next, damage, combos,
// the coins of a victory and its turn bonus. Plain functions on the player record and the
// monster's record; every draw comes from the rules' random source, in the order the
// battle makes them (the pre-emptive test at the start; for a hero strike the damage bonus,
// the combo test and, for a combo, the hit count; for a monster strike its damage bonus).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "model/Player.h"
#include "platform/Random.h"
#include "rules/Monsters.h"

namespace sc {

struct BattleConstants {
  static constexpr double MAX_COMBO_ODDS = 0.3;
  static constexpr int MAX_COMBO_NUM = 5;
  static constexpr double MAX_COIN_MULTIPLE = 2;
  // Exchange thresholds of the turn bonus: at most 6, 4, 2 exchanges give +1, +2, +3.
  static constexpr std::array<int, 3> TURN_BONUS = {6, 4, 2};
  static constexpr int FLOOR_BONUS_TURN = 10;
  static constexpr double BASE_COMBO_ODDS = 0.05;
  static constexpr double MIN_ATTACK_RATE = 0.25;
  static constexpr int64_t GAUGE_CAPACITY = 10000;  // HP one monster gauge holds
  static constexpr double DAMAGE_BONUS = 0.05;      // random bonus up to 5 % of the defender's HP
};

namespace battle {

// The monster's side of the schedule; the hero's rate and charge live in the record
// (`attack_inc`, `attack_num`).
struct Charge {
  double attack_inc = 1;
  double attack_num = 0;
};

struct Rates {
  double player = 1, monster = 1;
};
// The faster side strikes at rate 1, the slower at the speed ratio, never below 0.25.
Rates attackRates(double speed, double monsterSpeed);

// Sets up the schedule from the hero's effective speed: rates, charges, `attack_turn` and
// `turn_bonus` to 0, then the pre-emptive draw. True when the monster strikes first.
bool start(Player& player, Charge& monster, const MonsterInfo& m, Random& rng);

// Ties go to the hero.
bool heroStrikesNext(const Player& player, const Charge& monster);

// One hero hit: offense less half the defence, truncated and never negative, plus
// ceil(monster hp x random() x 0.05).
int64_t heroDamage(double offense, const MonsterInfo& m, Random& rng);
// One monster blow against the hero's defence, plus a bonus from the hero's base HP.
int64_t monsterDamage(const MonsterInfo& m, double defense, int64_t baseHp, Random& rng);
// 0.05, or 0.05 x the luck ratio up to MAX_COMBO_ODDS when the hero is at least as lucky.
double comboOdds(double luck, double monsterLuck);
// The combo test and, for a combo, the hit count: 1 for a plain strike; a combo lands 2
// hits, or up to ceil(speed ratio) + 1 (at most MAX_COMBO_NUM) for a hero at least as fast.
int strikeHits(double speed, double luck, const MonsterInfo& m, Random& rng);

struct Strike {
  bool hero = true;  // who struck
  int hits = 1;
  int64_t damage = 0;
};
// One exchange with the stats as they are now: the striker's charge falls by 1, the draws
// are made, then `attack_turn` counts it and both charges grow by their rates.
Strike exchange(Player& player, Charge& monster, const MonsterInfo& m, Random& rng);

// Coins of a victory: ceil(coin x m x coin_m), m drawn in [1, luck ratio) up to
// MAX_COIN_MULTIPLE when the hero is at least as lucky, else exactly 1 (no draw).
int64_t victoryCoins(double luck, const MonsterInfo& m, double coinM, Random& rng);
// Turns won back by a quick victory: +3 in at most 2 exchanges, +2 in 4, +1 in 6, else 0.
int turnBonus(int64_t attackTurn);
// The level a running experience total reaches: the smallest L >= level with exp < L*L + L.
int64_t levelAfter(int64_t exp, int64_t level);
// The monster's HP cut into gauges of at most GAUGE_CAPACITY, the front gauge first.
std::vector<int64_t> gaugeStack(int64_t hp);

}  // namespace battle
}  // namespace sc
