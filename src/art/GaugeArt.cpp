// The gauges: a frame, the coloured strips that fill by their width, and the gloss on top,
// in the looks of the enemy's layers, the hero's HP and the experience.
#include "art/GaugeArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Draw.h"
#include "art/CommonArt.h"

namespace sc::art {

using namespace draw;

// ---------------------------------------------------------------- gauges

namespace {

struct BarLook {
  double w, h;
};
BarLook barLook(int type) {
  switch (type) {
    case 1: return {420, 28};
    default: return {400, 18};  // the layered gauge; the experience gauge is the same art in blue
  }
}

// Strip colours: top and bottom of the fill.
const uint32_t kEnemyStrips[BAR_SEGMENTS][2] = {
    {0xFFF0504A, 0xFF9A1420},  // B0: the last layer, red
    {0xFFFFA040, 0xFFC0500E},  // B1: orange
    {0xFFFFE060, 0xFFC89010},  // B2: amber
    {0xFFA8F060, 0xFF3C9A20},  // B3: a monster in full health, green
};

CanvasPtr stripCanvas(uint32_t top, uint32_t bottom, double w, double h) {
  char key[96];
  std::snprintf(key, sizeof key, "bar:strip:%08X:%08X:%.0fx%.0f", top, bottom, w, h);
  return cachedCanvas(key, [=] {
    auto c = std::make_shared<Canvas>(int(w), int(h));
    fill(*c, roundRect(0, 0, w, h, std::min(4.0, h / 3)), vertical(0, top, h, bottom));
    // A lit band along the top and a darker seam along the bottom give the fill some depth.
    fill(*c, roundRect(1, 1.5, w - 2, h * 0.32, h * 0.16), solid(0x50FFFFFF));
    fill(*c, roundRect(1, h - 3, w - 2, 2, 1), solid(0x40000000));
    return c;
  });
}

}  // namespace

double barInnerWidth(int type) { return barLook(type).w; }
double barInnerHeight(int type) { return barLook(type).h; }

NodePtr buildGauge(int type) {
  const BarLook L = barLook(type);
  auto root = std::make_shared<Node>("PartBar");
  root->mouseEnabled = root->mouseChildren = false;
  const double pad = type == 1 ? 6 : 5;
  auto frame = cachedCanvas("bar:frame:" + std::to_string(type), [&] {
    double W = L.w + 2 * pad, H = L.h + 2 * pad;
    auto c = std::make_shared<Canvas>(int(W) + 6, int(H) + 8);
    double r = std::min(H / 2, 12.0);
    fill(*c, roundRect(3, 5, W, H, r), solid(0x70000000));
    fill(*c, roundRect(3, 2, W, H, r), vertical(2, 0xFFF2D58A, 2 + H, 0xFF8A6424));
    fill(*c, roundRect(3 + 2.5, 2 + 2.5, W - 5, H - 5, r - 2), solid(0xFF3A2A14));
    fill(*c, roundRect(3 + pad - 1, 2 + pad - 1, L.w + 2, L.h + 2, std::min(5.0, L.h / 3) + 1),
         vertical(2 + pad, 0xFF07050C, 2 + pad + L.h, 0xFF231C30));
    return c;
  });
  auto fp = std::make_shared<Picture>(frame, "Frame");
  fp->originX = -(L.w / 2 + pad + 3);
  fp->originY = -(L.h / 2 + pad + 2);
  fp->mouseEnabled = false;
  root->addChild(fp);
  for (int i = 0; i < BAR_SEGMENTS; ++i) {
    uint32_t top = kEnemyStrips[i][0], bottom = kEnemyStrips[i][1];
    if (type == 2 && i == 1) top = 0xFF8AE8FF, bottom = 0xFF1C6ED8;  // experience in blue
    auto s = std::make_shared<Picture>(stripCanvas(top, bottom, L.w, L.h), "B" + std::to_string(i));
    s->originY = -L.h / 2;
    s->x = -L.w / 2;
    s->visible = false;
    root->addChild(s);
  }
  auto bp = std::make_shared<Picture>(stripCanvas(0xFF7CF08A, 0xFF1E9848, L.w, L.h), "BP");
  bp->originY = -L.h / 2;
  bp->x = -L.w / 2;
  root->addChild(bp);
  auto gloss = cachedCanvas("bar:gloss:" + std::to_string(type), [&] {
    auto c = std::make_shared<Canvas>(int(L.w), int(L.h));
    fill(*c, roundRect(0, 0, L.w, L.h * 0.45, std::min(4.0, L.h / 4)), vertical(0, 0x30FFFFFF, L.h * 0.45, 0x00FFFFFF));
    // Quarter marks: where one layer of a monster's gauge ends and the next shows.
    if (type == 0)
      for (int q = 1; q < 4; ++q) fill(*c, roundRect(L.w * q / 4 - 1, 2, 2, L.h - 4, 1), solid(0x38000000));
    return c;
  });
  auto gp = std::make_shared<Picture>(gloss, "Gloss");
  gp->originX = -L.w / 2;
  gp->originY = -L.h / 2;
  gp->mouseEnabled = false;
  root->addChild(gp);
  if (type == 1) {
    // A ruby heart set into the gauge's left end.
    auto heart = cachedCanvas("bar:heart", [] {
      auto c = std::make_shared<Canvas>(60, 60);
      fill(*c, circle(30, 32, 26), solid(0x80000000));
      fill(*c, circle(30, 30, 26), vertical(4, 0xFFF6DA90, 56, 0xFF8A6424));
      fill(*c, circle(30, 30, 21), radial(26, 22, 30, 0xFF4A2A3A, 0xFF1A0E18));
      Sdf h = unite(unite(circle(23.5, 26, 7.5), circle(36.5, 26, 7.5)), polygon({{16.5, 28}, {43.5, 28}, {30, 43}}));
      fill(*c, h, vertical(18, 0xFFFF8A90, 43, 0xFFC01830));
      fill(*c, ellipse(23, 24, 3.2, 2.2), solid(0xC0FFFFFF));
      return c;
    });
    auto hp = makePicture("Heart", heart, true);
    hp->x = -L.w / 2 - pad - 14;
    root->addChild(hp);
  }
  return root;
}

}  // namespace sc::art
