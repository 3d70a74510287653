// Item catalogue: the fixed table of 170 items and getItemInfo, which turns an
// id and a level into a fresh ItemInfo with level scaling and prices.
#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "model/Record.h"

namespace sc {

struct ItemInfo {
  int64_t id = 0;
  std::optional<int> type;          // ITEM_TYPE_* (1..5); none for an id without a row
  std::optional<std::string> name;  // " Lv.N" appended for levels above 1
  std::string description;
  int64_t hp_i = 0;
  double hp_m = 1;
  int64_t offense_i = 0;
  double offense_m = 1;
  int64_t defense_i = 0;
  double defense_m = 1;
  int64_t speed_i = 0;
  double speed_m = 1;
  int64_t luck_i = 0;
  double luck_m = 1;
  double coin_m = 1;
  std::optional<int64_t> price;  // base price at level 1; none for potion, key, unknown ids
  double price_sell = std::numeric_limits<double>::quiet_NaN();     // price x level; NaN without a price
  double price_powerup = std::numeric_limits<double>::quiet_NaN();  // price x (level + 1)^2; NaN without a price

  // The fields by their record names in the order above; null for no type, no name, NaN prices.
  Record toJson() const;
};

// One modifier a table row states. The value is an increment for the *_i fields, a
// multiplier for the *_m fields.
enum class ItemField { None, HpI, HpM, OffenseI, OffenseM, DefenseI, DefenseM, SpeedI, SpeedM, LuckI, LuckM, CoinM };
bool isMultiplierField(ItemField f);

// The eleven values an item may change, in the order every item text lists them. Exactly
// one of `inc` and `mul` is set.
struct ItemStat {
  ItemField field;
  const char* label;       // "Attack": the detail and power-up texts
  const char* shortLabel;  // "Atk.": the worn items and the list's comparison
  int64_t ItemInfo::*inc;
  double ItemInfo::*mul;
};
const std::array<ItemStat, 11>& itemStats();

struct ItemMod {
  ItemField field = ItemField::None;
  double value = 0;
};

// A level-1 row of the catalogue exactly as written in the table. price < 0: no price.
struct ItemRow {
  int id;
  const char* name;
  int64_t price;
  ItemMod a{};
  ItemMod b{};
  const char* description = "";
};

// Kind of an id by the id scheme: 1, 2 other; 101-132 weapon; 201-224 shield; 301-332 armour;
// 1001-1080 accessory. Empty for any other id.
std::optional<int> itemTypeOfId(int64_t id);

// The 170 rows in id order.
const std::vector<ItemRow>& itemTable();
// All 170 ids in order.
const std::vector<int>& allItemIds();
// The row of an id, or nullptr.
const ItemRow* findItemRow(int64_t id);

// Rounds up to hundredths: ceil(value / 0.01) / 100.
double rounding(double value);

// A fresh record for the id at the level (64-bit arithmetic exactly as the level rules give it).
ItemInfo getItemInfo(int64_t id, int64_t level = 1);

// Price rules of power-up and sale.
// Power-up is offered only for weapons, shields and armour below ITEM_MAX_LEVEL.
bool canPowerUp(const ItemInfo& info, int64_t level);
// The message box disables Yes when the bank would fall below 0.
bool canAfford(int64_t total_coin, double price);

}  // namespace sc
