// Character status and item texts, power-up and sale texts and prices.
#include <gtest/gtest.h>

#include <cmath>

#include "rules/Items.h"
#include "rules/Status.h"

using namespace sc;

namespace {

// A record as the home screen prepares it for a new expedition.
Record newPlayer() {
  Record p = Record::object();
  p["playing"] = false;
  p["gear"] = Record::parse("[[101, 1], [301, 1], [201, 1]]");
  p["accessory"] = Record::parse("[[1001, 1], [-1, -10000], [-1, -50000], [-1, -250000], [-1, -1250000], [-1, -6250000]]");
  p["level"] = 1;
  p["exp"] = 0;
  p["hp"] = 100;
  p["offense"] = 10;
  p["defense"] = 10;
  p["speed"] = 5;
  p["luck"] = 1;
  resetStatus(p);
  return p;
}

void expectNeutral(const Record& p) {
  for (const char* k : {"hp_i", "offense_i", "defense_i", "speed_i", "luck_i"}) {
    EXPECT_TRUE(p[k].is_number_integer()) << k;
    EXPECT_EQ(p[k].get<int64_t>(), 0) << k;
  }
  for (const char* k : {"hp_m", "offense_m", "defense_m", "speed_m", "luck_m", "coin_m"}) EXPECT_EQ(p[k].get<double>(), 1.0) << k;
}

}  // namespace

// ---- resetStatus and getRealNum ----

TEST(Status, StartingEquipment) {
  Record p = newPlayer();
  EXPECT_EQ(p["offense_i"], 100);
  EXPECT_EQ(p["defense_i"], 100);
  EXPECT_EQ(p["speed_i"], 5);
  EXPECT_EQ(p["hp_i"], 0);
  EXPECT_EQ(p["luck_i"], 0);
  for (const char* k : {"hp_m", "offense_m", "defense_m", "speed_m", "luck_m", "coin_m"}) {
    EXPECT_TRUE(p[k].is_number_float()) << k;
    EXPECT_EQ(p[k].get<double>(), 1.0) << k;
  }
  EXPECT_EQ(getRealNum(p, "hp"), 100u);
  EXPECT_EQ(getRealNum(p, "offense"), 110u);
  EXPECT_EQ(getRealNum(p, "defense"), 110u);
  EXPECT_EQ(getRealNum(p, "speed"), 10u);
  EXPECT_EQ(getRealNum(p, "luck"), 1u);
}

TEST(Status, ResetsStaleModifiers) {
  Record p = newPlayer();
  p["offense_i"] = 99999;
  p["coin_m"] = 7.0;
  resetStatus(p);
  EXPECT_EQ(p["offense_i"], 100);
  EXPECT_EQ(p["coin_m"].get<double>(), 1.0);
}

TEST(Status, NoEquipmentIsNeutral) {
  Record p = newPlayer();
  p["gear"] = Record::parse("[[0, 0], [0, 0], [0, 0]]");
  p["accessory"] = Record::parse("[[0, 0], [-1, -10000], [-1, -50000], [-1, -250000], [-1, -1250000], [-1, -6250000]]");
  resetStatus(p);
  expectNeutral(p);
  EXPECT_EQ(getRealNum(p, "offense"), 10u);
}

TEST(Status, LockedAndEmptySlotsChangeNothing) {
  Record p = newPlayer();
  Record before = p;
  p["accessory"][1] = Record::parse("[0, 0]");       // unlocked, empty
  p["accessory"][2] = Record::parse("[-1, -50000]");  // locked
  resetStatus(p);
  for (const char* k : {"hp_i", "offense_i", "defense_i", "speed_i", "luck_i", "hp_m", "offense_m", "defense_m",
                        "speed_m", "luck_m", "coin_m"})
    EXPECT_EQ(p[k], before[k]) << k;
}

