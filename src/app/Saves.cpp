// Reading and writing the record: the start-up load and its verdict, and each save point.
// The bytes last stored are kept, so a save point that changed nothing writes nothing.
#include "app/Saves.h"

#include <ctime>
#include <optional>
#include <vector>

#include "app/SaveSchema.h"
#include "model/RecordBytes.h"
#include "platform/Platform.h"

namespace sc {

namespace {
const char* const HINT = "hint";
}  // namespace

Saves::Saves(Store& store, std::function<void()> failed) : store_(store), failed_(std::move(failed)) {}

std::string Saves::load() {
  std::string notice;
  bool unreadable = false;
  Record loaded = readStored("player", &unreadable);
  if (!loaded.is_null() && !loaded.is_object()) {
    unreadable = true;
    loaded = nullptr;
  }
  // Asked after reading: a read the machine refused leaves the store unavailable.
  switch (store_.opening()) {
    case Store::Opening::Fine:
    case Store::Opening::KeptAside:
      if (unreadable) notice = store_.keepAside().empty() ? NOT_KEPT_ASIDE_TEXT : DAMAGED_SAVE_TEXT;
      else if (store_.opening() == Store::Opening::KeptAside) notice = DAMAGED_SAVE_TEXT;
      break;
    case Store::Opening::Unavailable: notice = UNAVAILABLE_SAVE_TEXT; break;
    case Store::Opening::NotKeptAside: notice = NOT_KEPT_ASIDE_TEXT; break;
  }
  player_ = schema::load(loaded);
  for (const Store::Mark& m : store_.readMarks())
    if (m.kind == HINT) hintsUsed_.insert(m.id);
  return notice;
}

void Saves::useHint(const std::string& id) {
  if (hintsUsed_.insert(id).second) store_.addMarks({{HINT, id, 0, (long long)std::time(nullptr)}});
}

bool Saves::saveData(const std::string& key, const Record& value) {
  std::vector<std::pair<std::string, std::string>> rows(1, {key, {}});
  try {
    rows[0].second = recordBytes(value);
  } catch (...) {
    return refused(rows);
  }
  return write(std::move(rows));
}

bool Saves::savePlayer(SaveEntries with) {
  std::vector<std::pair<std::string, std::string>> rows;
  rows.reserve(with.size() + 1);
  rows.emplace_back("player", std::string());
  for (auto& [k, v] : with) rows.emplace_back(k, std::string());
  try {
    rows[0].second = schema::bytes(player_);
    size_t i = 1;
    for (auto& [k, v] : with) rows[i++].second = recordBytes(*v);
  } catch (...) {
    return refused(rows);
  }
  return write(std::move(rows));
}

// Writes the rows whose bytes the store does not hold yet.
bool Saves::write(Rows rows) {
  Rows changed;
  // Marks go with the record they follow from, stored already or not.
  const bool carry = store_.marksWaiting();
  for (auto& row : rows) {
    auto it = savedBytes_.find(row.first);
    if (carry || it == savedBytes_.end() || it->second != row.second) changed.push_back(std::move(row));
  }
  bool ok = false;
  try {
    ok = changed.empty() ||
         (changed.size() == 1 ? store_.write(changed[0].first, changed[0].second) : store_.writeAll(changed));
  } catch (...) {
    ok = false;
  }
  if (!ok) {
    for (auto& row : changed) savedBytes_.erase(row.first);
    return refused(rows);  // the rows stored already
  }
  for (auto& [k, bytes] : changed) savedBytes_[k] = std::move(bytes);
  return true;
}

bool Saves::refused(const Rows& rows) {
  for (auto& row : rows) savedBytes_.erase(row.first);  // whatever the store holds now, write it anew
  if (failed_) failed_();
  return false;
}

Record Saves::readStored(const std::string& key, bool* unreadable) {
  std::optional<std::string> raw;
  try {
    raw = store_.read(key);
  } catch (...) {
    raw.reset();
  }
  if (!raw) return nullptr;
  Record v = parseRecord(*raw);
  if (v.is_discarded()) {
    if (unreadable) *unreadable = true;
    return nullptr;
  }
  // Values that count as false read as nothing stored.
  bool falsy = v.is_null() || (v.is_boolean() && !v.get<bool>()) || (v.is_number() && v.get<double>() == 0) ||
               (v.is_string() && v.get<std::string>().empty());
  return falsy ? Record(nullptr) : v;
}

Record Saves::loadData(const std::string& key) { return readStored(key, nullptr); }

void Saves::cleanEmptyItem() { schema::cleanEmptyItem(player_); }

}  // namespace sc
