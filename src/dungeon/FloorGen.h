// A floor's grid of rooms and the generator that lays it out from the floor catalogue and a
// seed.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Player.h"
#include "model/Record.h"
#include "platform/Random.h"
#include "rules/Floors.h"

namespace sc {

// One room of a floor grid. Directions index `gates`: 0 west, 1 north, 2 east, 3 south.
struct RoomInfo : RoomConstants {
  int64_t idx = 0;  // region label while the maze is built, -1 afterwards
  RoomType type = TYPE_NONE;
  int64_t distance = -1;
  int x = 0, y = 0;
  std::array<GateType, 4> gates{GATE_TYPE_WALL, GATE_TYPE_WALL, GATE_TYPE_WALL, GATE_TYPE_WALL};
  RoomInfo* prev_info = nullptr;  // one step closer to the start room; none for the start
  bool visited = false;
  int64_t item_id = 0;
  int64_t monster_id = 0;
};

// The floor grid, rooms[y][x]. Copies re-point every prev_info into the copy.
struct FloorGrid {
  int height = 0;
  int width = 0;
  std::vector<std::vector<RoomInfo>> rooms;

  FloorGrid() = default;
  FloorGrid(int h, int w);
  FloorGrid(const FloorGrid& o);
  FloorGrid& operator=(const FloorGrid& o);
  FloorGrid(FloorGrid&&) noexcept = default;
  FloorGrid& operator=(FloorGrid&&) noexcept = default;

  bool inside(int y, int x) const { return y >= 0 && y < height && x >= 0 && x < width; }
  RoomInfo& at(int y, int x) { return rooms[y][x]; }
  const RoomInfo& at(int y, int x) const { return rooms[y][x]; }
};

constexpr int DIR_DX[4] = {-1, 0, 1, 0};
constexpr int DIR_DY[4] = {0, -1, 0, 1};

// Weighted draw from the floor's "item" or "monster" list; 0 for an empty list.
int64_t getRandomId(const std::string& kind, const Record& floorData, Random& rng);

// Rolls once whether the room's monster (made at `level`) carries its item.
void setDropItem(RoomInfo& room, int64_t monsterId, int64_t level, const Player& player, Random& rng);

// Relabels the region of room (y, x) with `label`.
void connectRoom(int y, int x, int64_t label, FloorGrid& grid);

// Fills distance and prev_info of every room reachable from (y, x) through non-wall gates.
void setDistance(int y, int x, int64_t distance, RoomInfo* parent, FloorGrid& grid);

// Sets the passage between the room and its parent, on both sides. Returns the room's side
// that was changed (for the minimap), or -1 for a room without a parent.
int updateGate(RoomInfo& room, GateType value);

// Opens the passage from `room` on side `dir` to its neighbour there, from both sides.
void openPassage(RoomInfo& room, int dir, RoomInfo& neighbour);

// Minimap bookkeeping that belongs to the grid: labels are no longer needed.
void resetMap(FloorGrid& grid);

// Builds the floor for the record's `floor`: writes `x`, `y` (the start room), may clear
// `last_floor`; every random draw comes from `rng` in a fixed order.
FloorGrid resetFloor(Player& player, Random& rng, bool entrance = false, int64_t* dungeonLevel = nullptr);

// Saved form under "room_info": a list of rows of rooms, prev_info as [x, y] or null.
Record gridToRecord(const FloorGrid& grid);
// Rebuilds a saved grid; nullopt when the record is not a well-formed grid.
std::optional<FloorGrid> gridFromRecord(const Record& saved);

// {"height","width","rooms":[[{"x","y","type","distance","gates","prev","visited",
// "item_id","monster_id"}, ...], ...]}
Record gridToDriverJson(const FloorGrid& grid);
// The driver's form turned into the saved form, field by field and without any checking (a
// hand-made save may be wrong on purpose); a value not shaped like a grid comes back as is.
Record driverJsonToSaved(const Record& j);

}  // namespace sc