TEST(Status, MultipliersAreProducts) {
  Record p = newPlayer();
  // Robe of Evasion speed_m 1.3, with Tortoise Shell speed_m 0.8 (and defense_i 100).
  p["gear"][1] = Record::parse("[312, 1]");
  p["accessory"][0] = Record::parse("[1002, 1]");
  p["gear"][0] = Record::parse("[0, 0]");
  p["gear"][2] = Record::parse("[0, 0]");
  resetStatus(p);
  EXPECT_EQ(p["speed_m"].get<double>(), 1.3 * 0.8);
  EXPECT_EQ(p["defense_i"], 700 + 100);
  // With base speed 5 and speed_i 5: ceil(10 x 1.04) = 11.
  p["speed_i"] = 5;
  EXPECT_EQ(getRealNum(p, "speed"), 11u);
}

TEST(Status, ApplicationOrderGivesTheSameProductAsWritten) {
  // gear 0, acc 0, gear 1, acc 1, gear 2, acc 2, acc 3..5: the product is accumulated in
  // that order, which matters for the last bit of a double.
  Record p = newPlayer();
  p["gear"] = Record::parse("[[107, 1], [312, 1], [205, 1]]");  // speed 0.8, 1.3, 0.8
  p["accessory"] = Record::parse("[[1020, 1], [1008, 1], [1043, 1], [1054, 1], [1064, 1], [1074, 1]]");
  resetStatus(p);
  double want = 1;
  for (double m : {0.8, 1.15, 1.3, 1.1, 0.8, 1.3, 1.35, 1.4, 0.8}) want *= m;
  EXPECT_EQ(p["speed_m"].get<double>(), want);
  EXPECT_EQ(p["speed_i"], 20 + 2500);
}

TEST(Status, LevelsAreUsed) {
  Record p = newPlayer();
  p["gear"][0] = Record::parse("[101, 10]");
  resetStatus(p);
  EXPECT_EQ(p["offense_i"], 190);
}

TEST(Status, PlayingUsesTheExpeditionCopies) {
  Record p = newPlayer();
  p["gear_playing"] = p["gear"];
  p["accessory_playing"] = p["accessory"];
  p["playing"] = true;
  p["gear"][0] = Record::parse("[132, 1]");  // change to the home list only
  resetStatus(p);
  EXPECT_EQ(p["offense_i"], 100);
  EXPECT_EQ(p["offense_m"].get<double>(), 1.0);
  p["gear_playing"][0] = Record::parse("[103, 1]");
  resetStatus(p);
  EXPECT_EQ(p["offense_i"], 150);
  EXPECT_EQ(p["offense_m"].get<double>(), 1.1);
  p["playing"] = false;
  resetStatus(p);
  EXPECT_EQ(p["offense_i"], 50000);
  EXPECT_EQ(p["offense_m"].get<double>(), 1.4);
}

TEST(Status, AllNineSlotsCount) {
  Record p = newPlayer();
  p["accessory"] = Record::parse("[[1001, 1], [1001, 1], [1001, 1], [1001, 1], [1001, 1], [1001, 1]]");
  resetStatus(p);
  EXPECT_EQ(p["speed_i"], 30);
  p["gear"] = Record::parse("[[201, 1], [201, 1], [201, 1], [201, 1]]");  // a fourth gear entry is not a slot
  resetStatus(p);
  EXPECT_EQ(p["defense_i"], 150);
}

TEST(Status, MalformedEntriesAreTolerated) {
  Record p = newPlayer();
  p["gear"] = Record::parse(R"([[101], "x", null, [101, "2"], {"id": 101}, [1.5, 1]])");
  p["accessory"] = Record::parse("[[1001, 1]]");  // short list
  resetStatus(p);
  EXPECT_EQ(p["offense_i"], 0);
  EXPECT_EQ(p["speed_i"], 5);
  p["gear"] = 5;
  p.erase("accessory");
  resetStatus(p);
  expectNeutral(p);
  p["playing"] = true;  // no _playing lists at all
  resetStatus(p);
  expectNeutral(p);
  Record notObject = Record::array();
  resetStatus(notObject);
  EXPECT_TRUE(notObject.is_array());
  // An unknown id contributes the defaults only.
  p["playing"] = false;
  p["gear"] = Record::parse("[[999, 3], [0, 0], [0, 0]]");
  resetStatus(p);
  expectNeutral(p);
}

