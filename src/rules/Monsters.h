// The monster catalogue and the values of one monster.
// Plain functions on a fixed table; the battle and the floors read them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Player.h"
#include "model/Record.h"

namespace sc {

// The item a monster may carry and the chance (0 to 1) that the floor gives it one.
struct MonsterDrop {
  int64_t id = 0;
  double chance = 0;
};

// A fresh monster description, made on every lookup. `known` is false for an id with no
// row: then name and the fighting values have no value (they print as null).
struct MonsterInfo {
  int64_t id = 0;
  int64_t py = 0;
  std::optional<MonsterDrop> item;
  double preemptive = 0.2;
  bool known = false;
  std::string name;
  int64_t hp = 0;
  int64_t offense = 0;
  int64_t defense = 0;
  int64_t speed = 0;
  int64_t luck = 0;
  int64_t exp = 0;
  int64_t coin = 0;

  // {"id","py","item":[] or [id, chance],"preemptive","name","hp",...,"coin"}; the
  // fields with no value are null.
  Record toJson() const;
};

// The player record is read for Gold Mushy's coins (`floor`) and the last boss's drop
// (`record_floor_clear` < `floor`).
MonsterInfo getMonsterInfo(int64_t id, int64_t level, const Player& player);

// Just the item the monster may carry, as getMonsterInfo gives it (the level changes
// nothing of it): floor generation asks for every monster it places.
std::optional<MonsterDrop> getMonsterDrop(int64_t id, const Player& player);

// Every id of the table, in table order.
const std::vector<int>& allMonsterIds();

}  // namespace sc
