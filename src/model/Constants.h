// The game-wide constants: floors, coins, item ids and kinds, and the story's scene values.
// Everything above the rules reads them from here, through `GameConstants`.
#pragma once
#include <cstdint>

namespace sc {

// Game-wide constants; `Game` exposes them as its own (Game::FLOOR_SEP ...), and code below
// the controller (rules, generation) reads them from here.
struct GameConstants {
  static constexpr int FLOOR_SEP = 3;
  static constexpr int FLOOR_REVIEW = 6;
  static constexpr int FLOOR_ADDABLE = 21;
  static constexpr int FLOOR_MAX = 30;
  static constexpr int64_t COIN_MAX = 1999999999;
  static constexpr int LAST_BOSS_ID = 1010;
  static constexpr int DRINK_ID = 1;
  static constexpr int KEY_ID = 2;
  static constexpr int ITEM_MAX_LEVEL = 10;
  static constexpr int ITEM_TYPE_WEAPON = 1;
  static constexpr int ITEM_TYPE_SHIELD = 2;
  static constexpr int ITEM_TYPE_ARMOR = 3;
  static constexpr int ITEM_TYPE_ACCESSORY = 4;
  static constexpr int ITEM_TYPE_OTHER = 5;
  static constexpr int ITEM_SIZE = 24;  // item pictures are 24 x 24

  // The highest level the rules are asked for, the hero's or a monster's. A monster above
  // level 1 gains 3 x 2,500 x level^2 defence and 3 x 1,000 x level^2 attack: at 1,000,000
  // that is 7.5e15 and 3.0e15 on top of at most 180,000 and 85,000 from its row, below 2^53
  // (9.007e15), so every monster figure is exact as a double and a sum of a few of them fits
  // in 64 bits. A hero at this level needs level^2 + level = 1.000001e12 experience.
  static constexpr int64_t LEVEL_LIMIT = 1000000;
  // The highest floor. Above FLOOR_MAX each band of nine floors is one dungeon level higher:
  // floor 9,000,000 is level ceil((9,000,000 - 30) / 9) + 1 = 999,998, within LEVEL_LIMIT.
  // A save beyond it is out of range, and the driver refuses such floors.
  static constexpr int64_t FLOOR_LIMIT = 9000000;

  static constexpr int SCENE_BEGIN = 0, SCENE_ADD2 = 1, SCENE_SETTING = 2, SCENE_BOSS2 = 3,
                       SCENE_ADD3 = 4, SCENE_BOSS3 = 5, SCENE_ADD4 = 6, SCENE_BOSS4 = 7,
                       SCENE_ADD5 = 8, SCENE_BOSS5 = 9, SCENE_ADD6 = 10, SCENE_BOSS6 = 11,
                       SCENE_ADD7 = 12, SCENE_BOSS7 = 13, SCENE_DARK = 14, SCENE_FINAL = 15,
                       SCENE_ENDING = 16, SCENE_EXTRA = 17;
};

// Status-point gains of the status allocation screen; the monster catalogue uses them too.
struct StatusUpConstants {
  static constexpr int STATUSUP_PER_LEVEL = 5;
  static constexpr int STATUSUP_MULTIPLE_HP = 5;
  static constexpr int STATUSUP_MULTIPLE_OFFENSE = 3;
  static constexpr int STATUSUP_MULTIPLE_DEFENSE = 3;
  static constexpr int STATUSUP_MULTIPLE_SPEED = 2;
  static constexpr int STATUSUP_MULTIPLE_LUCK = 1;
};

}  // namespace sc
