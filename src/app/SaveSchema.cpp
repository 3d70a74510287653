// The save schema: a stored record read into a Player and made safe to play, and a Player
// written as the bytes the store keeps, its keys in their order.
#include "app/SaveSchema.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/Constants.h"
#include "model/RecordBytes.h"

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

using K = PlayerKey;

// Each key's field, by its type.
struct Field {
  const char* name;
  bool Player::*flag = nullptr;
  int64_t Player::*whole = nullptr;
  double Player::*real = nullptr;
  ItemEntries Player::*list = nullptr;
  Gear Player::*gear = nullptr;
  Accessories Player::*acc = nullptr;
};

const std::array<Field, size_t(K::Count)>& fields() {
  static const std::array<Field, size_t(K::Count)> f = [] {
    std::array<Field, size_t(K::Count)> t{};
    auto flag = [&](K k, const char* n, bool Player::*m) { t[size_t(k)] = {.name = n, .flag = m}; };
    auto whole = [&](K k, const char* n, int64_t Player::*m) { t[size_t(k)] = {.name = n, .whole = m}; };
    auto real = [&](K k, const char* n, double Player::*m) { t[size_t(k)] = {.name = n, .real = m}; };
    auto list = [&](K k, const char* n, ItemEntries Player::*m) { t[size_t(k)] = {.name = n, .list = m}; };
    auto gear = [&](K k, const char* n, Gear Player::*m) { t[size_t(k)] = {.name = n, .gear = m}; };
    auto acc = [&](K k, const char* n, Accessories Player::*m) { t[size_t(k)] = {.name = n, .acc = m}; };
    flag(K::playing, "playing", &Player::playing);
    whole(K::last_floor, "last_floor", &Player::last_floor);
    gear(K::gear, "gear", &Player::gear);
    acc(K::accessory, "accessory", &Player::accessory);
    whole(K::item_max, "item_max", &Player::item_max);
    whole(K::floor_max, "floor_max", &Player::floor_max);
    whole(K::total_coin, "total_coin", &Player::total_coin);
    whole(K::record_floor, "record_floor", &Player::record_floor);
    whole(K::record_floor_clear, "record_floor_clear", &Player::record_floor_clear);
    whole(K::record_coin, "record_coin", &Player::record_coin);
    list(K::item_box, "item_box", &Player::item_box);
    flag(K::sound, "sound", &Player::sound);
    whole(K::scene, "scene", &Player::scene);
    flag(K::scene_update, "scene_update", &Player::scene_update);
    whole(K::floor, "floor", &Player::floor);
    whole(K::level, "level", &Player::level);
    whole(K::old_level, "old_level", &Player::old_level);
    whole(K::coin, "coin", &Player::coin);
    whole(K::turn, "turn", &Player::turn);
    whole(K::exp, "exp", &Player::exp);
    whole(K::hp, "hp", &Player::hp);
    whole(K::offense, "offense", &Player::offense);
    whole(K::defense, "defense", &Player::defense);
    whole(K::speed, "speed", &Player::speed);
    whole(K::luck, "luck", &Player::luck);
    list(K::item, "item", &Player::item);
    whole(K::hp_i, "hp_i", &Player::hp_i);
    whole(K::offense_i, "offense_i", &Player::offense_i);
    whole(K::defense_i, "defense_i", &Player::defense_i);
    whole(K::speed_i, "speed_i", &Player::speed_i);
    whole(K::luck_i, "luck_i", &Player::luck_i);
    real(K::hp_m, "hp_m", &Player::hp_m);
    real(K::offense_m, "offense_m", &Player::offense_m);
    real(K::defense_m, "defense_m", &Player::defense_m);
    real(K::speed_m, "speed_m", &Player::speed_m);
    real(K::luck_m, "luck_m", &Player::luck_m);
    real(K::coin_m, "coin_m", &Player::coin_m);
    gear(K::gear_playing, "gear_playing", &Player::gear_playing);
    acc(K::accessory_playing, "accessory_playing", &Player::accessory_playing);
    whole(K::x, "x", &Player::x);
    whole(K::y, "y", &Player::y);
    real(K::attack_inc, "attack_inc", &Player::attack_inc);
    real(K::attack_num, "attack_num", &Player::attack_num);
    whole(K::attack_turn, "attack_turn", &Player::attack_turn);
    whole(K::turn_bonus, "turn_bonus", &Player::turn_bonus);
    return t;
  }();
  return f;
}

