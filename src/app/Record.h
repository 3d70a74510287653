#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sc {

// Plain data as the game saves it: records keep their keys in the order they were written,
// integers stay 64-bit integers, reals are doubles that survive a round trip bit for bit.
using Record = nlohmann::ordered_json;

// Deep copy by serialisation, so the copy shares nothing with its source.
inline Record cloneRecord(const Record& v) { return Record::parse(v.dump()); }

// Reading numbers from a record never trusts the stored type: a missing or mistyped value
// yields the fallback, and integers are range-checked before they are narrowed.
inline std::optional<int64_t> asInt(const Record& v) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
    return v.get<int64_t>();
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (d == double(int64_t(d)) && d > -9.2e18 && d < 9.2e18) return int64_t(d);
  }
  return std::nullopt;
}
// An item entry [id, level]: exactly two whole numbers, or nothing.
inline bool readItemEntry(const Record& e, int64_t& id, int64_t& level) {
  if (!e.is_array() || e.size() != 2) return false;
  auto i = asInt(e[0]), l = asInt(e[1]);
  if (!i || !l) return false;
  id = *i;
  level = *l;
  return true;
}

inline int64_t getInt(const Record& r, const char* key, int64_t fallback = 0) {
  if (!r.is_object()) return fallback;
  auto it = r.find(key);
  if (it == r.end()) return fallback;
  return asInt(*it).value_or(fallback);
}
inline double getReal(const Record& r, const char* key, double fallback = 0) {
  if (!r.is_object()) return fallback;
  auto it = r.find(key);
  if (it == r.end() || !it->is_number()) return fallback;
  return it->get<double>();
}
inline bool getBool(const Record& r, const char* key, bool fallback = false) {
  if (!r.is_object()) return fallback;
  auto it = r.find(key);
  if (it == r.end() || !it->is_boolean()) return fallback;
  return it->get<bool>();
}

}  // namespace sc
