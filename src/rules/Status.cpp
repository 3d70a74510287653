#include "rules/Status.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/SafeMath.h"

namespace sc {

namespace {

const char* const kIncKeys[] = {"hp_i", "offense_i", "defense_i", "speed_i", "luck_i"};
const char* const kMulKeys[] = {"hp_m", "offense_m", "defense_m", "speed_m", "luck_m", "coin_m"};

int64_t nextLevel(int64_t level) { return satAdd(level, 1); }

void applyEntry(Player& p, const ItemEntry& e) {
  if (e.id <= 0) return;
  const ItemInfo info = getItemInfo(e.id, e.level);
  p.hp_i = satAdd(p.hp_i, info.hp_i);
  p.offense_i = satAdd(p.offense_i, info.offense_i);
  p.defense_i = satAdd(p.defense_i, info.defense_i);
  p.speed_i = satAdd(p.speed_i, info.speed_i);
  p.luck_i = satAdd(p.luck_i, info.luck_i);
  p.hp_m *= info.hp_m;
  p.offense_m *= info.offense_m;
  p.defense_m *= info.defense_m;
  p.speed_m *= info.speed_m;
  p.luck_m *= info.luck_m;
  p.coin_m *= info.coin_m;
}

std::string decimal(double v) {
  // Whole numbers in decimal without a fraction (values here are ceilings).
  if (std::isnan(v)) return "NaN";
  if (std::fabs(v) < 9.2e18) return std::to_string(int64_t(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

std::string percent(double m) { return decimal(std::ceil(m / 0.01)); }

std::string incText(const char* label, int64_t inc) {
  if (inc == 0) return "";
  return std::string(label) + " <font size='-2'>" + (inc > 0 ? "+" : "") + "</font>" + std::to_string(inc) + "<br>";
}

std::string mulText(const char* label, double m) {
  if (m == 1) return "";
  return std::string(label) + " <font size='-2'>\xC3\x97</font>" + percent(m) + "<font size='-2'>%</font><br>";
}

const char* const kArrow = "\xE2\x86\x92";  // U+2192

std::string incChange(const char* label, int64_t a, int64_t b) {
  if (a == b) return "";
  return std::string(label) + " <font size='-2'>" + (a > 0 ? "+" : "") + "</font>" + std::to_string(a) + " " +
         kArrow + " <font size='-2'>" + (b > 0 ? "+" : "") + "</font>" + std::to_string(b) + "<br>";
}

std::string mulChange(const char* label, double a, double b) {
  if (a == b) return "";
  return std::string(label) + " <font size='-2'>x</font>" + percent(a) + "<font size='-2'>%</font> " + kArrow +
         " <font size='-2'>x</font>" + percent(b) + "<font size='-2'>%</font><br>";
}

}  // namespace

void resetStatus(Player& player) {
  using K = PlayerKey;
  player.hold({K::hp_i, K::offense_i, K::defense_i, K::speed_i, K::luck_i, K::hp_m, K::offense_m, K::defense_m,
               K::speed_m, K::luck_m, K::coin_m});
  player.hp_i = player.offense_i = player.defense_i = player.speed_i = player.luck_i = 0;
  player.hp_m = player.offense_m = player.defense_m = player.speed_m = player.luck_m = player.coin_m = 1;
  // Copies, so that the lists stay as they were while the modifiers are written.
  const Gear gear = player.playing ? player.gear_playing : player.gear;
  const Accessories acc = player.playing ? player.accessory_playing : player.accessory;
  for (size_t i = 0; i < acc.size(); ++i) {
    if (i < gear.size()) applyEntry(player, gear[i]);
    applyEntry(player, acc[i]);
  }
}

uint64_t getRealNum(const Player& player, Stat stat) {
  struct Parts {
    int64_t base, inc;
    double mul;
  };
  const Parts parts = stat == Stat::Hp        ? Parts{player.hp, player.hp_i, player.hp_m}
                      : stat == Stat::Offense ? Parts{player.offense, player.offense_i, player.offense_m}
                      : stat == Stat::Defense ? Parts{player.defense, player.defense_i, player.defense_m}
                      : stat == Stat::Speed   ? Parts{player.speed, player.speed_i, player.speed_m}
                                              : Parts{player.luck, player.luck_i, player.luck_m};
  const double v = std::ceil((double(parts.base) + double(parts.inc)) * parts.mul);
  if (!(v > 0)) return 0;
  if (v >= 1.8e19) return UINT64_MAX;
  return uint64_t(v);
}

uint64_t getQuotaExp(uint64_t level) {
  if (level >= (uint64_t(1) << 32)) return UINT64_MAX;  // level^2 + level would not fit
  return level * level + level;
}

std::string getItemDetailStr(const ItemInfo& item) {
  std::string s;
  s += incText("HP", item.hp_i);
  s += mulText("HP", item.hp_m);
  s += incText("Attack", item.offense_i);
  s += mulText("Attack", item.offense_m);
  s += incText("Defense", item.defense_i);
  s += mulText("Defense", item.defense_m);
  s += incText("Speed", item.speed_i);
  s += mulText("Speed", item.speed_m);
  s += incText("Luck", item.luck_i);
  s += mulText("Luck", item.luck_m);
  s += mulText("Coins", item.coin_m);
  s += item.description;
  return s;
}

std::string powerUpText(const ItemInfo& before, const ItemInfo& after, int64_t level) {
  std::string s = "Power up " + before.name.value_or("") + " to Lv." + std::to_string(nextLevel(level)) + "?<br>";
  s += incChange("HP", before.hp_i, after.hp_i);
  s += mulChange("HP", before.hp_m, after.hp_m);
  s += incChange("Attack", before.offense_i, after.offense_i);
  s += mulChange("Attack", before.offense_m, after.offense_m);
  s += incChange("Defense", before.defense_i, after.defense_i);
  s += mulChange("Defense", before.defense_m, after.defense_m);
  s += incChange("Speed", before.speed_i, after.speed_i);
  s += mulChange("Speed", before.speed_m, after.speed_m);
  s += incChange("Luck", before.luck_i, after.luck_i);
  s += mulChange("Luck", before.luck_m, after.luck_m);
  s += mulChange("Coins", before.coin_m, after.coin_m);
  return s;
}

std::string powerUpText(const ItemEntry& entry) {
  return powerUpText(getItemInfo(entry.id, entry.level), getItemInfo(entry.id, nextLevel(entry.level)), entry.level);
}

std::string sellText(const ItemInfo& info) { return "Sell the " + info.name.value_or("") + "?"; }

double powerUpPrice(const ItemEntry& entry) { return getItemInfo(entry.id, entry.level).price_powerup; }

double sellPrice(const ItemEntry& entry) { return getItemInfo(entry.id, entry.level).price_sell; }

bool canPowerUpEntry(const ItemEntry& entry) {
  return entry.id > 0 && canPowerUp(getItemInfo(entry.id, entry.level), entry.level);
}

void applyPowerUp(ItemEntry& entry) { entry.level = nextLevel(entry.level); }

void applySale(ItemEntry& entry) { entry = ItemEntry{}; }

}  // namespace sc
