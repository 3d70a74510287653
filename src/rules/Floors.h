// The floor catalogue and the room types and gate values floors are made of.
// Floor generation, the room and the minimap share these values.
#pragma once
#include <cstdint>
#include <span>
#include <utility>

#include "model/Record.h"

namespace sc {

// What a room holds; the numbers are the saved ones.
enum class RoomType : int {
  TYPE_NONE = 0,
  TYPE_ENTRANCE = 1,
  TYPE_START = 2,
  TYPE_GOAL = 3,
  TYPE_MONSTER = 4,
  TYPE_BOSS = 5,
  TYPE_TREASURE = 6,
  TYPE_TREASURE_OPENED = 7,
  TYPE_FLICK_TUTORIAL = 8,
  TYPE_TOMB = 9,
  TYPE_TOMB_OPENED = 10,
  TYPE_KEY_TREASURE = 11,  // event token only, never a room's type
  TYPE_KEY_MONSTER = 12,   // event token only
};

// What stands between two rooms; the numbers are the saved ones and the minimap's frames.
enum class GateType : int {
  GATE_TYPE_WALL = 0,
  GATE_TYPE_NONE = 1,
  GATE_TYPE_DOOR1 = 2,  // boss door
  GATE_TYPE_DOOR2 = 3,  // locked door
};

// The room types and gate values under their own names, for the floor catalogue, floor
// generation and the room view (which exposes them as its own constants).
struct RoomConstants {
  static constexpr RoomType TYPE_NONE = RoomType::TYPE_NONE;
  static constexpr RoomType TYPE_ENTRANCE = RoomType::TYPE_ENTRANCE;
  static constexpr RoomType TYPE_START = RoomType::TYPE_START;
  static constexpr RoomType TYPE_GOAL = RoomType::TYPE_GOAL;
  static constexpr RoomType TYPE_MONSTER = RoomType::TYPE_MONSTER;
  static constexpr RoomType TYPE_BOSS = RoomType::TYPE_BOSS;
  static constexpr RoomType TYPE_TREASURE = RoomType::TYPE_TREASURE;
  static constexpr RoomType TYPE_TREASURE_OPENED = RoomType::TYPE_TREASURE_OPENED;
  static constexpr RoomType TYPE_FLICK_TUTORIAL = RoomType::TYPE_FLICK_TUTORIAL;
  static constexpr RoomType TYPE_TOMB = RoomType::TYPE_TOMB;
  static constexpr RoomType TYPE_TOMB_OPENED = RoomType::TYPE_TOMB_OPENED;
  static constexpr RoomType TYPE_KEY_TREASURE = RoomType::TYPE_KEY_TREASURE;
  static constexpr RoomType TYPE_KEY_MONSTER = RoomType::TYPE_KEY_MONSTER;

  static constexpr GateType GATE_TYPE_WALL = GateType::GATE_TYPE_WALL;
  static constexpr GateType GATE_TYPE_NONE = GateType::GATE_TYPE_NONE;
  static constexpr GateType GATE_TYPE_DOOR1 = GateType::GATE_TYPE_DOOR1;
  static constexpr GateType GATE_TYPE_DOOR2 = GateType::GATE_TYPE_DOOR2;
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
  std::span<const RoomType> event_only;
};
const FloorRules& getFloorRules(int64_t floor);

// A fresh FloorData record for the floor (floors above the top replay the last nine rows);
// the dungeon level is written to *dungeonLevel when given. A floor with no row (below 1)
// gets the defaults only.
Record getDungeonData(int64_t floor, int64_t* dungeonLevel = nullptr);

}  // namespace sc
