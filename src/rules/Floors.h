// The floor catalogue and the room types and gate values floors are made of.
// Floor generation, the room and the minimap share these values.
#pragma once
#include <cstdint>
#include <span>
#include <utility>

#include "model/Record.h"

namespace sc {

// Room types and gate values shared by the floor catalogue, floor generation and the room
// view (which exposes them as its own constants).
struct RoomConstants {
  static constexpr int TYPE_NONE = 0;
  static constexpr int TYPE_ENTRANCE = 1;
  static constexpr int TYPE_START = 2;
  static constexpr int TYPE_GOAL = 3;
  static constexpr int TYPE_MONSTER = 4;
  static constexpr int TYPE_BOSS = 5;
  static constexpr int TYPE_TREASURE = 6;
  static constexpr int TYPE_TREASURE_OPENED = 7;
  static constexpr int TYPE_FLICK_TUTORIAL = 8;
  static constexpr int TYPE_TOMB = 9;
  static constexpr int TYPE_TOMB_OPENED = 10;
  static constexpr int TYPE_KEY_TREASURE = 11;  // event token only, never a room's type
  static constexpr int TYPE_KEY_MONSTER = 12;   // event token only

  static constexpr int GATE_TYPE_WALL = 0;
  static constexpr int GATE_TYPE_NONE = 1;
  static constexpr int GATE_TYPE_DOOR1 = 2;  // boss door
  static constexpr int GATE_TYPE_DOOR2 = 3;  // locked door
};

// The dungeon level of a floor: 1 up to the top of the tower, then one more per band of nine.
int64_t getDungeonLevel(int64_t floor);

// (id, weight) pairs of a weighted draw.
using WeightedIds = std::span<const std::pair<int, int>>;

// A floor's row of the catalogue as plain values, built once and shared (floor generation
// reads it on every floor). A floor with no row (below 1) has the defaults only.
struct FloorRules {
  int height = 4, width = 4;
  bool known = false;  // there is a row
  WeightedIds monsters, items;
  int monster_num = 0, item_num = 0;
  int boss_id = 0;
  bool boss_door = false;
  int door_num = 0;
  std::span<const int> event_only;
};
const FloorRules& getFloorRules(int64_t floor);

// A fresh FloorData record for the floor (floors above the top replay the last nine rows);
// the dungeon level is written to *dungeonLevel when given. A floor with no row (below 1)
// gets the defaults only.
Record getDungeonData(int64_t floor, int64_t* dungeonLevel = nullptr);

}  // namespace sc
