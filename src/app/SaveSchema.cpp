#include "app/SaveSchema.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Constants.h"

namespace sc::schema {

namespace {

using C = GameConstants;

Record entry(int64_t id, int64_t level) { return Record::array({id, level}); }

bool isEntry(const Record& e) {
  int64_t id, level;
  return readItemEntry(e, id, level);
}

// A list of entries; `exact` > 0 demands that many (equipment slots).
bool isEntryList(const Record& v, size_t exact = 0) {
  if (!v.is_array() || (exact && v.size() != exact)) return false;
  for (auto& e : v)
    if (!isEntry(e)) return false;
  return true;
}

// A well-formed entry as plain integers; a real item's level is held within 1..ITEM_MAX_LEVEL
// (ids the catalogue does not know stay: they show as an unknown item and add nothing).
Record normalised(const Record& e) {
  int64_t id = *asInt(e[0]), level = *asInt(e[1]);
  if (id > 0) level = std::clamp<int64_t>(level, 1, C::ITEM_MAX_LEVEL);
  return entry(id, level);
}

Record normaliseEntries(const Record& v) {
  Record out = Record::array();
  for (auto& e : v) out.push_back(normalised(e));
  return out;
}

const int64_t BIG = int64_t(1) << 53;

// New-expedition values, in the order they are written, with the lower bound a loaded value
// is clamped to (none: an out-of-range value takes the default) and the highest value kept.
struct ExpeditionInt {
  const char* key;
  int64_t value;
  std::optional<int64_t> floor;
  int64_t hi = BIG;
};
const std::vector<ExpeditionInt>& expeditionInts() {
  static const std::vector<ExpeditionInt> v = {
      {"floor", 1, 1, C::FLOOR_LIMIT},   {"level", 1, 1, C::LEVEL_LIMIT},   {"old_level", 1, 1, C::LEVEL_LIMIT},
      {"coin", 0, std::nullopt},         {"turn", 40, 0},                   {"exp", 0, 0},
      {"hp", 100, std::nullopt},         {"offense", 10, std::nullopt},     {"defense", 10, std::nullopt},
      {"speed", 5, std::nullopt},        {"luck", 1, std::nullopt}};
  return v;
}

class Checker {
 public:
  explicit Checker(Record& r) : r_(r) {}

  void boolean(const char* key, bool def, bool required) {
    auto it = r_.find(key);
    if (it == r_.end()) {
      if (required) r_[key] = def;
    } else if (!it->is_boolean()) {
      r_[key] = def;
    }
  }

  // A whole number; below `clampLo` it is raised to it, otherwise outside lo..hi it takes
  // the default.
  void integer(const char* key, int64_t def, int64_t lo, int64_t hi, bool required,
               std::optional<int64_t> clampLo = std::nullopt) {
    auto it = r_.find(key);
    if (it == r_.end()) {
      if (required) r_[key] = def;
      return;
    }
    auto v = asInt(*it);
    if (!v) {
      r_[key] = def;
      return;
    }
    int64_t n = *v;
    if (clampLo && n < *clampLo) n = *clampLo;
    if (n < lo || n > hi) r_[key] = def;
    else if (n != *v || !it->is_number_integer()) r_[key] = n;  // 3.0 becomes 3
  }

  // Coin counters keep any whole number: the coin clamp turns bad ranges into COIN_MAX.
  void coin(const char* key, bool required) {
    auto it = r_.find(key);
    if (it == r_.end()) {
      if (required) r_[key] = 0;
      return;
    }
    if (it->is_number_float()) {
      double d = it->get<double>();
      if (std::isfinite(d) && std::floor(d) == d)
        r_[key] = std::abs(d) < 9e18 ? Record(int64_t(d)) : Record(C::COIN_MAX + 1);
      else
        r_[key] = 0;
    } else if (it->is_number_unsigned() && !asInt(*it)) {
      r_[key] = C::COIN_MAX + 1;
    } else if (!it->is_number_integer()) {
      r_[key] = 0;
    }
  }

