#pragma once
// The player record as the game plays it: typed fields with the values a first start or a
// new expedition gives them. Only the save schema (app/SaveSchema.h) turns it into JSON and back.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/Constants.h"

namespace sc {

// A carried, boxed or worn item; an empty place is {0, 0}, and a locked accessory slot has an
// id below 0 and minus its price as its level.
struct ItemEntry {
  int64_t id = 0;
  int64_t level = 0;
  bool operator==(const ItemEntry&) const = default;
};
using ItemEntries = std::vector<ItemEntry>;
using Gear = std::array<ItemEntry, 3>;        // weapon, armour, shield
using Accessories = std::array<ItemEntry, 6>;

// The record's keys, in the order a record that starts from nothing gains them.
enum class PlayerKey : uint8_t {
  // Kept for good.
  playing, last_floor, gear, accessory, item_max, floor_max, total_coin, record_floor,
  record_floor_clear, record_coin, item_box, sound, scene, scene_update,
  // An expedition's, written anew before each one.
  floor, level, old_level, coin, turn, exp, hp, offense, defense, speed, luck, item,
  // The equipment's modifiers.
  hp_i, offense_i, defense_i, speed_i, luck_i, hp_m, offense_m, defense_m, speed_m, luck_m, coin_m,
  // Once an expedition is under way.
  gear_playing, accessory_playing, x, y,
  // A battle's schedule.
  attack_inc, attack_num, attack_turn, turn_bonus,
  Count
};

struct Player {
  bool playing = false;
  int64_t last_floor = 0;
  Gear gear = {{{101, 1}, {301, 1}, {201, 1}}};
  Accessories accessory = {{{1001, 1}, {-1, -10000}, {-1, -50000}, {-1, -250000}, {-1, -1250000}, {-1, -6250000}}};
  int64_t item_max = 8;
  int64_t floor_max = GameConstants::FLOOR_SEP;
  int64_t total_coin = 0;
  int64_t record_floor = 1;
  int64_t record_floor_clear = 0;
  int64_t record_coin = 0;
  ItemEntries item_box;
  bool sound = true;
  int64_t scene = GameConstants::SCENE_BEGIN;
  bool scene_update = true;

  int64_t floor = 1;
  int64_t level = 1;
  int64_t old_level = 1;
  int64_t coin = 0;
  int64_t turn = 40;
  int64_t exp = 0;
  int64_t hp = 100;
  int64_t offense = 10;
  int64_t defense = 10;
  int64_t speed = 5;
  int64_t luck = 1;
  ItemEntries item;

  int64_t hp_i = 0, offense_i = 0, defense_i = 0, speed_i = 0, luck_i = 0;
  double hp_m = 1, offense_m = 1, defense_m = 1, speed_m = 1, luck_m = 1, coin_m = 1;

  Gear gear_playing = gear;
  Accessories accessory_playing = accessory;
  int64_t x = 0, y = 0;

  double attack_inc = 1, attack_num = 1;
  int64_t attack_turn = 0, turn_bonus = 0;

  // Which keys the save holds. A record gains a key the first time a value is written to it
  // and keeps it: whoever first writes an expedition's or a battle's values holds their keys.
  bool has(PlayerKey k) const;
  void hold(std::initializer_list<PlayerKey> keys);

  // How the save holds the record beyond its values, kept so that it saves back byte for
  // byte. Only the save schema reads and writes it.
  struct Slot {
    PlayerKey key;     // Count for a key the game does not know:
    std::string name;  // then its name
    std::string json;  // and its value as JSON text
    bool operator==(const Slot&) const = default;
  };
  struct StoredForm {
    PlayerKey key;
    std::string json;    // the value as the save wrote it (2 where the field holds 2.0)
    std::string readAs;  // the field's own form of what it read; a changed value drops the stored one
    bool operator==(const StoredForm&) const = default;
  };
  std::vector<Slot> slots;  // every key the save holds, in its order
  std::vector<StoredForm> forms;

  bool operator==(const Player&) const = default;
};

inline bool Player::has(PlayerKey k) const {
  for (auto& s : slots)
    if (s.key == k) return true;
  return false;
}

inline void Player::hold(std::initializer_list<PlayerKey> keys) {
  for (PlayerKey k : keys)
    if (!has(k)) slots.push_back({k, {}, {}});
}

}  // namespace sc
