// Character status and item texts, power-up and sale texts and prices.
#include <gtest/gtest.h>

#include <cmath>

#include "rules/Items.h"
#include "rules/Status.h"

using namespace sc;

namespace {

// A record as the home screen prepares it for a new expedition.
Player newPlayer() {
  // The _i and _m fields are derived from the equipment by resetStatus, so a test that changes
  // gear or accessories afterwards has to call it again before reading them.
  Player p;
  resetStatus(p);
  return p;
}

// Checks that the equipment contributes nothing: each sum is 0 and each factor is 1. Coins have a
// factor but no sum. Comparing doubles exactly is fine here, since multiplying by 1.0 leaves a
// double unchanged.
void expectNeutral(const Player& p) {
  for (int64_t v : {p.hp_i, p.offense_i, p.defense_i, p.speed_i, p.luck_i}) EXPECT_EQ(v, 0);
  for (double m : {p.hp_m, p.offense_m, p.defense_m, p.speed_m, p.luck_m, p.coin_m}) EXPECT_EQ(m, 1.0);
}

}  // namespace

// ---- resetStatus and getRealNum ----

TEST(Status, StartingEquipment) {
  // A real value is the base plus the _i sum, times the _m factor, rounded up. With factors of 1
  // the bases show through: attack 10 + 100 = 110, speed 5 + 5 = 10, HP 100 + 0 and luck 1 + 0.
  Player p = newPlayer();
  EXPECT_EQ(p.offense_i, 100);
  EXPECT_EQ(p.defense_i, 100);
  EXPECT_EQ(p.speed_i, 5);
  EXPECT_EQ(p.hp_i, 0);
  EXPECT_EQ(p.luck_i, 0);
  for (double m : {p.hp_m, p.offense_m, p.defense_m, p.speed_m, p.luck_m, p.coin_m}) EXPECT_EQ(m, 1.0);
  EXPECT_EQ(getRealNum(p, Stat::Hp), 100u);
  EXPECT_EQ(getRealNum(p, Stat::Offense), 110u);
  EXPECT_EQ(getRealNum(p, Stat::Defense), 110u);
  EXPECT_EQ(getRealNum(p, Stat::Speed), 10u);
  EXPECT_EQ(getRealNum(p, Stat::Luck), 1u);
}

TEST(Status, ResetsStaleModifiers) {
  Player p = newPlayer();
  // These leftovers must vanish because resetStatus starts from neutral values. Had it added to
  // the old ones, the result would be 100099 and a coin factor of 7.
  p.offense_i = 99999;
  p.coin_m = 7.0;
  resetStatus(p);
  EXPECT_EQ(p.offense_i, 100);
  EXPECT_EQ(p.coin_m, 1.0);
}

TEST(Status, NoEquipmentIsNeutral) {
  Player p = newPlayer();
  // An entry is {id, level}. {0, 0} is an empty slot, and a locked accessory slot has id -1 with
  // its negated price in the place of the level. Neither may leak into the sums.
  p.gear = Gear{{{0, 0}, {0, 0}, {0, 0}}};
  p.accessory = Accessories{{{0, 0}, {-1, -10000}, {-1, -50000}, {-1, -250000}, {-1, -1250000}, {-1, -6250000}}};
  resetStatus(p);
  expectNeutral(p);
  // Only the base attack of 10 is left.
  EXPECT_EQ(getRealNum(p, Stat::Offense), 10u);
}

TEST(Status, LockedAndEmptySlotsChangeNothing) {
  Player p = newPlayer();
  // The copy is taken after newPlayer has run resetStatus, so it holds the modifiers of the
  // starting equipment to compare with.
  const Player before = p;
  p.accessory[1] = ItemEntry{0, 0};       // unlocked, empty
  p.accessory[2] = ItemEntry{-1, -50000};  // locked
  resetStatus(p);
  EXPECT_EQ(p.offense_i, before.offense_i);
  EXPECT_EQ(p.speed_i, before.speed_i);
  EXPECT_EQ(p.speed_m, before.speed_m);
  EXPECT_EQ(p.luck_m, before.luck_m);
}