  void entries(const char* key, const Record& def, size_t exact, bool required) {
    auto it = r_.find(key);
    if (it == r_.end()) {
      if (required) r_[key] = def;
      return;
    }
    if (exact) {
      r_[key] = isEntryList(*it, exact) ? normaliseEntries(*it) : def;
      return;
    }
    // Carried items and the box keep their good entries; a bad entry is a hole.
    if (!it->is_array()) {
      r_[key] = Record::array();
      return;
    }
    Record kept = Record::array();
    for (auto& e : *it)
      if (isEntry(e)) kept.push_back(normalised(e));
    *it = std::move(kept);
  }

  void real(const char* key, double def) {
    auto it = r_.find(key);
    if (it != r_.end() && (!it->is_number() || !std::isfinite(it->get<double>()))) r_[key] = def;
  }

 private:
  Record& r_;
};

}  // namespace

Record firstStartRecord() {
  Record r = Record::object();
  r["playing"] = false;
  r["last_floor"] = 0;
  r["gear"] = Record::array({entry(101, 1), entry(301, 1), entry(201, 1)});
  r["accessory"] = Record::array({entry(1001, 1), entry(-1, -10000), entry(-1, -50000), entry(-1, -250000),
                                  entry(-1, -1250000), entry(-1, -6250000)});
  r["item_max"] = 8;
  r["floor_max"] = C::FLOOR_SEP;
  r["total_coin"] = 0;
  r["record_floor"] = 1;
  r["record_floor_clear"] = 0;
  r["record_coin"] = 0;
  r["item_box"] = Record::array();
  r["sound"] = true;
  r["scene"] = C::SCENE_BEGIN;
  r["scene_update"] = true;
  return r;
}

void writeExpeditionValues(Record& player) {
  for (auto& e : expeditionInts())
    player[e.key] = std::string_view(e.key) == "old_level" ? getInt(player, "level", 1) : e.value;
  player["item"] = Record::array();
}

Record sanitize(const Record& loaded) {
  Record fresh = firstStartRecord();
  if (!loaded.is_object()) return fresh;
  Record r = loaded;
  Checker c(r);
  c.boolean("playing", false, true);
  c.integer("last_floor", 0, 0, C::FLOOR_LIMIT, true, 0);
  c.entries("gear", fresh["gear"], 3, true);
  c.entries("accessory", fresh["accessory"], 6, true);
  c.integer("item_max", 8, 0, 1000, true);
  c.integer("floor_max", C::FLOOR_SEP, C::FLOOR_SEP, C::FLOOR_LIMIT, true, C::FLOOR_SEP);
  c.coin("total_coin", true);
  c.integer("record_floor", 1, 1, C::FLOOR_LIMIT, true, 1);
  c.integer("record_floor_clear", 0, 0, C::FLOOR_LIMIT, true, 0);
  c.coin("record_coin", true);
  c.entries("item_box", Record::array(), 0, true);
  c.boolean("sound", true, true);
  // A scene the story does not know is kept: the board shows "..." for it.
  c.integer("scene", C::SCENE_BEGIN, INT32_MIN, INT32_MAX, true);
  c.boolean("scene_update", true, true);

  // The expedition keys exist once a home screen has opened; an expedition under way needs all.
  bool playing = r["playing"].get<bool>();
  for (auto& e : expeditionInts()) {
    if (std::string_view(e.key) == "coin") c.coin(e.key, playing);
    else c.integer(e.key, e.value, e.floor.value_or(1), e.hi, playing, e.floor);
  }
  c.entries("item", Record::array(), 0, playing);
  c.entries("gear_playing", r["gear"], 3, playing);
  c.entries("accessory_playing", r["accessory"], 6, playing);
  for (const char* k : {"hp_i", "offense_i", "defense_i", "speed_i", "luck_i", "x", "y", "attack_turn", "turn_bonus"})
    c.integer(k, 0, -BIG, BIG, false);
  for (const char* k : {"hp_m", "offense_m", "defense_m", "speed_m", "luck_m", "coin_m", "attack_inc", "attack_num"})
    c.real(k, 1.0);
  return r;
}

void clampCoins(Record& player) {
  for (const char* k : {"coin", "total_coin", "record_coin"}) {
    auto it = player.find(k);
    if (it == player.end()) continue;
    auto v = asInt(*it);
    if (!v || *v < 0 || *v > C::COIN_MAX) player[k] = C::COIN_MAX;
  }
}

}  // namespace sc::schema
