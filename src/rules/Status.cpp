// The hero's status from the worn items, and every text of an item: its detail, power-up,
// worn lines and the comparison with the worn one.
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
  if (fitsInt(v)) return std::to_string(int64_t(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

std::string percent(double m) { return decimal(percentUp(m)); }

std::string incText(const char* label, int64_t inc) {
  if (inc == 0) return "";
  return std::string(label) + " <font size='-2'>" + (inc > 0 ? "+" : "") + "</font>" + std::to_string(inc) + "<br>";
}

std::string mulText(const char* label, double m) {
  if (m == 1) return "";
  return std::string(label) + " <font size='-2'>\xC3\x97</font>" + percent(m) + "<font size='-2'>%</font><br>";
}

// Beyond any floor's item level by far; higher levels only come from an edited save.
constexpr int64_t SHOWN_LEVEL_MAX = 1000000;

std::string wornInc(const char* label, int64_t v) {
  if (v == 0) return "";
  return std::string(label) + " <font size='-2'>+</font>" + std::to_string(v) + "<br>";
}

std::string wornMul(const char* label, double m) {
  if (m == 1) return "";
  return std::string(label) + " <font size='-2'>x</font>" + std::to_string(satInt(percentUp(m))) +
         "<font size='-2'>%</font><br>";
}

// The coloured gain or loss of the list's comparison.
std::string changeText(const char* label, int64_t d, const char* unit) {
  return std::string("  <font color='") + (d < 0 ? "#EE0000" : "#55FF00") + "'>" + label + (d > 0 ? "+" : "") +
         std::to_string(d) + unit + "</font>";
}

std::string flatChange(const char* label, int64_t before, int64_t after) {
  if (after == before) return "";
  return changeText(label, satSub(after, before), "");
}

std::string multipleChange(const char* label, double before, double after) {
  const double d = percentUp(after) - percentUp(before);
  if (!(d != 0) || !std::isfinite(d)) return "";
  return changeText(label, satInt(d), "%");
}

// Every stat's line of a text, in the table's order.
template <class Line>
std::string statLines(Line line) {
  std::string s;
  for (const ItemStat& st : itemStats()) s += line(st);
  return s;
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
  return statLines([&](const ItemStat& st) {
           return st.inc ? incText(st.label, item.*st.inc) : mulText(st.label, item.*st.mul);
         }) +
         item.description;
}

std::string powerUpText(const ItemInfo& before, const ItemInfo& after, int64_t level) {
  return "Power up " + before.name.value_or("") + " to Lv." + std::to_string(nextLevel(level)) + "?<br>" +
         statLines([&](const ItemStat& st) {
           return st.inc ? incChange(st.label, before.*st.inc, after.*st.inc)
                         : mulChange(st.label, before.*st.mul, after.*st.mul);
         });
}

std::string getChangeParamStr(const ItemInfo& before, const ItemInfo& after) {
  const std::string s = statLines([&](const ItemStat& st) {
    return st.inc ? flatChange(st.shortLabel, before.*st.inc, after.*st.inc)
                  : multipleChange(st.shortLabel, before.*st.mul, after.*st.mul);
  });
  if (s.empty()) return "";
  return "<font size='-4'>(Equipped -> " + s + ")</font><br>";
}

std::string gearText(const ItemInfo& item, int64_t level) {
  std::string s;
  if (level > 1) s += "Lv." + std::to_string(level) + "<br>";
  return s + statLines([&](const ItemStat& st) { return st.inc ? wornInc(st.shortLabel, item.*st.inc)
                                                                : wornMul(st.shortLabel, item.*st.mul); });
}

ShownItem shownItem(const Record& entry) {
  ShownItem out;
  int64_t id = 0, level = 0;
  if (!readItemEntry(entry, id, level)) {
    out.kind = ShownItem::Kind::Unknown;
  } else if (id == 0) {
    out.kind = ShownItem::Kind::Empty;
  } else if (id < 0) {
    out.kind = ShownItem::Kind::Locked;
  } else if (!findItemRow(id) || level < 1 || level > SHOWN_LEVEL_MAX) {
    out.kind = ShownItem::Kind::Unknown;
  } else {
    out.kind = ShownItem::Kind::Item;
    out.info = getItemInfo(id, level);
  }
  out.id = id;
  out.level = level;
  if (out.kind == ShownItem::Kind::Unknown) out.info.name = "?";
  return out;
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
