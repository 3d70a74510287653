// Item catalogue (and the item values the dialogs rely on).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "model/Constants.h"
#include "rules/Items.h"

using namespace sc;
using C = GameConstants;

namespace {

int countMods(const ItemRow& r) { return (r.a.field != ItemField::None) + (r.b.field != ItemField::None); }

// The stated modifiers of a row as field -> value.
std::map<ItemField, double> mods(const ItemRow& r) {
  std::map<ItemField, double> m;
  if (r.a.field != ItemField::None) m[r.a.field] = r.a.value;
  if (r.b.field != ItemField::None) m[r.b.field] = r.b.value;
  return m;
}

std::vector<const ItemRow*> rowsOfType(int type) {
  std::vector<const ItemRow*> out;
  for (const auto& r : itemTable())
    if (itemTypeOfId(r.id) == type) out.push_back(&r);
  return out;
}

}  // namespace

// ---- Level arithmetic: known values, exact to the double ----

TEST(ItemLevel, IncrementExamples) {
  // 101 Play Sword has offense_i 100 at level 1.
  const std::pair<int, int64_t> cases[] = {{1, 100}, {2, 111}, {3, 121}, {4, 130}, {10, 190}};
  for (auto [lv, want] : cases) EXPECT_EQ(getItemInfo(101, lv).offense_i, want) << "level " << lv;
  // Increment 1000 -> 1201 at level 3: no row has 1000, so check the formula on the value.
  EXPECT_EQ(int64_t(std::ceil(1000.0 * (0.9 + 0.1 * 3.0))), 1201);
}

TEST(ItemLevel, MultiplierExamples) {
  // 103 Thief's Knife: offense_m 1.1.
  EXPECT_EQ(getItemInfo(103, 1).offense_m, 1.1);
  EXPECT_EQ(getItemInfo(103, 2).offense_m, 1.13);
  EXPECT_EQ(getItemInfo(103, 10).offense_m, 1.3);
  // 316 Pink Dress: luck_m 2 -> 2.25 at level 7.
  EXPECT_EQ(getItemInfo(316, 1).luck_m, 2.0);
  EXPECT_EQ(getItemInfo(316, 7).luck_m, 2.25);
  // 107 Iron Axe: speed_m 0.8 -> 0.82 at 2, 0.95 at 10 (a penalty weakens).
  EXPECT_EQ(getItemInfo(107, 2).speed_m, 0.82);
  EXPECT_EQ(getItemInfo(107, 10).speed_m, 0.95);
  // 219 Tragic Shield: luck_m 0.1 -> 0.11 at 2..5, 0.12 at 6..11.
  EXPECT_EQ(getItemInfo(219, 1).luck_m, 0.1);
  for (int lv = 2; lv <= 5; ++lv) EXPECT_EQ(getItemInfo(219, lv).luck_m, 0.11) << lv;
  for (int lv = 6; lv <= 11; ++lv) EXPECT_EQ(getItemInfo(219, lv).luck_m, 0.12) << lv;
}

TEST(ItemLevel, MultiplierOfExactlyOneStaysOne) {
  for (int lv = 1; lv <= 10; ++lv) {
    EXPECT_EQ(getItemInfo(112, lv).offense_m, 1.0);  // Halberd states offense_m 1
    EXPECT_EQ(getItemInfo(101, lv).hp_m, 1.0);
    EXPECT_EQ(getItemInfo(101, lv).coin_m, 1.0);
  }
}

TEST(ItemLevel, Rounding) {
  EXPECT_EQ(rounding(1.1), 1.1);
  EXPECT_EQ(rounding(1.1 * (0.98 + 0.02 * 2)), 1.13);
  EXPECT_EQ(rounding(0.8 * (0.98 + 0.02 * 10)), 0.95);
  EXPECT_EQ(rounding(1.001), 1.01);
}

