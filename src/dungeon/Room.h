#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "dungeon/FloorGen.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "rules/Floors.h"
#include "ui/Roles.h"

namespace sc {

class Monster;
class Treasure;
class Twinkle;

// One room as the player sees it: walls, the four doorways and their doors, and what the
// room holds. It takes no pointer input; the dungeon asks it about taps (`isClicked`).
class Room : public Node, public RoomConstants {
 public:
  static constexpr int MAX_COINS = 30;
  static constexpr double SPARKLE_AREA = 240, SPARKLE_RISE = 80;

  Room(Sounds& sounds, Pictures& pictures, Random& cosmetic, std::string nodeName);

  // Shows the room. `chestCallback` runs when the room's chest has opened.
  void init(RoomInfo& info, Callback chestCallback = nullptr);
  void resetDoor(int dir);
  // The door of that side slides up out of sight (1.4 s); the gate itself is the caller's.
  void openDoor(int dir, Callback callback);
  // A point in the coordinates of the view's parent; a hit on a closed chest opens it.
  bool isClicked(double px, double py);
  // Whether isClicked would open the chest there; and the chest's middle, where a key opens
  // it, while a closed chest stands in the room.
  bool chestAt(double px, double py) const;
  std::optional<Point> closedChest() const;
  void circleOn(Callback callback, bool orange = false);
  void circleOff();
  // At most 30 falling coins and sacks standing for the amount; the first carries the
  // callback, which runs when it reaches the coin counter.
  void dropCoins(uint64_t amount, Callback callback = nullptr);
  void dropTreasure(Callback callback = nullptr);
  void openTomb(Callback callback);
  // Back at its place, full size, opaque, untinted.
  void home();
  // Everything that moves by itself stops (the screen is put away).
  void rest();

  RoomInfo* info() const { return info_; }
  std::shared_ptr<Monster> monster;
  std::shared_ptr<Treasure> treasure;

  // What a coin shower looks like: one entry per figure, in dropping order.
  struct CoinFigure {
    int type;      // Coin::TYPE_COIN or Coin::TYPE_SACK
    double scale;  // the figure's scale
    double y;      // below the first figure
  };
  static std::vector<CoinFigure> coinFigures(uint64_t amount);

  const std::shared_ptr<Twinkle>& twinkle() const { return twinkle_; }
  const NodePtr& circle() const { return circle_; }
  const NodePtr& tomb() const { return tomb_; }

 protected:

 private:
  void addContent(const NodePtr& n);
  void play(TweenPtr t);
  void flicker();
  Sounds& sounds_;
  Pictures& pictures_;
  Random& cosmetic_;
  RoomInfo* info_ = nullptr;
  std::array<NodePtr, 4> gates_;
  std::array<std::shared_ptr<class Clip>, 4> doors_;
  std::array<NodePtr, 2> torches_;
  NodePtr tomb_, circle_, circleMain_, hint_;
  std::shared_ptr<Twinkle> twinkle_;
  std::vector<NodePtr> content_;
  Anim anim_, flicker_;
};

}  // namespace sc
