// Balance check: a plausible hero for each floor fights that floor's monsters many times
// with the battle rules of the game, and the win rates are printed per block of floors.
//
// The hero of floor f has the level that the experience of floors 1 .. f-1 of one run
// gives, status points split by a fixed sensible share, and the gear a player who has been
// that far would wear: the best mix (by a quick estimate against the floor's monsters) of
// the starting equipment and the treasures of floors 1 .. f-1, at the level they are found
// at, with as many accessory slots as the coins of that run pay for.
//
// Usage: balance [battles per monster] [seed] [v: win rate of every monster | h: hero lines | -]
//                [a: gear chosen against the floor's monsters instead of the all-round choice]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "platform/Random.h"
#include "rules/Floors.h"
#include "rules/Items.h"
#include "rules/Monsters.h"
#include "rules/Status.h"

using namespace sc;

namespace {

// Share of the status points per stat: hp, offense, defense, speed, luck.
constexpr double kShare[5] = {0.20, 0.30, 0.25, 0.20, 0.05};
constexpr int kLastFloor = 48;

struct Owned {
  int64_t id, level;
};

struct Loadout {
  Owned gear[3] = {{101, 1}, {301, 1}, {201, 1}};  // weapon, armour, shield
  std::vector<Owned> acc;                          // open accessory slots
};

struct Hero {
  Record rec;  // a player record on an expedition, as the battle reads it
  double hp, off, def, spd, luck;
  int64_t baseHp;
};

Record baseRecord(int64_t level) {
  using S = StatusUpConstants;
  const int64_t points = (level - 1) * S::STATUSUP_PER_LEVEL;
  const int gains[5] = {S::STATUSUP_MULTIPLE_HP, S::STATUSUP_MULTIPLE_OFFENSE, S::STATUSUP_MULTIPLE_DEFENSE,
                        S::STATUSUP_MULTIPLE_SPEED, S::STATUSUP_MULTIPLE_LUCK};
  const int64_t base[5] = {100, 10, 10, 5, 1};
  const char* keys[5] = {"hp", "offense", "defense", "speed", "luck"};
  Record r = Record::object();
  r["playing"] = true;
  r["level"] = level;
  for (int i = 0; i < 5; ++i) r[keys[i]] = base[i] + int64_t(std::floor(points * kShare[i])) * gains[i];
  return r;
}

Hero makeHero(int64_t level, const Loadout& l) {
  Hero h;
  h.rec = baseRecord(level);
  Record gear = Record::array(), acc = Record::array();
  for (const Owned& o : l.gear) gear.push_back(Record::array({o.id, o.level}));
  for (const Owned& o : l.acc) acc.push_back(Record::array({o.id, o.level}));
  while (acc.size() < 6) acc.push_back(Record::array({-1, -1}));
  h.rec["gear_playing"] = gear;
  h.rec["accessory_playing"] = acc;
  resetStatus(h.rec);
  h.hp = double(getRealNum(h.rec, "hp"));
  h.off = double(getRealNum(h.rec, "offense"));
  h.def = double(getRealNum(h.rec, "defense"));
  h.spd = double(getRealNum(h.rec, "speed"));
  h.luck = double(getRealNum(h.rec, "luck"));
  h.baseHp = getInt(h.rec, "hp");
  return h;
}

// One battle exactly as the game runs it; true when the hero wins.
bool fight(const Hero& h, const MonsterInfo& m, Random& rng) {
  const double s = h.spd, ms = double(m.speed);
  double prate = 1, mrate = 1;
  if (s >= ms) mrate = std::max(ms / s, 0.25);
  else prate = std::max(s / ms, 0.25);
  double pc = prate, mc = mrate;
  if (rng.random() <= m.preemptive) mc += 1;
  double php = h.hp, mhp = double(m.hp);
  for (int turn = 0; turn < 100000; ++turn) {
    if (pc >= mc) {
      pc -= 1;
      double base = std::trunc(h.off - m.defense * 0.5);
      if (base < 0) base = 0;
      base += std::ceil(m.hp * rng.random() * 0.05);
      double r = 0.05;
      if (h.luck >= m.luck) r = std::min(0.05 * h.luck / double(m.luck), 0.3);
      int hits = 1;
      if (rng.random() < r) {
        hits = 2;
        if (s >= ms) {
          double ratio = s / ms;
          hits = ratio > 4 ? int(std::ceil(rng.random() * 4)) + 1 : int(std::ceil(rng.random() * ratio)) + 1;
          hits = std::min(hits, 5);
        }
      }
      mhp -= base * hits;
      if (mhp <= 0) return true;
    } else {
      mc -= 1;
      double dmg = std::trunc(m.offense - h.def * 0.5);
      if (dmg < 0) dmg = 0;
      dmg += std::ceil(h.baseHp * rng.random() * 0.05);
      php -= dmg;
      if (php <= 0) return false;
    }
    pc += prate;
    mc += mrate;
  }
  return false;
}

struct Foe {
  MonsterInfo info;
  double weight;
  bool boss;
};

std::vector<Foe> foesOf(int64_t floor, const Record& player) {
  int64_t level = 1;
  Record d = getDungeonData(floor, &level);
  std::vector<Foe> out;
  double total = 0;
  for (size_t i = 0; i < d["monster_id"].size(); ++i) {
    int64_t id = d["monster_id"][i].get<int64_t>();
    if (id == 777) continue;  // the treasure monster is a gift, not a test
    double w = d["monster_rate"][i].get<double>();
    out.push_back({getMonsterInfo(id, level, player), w, false});
    total += w;
  }
  for (Foe& f : out) f.weight /= total;
  if (int64_t b = getInt(d, "boss_id")) out.push_back({getMonsterInfo(b, level, player), 1, true});
  return out;
}

// Quick estimate of how a hero fares: log of (time the monster needs) / (time the hero needs),
// capped so that crushing one monster does not make up for losing to another.
double estimate(const Hero& h, const std::vector<Foe>& foes) {
  double score = 0;
  for (const Foe& f : foes) {
    const MonsterInfo& m = f.info;
    double prate = 1, mrate = 1;
    if (h.spd >= m.speed) mrate = std::max(m.speed / h.spd, 0.25);
    else prate = std::max(h.spd / m.speed, 0.25);
    double r = h.luck >= m.luck ? std::min(0.05 * h.luck / m.luck, 0.3) : 0.05;
    double combo = h.spd >= m.speed ? std::min(5.0, h.spd / m.speed > 4 ? 3.5 : h.spd / m.speed / 2 + 1.5) : 2;
    double hits = 1 + r * (combo - 1);
    double pd = (std::max(0.0, std::trunc(h.off - m.defense * 0.5)) + 0.025 * m.hp + 0.5) * hits;
    double md = std::max(0.0, std::trunc(m.offense - h.def * 0.5)) + 0.025 * h.baseHp + 0.5;
    double tp = std::ceil(m.hp / pd) / prate, tm = std::ceil(h.hp / md) / mrate;
    score += f.weight * std::min(std::log(tm / tp), 0.7);
  }
  return score;
}

// A player who does not study each floor's monsters: wants attack and defence in balance,
// some HP and speed.
double allRound(const Hero& h, const std::vector<Foe>&) {
  return std::log(h.off) + std::log(h.def) + 0.5 * std::log(h.hp) + 0.3 * std::log(h.spd);
}

int accessorySlots(double coins) {
  const double prices[5] = {10000, 50000, 250000, 1250000, 6250000};
  int slots = 1;
  double spent = 0;
  for (double p : prices)
    if (coins >= spent + p) spent += p, ++slots;
  return slots;
}

using Judge = double (*)(const Hero&, const std::vector<Foe>&);

Loadout chooseGear(Judge judge, int64_t level, const std::vector<Owned>& found, int slots,
                   const std::vector<Foe>& foes, Loadout cur) {
  while (int(cur.acc.size()) < slots) cur.acc.push_back({0, 0});
  std::vector<Owned> byType[5];
  for (const Owned& o : found) {
    auto t = itemTypeOfId(o.id);
    if (t && *t >= 1 && *t <= 4) byType[*t].push_back(o);
  }
  const int slotType[3] = {GameConstants::ITEM_TYPE_WEAPON, GameConstants::ITEM_TYPE_ARMOR,
                           GameConstants::ITEM_TYPE_SHIELD};
  double best = judge(makeHero(level, cur), foes);
  for (int pass = 0; pass < 3; ++pass) {
    bool changed = false;
    for (int s = 0; s < 3 + int(cur.acc.size()); ++s) {
      const auto& cands = s < 3 ? byType[slotType[s]] : byType[GameConstants::ITEM_TYPE_ACCESSORY];
      for (const Owned& o : cands) {
        Loadout t = cur;
        if (s < 3) {
          t.gear[s] = o;
        } else {
          bool worn = false;
          for (int a = 0; a < int(t.acc.size()); ++a) worn |= a != s - 3 && t.acc[a].id == o.id;
          if (worn) continue;  // one of each is what a player usually has
          t.acc[s - 3] = o;
        }
        double v = judge(makeHero(level, t), foes);
        if (v > best + 1e-9) best = v, cur = t, changed = true;
      }
    }
    if (!changed) break;
  }
  return cur;
}

int64_t levelFor(int64_t exp) {
  int64_t l = 1;
  while (exp >= int64_t(getQuotaExp(uint64_t(l)))) ++l;
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  const int battles = argc > 1 ? std::atoi(argv[1]) : 400;
  Random rng(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  const bool verbose = argc > 3 && std::string(argv[3]) == "v";
  const bool heroes = argc > 3 && std::string(argv[3]) == "h";
  // "a": gear chosen against each floor's monsters; otherwise the all-round player.
  const bool adaptive = argc > 4 && std::string(argv[4]) == "a";
  const Judge judge = adaptive ? estimate : allRound;

  std::vector<Owned> found = {{101, 1}, {301, 1}, {201, 1}, {1001, 1}};
  Loadout gear;
  int64_t exp = 0;
  double coins = 0;

  struct Tally {
    double win = 0, n = 0, bossWin = 0, bossN = 0;
  };
  std::map<std::string, Tally> blocks;
  std::vector<std::string> order;
  std::printf("floor level  HP      attack  defence speed  luck | ordinary boss  | weapon armour shield accessories\n");
  for (int64_t floor = 1; floor <= kLastFloor; ++floor) {
    Record player = Record::object();
    player["floor"] = floor;
    player["record_floor_clear"] = floor - 1;
    const int64_t level = levelFor(exp);
    std::vector<Foe> foes = foesOf(floor, player);
    gear = chooseGear(judge, level, found, accessorySlots(coins), foes, gear);
    Hero h = makeHero(level, gear);

    if (heroes)
      std::printf("H %lld %.0f %.0f %.0f %.0f %.0f %lld\n", (long long)floor, h.hp, h.off, h.def, h.spd, h.luck,
                  (long long)h.baseHp);
    double w = 0, n = 0, bw = -1;
    for (const Foe& f : foes) {
      int wins = 0;
      for (int i = 0; i < battles; ++i) wins += fight(h, f.info, rng);
      if (verbose) std::printf("      %-22s %6.1f%%\n", f.info.name.c_str(), 100.0 * wins / battles);
      if (f.boss) bw = double(wins) / battles;
      else w += f.weight * wins / battles, n += f.weight;
    }
    const double ordinary = w / n;
    std::string block = floor <= 30 ? std::to_string((floor - 1) / 3 * 3 + 1) + "-" + std::to_string((floor - 1) / 3 * 3 + 3)
                                    : floor <= 39 ? "31-39" : "40-48";
    if (!blocks.count(block)) order.push_back(block);
    Tally& t = blocks[block];
    t.win += ordinary, t.n += 1;
    if (bw >= 0) t.bossWin += bw, t.bossN += 1;

    std::printf("%5lld %5lld %7.0f %7.0f %7.0f %6.0f %5.0f | %7.1f%% ", (long long)floor, (long long)level, h.hp, h.off,
                h.def, h.spd, h.luck, 100 * ordinary);
    if (bw >= 0) std::printf("%5.1f%% |", 100 * bw);
    else std::printf("   -   |");
    for (const Owned& o : gear.gear) std::printf(" %lld", (long long)o.id);
    for (const Owned& o : gear.acc) std::printf(" %lld", (long long)o.id);
    std::printf("\n");

    // What this floor adds to the run: experience and coins of its fights, its treasures.
    int64_t dl = 1;
    Record d = getDungeonData(floor, &dl);
    double floorExp = 0, floorCoin = 0;
    for (const Foe& f : foes) {
      double k = f.boss ? 1 : f.weight * getInt(d, "monster_num");
      floorExp += k * f.info.exp;
      floorCoin += k * f.info.coin;
    }
    exp += int64_t(floorExp);
    coins += floorCoin;
    for (const Record& id : d["item_id"]) found.push_back({id.get<int64_t>(), dl});
  }
  std::printf("\nblock   ordinary  boss\n");
  for (const std::string& b : order) {
    const Tally& t = blocks[b];
    std::printf("%-7s %6.1f%%  ", b.c_str(), 100 * t.win / t.n);
    if (t.bossN > 0) std::printf("%5.1f%%\n", 100 * t.bossWin / t.bossN);
    else std::printf("  -\n");
  }
  return 0;
}
