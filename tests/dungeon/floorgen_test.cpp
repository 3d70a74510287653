/*
 * Checks dungeon floor generation and the saving of floors. Most tests build a small player
 * record, pass it with a seeded or queued random source to resetFloor, and inspect the grid it
 * returns together with the record, which the call also changes. A broad sweep compares each floor
 * with its catalogue row, while narrower tests fix the order of the random draws and the behaviour
 * of single helpers. The last group turns grids into records and back, where the parent pointers
 * between rooms have to be rebuilt and damaged input has to be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>

#include "model/Constants.h"
#include "dungeon/FloorGen.h"
#include "rules/Monsters.h"

using namespace sc;
using RC = RoomConstants;

namespace {

// Holds just the three fields these tests vary. A lastFloor equal to floor makes a tombstone due,
// and a clear of 0 turns an entrance start into the flick tutorial.
Record player(int64_t floor, int64_t lastFloor = 0, int64_t clear = 0) {
  Record p = Record::object();
  p["floor"] = floor;
  p["last_floor"] = lastFloor;
  p["record_floor_clear"] = clear;
  return p;
}

bool listHas(const Record& list, int64_t id) {
  for (const Record& v : list)
    if (v == id) return true;
  return false;
}

// Doors count as open here, whatever their type; only walls do not. A result of 1 therefore means
// a dead end, even when its one passage is locked.
int openSides(const RoomInfo& r) {
  return int(std::count_if(r.gates.begin(), r.gates.end(), [](int g) { return g != RC::GATE_TYPE_WALL; }));
}

// Every rule a fresh floor must satisfy, checked against its own catalogue row.
void checkFloor(const FloorGrid& g, const Record& before, const Record& after, bool entrance) {
  // The row and level are looked up from the record as it was before generation, because
  // resetFloor may change the one it is given. The later checks use before for what was asked and
  // after for what was written back.
  const int64_t floor = getInt(before, "floor");
  int64_t level = 0;
  const Record data = getDungeonData(floor, &level);
  const int h = g.height, w = g.width;
  ASSERT_EQ(h, 4);
  ASSERT_EQ(w, 4);
  // resetFloor writes the start position into the record. The -1 defaults make a missing
  // coordinate fail the bounds check below, before it is used as an index.
  const int sx = int(getInt(after, "x", -1)), sy = int(getInt(after, "y", -1));
  ASSERT_TRUE(g.inside(sy, sx));

  // Passages: symmetric, never leaving the grid, h*w-1 of them, all rooms reachable.
  int passages = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int d = 0; d < 4; ++d) {
        // Directions run 0 left, 1 up, 2 right, 3 down, so (d + 2) % 4 is the same passage seen
        // from the neighbour.
        int ny = y + DIR_DY[d], nx = x + DIR_DX[d];
        int gate = g.at(y, x).gates[d];
        if (!g.inside(ny, nx)) {
          ASSERT_EQ(gate, RC::GATE_TYPE_WALL);
          continue;
        }
        ASSERT_EQ(gate, g.at(ny, nx).gates[(d + 2) % 4]);
        // Each passage is seen from both of its rooms; counting only right and down (2 and 3)
        // counts it once.
        if (gate != RC::GATE_TYPE_WALL && d >= 2) ++passages;
        if (gate == RC::GATE_TYPE_DOOR1 || gate == RC::GATE_TYPE_DOOR2) {
          const RoomInfo &a = g.at(y, x), &b = g.at(ny, nx);
          ASSERT_TRUE(a.prev_info == &b || b.prev_info == &a) << "door off the tree path";
        }
      }
  // A 4 by 4 grid needs exactly 15 passages to join 16 rooms without a loop, so together with the
  // reachability walk below this proves the maze is a tree.
  ASSERT_EQ(passages, h * w - 1);

  // Distances and parents are the BFS tree from the start room.
  std::vector<std::vector<int>> dist(h, std::vector<int>(w, -1));
  std::deque<std::pair<int, int>> q{{sy, sx}};
  dist[sy][sx] = 0;
  while (!q.empty()) {
    auto [y, x] = q.front();
    q.pop_front();
    for (int d = 0; d < 4; ++d) {
      int ny = y + DIR_DY[d], nx = x + DIR_DX[d];
      // Indexing dist without a bounds check works because the loop above has already required a
      // wall on every outer side, and the wall test comes first. A negative distance marks a room
      // not reached yet.
      if (g.at(y, x).gates[d] != RC::GATE_TYPE_WALL && dist[ny][nx] < 0) {
        dist[ny][nx] = dist[y][x] + 1;
        q.push_back({ny, nx});
        // Compares addresses, not coordinates: the parent link has to point at the very room in
        // this grid from which the walk arrived.
        ASSERT_EQ(g.at(ny, nx).prev_info, &g.at(y, x));
      }
    }
  }
  std::vector<int64_t> sorted;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const RoomInfo& r = g.at(y, x);
      ASSERT_EQ(r.distance, dist[y][x]);
      ASSERT_EQ(r.x, x);
      ASSERT_EQ(r.y, y);
      // idx holds the region labels that connectRoom rewrites; a finished floor must have it back
      // at -1 in each room.
      ASSERT_EQ(r.idx, -1);
      ASSERT_EQ(r.visited, y == sy && x == sx);
      sorted.push_back(r.distance);
    }
  // Sorting through reverse iterators puts the largest distance first.
  std::sort(sorted.rbegin(), sorted.rend());
  // With 16 rooms farHalf is 8, so sorted[7] is the smallest distance in the far half and
  // sorted[8] the largest in the near half. The two can be equal, in which case rooms at that
  // distance satisfy both limits.
  const size_t farHalf = size_t(h * w / 2);
  const int64_t nearTop = sorted[farHalf];  // largest distance a near-half room can have
  const int64_t farLow = sorted[farHalf - 1];

  const RoomInfo& start = g.at(sy, sx);
  ASSERT_EQ(start.prev_info, nullptr);
  // The tutorial replaces the entrance only while no floor has been cleared; when no entrance is
  // asked for, the clear record does not matter.
  int startType = !entrance ? RC::TYPE_START
                  : getInt(before, "record_floor_clear") == 0 ? RC::TYPE_FLICK_TUTORIAL
                                                               : RC::TYPE_ENTRANCE;
  ASSERT_EQ(start.type, startType);

  // Exit and boss.
  const int64_t bossId = getInt(data, "boss_id");
  std::vector<const RoomInfo*> goals, bosses;
  for (auto& row : g.rooms)
    for (const RoomInfo& r : row) {
      if (r.type == RC::TYPE_GOAL) goals.push_back(&r);
      if (r.type == RC::TYPE_BOSS) bosses.push_back(&r);
    }
  ASSERT_EQ(goals.size(), 1u);
  const RoomInfo* goal = goals[0];
  // With a boss, the exit sits at the greatest distance and the boss is its parent, so in a tree
  // the only way to the exit leads through the boss room.
  if (bossId > 0) {
    ASSERT_EQ(goal->distance, sorted[0]);
    ASSERT_EQ(bosses.size(), 1u);
    ASSERT_EQ(goal->prev_info, bosses[0]);
    ASSERT_EQ(bosses[0]->monster_id, bossId);
    ASSERT_EQ(goal->gates[updateGate(const_cast<RoomInfo&>(*goal), RC::GATE_TYPE_DOOR1)], RC::GATE_TYPE_DOOR1);
    const RoomInfo* bp = bosses[0]->prev_info;
    // Works out which side of the boss room faces its parent, in the same numbering as the gates:
    // a parent to the left gives 0, to the right 2, above 1, below 3.
    int side = bp->x < bosses[0]->x ? 0 : bp->x > bosses[0]->x ? 2 : bp->y < bosses[0]->y ? 1 : 3;
    ASSERT_EQ(bosses[0]->gates[side], getBool(data, "boss_door") ? RC::GATE_TYPE_DOOR2 : RC::GATE_TYPE_NONE);
    MonsterInfo bm = getMonsterInfo(bossId, level, before);
    // The drop is a chance, so no item is also valid; if there is one, it must be the item of this
    // very boss.
    ASSERT_TRUE(bosses[0]->item_id == 0 || (bm.item && bosses[0]->item_id == bm.item->id));
  } else {
    ASSERT_TRUE(bosses.empty());
    // Without a boss the exit is one of the four farthest rooms. Comparing with the fourth largest
    // distance also accepts ties, and the next check keeps the exit off the start room.
    ASSERT_GE(goal->distance, sorted[3]);
    ASSERT_GT(goal->distance, 0);
  }

  // Locked dead ends: far half, one passage, to the parent; no more than asked for.
  int locked = 0;
  for (auto& row : g.rooms)
    for (const RoomInfo& r : row) {
      // The boss door has its own check above, and the start room has no parent to be locked
      // towards.
      if (r.type == RC::TYPE_BOSS || !r.prev_info) continue;
      bool lockedToParent = false;
      for (int d = 0; d < 4; ++d)
        if (r.gates[d] == RC::GATE_TYPE_DOOR2 && g.inside(r.y + DIR_DY[d], r.x + DIR_DX[d]) &&
            &g.at(r.y + DIR_DY[d], r.x + DIR_DX[d]) == r.prev_info)
          lockedToParent = true;
      if (!lockedToParent) continue;
      ++locked;
      ASSERT_EQ(openSides(r), 1);
      ASSERT_GE(r.distance, farLow);
      // Every row has at least as many treasures as locked doors, so each door guards one.
      ASSERT_EQ(r.type, RC::TYPE_TREASURE);
      ASSERT_NE(r.item_id, GameConstants::KEY_ID);
    }
  ASSERT_LE(locked, getInt(data, "door_num"));

  // Contents: every treasure, monster, key and tombstone the row and the record ask for.
  int treasures = 0, monsters = 0, keyTreasures = 0, keyMonsters = 0, tombs = 0;
  for (auto& row : g.rooms)
    for (const RoomInfo& r : row) {
      if (r.type == RC::TYPE_TREASURE) {
        if (r.item_id == GameConstants::KEY_ID) {
          ++keyTreasures;
          // When the row asks for doors, its keys must lie no farther than the near half, while
          // locked rooms begin at the far half. Without doors a key may lie at any distance.
          if (getInt(data, "door_num") > 0) {
            ASSERT_LE(r.distance, nearTop);
          }
        } else {
          ++treasures;
          ASSERT_TRUE(listHas(data["item_id"], r.item_id)) << r.item_id;
        }
      } else if (r.type == RC::TYPE_MONSTER) {
        ASSERT_TRUE(listHas(data["monster_id"], r.monster_id)) << r.monster_id;
        // Monsters carrying a key are counted apart from ordinary ones, since the row lists them
        // under event_only and not in monster_num. Their item is the key, so the usual drop check
        // does not apply.
        if (r.item_id == GameConstants::KEY_ID) {
          ++keyMonsters;
          if (getInt(data, "door_num") > 0) {
            ASSERT_LE(r.distance, nearTop);
          }
        } else {
          ++monsters;
          MonsterInfo m = getMonsterInfo(r.monster_id, level, before);
          ASSERT_TRUE(r.item_id == 0 || (m.item && r.item_id == m.item->id));
        }
      } else if (r.type == RC::TYPE_TOMB) {
        ++tombs;
      } else if (r.type != RC::TYPE_BOSS && r.type != RC::TYPE_GOAL && &r != &start) {
        // Whatever is left over must be truly empty: no special type and no stray item.
        ASSERT_EQ(r.type, RC::TYPE_NONE);
        ASSERT_EQ(r.item_id, 0);
      }
    }
  int wantKT = 0, wantKM = 0;
  // Entries of event_only that are not key treasures are counted as key monsters.
  for (const Record& t : data["event_only"]) (t == RC::TYPE_KEY_TREASURE ? wantKT : wantKM)++;
  // A boss floor has one event more than free rooms and drops the last one after the
  // shuffle, unless a tombstone kept the (empty) last entry in place.
  const bool tombDue = getInt(before, "last_floor") == floor;
  // Adds the missing treasures and missing monsters. For example, 3 of 3 treasures and 3 of 4
  // monsters give 1, which passes only on a boss floor with no tombstone due. The two limits that
  // follow stop a surplus of one kind from hiding a shortage of the other.
  const int lost = int(getInt(data, "item_num") - treasures + getInt(data, "monster_num") - monsters);
  ASSERT_LE(treasures, getInt(data, "item_num"));
  ASSERT_LE(monsters, getInt(data, "monster_num"));
  ASSERT_LE(lost, bossId > 0 && !tombDue ? 1 : 0);
  // Key events get no such allowance: the single event a boss floor may drop must not be a key.
  ASSERT_EQ(keyTreasures, wantKT);
  ASSERT_EQ(keyMonsters, wantKM);
  ASSERT_EQ(tombs, tombDue ? 1 : 0);
  // Placing the tombstone uses up last_floor, which goes to 0; a value naming another floor must
  // survive untouched.
  ASSERT_EQ(getInt(after, "last_floor"), tombDue ? 0 : getInt(before, "last_floor"));
}

}  // namespace

TEST(FloorGeneration, InvariantsOverSeedsAndFloors) {
  int lockedFloors = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed)
    for (int64_t floor = 1; floor <= 60; ++floor) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " floor " << floor);
      // The remainders mix the settings: entrance on every third seed, a tombstone due when seed %
      // 4 is 0, a tombstone for another floor when it is 1. Seed 3 gives a tutorial start, seed 6
      // a plain entrance, and seed 12 an entrance with a tombstone.
      const bool entrance = seed % 3 == 0;
      const int64_t lastFloor = seed % 4 == 0 ? floor : seed % 4 == 1 ? floor + 1 : 0;
      Record before = player(floor, lastFloor, seed % 2 ? 0 : 35);
      Record after = before;
      // Floors stay below 1000, so each pair of seed and floor gets a random seed of its own.
      Random rng(seed * 1000 + uint64_t(floor));
      int64_t level = 0;
      FloorGrid g = resetFloor(after, rng, entrance, &level);
      EXPECT_EQ(level, getDungeonLevel(floor));
      checkFloor(g, before, after, entrance);
      // A failed ASSERT only leaves checkFloor, not this test, so the sweep has to stop itself
      // here.
      if (HasFatalFailure()) return;
      // Adds one for each locked dead end, so a floor with two of them adds two.
      for (auto& row : g.rooms)
        for (auto& r : row)
          if (r.type != RC::TYPE_BOSS && std::count(r.gates.begin(), r.gates.end(), RC::GATE_TYPE_DOOR2) == 1 &&
              openSides(r) == 1)
            ++lockedFloors;
    }
  // Guards the sweep itself: if no floor had a locked room, the rules for them in checkFloor would
  // pass without being tried.
  EXPECT_GT(lockedFloors, 0);
}

TEST(FloorGeneration, SameSeedSameFloor) {
  for (int64_t floor : {1, 21, 30, 57}) {
    Record a = player(floor), b = player(floor);
    Random ra(77), rb(77), rc(78);
    Record ja = gridToDriverJson(resetFloor(a, ra)), jb = gridToDriverJson(resetFloor(b, rb));
    EXPECT_EQ(ja, jb);
    // Generation writes to the player record too, so equal seeds must leave equal records as well
    // as equal grids.
    EXPECT_EQ(a, b);
    Record c = player(floor);
    EXPECT_NE(gridToDriverJson(resetFloor(c, rc)), ja);
  }
}

TEST(FloorGeneration, DrawOrderStartThenShuffleThenMazeThenExit) {
  // Floor 1: 2 start draws, 14 shuffle draws, 48 wall draws, then the exit draw.
  auto run = [](double exitDraw, Record& p) {
    Random rng(5);
    // The first draw picks the row and the second the column: 0.99 of 4 rows lands on row 3, and
    // 0.3 of 4 columns on column 1.
    std::vector<double> q = {0.99, 0.3};
    q.insert(q.end(), 14 + 48, 0.5);
    // This draw comes after exactly 2 + 14 + 48 = 64 others. If generation took one more or one
    // fewer before choosing the exit, the value would land on another decision and the checks on
    // distance could fail.
    q.push_back(exitDraw);
    rng.queue(q);
    return resetFloor(p, rng);
  };
  Record p0 = player(1), p3 = player(1);
  // The two runs differ only in the last queued draw, so any difference in the exit comes from
  // that draw.
  FloorGrid g0 = run(0.0, p0), g3 = run(0.99, p3);
  EXPECT_EQ(getInt(p0, "y"), 3);
  EXPECT_EQ(getInt(p0, "x"), 1);
  std::vector<int64_t> d;
  const RoomInfo *goal0 = nullptr, *goal3 = nullptr;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      d.push_back(g0.at(y, x).distance);
      EXPECT_EQ(g0.at(y, x).gates, g3.at(y, x).gates);  // same maze both times
      if (g0.at(y, x).type == RC::TYPE_GOAL) goal0 = &g0.at(y, x);
      if (g3.at(y, x).type == RC::TYPE_GOAL) goal3 = &g3.at(y, x);
    }
  std::sort(d.rbegin(), d.rend());
  ASSERT_TRUE(goal0 && goal3);
  // The exit draw picks among the four farthest rooms, farthest first: 0.0 takes entry 0 and 0.99
  // takes entry 3.
  EXPECT_EQ(goal0->distance, d[0]);
  EXPECT_EQ(goal3->distance, d[3]);
}

TEST(FloorGeneration, LastBossCarriesTheTowerModelUntilCleared) {
  int dropsWhenCleared = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    // Both players stand on floor 30 and share each seed; only the highest cleared floor differs,
    // 29 against 30.
    Record fresh = player(30, 0, 29), cleared = player(30, 0, 30);
    Random r1(seed), r2(seed);
    FloorGrid g1 = resetFloor(fresh, r1), g2 = resetFloor(cleared, r2);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        if (g1.at(y, x).type == RC::TYPE_BOSS) {
          EXPECT_EQ(g1.at(y, x).item_id, 1080);
        }
        if (g2.at(y, x).type == RC::TYPE_BOSS && g2.at(y, x).item_id == 1080) ++dropsWhenCleared;
      }
  }
  // After the clear, the item is no longer certain. A guaranteed drop would count 60 over the 60
  // seeds, so staying below 30 shows that it has become a matter of chance.
  EXPECT_LT(dropsWhenCleared, 30);
}

TEST(FloorGeneration, KeysTakeTheFirstFreeRoomsWhenThereAreNoDoors) {
  for (int64_t floor : {11, 13, 16, 22, 26}) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      Record p = player(floor);
      Random rng(seed);
      FloorGrid g = resetFloor(p, rng);
      const RoomInfo* first = nullptr;
      for (auto& row : g.rooms)
        for (const RoomInfo& r : row)
          if (!first && r.type != RC::TYPE_START && r.type != RC::TYPE_GOAL && r.type != RC::TYPE_BOSS) first = &r;
      ASSERT_TRUE(first);
      // Only the item is compared, so the key may lie in a treasure or be carried by a monster.
      EXPECT_EQ(first->item_id, GameConstants::KEY_ID) << floor << "/" << seed;
    }
  }
}

TEST(FloorGeneration, TombstoneIsPlacedOnceAndCleared) {
  Record p = player(25, 25);
  Random rng(9);
  FloorGrid g = resetFloor(p, rng);
  EXPECT_EQ(getInt(p, "last_floor", -1), 0);
  int tombs = 0;
  for (auto& row : g.rooms)
    for (auto& r : row) tombs += r.type == RC::TYPE_TOMB;
  EXPECT_EQ(tombs, 1);
  // The same record goes on to the next floor with last_floor already 0, so no second tombstone
  // may appear.
  p["floor"] = 26;
  g = resetFloor(p, rng);
  tombs = 0;
  for (auto& row : g.rooms)
    for (auto& r : row) tombs += r.type == RC::TYPE_TOMB;
  EXPECT_EQ(tombs, 0);
}

TEST(FloorGeneration, WeightedDrawTakesFirstEntryReachingTheValue) {
  Record d = getDungeonData(7);  // monsters 301x10, 302x10, 303x5, 777x1: total 26
  struct Case {
    double draw;
    int64_t id;
  };
  // The running totals are 10, 20, 25 and 26, and an entry wins when its total is at least the
  // draw times 26. A draw of exactly 10 still gives 301, 10.5 gives 302, and exactly 20 still
  // gives 302.
  const Case cases[] = {{0.0, 301}, {10.0 / 26, 301}, {10.5 / 26, 302}, {20.0 / 26, 302},
                        {24.5 / 26, 303}, {25.5 / 26, 777}};
  for (const Case& c : cases) {
    Random rng;
    rng.queue({c.draw});
    EXPECT_EQ(getRandomId("monster", d, rng), c.id) << c.draw;
  }
  Random rng;
  // An empty row has nothing to choose from and gives id 0.
  EXPECT_EQ(getRandomId("item", Record::object(), rng), 0);
}

TEST(FloorGeneration, DropRollCarriesTheItemAtOrBelowTheChance) {
  Record p = player(1);
  // The limit is inclusive: a draw equal to the chance of 0.1 carries item 304, and one just above
  // it carries nothing.
  for (auto [draw, item] : std::vector<std::pair<double, int64_t>>{{0.1, 304}, {0.1000001, 0}}) {
    RoomInfo room;
    Random rng;
    rng.queue({draw});
    setDropItem(room, 104, 1, p, rng);
    EXPECT_EQ(room.item_id, item) << draw;
  }
  RoomInfo room;
  Random rng;
  rng.queue({0.0});
  setDropItem(room, 101, 1, p, rng);  // carries nothing: no draw is taken
  EXPECT_EQ(room.item_id, 0);
  // The queued value must still be there. An unneeded draw would shift each later one and so
  // change the rest of a floor made from the same seed.
  EXPECT_EQ(rng.queued(), 1u);
}

TEST(FloorGeneration, ConnectRoomRelabelsExactlyOneRegion) {
  FloorGrid g(2, 3);
  // Labels: region 7 is split by a foreign label in the middle column of row 0.
  const int64_t labels[2][3] = {{7, 5, 7}, {7, 5, 9}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) g.at(y, x).idx = labels[y][x];
  // Starting at the top left, label 7 becomes 5 in the two touching rooms of column 0. The 7 at
  // the top right stays, because the rooms labelled 5 and 9 cut it off.
  connectRoom(0, 0, 5, g);
  const int64_t want[2][3] = {{5, 5, 7}, {5, 5, 9}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(g.at(y, x).idx, want[y][x]) << y << "," << x;
}

TEST(FloorGeneration, UpdateGateSetsBothSidesTowardsTheParent) {
  FloorGrid g(2, 2);
  struct Case {
    int y, x, py, px, side;
  };
  // One case for each place of the parent: left gives side 0, right 2, above 1, below 3.
  const Case cases[] = {{0, 1, 0, 0, 0}, {0, 0, 0, 1, 2}, {1, 0, 0, 0, 1}, {0, 0, 1, 0, 3}};
  for (const Case& c : cases) {
    // A new grid per case keeps gates set by an earlier case from passing the checks of a later
    // one.
    FloorGrid t(2, 2);
    t.at(c.y, c.x).prev_info = &t.at(c.py, c.px);
    EXPECT_EQ(updateGate(t.at(c.y, c.x), RC::GATE_TYPE_DOOR2), c.side);
    EXPECT_EQ(t.at(c.y, c.x).gates[c.side], RC::GATE_TYPE_DOOR2);
    EXPECT_EQ(t.at(c.py, c.px).gates[(c.side + 2) % 4], RC::GATE_TYPE_DOOR2);
  }
  // A room without a parent has no side to change: the result is -1 and its gates stay as they
  // were.
  EXPECT_EQ(updateGate(g.at(0, 0), RC::GATE_TYPE_DOOR1), -1);
  EXPECT_EQ(g.at(0, 0).gates, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(FloorGridStore, RoundTripKeepsEveryFieldAndRelinksParents) {
  // Floor 21 equals last_floor, so the saved grid also holds a tombstone, and the entrance gives
  // it a special start type.
  Record p = player(21, 21, 3);
  Random rng(11);
  FloorGrid g = resetFloor(p, rng, true);
  // Marks a fixed room visited, so the flag is tested on more than the start room that generation
  // marks.
  g.at(1, 2).visited = true;
  Record saved = cloneRecord(gridToRecord(g));
  auto back = gridFromRecord(saved);
  ASSERT_TRUE(back);
  EXPECT_EQ(gridToRecord(*back), gridToRecord(g));
  EXPECT_EQ(gridToDriverJson(*back), gridToDriverJson(g));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const RoomInfo* prev = back->at(y, x).prev_info;
      if (!g.at(y, x).prev_info) {
        EXPECT_EQ(prev, nullptr);
        continue;
      }
      ASSERT_NE(prev, nullptr);
      // The link must lead to the room at the same coordinates inside the restored grid; a pointer
      // into the old grid would have a different address.
      EXPECT_EQ(prev, &back->at(g.at(y, x).prev_info->y, g.at(y, x).prev_info->x));
    }
  // A copy of the grid links into itself, not into its source.
  FloorGrid copy = *back;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (copy.at(y, x).prev_info) {
        // The parent's own coordinates say where it should be in the copy. If the link still led
        // into the source grid, the coordinates would match but the address would not.
        const RoomInfo* pr = copy.at(y, x).prev_info;
        EXPECT_EQ(pr, &copy.at(pr->y, pr->x));
      }
}

TEST(FloorGridStore, MalformedSavesAreRefused) {
  Record p = player(10);
  Random rng(3);
  const Record good = gridToRecord(resetFloor(p, rng));
  // The unchanged save has to load first, otherwise the refusals below would prove nothing.
  ASSERT_TRUE(gridFromRecord(good));
  // Find a room with a parent to bend its link.
  int cy = 0, cx = 0;
  // Keeps the last match, and only the start room has no parent, so this ends at row 3, column 3,
  // or at column 2 if the start is in that corner. Neither touches room 0,0, which makes it a
  // parent too far away.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (!good[y][x]["prev_info"].is_null()) cy = y, cx = x;
  // Each case bends one thing in a save that is otherwise good. The one-sided gate, for instance,
  // flips the right side of the first room but leaves its neighbour's matching left side alone.
  const std::vector<std::pair<const char*, std::function<void(Record&)>>> cases = {
      {"not a list", [](Record& r) { r = Record::object(); }},
      {"empty", [](Record& r) { r = Record::array(); }},
      {"ragged", [](Record& r) { r[1].erase(r[1].begin()); }},
      {"room not an object", [](Record& r) { r[0][0] = 5; }},
      {"x mismatch", [](Record& r) { r[0][1]["x"] = 3; }},
      {"type as text", [](Record& r) { r[0][0]["type"] = "4"; }},
      {"type out of range", [](Record& r) { r[0][0]["type"] = 99; }},
      {"missing gates", [](Record& r) { r[0][0].erase("gates"); }},
      {"three gates", [](Record& r) { r[0][0]["gates"] = Record::parse("[0,0,0]"); }},
      {"gate value", [](Record& r) { r[0][0]["gates"][2] = 7; }},
      {"gate open to the outside", [](Record& r) { r[0][0]["gates"][0] = 1; }},
      {"one-sided gate", [](Record& r) { r[0][0]["gates"][2] = r[0][0]["gates"][2] == 0 ? 1 : 0; }},
      {"parent far away", [cy, cx](Record& r) { r[cy][cx]["prev_info"] = Record::parse(cx >= 2 ? "[0,0]" : "[3,3]"); }},
      {"parent outside", [cy, cx](Record& r) { r[cy][cx]["prev_info"] = Record::parse("[-1,0]"); }},
      {"parent as text", [cy, cx](Record& r) { r[cy][cx]["prev_info"] = "up"; }},
      {"huge item id", [](Record& r) { r[0][0]["item_id"] = 1e300; }},
      {"negative monster", [](Record& r) { r[0][0]["monster_id"] = -4; }},
      {"visited as number", [](Record& r) { r[0][0]["visited"] = 1; }},
  };
  for (const auto& [name, mutate] : cases) {
    // Every case starts from its own copy, so damage does not add up.
    Record bad = good;
    mutate(bad);
    EXPECT_FALSE(gridFromRecord(bad)) << name;
  }
}

TEST(FloorGridStore, DriverFormat) {
  Record p = player(3);
  Random rng(21);
  FloorGrid g = resetFloor(p, rng);
  Record j = gridToDriverJson(g);
  EXPECT_EQ(j["height"], 4);
  EXPECT_EQ(j["width"], 4);
  ASSERT_EQ(j["rooms"].size(), 4u);
  const Record& room = j["rooms"][2][1];
  // The keys are gathered in stored order and compared as a list, so a changed order fails just
  // like a missing or extra field.
  std::vector<std::string> keys;
  for (auto it = room.begin(); it != room.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"x", "y", "type", "distance", "gates", "prev", "visited", "item_id",
                                            "monster_id"}));
  EXPECT_EQ(room["x"], 1);
  EXPECT_EQ(room["y"], 2);
  const Record& start = j["rooms"][getInt(p, "y")][getInt(p, "x")];
  EXPECT_TRUE(start["prev"].is_null());
  EXPECT_EQ(start["visited"], true);
  const RoomInfo& r = g.at(2, 1);
  // With this seed's start unknown to the test, room 2,1 might be the start and have no parent;
  // the null case is covered above. The pair is written x first, although rooms are indexed by y
  // first.
  if (r.prev_info) {
    EXPECT_EQ(room["prev"], Record::array({r.prev_info->x, r.prev_info->y}));
  }
}
