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