TEST(Status, RealNumEdges) {
  Record p = newPlayer();
  EXPECT_EQ(getRealNum(p, "nonsense"), 0u);
  p["hp_m"] = 0.5;
  p["hp_i"] = 1;
  EXPECT_EQ(getRealNum(p, "hp"), 51u);  // ceil(101 x 0.5)
  Record bare = Record::object();
  bare["luck"] = 7;
  EXPECT_EQ(getRealNum(bare, "luck"), 7u);  // missing modifiers: +0, x1
}

TEST(Status, QuotaExp) {
  const uint64_t want[] = {0, 2, 6, 12, 20, 30, 42, 56, 72, 90, 110};
  for (uint64_t l = 0; l <= 10; ++l) EXPECT_EQ(getQuotaExp(l), want[l]) << l;
  // 100 experience belongs to level 10.
  EXPECT_LE(getQuotaExp(9), 100u);
  EXPECT_LT(100u, getQuotaExp(10));
}

// ---- Detail texts ----

TEST(ItemText, ThiefsKnife) {
  EXPECT_EQ(getItemDetailStr(getItemInfo(103, 1)),
            "Attack <font size='-2'>+</font>150<br>Attack <font size='-2'>\xC3\x97</font>110<font size='-2'>%</font><br>");
}

TEST(ItemText, HpPotion) {
  EXPECT_EQ(getItemDetailStr(getItemInfo(1, 1)), "Use in battle to recover HP. You can't leave the tower with it.<br>");
}

TEST(ItemText, DemonNecklaceHpFirst) {
  EXPECT_EQ(getItemDetailStr(getItemInfo(1030, 1)),
            "HP <font size='-2'>\xC3\x97</font>50<font size='-2'>%</font><br>Attack <font size='-2'>\xC3\x97</font>150<font size='-2'>%</font><br>");
}

TEST(ItemText, PercentagesByDivision) {
  ItemInfo i = getItemInfo(999);
  i.coin_m = 1.12;
  EXPECT_EQ(getItemDetailStr(i), "Coins <font size='-2'>\xC3\x97</font>113<font size='-2'>%</font><br>");
  i.coin_m = 1.1;
  EXPECT_EQ(getItemDetailStr(i), "Coins <font size='-2'>\xC3\x97</font>110<font size='-2'>%</font><br>");
  EXPECT_EQ(getItemDetailStr(getItemInfo(999)), "");
}

TEST(ItemText, AllFieldsInOrder) {
  ItemInfo i = getItemInfo(999);
  i.hp_i = 1; i.hp_m = 2; i.offense_i = 3; i.offense_m = 0.5; i.defense_i = 5; i.defense_m = 1.5;
  i.speed_i = 7; i.speed_m = 1.25; i.luck_i = 9; i.luck_m = 0.1; i.coin_m = 1.4; i.description = "D";
  const std::string x = " <font size='-2'>\xC3\x97</font>", pc = "<font size='-2'>%</font><br>", p = " <font size='-2'>+</font>";
  EXPECT_EQ(getItemDetailStr(i), "HP" + p + "1<br>HP" + x + "200" + pc + "Attack" + p + "3<br>Attack" + x + "50" + pc +
                                     "Defense" + p + "5<br>Defense" + x + "150" + pc + "Speed" + p + "7<br>Speed" + x +
                                     "125" + pc + "Luck" + p + "9<br>Luck" + x + "10" + pc + "Coins" + x + "140" + pc + "D");
}

// ---- Power-up and sale ----

TEST(PowerUp, PlaySword) {
  Record e = Record::parse("[101, 1]");
  EXPECT_EQ(powerUpText(e), "Power up Play Sword to Lv.2?<br>Attack <font size='-2'>+</font>100 \xE2\x86\x92 <font size='-2'>+</font>111<br>");
  EXPECT_EQ(powerUpText(getItemInfo(101, 1), getItemInfo(101, 2), 1), powerUpText(e));
  EXPECT_EQ(powerUpPrice(e), 800);
  EXPECT_TRUE(canAfford(800, powerUpPrice(e)));
  EXPECT_FALSE(canAfford(799, powerUpPrice(e)));
  EXPECT_TRUE(canPowerUpEntry(e));
  applyPowerUp(e);
  EXPECT_EQ(e, Record::parse("[101, 2]"));
}

