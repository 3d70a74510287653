#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "rules/Monsters.h"

using namespace sc;

namespace {

Player playerOn(int64_t floor, int64_t clear = 0) {
  Player p;
  p.floor = floor;
  p.record_floor_clear = clear;
  return p;
}

int groupOf(int id) { return id == 777 ? 0 : id / 100; }
bool isBoss(int id) { return id != 777 && id % 100 == 10; }

}  // namespace

TEST(MonsterCatalogue, FixedRowsAtLevelOne) {
  struct Case {
    int id;
    const char* name;
    int64_t hp, off, def, spd, luck, exp, coin, py;
    double pre;
    int64_t drop;
    double chance;
  };
  const Case cases[] = {
      {101, "Mushy", 400, 70, 50, 10, 5, 100, 120, 0, 0, 0, 0},
      {104, "Dracko", 400, 150, 80, 40, 24, 300, 320, -100, 0, 304, 0.1},
      {110, "King Knight", 1800, 220, 150, 60, 80, 1000, 3210, 50, 0, 0, 0},
      {203, "Bitty Wolf", 1300, 600, 200, 120, 100, 1600, 1000, 30, 0.2, 0, 0},
      {610, "Draculia", 16000, 11000, 19000, 1800, 1200, 40000, 87650, 10, 1, 0, 0},
      {910, "Chimera", 24000, 73000, 170000, 4500, 3000, 72000, 87650, 50, 0.5, 0, 0},
      {1001, "Dark Knight", 14000, 73500, 170000, 4500, 3000, 37000, 67890, 30, 0.5, 0, 0},
      {1007, "Dark Chimera", 20000, 79000, 173000, 6000, 3300, 40000, 75670, 50, 0.5, 0, 0},
      {1010, "Zorc", 30000, 85000, 180000, 4500, 3000, 80000, 156780, 30, 1, 1080, 0.1},
      {777, "Gold Mushy", 777, 77, 77, 77, 77777777, 777, 77777, 0, 0.7, 0, 0},
  };
  const Player player = playerOn(5, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    MonsterInfo m = getMonsterInfo(c.id, 1, player);
    EXPECT_EQ(m.id, c.id);
    EXPECT_EQ(m.name, c.name);
    EXPECT_EQ(m.hp, c.hp);
    EXPECT_EQ(m.offense, c.off);
    EXPECT_EQ(m.defense, c.def);
    EXPECT_EQ(m.speed, c.spd);
    EXPECT_EQ(m.luck, c.luck);
    EXPECT_EQ(m.exp, c.exp);
    EXPECT_EQ(m.coin, c.coin);
    EXPECT_EQ(m.py, c.py);
    EXPECT_EQ(m.preemptive, c.pre);
    if (c.drop) {
      ASSERT_TRUE(m.item);
      EXPECT_EQ(m.item->id, c.drop);
      EXPECT_EQ(m.item->chance, c.chance);
    } else {
      EXPECT_FALSE(m.item);
    }
  }
}

TEST(MonsterCatalogue, LevelRaisesFightingValuesOnly) {
  const Player p = playerOn(40);
  MonsterInfo base = getMonsterInfo(101, 1, p);
  MonsterInfo m = getMonsterInfo(101, 2, p);
  EXPECT_EQ(m.name, "Mushy Lv.2");
  EXPECT_EQ(m.offense, 12070);
  EXPECT_EQ(m.defense, 30050);
  EXPECT_EQ(m.speed, 4010);
  EXPECT_EQ(m.luck, 1005);
  EXPECT_EQ(m.hp, base.hp);
  EXPECT_EQ(m.exp, base.exp);
  EXPECT_EQ(m.coin, base.coin);
  EXPECT_EQ(m.preemptive, base.preemptive);

  // Level 3 of a dropping monster: additions grow with the square (attack, defence) and
  // linearly (speed, luck); the drop stays.
  MonsterInfo d = getMonsterInfo(104, 3, p);
  EXPECT_EQ(d.name, "Dracko Lv.3");
  EXPECT_EQ(d.offense, 150 + 27000);
  EXPECT_EQ(d.defense, 80 + 67500);
  EXPECT_EQ(d.speed, 40 + 6000);
  EXPECT_EQ(d.luck, 24 + 1500);
  ASSERT_TRUE(d.item);
  EXPECT_EQ(d.item->id, 304);
}

