#include <gtest/gtest.h>

#include <sstream>

#include "rules/Floors.h"

using namespace sc;

namespace {

// "id x weight" lists as the floor table has them.
Record parseWeighted(const std::string& s, Record& rates) {
  Record ids = Record::array();
  rates = Record::array();
  std::stringstream in(s);
  std::string tok;
  while (std::getline(in, tok, ',')) {
    auto x = tok.find('x');
    ids.push_back(std::stoi(tok.substr(0, x)));
    rates.push_back(std::stoi(tok.substr(x + 1)));
  }
  return ids;
}

struct Row {
  const char* monsters;
  const char* treasures;
  int item_num, boss_id;
  bool boss_door;
  int door_num;
  std::vector<int> event_only;
};

// The numbers the catalogue's data holds.
constexpr int KT = static_cast<int>(RoomConstants::TYPE_KEY_TREASURE), KM = static_cast<int>(RoomConstants::TYPE_KEY_MONSTER);

const Row kRows[30] = {
    {"101x10,102x10", "102x10,103x10,202x10,1001x10", 2, 0, false, 0, {}},
    {"103x10,104x10", "104x10,203x10,302x10,303x10,1002x10", 3, 0, false, 0, {}},
    {"105x10,106x10", "105x10,204x10,305x10,1004x10", 2, 110, false, 0, {}},
    {"201x10,202x10", "106x10,107x10,206x10,306x10,1003x10", 2, 0, false, 0, {}},
    {"203x10,204x10", "108x10,207x10,307x10,1006x10,1013x10", 2, 0, false, 0, {}},
    {"205x10,206x10", "109x10,110x10,308x10,309x10,1007x10", 3, 210, false, 0, {}},
    {"301x10,302x10,303x5,777x1", "112x10,208x10,310x10,1005x10,1008x10", 2, 0, false, 0, {}},
    {"303x10,304x10,305x5", "209x10,210x10,1009x10,1015x10", 2, 0, false, 0, {}},
    {"305x5,306x10,307x10", "113x10,114x10,311x10,312x10,1010x10", 3, 310, false, 0, {}},
    {"401x10,402x10,403x5", "115x10,211x10,313x10,1011x10,1016x10", 2, 0, false, 1, {KT}},
    {"403x10,404x10,405x5", "116x10,117x10,212x10,314x10,1020x10", 2, 0, false, 0, {KT}},
    {"405x5,406x10,407x10", "118x10,315x10,316x10,1019x10,1021x10", 3, 410, false, 1, {}},
    {"501x10,502x10,503x5", "119x10,317x10,318x10,1024x10,1025x10", 2, 0, false, 0, {KT}},
    {"503x10,504x10,505x5", "120x10,214x10,319x10,1023x10,1027x10", 2, 0, false, 0, {KT}},
    {"505x5,506x10,507x10", "121x10,213x10,320x10,1022x10,1031x10", 3, 510, false, 2, {}},
    {"601x10,602x10,603x5", "122x10,215x10,322x10,1028x10,1030x10", 2, 0, false, 0, {KM}},
    {"603x10,604x10,605x5,777x1", "123x10,216x10,321x10,1029x10,1038x10", 2, 0, false, 1, {KT}},
    {"605x5,606x10,607x10", "124x10,323x10,1033x10,1034x10,1037x10", 3, 610, false, 1, {}},
    {"701x10,702x10,703x5", "324x10,1040x10,1041x10,1043x10,1044x10", 2, 0, false, 0, {KM}},
    {"703x10,704x10,705x5", "125x10,217x10,325x10,1045x10,1052x10", 2, 0, false, 1, {KT}},
    {"705x5,706x10,707x10", "126x10,218x10,326x10,1035x10,1047x10", 3, 710, true, 1, {KM}},
    {"801x10,802x10,803x5", "219x10,220x10,1048x10,1051x10,1054x10", 2, 0, false, 0, {KT}},
    {"803x10,804x10,805x5", "127x10,328x10,1049x10,1056x10,1057x10", 2, 0, false, 1, {KM, KT}},
    {"805x5,806x10,807x10", "128x10,1039x10,1050x10,1061x10,1064x10", 3, 810, false, 1, {}},
    {"901x10,902x10,903x5", "329x10,1053x10,1058x10,1062x10,1068x10", 2, 0, false, 1, {KM, KT}},
    {"903x10,904x10,905x5", "129x10,222x10,330x10,1055x10,1066x10", 2, 0, false, 0, {KT}},
    {"905x5,906x10,907x10,777x1", "130x10,221x10,1059x10,1067x10,1073x10", 3, 910, false, 1, {}},
    {"1001x10,1002x10,1003x5", "131x10,224x2,1065x10,1070x10,1072x10", 2, 0, false, 1, {KM}},
    {"1003x10,1004x10,1005x5", "331x10,332x2,1076x10,1077x10,1078x10", 2, 0, false, 2, {KM, KT}},
    {"1005x5,1006x10,1007x10", "132x2,223x10,1069x10,1074x10,1079x10", 3, 1010, true, 1, {}},
};

Record expected(const Row& r) {
  Record d = Record::object();
  Record rates;
  d["height"] = 4;
  d["width"] = 4;
  d["monster_id"] = parseWeighted(r.monsters, rates);
  d["monster_rate"] = rates;
  d["monster_num"] = 4;
  d["item_id"] = parseWeighted(r.treasures, rates);
  d["item_rate"] = rates;
  d["item_num"] = r.item_num;
  d["boss_id"] = r.boss_id;
  d["boss_door"] = r.boss_door;
  d["door_num"] = r.door_num;
  d["event_only"] = r.event_only;
  d["event_all"] = Record::array();
  return d;
}

}  // namespace

TEST(FloorCatalogue, EveryRowOfTheTower) {
  for (int f = 1; f <= 30; ++f) {
    int64_t level = 0;
    Record d = getDungeonData(f, &level);
    EXPECT_EQ(level, 1) << f;
    EXPECT_EQ(d, expected(kRows[f - 1])) << "floor " << f << ": " << d.dump();
    EXPECT_EQ(d["monster_id"].size(), d["monster_rate"].size());
    EXPECT_EQ(d["item_id"].size(), d["item_rate"].size());
  }
}

TEST(FloorCatalogue, FloorsAboveTheTopReplayTheLastNineRows) {
  struct Case {
    int64_t floor, row, level;
  };
  const Case cases[] = {{30, 30, 1}, {31, 22, 2}, {35, 26, 2}, {39, 30, 2}, {40, 22, 3},
                        {48, 30, 3}, {49, 22, 4}, {57, 30, 4}, {58, 22, 5}};
  for (const Case& c : cases) {
    int64_t level = 0;
    Record d = getDungeonData(c.floor, &level);
    EXPECT_EQ(level, c.level) << c.floor;
    EXPECT_EQ(getDungeonLevel(c.floor), c.level) << c.floor;
    EXPECT_EQ(d, expected(kRows[c.row - 1])) << c.floor;
  }
}

TEST(FloorCatalogue, EachLookupIsAFreshRecord) {
  Record a = getDungeonData(23);
  a["event_only"].clear();
  a["event_all"].push_back(RoomConstants::TYPE_TOMB);
  a["monster_id"][0] = 1;
  Record b = getDungeonData(23);
  EXPECT_EQ(b["event_only"], Record::parse("[12, 11]"));
  EXPECT_TRUE(b["event_all"].empty());
  EXPECT_EQ(b["monster_id"][0], 803);
}