TEST(ItemLevel, LevelOneReturnsTheTableUnchanged) {
  for (const auto& r : itemTable()) {
    ItemInfo info = getItemInfo(r.id, 1);
    ASSERT_TRUE(info.name.has_value());
    EXPECT_EQ(*info.name, r.name);
    for (const auto& [f, v] : mods(r)) {
      double got = 0;
      switch (f) {
        case ItemField::HpI: got = double(info.hp_i); break;
        case ItemField::HpM: got = info.hp_m; break;
        case ItemField::OffenseI: got = double(info.offense_i); break;
        case ItemField::OffenseM: got = info.offense_m; break;
        case ItemField::DefenseI: got = double(info.defense_i); break;
        case ItemField::DefenseM: got = info.defense_m; break;
        case ItemField::SpeedI: got = double(info.speed_i); break;
        case ItemField::SpeedM: got = info.speed_m; break;
        case ItemField::LuckI: got = double(info.luck_i); break;
        case ItemField::LuckM: got = info.luck_m; break;
        case ItemField::CoinM: got = info.coin_m; break;
        case ItemField::None: break;
      }
      EXPECT_EQ(got, v) << r.id;
    }
  }
}

// ---- Edge cases ----

TEST(ItemInfo, ThiefsKnifeLevel1) {
  ItemInfo i = getItemInfo(103, 1);
  EXPECT_EQ(i.offense_i, 150);
  EXPECT_EQ(i.offense_m, 1.1);
  EXPECT_EQ(i.price_sell, 400);
  EXPECT_EQ(i.price_powerup, 1600);
  EXPECT_EQ(i.name, "Thief's Knife");
  EXPECT_EQ(i.type, C::ITEM_TYPE_WEAPON);
}

TEST(ItemInfo, ThiefsKnifeLevel2) {
  ItemInfo i = getItemInfo(103, 2);
  EXPECT_EQ(i.name, "Thief's Knife Lv.2");
  EXPECT_EQ(i.offense_i, 165);
  EXPECT_EQ(i.offense_m, 1.13);
  EXPECT_EQ(i.price_sell, 800);
  EXPECT_EQ(i.price_powerup, 3600);
  EXPECT_EQ(i.price, 400);
}

TEST(ItemInfo, PlaySwordLevel10) {
  ItemInfo i = getItemInfo(101, 10);
  EXPECT_EQ(i.offense_i, 190);
  EXPECT_EQ(i.price_sell, 2000);
  EXPECT_EQ(i.price_powerup, 24200);
  EXPECT_EQ(i.name, "Play Sword Lv.10");
  EXPECT_EQ(getItemInfo(101, 3).name, "Play Sword Lv.3");
}

TEST(ItemInfo, HpPotion) {
  ItemInfo i = getItemInfo(1, 1);
  EXPECT_EQ(i.type, C::ITEM_TYPE_OTHER);
  EXPECT_EQ(i.name, "HP Potion");
  EXPECT_EQ(i.description, "Use in battle to recover HP. You can't leave the tower with it.<br>");
  EXPECT_FALSE(i.price.has_value());
  EXPECT_TRUE(std::isnan(i.price_sell));
  EXPECT_TRUE(std::isnan(i.price_powerup));
  EXPECT_EQ(i.hp_i + i.offense_i + i.defense_i + i.speed_i + i.luck_i, 0);
  for (double m : {i.hp_m, i.offense_m, i.defense_m, i.speed_m, i.luck_m, i.coin_m}) EXPECT_EQ(m, 1.0);
  ItemInfo k = getItemInfo(2);
  EXPECT_EQ(k.type, C::ITEM_TYPE_OTHER);
  EXPECT_EQ(k.name, "Door Key");
  EXPECT_EQ(k.description, "Opens locked doors. You can't leave the tower with it.<br>");
  EXPECT_FALSE(k.price.has_value());
}