TEST(MonsterCatalogue, GoldMushyCoinsFollowTheFloor) {
  const std::pair<int64_t, int64_t> cases[] = {{1, 77777}, {9, 77777}, {10, 777777}, {19, 777777},
                                               {20, 7777777}, {57, 7777777}};
  for (auto [floor, coins] : cases) EXPECT_EQ(getMonsterInfo(777, 1, playerOn(floor)).coin, coins) << floor;
}

TEST(MonsterCatalogue, LastBossAlwaysDropsUntilTheFloorIsCleared) {
  struct Case {
    int64_t floor, clear;
    double chance;
  };
  const Case cases[] = {{30, 0, 1}, {30, 29, 1}, {30, 30, 0.1}, {39, 30, 1}, {39, 39, 0.1}, {39, 45, 0.1}};
  for (const Case& c : cases) {
    MonsterInfo m = getMonsterInfo(1010, 1, playerOn(c.floor, c.clear));
    ASSERT_TRUE(m.item);
    EXPECT_EQ(m.item->id, 1080);
    EXPECT_EQ(m.item->chance, c.chance) << c.floor << "/" << c.clear;
  }
}

TEST(MonsterCatalogue, UnknownIdHasOnlyDefaults) {
  MonsterInfo m = getMonsterInfo(999, 1, playerOn(1));
  Record j = m.toJson();
  EXPECT_EQ(j["id"], 999);
  EXPECT_EQ(j["py"], 0);
  EXPECT_EQ(j["item"], Record::array());
  EXPECT_EQ(j["preemptive"], 0.2);
  for (const char* k : {"name", "hp", "offense", "defense", "speed", "luck", "exp", "coin"})
    EXPECT_TRUE(j[k].is_null()) << k;
}

TEST(MonsterCatalogue, JsonCarriesEveryFieldInOrder) {
  Record j = getMonsterInfo(104, 2, playerOn(31)).toJson();
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "py", "item", "preemptive", "name", "hp", "offense", "defense",
                                            "speed", "luck", "exp", "coin"}));
  EXPECT_EQ(j["item"], Record::parse("[304, 0.1]"));
  EXPECT_EQ(j["name"], "Dracko Lv.2");
  EXPECT_EQ(j["offense"], 12150);
}

TEST(MonsterCatalogue, EveryRowByIdAndName) {
  const std::map<int, std::string> names = {
      {777, "Gold Mushy"},
      {101, "Mushy"}, {102, "Straw Imp"}, {103, "Clay Warrior"}, {104, "Dracko"}, {105, "Fightingale"},
      {106, "Iron Knight"}, {110, "King Knight"},
      {201, "Poison Mushy"}, {202, "Masked Monarch"}, {203, "Bitty Wolf"}, {204, "Catbat"}, {205, "Tanukid"},
      {206, "Bulltoad"}, {210, "Goblin"},
      {301, "Evil Gnat"}, {302, "Fiesto"}, {303, "Devil Tot"}, {304, "Orochi"}, {305, "Octopow"},
      {306, "Pachyderm"}, {307, "Tygrrr"}, {310, "Berserker"},
      {401, "Killer Ant"}, {402, "Blue Jelly"}, {403, "Red Mage"}, {404, "Scorpio"}, {405, "Lilith"},
      {406, "Blue Salamander"}, {407, "Madman"}, {410, "Hydra"},
      {501, "Grass Imp"}, {502, "Pink Dracko"}, {503, "Black Fiesto"}, {504, "Blue Octopow"}, {505, "Pinkyderm"},
      {506, "Sorcerer"}, {507, "Blue Bulltoad"}, {510, "Garuda"},
      {601, "Blue Monarch"}, {602, "Salamander"}, {603, "Black Conjurer"}, {604, "Green Catbat"},
      {605, "Necromancer"}, {606, "Death"}, {607, "Evil Zombie"}, {610, "Draculia"},
      {701, "Red Jelly"}, {702, "Dark Clay Warrior"}, {703, "Pink Tanukid"}, {704, "Cobra Orochi"},
      {705, "Fire Fox"}, {706, "Sphinx"}, {707, "Bigfoot"}, {710, "Wyvern"},
      {801, "Blue Scorpio"}, {802, "Bird of Paradise"}, {803, "Gold Knight"}, {804, "Blue Mage"}, {805, "Lamia"},
      {806, "Dark Tygrrr"}, {807, "Blue Hydra"}, {810, "Skeladon"},
      {901, "Dark Straw Imp"}, {902, "Red Ogre"}, {903, "Demon"}, {904, "Red Sphinx"}, {905, "Dark Madman"},
      {906, "Spectral Spider"}, {907, "White Fox"}, {910, "Chimera"},
      {1001, "Dark Knight"}, {1002, "Dark Goblin"}, {1003, "Dark Garuda"}, {1004, "Dark Draculia"},
      {1005, "Dark Wyvern"}, {1006, "Dark Skeladon"}, {1007, "Dark Chimera"}, {1010, "Zorc"},
  };
  ASSERT_EQ(names.size(), 79u);
  const auto& ids = allMonsterIds();
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
  std::map<int, std::string> got;
  for (int id : ids) got[id] = getMonsterInfo(id, 1, playerOn(1)).name;
  EXPECT_EQ(got, names);
}

