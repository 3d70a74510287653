#pragma once
#include <map>
#include <memory>
#include <string>

#include "dungeon/FloorGen.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace sc {

class Clip;

// The map in the top-right corner: the rooms visited on this floor, the passages seen from
// them, and where the player stands. It stays anchored at the top right and grows to the left
// and downwards as rooms are found.
class Minimap : public Node, public RoomConstants {
 public:
  static constexpr double CELL = 42, MAP_RIGHT = 320, MAP_TOP = -444;

  Minimap();
  // Rebuilds the map from the grid, the marker on the player's room (px, py).
  void resetMap(const FloorGrid& grid, int px, int py);
  // The room's cell shows this frame: the room type + 1 for what it holds, 1 under the marker.
  void showCell(const RoomInfo& room, int frame);
  // The player steps into `entered`: a new room fades in with the passages that lead on from
  // it, the map slides to keep its anchor, the marker follows. Over `sec` seconds.
  void reveal(FloorGrid& grid, RoomInfo& entered, double sec);
  // The piece between the room and its neighbour in direction `dir` shows the passage's value.
  void showGate(const FloorGrid& grid, const RoomInfo& room, int dir);
  // Where the map belongs for what it shows now.
  Point anchor(const FloorGrid& grid) const;

  static std::string cellName(int x, int y) { return "Cell" + std::to_string(x) + "_" + std::to_string(y); }
  // The piece on a room's east or south side.
  static std::string gateName(bool south, int x, int y) {
    return std::string(south ? "GateS" : "GateE") + std::to_string(x) + "_" + std::to_string(y);
  }

 private:
  std::shared_ptr<Clip> cellAt(int cx, int cy);
  // The piece for the room's side `dir`, made if needed; null outside the grid.
  std::shared_ptr<Clip> gateAt(const FloorGrid& grid, const RoomInfo& room, int dir);
  void placeMarker(int cx, int cy);
  std::map<std::string, std::shared_ptr<Clip>> pieces_;
  NodePtr marker_;
  Anim anim_;
};

}  // namespace sc
