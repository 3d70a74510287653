/*
 * Runs one endless loop per sparkle, each shrinking from full size to nothing and then moving to a
 * new random point, until stopAll() halts them or init() starts them afresh.
 */
#include "widgets/Twinkle.h"

#include "art/PropsArt.h"
#include "art/RoomArt.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace sc {

Twinkle::Twinkle(Random& cosmetic, std::string nodeName) : Node(std::move(nodeName)), cosmetic_(cosmetic) {
  mouseEnabled = mouseChildren = false;
  for (int i = 0; i < COUNT; ++i) {
    auto s = std::make_shared<Node>(art::dungeon::numbered("S", i));
    s->addChild(art::dungeon::buildSparkle());
    s->setScale(0);
    sparkles_[i] = s;
    addChild(s);
  }
}

void Twinkle::jump(int i) {
  Random& r = cosmetic_;
  double rx = r.random(), ry = r.random();
  sparkles_[i]->setPos(w_ * (rx - 0.5), h_ * (ry - 0.5));
}

void Twinkle::init(double w, double h, double scale, double sec) {
  w_ = w;
  h_ = h;
  for (int i = 0; i < COUNT; ++i) {
    auto& s = sparkles_[i];
    // The inner picture carries the size, because the blink drives the outer node's scale between
    // 1 and 0.
    s->children().front()->setScale(scale);
    jump(i);
    // A factor from 0.5 to 1.5 keeps the sparkles out of step: sec = 0.2 gives 0.1 to 0.3 s.
    const double d = sec * (0.5 + cosmetic_.random());
    // The jump comes when the scale has reached 0, so the move isn't seen.
    auto cycle = tween::serial({tween::fromTo(s, d, Props().setScale(1), Props().setScale(0), ease::quadIn),
                                tween::call([this, i] { jump(i); })});
    run(anims_[i], tween::loop(cycle));
  }
}

void Twinkle::stopAll() {
  for (auto& a : anims_) a.stop();
}

bool Twinkle::running() const {
  for (auto& a : anims_)
    if (a.running()) return true;
  return false;
}

}  // namespace sc
