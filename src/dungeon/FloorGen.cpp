#include "dungeon/FloorGen.h"

#include <algorithm>
#include <cmath>

#include "model/Constants.h"
#include "rules/Monsters.h"

namespace sc {
namespace {

using C = RoomConstants;

void relink(FloorGrid& g) {
  for (auto& row : g.rooms)
    for (RoomInfo& r : row)
      if (r.prev_info) r.prev_info = &g.rooms[r.prev_info->y][r.prev_info->x];
}

size_t pick(Random& rng, size_t size) {
  size_t k = static_cast<size_t>(std::floor(rng.random() * double(size)));
  return std::min(k, size - 1);
}

void placeKeyEvent(RoomInfo& room, int token, const Record& data, Random& rng) {
  if (token == C::TYPE_KEY_TREASURE) {
    room.type = C::TYPE_TREASURE;
    room.item_id = GameConstants::KEY_ID;
  } else if (token == C::TYPE_KEY_MONSTER) {
    room.type = C::TYPE_MONSTER;
    room.item_id = GameConstants::KEY_ID;
    room.monster_id = getRandomId("monster", data, rng);
  }
}

std::vector<int> intList(const Record& data, const char* key) {
  std::vector<int> out;
  auto it = data.find(key);
  if (it == data.end() || !it->is_array()) return out;
  for (const Record& v : *it) out.push_back(int(asInt(v).value_or(0)));
  return out;
}

}  // namespace

FloorGrid::FloorGrid(int h, int w) : height(h), width(w), rooms(h, std::vector<RoomInfo>(w)) {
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

void setDropItem(RoomInfo& room, int64_t monsterId, int64_t level, const Record& player, Random& rng) {
  MonsterInfo m = getMonsterInfo(monsterId, level, player);
  if (m.item && rng.random() <= m.item->chance) room.item_id = m.item->id;
}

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

void setDistance(int y, int x, int64_t distance, RoomInfo* parent, FloorGrid& grid) {
  RoomInfo& room = grid.at(y, x);
  if (room.distance != -1) return;
  room.distance = distance;
  room.prev_info = parent;
  for (int d = 0; d < 4; ++d) {
    int ny = y + DIR_DY[d], nx = x + DIR_DX[d];
    if (room.gates[d] != C::GATE_TYPE_WALL && grid.inside(ny, nx)) setDistance(ny, nx, distance + 1, &room, grid);
  }
}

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

FloorGrid resetFloor(Record& player, Random& rng, bool entrance, int64_t* dungeonLevel) {
  // Catalogue.
  const int64_t floor = getInt(player, "floor", 1);
  int64_t level = 1;
  Record data = getDungeonData(floor, &level);
  if (dungeonLevel) *dungeonLevel = level;
  const int h = int(getInt(data, "height", 4)), w = int(getInt(data, "width", 4));

  // Start room.
  const int sy = int(std::floor(rng.random() * h));
  const int sx = int(std::floor(rng.random() * w));
  player["x"] = sx;
  player["y"] = sy;

  // Events. A due tombstone goes in front; the shuffle then leaves the last entry alone.
  std::vector<int> eventOnly = intList(data, "event_only");
  std::vector<int> eventAll;
  int64_t n = int64_t(h) * w - 2 - int64_t(eventOnly.size());
  if (floor == getInt(player, "last_floor", 0)) {
    player["last_floor"] = 0;
    eventAll.push_back(C::TYPE_TOMB);
    --n;
  }
  int64_t treasures = getInt(data, "item_num", 0), monsters = getInt(data, "monster_num", 0);
  for (int64_t i = 0; i < n; ++i) {
    if (treasures > 0) {
      eventAll.push_back(C::TYPE_TREASURE);
      --treasures;
    } else if (monsters > 0) {
      eventAll.push_back(C::TYPE_MONSTER);
      --monsters;
    } else {
      eventAll.push_back(C::TYPE_NONE);
    }
  }
  for (int64_t i = n - 1; i >= 0; --i) {
    int64_t j = int64_t(std::floor(rng.random() * double(i + 1)));
    std::swap(eventAll[i], eventAll[j]);
  }

  // Grid and wall list (inner walls listed once from each side).
  FloorGrid grid(h, w);
  std::vector<std::array<int, 3>> walls;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int d = 0; d < 4; ++d)
        if (grid.inside(y + DIR_DY[d], x + DIR_DX[d])) walls.push_back({y, x, d});
  grid.at(sy, sx).visited = true;

  // Randomised Kruskal.
  while (!walls.empty()) {
    size_t k = pick(rng, walls.size());
    auto [y, x, d] = walls[k];
    walls.erase(walls.begin() + ptrdiff_t(k));
    RoomInfo& a = grid.at(y, x);
    RoomInfo& b = grid.at(y + DIR_DY[d], x + DIR_DX[d]);
    if (a.idx != b.idx) {
      a.gates[d] = C::GATE_TYPE_NONE;
      b.gates[(d + 2) % 4] = C::GATE_TYPE_NONE;
      connectRoom(y, x, b.idx, grid);
    }
  }

  // Start room type.
  RoomInfo& start = grid.at(sy, sx);
  if (entrance)
    start.type = getInt(player, "record_floor_clear", 0) == 0 ? C::TYPE_FLICK_TUTORIAL : C::TYPE_ENTRANCE;
  else
    start.type = C::TYPE_START;

  // Distances and ranking, farthest first; ties keep reading order.
  setDistance(sy, sx, 0, nullptr, grid);
  std::vector<RoomInfo*> ranking;
  for (auto& row : grid.rooms)
    for (RoomInfo& r : row) ranking.push_back(&r);
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const RoomInfo* a, const RoomInfo* b) { return a->distance > b->distance; });
  const size_t farHalf = size_t(std::floor(h * w * 0.5));

  // Exit and boss.
  const int64_t bossId = getInt(data, "boss_id", 0);
  if (bossId > 0) {
    RoomInfo* goal = ranking[0];
    goal->type = C::TYPE_GOAL;
    updateGate(*goal, C::GATE_TYPE_DOOR1);
    if (RoomInfo* boss = goal->prev_info) {
      boss->type = C::TYPE_BOSS;
      boss->monster_id = bossId;
      setDropItem(*boss, bossId, level, player, rng);
      if (getBool(data, "boss_door")) updateGate(*boss, C::GATE_TYPE_DOOR2);
    }
  } else {
    size_t r = size_t(std::floor(rng.random() * h * w * 0.2));
    ranking[std::min(r, ranking.size() - 1)]->type = C::TYPE_GOAL;
  }

  // Locked dead ends in the far half, then the keys in the near half.
  const int64_t doorNum = getInt(data, "door_num", 0);
  if (doorNum > 0) {
    std::vector<RoomInfo*> cands;
    for (size_t i = 0; i < farHalf && i < ranking.size(); ++i) {
      RoomInfo* r = ranking[i];
      if (r->type == C::TYPE_NONE && std::count(r->gates.begin(), r->gates.end(), C::GATE_TYPE_WALL) >= 3)
        cands.push_back(r);
    }
    for (int64_t doors = 0; doors < doorNum && !cands.empty(); ++doors) {
      size_t k = pick(rng, cands.size());
      RoomInfo* c = cands[k];
      updateGate(*c, C::GATE_TYPE_DOOR2);
      auto t = std::find(eventAll.begin(), eventAll.end(), C::TYPE_TREASURE);
      if (t != eventAll.end()) {
        eventAll.erase(t);
        c->type = C::TYPE_TREASURE;
        c->item_id = getRandomId("item", data, rng);
      }
      cands.erase(cands.begin() + ptrdiff_t(k));
    }
    std::vector<RoomInfo*> nearSet;
    for (size_t i = farHalf; i < ranking.size(); ++i)
      if (ranking[i]->type == C::TYPE_NONE) nearSet.push_back(ranking[i]);
    while (!eventOnly.empty() && !nearSet.empty()) {
      size_t k = pick(rng, nearSet.size());
      RoomInfo* r = nearSet[k];
      nearSet.erase(nearSet.begin() + ptrdiff_t(k));
      int token = eventOnly.front();
      eventOnly.erase(eventOnly.begin());
      placeKeyEvent(*r, token, data, rng);
    }
  }

  // Fill pass in reading order.
  for (auto& row : grid.rooms)
    for (RoomInfo& r : row) {
      if (r.type != C::TYPE_NONE) continue;
      if (!eventOnly.empty()) {
        int token = eventOnly.front();
        eventOnly.erase(eventOnly.begin());
        placeKeyEvent(r, token, data, rng);
      } else if (!eventAll.empty()) {
        r.type = eventAll.front();
        eventAll.erase(eventAll.begin());
        if (r.type == C::TYPE_TREASURE) {
          r.item_id = getRandomId("item", data, rng);
        } else if (r.type == C::TYPE_MONSTER) {
          r.monster_id = getRandomId("monster", data, rng);
          setDropItem(r, r.monster_id, level, player, rng);
        }
      }
    }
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

