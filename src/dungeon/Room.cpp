/*
 * Shows one dungeon room from parts built once in the constructor and set up again by each init.
 * init clears what the last room left behind, sets the doors from the RoomInfo gates, then uses
 * its type to pick the circle, tomb, monster, chest or hint. The caller's RoomInfo is kept by
 * address, so it must outlive its use here, and resetDoor and the chest tests do nothing useful
 * until init has set it. Door, circle and tomb sequences share the anim_ slot, while the torches
 * loop in flicker_.
 */
#include "dungeon/Room.h"

#include <algorithm>
#include <cmath>

#include "art/PropsArt.h"
#include "art/RoomArt.h"
#include "widgets/Coin.h"
#include "widgets/Monster.h"
#include "widgets/Treasure.h"
#include "widgets/Twinkle.h"

namespace sc {

namespace art_d = art::dungeon;

namespace {
constexpr double STAND = art_d::STAND;
constexpr double CIRCLE_SPARKLE_Y = STAND - 40;  // sparkles over an unlit circle
constexpr double TOMB_SPARKLE_Y = STAND - 120;
const ColorTransform ORANGE{1, 0.2, 0, 1, 255, 0, 0, 0};
// darkened(1) leaves colours unchanged, which makes it the starting tint in openTomb. Both
// openTomb and init use 0.4 for an opened tomb, so the two must stay equal.
ColorTransform darkened(double k) { return ColorTransform{k, k, k, 1, 0, 0, 0, 0}; }
}  // namespace

Room::Room(Sounds& sounds, Pictures& pictures, Random& cosmetic, std::string nodeName)
    : Node(std::move(nodeName)), sounds_(sounds), pictures_(pictures), cosmetic_(cosmetic) {
  mouseEnabled = mouseChildren = false;
  addChild(art_d::buildRoomBase());
  // The far doorway first, then the side ones, then the near one.
  for (int d : {1, 0, 2, 3}) {
    auto g = art_d::buildGate(d);
    // The arrays are indexed by direction, while the order of the addChild calls decides which
    // doorway is drawn over which.
    gates_[d] = g;
    doors_[d] = std::static_pointer_cast<Clip>(g->find("Door/Main"));
    addChild(g);
  }
  for (int i = 0; i < 2; ++i) torches_[i] = addChild(art_d::buildTorchGlow(i));
  circle_ = addChild(art_d::buildCircle());
  circle_->y = STAND;
  // Main is handled apart from the rest of the circle, so that a goal room can show the circle
  // unlit.
  circleMain_ = circle_->child("Main");
  tomb_ = addChild(art_d::buildTomb());
  tomb_->y = STAND;
  tomb_->setScale(1.3);  // as tall as a chest standing in the same place
  // Added last because addContent uses it as the upper limit for whatever a room holds.
  twinkle_ = std::make_shared<Twinkle>(cosmetic);
  addChild(twinkle_);
  for (auto& n : {circle_, tomb_, NodePtr(twinkle_)}) n->visible = false;
  home();
}

void Room::home() {
  setPos(0, art_d::ROOM_Y);
  setScale(1);
  alpha = 1;
  rotation = 0;
  color = ColorTransform{};
}

void Room::flicker() {
  // Two flames that never beat in step.
  const double a[2] = {0.13, 0.17}, b[2] = {0.19, 0.11};
  std::vector<TweenPtr> loops;
  // Each torch runs its own cycle: 0.13 + 0.19 + 0.17 = 0.49 s for the first and 0.17 + 0.11 +
  // 0.13 = 0.41 s for the second, so they line up again only after about 20 s.
  for (int i = 0; i < 2; ++i)
    loops.push_back(tween::loop(tween::serial(
        {tween::to(torches_[i], a[i], Props().setAlpha(0.55).setScaleX(0.94).setScaleY(0.9), ease::quadInOut),
         tween::to(torches_[i], b[i], Props().setAlpha(0.9).setScaleX(1.04).setScaleY(1.08), ease::quadInOut),
         tween::to(torches_[i], a[1 - i], Props().setAlpha(0.7).setScale(1), ease::quadInOut)})));
  run(flicker_, tween::parallel(loops));
}

void Room::play(TweenPtr t) { run(anim_, std::move(t)); }

// Content goes under the sparkles and is recorded, so that init can take it out again. The circle
// and the tomb are permanent children and are only hidden.
void Room::addContent(const NodePtr& n) {
  addChildBelow(n, twinkle_.get());
  content_.push_back(n);
}

void Room::init(RoomInfo& info, Callback chestCallback) {
  // Stopped before anything is reset, or a sequence from the previous room could go on moving the
  // door, circle or tomb set up below.
  anim_.stop();
  // The flames burn on from room to room and are started again only after rest has stopped them.
  if (!flicker_.running()) flicker();
  info_ = &info;
  for (auto& n : content_) n->removeFromParent();
  content_.clear();
  // Coins of a shower still in the air belong to the room that was left.
  std::vector<NodePtr> coins;
  // Showers are found by name because dropCoins doesn't record them in content_. They are gathered
  // first, since removing a child while walking children() would change the list under the loop.
  for (auto& c : children())
    if (c->name == "Coin" || c->name == "Sack") coins.push_back(c);
  for (auto& c : coins) c->removeFromParent();
  monster.reset();
  treasure.reset();
  hint_.reset();
  twinkle_->stopAll();
  for (auto& n : {circle_, tomb_, NodePtr(twinkle_)}) n->visible = false;
  // circleOff may have been cut short while shrinking, and circleOn may have left the orange tint.
  circle_->setScale(1);
  circle_->color = ColorTransform{};
  tomb_->color = ColorTransform{};
  for (int d = 0; d < 4; ++d) resetDoor(d);

  switch (info.type) {
    case TYPE_FLICK_TUTORIAL: {
      hint_ = art_d::buildHint();
      hint_->y = STAND - 150;
      addContent(hint_);
      // The hand nods towards the ways out until the player leaves.
      auto hand = hint_->child("Hand");
      hint_->run(tween::loop(tween::serial({tween::to(hand, 0.5, Props().setScale(1.06), ease::quadInOut),
                                     tween::to(hand, 0.5, Props().setScale(1), ease::quadInOut)})));
      // info is the caller's own record, so the change lasts: the next init with it takes the
      // default case. The switch has already branched, so this visit still shows the hint.
      info.type = TYPE_ENTRANCE;  // the hint is shown once
      break;
    }
    case TYPE_START:
    case TYPE_GOAL: {
      // A start room opens lit, with sparkles at STAND - 120. A goal room opens unlit, with
      // transparent sparkles at STAND - 40, which is where circleOn picks them up.
      const bool start = info.type == TYPE_START;
      circle_->visible = true;
      circleMain_->visible = start;
      circleMain_->alpha = start ? 1 : 0;
      twinkle_->visible = true;
      twinkle_->y = start ? CIRCLE_SPARKLE_Y - SPARKLE_RISE : CIRCLE_SPARKLE_Y;
      twinkle_->alpha = start ? 1 : 0;
      twinkle_->init(SPARKLE_AREA, SPARKLE_AREA, 1, 0.4);
      break;
    }
    case TYPE_MONSTER:
    case TYPE_BOSS:
      monster = std::make_shared<Monster>(pictures_, cosmetic_);
      monster->y = STAND;
      addContent(monster);
      break;
    case TYPE_TREASURE:
    case TYPE_TREASURE_OPENED:
      treasure = std::make_shared<Treasure>(sounds_, info.type == TYPE_TREASURE_OPENED, std::move(chestCallback));
      treasure->y = STAND;
      addContent(treasure);
      break;
    case TYPE_TOMB:
    case TYPE_TOMB_OPENED:
      tomb_->visible = true;
      if (info.type == TYPE_TOMB) {
        twinkle_->visible = true;
        twinkle_->y = TOMB_SPARKLE_Y;
        // The sparkles are in place but transparent until openTomb brings them up.
        twinkle_->alpha = 0;
        twinkle_->init(SPARKLE_AREA, SPARKLE_AREA, 1, 0.4);
      } else {
        tomb_->color = darkened(0.4);
      }
      break;
    default:
      break;
  }
}

// Puts a doorway back to what the gate value says, undoing any slide left by openDoor. Values
// other than DOOR1 select frame 2, but the door is visible only for the two door types.
void Room::resetDoor(int dir) {
  if (dir < 0 || dir > 3 || !info_) return;
  const int g = info_->gates[dir];
  gates_[dir]->visible = g > GATE_TYPE_WALL;
  auto& door = doors_[dir];
  door->y = 0;
  door->visible = g == GATE_TYPE_DOOR1 || g == GATE_TYPE_DOOR2;
  door->gotoFrame(g == GATE_TYPE_DOOR1 ? 1 : 2);
}

// A direction outside 0 to 3 still runs the callback, at once, so a caller waiting on it can go
// on. The gate value isn't changed here, so a later resetDoor shows the door again unless the
// caller has updated it.
void Room::openDoor(int dir, Callback callback) {
  if (dir < 0 || dir > 3) {
    if (callback) callback();
    return;
  }
  auto door = doors_[dir];
  const double h = art_d::doorHeight(dir);
  play(tween::serial({tween::call([this] { sounds_.playSound("se_door_open", 60); }),
                      tween::fromTo(door, 1.4, Props().setY(0), Props().setY(-h), ease::quadOutIn),
                      tween::call([door, callback] {
                        // The offset is undone in the same step that hides the door, so it doesn't
                        // reappear already raised.
                        door->y = 0;
                        door->visible = false;
                        if (callback) callback();
                      })}));
}

// Subtracts the room's and the chest's positions to reach chest coordinates. Scale and rotation
// aren't considered, so the result matches the picture when the room stands as home() leaves it.
bool Room::isClicked(double px, double py) {
  if (!info_ || info_->type != TYPE_TREASURE || !treasure) return false;
  return treasure->isClicked(px - x - treasure->x, py - y - treasure->y);
}

bool Room::chestAt(double px, double py) const {
  return info_ && info_->type == TYPE_TREASURE && treasure && treasure->opensAt(px - x - treasure->x, py - y - treasure->y);
}

// The middle is passed through chestAt, so a returned point is one the chest itself accepts, and
// the room type is checked there as well.
std::optional<Point> Room::closedChest() const {
  if (!treasure) return std::nullopt;
  Point middle{x + treasure->x, y + treasure->y + Treasure::MIDDLE_Y};
  if (!chestAt(middle.x, middle.y)) return std::nullopt;
  return middle;
}

// Both tweens start from the current values, which init prepares for a goal room. The tint takes
// 0.5 s and the rest 1 s, so the callback comes after the longer part.
void Room::circleOn(Callback callback, bool orange) {
  circleMain_->visible = true;
  twinkle_->visible = true;
  std::vector<TweenPtr> parts = {
      tween::to(circleMain_, 1.0, Props().setAlpha(1), ease::quadOut),
      tween::to(twinkle_, 1.0, Props().setY(CIRCLE_SPARKLE_Y - SPARKLE_RISE).setAlpha(1), ease::quadOut)};
  if (orange) parts.push_back(tween::to(circle_, 0.5, Props().setColor(ORANGE)));
  play(tween::serial({tween::call([this] { sounds_.playSound("se_warp1", 40); }), tween::parallel(parts),
                      tween::call([callback] {
                        if (callback) callback();
                      })}));
}

// Mirrors circleOn: from a lit circle the sparkles sink by 80, from STAND - 120 to STAND - 40,
// while the circle shrinks away.
void Room::circleOff() {
  play(tween::serial(
      {tween::parallel({tween::to(circle_, 0.4, Props().setScale(0), ease::backIn),
                        tween::to(twinkle_, 0.4, Props().setY(twinkle_->y + SPARKLE_RISE).setAlpha(0), ease::quadIn)}),
       tween::call([this] {
         twinkle_->stopAll();
         twinkle_->visible = false;
         circle_->visible = false;
         // Full size is restored once the circle is hidden, so making it visible later is enough
         // to show it.
         circle_->setScale(1);
       })}));
}

// Takes the amount apart by powers of ten, one figure per step. 250 gives two coins for the
// hundreds and five for the tens; 1200 gives one sack and two coins. 9999 would need 36 figures
// and is cut at 30.
std::vector<Room::CoinFigure> Room::coinFigures(uint64_t amount) {
  std::vector<CoinFigure> out;
  if (amount == 0) return out;
  int64_t n = int64_t(std::min<uint64_t>(amount, uint64_t(INT64_MAX)));
  // p becomes the largest power of ten not above n. Comparing with n / 10 keeps p from overflowing
  // near INT64_MAX.
  int64_t p = 1;
  while (p <= n / 10) p *= 10;
  for (int i = 0; i < MAX_COINS; ++i) {
    int type = 0;
    double base = 1;
    // A remainder smaller than p gets a coin, whatever its size, and then goes below zero, which
    // ends the loop: 1005 is one sack and one coin.
    if (n >= p && n >= 1000) {
      type = Coin::TYPE_SACK;
      base = n < 10000 ? 0.75 : n < 50000 ? 1 : n <= 100000 ? 1.25 : 1.5;
    } else if (n > 0) {
      type = Coin::TYPE_COIN;
      // 500 or more gives a full-size coin, 300 gives 0.6, and 250 or less stays at 0.5.
      base = std::clamp(double(n) / 500, 0.5, 1.0);
    }
    n -= p;
    if (type) out.push_back({type, (0.7 + 0.3 * i / 30.0) * base, 4.0 * i});
    if (n > 0 && n < p) p /= 10;
    if (n <= 0) break;
  }
  return out;
}

// Only the first figure carries the callback, so it is handed over once however many fall. With no
// figures it waits for the next frame instead of running inside this call.
void Room::dropCoins(uint64_t amount, Callback callback) {
  auto plan = coinFigures(amount);
  bool first = true;
  for (auto& f : plan) {
    auto coin = std::make_shared<Coin>(sounds_, cosmetic_);
    coin->setPos(0, STAND + f.y);
    addChild(coin);  // above everything in the room
    coin->init(f.type, f.scale, Coin::MODE_DROP, first ? callback : nullptr);
    first = false;
  }
  // Nothing to show still credits the (empty) amount.
  if (plan.empty() && callback) nextFrame(callback);
  sounds_.playSound("se_coins", 30);
}

// Replaces any chest already here, taking it out of content_ too. The new chest answers taps only
// while the RoomInfo type is TYPE_TREASURE, which is left to the caller.
void Room::dropTreasure(Callback callback) {
  if (treasure) {
    auto it = std::find(content_.begin(), content_.end(), NodePtr(treasure));
    if (it != content_.end()) content_.erase(it);
    treasure->removeFromParent();
  }
  treasure = std::make_shared<Treasure>(sounds_, false, std::move(callback));
  treasure->y = STAND;
  addContent(treasure);
  treasure->dropping();
}

void Room::openTomb(Callback callback) {
  twinkle_->visible = true;
  const double y0 = twinkle_->y;
  // The darkening starts after 0.5 s and lasts 1 s, so it ends together with the 1.5 s flight of
  // the sparkles.
  play(tween::serial({
      tween::call([this] { sounds_.playSound("se_cure", 30); }),
      tween::parallel({
          tween::bezier(twinkle_, 1.5, Props().setX(40).setY(y0 - 20).setAlpha(2), Props().setX(0).setY(y0 - 80).setAlpha(0),
                        ease::linear),
          tween::delayed(tween::fromTo(tomb_, 1.0, Props().setColor(darkened(1)), Props().setColor(darkened(0.4))), 0.5),
      }),
      tween::call([this, callback] {
        twinkle_->stopAll();
        twinkle_->visible = false;
        if (callback) callback();
      }),
  }));
}

// Nothing resumes by itself afterwards; the next init starts the torches again.
void Room::rest() {
  anim_.stop();
  flicker_.stop();
  twinkle_->stopAll();
}

}  // namespace sc
