// Balance check: a hero for each floor fights that floor's monsters many times with the
// battle rules of the game, and the win rates are printed per block of floors.
//
// With --heroes FILE the heroes are the player program's own (tools/autoplay --heroes FILE):
// as the equipment screen showed them on each floor reached, and as they were at each fight,
// which the program fought in the game itself. The tool fights every one of those fights
// again many times and sets its win rate beside the program's, floor by floor, and fights
// the floor's monsters with the median hero that arrived there.
//
// Without it, the hero is a model of how the tower is played:
// - Expeditions start on floors 1, 4, 7, ..., 22 at level 1, and the level comes only from
//   the fights of that expedition. A section of three floors is first fought in an
//   expedition that starts `warm` sections lower (default 1; 0 is a cold start on the
//   section itself), never above 22. So floor f is fought at the level that clearing the
//   floors from the start floor to f - 1 gives (four ordinary fights and the boss a floor).
// - Status points are split as the status screen does: its Auto button (a fifth to each
//   stat) or, with --split speed, half into speed, none into luck and a sixth each to HP,
//   attack and defence.
// - Gear is kept between expeditions, but only what can be taken home: the treasures of the
//   floors below the block being fought (a block's own finds are lost with its boss fight
//   until that boss is beaten), at the level they are found at; the hero wears the best
//   all-round mix of it.
// - Coins: the gear budget is what one pass over every floor below the section brought
//   (the treasure monster aside). The tower's own floors are paid for by further grinding,
//   which is not counted, so the hero is only modestly powered up.
// - The budget buys accessory slots (up to half of it), then up to two HP potions for the
//   boss at the start panel's price (each at most a quarter of what is left), then power-ups
//   of the worn weapon, armour and shield, always the cheapest next step, up to level 10.
// - Ordinary fights are fought without potions; the boss with the potions bought, drunk
//   when the monster's next blow could kill. "boss0" is the boss without potions.
//
// Usage: balance [--split auto|speed] [--heroes FILE] [battles per monster] [seed]
//                [v: win rate of every monster | h: hero lines |
//                 t: suggested attack and defence of every monster | -] [warm sections, default 1]
//                [t targets: ordinary, boss]
// The t mode scales each monster's attack and defence together until its win rate over the
// floors it appears on is near the target (by default ordinary 92 %, boss 85 %, no potions); the
// suggestions are raw, the table smooths them within each group. For bosses it also
// suggests the HP that reaches the target with attack and defence as they are.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "model/Constants.h"
#include "platform/Random.h"
#include "rules/Battle.h"
#include "rules/Floors.h"
#include "rules/Items.h"
#include "rules/Monsters.h"
#include "rules/Status.h"

using namespace sc;