TEST(ItemInfo, UnknownIdGivesDefaultsOnly) {
  for (int64_t id : {999, 0, -1, 3, 100, 133, 225, 333, 1081}) {
    ItemInfo i = getItemInfo(id, 1);
    EXPECT_EQ(i.id, id);
    EXPECT_FALSE(i.type.has_value()) << id;
    EXPECT_FALSE(i.name.has_value()) << id;
    EXPECT_EQ(i.description, "");
    EXPECT_FALSE(i.price.has_value());
    EXPECT_TRUE(std::isnan(i.price_sell));
    EXPECT_TRUE(std::isnan(i.price_powerup));
    EXPECT_EQ(i.hp_i + i.offense_i + i.defense_i + i.speed_i + i.luck_i, 0);
    for (double m : {i.hp_m, i.offense_m, i.defense_m, i.speed_m, i.luck_m, i.coin_m}) EXPECT_EQ(m, 1.0);
  }
  EXPECT_FALSE(getItemInfo(999, 3).name.has_value());
}

TEST(ItemInfo, TowerModel) {
  ItemInfo i = getItemInfo(1080, 1);
  EXPECT_EQ(i.coin_m, 1.4);
  EXPECT_EQ(i.price, 10);
  EXPECT_EQ(i.price_powerup, 40);
  EXPECT_EQ(i.type, C::ITEM_TYPE_ACCESSORY);
}

TEST(ItemInfo, FreshRecordEveryCall) {
  ItemInfo a = getItemInfo(101);
  a.offense_i = 1;
  *a.name = "changed";
  EXPECT_EQ(getItemInfo(101).offense_i, 100);
  EXPECT_EQ(getItemInfo(101).name, "Play Sword");
}

TEST(ItemInfo, ToJson) {
  Record r = getItemInfo(103, 2).toJson();
  EXPECT_EQ(r["id"], 103);
  EXPECT_EQ(r["type"], 1);
  EXPECT_EQ(r["name"], "Thief's Knife Lv.2");
  EXPECT_EQ(r["offense_i"], 165);
  EXPECT_EQ(r["offense_m"].get<double>(), 1.13);
  EXPECT_EQ(r["price"], 400);
  EXPECT_EQ(r["price_sell"].get<double>(), 800);
  EXPECT_EQ(r["price_powerup"].get<double>(), 3600);
  const char* keys[] = {"id", "type", "name", "description", "hp_i", "hp_m", "offense_i", "offense_m",
                        "defense_i", "defense_m", "speed_i", "speed_m", "luck_i", "luck_m", "coin_m",
                        "price", "price_sell", "price_powerup"};
  size_t k = 0;
  for (auto it = r.begin(); it != r.end(); ++it, ++k) {
    ASSERT_LT(k, std::size(keys));
    EXPECT_EQ(it.key(), keys[k]);
  }
  EXPECT_EQ(k, std::size(keys));
  Record u = getItemInfo(999).toJson();
  EXPECT_TRUE(u["type"].is_null());
  EXPECT_TRUE(u["name"].is_null());
  EXPECT_TRUE(u["price"].is_null());
  EXPECT_TRUE(u["price_sell"].is_null());
  EXPECT_TRUE(u["price_powerup"].is_null());
  EXPECT_EQ(u["description"], "");
  EXPECT_TRUE(getItemInfo(1).toJson()["price_sell"].is_null());
}

// ---- Fixed rows, exactly ----

