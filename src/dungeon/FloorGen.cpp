/*
 * Generates a dungeon floor as a grid of rooms and converts such grids to and from records.
 * Generation carves a maze in which one path joins any two rooms, walks it from the start to give
 * each room a distance and a parent, and ranks the rooms by that distance. The exit, boss, locked
 * doors and keys are placed from the ranking, and a last pass fills the rooms still untyped. Every
 * draw comes from the Random passed in, so adding, dropping or reordering a draw changes the floor
 * that a given sequence yields. Parents are pointers into the grid itself, so copying and loading
 * have to rebuild them.
 */
#include "dungeon/FloorGen.h"

#include <algorithm>
#include <cmath>

#include "model/Constants.h"
#include "rules/Monsters.h"

namespace sc {
namespace {

using RC = RoomConstants;

// After a plain copy the parents still point into the source grid. Each one is replaced by the
// room at the same x and y in this grid, so the source must still be alive while this runs.
void relink(FloorGrid& g) {
  for (auto& row : g.rooms)
    for (RoomInfo& r : row)
      if (r.prev_info) r.prev_info = &g.rooms[r.prev_info->y][r.prev_info->x];
}

// Draws are never negative, so truncation is their floor (and needs no call into libm).
size_t pick(Random& rng, size_t size) {
  // With size 5 a draw of 0.62 gives 3.1, hence index 3.
  size_t k = static_cast<size_t>(rng.random() * double(size));
  // The cap keeps a product that reaches size inside the list. Callers must pass a non-empty list,
  // since size - 1 wraps around at 0.
  return std::min(k, size - 1);
}

// The weighted draw itself: one draw, even from an empty list.
int64_t drawWeighted(WeightedIds list, Random& rng) {
  // Weights 10, 30 and 60 give a total of 100; a draw of 0.35 makes r 35, the running sum goes 10,
  // 40, and the second id is returned. An empty list still uses up its draw and gives 0.
  double total = 0;
  for (auto [id, w] : list) total += w;
  double r = rng.random() * total;
  double sum = 0;
  for (auto [id, w] : list) {
    sum += w;
    if (sum >= r) return id;
  }
  return 0;
}

// A missing key or a value that is not an array gives an empty list. An entry that cannot be read
// as an integer becomes 0 instead of being skipped, so ids and rates stay paired by position.
std::vector<int> intList(const Record& data, const char* key) {
  std::vector<int> out;
  auto it = data.find(key);
  if (it == data.end() || !it->is_array()) return out;
  for (const Record& v : *it) out.push_back(int(asInt(v).value_or(0)));
  return out;
}

// What one floor's generation reads of the record, read once.
struct Context {
  // Holds references, so it must not outlive the resetFloor() call that makes it.
  const FloorRules& rules;
  const Record& player;
  Random& rng;
  void drop(RoomInfo& room, int64_t monsterId) { setDropItem(room, monsterId, 0, player, rng); }
  // Turns a key token into a chest or a monster that holds the key. The monster gets no drop()
  // roll, which could replace the key. Any other token leaves the room unchanged.
  void keyEvent(RoomInfo& room, int token) {
    if (token == RC::TYPE_KEY_TREASURE) {
      room.type = RC::TYPE_TREASURE;
      room.item_id = GameConstants::KEY_ID;
    } else if (token == RC::TYPE_KEY_MONSTER) {
      room.type = RC::TYPE_MONSTER;
      room.item_id = GameConstants::KEY_ID;
      room.monster_id = drawWeighted(rules.monsters, rng);
    }
  }
};

// A list taken from the front: a cursor instead of erasing the first entry each time.
struct Queue {
  std::vector<int> items;
  size_t head = 0;
  bool empty() const { return head >= items.size(); }
  // Does not check for the end: callers test empty() first. Refilling `items` also requires
  // setting head back to 0.
  int take() { return items[head++]; }
};

// Lists one generation works through, kept between floors so a floor allocates only its grid.
struct Scratch {
  std::vector<uint32_t> walls;  // y << 16 | x << 2 | side: small, as the maze erases from its middle
  Queue eventAll, eventOnly;
  // The room pointers belong to the grid being built and mean nothing in the next call, so these
  // lists are refilled before they are read.
  std::vector<RoomInfo*> frontier;
  std::vector<RoomInfo*> ranking, cands, nearSet;
  std::vector<int> labels;     // region of each room in reading order, while the maze is built
  std::vector<int> distances;  // where each distance's rooms start in the ranking
};


}  // namespace

// Rooms are numbered in reading order: in a grid 3 wide, the room at y 2, x 1 gets idx 7. A
// negative height gives no rows and a negative width gives empty ones.
FloorGrid::FloorGrid(int h, int w) : height(h), width(w) {
  rooms.reserve(size_t(std::max(h, 0)));
  for (int y = 0; y < h; ++y) rooms.emplace_back(size_t(std::max(w, 0)));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      RoomInfo& r = rooms[y][x];
      r.idx = int64_t(y) * w + x;
      r.x = x;
      r.y = y;
    }
}

