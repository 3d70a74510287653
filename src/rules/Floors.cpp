// The floor catalogue: for each floor its monsters, items and the weights of its room types.
// Above the top of the table the last nine rows repeat.
#include "rules/Floors.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "model/Constants.h"

namespace sc {
namespace {

using Weighted = std::initializer_list<std::pair<int, int>>;

// One row as written in the table. The braces fill the fields by position, so swapping two
// neighbouring ints such as item_num and boss_id would still compile.
struct FloorRow {
  Weighted monsters;
  Weighted treasures;
  int item_num;
  int boss_id;
  bool boss_door;
  int door_num;
  std::initializer_list<int> event_only;
};

constexpr int KT = RoomConstants::TYPE_KEY_TREASURE;
constexpr int KM = RoomConstants::TYPE_KEY_MONSTER;

// Index 0 is floor 1. In each pair the id comes first and its weight second; weights are relative
// and needn't add up to a fixed total. The seventh row's monsters sum to 26, so 777 has 1 part in
// 26. Monster and item ids are separate sets of numbers: 102 stands in both lists of the first
// row. The length 30 is repeated in rules() and in the bounds check of getFloorRules, so a new row
// means changing those too.
const FloorRow kFloors[30] = {
    {{{101, 10}, {102, 10}}, {{102, 10}, {103, 10}, {202, 10}, {1001, 10}}, 2, 0, false, 0, {}},
    {{{103, 10}, {104, 10}}, {{104, 10}, {203, 10}, {302, 10}, {303, 10}, {1002, 10}}, 3, 0, false, 0, {}},
    {{{105, 10}, {106, 10}}, {{105, 10}, {204, 10}, {305, 10}, {1004, 10}}, 2, 110, false, 0, {}},
    {{{201, 10}, {202, 10}}, {{106, 10}, {107, 10}, {206, 10}, {306, 10}, {1003, 10}}, 2, 0, false, 0, {}},
    {{{203, 10}, {204, 10}}, {{108, 10}, {207, 10}, {307, 10}, {1006, 10}, {1013, 10}}, 2, 0, false, 0, {}},
    {{{205, 10}, {206, 10}}, {{109, 10}, {110, 10}, {308, 10}, {309, 10}, {1007, 10}}, 3, 210, false, 0, {}},
    {{{301, 10}, {302, 10}, {303, 5}, {777, 1}}, {{112, 10}, {208, 10}, {310, 10}, {1005, 10}, {1008, 10}}, 2, 0, false, 0, {}},
    {{{303, 10}, {304, 10}, {305, 5}}, {{209, 10}, {210, 10}, {1009, 10}, {1015, 10}}, 2, 0, false, 0, {}},
    {{{305, 5}, {306, 10}, {307, 10}}, {{113, 10}, {114, 10}, {311, 10}, {312, 10}, {1010, 10}}, 3, 310, false, 0, {}},
    {{{401, 10}, {402, 10}, {403, 5}}, {{115, 10}, {211, 10}, {313, 10}, {1011, 10}, {1016, 10}}, 2, 0, false, 1, {KT}},
    {{{403, 10}, {404, 10}, {405, 5}}, {{116, 10}, {117, 10}, {212, 10}, {314, 10}, {1020, 10}}, 2, 0, false, 0, {KT}},
    {{{405, 5}, {406, 10}, {407, 10}}, {{118, 10}, {315, 10}, {316, 10}, {1019, 10}, {1021, 10}}, 3, 410, false, 1, {}},
    {{{501, 10}, {502, 10}, {503, 5}}, {{119, 10}, {317, 10}, {318, 10}, {1024, 10}, {1025, 10}}, 2, 0, false, 0, {KT}},
    {{{503, 10}, {504, 10}, {505, 5}}, {{120, 10}, {214, 10}, {319, 10}, {1023, 10}, {1027, 10}}, 2, 0, false, 0, {KT}},
    {{{505, 5}, {506, 10}, {507, 10}}, {{121, 10}, {213, 10}, {320, 10}, {1022, 10}, {1031, 10}}, 3, 510, false, 2, {}},
    {{{601, 10}, {602, 10}, {603, 5}}, {{122, 10}, {215, 10}, {322, 10}, {1028, 10}, {1030, 10}}, 2, 0, false, 0, {KM}},
    {{{603, 10}, {604, 10}, {605, 5}, {777, 1}}, {{123, 10}, {216, 10}, {321, 10}, {1029, 10}, {1038, 10}}, 2, 0, false, 1, {KT}},
    {{{605, 5}, {606, 10}, {607, 10}}, {{124, 10}, {323, 10}, {1033, 10}, {1034, 10}, {1037, 10}}, 3, 610, false, 1, {}},
    {{{701, 10}, {702, 10}, {703, 5}}, {{324, 10}, {1040, 10}, {1041, 10}, {1043, 10}, {1044, 10}}, 2, 0, false, 0, {KM}},
    {{{703, 10}, {704, 10}, {705, 5}}, {{125, 10}, {217, 10}, {325, 10}, {1045, 10}, {1052, 10}}, 2, 0, false, 1, {KT}},
    {{{705, 5}, {706, 10}, {707, 10}}, {{126, 10}, {218, 10}, {326, 10}, {1035, 10}, {1047, 10}}, 3, 710, true, 1, {KM}},
    {{{801, 10}, {802, 10}, {803, 5}}, {{219, 10}, {220, 10}, {1048, 10}, {1051, 10}, {1054, 10}}, 2, 0, false, 0, {KT}},
    {{{803, 10}, {804, 10}, {805, 5}}, {{127, 10}, {328, 10}, {1049, 10}, {1056, 10}, {1057, 10}}, 2, 0, false, 1, {KM, KT}},
    {{{805, 5}, {806, 10}, {807, 10}}, {{128, 10}, {1039, 10}, {1050, 10}, {1061, 10}, {1064, 10}}, 3, 810, false, 1, {}},
    {{{901, 10}, {902, 10}, {903, 5}}, {{329, 10}, {1053, 10}, {1058, 10}, {1062, 10}, {1068, 10}}, 2, 0, false, 1, {KM, KT}},
    {{{903, 10}, {904, 10}, {905, 5}}, {{129, 10}, {222, 10}, {330, 10}, {1055, 10}, {1066, 10}}, 2, 0, false, 0, {KT}},
    {{{905, 5}, {906, 10}, {907, 10}, {777, 1}}, {{130, 10}, {221, 10}, {1059, 10}, {1067, 10}, {1073, 10}}, 3, 910, false, 1, {}},
    {{{1001, 10}, {1002, 10}, {1003, 5}}, {{131, 10}, {224, 2}, {1065, 10}, {1070, 10}, {1072, 10}}, 2, 0, false, 1, {KM}},
    {{{1003, 10}, {1004, 10}, {1005, 5}}, {{331, 10}, {332, 2}, {1076, 10}, {1077, 10}, {1078, 10}}, 2, 0, false, 2, {KM, KT}},
    {{{1005, 5}, {1006, 10}, {1007, 10}}, {{132, 2}, {223, 10}, {1069, 10}, {1074, 10}, {1079, 10}}, 3, 1010, true, 1, {}},
};

// Row of the table for a floor; above the top the last nine rows repeat.
int64_t rowOf(int64_t floor) {
  constexpr int64_t top = GameConstants::FLOOR_MAX;
  // Floors below 1 also pass through unchanged; getFloorRules turns them away.
  if (floor <= top) return floor;
  int64_t n = (floor - top) % 9;
  // Floor top + 1 maps to row top - 8 and top + 9 to top itself, then top + 10 starts again at top
  // - 8. A remainder of 0 is the end of a band, which without its own case would land on top - 9.
  return n == 0 ? top : top - 9 + n;
}

// Lives as long as the program, because getFloorRules returns a reference to it.
const FloorRules kNoRow{};

const std::array<FloorRules, 30>& rules() {
  // Filled on the first call, which the language makes safe between threads, and constant from
  // then on, so references to its rows stay valid.
  static const std::array<FloorRules, 30> all = [] {
    std::array<FloorRules, 30> a{};
    for (size_t i = 0; i < a.size(); ++i) {
      const FloorRow& f = kFloors[i];
      FloorRules& r = a[i];
      r.known = true;
      // The spans copy nothing: they point at the lists inside kFloors, which must therefore
      // outlive this table. Both last until the program ends.
      r.monsters = {f.monsters.begin(), f.monsters.size()};
      r.items = {f.treasures.begin(), f.treasures.size()};
      // The same for every row, so it has no column in the table; height and width likewise keep
      // their defaults.
      r.monster_num = 4;
      r.item_num = f.item_num;
      r.boss_id = f.boss_id;
      r.boss_door = f.boss_door;
      r.door_num = f.door_num;
      r.event_only = {f.event_only.begin(), f.event_only.size()};
    }
    return a;
  }();
  return all;
}

}  // namespace

// The bands must match those of rowOf, so that the level rises just where the rows start over: top
// + 1 to top + 9 are level 2, top + 10 is level 3.
int64_t getDungeonLevel(int64_t floor) {
  constexpr int64_t top = GameConstants::FLOOR_MAX;
  if (floor <= top) return 1;
  int64_t k = floor - top;                // no overflow: floor > top
  return k / 9 + (k % 9 != 0) + 1;       // ceil(k / 9) + 1, without k + 8 overflowing
}

const FloorRules& getFloorRules(int64_t floor) {
  const int64_t row = rowOf(floor);
  // Rows count from 1 and the array from 0. The check comes before the cast to size_t, which would
  // turn a negative row into a huge index.
  return row >= 1 && row <= 30 ? rules()[size_t(row - 1)] : kNoRow;
}

Record getDungeonData(int64_t floor, int64_t* dungeonLevel) {
  if (dungeonLevel) *dungeonLevel = getDungeonLevel(floor);
  const FloorRules& f = getFloorRules(floor);
  Record d = Record::object();
  d["height"] = f.height;
  d["width"] = f.width;
  // Splits the pairs into two parallel arrays, where the weight at an index belongs to the id at
  // the same index. Floor 1 gets monster_id 101, 102 and monster_rate 10, 10.
  auto lists = [&](const char* idKey, const char* rateKey, WeightedIds list) {
    Record ids = Record::array(), rates = Record::array();
    for (auto [id, w] : list) ids.push_back(id), rates.push_back(w);
    d[idKey] = std::move(ids);
    d[rateKey] = std::move(rates);
  };
  // Without a row these six keys are absent, not empty or zero, so a reader has to allow for that.
  // The keys outside this block are written for every floor.
  if (f.known) {
    lists("monster_id", "monster_rate", f.monsters);
    d["monster_num"] = f.monster_num;
    lists("item_id", "item_rate", f.items);
    d["item_num"] = f.item_num;
  }
  d["boss_id"] = f.boss_id;
  d["boss_door"] = f.boss_door;
  d["door_num"] = f.door_num;
  // Starts as an array, so a floor without such events gets an empty list.
  Record ev = Record::array();
  for (int t : f.event_only) ev.push_back(t);
  d["event_only"] = std::move(ev);
  d["event_all"] = Record::array();
  return d;
}

}  // namespace sc