TEST(Status, MultipliersAreProducts) {
  Player p = newPlayer();
  // Robe of Evasion speed_m 1.3, with Tortoise Shell speed_m 0.8 (and defense_i 100).
  p.gear[1] = ItemEntry{312, 1};
  p.accessory[0] = ItemEntry{1002, 1};
  // The other two gear slots are emptied so that only the robe and the shell contribute.
  p.gear[0] = ItemEntry{0, 0};
  p.gear[2] = ItemEntry{0, 0};
  resetStatus(p);
  // The exact comparison holds in either order, as there are just two factors and the product of
  // two doubles does not depend on which comes first.
  EXPECT_EQ(p.speed_m, 1.3 * 0.8);
  EXPECT_EQ(p.defense_i, 700 + 100);
  // With base speed 5 and speed_i 5: ceil(10 x 1.04) = 11.
  p.speed_i = 5;
  EXPECT_EQ(getRealNum(p, Stat::Speed), 11u);
}

TEST(Status, ApplicationOrderGivesTheSameProductAsWritten) {
  // gear 0, acc 0, gear 1, acc 1, gear 2, acc 2, acc 3..5: the product is accumulated in
  // that order, which matters for the last bit of a double.
  Player p = newPlayer();
  p.gear = Gear{{{107, 1}, {312, 1}, {205, 1}}};  // speed 0.8, 1.3, 0.8
  p.accessory = Accessories{{{1020, 1}, {1008, 1}, {1043, 1}, {1054, 1}, {1064, 1}, {1074, 1}}};
  resetStatus(p);
  double want = 1;
  // These are the factors in slot order, interleaving gear and accessories as described above.
  // Sorting or regrouping them could change the rounding, and EXPECT_EQ allows no tolerance.
  for (double m : {0.8, 1.15, 1.3, 1.1, 0.8, 1.3, 1.35, 1.4, 0.8}) want *= m;
  EXPECT_EQ(p.speed_m, want);
  EXPECT_EQ(p.speed_i, 20 + 2500);
}

TEST(Status, LevelsAreUsed) {
  Player p = newPlayer();
  // Level 10 scales the level 1 value by 0.9 + 1.0, so 100 becomes 190.
  p.gear[0] = ItemEntry{101, 10};
  resetStatus(p);
  EXPECT_EQ(p.offense_i, 190);
}

TEST(Status, PlayingUsesTheExpeditionCopies) {
  Player p = newPlayer();
  // The run has its own equipment lists. Both are filled before the flag is set, because from then
  // on resetStatus reads them in place of the home lists.
  p.gear_playing = p.gear;
  p.accessory_playing = p.accessory;
  p.playing = true;
  p.gear[0] = ItemEntry{132, 1};  // change to the home list only
  resetStatus(p);
  EXPECT_EQ(p.offense_i, 100);
  EXPECT_EQ(p.offense_m, 1.0);
  p.gear_playing[0] = ItemEntry{103, 1};
  resetStatus(p);
  EXPECT_EQ(p.offense_i, 150);
  EXPECT_EQ(p.offense_m, 1.1);
  // Clearing the flag is enough to switch back: the home change made above, ignored so far, now
  // gives 50000 and 1.4.
  p.playing = false;
  resetStatus(p);
  EXPECT_EQ(p.offense_i, 50000);
  EXPECT_EQ(p.offense_m, 1.4);
}

TEST(Status, AllNineSlotsCount) {
  Player p = newPlayer();
  // The same item in several slots counts once per slot: six rings at 5 speed each make 30.
  p.accessory = Accessories{{{1001, 1}, {1001, 1}, {1001, 1}, {1001, 1}, {1001, 1}, {1001, 1}}};
  resetStatus(p);
  EXPECT_EQ(p.speed_i, 30);
  // Shields are counted in each gear slot, whatever the slot's position: 3 x 50 = 150.
  p.gear = Gear{{{201, 1}, {201, 1}, {201, 1}}};
  resetStatus(p);
  EXPECT_EQ(p.defense_i, 150);
}

