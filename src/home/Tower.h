#pragma once
// The player's tower on the home screen: its floor tiles on the tower area, built up to what
// the record says, the flag on the restored tower, and the rules of tiles and their heights.
#include <functional>
#include <memory>
#include <vector>

#include "model/Constants.h"
#include "model/Record.h"
#include "platform/Connection.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace sc {

class Tower : public GameConstants {
 public:
  // `base` is the tower area (Base, with Ground, Dark and Circle); a tap on tile i calls
  // `tapped(i)`.
  Tower(NodePtr base, std::function<void(int)> tapped);

  // The rules of the tower, by tile index and size.
  static int tileKind(int index);
  static double tileY(int index);
  static int tileCount(int64_t floorMax);
  static long long floorPrice(int64_t floorMax);

  // The tower as the record has it; a return home finds it already standing.
  void sync(const Record& player);
  // A new tile on top, below the darkening and the portal.
  std::shared_ptr<Clip> makeFloor(int index);
  int builtTiles() const { return int(tiles_.size()); }
  const std::vector<std::shared_ptr<Clip>>& tiles() const { return tiles_; }
  // The flag on the top tile (null without tiles).
  NodePtr makeFlagOnTop();
  // The tower area at `scale` with tile `tile` at `screenY` on the screen.
  Props zoom(double scale, int tile, double screenY) const;
  // Full size and in place, without the darkening or the portal, as the idle view shows it.
  void rest();
  // The taps of the tiles go (the screen leaves the display tree).
  void release() { tileTaps_.clear(); }

  const NodePtr& base() const { return base_; }
  const NodePtr& dark() const { return dark_; }
  const NodePtr& circle() const { return circle_; }

 private:
  NodePtr base_, dark_, circle_, flag_;
  std::function<void(int)> tapped_;
  std::vector<std::shared_ptr<Clip>> tiles_;
  std::vector<Connection> tileTaps_;  // one for each tile, in the order of tiles_
};

}  // namespace sc
