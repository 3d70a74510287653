/*
 * Builds the map from cell and passage pieces, each made on first request and kept in pieces_
 * under its name, so later requests get the same clip. A full rebuild empties that store and
 * refills it from the grid's visited flags; after that, stepping into a new room sets its flag and
 * adds its pieces. Both paths then place the map from the flags and the drawn bounds, so flags and
 * pieces must be up to date by that point.
 */
#include "dungeon/Minimap.h"

#include <algorithm>

#include "art/MinimapArt.h"
#include "platform/Clock.h"

namespace sc {

namespace art_d = art::dungeon;

Minimap::Minimap() : Node("Map") {
  mouseEnabled = mouseChildren = false;
  marker_ = addChild(art_d::buildMapMarker());
}

std::shared_ptr<Clip> Minimap::cellAt(int cx, int cy) {
  const std::string key = cellName(cx, cy);
  auto it = pieces_.find(key);
  if (it != pieces_.end()) return it->second;
  auto c = std::static_pointer_cast<Clip>(art_d::buildMapCell(key));
  c->setPos(CELL * cx, CELL * cy);
  addChildAt(c, 0);  // cells lie under the gate pieces and the marker
  pieces_[key] = c;
  return c;
}

std::shared_ptr<Clip> Minimap::gateAt(const FloorGrid& grid, const RoomInfo& room, int dir) {
  const int nx = room.x + DIR_DX[dir], ny = room.y + DIR_DY[dir];
  if (!grid.inside(ny, nx)) return nullptr;
  // West and north pieces are the neighbour's east and south ones.
  const bool south = dir == 1 || dir == 3;
  // Both rooms beside a passage thus reach the same piece: the west side of room (2, 3) and the
  // east side of room (1, 3) both give GateE1_3.
  const int ox = dir == 0 ? nx : room.x, oy = dir == 1 ? ny : room.y;
  const std::string key = gateName(south, ox, oy);
  auto it = pieces_.find(key);
  if (it != pieces_.end()) return it->second;
  auto g = std::static_pointer_cast<Clip>(art_d::buildMapGate(key, south));
  // Centred on the shared edge: GateS2_2 goes to x = 84 + 21 = 105, y = 42 * 3 = 126.
  if (south) g->setPos(CELL * ox + CELL / 2, CELL * (oy + 1));
  else g->setPos(CELL * (ox + 1), CELL * oy + CELL / 2);
  addChildBelow(g, marker_.get());
  pieces_[key] = g;
  return g;
}

void Minimap::placeMarker(int cx, int cy) { marker_->setPos(CELL * cx, CELL * cy); }

Point Minimap::anchor(const FloorGrid& grid) const {
  double minX = 1e9, minY = 1e9;
  for (const auto& row : grid.rooms)
    for (const RoomInfo& r : row)
      if (r.visited) {
        minX = std::min(minX, CELL * r.x);
        minY = std::min(minY, CELL * r.y);
      }
  // Still at the start value of 1e9, so no visited room lowered it.
  if (minX > 1e8) {
    // Nothing visited (a hand-made save): anchor on what is drawn.
    auto b = bounds();
    minX = b ? b->x : 0;
    minY = b ? b->y : 0;
  }
  auto b = bounds();
  const double width = b ? b->w : 0;
  // Subtracting minX puts the leftmost visited column, not column 0, at the map's left end: with
  // column 2 leftmost (84) and a width of 126, x is 320 - 84 - 126 = 110.
  return {MAP_RIGHT - minX - width, MAP_TOP - minY};
}

void Minimap::resetMap(const FloorGrid& grid, int px, int py) {
  // A slide still running would go on moving the map and marker after they are placed below.
  anim_.stop();
  for (auto& [key, piece] : pieces_) piece->removeFromParent();
  pieces_.clear();
  for (const auto& row : grid.rooms)
    for (const RoomInfo& r : row) {
      const bool here = r.x == px && r.y == py;
      if (!r.visited && !here) continue;
      auto c = cellAt(r.x, r.y);
      c->gotoFrame(here ? 1 : r.type + 1);
    }
  for (const auto& row : grid.rooms)
    for (const RoomInfo& r : row)
      for (int d : {2, 3}) {
        // Looking only east and south meets each passage once, from its west or north room.
        const int nx = r.x + DIR_DX[d], ny = r.y + DIR_DY[d];
        if (!grid.inside(ny, nx) || r.gates[d] == GATE_TYPE_WALL) continue;
        // One known end is enough, so a passage out of a visited room shows before the room behind
        // it does.
        const bool seen = r.visited || grid.at(ny, nx).visited || (r.x == px && r.y == py) || (nx == px && ny == py);
        if (!seen) continue;
        if (auto g = gateAt(grid, r, d)) g->gotoFrame(r.gates[d]);
      }
  placeMarker(px, py);
  marker_->alpha = 1;
  Point p = anchor(grid);
  setPos(p.x, p.y);
}

void Minimap::showCell(const RoomInfo& room, int frame) {
  auto it = pieces_.find(cellName(room.x, room.y));
  if (it != pieces_.end()) it->second->gotoFrame(frame);
}

// Unlike showCell, this makes the piece if it is not on the map yet.
void Minimap::showGate(const FloorGrid& grid, const RoomInfo& room, int dir) {
  if (room.gates[dir] == GATE_TYPE_WALL) return;
  if (auto g = gateAt(grid, room, dir)) g->gotoFrame(room.gates[dir]);
}

void Minimap::reveal(FloorGrid& grid, RoomInfo& entered, double sec) {
  anim_.stop();
  // The stopped animation may have left pieces half faded in.
  for (auto& [key, piece] : pieces_) piece->alpha = 1;
  std::vector<TweenPtr> parts;
  if (!entered.visited) {
    // anchor() reads this flag from the grid, so `entered` has to be a room of `grid` itself, not
    // a copy.
    entered.visited = true;
    auto c = cellAt(entered.x, entered.y);
    c->gotoFrame(entered.type + 1);
    c->alpha = 0;
    parts.push_back(tween::fromTo(c, sec, Props().setAlpha(0), Props().setAlpha(1)));
    for (int d = 0; d < 4; ++d) {
      const int nx = entered.x + DIR_DX[d], ny = entered.y + DIR_DY[d];
      // Passages to visited neighbours are left as they are, so they do not fade in again.
      if (entered.gates[d] == GATE_TYPE_WALL || !grid.inside(ny, nx) || grid.at(ny, nx).visited) continue;
      if (auto g = gateAt(grid, entered, d)) {
        g->gotoFrame(entered.gates[d]);
        g->alpha = 0;
        parts.push_back(tween::fromTo(g, sec, Props().setAlpha(0), Props().setAlpha(1)));
      }
    }
  }
  Point p = anchor(grid);
  parts.push_back(tween::to(shared_from_this(), sec, Props().setPos(p.x, p.y), ease::quadOut));
  parts.push_back(tween::to(marker_, sec, Props().setPos(CELL * entered.x, CELL * entered.y), ease::quadOut));
  run(anim_, tween::parallel(parts));
}

}  // namespace sc