TEST(Status, UnknownIdsAddNothing) {
  Player p = newPlayer();
  // An id that is not in the item table has to act as a neutral item. A factor of 0 instead of 1
  // would wipe out the whole product.
  p.gear = Gear{{{999, 3}, {0, 0}, {0, 0}}};
  p.accessory = Accessories{{{5000, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
  resetStatus(p);
  expectNeutral(p);
}

TEST(Status, RealNumEdges) {
  Player p = newPlayer();
  p.hp_m = 0.5;
  p.hp_i = 1;
  EXPECT_EQ(getRealNum(p, Stat::Hp), 51u);  // ceil(101 x 0.5)
  // The raw result would be -101. The value is returned unsigned, so it has to be held at 0 before
  // the conversion.
  p.hp_m = -1;
  EXPECT_EQ(getRealNum(p, Stat::Hp), 0u);  // never below 0
  // The base is read from the record, so raising it shows up in the result.
  p.luck = 7;
  p.luck_i = 0;
  p.luck_m = 1;
  EXPECT_EQ(getRealNum(p, Stat::Luck), 7u);
}

TEST(Status, QuotaExp) {
  // The thresholds are l x (l + 1), for example 10 x 11 = 110. Level l ends when experience
  // reaches getQuotaExp(l), so 100 lies between the 90 that ends level 9 and the 110 that ends
  // level 10.
  const uint64_t want[] = {0, 2, 6, 12, 20, 30, 42, 56, 72, 90, 110};
  for (uint64_t l = 0; l <= 10; ++l) EXPECT_EQ(getQuotaExp(l), want[l]) << l;
  // 100 experience belongs to level 10.
  EXPECT_LE(getQuotaExp(9), 100u);
  EXPECT_LT(100u, getQuotaExp(10));
}

// ---- Detail texts ----

TEST(ItemText, ThiefsKnife) {
  // The sum line comes before the factor line. The bytes C3 97 are the UTF-8 multiplication sign,
  // whereas the power-up texts use a plain letter x.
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
  // An unknown id yields a neutral item, which is a blank form here: just the fields set by hand
  // produce lines.
  ItemInfo i = getItemInfo(999);
  // The percentages are ceilings of m / 0.01 in doubles. 1.12 / 0.01 lands just above 112 and
  // shows 113, while 1.1 / 0.01 is exactly 110. Multiplying by 100 instead would turn 1.1 into
  // 111.
  i.coin_m = 1.12;
  EXPECT_EQ(getItemDetailStr(i), "Coins <font size='-2'>\xC3\x97</font>113<font size='-2'>%</font><br>");
  i.coin_m = 1.1;
  EXPECT_EQ(getItemDetailStr(i), "Coins <font size='-2'>\xC3\x97</font>110<font size='-2'>%</font><br>");
  EXPECT_EQ(getItemDetailStr(getItemInfo(999)), "");
}

TEST(ItemText, AllFieldsInOrder) {
  ItemInfo i = getItemInfo(999);
  // Every field differs from neutral, so each line appears once. The description comes last and
  // gets no line break added.
  i.hp_i = 1; i.hp_m = 2; i.offense_i = 3; i.offense_m = 0.5; i.defense_i = 5; i.defense_m = 1.5;
  i.speed_i = 7; i.speed_m = 1.25; i.luck_i = 9; i.luck_m = 0.1; i.coin_m = 1.4; i.description = "D";
  const std::string x = " <font size='-2'>\xC3\x97</font>", pc = "<font size='-2'>%</font><br>", p = " <font size='-2'>+</font>";
  EXPECT_EQ(getItemDetailStr(i), "HP" + p + "1<br>HP" + x + "200" + pc + "Attack" + p + "3<br>Attack" + x + "50" + pc +
                                     "Defense" + p + "5<br>Defense" + x + "150" + pc + "Speed" + p + "7<br>Speed" + x +
                                     "125" + pc + "Luck" + p + "9<br>Luck" + x + "10" + pc + "Coins" + x + "140" + pc + "D");
}

// ---- Power-up and sale ----

TEST(PowerUp, PlaySword) {
  ItemEntry e = ItemEntry{101, 1};
  // 100 x 1.1 lies a hair above 110 in doubles, so the rounded-up attack is 111.
  EXPECT_EQ(powerUpText(e), "Power up Play Sword to Lv.2?<br>Attack <font size='-2'>+</font>100 \xE2\x86\x92 <font size='-2'>+</font>111<br>");
  EXPECT_EQ(powerUpText(getItemInfo(101, 1), getItemInfo(101, 2), 1), powerUpText(e));
  // The price grows with the square of the next level: 200 x 2 x 2 = 800 here, and 200 x 4 x 4 =
  // 3200 when going from level 3 to 4.
  EXPECT_EQ(powerUpPrice(e), 800);
  EXPECT_TRUE(canAfford(800, powerUpPrice(e)));
  EXPECT_FALSE(canAfford(799, powerUpPrice(e)));
  EXPECT_TRUE(canPowerUpEntry(e));
  // The entry is changed in place, so text and price have to be read before this call.
  applyPowerUp(e);
  EXPECT_EQ(e, (ItemEntry{101, 2}));
}

TEST(PowerUp, ThiefsKnife) {
  ItemEntry e = ItemEntry{103, 1};
  EXPECT_EQ(powerUpText(e),
            "Power up Thief's Knife to Lv.2?<br>"
            "Attack <font size='-2'>+</font>150 \xE2\x86\x92 <font size='-2'>+</font>165<br>"
            "Attack <font size='-2'>x</font>110<font size='-2'>%</font> \xE2\x86\x92 <font size='-2'>x</font>113<font size='-2'>%</font><br>");
  EXPECT_EQ(powerUpPrice(e), 1600);
}

TEST(PowerUp, NameCarriesTheLevel) {
  // A level is written after the name from 2 upwards; level 1 is left out, as in the tests above.
  ItemEntry e = ItemEntry{101, 3};
  EXPECT_EQ(powerUpText(e), "Power up Play Sword Lv.3 to Lv.4?<br>Attack <font size='-2'>+</font>121 \xE2\x86\x92 <font size='-2'>+</font>130<br>");
  EXPECT_EQ(powerUpPrice(e), 200.0 * 16);
}

TEST(PowerUp, UnchangedMultiplierGivesNoLine) {
  // Tragic Shield: luck_m 0.11 at levels 2 and 3; only the defence line (40000 x (0.9 + 0.3)
  // is 48000.000000000007 in doubles, so its ceiling is 48001).
  std::string t = powerUpText(getItemInfo(219, 2), getItemInfo(219, 3), 2);
  EXPECT_EQ(t, "Power up Tragic Shield Lv.2 to Lv.3?<br>Defense <font size='-2'>+</font>44000 \xE2\x86\x92 <font size='-2'>+</font>48001<br>");
  // Penalty lines show the penalty weakening.
  EXPECT_EQ(powerUpText(ItemEntry{107, 1}),
            "Power up Iron Axe to Lv.2?<br>Attack <font size='-2'>+</font>600 \xE2\x86\x92 <font size='-2'>+</font>660<br>"
            "Speed <font size='-2'>x</font>80<font size='-2'>%</font> \xE2\x86\x92 <font size='-2'>x</font>82<font size='-2'>%</font><br>");
}

TEST(PowerUp, WhoMayBePoweredUp) {
  // Level 9 can still rise and 10 is the top. Weapons, shields and armor qualify, while
  // accessories, potions, empty slots and locked slots do not.
  EXPECT_TRUE(canPowerUpEntry(ItemEntry{101, 9}));
  EXPECT_FALSE(canPowerUpEntry(ItemEntry{101, 10}));
  EXPECT_TRUE(canPowerUpEntry(ItemEntry{224, 1}));
  EXPECT_TRUE(canPowerUpEntry(ItemEntry{332, 1}));
  EXPECT_FALSE(canPowerUpEntry(ItemEntry{1001, 1}));
  EXPECT_FALSE(canPowerUpEntry(ItemEntry{1, 1}));
  EXPECT_FALSE(canPowerUpEntry(ItemEntry{2, 1}));
  EXPECT_FALSE(canPowerUpEntry(ItemEntry{0, 0}));
  EXPECT_FALSE(canPowerUpEntry(ItemEntry{-1, -10000}));
  // NaN is unequal even to itself, so the missing price needs isnan rather than EXPECT_EQ.
  EXPECT_TRUE(std::isnan(powerUpPrice(ItemEntry{1, 1})));
}

TEST(Sale, PirateShield) {
  ItemEntries box = ItemEntries{{101, 1}, {203, 2}};
  // The reference stays valid through the sale because the entry is overwritten with {0, 0} and
  // not erased. The box keeps its size and the other items keep their indices.
  ItemEntry& e = box[1];
  EXPECT_EQ(sellText(getItemInfo(e.id, e.level)), "Sell the Pirate Shield Lv.2?");
  EXPECT_EQ(sellPrice(e), 600);
  applySale(e);
  EXPECT_EQ(box, (ItemEntries{{101, 1}, {0, 0}}));
  EXPECT_EQ(sellText(getItemInfo(101, 1)), "Sell the Play Sword?");
}
