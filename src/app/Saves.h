#pragma once
// The player record and its store: loading at start, save points, and the bytes last stored.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "model/Record.h"
#include "ui/Roles.h"

namespace sc {

class Store;

class Saves : public Saving {
 public:
  // `failed` is told of every save the store refused.
  Saves(Store& store, std::function<void()> failed);
  Saves(const Saves&) = delete;
  Saves& operator=(const Saves&) = delete;

  // Loads or creates the record and clamps its coin counters. Answers what the player must be
  // told about the save (empty when all is well).
  std::string load();

  Record& player() override { return player_; }
  bool saveData(const std::string& key, const Record& value) override;
  bool saveData(SaveEntries entries) override;
  Record loadData(const std::string& key) override;
  void cleanEmptyItem() override;
  bool hintUsed(const std::string& id) const override { return hintsUsed_.count(id) != 0; }
  void useHint(const std::string& id) override;
  // After the store was written past saveData (the driver's put): the next save writes all.
  void forgetSavedBytes() { savedBytes_.clear(); }

  static constexpr const char* DAMAGED_SAVE_TEXT =
      "Your saved data could not be read. It was kept aside and a new game has started.";
  static constexpr const char* UNAVAILABLE_SAVE_TEXT =
      "Your saved data could not be opened (the disk may be full, read-only, or the game may already be running). "
      "Your progress is safe; close the game and try again.";
  static constexpr const char* NOT_KEPT_ASIDE_TEXT =
      "Your saved data could not be read, and no copy of it could be kept aside (the disk may be full or "
      "read-only). It has been left as it is and nothing will be saved; close the game and try again.";
  static constexpr const char* SAVE_FAILED_TEXT = "You can't save. (Maybe not enough disk space.)";

 private:
  // The stored value, null when missing or false-like; `unreadable` when it does not parse.
  Record readStored(const std::string& key, bool* unreadable);

  Store& store_;
  std::function<void()> failed_;
  Record player_;
  std::map<std::string, std::string, std::less<>> savedBytes_;  // last bytes each key was stored with
  std::set<std::string> hintsUsed_;
};

}  // namespace sc