const Field& field(K k) { return fields()[size_t(k)]; }

// Every key of a loaded record is looked up, and a record may carry many unknown ones.
K keyNamed(const std::string& name) {
  static const std::unordered_map<std::string_view, K> byName = [] {
    std::unordered_map<std::string_view, K> m;
    for (size_t i = 0; i < size_t(K::Count); ++i) m.emplace(fields()[i].name, K(i));
    return m;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? K::Count : it->second;
}

void putEntries(std::string& out, const ItemEntry* e, size_t n) {
  out += '[';
  for (size_t i = 0; i < n; ++i) {
    if (i) out += ',';
    out += '[';
    appendJsonInt(out, e[i].id);
    out += ',';
    appendJsonInt(out, e[i].level);
    out += ']';
  }
  out += ']';
}

// A field's value in its own form.
void putField(std::string& out, const Player& p, K k) {
  const Field& f = field(k);
  if (f.flag) out += p.*f.flag ? "true" : "false";
  else if (f.whole) appendJsonInt(out, p.*f.whole);
  else if (f.real) appendJsonReal(out, p.*f.real);
  else if (f.list) putEntries(out, (p.*f.list).data(), (p.*f.list).size());
  else if (f.gear) putEntries(out, (p.*f.gear).data(), (p.*f.gear).size());
  else putEntries(out, (p.*f.acc).data(), (p.*f.acc).size());
}

std::string fieldText(const Player& p, K k) {
  std::string s;
  putField(s, p, k);
  return s;
}

// A first start's or a new expedition's value of a key, as JSON.
Record firstValue(K k) {
  static const Player fresh;
  return parseRecord(fieldText(fresh, k));
}

template <size_t N>
bool readEntries(const Record& v, std::array<ItemEntry, N>& out) {
  if (!v.is_array() || v.size() != N) return false;
  std::array<ItemEntry, N> read;
  for (size_t i = 0; i < N; ++i)
    if (!readItemEntry(v[i], read[i].id, read[i].level)) return false;
  out = read;
  return true;
}

// Reads a value into its field: what the game plays with. A value that does not fit leaves
// the field's first value.
void readField(Player& p, K k, const Record& v) {
  const Field& f = field(k);
  static const Player fresh;
  if (f.flag) {
    p.*f.flag = v.is_boolean() ? v.get<bool>() : fresh.*f.flag;
  } else if (f.whole) {
    p.*f.whole = asInt(v).value_or(fresh.*f.whole);
  } else if (f.real) {
    p.*f.real = v.is_number() ? v.get<double>() : fresh.*f.real;
  } else if (f.list) {
    ItemEntries& list = p.*f.list;
    list.clear();
    if (!v.is_array()) return;
    for (auto& e : v) {
      ItemEntry entry;
      if (readItemEntry(e, entry.id, entry.level)) list.push_back(entry);
    }
  } else if (f.gear) {
    if (!readEntries(v, p.*f.gear)) p.*f.gear = fresh.*f.gear;
  } else if (!readEntries(v, p.*f.acc)) {
    p.*f.acc = fresh.*f.acc;
  }
}

void dropForm(Player& p, K k) {
  std::erase_if(p.forms, [k](const Player::StoredForm& f) { return f.key == k; });
}

// One key of a record as given, in its place (a new key comes last). `unique`: the record
// is known not to hold the key yet (a load, whose parser kept each key once), so it is not
// looked for: loading stays linear in the number of keys.
void readKey(Player& p, const std::string& name, const Record& v, bool unique) {
  K k = keyNamed(name);
  if (k == K::Count) {
    std::string json = recordBytes(v);
    if (!unique)
      for (auto& s : p.slots)
        if (s.key == K::Count && s.name == name) {
          s.json = std::move(json);
          return;
        }
    p.slots.push_back({K::Count, name, std::move(json)});
    return;
  }
  if (unique) p.slots.push_back({k, {}, {}});
  else p.hold({k});
  readField(p, k, v);
  dropForm(p, k);
  std::string given = recordBytes(v), own = fieldText(p, k);
  if (given != own) p.forms.push_back({k, std::move(given), std::move(own)});
}

// New-expedition values, in the order they are written, with the lower bound a loaded value
// is clamped to (none: an out-of-range value takes the default) and the highest value kept.
struct ExpeditionInt {
  K key;
  std::optional<int64_t> floor;
  int64_t hi = BIG;
};
const std::vector<ExpeditionInt>& expeditionInts() {
  static const std::vector<ExpeditionInt> v = {
      {K::floor, 1, C::FLOOR_LIMIT}, {K::level, 1, C::LEVEL_LIMIT}, {K::old_level, 1, C::LEVEL_LIMIT},
      {K::coin, std::nullopt},       {K::turn, 0},                  {K::exp, 0},
      {K::hp, std::nullopt},         {K::offense, std::nullopt},    {K::defense, std::nullopt},
      {K::speed, std::nullopt},      {K::luck, std::nullopt}};
  return v;
}

// Checks keys of a loaded record in place; a value that is missing where it must be, or bad,
// takes the key's first value (or `def`).
class Checker {
 public:
  explicit Checker(Record& r) : r_(r) {}

  void boolean(K k, bool required) {
    const char* key = field(k).name;
    auto it = r_.find(key);
    if (it == r_.end()) {
      if (required) r_[key] = firstValue(k);
    } else if (!it->is_boolean()) {
      r_[key] = firstValue(k);
    }
  }

  // A whole number; below `clampLo` it is raised to it, otherwise outside lo..hi it takes
  // the default.
  void integer(K k, int64_t lo, int64_t hi, bool required, std::optional<int64_t> clampLo = std::nullopt) {
    const char* key = field(k).name;
    auto it = r_.find(key);
    if (it == r_.end()) {
      if (required) r_[key] = firstValue(k);
      return;
    }
    auto v = asInt(*it);
    if (!v) {
      r_[key] = firstValue(k);
      return;
    }
    int64_t n = *v;
    if (clampLo && n < *clampLo) n = *clampLo;
    if (n < lo || n > hi) r_[key] = firstValue(k);
    else if (n != *v || !it->is_number_integer()) r_[key] = n;  // 3.0 becomes 3
  }

  // Coin counters keep any whole number: the coin clamp turns bad ranges into COIN_MAX.
  void coin(K k, bool required) {
    const char* key = field(k).name;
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

  void entries(K k, size_t exact, bool required, const Record* def = nullptr) {
    const char* key = field(k).name;
    auto it = r_.find(key);
    // A copy first: a new key may move the record's values, `def` among them.
    if (it == r_.end()) {
      if (required) {
        Record value = def ? *def : firstValue(k);
        r_[key] = std::move(value);
      }
      return;
    }
    if (exact) {
      Record value = isEntryList(*it, exact) ? normaliseEntries(*it) : def ? *def : firstValue(k);
      r_[key] = std::move(value);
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

  void real(K k) {
    const char* key = field(k).name;
    auto it = r_.find(key);
    if (it != r_.end() && (!it->is_number() || !std::isfinite(it->get<double>()))) r_[key] = firstValue(k);
  }

 private:
  Record& r_;
};

}  // namespace

Player firstStart() {
  Player p;
  p.hold({K::playing, K::last_floor, K::gear, K::accessory, K::item_max, K::floor_max, K::total_coin, K::record_floor,
          K::record_floor_clear, K::record_coin, K::item_box, K::sound, K::scene, K::scene_update});
  return p;
}

Record firstStartRecord() {
  Player p = firstStart();
  return toJson(p);
}

void writeExpeditionValues(Player& p) {
  static const Player fresh;
  for (K k : {K::floor, K::level, K::old_level, K::coin, K::turn, K::exp, K::hp, K::offense, K::defense, K::speed,
              K::luck, K::item}) {
    const Field& f = field(k);
    if (f.whole) p.*f.whole = fresh.*f.whole;
    else p.*f.list = fresh.*f.list;
    p.hold({k});
  }
  p.old_level = p.level;  // no levels gained yet
}

Record sanitize(const Record& loaded) {
  if (!loaded.is_object()) return firstStartRecord();
  Record r = loaded;
  Checker c(r);
  c.boolean(K::playing, true);
  c.integer(K::last_floor, 0, C::FLOOR_LIMIT, true, 0);
  c.entries(K::gear, 3, true);
  c.entries(K::accessory, 6, true);
  c.integer(K::item_max, 0, 1000, true);
  c.integer(K::floor_max, C::FLOOR_SEP, C::FLOOR_LIMIT, true, C::FLOOR_SEP);
  c.coin(K::total_coin, true);
  c.integer(K::record_floor, 1, C::FLOOR_LIMIT, true, 1);
  c.integer(K::record_floor_clear, 0, C::FLOOR_LIMIT, true, 0);
  c.coin(K::record_coin, true);
  c.entries(K::item_box, 0, true);
  c.boolean(K::sound, true);
  // A scene the story does not know is kept: the board shows "..." for it.
  c.integer(K::scene, INT32_MIN, INT32_MAX, true);
  c.boolean(K::scene_update, true);

  // The expedition keys exist once a home screen has opened; an expedition under way needs all.
  bool playing = r["playing"].get<bool>();
  for (auto& e : expeditionInts()) {
    if (e.key == K::coin) c.coin(e.key, playing);
    else c.integer(e.key, e.floor.value_or(1), e.hi, playing, e.floor);
  }
  c.entries(K::item, 0, playing);
  c.entries(K::gear_playing, 3, playing, &r["gear"]);
  c.entries(K::accessory_playing, 6, playing, &r["accessory"]);
  for (K k : {K::hp_i, K::offense_i, K::defense_i, K::speed_i, K::luck_i, K::x, K::y, K::attack_turn, K::turn_bonus})
    c.integer(k, -BIG, BIG, false);
  for (K k : {K::hp_m, K::offense_m, K::defense_m, K::speed_m, K::luck_m, K::coin_m, K::attack_inc, K::attack_num})
    c.real(k);
  return r;
}

Player load(const Record& stored) {
  if (stored.is_null()) return firstStart();
  Record r = sanitize(stored);
  Player p;
  for (auto& [k, v] : r.items()) readKey(p, k, v, true);
  cleanEmptyItem(p);
  clampCoins(p);
  return p;
}

// Whether a field still holds its first value.
bool atFirstValue(const Player& p, K k) {
  static const Player fresh;
  const Field& f = field(k);
  if (f.flag) return p.*f.flag == fresh.*f.flag;
  if (f.whole) return p.*f.whole == fresh.*f.whole;
  if (f.real) return std::bit_cast<uint64_t>(p.*f.real) == std::bit_cast<uint64_t>(fresh.*f.real);
  if (f.list) return p.*f.list == fresh.*f.list;
  if (f.gear) return p.*f.gear == fresh.*f.gear;
  return p.*f.acc == fresh.*f.acc;
}

std::string bytes(Player& p) {
  // A value written where nobody held its key is kept all the same, after the others.
  for (size_t i = 0; i < size_t(K::Count); ++i)
    if (!atFirstValue(p, K(i))) p.hold({K(i)});
  std::string out;
  out.reserve(2048);
  out += '{';
  bool first = true;
  std::string own;
  for (auto& s : p.slots) {
    if (!first) out += ',';
    first = false;
    if (s.key == K::Count) {
      appendJsonString(out, s.name);
      out += ':';
      out += s.json;
      continue;
    }
    appendJsonString(out, field(s.key).name);
    out += ':';
    const Player::StoredForm* form = nullptr;
    for (auto& f : p.forms)
      if (f.key == s.key) form = &f;
    if (!form) {
      putField(out, p, s.key);
      continue;
    }
    own.clear();
    putField(own, p, s.key);
    out += own == form->readAs ? form->json : own;
  }
  out += '}';
  // A value written since it was read keeps its own form from now on.
  std::erase_if(p.forms, [&p](const Player::StoredForm& f) { return fieldText(p, f.key) != f.readAs; });
  return out;
}

Record toJson(Player& p) { return parseRecord(bytes(p)); }

void setKey(Player& p, const std::string& key, const Record& value) { readKey(p, key, value, false); }

void clampCoins(Player& p) {
  for (K k : {K::coin, K::total_coin, K::record_coin}) {
    int64_t& v = p.*field(k).whole;
    if (p.has(k) && (v < 0 || v > C::COIN_MAX)) v = C::COIN_MAX;
  }
}

void cleanEmptyItem(Player& p) {
  for (ItemEntries* list : {&p.item, &p.item_box})
    std::erase_if(*list, [](const ItemEntry& e) { return e.id <= 0; });
}

}  // namespace sc::schema