FloorGrid::FloorGrid(const FloorGrid& o) : height(o.height), width(o.width), rooms(o.rooms) { relink(*this); }

FloorGrid& FloorGrid::operator=(const FloorGrid& o) {
  if (this != &o) {
    height = o.height;
    width = o.width;
    rooms = o.rooms;
    relink(*this);
  }
  return *this;
}

// Any kind but "item" reads the monster lists. The total covers all the rates, so rates without a
// matching id can lead to 0: ids [5] with rates [1, 3] and a draw of 0.5 make r 2, which the sum
// of 1 does not reach.
int64_t getRandomId(const std::string& kind, const Record& floorData, Random& rng) {
  const bool item = kind == "item";
  std::vector<int> ids = intList(floorData, item ? "item_id" : "monster_id");
  std::vector<int> rates = intList(floorData, item ? "item_rate" : "monster_rate");
  double total = 0;
  for (int w : rates) total += w;
  double r = rng.random() * total;
  double sum = 0;
  for (size_t i = 0; i < ids.size() && i < rates.size(); ++i) {
    sum += rates[i];
    if (sum >= r) return ids[i];
  }
  return 0;
}

void setDropItem(RoomInfo& room, int64_t monsterId, int64_t /*level: the drop is the same at every level*/, const Record& player, Random& rng) {
  auto d = getMonsterDrop(monsterId, player);
  // A monster without a drop uses no draw. A failed roll leaves item_id as it was.
  if (d && rng.random() <= d->chance) room.item_id = d->id;
}

// Flood fill over neighbours with the same idx; gates play no part. The room is relabelled before
// the recursion, which keeps the fill from coming back to it, and equal labels return at once
// because they would recurse without end.
void connectRoom(int y, int x, int64_t label, FloorGrid& grid) {
  RoomInfo& room = grid.at(y, x);
  const int64_t old = room.idx;
  if (old == label) return;
  room.idx = label;
  for (int d = 0; d < 4; ++d) {
    int ny = y + DIR_DY[d], nx = x + DIR_DX[d];
    if (grid.inside(ny, nx) && grid.at(ny, nx).idx == old) connectRoom(ny, nx, label, grid);
  }
}

// Walks depth first through every gate that is not a wall, doors included. A distance of -1 marks
// a room not yet reached, so in a grid with loops the first path found would count, not the
// shortest.
void setDistance(int y, int x, int64_t distance, RoomInfo* parent, FloorGrid& grid) {
  RoomInfo& room = grid.at(y, x);
  if (room.distance != -1) return;
  room.distance = distance;
  room.prev_info = parent;
  for (int d = 0; d < 4; ++d) {
    int ny = y + DIR_DY[d], nx = x + DIR_DX[d];
    if (room.gates[d] != RC::GATE_TYPE_WALL && grid.inside(ny, nx)) setDistance(ny, nx, distance + 1, &room, grid);
  }
}

void openPassage(RoomInfo& room, int dir, RoomInfo& neighbour) {
  room.gates[dir] = RC::GATE_TYPE_NONE;
  // Both rooms hold their own copy of a shared gate, on opposite sides: 0 pairs with 2, and 1 with
  // 3.
  neighbour.gates[(dir + 2) % 4] = RC::GATE_TYPE_NONE;
}

// Sets the gate between a room and its parent on both sides. For a room at x 3 with its parent at
// x 2 that is side 0 of the room and side 2 of the parent. Without a parent, as in the start room,
// nothing changes and -1 is returned.
int updateGate(RoomInfo& room, int value) {
  RoomInfo* p = room.prev_info;
  if (!p) return -1;
  int side = -1;
  if (room.x > p->x) side = 0;
  else if (room.x < p->x) side = 2;
  else if (room.y > p->y) side = 1;
  else if (room.y < p->y) side = 3;
  if (side < 0) return -1;
  room.gates[side] = value;
  p->gates[(side + 2) % 4] = value;
  return side;
}

