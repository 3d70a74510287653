// Reading and writing the record: the start-up load and its verdict, and each save point.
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

// A stored value that parses but is no object, such as [1], counts as unreadable just like broken
// JSON, and play begins from the first-start record. A stored 0 or false has already come back
// from readStored as null, so it gives a new game with no notice.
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
      // keepAside answers with an empty string when no copy was made, which picks the graver
      // notice.
      if (unreadable) notice = store_.keepAside().empty() ? NOT_KEPT_ASIDE_TEXT : DAMAGED_SAVE_TEXT;
      else if (store_.opening() == Store::Opening::KeptAside) notice = DAMAGED_SAVE_TEXT;
      break;
    case Store::Opening::Unavailable: notice = UNAVAILABLE_SAVE_TEXT; break;
    case Store::Opening::NotKeptAside: notice = NOT_KEPT_ASIDE_TEXT; break;
  }
  if (loaded.is_null()) {
    player_ = schema::firstStartRecord();
  } else {
    player_ = schema::sanitize(loaded);
    // Runs after sanitize, which keeps well-formed entries whose id is 0 or below.
    cleanEmptyItem();
  }
  schema::clampCoins(player_);
  for (const Store::Mark& m : store_.readMarks())
    if (m.kind == HINT) hintsUsed_.insert(m.id);
  return notice;
}

void Saves::useHint(const std::string& id) {
  // insert reports true for a new id alone, so a hint already marked in the store or used this
  // session adds no second mark.
  if (hintsUsed_.insert(id).second) store_.addMarks({{HINT, id, 0, (long long)std::time(nullptr)}});
}

bool Saves::saveData(const std::string& key, const Record& value) { return saveData({{key.c_str(), &value}}); }

// Entries whose bytes match the last successful write are skipped; if that leaves no rows, the
// answer is true without touching the store. An exception counts as a refused save.
bool Saves::saveData(SaveEntries entries) {
  bool ok = false;
  std::vector<std::pair<std::string, std::string>> rows;
  try {
    rows.reserve(entries.size());
    // Marks go with the record they follow from, stored already or not.
    const bool carry = store_.marksWaiting();
    for (auto& [k, v] : entries) {
      std::string bytes = recordBytes(*v);
      auto it = savedBytes_.find(k);
      if (carry || it == savedBytes_.end() || it->second != bytes) rows.emplace_back(k, std::move(bytes));
    }
    ok = rows.empty() || (rows.size() == 1 ? store_.write(rows[0].first, rows[0].second) : store_.writeAll(rows));
  } catch (...) {
    ok = false;
  }
  if (ok) {
    for (auto& [k, bytes] : rows) savedBytes_[k] = std::move(bytes);
  } else {
    // Skipped entries are forgotten too, not just the rows that were tried.
    for (auto& [k, v] : entries) savedBytes_.erase(k);  // whatever the store holds now, write it anew
    if (failed_) failed_();
  }
  return ok;
}

// A read that throws looks like a missing key and leaves `unreadable` alone; load learns of it
// from the store's opening state.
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

void Saves::cleanEmptyItem() {
  for (const char* k : {"item", "item_box"}) {
    auto it = player_.find(k);
    if (it == player_.end() || !it->is_array()) continue;
    Record kept = Record::array();
    for (auto& e : *it) {
      int64_t id, level;
      // [[3,2],[0,1],[5]] becomes [[3,2]]: malformed entries go along with empty places.
      if (readItemEntry(e, id, level) && id > 0) kept.push_back(e);
    }
    *it = std::move(kept);
  }
}

}  // namespace sc
