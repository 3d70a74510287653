#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sc {

// Plain data as the game saves it: records keep their keys in the order they were written,
// integers stay 64-bit integers, reals are doubles that survive a round trip bit for bit.
using Record = nlohmann::ordered_json;

// A copy that shares nothing with its source: the record's own copy is deep, and keeps
// every value and type as it is (reals bit for bit).
inline Record cloneRecord(const Record& v) { return v; }

// Nesting far beyond anything the game writes (a record holds lists of pairs): deeper text
// is refused before parsing, so a crafted save or command cannot exhaust the stack.
constexpr int RECORD_MAX_DEPTH = 64;

// Whether the brackets of JSON text nest no deeper than `maxDepth` (strings skipped).
inline bool jsonDepthWithin(std::string_view text, int maxDepth = RECORD_MAX_DEPTH) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Parses stored or typed-in JSON; text that is not JSON, or nests too deep, comes back
// discarded (`is_discarded()`).
inline Record parseRecord(std::string_view text) {
  if (!jsonDepthWithin(text)) return Record(Record::value_t::discarded);
  return Record::parse(text, nullptr, false);
}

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
