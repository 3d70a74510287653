// The item catalogue: the 170 rows, the table of the eleven stats, and each item's values at
// a level with its prices.
#include "rules/Items.h"

#include <cmath>
#include <limits>
#include <string>

#include "model/Constants.h"
#include "model/SafeMath.h"

namespace sc {

namespace {

constexpr ItemField HI = ItemField::HpI, HM = ItemField::HpM, OI = ItemField::OffenseI,
                    OM = ItemField::OffenseM, DI = ItemField::DefenseI, DM = ItemField::DefenseM,
                    SI = ItemField::SpeedI, SM = ItemField::SpeedM, LI = ItemField::LuckI,
                    LM = ItemField::LuckM, CM = ItemField::CoinM;
constexpr int64_t NO_PRICE = -1;

// One line per row: {id, name, price, modifier, modifier}. The fixed rows (listed in each
// block's comment, and 203's price) are the game's landmarks; the others were shaped within
// the ranges and counts of their kind as each block's comment says.
const std::vector<ItemRow> kTable = {
    // Other: potion and key (fixed), no price.
    {1, "HP Potion", NO_PRICE, {}, {}, "Use in battle to recover HP. You can't leave the tower with it.<br>"},
    {2, "Door Key", NO_PRICE, {}, {}, "Opens locked doors. You can't leave the tower with it.<br>"},

    // Weapons. Fixed: 101, 103, 107, 131, 132. Attack increments follow a geometric curve
    // of about x1.2 per id from Iron Axe (600) up to Excalibur; rows with an attack
    // multiplier sit about 15 % below the curve, penalty rows (speed, defence, HP x0.8) well
    // above it. 15 multiplier rows (1.1 rising to 1.4), 2 rows stating exactly 1 (Halberd,
    // Chiljido), 4 penalty rows (speed 107, 129; defence 123; HP 131), 11 plain rows.
    // Prices rise about x1.15 per id from 800 (107) to 24000 (131); Rusty Sword is the cheap
    // floor-1 find at 100.
    {101, "Play Sword", 200, {OI, 100}},
    {102, "Rusty Sword", 100, {OI, 130}},
    {103, "Thief's Knife", 400, {OI, 150}, {OM, 1.1}},
    {104, "Longsword", 500, {OI, 250}},
    {105, "Khopesh", 600, {OI, 350}},
    {106, "Rapier", 700, {OI, 400}, {OM, 1.1}},
    {107, "Iron Axe", 800, {OI, 600}, {SM, 0.8}},
    {108, "Iron Spear", 950, {OI, 700}},
    {109, "Wynd Saber", 1100, {OI, 750}, {OM, 1.1}},
    {110, "Royal Sword", 1300, {OI, 900}, {OM, 1.15}},
    {111, "Trident", 1500, {OI, 1250}},
    {112, "Halberd", 1700, {OI, 1500}, {OM, 1}},
    {113, "Chopping Knife", 2000, {OI, 1850}},
    {114, "Flamberge", 2300, {OI, 1900}, {OM, 1.15}},
    {115, "Serrated Sword", 2600, {OI, 2300}, {OM, 1.15}},
    {116, "Great Lance", 3000, {OI, 3250}},
    {117, "Ancient Blade", 3500, {OI, 3300}, {OM, 1.2}},
    {118, "Golden Axe", 4000, {OI, 4700}},
    {119, "Fire Spear", 4600, {OI, 4800}, {OM, 1.2}},
    {120, "Gladius", 5300, {OI, 5800}, {OM, 1.2}},
    {121, "Chainsaw", 6100, {OI, 8300}},
    {122, "Wing Axe", 7000, {OI, 8500}, {OM, 1.25}},
    {123, "Blood Saw", 8000, {OI, 15000}, {DM, 0.8}},
    {124, "Twinblade", 9200, {OI, 12500}, {OM, 1.25}},
    {125, "Gaia Sword", 10500, {OI, 15000}, {OM, 1.3}},
    {126, "Chiljido", 12000, {OI, 21000}, {OM, 1}},
    {127, "Buster Blade", 14000, {OI, 25500}},
    {128, "Durandal", 16000, {OI, 26000}, {OM, 1.3}},
    {129, "Giant's Axe", 18500, {OI, 48000}, {SM, 0.8}},
    {130, "Excalibur", 21000, {OI, 38000}, {OM, 1.35}},
    {131, "Demon Sickle", 24000, {OI, 75000}, {HM, 0.8}},
    {132, "Quenna's Sword", 30000, {OI, 50000}, {OM, 1.4}},

    // Shields. Fixed: 201, 219, 224, and 203's price 300. Defence increments
    // follow a geometric curve of about x1.35 per id from 50 to Devil Shield's 45000;
    // multiplier rows sit below the curve, penalty rows above it. 11 defence-multiplier rows
    // (1.05 rising to 1.4), speed x0.8 (205, 214, 222), speed x1.1 (Buckler 209), HP x0.8
    // (223), luck x0.1 (219), 7 plain rows. Prices rise about x1.25 per id.
    {201, "Pot Lid", 50, {DI, 50}},
    {202, "Leather Shield", 150, {DI, 80}},
    {203, "Pirate Shield", 300, {DI, 110}, {DM, 1.05}},
    {204, "Military Shield", 400, {DI, 170}},
    {205, "Steel Shield", 500, {DI, 300}, {SM, 0.8}},
    {206, "Knight Shield", 600, {DI, 300}, {DM, 1.1}},
    {207, "Dragonbone Shield", 800, {DI, 500}},
    {208, "Red Shield", 1000, {DI, 600}, {DM, 1.1}},
    {209, "Buckler", 1300, {DI, 850}, {SM, 1.1}},
    {210, "Obsidian Shield", 1600, {DI, 1300}},
    {211, "Light Shield", 2000, {DI, 1600}, {DM, 1.15}},
    {212, "Black Shield", 2600, {DI, 2500}},
    {213, "Custom Buckler", 3300, {DI, 2900}, {DM, 1.15}},
    {214, "Armored Shield", 4200, {DI, 5000}, {SM, 0.8}},
    {215, "Mirror Shield", 5400, {DI, 5500}, {DM, 1.2}},
    {216, "Genbu Shield", 7000, {DI, 8000}},
    {217, "Aegis Shield", 9000, {DI, 9500}, {DM, 1.25}},
    {218, "Great Buckler", 12000, {DI, 13000}, {DM, 1.25}},
    {219, "Tragic Shield", 17000, {DI, 40000}, {LM, 0.1}},
    {220, "Magic Shield", 18500, {DI, 18000}, {DM, 1.3}},
    {221, "Platinum Shield", 20000, {DI, 23000}, {DM, 1.3}},
    {222, "Ogre Shield", 22000, {DI, 32000}, {SM, 0.8}},
    {223, "Devil Shield", 25000, {DI, 45000}, {HM, 0.8}},
    {224, "Quenna's Shield", 30000, {DI, 25000}, {DM, 1.4}},

    // Armour. Fixed: 301, 316, 331, 332. Defence increments follow a geometric curve of
    // about x1.27 per id from 50 up to Hades Armor's 55000; multiplier and speed-bonus rows
    // sit below the curve, penalty rows above it. 10 defence-multiplier rows (1.05 rising to
    // 1.4), speed x0.8 (320, 326), x1.1 (307), x1.3 (312, 318), HP x0.8 (327, 331), luck x0.8
    // (323), luck x2 (316), 13 plain rows. Prices rise about x1.15 per id (Pink Dress is dear
    // for its luck).
    {301, "Traveler's Tunic", 100, {DI, 50}},
    {302, "Silk Tunic", 150, {DI, 70}},
    {303, "Leather Armor", 250, {DI, 100}},
    {304, "Scale Armor", 350, {DI, 110}, {DM, 1.05}},
    {305, "Chainmail", 450, {DI, 170}},
    {306, "Iron Breastplate", 550, {DI, 230}},
    {307, "Light Armor", 700, {DI, 250}, {SM, 1.1}},
    {308, "Fighter's Garb", 850, {DI, 350}},
    {309, "Green Mail", 1000, {DI, 450}},
    {310, "Bronze Armor", 1200, {DI, 550}},
    {311, "Steel Armor", 1400, {DI, 620}, {DM, 1.1}},
    {312, "Robe of Evasion", 1700, {DI, 700}, {SM, 1.3}},
    {313, "Ancient Armor", 2000, {DI, 1100}},
    {314, "Knight Armor", 2400, {DI, 1200}, {DM, 1.15}},
    {315, "Red Armor", 2900, {DI, 1700}},
    {316, "Pink Dress", 5000, {DI, 100}, {LM, 2}},
    {317, "Blue Armor", 3500, {DI, 2300}, {DM, 1.15}},
    {318, "Ninja Armor", 4200, {DI, 2500}, {SM, 1.3}},
    {319, "General's Mail", 5000, {DI, 3200}, {DM, 1.2}},
    {320, "Heavy Armor", 5800, {DI, 6000}, {SM, 0.8}},
    {321, "Golden Mail", 6700, {DI, 5500}},
    {322, "Paladin Armor", 7700, {DI, 5800}, {DM, 1.25}},
    {323, "Black Knight Armor", 8800, {DI, 10000}, {LM, 0.8}},
    {324, "Magic Armor", 10000, {DI, 8500}, {DM, 1.25}},
    {325, "Royal Mail", 11000, {DI, 12000}},
    {326, "Great Armor", 12000, {DI, 20000}, {SM, 0.8}},
    {327, "Dark Mail", 13000, {DI, 22000}, {HM, 0.8}},
    {328, "Mars Armor", 14000, {DI, 17000}, {DM, 1.3}},
    {329, "Athena Armor", 15500, {DI, 28000}},
    {330, "Zeus Armor", 17000, {DI, 25000}, {DM, 1.35}},
    {331, "Hades Armor", 19000, {DI, 55000}, {HM, 0.8}},
    {332, "Quenna's Armor", 30000, {DI, 25000}, {DM, 1.4}},

    // Accessories. Fixed: 1001, 1021, 1030, 1070, 1071, 1074, 1080. Each modifier kind was
    // given to the rows its name suggests; increments step geometrically over the rows that
    // carry them from the bottom of their range to the top (HP 500..6000, attack 150..1800,
    // defence 100..1800, speed 5..2500, luck 10..2000); bonus multipliers climb in 0.05 steps
    // (HP, attack, defence 1.1..1.5; speed, luck 1.1..1.4; coins 1.1..1.4); penalties are 0.8
    // (HP 0.5 only for Demon Necklace). 30 rows with one modifier, 50 with two. Prices rise
    // x1.06 per id from 500, rounded to two figures; Gold Bar (a treasure to sell) and Tower
    // Model (the last boss's drop) are the fixed exceptions.
    {1001, "Silver Ring", 500, {SI, 5}},
    {1002, "Tortoise Shell", 530, {DI, 100}, {SM, 0.8}},
    {1003, "Four-Leaf Clover", 560, {LI, 10}},
    {1004, "Stellar Hourglass", 600, {SI, 10}},
    {1005, "Ribbon of Happiness", 630, {LI, 15}, {LM, 1.1}},
    {1006, "Speed Candy", 670, {SI, 15}},
    {1007, "Gold Ring", 710, {CM, 1.1}},
    {1008, "Wind Ocarina", 750, {SI, 20}, {SM, 1.1}},
    {1009, "Life Pendant", 800, {HI, 500}},
    {1010, "Strength Pendant", 840, {OI, 150}},
    {1011, "Defense Pendant", 900, {DI, 130}},
    {1012, "Love Letter", 950, {HI, 630}, {LI, 20}},
    {1013, "Safety Shoes", 1000, {DI, 170}, {SI, 30}},
    {1014, "Beast Fang", 1100, {OI, 190}, {OM, 1.1}},
    {1015, "Laurel Wreath", 1100, {HI, 790}, {LI, 30}},
    {1016, "Hope Ring", 1200, {LM, 1.15}},
    {1017, "Protection Bell", 1300, {DM, 1.1}},
    {1018, "Power Bracelet", 1300, {OM, 1.15}},
    {1019, "Energy Stone", 1400, {HI, 980}, {HM, 1.1}},
    {1020, "Speed Brooch", 1500, {SM, 1.15}},
    {1021, "Lady's Gloves", 2000, {CM, 1.2}},
    {1022, "Gale Bandana", 1700, {OI, 240}, {SI, 60}},
    {1023, "Rose Corsage", 1800, {HM, 1.15}, {LI, 45}},
    {1024, "ABCs of Attack", 1900, {OI, 300}},
    {1025, "ABCs of Defense", 2000, {DI, 220}},
    {1026, "Cat Ears", 2100, {SI, 110}, {LM, 1.15}},
    {1027, "Life Earrings", 2300, {HI, 1200}},
    {1028, "Defense Earrings", 2400, {DI, 290}, {DM, 1.2}},
    {1029, "Strength Earrings", 2600, {OI, 370}, {OM, 1.2}},
    {1030, "Demon Necklace", 1300, {OM, 1.5}, {HM, 0.5}},
    {1031, "Angel Wing", 2900, {HI, 1500}, {SM, 1.2}},
    {1032, "Celestial Pendant", 3000, {HM, 1.25}, {DM, 1.25}},
    {1033, "Hero's Medal", 3200, {OI, 460}, {DI, 370}},
    {1034, "Ninja Scroll", 3400, {SI, 210}, {SM, 1.25}},
    {1035, "Cat Gloves", 3600, {LI, 65}, {CM, 1.15}},
    {1036, "Salamander Tail", 3800, {OM, 1.25}, {DM, 0.8}},
    {1037, "Silver Tiara", 4100, {DI, 480}, {LI, 95}},
    {1038, "Purple Eye", 4300, {OI, 580}, {LM, 1.2}},
    {1039, "Sketchy Mushroom", 4600, {HM, 1.3}, {SM, 0.8}},
    {1040, "Splendid Fan", 4900, {SI, 390}, {CM, 1.2}},
    {1041, "Passion Ring", 5100, {OM, 1.3}},
    {1042, "Mysterious Tablet", 5500, {DM, 1.35}, {LI, 140}},
    {1043, "Feather Fan", 5800, {SM, 1.3}},
    {1044, "Lump of Gold", 6100, {SM, 0.8}, {CM, 1.2}},
    {1045, "Keepsake Locket", 6500, {HI, 1900}, {DI, 630}},
    {1046, "Paradise Feather", 6900, {SI, 720}, {LM, 1.25}},
    {1047, "Strong Poison", 7300, {HM, 0.8}, {OM, 1.35}},
    {1048, "Gold Hairpin", 7700, {LI, 210}, {CM, 1.25}},
    {1049, "Life Ring", 8200, {HI, 2400}},
    {1050, "Defense Ring", 8700, {DI, 820}},
    {1051, "Speed Ring", 9200, {SI, 1300}},
    {1052, "Luck Ring", 9800, {LI, 300}},
    {1053, "Strength Ring", 10000, {OI, 730}},
    {1054, "Bunny Ears", 11000, {SM, 1.35}, {LM, 1.25}},
    {1055, "Strange Hat", 12000, {DM, 0.8}, {LM, 1.3}},
    {1056, "Gold Tiara", 12000, {HI, 3000}, {CM, 1.25}},
    {1057, "Bandit Mask", 13000, {DM, 0.8}, {CM, 1.3}},
    {1058, "Heavy Boots", 14000, {DI, 1100}, {SM, 0.8}},
    {1059, "Pillbox of Longevity", 15000, {HM, 1.35}},
    {1060, "Magical Gem", 16000, {OI, 910}, {DI, 1400}},
    {1061, "Luck Necklace", 16000, {LI, 440}, {LM, 1.35}},
    {1062, "Kingly Cape", 17000, {HI, 3800}, {DM, 1.4}},
    {1063, "Battle Horn", 19000, {OI, 1100}, {OM, 1.4}},
    {1064, "Pegasus Boots", 20000, {SI, 2500}, {SM, 1.4}},
    {1065, "Mirror of Light", 21000, {DM, 1.5}, {LM, 1.35}},
    {1066, "Royal Crown", 22000, {LM, 1.4}, {CM, 1.3}},
    {1067, "Ancient Ring", 23000, {HI, 4800}, {OI, 1400}},
    {1068, "Gold Harp", 25000, {LI, 640}, {CM, 1.35}},
    {1069, "Black Orb", 26000, {OM, 1.45}, {LM, 0.8}},
    {1070, "Matsukaze Mask", 30000, {OM, 0.8}, {DM, 1.6}},
    {1071, "Hannya Mask", 30000, {OM, 1.6}, {DM, 0.8}},
    {1072, "Celestial Tiara", 31000, {HM, 1.45}, {LI, 940}},
    {1073, "Mermaid Statue", 33000, {HI, 6000}, {LI, 1400}},
    {1074, "Gold Bar", 3000000, {DM, 1.05}, {SM, 0.8}},
    {1075, "Burning Blood", 37000, {OM, 1.5}},
    {1076, "Sunstone", 40000, {OI, 1800}},
    {1077, "Moonstone", 42000, {DI, 1800}},
    {1078, "Twinkling Gem", 44000, {LI, 2000}},
    {1079, "Heart Wand", 47000, {HM, 1.5}},
    {1080, "Tower Model", 10, {CM, 1.4}},
};

std::vector<int> makeIds() {
  std::vector<int> ids;
  ids.reserve(kTable.size());
  for (const auto& r : kTable) ids.push_back(r.id);
  return ids;
}

constexpr std::array<ItemStat, 11> kStats = {{
    {ItemField::HpI, "HP", "HP", &ItemInfo::hp_i, nullptr},
    {ItemField::HpM, "HP", "HP", nullptr, &ItemInfo::hp_m},
    {ItemField::OffenseI, "Attack", "Atk.", &ItemInfo::offense_i, nullptr},
    {ItemField::OffenseM, "Attack", "Atk.", nullptr, &ItemInfo::offense_m},
    {ItemField::DefenseI, "Defense", "Def.", &ItemInfo::defense_i, nullptr},
    {ItemField::DefenseM, "Defense", "Def.", nullptr, &ItemInfo::defense_m},
    {ItemField::SpeedI, "Speed", "Spd.", &ItemInfo::speed_i, nullptr},
    {ItemField::SpeedM, "Speed", "Spd.", nullptr, &ItemInfo::speed_m},
    {ItemField::LuckI, "Luck", "Luck", &ItemInfo::luck_i, nullptr},
    {ItemField::LuckM, "Luck", "Luck", nullptr, &ItemInfo::luck_m},
    {ItemField::CoinM, "Coins", "Coin", nullptr, &ItemInfo::coin_m},
}};

const ItemStat* statOf(ItemField f) {
  for (const ItemStat& st : kStats)
    if (st.field == f) return &st;
  return nullptr;
}

void applyMod(ItemInfo& info, const ItemMod& mod) {
  const ItemStat* st = statOf(mod.field);
  if (!st) return;
  if (st->inc) info.*st->inc = int64_t(mod.value);
  else info.*st->mul = mod.value;
}

Record numOrNull(double v) { return std::isnan(v) ? Record(nullptr) : Record(v); }

}  // namespace

bool isMultiplierField(ItemField f) {
  const ItemStat* st = statOf(f);
  return st && st->mul;
}

const std::array<ItemStat, 11>& itemStats() { return kStats; }

std::optional<int> itemTypeOfId(int64_t id) {
  if (id == GameConstants::DRINK_ID || id == GameConstants::KEY_ID) return GameConstants::ITEM_TYPE_OTHER;
  if (id >= 101 && id <= 132) return GameConstants::ITEM_TYPE_WEAPON;
  if (id >= 201 && id <= 224) return GameConstants::ITEM_TYPE_SHIELD;
  if (id >= 301 && id <= 332) return GameConstants::ITEM_TYPE_ARMOR;
  if (id >= 1001 && id <= 1080) return GameConstants::ITEM_TYPE_ACCESSORY;
  return std::nullopt;
}

const std::vector<ItemRow>& itemTable() { return kTable; }

const std::vector<int>& allItemIds() {
  static const std::vector<int> ids = makeIds();
  return ids;
}

const ItemRow* findItemRow(int64_t id) {
  // Ids are contiguous within each kind, so the row's index follows from the id.
  size_t idx;
  if (id >= 1 && id <= 2) idx = size_t(id - 1);
  else if (id >= 101 && id <= 132) idx = size_t(2 + id - 101);
  else if (id >= 201 && id <= 224) idx = size_t(34 + id - 201);
  else if (id >= 301 && id <= 332) idx = size_t(58 + id - 301);
  else if (id >= 1001 && id <= 1080) idx = size_t(90 + id - 1001);
  else return nullptr;
  return idx < kTable.size() && kTable[idx].id == id ? &kTable[idx] : nullptr;
}

double rounding(double value) { return percentUp(value) / 100; }

ItemInfo getItemInfo(int64_t id, int64_t level) {
  // Defaults and the id.
  ItemInfo info;
  info.id = id;
  // The row, if any.
  if (const ItemRow* row = findItemRow(id)) {
    info.type = itemTypeOfId(id);
    info.name = row->name;
    info.description = row->description;
    applyMod(info, row->a);
    applyMod(info, row->b);
    if (row->price >= 0) info.price = row->price;
  }
  // Prices, in doubles; NaN without a base price.
  const double lv = double(level);
  if (info.price) {
    const double p = double(*info.price);
    info.price_sell = p * lv;
    info.price_powerup = p * (lv + 1) * (lv + 1);
  } else {
    info.price_sell = std::numeric_limits<double>::quiet_NaN();
    info.price_powerup = std::numeric_limits<double>::quiet_NaN();
  }
  // Name suffix.
  if (level > 1 && info.name) *info.name += " Lv." + std::to_string(level);
  // Level scaling, exactly these double operations.
  const double i = 0.9 + 0.1 * lv;
  const double m = 0.98 + 0.02 * lv;
  auto inc = [&](int64_t& v) {
    // Absurd levels stop at the range's ends.
    v = satInt(std::ceil(double(v) * i));
  };
  auto mul = [&](double& v) {
    if (v != 1) v = rounding(v * m);
  };
  for (const ItemStat& st : kStats) {
    if (st.inc) inc(info.*st.inc);
    else mul(info.*st.mul);
  }
  return info;
}

Record ItemInfo::toJson() const {
  Record r = Record::object();
  r["id"] = id;
  r["type"] = type ? Record(*type) : Record(nullptr);
  r["name"] = name ? Record(*name) : Record(nullptr);
  r["description"] = description;
  r["hp_i"] = hp_i;
  r["hp_m"] = hp_m;
  r["offense_i"] = offense_i;
  r["offense_m"] = offense_m;
  r["defense_i"] = defense_i;
  r["defense_m"] = defense_m;
  r["speed_i"] = speed_i;
  r["speed_m"] = speed_m;
  r["luck_i"] = luck_i;
  r["luck_m"] = luck_m;
  r["coin_m"] = coin_m;
  r["price"] = price ? Record(*price) : Record(nullptr);
  r["price_sell"] = numOrNull(price_sell);
  r["price_powerup"] = numOrNull(price_powerup);
  return r;
}

bool canPowerUp(const ItemInfo& info, int64_t level) {
  if (!info.type || !info.price) return false;
  const int t = *info.type;
  const bool gear = t == GameConstants::ITEM_TYPE_WEAPON || t == GameConstants::ITEM_TYPE_SHIELD ||
                    t == GameConstants::ITEM_TYPE_ARMOR;
  return gear && level < GameConstants::ITEM_MAX_LEVEL;
}

bool canAfford(int64_t total_coin, double price) { return double(total_coin) - price >= 0; }

}  // namespace sc
