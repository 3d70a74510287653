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

// The four sides of a room; the numbers are the order a room's gates are saved in.
enum class Dir : int { West = 0, North = 1, East = 2, South = 3 };
inline constexpr std::array<Dir, 4> DIRS{Dir::West, Dir::North, Dir::East, Dir::South};
constexpr Dir opposite(Dir d) { return static_cast<Dir>((static_cast<int>(d) + 2) % 4); }
// The step to the neighbour on that side.
constexpr int dxOf(Dir d) { return d == Dir::West ? -1 : d == Dir::East ? 1 : 0; }
constexpr int dyOf(Dir d) { return d == Dir::North ? -1 : d == Dir::South ? 1 : 0; }

// A room's gates, one a side.
struct Gates : std::array<GateType, 4> {
  GateType& operator[](Dir d) { return std::array<GateType, 4>::operator[](static_cast<size_t>(d)); }
  const GateType& operator[](Dir d) const { return std::array<GateType, 4>::operator[](static_cast<size_t>(d)); }
};

// One room of a floor grid.
struct RoomInfo : RoomConstants {
  int64_t idx = 0;  // region label while the maze is built, -1 afterwards
  RoomType type = TYPE_NONE;
  int64_t distance = -1;
  int x = 0, y = 0;
  Gates gates{GATE_TYPE_WALL, GATE_TYPE_WALL, GATE_TYPE_WALL, GATE_TYPE_WALL};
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

// Weighted draw from the floor's "item" or "monster" list; 0 for an empty list.
int64_t getRandomId(const std::string& kind, const Record& floorData, Random& rng);

// Rolls once whether the room's monster (made at `level`) carries its item.
void setDropItem(RoomInfo& room, int64_t monsterId, int64_t level, const Player& player, Random& rng);

// Relabels the region of room (y, x) with `label`.
void connectRoom(int y, int x, int64_t label, FloorGrid& grid);

// Fills distance and prev_info of every room reachable from (y, x) through non-wall gates.
void setDistance(int y, int x, int64_t distance, RoomInfo* parent, FloorGrid& grid);

// Sets the passage between the room and its parent, on both sides. Returns the room's side
// that was changed (for the minimap), none for a room without a parent.
std::optional<Dir> updateGate(RoomInfo& room, GateType value);

// Opens the passage from `room` on side `dir` to its neighbour there, from both sides.
void openPassage(RoomInfo& room, Dir dir, RoomInfo& neighbour);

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