void resetMap(FloorGrid& grid) {
  for (auto& row : grid.rooms)
    for (RoomInfo& r : row) r.idx = -1;
}

// Besides returning the grid, this writes the start position into player as x and y, and clears
// last_floor when its tombstone is put on the floor.
FloorGrid resetFloor(Record& player, Random& rng, bool entrance, int64_t* dungeonLevel) {
  // Catalogue.
  const int64_t floor = getInt(player, "floor", 1);
  const FloorRules& rules = getFloorRules(floor);
  if (dungeonLevel) *dungeonLevel = getDungeonLevel(floor);
  Context ctx{rules, player, rng};
  const int h = rules.height, w = rules.width;
  thread_local Scratch s;

  // Start room.
  const int sy = int(rng.random() * h);
  const int sx = int(rng.random() * w);
  player["x"] = sx;
  player["y"] = sy;

  // Events. A due tombstone goes in front; the shuffle then leaves the last entry alone.
  Queue& eventOnly = s.eventOnly;
  eventOnly.items.assign(rules.event_only.begin(), rules.event_only.end());
  eventOnly.head = 0;
  std::vector<int>& eventAll = s.eventAll.items;
  eventAll.clear();
  s.eventAll.head = 0;
  // Two rooms are held back for the start and the exit, and one for each key token: a 4 by 5 floor
  // with one token has 20 - 2 - 1 = 17 events. A negative n simply leaves the loops below empty.
  int64_t n = int64_t(h) * w - 2 - int64_t(eventOnly.items.size());
  if (floor == getInt(player, "last_floor", 0)) {
    player["last_floor"] = 0;
    eventAll.push_back(RC::TYPE_TOMB);
    --n;
  }
  int64_t treasures = rules.item_num, monsters = rules.monster_num;
  // Treasures go in first, then monsters, then empty rooms, so a short n cuts monsters before
  // treasures. With n 17, 4 treasures and 8 monsters, 5 rooms stay empty.
  for (int64_t i = 0; i < n; ++i) {
    if (treasures > 0) {
      eventAll.push_back(RC::TYPE_TREASURE);
      --treasures;
    } else if (monsters > 0) {
      eventAll.push_back(RC::TYPE_MONSTER);
      --monsters;
    } else {
      eventAll.push_back(RC::TYPE_NONE);
    }
  }
  // Fisher-Yates from the back: entry i swaps with one of the entries 0 to i. The last round can
  // only swap entry 0 with itself but still uses a draw.
  for (int64_t i = n - 1; i >= 0; --i) {
    int64_t j = int64_t(rng.random() * double(i + 1));
    std::swap(eventAll[i], eventAll[j]);
  }

  // Grid and wall list (inner walls listed once from each side).
  FloorGrid grid(h, w);
  auto& walls = s.walls;
  walls.clear();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int d = 0; d < 4; ++d)
        if (grid.inside(y + DIR_DY[d], x + DIR_DX[d])) walls.push_back(uint32_t(y) << 16 | uint32_t(x) << 2 | uint32_t(d));
  grid.at(sy, sx).visited = true;
  auto& labels = s.labels;
  labels.resize(size_t(h) * w);
  for (size_t i = 0; i < labels.size(); ++i) labels[i] = int(i);

  // Randomised Kruskal.
  while (!walls.empty()) {
    // Every listed wall is drawn once, even when its sides are already joined: 62 draws on a 4 by
    // 5 floor. The draw selects by position, so filling the gap with the last entry would change
    // which walls come next.
    size_t k = pick(rng, walls.size());
    const uint32_t wall = walls[k];
    for (size_t i = k + 1; i < walls.size(); ++i) walls[i - 1] = walls[i];  // erase, keeping the order
    walls.pop_back();
    // Undoes the packing above: y 2, x 3, side 1 was stored as 131072 + 12 + 1 = 131085. The mask
    // leaves 14 bits for x.
    const int y = int(wall >> 16), x = int((wall >> 2) & 0x3FFF), d = int(wall & 3);
    const int ny = y + DIR_DY[d], nx = x + DIR_DX[d];
    const int old = labels[size_t(y) * w + x], label = labels[size_t(ny) * w + nx];
    // Opening a wall just between two different regions avoids loops, and going through the whole
    // list joins all regions. The second listing of an opened wall finds equal labels and does
    // nothing.
    if (old != label) {
      grid.at(y, x).gates[d] = RC::GATE_TYPE_NONE;
      grid.at(ny, nx).gates[(d + 2) % 4] = RC::GATE_TYPE_NONE;
      // A label names exactly one region, so relabelling every room that has it is the
      // region's flood fill (connectRoom).
      for (int& l : labels) l = l == old ? label : l;
    }
  }

  // Start room type.
  RoomInfo& start = grid.at(sy, sx);
  // The start gets its type before the door, key and fill passes, which take rooms still at
  // TYPE_NONE.
  if (entrance)
    start.type = getInt(player, "record_floor_clear", 0) == 0 ? RC::TYPE_FLICK_TUTORIAL : RC::TYPE_ENTRANCE;
  else
    start.type = RC::TYPE_START;

  // Distances (as setDistance gives them: the maze is a tree, so the order of the walk
  // changes nothing), then the ranking, farthest first; ties keep reading order (a stable
  // sort, done as one pass per distance).
  auto& frontier = s.frontier;
  frontier.assign(1, &start);
  start.distance = 0;
  // The list grows while it is read, so it is walked by index; push_back may move its storage. The
  // rooms themselves stay where they are.
  for (size_t i = 0; i < frontier.size(); ++i) {
    RoomInfo* r = frontier[i];
    for (int d = 0; d < 4; ++d) {
      int ny = r->y + DIR_DY[d], nx = r->x + DIR_DX[d];
      if (r->gates[d] == RC::GATE_TYPE_WALL || !grid.inside(ny, nx)) continue;
      RoomInfo& next = grid.at(ny, nx);
      if (next.distance != -1) continue;
      next.distance = r->distance + 1;
      next.prev_info = r;
      frontier.push_back(&next);
    }
  }
  // Counting sort: each distance's rooms go after those of every greater distance (a room
  // left unreached, -1, would go last).
  auto& ranking = s.ranking;
  auto& slots = s.distances;
  slots.assign(size_t(h) * w + 1, 0);  // by distance + 1
  for (auto& row : grid.rooms)
    for (RoomInfo& r : row) ++slots[size_t(r.distance + 1)];
  // Turns counts into starting places, greatest distance first. Distances 1, 0, 1, 2 in reading
  // order rank the rooms 3, 0, 2, 1. The unsigned d wraps after 0, and that is what ends the loop.
  for (size_t d = slots.size() - 1, at = 0; d < slots.size(); --d) {
    size_t count = slots[d];
    slots[d] = int(at);
    at += count;
  }
  ranking.resize(size_t(h) * w);
  for (auto& row : grid.rooms)
    for (RoomInfo& r : row) ranking[size_t(slots[size_t(r.distance + 1)]++)] = &r;
  // An odd count leaves the middle room to the near half: 15 rooms give 7.
  const size_t farHalf = size_t(std::floor(h * w * 0.5));

  // Exit and boss.
  const int64_t bossId = rules.boss_id;
  if (bossId > 0) {
    // The farthest room of a tree is a dead end, so its parent is the one way in and the boss
    // placed there has to be passed. moving() does not open GATE_TYPE_DOOR1, not even with a key.
    RoomInfo* goal = ranking[0];
    goal->type = RC::TYPE_GOAL;
    updateGate(*goal, RC::GATE_TYPE_DOOR1);
    if (RoomInfo* boss = goal->prev_info) {
      boss->type = RC::TYPE_BOSS;
      boss->monster_id = bossId;
      ctx.drop(*boss, bossId);
      // Locks the way from the boss back towards the start, so that reaching the boss takes a key.
      if (rules.boss_door) updateGate(*boss, RC::GATE_TYPE_DOOR2);
    }
  } else {
    // Picks among the farthest fifth of the rooms: on a 4 by 5 floor a draw of 0.9 gives 3.6,
    // hence rank 3.
    size_t r = size_t(rng.random() * h * w * 0.2);
    ranking[std::min(r, ranking.size() - 1)]->type = RC::TYPE_GOAL;
  }

  // Locked dead ends in the far half, then the keys in the near half.
  const int64_t doorNum = rules.door_num;
  if (doorNum > 0) {
    auto& cands = s.cands;
    cands.clear();
    for (size_t i = 0; i < farHalf && i < ranking.size(); ++i) {
      RoomInfo* r = ranking[i];
      // Three walls mean a single opening. As the start is already typed, that opening leads to
      // the parent, so one updateGate() closes the room off.
      if (r->type == RC::TYPE_NONE && std::count(r->gates.begin(), r->gates.end(), RC::GATE_TYPE_WALL) >= 3)
        cands.push_back(r);
    }
    for (int64_t doors = 0; doors < doorNum && !cands.empty(); ++doors) {
      size_t k = pick(rng, cands.size());
      RoomInfo* c = cands[k];
      updateGate(*c, RC::GATE_TYPE_DOOR2);
      // The chest behind the door comes out of the shuffled events, so the floor's number of
      // treasures stays the same. With none left, the room is locked but stays untyped for the
      // fill pass.
      auto t = std::find(eventAll.begin() + ptrdiff_t(s.eventAll.head), eventAll.end(), RC::TYPE_TREASURE);
      if (t != eventAll.end()) {
        eventAll.erase(t);
        c->type = RC::TYPE_TREASURE;
        c->item_id = drawWeighted(rules.items, rng);
      }
      cands.erase(cands.begin() + ptrdiff_t(k));
    }
    auto& nearSet = s.nearSet;
    nearSet.clear();
    // The dead ends locked above all lie in the far half, so a key placed here is not behind one
    // of those doors.
    for (size_t i = farHalf; i < ranking.size(); ++i)
      if (ranking[i]->type == RC::TYPE_NONE) nearSet.push_back(ranking[i]);
    while (!eventOnly.empty() && !nearSet.empty()) {
      size_t k = pick(rng, nearSet.size());
      RoomInfo* r = nearSet[k];
      nearSet.erase(nearSet.begin() + ptrdiff_t(k));
      ctx.keyEvent(*r, eventOnly.take());
    }
  }

  // Fill pass in reading order.
  for (auto& row : grid.rooms)
    for (RoomInfo& r : row) {
      if (r.type != RC::TYPE_NONE) continue;
      // Key tokens still waiting, because the floor has no door_num or the near half ran out, go
      // to the first free rooms. After them the shuffled events are dealt out; when both queues
      // are empty, rooms keep TYPE_NONE.
      if (!eventOnly.empty()) {
        ctx.keyEvent(r, eventOnly.take());
      } else if (!s.eventAll.empty()) {
        r.type = s.eventAll.take();
        if (r.type == RC::TYPE_TREASURE) {
          r.item_id = drawWeighted(rules.items, rng);
        } else if (r.type == RC::TYPE_MONSTER) {
          r.monster_id = drawWeighted(rules.monsters, rng);
          ctx.drop(r, r.monster_id);
        }
      }
    }
  // A finished floor carries -1 in every idx, the value that driverJsonToSaved() and
  // gridFromRecord() also use when idx is absent.
  resetMap(grid);
  return grid;
}

