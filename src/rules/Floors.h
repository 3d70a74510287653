#pragma once
#include <cstdint>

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

// A fresh FloorData record for the floor (floors above the top replay the last nine rows);
// the dungeon level is written to *dungeonLevel when given. A floor with no row (below 1)
// gets the defaults only.
Record getDungeonData(int64_t floor, int64_t* dungeonLevel = nullptr);

}  // namespace sc