TEST(ItemTable, FixedRows) {
  struct T {
    int id;
    const char* name;
    std::map<ItemField, double> m;
    int64_t price;
  };
  using F = ItemField;
  const T rows[] = {
      {101, "Play Sword", {{F::OffenseI, 100}}, 200},
      {103, "Thief's Knife", {{F::OffenseI, 150}, {F::OffenseM, 1.1}}, 400},
      {107, "Iron Axe", {{F::OffenseI, 600}, {F::SpeedM, 0.8}}, 800},
      {131, "Demon Sickle", {{F::OffenseI, 75000}, {F::HpM, 0.8}}, 24000},
      {132, "Quenna's Sword", {{F::OffenseI, 50000}, {F::OffenseM, 1.4}}, 30000},
      {201, "Pot Lid", {{F::DefenseI, 50}}, 50},
      {203, "Pirate Shield", {}, 300},  // only its price is fixed
      {219, "Tragic Shield", {{F::DefenseI, 40000}, {F::LuckM, 0.1}}, 17000},
      {224, "Quenna's Shield", {{F::DefenseI, 25000}, {F::DefenseM, 1.4}}, 30000},
      {301, "Traveler's Tunic", {{F::DefenseI, 50}}, 100},
      {316, "Pink Dress", {{F::DefenseI, 100}, {F::LuckM, 2}}, 5000},
      {331, "Hades Armor", {{F::DefenseI, 55000}, {F::HpM, 0.8}}, 19000},
      {332, "Quenna's Armor", {{F::DefenseI, 25000}, {F::DefenseM, 1.4}}, 30000},
      {1001, "Silver Ring", {{F::SpeedI, 5}}, 500},
      {1021, "Lady's Gloves", {{F::CoinM, 1.2}}, 2000},
      {1030, "Demon Necklace", {{F::OffenseM, 1.5}, {F::HpM, 0.5}}, 1300},
      {1070, "Matsukaze Mask", {{F::OffenseM, 0.8}, {F::DefenseM, 1.6}}, 30000},
      {1071, "Hannya Mask", {{F::OffenseM, 1.6}, {F::DefenseM, 0.8}}, 30000},
      {1074, "Gold Bar", {{F::DefenseM, 1.05}, {F::SpeedM, 0.8}}, 3000000},
      {1080, "Tower Model", {{F::CoinM, 1.4}}, 10},
  };
  for (const auto& t : rows) {
    const ItemRow* r = findItemRow(t.id);
    ASSERT_NE(r, nullptr) << t.id;
    EXPECT_STREQ(r->name, t.name);
    EXPECT_EQ(r->price, t.price) << t.id;
    if (t.id != 203) {
      EXPECT_EQ(mods(*r), t.m) << t.id;
    }
  }
  EXPECT_EQ(getItemInfo(203, 2).price_sell, 600);
}

