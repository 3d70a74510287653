/*
 * Fades a hint in over the door and keeps its hand nodding until it is hidden or shown again.
 */
#include "home/TowerHint.h"

#include "art/HomeArt.h"

namespace sc {

TowerHint::TowerHint(NodePtr hint) : hint_(std::move(hint)) {
  hint_->setPos(0, art::home::TILE_BOTTOM_Y - 30);  // the fingertip over the door
  hint_->visible = false;
}

void TowerHint::show(bool on, double after) {
  hint_->visible = on;
  // The nod never ends by itself, so hiding has to stop it too; showing again restarts from rest.
  tween_.stop();
  if (!on) return;
  auto hand = hint_->child("Hand");
  hand->y = 0;
  hint_->alpha = 0;
  auto nod = tween::loop(tween::serial({tween::to(hand, 0.45, Props().setY(18), ease::quadInOut),
                                        tween::to(hand, 0.45, Props().setY(0), ease::quadInOut)}));
  hint_->run(tween_, tween::parallel({tween::serial({tween::delay(after), tween::to(hint_, 0.4, Props().setAlpha(1))}), nod}));
}

}  // namespace sc
