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

const Record* listAt(const Record& player, const char* key) {
  if (!player.is_object()) return nullptr;
  auto it = player.find(key);
  if (it == player.end() || !it->is_array()) return nullptr;
  return &*it;
}

int64_t nextLevel(int64_t level) { return satAdd(level, 1); }

void applyEntry(Record& player, const Record* list, size_t slot) {
  if (!list || slot >= list->size()) return;
  int64_t id = 0, level = 0;
  if (!readItemEntry((*list)[slot], id, level) || id <= 0) return;
  const ItemInfo info = getItemInfo(id, level);
  const int64_t incs[] = {info.hp_i, info.offense_i, info.defense_i, info.speed_i, info.luck_i};
  const double muls[] = {info.hp_m, info.offense_m, info.defense_m, info.speed_m, info.luck_m, info.coin_m};
  for (int k = 0; k < 5; ++k) player[kIncKeys[k]] = satAdd(getInt(player, kIncKeys[k]), incs[k]);
  for (int k = 0; k < 6; ++k) player[kMulKeys[k]] = getReal(player, kMulKeys[k], 1) * muls[k];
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

void resetStatus(Record& player) {
  if (!player.is_object()) return;
  for (const char* k : kIncKeys) player[k] = int64_t(0);
  for (const char* k : kMulKeys) player[k] = 1.0;
  const bool playing = getBool(player, "playing");
  // Copies, so that the lists stay valid while the modifiers are written.
  const Record* g = listAt(player, playing ? "gear_playing" : "gear");
  const Record* a = listAt(player, playing ? "accessory_playing" : "accessory");
  const Record gear = g ? *g : Record::array();
  const Record acc = a ? *a : Record::array();
  for (size_t i = 0; i < 6; ++i) {
    if (i < 3) applyEntry(player, &gear, i);
    applyEntry(player, &acc, i);
  }
}

uint64_t getRealNum(const Record& player, const std::string& stat) {
  const double base = getReal(player, stat.c_str(), 0);
  const double inc = getReal(player, (stat + "_i").c_str(), 0);
  const double mul = getReal(player, (stat + "_m").c_str(), 1);
  const double v = std::ceil((base + inc) * mul);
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

std::string powerUpText(const Record& entry) {
  const int64_t id = entryId(entry), level = entryLevel(entry);
  return powerUpText(getItemInfo(id, level), getItemInfo(id, nextLevel(level)), level);
}

std::string sellText(const ItemInfo& info) { return "Sell the " + info.name.value_or("") + "?"; }

int64_t entryId(const Record& entry) {
  int64_t id = 0, level = 0;
  return readItemEntry(entry, id, level) ? id : 0;
}

int64_t entryLevel(const Record& entry) {
  int64_t id = 0, level = 0;
  return readItemEntry(entry, id, level) ? level : 0;
}

double powerUpPrice(const Record& entry) { return getItemInfo(entryId(entry), entryLevel(entry)).price_powerup; }

double sellPrice(const Record& entry) { return getItemInfo(entryId(entry), entryLevel(entry)).price_sell; }

bool canPowerUpEntry(const Record& entry) {
  const int64_t id = entryId(entry), level = entryLevel(entry);
  return id > 0 && canPowerUp(getItemInfo(id, level), level);
}

void applyPowerUp(Record& entry) {
  if (!entry.is_array() || entry.size() < 2) return;
  entry[1] = nextLevel(entryLevel(entry));
}

void applySale(Record& entry) { entry = Record::array({0, 0}); }

}  // namespace sc
