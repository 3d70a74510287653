// Settling an expedition that ended (left, cleared or lost) in the player record, and what
// that decided for the result screen and the reports.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/Player.h"

namespace sc {

struct UsageEvent {
  std::string category, action, label;
};

// What the end of an expedition decided, for the result screen and the usage reports.
struct Settlement {
  std::string message;
  bool floorRecord = false, coinRecord = false;
  std::vector<UsageEvent> events;  // in the order they are reported
};

// Settles an expedition in the record: items home or lost, equipment kept or reset, records,
// the tombstone and the story. Banking the coins and saving are left to the caller.
Settlement settle(Player& player, bool escaped);

}  // namespace sc
