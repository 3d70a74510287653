// Levels and floors anywhere in int64: the arithmetic stops at the largest number instead
// of wrapping round to nonsense (or to undefined behaviour).
#include <gtest/gtest.h>

#include <limits>

#include "dungeon/FloorGen.h"
#include "rules/Floors.h"
#include "rules/Monsters.h"

using namespace sc;

namespace {
constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
}  // namespace

TEST(LevelLimits, DungeonLevelOfAnyFloor) {
  struct Case {
    int64_t floor, level;
  };
  const Case cases[] = {{MIN, 1}, {-5, 1}, {30, 1}, {31, 2}, {39, 2}, {40, 3},
                        {MAX - 1, (MAX - 31) / 9 + 2}, {MAX, (MAX - 30) / 9 + 2}};
  for (const Case& c : cases) EXPECT_EQ(getDungeonLevel(c.floor), c.level) << c.floor;
}

TEST(LevelLimits, MonsterStrengthAtHugeLevels) {
  const Player p;
  const MonsterInfo base = getMonsterInfo(101, 1, p);
  struct Case {
    int64_t level, offense, defense, speed, luck;
  };
  const Case cases[] = {
      // Attack still fits here; defence, growing faster, has stopped at the top.
      {50000000, base.offense + 3000 * 2500000000000000LL, MAX, base.speed + 2000 * 50000000LL,
       base.luck + 500 * 50000000LL},
      {100000000, MAX, MAX, base.speed + 2000 * 100000000LL, base.luck + 500 * 100000000LL},
      {MAX / 1000, MAX, MAX, MAX, base.luck + 500 * (MAX / 1000)},
      {MAX, MAX, MAX, MAX, MAX},
  };
  for (const Case& c : cases) {
    MonsterInfo m = getMonsterInfo(101, c.level, p);
    EXPECT_EQ(m.offense, c.offense) << c.level;
    EXPECT_EQ(m.defense, c.defense) << c.level;
    EXPECT_EQ(m.speed, c.speed) << c.level;
    EXPECT_EQ(m.luck, c.luck) << c.level;
    EXPECT_EQ(m.hp, base.hp) << "HP does not grow with the level";
    EXPECT_EQ(m.name, "Mushy Lv." + std::to_string(c.level));
  }
  EXPECT_EQ(getMonsterInfo(101, MIN, p).offense, base.offense) << "levels below 1 add nothing";
}

TEST(LevelLimits, FloorsAtTheTopOfTheRangeGenerate) {
  for (int64_t floor : {MAX - 1, MAX}) {
    Player p;
    p.floor = floor;
    Random rng(3);
    int64_t level = 0;
    FloorGrid g = resetFloor(p, rng, false, &level);
    EXPECT_EQ(level, getDungeonLevel(floor));
    int bosses = 0;
    for (auto& row : g.rooms)
      for (auto& r : row) bosses += r.type == RoomConstants::TYPE_BOSS;
    EXPECT_EQ(bosses, getFloorRules(floor).boss_id > 0 ? 1 : 0) << floor;
  }
}
