#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/RecordType.h"

namespace sc {

// Plain data as the game saves it (Record, model/RecordType.h): records keep their keys in the
// order they were written, integers stay 64-bit integers, reals are doubles that survive a
// round trip bit for bit.

// A copy that shares nothing with its source: the record's own copy is deep, and keeps
// every value and type as it is (reals bit for bit).
inline Record cloneRecord(const Record& v) { return v; }

// Nesting far beyond anything the game writes (a record holds lists of pairs): deeper text
// is refused while it is read, so a crafted save or command cannot exhaust the stack.
constexpr int RECORD_MAX_DEPTH = 64;

namespace detail {

// Builds a record in one pass over the text. Keys of a large object are found through a
// hash index rather than the ordered map's own search (which looks at every key), so loading
// takes time in proportion to the text. A repeated key keeps its first place and its last
// value, as the library's own parser does.
class RecordBuilder {
 public:
  using string_t = Record::string_t;
  explicit RecordBuilder(int maxDepth) : maxDepth_(maxDepth) {}
  Record result;

  bool null() { return put(Record(nullptr)) != nullptr; }
  bool boolean(bool v) { return put(Record(v)) != nullptr; }
  bool number_integer(Record::number_integer_t v) { return put(Record(v)) != nullptr; }
  bool number_unsigned(Record::number_unsigned_t v) { return put(Record(v)) != nullptr; }
  // Text like 1e400 reads as infinity, which no save can hold: it reads as null, as it would
  // come back from a save anyway.
  bool number_float(Record::number_float_t v, const string_t&) {
    return put(std::isfinite(v) ? Record(v) : Record(nullptr)) != nullptr;
  }
  bool string(string_t& v) { return put(Record(std::move(v))) != nullptr; }
  bool binary(Record::binary_t&) { return false; }  // JSON text has none
  bool start_object(std::size_t) { return open(Record::object()); }
  bool start_array(std::size_t) { return open(Record::array()); }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  static constexpr size_t INDEX_FROM = 8;  // small objects are searched directly
  struct Open {
    Record* node;
    std::unordered_map<std::string, size_t> index;
  };

  Record* put(Record v) {
    if (stack_.empty()) {
      result = std::move(v);
      return &result;
    }
    Open& top = stack_.back();
    if (top.node->is_array()) {
      auto& arr = top.node->get_ref<Record::array_t&>();
      arr.push_back(std::move(v));
      return &arr.back();
    }
    // The list underneath the ordered map, whose own lookups search every key.
    auto& list = static_cast<Record::object_t::Container&>(top.node->get_ref<Record::object_t&>());
    size_t at = list.size();
    if (list.size() < INDEX_FROM) {
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].first == key_) at = i;
    } else {
      if (top.index.empty())
        for (size_t i = 0; i < list.size(); ++i) top.index.emplace(list[i].first, i);
      at = top.index.emplace(key_, list.size()).first->second;
    }
    if (at < list.size()) {
      list[at].second = std::move(v);
      return &list[at].second;
    }
    list.emplace_back(std::move(key_), std::move(v));
    return &list.back().second;
  }
  bool open(Record container) {
    if (int(stack_.size()) >= maxDepth_) return false;
    Record* node = put(std::move(container));
    stack_.push_back({node, {}});
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  int maxDepth_;
  std::vector<Open> stack_;
  std::string key_;
};

}  // namespace detail

// Parses stored or typed-in JSON in time linear in its length; text that is not JSON, or
// nests deeper than `maxDepth`, comes back discarded (`is_discarded()`).
inline Record parseRecord(std::string_view text, int maxDepth = RECORD_MAX_DEPTH) {
  detail::RecordBuilder builder(maxDepth);
  if (!Record::sax_parse(text, &builder)) return Record(Record::value_t::discarded);
  return std::move(builder.result);
}

// Reading numbers from a record never trusts the stored type: a missing or mistyped value
// yields the fallback, and integers are range-checked before they are narrowed.
inline std::optional<int64_t> asInt(const Record& v) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) return std::nullopt;
    return v.get<int64_t>();
  }
  if (v.is_number_float()) {
    // The range first: converting a double outside it is undefined.
    double d = v.get<double>();
    if (d > -9.2e18 && d < 9.2e18 && std::trunc(d) == d) return int64_t(d);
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
// A locked accessory slot: an entry whose id is below 0 (its level holds the price).
inline bool isLockedEntry(const Record& e) {
  int64_t id = 0, level = 0;
  return readItemEntry(e, id, level) && id < 0;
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