namespace {

// Share of the status points per stat (hp, offense, defense, speed, luck): the Auto
// button's even split, or speed first.
double kShare[5] = {0.2, 0.2, 0.2, 0.2, 0.2};
constexpr double kSpeedFirst[5] = {1.0 / 6, 1.0 / 6, 1.0 / 6, 0.5, 0};
constexpr int kLastFloor = 48;
constexpr int64_t kTopStart = 22;  // highest start floor of the start panel

struct Owned {
  int64_t id, level;
};

struct Loadout {
  Owned gear[3] = {{101, 1}, {301, 1}, {201, 1}};  // weapon, armour, shield
  std::vector<Owned> acc;                          // open accessory slots
};

struct Hero {
  Player rec;  // a player record on an expedition, as the battle reads it
  double hp, off, def, spd, luck;
  int64_t baseHp;
};

Player baseRecord(int64_t level) {
  using S = StatusUpConstants;
  const int64_t points = (level - 1) * S::STATUSUP_PER_LEVEL;
  const int gains[5] = {S::STATUSUP_MULTIPLE_HP, S::STATUSUP_MULTIPLE_OFFENSE, S::STATUSUP_MULTIPLE_DEFENSE,
                        S::STATUSUP_MULTIPLE_SPEED, S::STATUSUP_MULTIPLE_LUCK};
  const int64_t base[5] = {100, 10, 10, 5, 1};
  int64_t Player::* const stats[5] = {&Player::hp, &Player::offense, &Player::defense, &Player::speed, &Player::luck};
  Player r;
  r.playing = true;
  r.level = level;
  for (int i = 0; i < 5; ++i) r.*stats[i] = base[i] + int64_t(std::floor(points * kShare[i])) * gains[i];
  return r;
}

Hero makeHero(int64_t level, const Loadout& l) {
  Hero h;
  h.rec = baseRecord(level);
  h.rec.accessory_playing.fill({-1, -1});
  for (size_t i = 0; i < h.rec.gear_playing.size(); ++i) h.rec.gear_playing[i] = {l.gear[i].id, l.gear[i].level};
  for (size_t i = 0; i < l.acc.size() && i < h.rec.accessory_playing.size(); ++i)
    h.rec.accessory_playing[i] = {l.acc[i].id, l.acc[i].level};
  resetStatus(h.rec);
  h.hp = double(getRealNum(h.rec, Stat::Hp));
  h.off = double(getRealNum(h.rec, Stat::Offense));
  h.def = double(getRealNum(h.rec, Stat::Defense));
  h.spd = double(getRealNum(h.rec, Stat::Speed));
  h.luck = double(getRealNum(h.rec, Stat::Luck));
  h.baseHp = h.rec.hp;
  return h;
}

// Highest damage one blow of the monster can do: the truncated difference plus the largest
// random bonus.
double worstBlow(const Hero& h, const MonsterInfo& m) {
  return std::max(0.0, std::trunc(m.offense - h.def * 0.5)) + std::ceil(h.baseHp * 0.05);
}

// One battle with the game's own battle rules; true when the hero wins. Potions refill HP
// to full between exchanges and cost no exchange. The record is the hero's own copy: the
// battle keeps its schedule in it.
bool fight(Player rec, const Hero& h, const MonsterInfo& m, int potions, Random& rng) {
  battle::Charge charge;
  battle::start(rec, charge, m, rng);
  const double worst = worstBlow(h, m);
  double php = h.hp, mhp = double(m.hp);
  for (int turn = 0; turn < 100000; ++turn) {
    const battle::Strike s = battle::exchange(rec, charge, m, rng);
    if (s.hero) {
      mhp -= double(s.damage);
      if (mhp <= 0) return true;
    } else {
      php -= double(s.damage);
      if (php <= 0) return false;
    }
    // The player taps the potion when the coming exchange is the monster's and could kill.
    if (potions > 0 && !battle::heroStrikesNext(rec, charge) && php <= worst) --potions, php = h.hp;
  }
  return false;
}

struct Foe {
  MonsterInfo info;
  double weight;
  bool boss;
};

struct FloorFacts {
  std::vector<Foe> foes;
  double exp = 0, coins = 0;  // one full clear: four ordinary fights and the boss
  std::vector<Owned> treasures;
};

FloorFacts factsOf(int64_t floor) {
  Player player;
  player.floor = floor;
  player.record_floor_clear = floor - 1;
  int64_t level = 1;
  Record d = getDungeonData(floor, &level);
  FloorFacts f;
  double total = 0;
  for (size_t i = 0; i < d["monster_id"].size(); ++i) {
    int64_t id = d["monster_id"][i].get<int64_t>();
    if (id == 777) continue;  // the treasure monster is a gift, not a test
    double w = d["monster_rate"][i].get<double>();
    f.foes.push_back({getMonsterInfo(id, level, player), w, false});
    total += w;
  }
  for (Foe& o : f.foes) o.weight /= total;
  if (int64_t b = getInt(d, "boss_id")) f.foes.push_back({getMonsterInfo(b, level, player), 1, true});
  for (const Foe& o : f.foes) {
    double k = o.boss ? 1 : o.weight * getInt(d, "monster_num");
    f.exp += k * o.info.exp;
    f.coins += k * o.info.coin;
  }
  for (const Record& id : d["item_id"]) f.treasures.push_back({id.get<int64_t>(), level});
  return f;
}

// A player who does not study each floor's monsters: wants attack and defence in balance,
// some HP and speed.
double allRound(const Hero& h) {
  return std::log(h.off) + std::log(h.def) + 0.5 * std::log(h.hp) + 0.3 * std::log(h.spd);
}

Loadout chooseGear(int64_t level, const std::vector<Owned>& found, int slots, Loadout cur) {
  cur.acc.resize(size_t(slots), Owned{0, 0});
  std::vector<Owned> byType[5];
  for (const Owned& o : found) {
    auto t = itemTypeOfId(o.id);
    if (t && *t >= 1 && *t <= 4) byType[*t].push_back(o);
  }
  const int slotType[3] = {GameConstants::ITEM_TYPE_WEAPON, GameConstants::ITEM_TYPE_ARMOR,
                           GameConstants::ITEM_TYPE_SHIELD};
  double best = allRound(makeHero(level, cur));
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
        double v = allRound(makeHero(level, t));
        if (v > best + 1e-9) best = v, cur = t, changed = true;
      }
    }
    if (!changed) break;
  }
  return cur;
}