TEST(MonsterCatalogue, PreemptiveAndDropContracts) {
  std::map<double, int> pre;
  std::map<int, std::pair<int64_t, double>> drops;
  const Player p = playerOn(30, 30);
  for (int id : allMonsterIds()) {
    MonsterInfo m = getMonsterInfo(id, 1, p);
    ++pre[m.preemptive];
    if (m.item) drops[id] = {m.item->id, m.item->chance};
  }
  EXPECT_EQ(pre, (std::map<double, int>{{0, 19}, {0.2, 34}, {0.5, 14}, {0.7, 4}, {1, 8}}));
  const std::map<int, std::pair<int64_t, double>> table = {
      {103, {101, 0.1}},   {104, {304, 0.1}},   {106, {205, 0.1}},   {205, {201, 0.1}},   {302, {301, 0.1}},
      {303, {111, 0.1}},   {307, {1017, 0.1}},  {405, {1012, 0.1}},  {410, {1014, 0.1}},  {505, {1018, 0.1}},
      {506, {1032, 0.1}},  {602, {1036, 0.1}},  {604, {1026, 0.1}},  {702, {327, 0.1}},   {706, {1042, 0.1}},
      {802, {1046, 0.1}},  {804, {1060, 0.1}},  {903, {1071, 0.1}},  {905, {1063, 0.1}},  {1004, {1075, 0.1}},
      {1010, {1080, 0.1}},
  };
  EXPECT_EQ(drops, table);
}

TEST(MonsterCatalogue, ValuesStayInRangeAndRiseByGroup) {
  struct Span {
    int64_t lo = INT64_MAX, hi = INT64_MIN;
    void add(int64_t v) { lo = std::min(lo, v), hi = std::max(hi, v); }
  };
  Span hp, off, def, spd, luck, exp, coin, py;
  std::map<int, Span> groupOff, groupDef;
  std::map<int, MonsterInfo> boss;
  std::vector<MonsterInfo> ordinary;
  const Player p = playerOn(1);
  for (int id : allMonsterIds()) {
    MonsterInfo m = getMonsterInfo(id, 1, p);
    py.add(m.py);
    if (id == 777) continue;
    hp.add(m.hp), off.add(m.offense), def.add(m.defense), spd.add(m.speed);
    luck.add(m.luck), exp.add(m.exp), coin.add(m.coin);
    groupOff[groupOf(id)].add(m.offense);
    groupDef[groupOf(id)].add(m.defense);
    if (isBoss(id)) boss[groupOf(id)] = m;
    else ordinary.push_back(m);
  }
  auto exact = [](const Span& s, int64_t lo, int64_t hi) {
    EXPECT_EQ(s.lo, lo);
    EXPECT_EQ(s.hi, hi);
  };
  exact(hp, 200, 30000);
  exact(off, 70, 85000);
  exact(def, 50, 180000);
  exact(spd, 10, 6000);
  exact(luck, 5, 3400);
  exact(exp, 100, 80000);
  exact(coin, 120, 156780);
  exact(py, -100, 70);

  ASSERT_EQ(groupOff.size(), 10u);
  for (int g = 1; g < 10; ++g) {
    EXPECT_LE(groupOff[g].hi, groupOff[g + 1].lo) << "attack, group " << g;
    EXPECT_LE(groupDef[g].hi, groupDef[g + 1].lo) << "defence, group " << g;
    EXPECT_LT(groupOff[g].lo, groupOff[g + 1].lo);
    EXPECT_LT(groupDef[g].lo, groupDef[g + 1].lo);
  }
  ASSERT_EQ(boss.size(), 10u);
  for (const MonsterInfo& m : ordinary) {
    const MonsterInfo& b = boss[groupOf(int(m.id))];
    EXPECT_GT(b.hp, m.hp) << m.id;
    EXPECT_GT(b.exp, m.exp) << m.id;
    EXPECT_GT(b.coin, m.coin) << m.id;
  }
}