namespace {
// Rows of rooms as records: the saved form (with `idx`, parent as `prev_info`) or the
// driver's (parent as `prev`).
Record roomRows(const FloorGrid& grid, bool saved) {
  Record rows = Record::array();
  for (const auto& row : grid.rooms) {
    Record out = Record::array();
    for (const RoomInfo& r : row) {
      Record j = Record::object();
      if (saved) j["idx"] = r.idx;
      j["x"] = r.x;
      j["y"] = r.y;
      j["type"] = r.type;
      j["distance"] = r.distance;
      j["gates"] = Record::array({r.gates[0], r.gates[1], r.gates[2], r.gates[3]});
      // The parent is written as [x, y], the reverse of the argument order of at(), and as null
      // for a room without one.
      j[saved ? "prev_info" : "prev"] = r.prev_info ? Record::array({r.prev_info->x, r.prev_info->y}) : Record(nullptr);
      j["visited"] = r.visited;
      j["item_id"] = r.item_id;
      j["monster_id"] = r.monster_id;
      out.push_back(std::move(j));
    }
    rows.push_back(std::move(out));
  }
  return rows;
}
}  // namespace

Record gridToRecord(const FloorGrid& grid) { return roomRows(grid, true); }

// Returns nullopt at the first value that does not fit, so a caller gets a whole grid or none.
// Height and width come from the rows themselves, and every row must be as long as the first.
std::optional<FloorGrid> gridFromRecord(const Record& saved) {
  constexpr size_t kMaxSide = 64;
  if (!saved.is_array() || saved.empty() || saved.size() > kMaxSide) return std::nullopt;
  const size_t w = saved[0].is_array() ? saved[0].size() : 0;
  if (w == 0 || w > kMaxSide) return std::nullopt;
  const int h = int(saved.size());
  FloorGrid grid(h, int(w));
  // An absent or null value gives the fallback, or a failure if the key is required. Booleans are
  // turned away before asInt() sees them.
  auto readInt = [](const Record& o, const char* key, int64_t fallback, bool required) -> std::optional<int64_t> {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return required ? std::nullopt : std::optional<int64_t>(fallback);
    if (it->is_boolean()) return std::nullopt;
    return asInt(*it);
  };
  for (int y = 0; y < h; ++y) {
    const Record& row = saved[y];
    if (!row.is_array() || row.size() != w) return std::nullopt;
    for (int x = 0; x < int(w); ++x) {
      const Record& o = row[x];
      if (!o.is_object()) return std::nullopt;
      RoomInfo& r = grid.at(y, x);
      auto rx = readInt(o, "x", 0, true), ry = readInt(o, "y", 0, true);
      auto type = readInt(o, "type", 0, true), dist = readInt(o, "distance", -1, true);
      auto idx = readInt(o, "idx", -1, false);
      auto item = readInt(o, "item_id", 0, false), monster = readInt(o, "monster_id", 0, false);
      // The stored x and y must match the room's place in the rows, because relink() and the walks
      // find rooms by them.
      if (!rx || !ry || *rx != x || *ry != y || !type || *type < 0 || *type > RC::TYPE_TOMB_OPENED || !dist ||
          !idx || !item || *item < 0 || !monster || *monster < 0)
        return std::nullopt;
      r.type = int(*type);
      r.distance = *dist;
      r.idx = *idx;
      r.item_id = *item;
      r.monster_id = *monster;
      auto vis = o.find("visited");
      if (vis != o.end() && !vis->is_null()) {
        if (!vis->is_boolean()) return std::nullopt;
        r.visited = vis->get<bool>();
      }
      auto gates = o.find("gates");
      if (gates == o.end() || !gates->is_array() || gates->size() != 4) return std::nullopt;
      for (int d = 0; d < 4; ++d) {
        auto g = asInt((*gates)[d]);
        if (!g || (*gates)[d].is_boolean() || *g < RC::GATE_TYPE_WALL || *g > RC::GATE_TYPE_DOOR2) return std::nullopt;
        r.gates[d] = int(*g);
      }
      auto prev = o.find("prev_info");
      if (prev != o.end() && !prev->is_null()) {
        if (!prev->is_array() || prev->size() != 2) return std::nullopt;
        auto px = asInt((*prev)[0]), py = asInt((*prev)[1]);
        // The parent must be exactly one step away, which also rules out a room being its own
        // parent. The distance is taken on the full 64-bit values, so a number that the cast to
        // int has shortened does not pass.
        if (!px || !py || !grid.inside(int(*py), int(*px)) || std::abs(*px - x) + std::abs(*py - y) != 1)
          return std::nullopt;
        // The grid has its full size from the start, so this pointer can refer to a room that has
        // not been read yet.
        r.prev_info = &grid.at(int(*py), int(*px));
      }
    }
  }
  // Gates must agree on both sides and never lead out of the grid.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < int(w); ++x)
      for (int d = 0; d < 4; ++d) {
        // This needs a pass of its own, since a room's right and lower neighbours are read after
        // it. A GATE_TYPE_DOOR2 on side 2 must meet the same value on side 0 of the next room.
        int ny = y + DIR_DY[d], nx = x + DIR_DX[d];
        int g = grid.at(y, x).gates[d];
        if (!grid.inside(ny, nx)) {
          if (g != RC::GATE_TYPE_WALL) return std::nullopt;
        } else if (grid.at(ny, nx).gates[(d + 2) % 4] != g) {
          return std::nullopt;
        }
      }
  return grid;
}

Record driverJsonToSaved(const Record& j) {
  // Input without a `rooms` array is returned as it is, so rows already in the saved form pass
  // through.
  if (!j.is_object() || !j.contains("rooms") || !j["rooms"].is_array()) return j;
  Record rows = j["rooms"];
  for (auto& row : rows) {
    // Rows and rooms of the wrong shape are left in place for gridFromRecord() to refuse.
    if (!row.is_array()) continue;
    for (auto& room : row) {
      if (!room.is_object()) continue;
      if (room.contains("prev")) {
        room["prev_info"] = room["prev"];
        room.erase("prev");
      }
      if (!room.contains("idx")) room["idx"] = -1;
    }
  }
  return rows;
}

// The rooms go out without idx. For a floor from resetFloor() nothing is lost, as
// driverJsonToSaved() puts back the same -1.
Record gridToDriverJson(const FloorGrid& grid) {
  Record j = Record::object();
  j["height"] = grid.height;
  j["width"] = grid.width;
  j["rooms"] = roomRows(grid, false);
  return j;
}

}  // namespace sc
