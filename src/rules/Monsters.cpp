// The monster catalogue: every monster's stats, the item it may carry and the bosses.
// The bosses' rows and each group's first are fixed; the others were shaped to fit.
#include "rules/Monsters.h"

#include <array>

#include "model/Constants.h"
#include "model/SafeMath.h"

namespace sc {
namespace {

struct Row {
  int id;
  const char* name;
  int64_t hp, offense, defense, speed, luck, exp, coin;
  int64_t py;
  double preemptive;
  int64_t drop_id;  // 0: carries nothing
  double drop_chance;
};

constexpr double P0 = 0, P2 = 0.2, P5 = 0.5, P7 = 0.7, P1 = 1;
constexpr int GOLD_MUSHY_ID = 777;

// The landmark rows (the bosses' and each group's first) are fixed; the rest were shaped with the balance tool
// against the hero of each floor: an expedition from a start floor one section lower at
// level 1, the gear found so far and the power-ups one pass over the lower floors pays for.
// Each monster's attack and defence were scaled to a win rate near the target on its own
// floors, then smoothed: within a group they climb in geometric steps from the first
// ordinary monster to the last, through any given row, never above what a monster's own
// floors bear. No group's attack or defence exceeds the next group's lowest, and none falls
// below the previous group's highest, so neighbouring groups can share a value. Bosses take
// their strength from HP where the group order caps attack and defence. Speed, luck,
// experience, coins and pictures' offsets follow smooth steps.
const Row kRows[] = {
    // Group 1, floors 1-3: gentle, nobody strikes first; the given rows fix the climb.
    {101, "Mushy", 400, 70, 50, 10, 5, 100, 120, 0, P0, 0, 0},
    {102, "Straw Imp", 200, 90, 50, 10, 10, 130, 150, 0, P0, 0, 0},
    {103, "Clay Warrior", 550, 110, 60, 30, 15, 200, 220, 20, P0, 101, 0.1},
    {104, "Dracko", 400, 150, 80, 40, 24, 300, 320, -100, P0, 304, 0.1},
    {105, "Fightingale", 650, 200, 90, 60, 35, 380, 400, -50, P0, 0, 0},
    {106, "Iron Knight", 900, 280, 120, 100, 50, 480, 500, 40, P0, 205, 0.1},
    {110, "King Knight", 1800, 220, 150, 60, 80, 1000, 3210, 50, P0, 0, 0},
    // Group 2, floors 4-6: a gentle start up to the given Bitty Wolf, steeper after it.
    {201, "Poison Mushy", 900, 600, 190, 60, 60, 800, 600, 0, P0, 0, 0},
    {202, "Masked Monarch", 1100, 600, 190, 90, 80, 1100, 800, -60, P2, 0, 0},
    {203, "Bitty Wolf", 1300, 600, 200, 120, 100, 1600, 1000, 30, P2, 0, 0},
    {204, "Catbat", 1500, 690, 330, 170, 120, 1900, 1200, -60, P2, 0, 0},
    {205, "Tanukid", 1800, 810, 540, 230, 140, 2200, 1400, 20, P0, 201, 0.1},
    {206, "Bulltoad", 2100, 940, 900, 330, 160, 2600, 1700, 70, P0, 0, 0},
    {210, "Goblin", 4000, 880, 560, 350, 200, 5000, 6540, 20, P2, 0, 0},
    // Group 3, floors 7-9.
    {301, "Evil Gnat", 2200, 1130, 1710, 250, 180, 2800, 1800, -80, P0, 0, 0},
    {302, "Fiesto", 2500, 1230, 1900, 290, 210, 3200, 2100, 0, P0, 301, 0.1},
    {303, "Devil Tot", 2800, 1340, 2100, 320, 240, 3600, 2400, 10, P2, 111, 0.1},
    {304, "Orochi", 3100, 1460, 2300, 360, 270, 4000, 2700, 20, P2, 0, 0},
    {305, "Octopow", 3400, 1590, 2550, 410, 300, 4500, 3000, 30, P0, 0, 0},
    {306, "Pachyderm", 3800, 1740, 2850, 460, 330, 5000, 3400, 40, P0, 0, 0},
    {307, "Tygrrr", 4200, 1890, 3150, 520, 360, 5500, 3800, 20, P2, 1017, 0.1},
    {310, "Berserker", 7000, 1920, 1810, 550, 420, 10000, 12340, 40, P2, 0, 0},
    // Group 4, floors 10-12: bosses from here on get their strength from HP.
    {401, "Killer Ant", 4000, 2800, 3750, 470, 350, 5000, 3500, 30, P2, 0, 0},
    {402, "Blue Jelly", 4500, 2850, 4200, 510, 390, 5600, 4000, 40, P0, 0, 0},
    {403, "Red Mage", 5000, 2900, 4700, 560, 430, 6200, 4500, 0, P2, 0, 0},
    {404, "Scorpio", 5500, 2900, 5250, 600, 470, 6800, 5000, 30, P2, 0, 0},
    {405, "Lilith", 6000, 2950, 5900, 650, 510, 7500, 5600, -20, P7, 1012, 0.1},
    {406, "Blue Salamander", 6500, 3000, 6600, 700, 550, 8200, 6200, 20, P2, 0, 0},
    {407, "Madman", 7000, 3050, 7000, 760, 600, 9000, 6800, 0, P2, 0, 0},
    {410, "Hydra", 14000, 3700, 7000, 800, 700, 16000, 23450, 30, P2, 1014, 0.1},
    // Group 5, floors 13-15.
    {501, "Grass Imp", 6500, 3700, 7000, 550, 600, 8000, 6000, 0, P0, 0, 0},
    {502, "Pink Dracko", 7000, 4150, 7850, 590, 650, 8800, 6800, -100, P2, 0, 0},
    {503, "Black Fiesto", 7500, 4750, 8800, 640, 700, 9600, 7600, 0, P2, 0, 0},
    {504, "Blue Octopow", 8000, 5350, 9900, 680, 750, 10500, 8400, 30, P2, 0, 0},
    {505, "Pinkyderm", 8600, 6100, 11100, 730, 800, 11500, 9200, 40, P0, 1018, 0.1},
    {506, "Sorcerer", 9200, 6900, 12450, 790, 850, 12500, 10000, 0, P2, 1032, 0.1},
    {507, "Blue Bulltoad", 9800, 7350, 13150, 850, 900, 13500, 11000, 70, P2, 0, 0},
    {510, "Garuda", 15500, 7250, 12950, 890, 1000, 24000, 45670, -40, P5, 0, 0},
    // Group 6, floors 16-18: steeper from floor 17, where the hero's defence jumps.
    {601, "Blue Monarch", 8500, 7350, 13150, 710, 850, 12000, 10000, -60, P2, 0, 0},
    {602, "Salamander", 9000, 8150, 14550, 830, 900, 13000, 11000, 20, P2, 1036, 0.1},
    {603, "Black Conjurer", 9500, 9100, 16100, 960, 950, 14000, 12000, 0, P2, 0, 0},
    {604, "Green Catbat", 10000, 10100, 17800, 1100, 1000, 15000, 13000, -60, P7, 1026, 0.1},
    {605, "Necromancer", 10500, 11250, 19650, 1300, 1050, 16500, 14000, 0, P2, 0, 0},
    {606, "Death", 11000, 12500, 21500, 1500, 1100, 18000, 15000, -20, P1, 0, 0},
    {607, "Evil Zombie", 11500, 13900, 24000, 1750, 1150, 19500, 16500, 20, P2, 0, 0},
    {610, "Draculia", 16000, 11000, 19000, 1800, 1200, 40000, 87650, 10, P1, 0, 0},
    // Group 7, floors 19-21.
    {701, "Red Jelly", 10000, 16950, 44500, 1150, 1300, 17000, 15000, 40, P0, 0, 0},
    {702, "Dark Clay Warrior", 10500, 17050, 47000, 1250, 1400, 18500, 17000, 20, P2, 327, 0.1},
    {703, "Pink Tanukid", 11000, 17200, 49500, 1300, 1500, 20000, 19000, 20, P2, 0, 0},
    {704, "Cobra Orochi", 11500, 17350, 52500, 1400, 1600, 21500, 21000, 20, P5, 0, 0},
    {705, "Fire Fox", 12000, 17500, 55500, 1500, 1700, 23000, 23000, 10, P1, 0, 0},
    {706, "Sphinx", 12500, 17650, 56500, 1600, 1800, 25000, 25000, 30, P2, 1042, 0.1},
    {707, "Bigfoot", 13000, 17800, 56500, 1750, 1900, 27000, 27000, 30, P2, 0, 0},
    {710, "Wyvern", 22000, 21500, 56500, 1850, 2100, 50000, 87650, -30, P1, 0, 0},
    // Group 8, floors 22-24.
    {801, "Blue Scorpio", 11000, 24000, 56500, 1100, 2000, 24000, 28000, 30, P2, 0, 0},
    {802, "Bird of Paradise", 11500, 26500, 65500, 1250, 2100, 26000, 31000, -70, P7, 1046, 0.1},
    {803, "Gold Knight", 12000, 29500, 76500, 1400, 2200, 28000, 34000, 40, P2, 0, 0},
    {804, "Blue Mage", 12500, 33000, 89000, 1550, 2300, 30000, 37000, 0, P2, 1060, 0.1},
    {805, "Lamia", 13000, 37000, 103000, 1750, 2400, 32000, 40000, -20, P2, 0, 0},
    {806, "Dark Tygrrr", 13500, 41000, 120000, 1950, 2500, 34000, 43000, 20, P5, 0, 0},
    {807, "Blue Hydra", 14000, 41500, 134000, 2200, 2600, 36000, 46000, 30, P5, 0, 0},
    {810, "Skeladon", 23000, 41500, 134000, 2300, 2800, 60000, 87650, 40, P1, 0, 0},
    // Group 9, floors 25-27: the last rows are held at the dark tower's first values.
    {901, "Dark Straw Imp", 12000, 41500, 134000, 4300, 2600, 30000, 45000, 0, P0, 0, 0},
    {902, "Red Ogre", 12500, 47000, 142500, 4500, 2650, 32000, 48000, 30, P2, 0, 0},
    {903, "Demon", 13000, 52500, 152000, 4700, 2700, 34000, 51000, -30, P5, 1071, 0.1},
    {904, "Red Sphinx", 13500, 59000, 161500, 4900, 2750, 36000, 54000, 30, P5, 0, 0},
    {905, "Dark Madman", 14000, 66500, 170000, 5150, 2800, 38000, 57000, 0, P2, 1063, 0.1},
    {906, "Spectral Spider", 14500, 73500, 170000, 5400, 2850, 40000, 60000, 20, P1, 0, 0},
    {907, "White Fox", 15000, 73500, 170000, 5650, 2900, 42000, 63000, 10, P5, 0, 0},
    {910, "Chimera", 24000, 73000, 170000, 4500, 3000, 72000, 87650, 50, P5, 0, 0},
    // Group 10, floors 28-30: the dark tower, geometric between its given first and last.
    {1001, "Dark Knight", 14000, 73500, 170000, 4500, 3000, 37000, 67890, 30, P5, 0, 0},
    {1002, "Dark Goblin", 15000, 74000, 170000, 4700, 3100, 37500, 69000, 20, P5, 0, 0},
    {1003, "Dark Garuda", 16000, 75000, 170500, 4950, 3200, 38000, 70500, -40, P5, 0, 0},
    {1004, "Dark Draculia", 17000, 76000, 171000, 5200, 3250, 38500, 72000, 10, P1, 1075, 0.1},
    {1005, "Dark Wyvern", 18000, 77000, 171500, 5450, 3400, 39000, 73500, -30, P5, 0, 0},
    {1006, "Dark Skeladon", 19000, 78000, 172000, 5700, 3350, 39500, 74500, 40, P5, 0, 0},
    {1007, "Dark Chimera", 20000, 79000, 173000, 6000, 3300, 40000, 75670, 50, P5, 0, 0},
    {1010, "Zorc", 30000, 85000, 180000, 4500, 3000, 80000, 156780, 30, P1, 1080, 0.1},
    // The rare treasure monster; its coins follow the floor.
    {GOLD_MUSHY_ID, "Gold Mushy", 777, 77, 77, 77, 77777777, 777, 0, 0, P7, 0, 0},
};

// Ids are small: a table by id finds a row at once (floor generation asks for every monster).
const Row* findRow(int64_t id) {
  constexpr int64_t MAX_ID = 1100;
  static const std::array<int16_t, MAX_ID + 1> byId = [] {
    std::array<int16_t, MAX_ID + 1> t;
    t.fill(-1);
    for (size_t i = 0; i < std::size(kRows); ++i)
      if (kRows[i].id >= 0 && kRows[i].id <= MAX_ID && t[size_t(kRows[i].id)] < 0) t[size_t(kRows[i].id)] = int16_t(i);
    return t;
  }();
  if (id >= 0 && id <= MAX_ID) return byId[size_t(id)] >= 0 ? &kRows[byId[size_t(id)]] : nullptr;
  for (const Row& r : kRows)  // an id the table does not reach, should one be added
    if (r.id == id) return &r;
  return nullptr;
}

// The last boss carries its item for sure until the floor is cleared once.
double lastBossChance(const Player& player) {
  return player.record_floor_clear < player.floor ? 1.0 : 0.1;
}

}  // namespace

Record MonsterInfo::toJson() const {
  Record j = Record::object();
  j["id"] = id;
  j["py"] = py;
  j["item"] = item ? Record::array({item->id, item->chance}) : Record::array();
  j["preemptive"] = preemptive;
  auto put = [&](const char* key, int64_t v) { j[key] = known ? Record(v) : Record(nullptr); };
  j["name"] = known ? Record(name) : Record(nullptr);
  put("hp", hp);
  put("offense", offense);
  put("defense", defense);
  put("speed", speed);
  put("luck", luck);
  put("exp", exp);
  put("coin", coin);
  return j;
}

MonsterInfo getMonsterInfo(int64_t id, int64_t level, const Player& player) {
  MonsterInfo m;
  m.id = id;
  const Row* row = findRow(id);
  if (row) {
    m.known = true;
    m.name = row->name;
    m.hp = row->hp;
    m.offense = row->offense;
    m.defense = row->defense;
    m.speed = row->speed;
    m.luck = row->luck;
    m.exp = row->exp;
    m.coin = row->coin;
    m.py = row->py;
    m.preemptive = row->preemptive;
    m.item = getMonsterDrop(id, player);
    const int64_t floor = player.floor;
    if (id == GOLD_MUSHY_ID) m.coin = floor < 10 ? 77777 : floor < 20 ? 777777 : 7777777;
  }
  if (level > 1) {
    using S = StatusUpConstants;
    m.name += " Lv." + std::to_string(level);
    // Any level the record can hold: the strength stops at the largest number instead of wrapping.
    const int64_t square = satMul(level, level);
    m.offense = satAdd(m.offense, satMul(S::STATUSUP_MULTIPLE_OFFENSE * 1000, square));
    m.defense = satAdd(m.defense, satMul(S::STATUSUP_MULTIPLE_DEFENSE * 2500, square));
    m.speed = satAdd(m.speed, satMul(S::STATUSUP_MULTIPLE_SPEED * 1000, level));
    m.luck = satAdd(m.luck, satMul(S::STATUSUP_MULTIPLE_LUCK * 500, level));
  }
  return m;
}

std::optional<MonsterDrop> getMonsterDrop(int64_t id, const Player& player) {
  const Row* row = findRow(id);
  if (!row || row->drop_id <= 0) return std::nullopt;
  MonsterDrop d{row->drop_id, row->drop_chance};
  if (id == GameConstants::LAST_BOSS_ID) d.chance = lastBossChance(player);
  return d;
}

const std::vector<int>& allMonsterIds() {
  static const std::vector<int> ids = [] {
    std::vector<int> v;
    for (const Row& r : kRows) v.push_back(r.id);
    return v;
  }();
  return ids;
}

}  // namespace sc