std::optional<FloorGrid> gridFromRecord(const Record& saved) {
  constexpr size_t kMaxSide = 64;
  if (!saved.is_array() || saved.empty() || saved.size() > kMaxSide) return std::nullopt;
  const size_t w = saved[0].is_array() ? saved[0].size() : 0;
  if (w == 0 || w > kMaxSide) return std::nullopt;
  const int h = int(saved.size());
  FloorGrid grid(h, int(w));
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
      if (!rx || !ry || *rx != x || *ry != y || !type || *type < 0 || *type > C::TYPE_TOMB_OPENED || !dist ||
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
        if (!g || (*gates)[d].is_boolean() || *g < C::GATE_TYPE_WALL || *g > C::GATE_TYPE_DOOR2) return std::nullopt;
        r.gates[d] = int(*g);
      }
      auto prev = o.find("prev_info");
      if (prev != o.end() && !prev->is_null()) {
        if (!prev->is_array() || prev->size() != 2) return std::nullopt;
        auto px = asInt((*prev)[0]), py = asInt((*prev)[1]);
        if (!px || !py || !grid.inside(int(*py), int(*px)) || std::abs(*px - x) + std::abs(*py - y) != 1)
          return std::nullopt;
        r.prev_info = &grid.at(int(*py), int(*px));
      }
    }
  }
  // Gates must agree on both sides and never lead out of the grid.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < int(w); ++x)
      for (int d = 0; d < 4; ++d) {
        int ny = y + DIR_DY[d], nx = x + DIR_DX[d];
        int g = grid.at(y, x).gates[d];
        if (!grid.inside(ny, nx)) {
          if (g != C::GATE_TYPE_WALL) return std::nullopt;
        } else if (grid.at(ny, nx).gates[(d + 2) % 4] != g) {
          return std::nullopt;
        }
      }
  return grid;
}

Record driverJsonToSaved(const Record& j) {
  if (!j.is_object() || !j.contains("rooms") || !j["rooms"].is_array()) return j;
  Record rows = j["rooms"];
  for (auto& row : rows) {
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

Record gridToDriverJson(const FloorGrid& grid) {
  Record j = Record::object();
  j["height"] = grid.height;
  j["width"] = grid.width;
  j["rooms"] = roomRows(grid, false);
  return j;
}

}  // namespace sc