// Raises the worn weapon, armour and shield, cheapest next step first; returns what is left.
double powerUp(Loadout& l, double budget) {
  for (;;) {
    int pick = -1;
    double price = 0;
    for (int s = 0; s < 3; ++s) {
      if (l.gear[s].level >= GameConstants::ITEM_MAX_LEVEL) continue;
      double p = getItemInfo(l.gear[s].id, l.gear[s].level).price_powerup;
      if (pick < 0 || p < price) pick = s, price = p;
    }
    if (pick < 0 || price > budget) return budget;
    budget -= price;
    ++l.gear[pick].level;
  }
}

int64_t levelFor(double exp) {
  int64_t l = 1;
  while (exp >= double(getQuotaExp(uint64_t(l)))) ++l;
  return l;
}


// --- the player program's heroes ----------------------------------------------------------

// A number of one of the program's lines.
double real(const Record& line, const char* key, double fallback = 0) {
  auto it = line.find(key);
  return it != line.end() && it->is_number() ? it->get<double>() : fallback;
}

// A hero as the program noted him: effective numbers, the base HP the monsters' bonus
// follows, and the potions he carried.
Hero heroOf(const Record& line) {
  Hero h;
  h.rec = Player{};
  h.rec.playing = true;
  h.rec.level = getInt(line, "level", 1);
  h.baseHp = int64_t(real(line, "base_hp", 100));
  // Base stats equal to the effective ones and no equipment, but for HP: its base is what
  // the monsters' bonus follows, the rest of it a flat bonus.
  h.rec.offense = int64_t(real(line, "offense", 1));
  h.rec.defense = int64_t(real(line, "defense", 1));
  h.rec.speed = int64_t(real(line, "speed", 1));
  h.rec.luck = int64_t(real(line, "luck", 1));
  h.rec.hp = h.baseHp;
  h.rec.hp_i = int64_t(real(line, "hp", 1)) - h.baseHp;
  h.hp = double(getRealNum(h.rec, Stat::Hp));
  h.off = double(getRealNum(h.rec, Stat::Offense));
  h.def = double(getRealNum(h.rec, Stat::Defense));
  h.spd = double(getRealNum(h.rec, Stat::Speed));
  h.luck = double(getRealNum(h.rec, Stat::Luck));
  return h;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int heroesMode(const std::string& file, int battles, Random& rng) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "balance: cannot read %s\n", file.c_str());
    return 2;
  }
  std::map<std::string, int64_t> idOf;
  for (int id : allMonsterIds()) idOf.emplace(getMonsterInfo(id, 1, Player{}).name, id);
  std::map<int64_t, std::vector<Record>> arrivals, fights;
  std::string line;
  while (std::getline(in, line)) {
    Record r = parseRecord(line);
    if (!r.is_object() || !r.contains("floor")) continue;
    (r.contains("monster") ? fights : arrivals)[getInt(r, "floor")].push_back(r);
  }
  std::printf("The program's fights fought again with the game's battle rules (%d times each; dry: the\n"
              "boss fights without the potions the hero carried):\n", battles);
  std::printf("floor  fights  won  again |  boss  won  again  dry | monster of the most defeats\n");
  for (auto& [floor, list] : fights) {
    double n = 0, won = 0, again = 0, bn = 0, bwon = 0, bagain = 0, bdry = 0;
    std::map<std::string, std::pair<int, int>> lost;  // name -> (fights, defeats)
    for (const Record& f : list) {
      const std::string name = f.value("monster", "");
      auto id = idOf.find(name);
      if (id == idOf.end()) continue;
      Player player;
      player.floor = floor;
      player.record_floor_clear = floor - 1;
      const MonsterInfo m = getMonsterInfo(id->second, 1, player);
      const Hero h = heroOf(f);
      const bool boss = f.value("boss", false);
      int wins = 0, dry = 0;
      for (int i = 0; i < battles; ++i) wins += fight(h.rec, h, m, boss ? int(getInt(f, "potions")) : 0, rng);
      if (boss)  // the same fight without the potions carried
        for (int i = 0; i < battles; ++i) dry += fight(h.rec, h, m, 0, rng);
      bdry += double(dry) / battles;
      const double rate = double(wins) / battles;
      const bool w = f.value("won", false);
      (boss ? bn : n) += 1;
      (boss ? bwon : won) += w;
      (boss ? bagain : again) += rate;
      auto& l = lost[name];
      ++l.first;
      l.second += !w;
    }
    std::string worst = "-";
    int most = 0;
    for (auto& [name, fl] : lost)
      if (fl.second > most) most = fl.second, worst = name + " " + std::to_string(fl.second) + "/" + std::to_string(fl.first);
    std::printf("%5lld %7.0f %4.0f%% %5.0f%% | ", (long long)floor, n, n ? 100 * won / n : 0, n ? 100 * again / n : 0);
    if (bn > 0) std::printf("%5.0f %4.0f%% %5.0f%% %3.0f%% | ", bn, 100 * bwon / bn, 100 * bagain / bn, 100 * bdry / bn);
    else std::printf("    -    -      -    - | ");
    std::printf("%s\n", worst.c_str());
  }
  std::printf("\nThe median hero on arriving at each floor against that floor's monsters:\n");
  std::printf("floor heroes level     HP  attack defence  speed  luck pot | ordinary  boss\n");
  for (auto& [floor, list] : arrivals) {
    if (floor > kLastFloor) continue;
    std::vector<double> v[8];
    const char* keys[8] = {"level", "hp", "offense", "defense", "speed", "luck", "base_hp", "potions"};
    for (const Record& a : list)
      for (int k = 0; k < 8; ++k) v[k].push_back(real(a, keys[k]));
    Record mid = Record::object();
    for (int k = 0; k < 8; ++k) mid[keys[k]] = median(v[k]);
    const Hero h = heroOf(mid);
    const FloorFacts facts = factsOf(floor);
    double w = 0, wn = 0, bw = -1;
    for (const Foe& f : facts.foes) {
      int wins = 0;
      for (int i = 0; i < battles; ++i) wins += fight(h.rec, h, f.info, f.boss ? int(getInt(mid, "potions")) : 0, rng);
      if (f.boss) bw = double(wins) / battles;
      else w += f.weight * wins / battles, wn += f.weight;
    }
    std::printf("%5lld %6zu %5.0f %6.0f %7.0f %7.0f %6.0f %5.0f %3.0f | %7.1f%% ", (long long)floor, list.size(),
                double(h.rec.level), h.hp, h.off, h.def, h.spd, h.luck, real(mid, "potions"),
                100 * w / std::max(wn, 1e-9));
    if (bw >= 0) std::printf("%5.1f%%\n", 100 * bw);
    else std::printf("  -\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Options first; the rest are the positional arguments below.
  std::string heroFile;
  std::vector<char*> pos = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--split" && i + 1 < argc) {
      if (std::string(argv[++i]) == "speed") std::copy(std::begin(kSpeedFirst), std::end(kSpeedFirst), kShare);
    } else if (a == "--heroes" && i + 1 < argc) {
      heroFile = argv[++i];
    } else {
      pos.push_back(argv[i]);
    }
  }
  argc = int(pos.size());
  argv = pos.data();
  const int battles = argc > 1 ? std::atoi(argv[1]) : 400;
  Random rng(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
  if (!heroFile.empty()) return heroesMode(heroFile, battles, rng);
  const bool verbose = argc > 3 && std::string(argv[3]) == "v";
  const bool heroes = argc > 3 && std::string(argv[3]) == "h";
  const bool tune = argc > 3 && std::string(argv[3]) == "t";
  struct Meet {
    Hero hero;
    double weight;
  };
  std::map<int64_t, std::vector<Meet>> meets;  // monster id at level 1 -> heroes of its floors
  const int warm = argc > 4 ? std::atoi(argv[4]) : 1;
  const double ordinaryTarget = argc > 5 ? std::atof(argv[5]) : 0.92;
  const double bossTarget = argc > 6 ? std::atof(argv[6]) : 0.85;

  std::vector<FloorFacts> facts(kLastFloor + 1);
  for (int64_t f = 1; f <= kLastFloor; ++f) facts[size_t(f)] = factsOf(f);

  struct Tally {
    double win = 0, n = 0, bossWin = 0, boss0 = 0, bossN = 0;
  };
  std::map<std::string, Tally> blocks;
  std::vector<std::string> order;
  Loadout gear;
  std::printf("floor start level     HP  attack defence  speed  luck  budget pot | ordinary  boss boss0 | "
              "weapon armour shield accessories\n");
  for (int64_t floor = 1; floor <= kLastFloor; ++floor) {
    const int64_t section = floor <= 30 ? (floor - 1) / 3 * 3 + 1 : floor <= 39 ? 31 : 40;
    const int64_t start = std::clamp<int64_t>((floor <= 30 ? section : 31) - 3 * warm, 1, kTopStart);
    double exp = 0, earned = 0;
    for (int64_t f = start; f < floor; ++f) exp += facts[size_t(f)].exp;
    for (int64_t f = 1; f < section; ++f) earned += facts[size_t(f)].coins;
    double budget = earned;
    const int64_t level = levelFor(exp);

    // Accessory slots, up to half of the budget.
    const double slotPrice[5] = {10000, 50000, 250000, 1250000, 6250000};
    int slots = 1;
    double spent = 0;
    for (double p : slotPrice)
      if (spent + p <= budget / 2) spent += p, ++slots;
    double left = budget - spent;
    // Potions for the boss at the start panel's price.
    const double n = double(std::min<int64_t>(std::max<int64_t>(section - 1, 0) + 3, 30));
    const double potion = n * n * n * 50;
    int potions = 0;
    while (potions < 2 && potion <= left / 4) left -= potion, ++potions;

    // What can have been taken home: the finds below this block.
    std::vector<Owned> found = {{101, 1}, {301, 1}, {201, 1}, {1001, 1}};
    for (int64_t f = 1; f < section; ++f)
      for (const Owned& o : facts[size_t(f)].treasures) found.push_back(o);
    gear = chooseGear(level, found, slots, gear);
    Loadout worn = gear;
    powerUp(worn, left);
    Hero h = makeHero(level, worn);

    if (heroes)
      std::printf("H %lld %.0f %.0f %.0f %.0f %.0f %lld\n", (long long)floor, h.hp, h.off, h.def, h.spd, h.luck,
                  (long long)h.baseHp);
    if (floor <= 30)
      for (const Foe& f : facts[size_t(floor)].foes) meets[f.info.id].push_back({h, f.weight});
    double w = 0, wn = 0, bw = -1, bw0 = -1;
    if (verbose) std::printf("floor %lld\n", (long long)floor);
    for (const Foe& f : facts[size_t(floor)].foes) {
      int wins = 0, wins0 = 0;
      for (int i = 0; i < battles; ++i) wins += fight(h.rec, h, f.info, f.boss ? potions : 0, rng);
      if (f.boss)
        for (int i = 0; i < battles; ++i) wins0 += fight(h.rec, h, f.info, 0, rng);
      if (verbose) std::printf("      %-22s %6.1f%%\n", f.info.name.c_str(), 100.0 * wins / battles);
      if (f.boss) bw = double(wins) / battles, bw0 = double(wins0) / battles;
      else w += f.weight * wins / battles, wn += f.weight;
    }
    const double ordinary = w / wn;
    std::string block = floor <= 30 ? std::to_string(section) + "-" + std::to_string(section + 2)
                                    : floor <= 39 ? "31-39" : "40-48";
    if (!blocks.count(block)) order.push_back(block);
    Tally& t = blocks[block];
    t.win += ordinary, t.n += 1;
    if (bw >= 0) t.bossWin += bw, t.boss0 += bw0, t.bossN += 1;

    std::printf("%5lld %5lld %5lld %6.0f %7.0f %7.0f %6.0f %5.0f %7.0fk %3d | %7.1f%% ", (long long)floor,
                (long long)start, (long long)level, h.hp, h.off, h.def, h.spd, h.luck, budget / 1000, potions,
                100 * ordinary);
    if (bw >= 0) std::printf("%5.1f%% %5.1f%% |", 100 * bw, 100 * bw0);
    else std::printf("   -      -   |");
    for (const Owned& o : worn.gear) std::printf(" %lld/%lld", (long long)o.id, (long long)o.level);
    for (const Owned& o : worn.acc) std::printf(" %lld", (long long)o.id);
    std::printf("\n");
  }
  if (tune) {
    for (auto& [id, list] : meets) {
      const MonsterInfo base = getMonsterInfo(id, 1, Player{});
      const bool boss = id % 100 == 10;
      const double target = boss ? bossTarget : ordinaryTarget;
      auto rate = [&](double k) {
        MonsterInfo m = base;
        m.offense = int64_t(std::llround(base.offense * k));
        m.defense = int64_t(std::llround(base.defense * k));
        double w = 0, n = 0;
        for (const Meet& x : list) {
          int wins = 0;
          for (int i = 0; i < battles; ++i) wins += fight(x.hero.rec, x.hero, m, 0, rng);
          w += x.weight * wins / battles, n += x.weight;
        }
        return w / n;
      };
      double lo = std::log(0.2), hi = std::log(5.0);
      for (int it = 0; it < 24; ++it) {
        double mid = (lo + hi) / 2;
        (rate(std::exp(mid)) > target ? lo : hi) = mid;
      }
      const double found = std::exp(lo);
      std::printf("T %lld %s %.0f %.0f now %.1f%% at k %.3f %.1f%%\n", (long long)id, base.name.c_str(),
                  base.offense * found, base.defense * found, 100 * rate(1), found, 100 * rate(found));
      if (!boss) continue;
      // A boss whose attack and defence are held by the group order gets its strength from HP.
      auto rateHp = [&](double hpScale) {
        MonsterInfo m = base;
        m.hp = int64_t(std::llround(base.hp * hpScale));
        double w = 0;
        for (const Meet& x : list) {
          int wins = 0;
          for (int i = 0; i < battles; ++i) wins += fight(x.hero.rec, x.hero, m, 0, rng);
          w += double(wins) / battles;
        }
        return w / double(list.size());
      };
      lo = std::log(0.5), hi = std::log(4.0);
      for (int it = 0; it < 24; ++it) {
        double mid = (lo + hi) / 2;
        (rateHp(std::exp(mid)) > target ? lo : hi) = mid;
      }
      std::printf("H %lld %s hp %.0f at %.1f%%\n", (long long)id, base.name.c_str(), base.hp * std::exp(lo),
                  100 * rateHp(std::exp(lo)));
    }
    return 0;
  }
  std::printf("\nblock   ordinary  boss   boss0\n");
  for (const std::string& b : order) {
    const Tally& t = blocks[b];
    std::printf("%-7s %6.1f%%  ", b.c_str(), 100 * t.win / t.n);
    if (t.bossN > 0) std::printf("%5.1f%% %5.1f%%\n", 100 * t.bossWin / t.bossN, 100 * t.boss0 / t.bossN);
    else std::printf("  -\n");
  }
  return 0;
}
