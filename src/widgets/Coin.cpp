/*
 * Moves a coin or a sack, with its shadow, through its short life on the screen. init builds the
 * figure afresh and starts it by mode: a dropped one flies, lands and goes on to takeUp by itself,
 * while an appearing one grows, calls back and stays until takeUp or remove is called. Movement
 * runs on anim_ and the turning of the coin on spinAnim_, so the spin can loop while the flight
 * ends. Both ways out finish in detach.
 */
#include "widgets/Coin.h"

#include <algorithm>
#include <cmath>

#include "art/ChestArt.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace sc {

namespace art_d = art::dungeon;

Coin::Coin(Sounds& sounds, Random& cosmetic) : Node("Coin"), sounds_(sounds), cosmetic_(cosmetic) { mouseEnabled = mouseChildren = false; }

// May be called again on the same node: both animations stop and the old figure and shadow go
// first. It has to precede takeUp, which moves the shadow and figure made here.
void Coin::init(int type, double scale, int md, Callback callback) {
  anim_.stop();
  spinAnim_.stop();
  removeChildren();
  callback_ = std::move(callback);
  type_ = type == TYPE_SACK ? TYPE_SACK : TYPE_COIN;
  scale_ = scale;
  name = type_ == TYPE_SACK ? "Sack" : "Coin";
  Random& r = cosmetic_;

  double baseWidth = COIN_WIDTH;
  if (type_ == TYPE_COIN) {
    spin_ = std::make_shared<Clip>("Figure");
    for (int f = 1; f <= SPIN_FRAMES; ++f) spin_->addFrame(art_d::buildCoinFrame(f));
    figure_ = spin_;
  } else {
    // Cleared so that a sack made after a coin does not spin: drop tests this pointer.
    spin_.reset();
    auto sack = art_d::buildSack();
    sack->name = "Figure";
    figure_ = sack;
    if (auto b = sack->bounds()) baseWidth = b->w;
  }
  auto shadow = art_d::buildCoinShadow();
  const double shadowWidth = shadow->bounds() ? shadow->bounds()->w : 1;
  // Makes the shadow as wide as the scaled figure: a figure 60 wide at scale 0.5 over a shadow 40
  // wide gives 0.75, a shadow 30 wide.
  const double shadowScale = baseWidth * scale / shadowWidth;
  shadow->alpha = 0.6;
  shadow->setScale(shadowScale);
  shadow->visible = false;
  shadow_ = addChild(shadow);

  figure_->setScale(scale);
  figure_->rotation = r.random() * 10 - 5;
  figure_->visible = false;
  addChild(figure_);

  if (md == MODE_DROP) {
    drop();
  } else if (md == MODE_APPEAR) {
    appear();
  } else {
    figure_->visible = true;
    shadow_->visible = true;
  }
}

void Coin::drop() {
  Random& r = cosmetic_;
  const double landX = r.random() * 560 - 280;
  const double peak = -160 - 200 * r.random();
  double d = 0.8 + 0.3 * r.random();
  if (callback_) d = 0.8;  // the coin that credits the shower is never the last to land
  const double phase = r.random();
  // Read before the shadow is shrunk to 0, as the flight grows it back to this size.
  const double shadowScale = shadow_->scaleX;
  shadow_->x = landX;
  shadow_->setScale(0);

  auto begin = tween::call([this, phase] {
    figure_->visible = true;
    shadow_->visible = true;
    if (spin_) {
      // The random phase keeps coins of one shower from turning in step: v = 0.5 with phase 0.7
      // wraps round to 0.2 of a turn.
      auto spin = tween::value(0.4, 0, 1, [this, phase](double v) {
        double k = std::fmod(v + phase, 1.0);
        spin_->gotoFrame(1 + std::min(SPIN_FRAMES - 1, int(k * SPIN_FRAMES)));
      });
      run(spinAnim_, tween::loop(spin));
    }
  });
  // Lasts 1.2 * d: up for 0.2 * d, then a bouncing fall for d. With d = 0.8 the sideways way ends
  // at 0.8 s and the last bounces, up to 0.96 s, happen on the spot. The shadow waits out the rise
  // and grows with the same bounce, so it matches the height.
  auto flight = tween::parallel({
      tween::fromTo(figure_, d, Props().setX(0.2 * landX), Props().setX(landX), ease::quadOut),
      tween::fromTo(shadow_, d, Props().setX(0.2 * landX), Props().setX(landX), ease::quadOut),
      tween::serial({tween::fromTo(figure_, 0.2 * d, Props().setY(0.2 * peak), Props().setY(peak), ease::quadOut),
                     tween::to(figure_, d, Props().setY(0), ease::bounceOut)}),
      tween::serial({tween::delay(0.2 * d),
                     tween::fromTo(shadow_, d, Props().setScale(0), Props().setScale(shadowScale), ease::bounceOut)}),
  });
  auto landed = tween::call([this] {
    spinAnim_.stop();
    takeUp();
  });
  run(anim_, tween::serial({begin, flight, landed}));
}

void Coin::appear() {
  shadow_->visible = false;
  auto t = tween::serial({tween::call([this] { figure_->visible = true; }),
                          tween::fromTo(figure_, 0.6, Props().setScale(0), Props().setScale(scale_), ease::elasticOut),
                          tween::call([this] {
                            // Called through a copy, since the callback may itself call takeUp and
                            // so replace callback_.
                            if (auto cb = callback_) cb();
                          })});
  run(anim_, t);
}

// Without a callback here the one given to init is called, which is how a dropped coin reports.
void Coin::takeUp(Callback callback) {
  if (callback) callback_ = std::move(callback);
  spinAnim_.stop();
  Random& r = cosmetic_;
  const double tx = -300 + 40 * r.random();
  auto t = tween::serial({
      tween::parallel({tween::to(shadow_, 0.2, Props().setScale(0), ease::quadOut),
                       tween::to(figure_, 0.5, Props().setX(tx), ease::quadOut),
                       tween::to(figure_, 0.5, Props().setY(-540).setScale(0.4), ease::quadIn)}),
      tween::call([this] {
        // detach may drop the last reference to the coin while this step still runs.
        auto keep = shared_from_this();
        if (auto cb = callback_) cb();
        sounds_.playSound(cosmetic_.random() < 0.5 ? "se_coin1" : "se_coin2", 60);
        detach();
      }),
  });
  run(anim_, t);
}

// Shrinks from the present scale, whatever animation came before. backOut overshoots its target,
// so the scale is held at 0 or above, or the figure would flip over. The callback stored by init
// is not called.
void Coin::remove(Callback callback) {
  spinAnim_.stop();
  const double from = figure_ ? figure_->scaleX : 0;
  auto t = tween::serial({
      tween::value(0.3, from, 0, [this](double v) { if (figure_) figure_->setScale(std::max(0.0, v)); }, ease::backOut),
      tween::call([this, callback] {
        auto keep = shared_from_this();
        if (callback) callback();
        detach();
      }),
  });
  run(anim_, t);
}

void Coin::detach() {
  anim_.stop();
  spinAnim_.stop();
  removeFromParent();
}

}  // namespace sc
