// The end of an expedition in the record: what comes home, what is lost, the best floor and
// coins, the tombstone and the story's next scene.
#include "app/Settlement.h"

#include "rules/Story.h"
#include "model/Constants.h"

namespace sc {

namespace {
using C = GameConstants;
}

Settlement settle(Player& player, bool escaped) {
  Settlement s;
  const int64_t floor = player.floor;
  const std::string label = std::to_string(floor) + "F";
  if (escaped) {
    // Kept items go to the front of the box in their carried order; potions and keys stay.
    ItemEntries kept;
    for (const ItemEntry& e : player.item)
      if (e.id != C::DRINK_ID && e.id != C::KEY_ID) kept.push_back(e);
    player.item_box.insert(player.item_box.begin(), kept.begin(), kept.end());
    player.gear = player.gear_playing;
    player.accessory = player.accessory_playing;
    if (floor > player.record_floor_clear) {
      player.record_floor_clear = floor;
      player.scene = story::sceneAfterClear(player.scene);
      player.scene_update = true;
      s.events.push_back({"dungeon", "clear", label});
    } else {
      s.events.push_back({"dungeon", "escape", label});
    }
    s.message = "You emerged from the tower with your items and equipment intact!";
    player.last_floor = 0;
  } else {
    s.message = "You were defeated. You lost the contents of your inventory and your equipment was reset.";
    if (player.floor_max > C::FLOOR_ADDABLE) player.last_floor = floor;
    s.events.push_back({"dungeon", "gameover", label});
  }
  if (floor > player.record_floor) {
    player.record_floor = floor;
    s.floorRecord = true;
    s.events.push_back({"dungeon", "record", label});
  }
  if (player.coin > player.record_coin) {
    player.record_coin = player.coin;
    s.coinRecord = true;
  }
  return s;
}

}  // namespace sc
