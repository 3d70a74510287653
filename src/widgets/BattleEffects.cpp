/*
 * Plays the short battle animations, each as a list of tween steps run one after another on the
 * effect's own Anim. The constructors build the picture, hidden, and init chooses the steps;
 * LevelUp has no init and starts in its constructor. All of them go through runAndRemove, which
 * puts showing the effect before the steps and removing it after them. Attack reports after its
 * removal, Dead in the middle of its steps.
 */
#include "widgets/BattleEffects.h"

#include <cmath>

#include "art/EffectsArt.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "widgets/Num.h"

namespace sc {

// ---------------------------------------------------------------- Effect

Effect::Effect(std::string nodeName) : Node(std::move(nodeName)) {
  mouseEnabled = mouseChildren = false;
  visible = false;
}

// A tween must never outlive the effect it moves.
Effect::~Effect() { anim_.stop(); }

void Effect::runAndRemove(std::vector<TweenPtr> steps, Callback done) {
  steps.insert(steps.begin(), tween::call([this] { visible = true; }));
  // The parent may hold the last reference, so `keep` holds the effect, and with it the Anim
  // running this step, until done has returned. This needs the effect to be owned by a shared_ptr.
  steps.push_back(tween::call([this, done] {
    auto keep = shared_from_this();
    removeFromParent();
    if (done) done();
  }));
  run(anim_, tween::serial(std::move(steps)));
}

// ---------------------------------------------------------------- LevelUp

LevelUp::LevelUp(Random& cosmetic, bool ram) : Effect("LevelUp") {
  additive = true;
  body_ = addChild(art::buildLevelUpBanner());
  body_->setScale(0.4);
  double tx = 0, ty = 0;
  if (ram) {
    Random& r = cosmetic;
    tx = r.random() * 280 - 140;
    ty = -100 - 100 * r.random();
    // Starts a tenth of the way out, at the height of the origin. The factor 90 / pi below turns
    // radians into half the angle in degrees: for tx = 100 and ty = -150 the flight leans 31
    // degrees and the banner 15.5.
    const double sx = 0.1 * tx, sy = 0;
    body_->setPos(sx, sy);
    // Leaning along its flight.
    body_->rotation = -(90 / M_PI) * std::atan2(sx - tx, sy - ty);
  }
  runAndRemove({tween::parallel({tween::to(body_, 0.6, Props().setPos(tx, ty).setScale(1), ease::quadOut),
                                 tween::to(body_, 0.6, Props().setAlpha(0), ease::expoIn)})});
}

// ---------------------------------------------------------------- Combo, Preemptive

namespace {

// Rises in with a spring, holds, sinks away: one second in all.
std::vector<TweenPtr> bannerSteps(const NodePtr& body) {
  return {tween::fromTo(body, 0.5, Props().setY(200).setAlpha(0), Props().setY(0).setAlpha(1), ease::elasticOut),
          tween::delay(0.3), tween::to(body, 0.2, Props().setY(20).setAlpha(0), ease::quadIn)};
}

}  // namespace

Combo::Combo(int num) : Effect("Combo") {
  // An empty node around banner and number, so that one tween moves and fades both.
  body_ = addChild(std::make_shared<Node>("Main"));
  body_->addChild(art::buildComboBanner());
  num_ = std::make_shared<Num>(1, Num::ALIGN_CENTER, "num");
  num_->setScale(0.8);
  num_->y = -6;
  num_->setNum(num);
  num_->color = ColorTransform{1, 0.4, 1, 1, 100, 0, 150, 0};
  body_->addChild(num_);
}

void Combo::init() { runAndRemove(bannerSteps(body_)); }

Preemptive::Preemptive() : Effect("Preemptive") {
  body_ = addChild(std::make_shared<Node>("Main"));
  body_->addChild(art::buildPreemptiveBanner());
}

void Preemptive::init() { runAndRemove(bannerSteps(body_)); }

// ---------------------------------------------------------------- Damage

Damage::Damage(Random& cosmetic) : Effect("Damage"), cosmetic_(cosmetic) {
  additive = true;
  body_ = addChild(art::buildHitBurst());
}

// Draws a new turn and an offset of up to 10 either way on each call, so bursts on the same spot
// differ.
void Damage::init(double sec) {
  Random& r = cosmetic_;
  body_->rotation = r.random() * 360;
  body_->x = r.random() * 20 - 10;
  body_->y = r.random() * 20 - 10;
  runAndRemove({tween::fromTo(body_, sec, Props().setFrame(1).setScale(2.6), Props().setFrame(3).setScale(0), ease::quadOut)});
}

// ---------------------------------------------------------------- Attack

Attack::Attack(Sounds& sounds, Random& cosmetic, int num)
    : Effect("Attack"), sounds_(sounds), cosmetic_(cosmetic), num_(std::max(1, num)) {
  additive = true;
  auto clip = num_ > 1 ? art::buildComboSlashes() : art::buildSlashes();
  clip->setScale(num_ > 1 ? 2.4 : 2);
  clip->gotoFrame(1);
  body_ = addChild(clip);
}

void Attack::init(Callback callback) {
  std::vector<TweenPtr> steps;
  if (num_ > 1) {
    sounds_.playSound("se_sword2", 40);
    for (int k = 0; k < num_; ++k) {
      // The slashes take turns with frames 1-5, 6-10 and 11-15; the closing sweep has 16-30. A num
      // of 4 starts at 1, 6, 11 and 1 again and lasts 5 * 0.15 = 0.75 s. The first sound comes
      // from init itself, the others between slashes, so there are as many sounds as slashes.
      const int s = 1 + 5 * (k % 3);
      steps.push_back(tween::fromTo(body_, 0.15, Props().setFrame(s), Props().setFrame(s + 4)));
      if (k < num_ - 1) steps.push_back(tween::call([this] { sounds_.playSound("se_sword2", 40); }));
    }
    steps.push_back(tween::fromTo(body_, 0.15, Props().setFrame(16), Props().setFrame(30)));
  } else {
    sounds_.playSound("se_sword1", 40);
    // One of six slashes, starting at frame 1, 6, 11, 16, 21 or 26. The min keeps the last one
    // within frame 30 even if random() returned 1.
    const int s = 1 + 5 * std::min(5, int(cosmetic_.random() * 6));
    steps.push_back(tween::fromTo(body_, 0.1, Props().setFrame(s), Props().setFrame(s + 4)));
  }
  runAndRemove(std::move(steps), std::move(callback));
}

// ---------------------------------------------------------------- Dead

Dead::Dead() : Effect("Dead") {
  additive = true;
  body_ = addChild(art::buildDeathBurst());
}

void Dead::init(int repeat, Callback callback) {
  // A repeat of 3 glows for 0.9 s before the callback; 1 or less gives a single pass of 0.1 s. The
  // callback is a step of its own and not runAndRemove's `done`, so it comes while the effect is
  // still in the tree, with the 0.3 s blast to follow.
  TweenPtr gather = repeat <= 1 ? tween::fromTo(body_, 0.1, Props().setFrame(1), Props().setFrame(6))
                                : tween::repeat(tween::fromTo(body_, 0.3, Props().setFrame(1), Props().setFrame(6)), repeat);
  runAndRemove({gather, tween::call([callback] {
                  if (callback) callback();
                }),
                tween::fromTo(body_, 0.3, Props().setFrame(7).setScale(1), Props().setFrame(24).setScale(2))});
}

}  // namespace sc
