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

// The power-up question and applyPowerUp both take the level from here, so the level the player is
// promised is the level the entry gets.
int64_t nextLevel(int64_t level) { return satAdd(level, 1); }

// Flat increments add up and multipliers multiply, so worn items of 1.2 and 1.5 give 1.8. The
// fields must start at 0 and 1, which resetStatus sees to.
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
  // A cast of an out-of-range double to int64_t is undefined, so only values that pass fitsInt
  // take this path; larger ones are printed from the double itself.
  if (fitsInt(v)) return std::to_string(int64_t(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

std::string percent(double m) { return decimal(percentUp(m)); }

// Only the plus sign is added by hand, since to_string already writes the minus: 5 gives "+5" and
// -3 gives "-3".
std::string incText(const char* label, int64_t inc) {
  if (inc == 0) return "";
  return std::string(label) + " <font size='-2'>" + (inc > 0 ? "+" : "") + "</font>" + std::to_string(inc) + "<br>";
}

// A multiplier of exactly 1 changes nothing and gets no line, as an increment of 0 does in
// incText.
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

// The difference is after minus before, so going from 10 to 7 shows -3 in the colour of a loss.
std::string flatChange(const char* label, int64_t before, int64_t after) {
  if (after == before) return "";
  return changeText(label, satSub(after, before), "");
}

std::string multipleChange(const char* label, double before, double after) {
  // Each side is turned into its percentage first and then subtracted, so the change agrees with
  // the percentages shown elsewhere.
  const double d = percentUp(after) - percentUp(before);
  // Two infinite percentages subtract to NaN, which passes the test for zero; isfinite drops it
  // together with infinite differences.
  if (!(d != 0) || !std::isfinite(d)) return "";
  return changeText(label, satInt(d), "%");
}

// Every stat's line of a text, in the table's order.
template <class Line>
std::string statLines(Line line) {
  // The callback returns an empty string for a stat with nothing to show, so such stats leave no
  // blank line.
  std::string s;
  for (const ItemStat& st : itemStats()) s += line(st);
  return s;
}

const char* const kArrow = "\xE2\x86\x92";  // U+2192

// Shows both values rather than the difference: 0 and 5 come out as 0, the arrow, then +5.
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
  // 0 is neutral for sums and 1 for products. Starting afresh here keeps repeated calls from
  // piling the same items on top of the last result.
  player.hp_i = player.offense_i = player.defense_i = player.speed_i = player.luck_i = 0;
  player.hp_m = player.offense_m = player.defense_m = player.speed_m = player.luck_m = player.coin_m = 1;
  // Copies, so that the lists stay as they were while the modifiers are written.
  const Gear gear = player.playing ? player.gear_playing : player.gear;
  const Accessories acc = player.playing ? player.accessory_playing : player.accessory;
  // The accessory count bounds the loop and gear is taken along while it lasts, so the gear list
  // must not be longer than the accessory list, or its tail would not count.
  for (size_t i = 0; i < acc.size(); ++i) {
    if (i < gear.size()) applyEntry(player, gear[i]);
    applyEntry(player, acc[i]);
  }
}

uint64_t getRealNum(const Player& player, Stat stat) {
  struct Terms {
    int64_t base, inc;
    double mul;
  };
  // One row per stat keeps base, increment and multiplier together; whatever is not matched by the
  // first four tests is Luck, so a new Stat needs its own test before that.
  const Terms terms = stat == Stat::Hp        ? Terms{player.hp, player.hp_i, player.hp_m}
                      : stat == Stat::Offense ? Terms{player.offense, player.offense_i, player.offense_m}
                      : stat == Stat::Defense ? Terms{player.defense, player.defense_i, player.defense_m}
                      : stat == Stat::Speed   ? Terms{player.speed, player.speed_i, player.speed_m}
                                              : Terms{player.luck, player.luck_i, player.luck_m};
  // The sum is made in double, where two large int64_t values cannot overflow. Rounding up comes
  // last: base 10, increment 3 and multiplier 1.5 give 19.5, so 20.
  const double v = std::ceil((double(terms.base) + double(terms.inc)) * terms.mul);
  // Written as a negated comparison so that NaN ends here too, along with zero and negative
  // results.
  if (!(v > 0)) return 0;
  // uint64_t ends near 1.8447e19 and converting anything beyond is undefined, so the cut is made a
  // little below that limit.
  if (v >= 1.8e19) return UINT64_MAX;
  return uint64_t(v);
}

uint64_t getQuotaExp(uint64_t level) {
  if (level >= (uint64_t(1) << 32)) return UINT64_MAX;  // level^2 + level would not fit
  // Level 3 gives 12. The largest level that reaches this line, 2^32 - 1, gives 2^64 - 2^32, which
  // still fits.
  return level * level + level;
}

std::string getItemDetailStr(const ItemInfo& item) {
  // Each table row points at either an increment or a multiplier of ItemInfo; a null st.inc means
  // that the row is read through st.mul.
  return statLines([&](const ItemStat& st) {
           return st.inc ? incText(st.label, item.*st.inc) : mulText(st.label, item.*st.mul);
         }) +
         item.description;
}

// The level in the question comes from the argument, not from the two infos, so the caller must
// pass infos that match level and level + 1.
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
  // With no differing stat the whole line is dropped, instead of showing an empty pair of
  // brackets.
  if (s.empty()) return "";
  return "<font size='-4'>(Equipped -> " + s + ")</font><br>";
}

std::string gearText(const ItemInfo& item, int64_t level) {
  std::string s;
  if (level > 1) s += "Lv." + std::to_string(level) + "<br>";
  return s + statLines([&](const ItemStat& st) { return st.inc ? wornInc(st.shortLabel, item.*st.inc)
                                                                : wornMul(st.shortLabel, item.*st.mul); });
}

ShownItem shownItem(const ItemEntry* entry) {
  ShownItem out;
  // A missing entry reads as id 0 here, which would look like an empty place, so the null test
  // below has to come before the test for 0.
  const int64_t id = entry ? entry->id : 0, level = entry ? entry->level : 0;
  if (!entry) {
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
  // The raw id and level are handed on for every kind, so callers must look at kind before using
  // them.
  out.id = id;
  out.level = level;
  if (out.kind == ShownItem::Kind::Unknown) out.info.name = "?";
  return out;
}

std::string powerUpText(const ItemEntry& entry) {
  return powerUpText(getItemInfo(entry.id, entry.level), getItemInfo(entry.id, nextLevel(entry.level)), entry.level);
}

std::string sellText(const ItemInfo& info) { return "Sell the " + info.name.value_or("") + "?"; }

double powerUpPrice(const ItemEntry& entry) { return getItemInfo(entry.id, entry.level).price_powerup; }

double sellPrice(const ItemEntry& entry) { return getItemInfo(entry.id, entry.level).price_sell; }

bool canPowerUpEntry(const ItemEntry& entry) {
  // The id is tested first, so empty and locked places are refused without looking up an item.
  return entry.id > 0 && canPowerUp(getItemInfo(entry.id, entry.level), entry.level);
}

void applyPowerUp(ItemEntry& entry) { entry.level = nextLevel(entry.level); }

// The entry is overwritten, not erased from its list, so indexes that others hold into that list
// keep their meaning.
void applySale(ItemEntry& entry) { entry = ItemEntry{}; }

}  // namespace sc
