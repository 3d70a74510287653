#include "rules/Monsters.h"

#include "app/Constants.h"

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

// Rows given by the design are kept as given; the rest were shaped around them against an
// all-round hero of each floor (level from the run so far, points spread evenly, the best
// found gear), using the balance tool. Within a group attack, defence and speed climb in
// geometric steps from the first ordinary monster to the last, through any given row; the
// first of a group is meant to fall in about two blows and outlast the hero three times
// over, the last in about three and a half with less to spare. Bosses get their strength
// from HP rather than from attack or defence. No group's attack or defence exceeds the next
// group's, so a group that would outgrow the hero on the next section's first floor is
// capped there. HP, experience, coins, luck and pictures' offsets follow smooth steps.
const Row kRows[] = {
    // Group 1, floors 1-3: gentle, nobody strikes first.
    {101, "Mushy", 400, 70, 50, 10, 5, 100, 120, 0, P0, 0, 0},
    {102, "Straw Imp", 200, 90, 60, 10, 10, 130, 150, 0, P0, 0, 0},
    {103, "Clay Warrior", 550, 120, 70, 30, 15, 200, 220, 20, P0, 101, 0.1},
    {104, "Dracko", 400, 150, 80, 40, 24, 300, 320, -100, P0, 304, 0.1},
    {105, "Fightingale", 650, 190, 90, 60, 35, 380, 400, -50, P0, 0, 0},
    {106, "Iron Knight", 900, 220, 110, 100, 50, 480, 500, 40, P0, 205, 0.1},
    {110, "King Knight", 1800, 220, 150, 60, 80, 1000, 3210, 50, P0, 0, 0},
    // Group 2, floors 4-6.
    {201, "Poison Mushy", 900, 470, 150, 60, 60, 800, 600, 0, P0, 0, 0},
    {202, "Masked Monarch", 1100, 530, 150, 90, 80, 1100, 800, -60, P2, 0, 0},
    {203, "Bitty Wolf", 1300, 600, 200, 120, 100, 1600, 1000, 30, P2, 0, 0},
    {204, "Catbat", 1500, 680, 320, 170, 120, 1900, 1200, -60, P2, 0, 0},
    {205, "Tanukid", 1800, 770, 530, 230, 140, 2200, 1400, 20, P0, 201, 0.1},
    {206, "Bulltoad", 2100, 870, 850, 330, 160, 2600, 1700, 70, P0, 0, 0},
    {210, "Goblin", 4000, 800, 510, 350, 200, 5000, 6540, 20, P2, 0, 0},
    // Group 3, floors 7-9.
    {301, "Evil Gnat", 2200, 1100, 1750, 250, 180, 2800, 1800, -80, P0, 0, 0},
    {302, "Fiesto", 2500, 1200, 1950, 290, 210, 3200, 2100, 0, P0, 301, 0.1},
    {303, "Devil Tot", 2800, 1350, 2150, 320, 240, 3600, 2400, 10, P2, 111, 0.1},
    {304, "Orochi", 3100, 1450, 2350, 360, 270, 4000, 2700, 20, P2, 0, 0},
    {305, "Octopow", 3400, 1600, 2600, 410, 300, 4500, 3000, 30, P0, 0, 0},
    {306, "Pachyderm", 3800, 1750, 2900, 460, 330, 5000, 3400, 40, P0, 0, 0},
    {307, "Tygrrr", 4200, 1900, 3200, 520, 360, 5500, 3800, 20, P2, 1017, 0.1},
    {310, "Berserker", 7000, 1750, 1650, 550, 420, 10000, 12340, 40, P2, 0, 0},
    // Group 4, floors 10-12.
    {401, "Killer Ant", 4000, 2400, 3300, 470, 350, 5000, 3500, 30, P2, 0, 0},
    {402, "Blue Jelly", 4500, 2600, 3850, 510, 390, 5600, 4000, 40, P0, 0, 0},
    {403, "Red Mage", 5000, 2800, 4550, 560, 430, 6200, 4500, 0, P2, 0, 0},
    {404, "Scorpio", 5500, 3000, 5400, 600, 470, 6800, 5000, 30, P2, 0, 0},
    {405, "Lilith", 6000, 3250, 6400, 650, 510, 7500, 5600, -20, P7, 1012, 0.1},
    {406, "Blue Salamander", 6500, 3500, 7050, 700, 550, 8200, 6200, 20, P2, 0, 0},
    {407, "Madman", 7000, 3750, 7050, 760, 600, 9000, 6800, 0, P2, 0, 0},
    {410, "Hydra", 10000, 3550, 6950, 800, 700, 16000, 23450, 30, P2, 1014, 0.1},
    // Group 5, floors 13-15.
    {501, "Grass Imp", 6500, 4050, 7050, 550, 600, 8000, 6000, 0, P0, 0, 0},
    {502, "Pink Dracko", 7000, 4500, 8050, 590, 650, 8800, 6800, -100, P2, 0, 0},
    {503, "Black Fiesto", 7500, 4950, 9200, 640, 700, 9600, 7600, 0, P2, 0, 0},
    {504, "Blue Octopow", 8000, 5500, 10500, 680, 750, 10500, 8400, 30, P2, 0, 0},
    {505, "Pinkyderm", 8600, 6100, 12000, 730, 800, 11500, 9200, 40, P0, 1018, 0.1},
    {506, "Sorcerer", 9200, 6750, 13500, 790, 850, 12500, 10000, 0, P2, 1032, 0.1},
    {507, "Blue Bulltoad", 9800, 7450, 13500, 850, 900, 13500, 11000, 70, P2, 0, 0},
    {510, "Garuda", 13000, 6950, 13000, 890, 1000, 24000, 45670, -40, P5, 0, 0},
    // Group 6, floors 16-18.
    {601, "Blue Monarch", 8500, 8850, 13500, 710, 850, 12000, 10000, -60, P2, 0, 0},
    {602, "Salamander", 9000, 9750, 16000, 830, 900, 13000, 11000, 20, P2, 1036, 0.1},
    {603, "Black Conjurer", 9500, 10500, 18500, 960, 950, 14000, 12000, 0, P2, 0, 0},
    {604, "Green Catbat", 10000, 11000, 19000, 1100, 1000, 15000, 13000, -60, P7, 1026, 0.1},
    {605, "Necromancer", 10500, 11000, 19000, 1300, 1050, 16500, 14000, 0, P2, 0, 0},
    {606, "Death", 11000, 11000, 19000, 1500, 1100, 18000, 15000, -20, P1, 0, 0},
    {607, "Evil Zombie", 11500, 11000, 19000, 1750, 1150, 19500, 16500, 20, P2, 0, 0},
    {610, "Draculia", 16000, 11000, 19000, 1800, 1200, 40000, 87650, 10, P1, 0, 0},
    // Group 7, floors 19-21.
    {701, "Red Jelly", 10000, 14500, 39500, 1150, 1300, 17000, 15000, 40, P0, 0, 0},
    {702, "Dark Clay Warrior", 10500, 15500, 44500, 1250, 1400, 18500, 17000, 20, P2, 327, 0.1},
    {703, "Pink Tanukid", 11000, 17000, 49500, 1300, 1500, 20000, 19000, 20, P2, 0, 0},
    {704, "Cobra Orochi", 11500, 18000, 55500, 1400, 1600, 21500, 21000, 20, P5, 0, 0},
    {705, "Fire Fox", 12000, 19500, 62000, 1500, 1700, 23000, 23000, 10, P1, 0, 0},
    {706, "Sphinx", 12500, 21000, 69500, 1600, 1800, 25000, 25000, 30, P2, 1042, 0.1},
    {707, "Bigfoot", 13000, 22500, 70500, 1750, 1900, 27000, 27000, 30, P2, 0, 0},
    {710, "Wyvern", 18000, 21500, 69000, 1850, 2100, 50000, 87650, -30, P1, 0, 0},
    // Group 8, floors 22-24.
    {801, "Blue Scorpio", 11000, 30500, 70500, 1100, 2000, 24000, 28000, 30, P2, 0, 0},
    {802, "Bird of Paradise", 11500, 32500, 78500, 1250, 2100, 26000, 31000, -70, P7, 1046, 0.1},
    {803, "Gold Knight", 12000, 34500, 87500, 1400, 2200, 28000, 34000, 40, P2, 0, 0},
    {804, "Blue Mage", 12500, 37000, 97500, 1550, 2300, 30000, 37000, 0, P2, 1060, 0.1},
    {805, "Lamia", 13000, 39000, 108000, 1750, 2400, 32000, 40000, -20, P2, 0, 0},
    {806, "Dark Tygrrr", 13500, 41500, 116000, 1950, 2500, 34000, 43000, 20, P5, 0, 0},
    {807, "Blue Hydra", 14000, 43000, 116000, 2200, 2600, 36000, 46000, 30, P5, 0, 0},
    {810, "Skeladon", 21000, 40500, 116000, 2300, 2800, 60000, 87650, 40, P1, 0, 0},
    // Group 9, floors 25-27.
    {901, "Dark Straw Imp", 12000, 43000, 116000, 4300, 2600, 30000, 45000, 0, P0, 0, 0},
    {902, "Red Ogre", 12500, 47000, 131000, 4500, 2650, 32000, 48000, 30, P2, 0, 0},
    {903, "Demon", 13000, 51500, 148000, 4700, 2700, 34000, 51000, -30, P5, 1071, 0.1},
    {904, "Red Sphinx", 13500, 56000, 168000, 4900, 2750, 36000, 54000, 30, P5, 0, 0},
    {905, "Dark Madman", 14000, 61500, 170000, 5150, 2800, 38000, 57000, 0, P2, 1063, 0.1},
    {906, "Spectral Spider", 14500, 67000, 170000, 5400, 2850, 40000, 60000, 20, P1, 0, 0},
    {907, "White Fox", 15000, 73000, 170000, 5650, 2900, 42000, 63000, 10, P5, 0, 0},
    {910, "Chimera", 24000, 73000, 170000, 4500, 3000, 72000, 87650, 50, P5, 0, 0},
    // Group 10, floors 28-30: the dark tower.
    {1001, "Dark Knight", 14000, 73500, 170000, 4500, 3000, 37000, 67890, 30, P5, 0, 0},
    {1002, "Dark Goblin", 15000, 74500, 170000, 4700, 3100, 37500, 69000, 20, P5, 0, 0},
    {1003, "Dark Garuda", 16000, 75500, 171000, 4950, 3200, 38000, 70500, -40, P5, 0, 0},
    {1004, "Dark Draculia", 17000, 76000, 171000, 5200, 3250, 38500, 72000, 10, P1, 1075, 0.1},
    {1005, "Dark Wyvern", 18000, 77000, 172000, 5450, 3400, 39000, 73500, -30, P5, 0, 0},
    {1006, "Dark Skeladon", 19000, 78000, 172000, 5700, 3350, 39500, 74500, 40, P5, 0, 0},
    {1007, "Dark Chimera", 20000, 79000, 173000, 6000, 3300, 40000, 75670, 50, P5, 0, 0},
    {1010, "Zorc", 30000, 85000, 180000, 4500, 3000, 80000, 156780, 30, P1, 1080, 0.1},
    // The rare treasure monster; its coins follow the floor.
    {GOLD_MUSHY_ID, "Gold Mushy", 777, 77, 77, 77, 77777777, 777, 0, 0, P7, 0, 0},
};

const Row* findRow(int64_t id) {
  for (const Row& r : kRows)
    if (r.id == id) return &r;
  return nullptr;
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

MonsterInfo getMonsterInfo(int64_t id, int64_t level, const Record& player) {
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
    if (row->drop_id > 0) m.item = MonsterDrop{row->drop_id, row->drop_chance};
    const int64_t floor = getInt(player, "floor", 1);
    if (id == GOLD_MUSHY_ID) m.coin = floor < 10 ? 77777 : floor < 20 ? 777777 : 7777777;
    if (id == GameConstants::LAST_BOSS_ID)
      m.item->chance = getInt(player, "record_floor_clear", 0) < floor ? 1.0 : 0.1;
  }
  if (level > 1) {
    using S = StatusUpConstants;
    m.name += " Lv." + std::to_string(level);
    m.offense += S::STATUSUP_MULTIPLE_OFFENSE * 1000 * level * level;
    m.defense += S::STATUSUP_MULTIPLE_DEFENSE * 2500 * level * level;
    m.speed += S::STATUSUP_MULTIPLE_SPEED * 1000 * level;
    m.luck += S::STATUSUP_MULTIPLE_LUCK * 500 * level;
  }
  return m;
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
