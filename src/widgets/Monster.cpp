// A monster on screen: its picture on a shadow, breathing, striking, hit and defeated.
// A monster whose picture is missing is drawn as a dark, horned silhouette.
#include "widgets/Monster.h"

#include <cmath>

#include "art/Draw.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "widgets/BattleEffects.h"

namespace sc {

namespace {

constexpr double ORANGE_R = 200, ORANGE_G = 150;

CanvasPtr shadowCanvas() {
  return art::cachedCanvas("monster:shadow", [] {
    auto c = std::make_shared<Canvas>(128, 36);
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) {
        // Pixel centres map to -1..1 on both axes, so d is the squared distance from the middle of
        // an ellipse that fills the canvas. At d = 0.5 the alpha is 0.55 * 0.25, about 0.14; it
        // falls to 0 at the rim, so the shadow has no hard edge.
        double nx = (x + 0.5 - 64) / 64, ny = (y + 0.5 - 18) / 18;
        double d = nx * nx + ny * ny;
        if (d < 1) c->set(x, y, draw::withAlpha(0x000000, 0.55 * (1 - d) * (1 - d)));
      }
    return c;
  });
}

// A dark, horned silhouette for a monster whose picture is missing.
CanvasPtr missingMonster() {
  return art::cachedCanvas("monster:missing", [] {
    auto c = std::make_shared<Canvas>(64, 64);
    using namespace draw;
    // The horns mirror each other about the body's middle, x = 32: 14 and 50, 10 and 54, 24 and
    // 40.
    fill(*c, unite(ellipse(32, 40, 22, 20), unite(polygon({{14, 28}, {10, 8}, {24, 22}}), polygon({{50, 28}, {54, 8}, {40, 22}}))),
         vertical(8, 0xFF4A4060, 60, 0xFF221C30));
    fill(*c, circle(24, 38, 3.5), solid(0xFFE04040));
    fill(*c, circle(40, 38, 3.5), solid(0xFFE04040));
    return c;
  });
}

// Adds to red and green with the multipliers left at 1: k = 0 changes nothing, k = 1 adds 200 and
// 150.
ColorTransform orange(double k) { return ColorTransform{1, 1, 1, 1, ORANGE_R * k, ORANGE_G * k, 0, 0}; }

}  // namespace

Monster::Monster(Pictures& pictures, Random& cosmetic, std::string nodeName)
    : Node(std::move(nodeName)), pictures_(pictures), cosmetic_(cosmetic) { mouseChildren = false; }

void Monster::init(const MonsterInfo& prm, Callback callback) {
  param = prm;
  anim_.stop();
  removeChildren();
  figure_.reset();
  shadow_ = std::make_shared<Picture>(shadowCanvas(), "Shadow");
  shadow_->centre();
  shadow_->visible = false;
  addChild(shadow_);
  holder_ = addChild(std::make_shared<Node>("Figure"));
  // The loading callback keeps the number of its own init. If init runs twice before a picture
  // arrives, serial_ is 2 while the first callback holds 1, so that one returns without touching
  // the new children.
  unsigned serial = ++serial_;
  auto self = std::weak_ptr<Node>(shared_from_this());
  pictures_.loadImage("img_monster/m" + std::to_string(prm.id) + ".png",
                  [this, self, serial, callback = std::move(callback)](CanvasPtr c) {
                    // The weak pointer is tested first because serial_ is a member and can't be
                    // read once the monster is gone.
                    if (!self.lock() || serial != serial_) return;
                    if (!c) c = missingMonster();
                    c->smoothing = true;
                    auto pic = std::make_shared<Picture>(c, "Picture");
                    pic->setScale(2);
                    double h = c->height * 2.0;
                    pic->originX = -c->width / 2.0;
                    pic->originY = 0;
                    // For a picture 100 pixels high h is 200 and y is -190 plus py, so a twentieth
                    // of the height hangs below the holder's origin when py is 0.
                    pic->y = -0.95 * h + double(param.py);
                    double w = c->width * 2.0;
                    // Makes the shadow 80% as wide as the drawn picture: a 160-pixel picture is
                    // drawn 320 wide, and 0.8 * 320 / 128 = 2.
                    shadow_->setScale(0.8 * w / shadow_->canvas->width);
                    shadow_->visible = true;
                    holder_->addChild(pic);
                    figure_ = pic;
                    // figure_ is set by now, so loaded() is already true inside the callback.
                    // breeze() comes after it and takes over anim_ from any move the callback
                    // started.
                    if (callback) callback();
                    breeze();
                  });
}

void Monster::breeze() {
  if (!holder_) return;
  holder_->setScale(1);
  run(anim_, tween::loop(tween::bezier(holder_, 1.2, Props().setScaleX(0.98).setScaleY(0.95), Props().setScale(1),
                                ease::quadInOut)));
}

void Monster::attack() {
  if (!holder_) return;
  // Starts at double size and 100 lower, then settles back to rest. Breathing shares anim_ and is
  // not resumed here; that takes another breeze().
  run(anim_, tween::fromTo(holder_, 0.4, Props().setPos(0, 100).setScale(2), Props().setPos(0, 0).setScale(1), ease::quadOut));
}

void Monster::damage() {
  if (!holder_) return;
  Random& r = cosmetic_;
  double dx = r.random() * 40 - 20;
  double dy = -20 - r.random() * 10;  // (-30, -20]
  holder_->setScale(1);
  // Figure and shadow get the same offset, so they shake as one. The tint is gone after 0.2 s,
  // halfway through the shake.
  run(anim_, tween::parallel({tween::fromTo(holder_, 0.4, Props().setPos(dx, dy), Props().setPos(0, 0), ease::elasticOut),
                       tween::fromTo(shadow_, 0.4, Props().setPos(dx, dy), Props().setPos(0, 0), ease::elasticOut),
                       tween::fromTo(holder_, 0.2, Props().setColor(orange(1)), Props().setColor(orange(0)))}));
}

void Monster::dead(Callback callback, int repeat) {
  // Without a loaded picture there is nothing to size the burst by, so the callback comes at once
  // and no fade is played.
  if (!holder_ || !figure_) {
    if (callback) callback();
    return;
  }
  holder_->setScale(1);
  holder_->setPos(0, 0);
  shadow_->setPos(0, 0);
  const double w = figure_->canvas->width * figure_->scaleX, h = figure_->canvas->height * figure_->scaleY;
  // A child of the figure, so it takes the figure's tint and fades with it.
  auto burst = std::make_shared<Dead>();
  // A figure drawn 256 wide gives a scale of 2, and the burst then grows to 3.2 while the figure
  // brightens.
  const double scale = w / 128;
  burst->setScale(scale);
  burst->y = -0.4 * h;
  holder_->addChild(burst);
  burst->init(repeat, [this, callback] {
    if (callback) callback();
    // The fade replaces the brightening where it is still running.
    run(anim_, tween::parallel({tween::to(holder_, 0.2, Props().setAlpha(0), ease::quadOut),
                         tween::to(shadow_, 0.2, Props().setAlpha(0), ease::quadOut)}));
  });
  // A repeat of 0 or less still gets one round of 0.3 s; 3 gives 0.9 s.
  const double sec = 0.3 * std::max(repeat, 1);
  run(anim_, tween::parallel({tween::fromTo(holder_, sec, Props().setColor(orange(0)), Props().setColor(orange(1))),
                       tween::to(burst, sec, Props().setScale(scale * 1.6))}));
}

}  // namespace sc
