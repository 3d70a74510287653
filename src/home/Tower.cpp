// The tower's tiles: their kinds and heights, the price of the next floors, building the tiles
// the record asks for and the flag that stands on the restored tower.
#include "home/Tower.h"

#include <algorithm>
#include <string>

#include "art/HomeArt.h"
#include "art/TowerArt.h"

namespace sc {

Tower::Tower(NodePtr base, std::function<void(int)> tapped)
    : base_(std::move(base)), dark_(base_->child("Dark")), circle_(base_->child("Circle")), tapped_(std::move(tapped)) {
  dark_->visible = circle_->visible = false;
}

void Tower::rest() {
  base_->setScale(1);
  base_->setPos(0, 0);
  dark_->visible = false;
  circle_->visible = false;
  circle_->setScale(0);
}

int Tower::tileKind(int index) {
  if (index <= 0) return 1;
  if (index <= FLOOR_ADDABLE / FLOOR_SEP) return 2;
  if (index < FLOOR_MAX / FLOOR_SEP - 1) return 3;
  return 4;
}

double Tower::tileY(int index) { return art::home::TILE_BOTTOM_Y - art::home::TILE_STEP * index; }

int Tower::tileCount(int64_t floorMax) {
  return int(std::max<int64_t>(0, (floorMax + FLOOR_SEP - 1) / FLOOR_SEP));
}

long long Tower::floorPrice(int64_t floorMax) {
  // 1,525,000 breaks the pattern of fives on purpose: the fifth block stays within reach.
  static const std::pair<int, long long> table[] = {{3, 5000},     {6, 25000},     {9, 125000},
                                                    {12, 625000},  {15, 1525000},  {18, 10000000}};
  for (auto& [fm, price] : table)
    if (fm >= floorMax) return price;
  return 0;
}

Props Tower::zoom(double scale, int tile, double screenY) const {
  return Props().setScale(scale).setPos(0, screenY - scale * tileY(tile));
}

std::shared_ptr<Clip> Tower::makeFloor(int index) {
  auto tile = art::makeFloorTile(std::string("F").append(std::to_string(index)));  // g++ 12 warns wrongly on "F" + ...
  tile->gotoFrame(tileKind(index));
  if (tileKind(index) == 2) {
    static const int variants[3] = {2, 1, 3};
    if (auto deco = art::makeTileDeco(variants[index % 3])) tile->addChild(deco);
  }
  // New tiles go on top of the tower, below the darkening and the portal.
  Node* below = tiles_.empty() ? base_->child("Ground").get() : tiles_.back().get();
  base_->addChildAbove(tile, below);
  tiles_.push_back(tile);
  tileTaps_.push_back(tile->on(PointerType::Tap, [this, index](const PointerEvent&) { tapped_(index); }));
  return tile;
}

NodePtr Tower::makeFlagOnTop() {
  if (flag_) flag_->removeFromParent();
  flag_ = nullptr;
  if (tiles_.empty()) return nullptr;
  flag_ = art::makeFlag("Flag");
  flag_->y = tiles_.back()->y - 75;
  base_->addChildBelow(flag_, tiles_.back().get());
  return flag_;
}

void Tower::sync(const Record& p) {
  const int want = tileCount(getInt(p, "floor_max", FLOOR_SEP));
  while (builtTiles() > want) {
    auto t = tiles_.back();
    tileTaps_.pop_back();
    t->removeFromParent();
    tiles_.pop_back();
  }
  for (int i = builtTiles(); i < want; ++i) {
    auto t = makeFloor(i);
    t->y = tileY(i);
    t->visible = true;
    t->mask.reset();
  }
  const bool flag = getInt(p, "scene") == SCENE_EXTRA;
  if (flag && (!flag_ || !tiles_.size() || flag_->y != tiles_.back()->y - 75)) makeFlagOnTop();
  if (!flag && flag_) {
    flag_->removeFromParent();
    flag_ = nullptr;
  }
}

}  // namespace sc
