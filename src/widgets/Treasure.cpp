/*
 * Runs a chest that is shown by switching between a closed and an open picture, with two beams and
 * a flash for the moment between. A tap goes through isClicked and opensAt to openBox, which plays
 * one chain: light on, burst, swap of pictures, settling, callback. Landing, opening and closing
 * share anim_, so one takes the place of another. isOpen() reads the open picture's visibility and
 * turns true at the swap, 0.3 s before opening_ falls and the callback runs.
 */
#include "widgets/Treasure.h"

#include "art/ChestArt.h"
#include "platform/Clock.h"

namespace sc {

namespace art_d = art::dungeon;

Treasure::Treasure(Sounds& sounds, bool opened, Callback callback, std::string nodeName)
    : Node(std::move(nodeName)), sounds_(sounds), callback_(std::move(callback)) {
  mouseEnabled = mouseChildren = false;
  auto parts = art_d::buildTreasure();
  // Works on a copy of the list, so moving the parts to this node can't disturb the loop.
  std::vector<NodePtr> kids = parts->children();
  for (auto& k : kids) addChild(k);
  beamL_ = child("BeamL");
  beamR_ = child("BeamR");
  flash_ = child("Flash_mc");
  close_ = child("Close_mc");
  open_ = child("Open_mc");
  for (auto& n : {beamL_, beamR_, flash_}) n->visible = false;
  close_->visible = !opened;
  open_->visible = opened;
  setScale(SCALE);
}

void Treasure::dropping() {
  run(anim_, tween::fromTo(shared_from_this(), 0.7, Props().setScale(2), Props().setScale(SCALE), ease::elasticOut));
}

bool Treasure::opensAt(double lx, double ly) const {
  // The bounds grow with the drawn size: 112 to either side and 168 up from the origin, edges
  // excluded. (100, -100) hits, (100, 10) lies below the chest.
  const double s = SCALE;
  return !isOpen() && !opening_ && lx > -80 * s && lx < 80 * s && ly > -120 * s && ly < 0;
}

bool Treasure::isClicked(double lx, double ly) {
  if (!opensAt(lx, ly)) return false;
  openBox();
  return true;
}

void Treasure::openBox() {
  // Set before the chain starts, so a second tap during the 0.6 s of animation is refused even
  // while the closed picture still shows.
  opening_ = true;
  auto start = tween::call([this] {
    for (auto& n : {beamL_, beamR_, flash_}) {
      n->visible = true;
      n->alpha = 1;
    }
    sounds_.playSound("se_treasure", 50);
  });
  auto burst = tween::parallel({
      tween::fromTo(flash_, 0.3, Props().setScaleX(0).setScaleY(0), Props().setScaleX(1).setScaleY(0.5), ease::quadIn),
      tween::fromTo(beamL_, 0.3, Props().setRotation(-180).setScaleX(0).setScaleY(0),
                    Props().setRotation(-120).setScaleX(1).setScaleY(2), ease::quadIn),
      tween::fromTo(beamR_, 0.3, Props().setRotation(180).setScaleX(0).setScaleY(0),
                    Props().setRotation(120).setScaleX(1).setScaleY(2), ease::quadIn),
      tween::fromTo(close_, 0.3, Props().setScaleY(1), Props().setScaleY(0.8), ease::bounceIn)});
  auto swap = tween::call([this] {
    close_->visible = false;
    // The burst left the closed picture squashed to 0.8; its height is restored while hidden.
    close_->scaleY = 1;
    open_->visible = true;
  });
  auto settle = tween::parallel({
      tween::fromTo(flash_, 0.3, Props().setScaleX(2).setScaleY(1), Props().setScaleX(0).setScaleY(0), ease::quadOut),
      tween::to(beamL_, 0.3, Props().setRotation(0).setAlpha(0).setScaleX(0.7).setScaleY(2), ease::quadOut),
      tween::to(beamR_, 0.3, Props().setRotation(0).setAlpha(0).setScaleX(0.7).setScaleY(2), ease::quadOut),
      tween::fromTo(open_, 0.3, Props().setScaleY(1.2), Props().setScaleY(1), ease::bounceIn)});
  auto done = tween::call([this] {
    for (auto& n : {beamL_, beamR_, flash_}) n->visible = false;
    opening_ = false;
    // opening_ is already false here, so the callback may shut the chest. Calling a copy keeps the
    // function alive even if the callback destroys the chest.
    if (auto cb = callback_) cb();
  });
  run(anim_, tween::serial({start, burst, swap, settle, done}));
}

void Treasure::closeBox() {
  // Stopping a running opening also drops its last step, so its callback doesn't come.
  anim_.stop();
  opening_ = false;
  for (auto& n : {beamL_, beamR_, flash_}) n->visible = false;
  open_->visible = false;
  close_->visible = true;
  run(anim_, tween::fromTo(close_, 0.4, Props().setScaleY(0.8), Props().setScaleY(1), ease::bounceIn));
}

}  // namespace sc