TEST(ItemTable, IdsNamesAndKinds) {
  const auto& ids = allItemIds();
  ASSERT_EQ(ids.size(), 170u);
  ASSERT_EQ(itemTable().size(), 170u);
  std::vector<int> want = {1, 2};
  for (int i = 101; i <= 132; ++i) want.push_back(i);
  for (int i = 201; i <= 224; ++i) want.push_back(i);
  for (int i = 301; i <= 332; ++i) want.push_back(i);
  for (int i = 1001; i <= 1080; ++i) want.push_back(i);
  EXPECT_EQ(ids, want);
  for (size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(itemTable()[k].id, ids[k]);
  // A sample of the name list, across all kinds.
  const std::pair<int, const char*> names[] = {
      {2, "Door Key"}, {102, "Rusty Sword"}, {109, "Wynd Saber"}, {126, "Chiljido"}, {129, "Giant's Axe"},
      {203, "Pirate Shield"}, {207, "Dragonbone Shield"}, {223, "Devil Shield"}, {308, "Fighter's Garb"},
      {323, "Black Knight Armor"}, {1024, "ABCs of Attack"}, {1039, "Sketchy Mushroom"},
      {1059, "Pillbox of Longevity"}, {1079, "Heart Wand"}};
  for (auto [id, name] : names) EXPECT_EQ(getItemInfo(id).name, name);
  std::set<std::string> unique;
  for (const auto& r : itemTable()) unique.insert(r.name);
  EXPECT_EQ(unique.size(), 170u);
  // Kinds follow the ids.
  EXPECT_EQ(rowsOfType(C::ITEM_TYPE_OTHER).size(), 2u);
  EXPECT_EQ(rowsOfType(C::ITEM_TYPE_WEAPON).size(), 32u);
  EXPECT_EQ(rowsOfType(C::ITEM_TYPE_SHIELD).size(), 24u);
  EXPECT_EQ(rowsOfType(C::ITEM_TYPE_ARMOR).size(), 32u);
  EXPECT_EQ(rowsOfType(C::ITEM_TYPE_ACCESSORY).size(), 80u);
  for (int id : ids) EXPECT_EQ(getItemInfo(id).type, itemTypeOfId(id));
}

TEST(ItemTable, EveryPricedRowHasOneOrTwoModifiers) {
  for (const auto& r : itemTable()) {
    const bool other = itemTypeOfId(r.id) == C::ITEM_TYPE_OTHER;
    if (other) {
      EXPECT_LT(r.price, 0);
      EXPECT_EQ(countMods(r), 0);
      EXPECT_STRNE(r.description, "");
    } else {
      EXPECT_GT(r.price, 0) << r.id;
      EXPECT_GE(countMods(r), 1) << r.id;
      EXPECT_STREQ(r.description, "");
      EXPECT_TRUE(r.a.field != r.b.field) << r.id;
    }
    for (const auto& [f, v] : mods(r)) {
      if (isMultiplierField(f)) {
        EXPECT_GT(v, 0) << r.id;
        EXPECT_EQ(rounding(v), v) << r.id;  // whole hundredths, unchanged at level 1
      } else {
        EXPECT_GT(v, 0) << r.id;  // no negative increments
        EXPECT_EQ(v, std::floor(v)) << r.id;
      }
    }
  }
}

namespace {

// Checks range [lo, hi] and that both ends are reached.
void expectRange(const std::vector<double>& vals, double lo, double hi, const char* what) {
  ASSERT_FALSE(vals.empty()) << what;
  EXPECT_EQ(*std::min_element(vals.begin(), vals.end()), lo) << what;
  EXPECT_EQ(*std::max_element(vals.begin(), vals.end()), hi) << what;
}

// Higher ids generally dearer: few price drops from one id to the next, and the top quarter
// of the kind far dearer than the bottom quarter.
void expectGenerallyRising(const std::vector<const ItemRow*>& rows, int maxDrops, const char* what,
                           ItemField strength) {
  int drops = 0;
  for (size_t k = 1; k < rows.size(); ++k) drops += rows[k]->price < rows[k - 1]->price;
  EXPECT_LE(drops, maxDrops) << what;
  const size_t q = rows.size() / 4;
  double lowP = 0, highP = 0, lowS = 0, highS = 0;
  for (size_t k = 0; k < q; ++k) {
    lowP += double(rows[k]->price);
    highP += double(rows[rows.size() - 1 - k]->price);
    lowS += mods(*rows[k])[strength];
    highS += mods(*rows[rows.size() - 1 - k])[strength];
  }
  EXPECT_GT(highP, 10 * lowP) << what;
  if (strength != ItemField::None) {
    EXPECT_GT(highS, 10 * lowS) << what;
  }
}

}  // namespace

TEST(ItemTable, WeaponShapes) {
  using F = ItemField;
  auto rows = rowsOfType(C::ITEM_TYPE_WEAPON);
  int mult = 0, one = 0, speedPen = 0, defPen = 0, hpPen = 0, plain = 0;
  std::vector<double> inc, mults, prices;
  for (auto* r : rows) {
    auto m = mods(*r);
    ASSERT_TRUE(m.count(F::OffenseI)) << r->id;
    inc.push_back(m[F::OffenseI]);
    prices.push_back(double(r->price));
    ASSERT_LE(m.size(), 2u);
    if (m.size() == 1) {
      ++plain;
      continue;
    }
    auto [f, v] = *std::find_if(m.begin(), m.end(), [](auto& p) { return p.first != F::OffenseI; });
    if (f == F::OffenseM && v == 1) ++one;
    else if (f == F::OffenseM) { ++mult; mults.push_back(v); }
    else if (f == F::SpeedM && v == 0.8) ++speedPen;
    else if (f == F::DefenseM && v == 0.8) ++defPen;
    else if (f == F::HpM && v == 0.8) ++hpPen;
    else ADD_FAILURE() << "unexpected weapon modifier in " << r->id;
  }
  EXPECT_EQ(mult, 15);
  EXPECT_EQ(one, 2);
  EXPECT_EQ(speedPen, 2);
  EXPECT_EQ(defPen, 1);
  EXPECT_EQ(hpPen, 1);
  EXPECT_EQ(plain, 32 - 15 - 2 - 4);
  expectRange(inc, 100, 75000, "weapon attack");
  expectRange(mults, 1.1, 1.4, "weapon multiplier");
  expectRange(prices, 100, 30000, "weapon price");
  expectGenerallyRising(rows, 1, "weapons", F::OffenseI);
}

// Shields and armour: one defence increment each, and at most one second modifier from a
// fixed list of kinds with fixed counts.
struct DefenceShape {
  int type, total;
  const char* what;
  int multipliers;  // rows with a defence multiplier
  std::vector<std::tuple<ItemField, double, int>> others;
  double incMax, priceMin;
};

TEST(ItemTable, ShieldAndArmourShapes) {
  using F = ItemField;
  const DefenceShape shapes[] = {
      {C::ITEM_TYPE_SHIELD, 24, "shield", 11,
       {{F::SpeedM, 0.8, 3}, {F::SpeedM, 1.1, 1}, {F::HpM, 0.8, 1}, {F::LuckM, 0.1, 1}}, 45000, 50},
      {C::ITEM_TYPE_ARMOR, 32, "armour", 10,
       {{F::SpeedM, 0.8, 2}, {F::SpeedM, 1.1, 1}, {F::SpeedM, 1.3, 2}, {F::HpM, 0.8, 2}, {F::LuckM, 0.8, 1}, {F::LuckM, 2, 1}},
       55000, 100}};
  for (auto& sh : shapes) {
    auto rows = rowsOfType(sh.type);
    ASSERT_EQ(int(rows.size()), sh.total);
    int mult = 0, plain = 0, withOthers = 0;
    std::map<std::pair<F, double>, int> seen;
    std::vector<double> inc, mults, prices;
    for (auto* r : rows) {
      auto m = mods(*r);
      ASSERT_TRUE(m.count(F::DefenseI)) << r->id;
      inc.push_back(m[F::DefenseI]);
      prices.push_back(double(r->price));
      ASSERT_LE(m.size(), 2u);
      if (m.size() == 1) { ++plain; continue; }
      auto [f, v] = *std::find_if(m.begin(), m.end(), [](auto& p) { return p.first != F::DefenseI; });
      if (f == F::DefenseM) { ++mult; mults.push_back(v); }
      else ++seen[{f, v}];
    }
    EXPECT_EQ(mult, sh.multipliers) << sh.what;
    for (auto& [f, v, n] : sh.others) {
      EXPECT_EQ((seen[{f, v}]), n) << sh.what << " modifier x" << v;
      withOthers += n;
    }
    int listed = 0;
    for (auto& [k, n] : seen) listed += n;
    EXPECT_EQ(listed, withOthers) << "unexpected " << sh.what << " modifier";
    EXPECT_EQ(plain, sh.total - sh.multipliers - withOthers) << sh.what;
    expectRange(inc, 50, sh.incMax, (std::string(sh.what) + " defence").c_str());
    expectRange(mults, 1.05, 1.4, (std::string(sh.what) + " multiplier").c_str());
    expectRange(prices, sh.priceMin, 30000, (std::string(sh.what) + " price").c_str());
    expectGenerallyRising(rows, sh.type == C::ITEM_TYPE_SHIELD ? 0 : 1, sh.what, F::DefenseI);
  }
}

TEST(ItemTable, AccessoryShapes) {
  using F = ItemField;
  auto rows = rowsOfType(C::ITEM_TYPE_ACCESSORY);
  int one = 0, two = 0;
  std::map<F, std::vector<double>> vals;
  std::vector<double> prices;
  for (auto* r : rows) {
    auto m = mods(*r);
    (m.size() == 1 ? one : two)++;
    EXPECT_TRUE(m.size() == 1 || m.size() == 2) << r->id;
    for (auto& [f, v] : m) vals[f].push_back(v);
    prices.push_back(double(r->price));
  }
  EXPECT_EQ(one, 30);
  EXPECT_EQ(two, 50);
  expectRange(vals[F::HpI], 500, 6000, "acc HP+");
  expectRange(vals[F::OffenseI], 150, 1800, "acc attack+");
  expectRange(vals[F::DefenseI], 100, 1800, "acc defence+");
  expectRange(vals[F::SpeedI], 5, 2500, "acc speed+");
  expectRange(vals[F::LuckI], 10, 2000, "acc luck+");
  expectRange(vals[F::HpM], 0.5, 1.5, "acc HPx");
  expectRange(vals[F::OffenseM], 0.8, 1.6, "acc attackx");
  expectRange(vals[F::DefenseM], 0.8, 1.6, "acc defencex");
  expectRange(vals[F::SpeedM], 0.8, 1.4, "acc speedx");
  expectRange(vals[F::LuckM], 0.8, 1.4, "acc luckx");
  expectRange(vals[F::CoinM], 1.1, 1.4, "acc coinsx");
  expectRange(prices, 10, 3000000, "acc price");
  for (auto& [f, v] : vals)
    for (double x : v) EXPECT_NE(x, 1.0);  // every stated accessory modifier does something
  expectGenerallyRising(rows, 5, "accessories", F::None);
}

TEST(ItemTable, MonsterDropsAndFloorItemsExist) {
  // Ids the monster drops and the floor treasure lists name must have rows.
  for (int id : {101, 304, 205, 201, 301, 111, 1017, 1012, 1014, 1018, 1032, 1036, 1026, 327, 1042, 1046,
                 1060, 1071, 1063, 1075, 1080, 102, 103, 202, 224, 332, 132, 223, 1069, 1079})
    EXPECT_NE(findItemRow(id), nullptr) << id;
}

TEST(ItemTable, LaterFloorsGiveBetterWeapons) {
  // Weapons of the floor table by row: each band of floors finds stronger weapons than the last.
  auto power = [](int id) {
    ItemInfo i = getItemInfo(id);
    return double(i.offense_i) * i.offense_m;
  };
  EXPECT_LT(power(102), power(105));   // floor 1 < floor 3
  EXPECT_LT(power(105), power(110));   // floor 3 < floor 6
  EXPECT_LT(power(110), power(118));   // floor 6 < floor 12
  EXPECT_LT(power(118), power(124));   // floor 12 < floor 18
  EXPECT_LT(power(124), power(128));   // floor 18 < floor 24
  EXPECT_LT(power(128), power(132));   // floor 24 < floor 30
}

TEST(ItemTable, LaterFloorsGiveBetterShieldsAndArmour) {
  auto power = [](int id) {
    ItemInfo i = getItemInfo(id);
    return double(i.defense_i) * i.defense_m;
  };
  // Shields found on floors 1, 7, 11, 17, 21, 27; armour on floors 2, 6, 9, 13, 18, 23, 29.
  const int shields[] = {202, 208, 212, 216, 218, 221};
  const int armour[] = {302, 308, 311, 317, 323, 328, 332};
  for (size_t k = 1; k < std::size(shields); ++k) EXPECT_LT(power(shields[k - 1]), power(shields[k])) << shields[k];
  for (size_t k = 1; k < std::size(armour); ++k) EXPECT_LT(power(armour[k - 1]), power(armour[k])) << armour[k];
}

TEST(ItemLevel, HighLevelsStayFinite) {
  ItemInfo i = getItemInfo(131, 109);  // floor 1000 or so
  EXPECT_GT(i.offense_i, 75000);
  EXPECT_EQ(i.name, "Demon Sickle Lv.109");
  EXPECT_EQ(i.price_sell, 24000.0 * 109);
  ItemInfo huge = getItemInfo(131, int64_t(1) << 60);
  EXPECT_EQ(huge.offense_i, INT64_MAX);
  ItemInfo d;  // a default record has no prices
  EXPECT_TRUE(std::isnan(d.price_sell));
}
