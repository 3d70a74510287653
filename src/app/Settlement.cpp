/*
 * Turns the end of a run into changes on the caller's record plus a summary to show and report.
 * One branch handles an escape and the other a defeat; the record checks after them run for both.
 * Events follow that path: the outcome first, then a floor record if there is one.
 */
#include "app/Settlement.h"

#include "rules/Story.h"
#include "model/Constants.h"

namespace sc {

namespace {
using C = GameConstants;
}

Settlement settle(Record& player, bool escaped) {
  Settlement s;
  const int64_t floor = getInt(player, "floor");
  const std::string label = std::to_string(floor) + "F";
  if (escaped) {
    // Kept items go to the front of the box in their carried order; potions and keys stay.
    Record box = player["item_box"].is_array() ? player["item_box"] : Record::array();
    Record carried = player["item"].is_array() ? player["item"] : Record::array();
    // Walking backwards while inserting at the front keeps the carried order: carried [a, b] and
    // box [c] become [b, c], then [a, b, c].
    for (auto it = carried.rbegin(); it != carried.rend(); ++it) {
      int64_t id = 0, level = 0;
      readItemEntry(*it, id, level);
      if (id != C::DRINK_ID && id != C::KEY_ID) box.insert(box.begin(), *it);
    }
    player["item_box"] = std::move(box);
    player["gear"] = cloneRecord(player["gear_playing"]);
    player["accessory"] = cloneRecord(player["accessory_playing"]);
    // Strictly greater, so leaving again from the best cleared floor counts as an escape and does
    // not move the story on.
    if (floor > getInt(player, "record_floor_clear")) {
      player["record_floor_clear"] = floor;
      player["scene"] = story::sceneAfterClear(getInt(player, "scene"));
      player["scene_update"] = true;
      s.events.push_back({"dungeon", "clear", label});
    } else {
      s.events.push_back({"dungeon", "escape", label});
    }
    s.message = "You emerged from the tower with your items and equipment intact!";
    player["last_floor"] = 0;
  } else {
    s.message = "You were defeated. You lost the contents of your inventory and your equipment was reset.";
    if (getInt(player, "floor_max") > C::FLOOR_ADDABLE) player["last_floor"] = floor;
    s.events.push_back({"dungeon", "gameover", label});
  }
  if (floor > getInt(player, "record_floor")) {
    player["record_floor"] = floor;
    s.floorRecord = true;
    s.events.push_back({"dungeon", "record", label});
  }
  if (getInt(player, "coin") > getInt(player, "record_coin")) {
    player["record_coin"] = getInt(player, "coin");
    s.coinRecord = true;
  }
  return s;
}

}  // namespace sc