TEST(PowerUp, ThiefsKnife) {
  Record e = Record::parse("[103, 1]");
  EXPECT_EQ(powerUpText(e),
            "Power up Thief's Knife to Lv.2?<br>"
            "Attack <font size='-2'>+</font>150 \xE2\x86\x92 <font size='-2'>+</font>165<br>"
            "Attack <font size='-2'>x</font>110<font size='-2'>%</font> \xE2\x86\x92 <font size='-2'>x</font>113<font size='-2'>%</font><br>");
  EXPECT_EQ(powerUpPrice(e), 1600);
}

TEST(PowerUp, NameCarriesTheLevel) {
  Record e = Record::parse("[101, 3]");
  EXPECT_EQ(powerUpText(e), "Power up Play Sword Lv.3 to Lv.4?<br>Attack <font size='-2'>+</font>121 \xE2\x86\x92 <font size='-2'>+</font>130<br>");
  EXPECT_EQ(powerUpPrice(e), 200.0 * 16);
}

TEST(PowerUp, UnchangedMultiplierGivesNoLine) {
  // Tragic Shield: luck_m 0.11 at levels 2 and 3; only the defence line (40000 x (0.9 + 0.3)
  // is 48000.000000000007 in doubles, so its ceiling is 48001).
  std::string t = powerUpText(getItemInfo(219, 2), getItemInfo(219, 3), 2);
  EXPECT_EQ(t, "Power up Tragic Shield Lv.2 to Lv.3?<br>Defense <font size='-2'>+</font>44000 \xE2\x86\x92 <font size='-2'>+</font>48001<br>");
  // Penalty lines show the penalty weakening.
  EXPECT_EQ(powerUpText(Record::parse("[107, 1]")),
            "Power up Iron Axe to Lv.2?<br>Attack <font size='-2'>+</font>600 \xE2\x86\x92 <font size='-2'>+</font>660<br>"
            "Speed <font size='-2'>x</font>80<font size='-2'>%</font> \xE2\x86\x92 <font size='-2'>x</font>82<font size='-2'>%</font><br>");
}

TEST(PowerUp, WhoMayBePoweredUp) {
  EXPECT_TRUE(canPowerUpEntry(Record::parse("[101, 9]")));
  EXPECT_FALSE(canPowerUpEntry(Record::parse("[101, 10]")));
  EXPECT_TRUE(canPowerUpEntry(Record::parse("[224, 1]")));
  EXPECT_TRUE(canPowerUpEntry(Record::parse("[332, 1]")));
  EXPECT_FALSE(canPowerUpEntry(Record::parse("[1001, 1]")));
  EXPECT_FALSE(canPowerUpEntry(Record::parse("[1, 1]")));
  EXPECT_FALSE(canPowerUpEntry(Record::parse("[2, 1]")));
  EXPECT_FALSE(canPowerUpEntry(Record::parse("[0, 0]")));
  EXPECT_FALSE(canPowerUpEntry(Record::parse("[-1, -10000]")));
  EXPECT_TRUE(std::isnan(powerUpPrice(Record::parse("[1, 1]"))));
}

TEST(Sale, PirateShield) {
  Record box = Record::parse("[[101, 1], [203, 2]]");
  Record& e = box[1];
  EXPECT_EQ(sellText(getItemInfo(entryId(e), entryLevel(e))), "Sell the Pirate Shield Lv.2?");
  EXPECT_EQ(sellPrice(e), 600);
  applySale(e);
  EXPECT_EQ(box, Record::parse("[[101, 1], [0, 0]]"));
  EXPECT_EQ(sellText(getItemInfo(101, 1)), "Sell the Play Sword?");
}
