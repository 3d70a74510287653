// The battle's pieces on the dungeon screen: the win and loss banners with their sunburst,
// the boss banner, the level panel, the fight and potion buttons and the name band.
#include "art/BattleArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Draw.h"
#include "art/CommonArt.h"
#include "art/LetteringArt.h"

namespace sc::art {

using namespace draw;

// ---------------------------------------------------------------- result banners

namespace {

// Scales every measure from the letter height, so banners of different sizes keep the same
// proportions: height 78 gives a stroke of 9.36, an outline of 6.24 and a glow radius of 24.96.
Lettering bannerStyle(double height, uint32_t top, uint32_t bottom, uint32_t rim, uint32_t glow) {
  Lettering s;
  s.height = height;
  s.stroke = height * 0.12;
  s.outline = height * 0.08;
  s.top = top;
  s.bottom = bottom;
  s.rim = rim;
  s.glow = glow;
  s.glowRadius = height * 0.32;
  s.shadow = height * 0.07;
  return s;
}

// An ellipse of light with 14 beams in the given colour. The colour is part of the cache key,
// otherwise the win and loss bursts would share one picture.
CanvasPtr sunburst(uint32_t col) {
  char key[48];
  std::snprintf(key, sizeof key, "banner:burst:%08X", col);
  return cachedCanvas(key, [col] {
    auto c = std::make_shared<Canvas>(560, 300);
    const double cx = 280, cy = 150;
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) {
        // Offsets are divided by half the canvas size, so r is 1 on the ellipse that touches the
        // canvas edges. These divisors must change together with the canvas.
        double dx = (x + 0.5 - cx) / 280, dy = (y + 0.5 - cy) / 150;
        double r = std::sqrt(dx * dx + dy * dy);
        if (r >= 1) continue;
        double a = std::atan2(dy, dx);
        // A whole number of beams makes the wave meet itself where atan2 jumps from pi to -pi, so
        // no seam shows.
        double beam = 0.5 + 0.5 * std::cos(a * 14);
        // Squaring narrows the beams, and the gaps between them keep 0.35 of the light. At r = 0.5
        // the final opacity is about 0.18 on a beam and 0.06 between two.
        double k = std::pow(1 - r, 1.6) * (0.35 + 0.65 * beam * beam);
        c->blend(x, y, col, k * 0.55);
      }
    c->touch();
    return c;
  });
}

}  // namespace

// Win, Lose and Sub are all added, and nothing here hides one of them; choosing what shows is up
// to the user of the node. Each burst is added before its word so that the letters lie on top.
NodePtr buildResultBanners() {
  auto root = std::make_shared<Node>("Result");
  root->mouseEnabled = root->mouseChildren = false;
  auto win = root->addChild(std::make_shared<Node>("Win"));
  win->addChild(makePicture("Burst", sunburst(0xFFFFD860), true));
  win->addChild(makeLettering("Word", "VICTORY!", bannerStyle(78, 0xFFFFFAD0, 0xFFFFA814, 0xFF3A1C04, 0x90FFC830)));
  auto lose = root->addChild(std::make_shared<Node>("Lose"));
  lose->addChild(makePicture("Burst", sunburst(0xFF701828), true));
  lose->addChild(makeLettering("Word", "DEFEAT", bannerStyle(84, 0xFFFFD0C8, 0xFFC01818, 0xFF1E0404, 0xA0600010)));
  auto sub = std::make_shared<Clip>("Sub");
  sub->mouseEnabled = sub->mouseChildren = false;
  const Lettering bad = bannerStyle(40, 0xFFFFE2DA, 0xFFE8483A, 0xFF260606, 0x80400000);
  const Lettering good = bannerStyle(40, 0xFFEFFFF4, 0xFF38D888, 0xFF042A16, 0x8010C070);
  // Frames are picked by position, so this order must stay: two for defeats, then TURN BONUS +n as
  // frame n + 2 counted from 1.
  sub->addFrame(makeLettering("", "TURNS -2", bad));
  sub->addFrame(makeLettering("", "ALL TURNS LOST", bad));
  sub->addFrame(makeLettering("", "TURN BONUS +1", good));
  sub->addFrame(makeLettering("", "TURN BONUS +2", good));
  sub->addFrame(makeLettering("", "TURN BONUS +3", good));
  root->addChild(sub);
  sub->y = 96;
  return root;
}

NodePtr buildBossBanner() {
  auto root = std::make_shared<Node>("PartBoss");
  root->mouseEnabled = root->mouseChildren = false;
  auto ribbon = cachedCanvas("boss:ribbon", [] {
    auto c = std::make_shared<Canvas>(560, 170);
    // A crimson pennant with swallow-tailed ends and a gold rim.
    std::vector<Point> pts = {{20, 40}, {110, 40}, {130, 22}, {430, 22}, {450, 40}, {540, 40}, {506, 85},
                              {540, 130}, {450, 130}, {430, 148}, {130, 148}, {110, 130}, {20, 130}, {54, 85}};
    auto shape = polygon(pts);
    // Sampling the shape at y - 6 moves it down by 6 pixels, which makes the drop shadow.
    fill(*c, [&](double x, double y) { return shape(x, y - 6); }, solid(0x80000000));
    // Gold is laid one pixel beyond the outline and the crimson starts five pixels inside it, so a
    // rim six pixels wide stays visible.
    fill(*c, grow(shape, 1), vertical(20, 0xFFF6DA8A, 150, 0xFF8A5C1C));
    fill(*c, grow(shape, -5), vertical(26, 0xFF9A1A22, 146, 0xFF3C060C));
    fill(*c, polygon({{136, 34}, {424, 34}, {436, 50}, {124, 50}}), solid(0x30FFFFFF));
    // Horns rising from the ends of the plate.
    for (int side : {-1, 1}) {
      // The two passes mirror each other about x = 280: the right horn stands on 420..456 and ends
      // at 480, the left on 140..104 and ends at 80.
      double bx = 280 + side * 150;
      auto horn = polygon({{bx - side * 10, 26}, {bx + side * 26, 26}, {bx + side * 50, 0}});
      fill(*c, grow(horn, 2), solid(0xFF2A0A08));
      fill(*c, horn, vertical(0, 0xFFFFF0D0, 26, 0xFFB89060));
    }
    return c;
  });
  root->addChild(makePicture("Ribbon", ribbon, true));
  root->addChild(makeLettering("Word", "BOSS", bannerStyle(74, 0xFFFFEEDC, 0xFFFF3A28, 0xFF1A0202, 0x90FF2010)));
  return root;
}

// Holds only the fixed art. The rows come from the header's constants, which the number and gauge
// added later also use, so a row moves for both at once.
NodePtr buildLevelPanel() {
  auto root = std::make_shared<Node>("PartLevel");
  root->mouseEnabled = root->mouseChildren = false;
  // Three rows: the level, the experience's label and number, the gauge across the panel.
  root->addChild(makePanel("Panel", LEVEL_PANEL_W, LEVEL_PANEL_H));
  Lettering s;
  s.height = 24;
  s.stroke = 4;
  s.outline = 3.5;
  s.top = 0xFFFFF6D0;
  s.bottom = 0xFFF0B030;
  s.rim = 0xFF2A1606;
  s.shadow = 3;
  auto lv = root->addChild(makeLettering("LvLabel", "LV", s));
  lv->setPos(-170, LEVEL_ROW_Y);
  // Starts as a copy of the level's style; what is not overridden below, such as the shadow of 3,
  // carries over.
  Lettering e = s;
  e.height = 16;
  e.stroke = 3;
  e.outline = 2.5;
  e.top = 0xFFE0F8FF;
  e.bottom = 0xFF60C0FF;
  e.rim = 0xFF041A36;
  auto exp = root->addChild(makeLettering("ExpLabel", "EXP", e));
  exp->setPos(-170, EXP_ROW_Y);
  return root;
}

// The face is cached and shared, while the word is lettering of its own above it. Input is enabled
// on the face picture.
NodePtr buildFightBtn() {
  auto btn = std::make_shared<Node>("FightBtn");
  auto face = cachedCanvas("btn:fight", [] {
    auto c = std::make_shared<Canvas>(330, 124);
    panel(*c, {8, 6, 314, 104}, 52, 0xFFE8503A, 0xFF8A1A1A, 0xFFFFE0A0, 5);
    // Two crossed blades on the left.
    for (int side : {-1, 1}) {
      // Side 1 runs from x 36 at the bottom to 72 at the top and side -1 the other way, so the
      // blades cross at x = 54.
      double x0 = 54 - side * 18, x1 = 54 + side * 18;
      // The dark stroke is 1.5 wider than the light one drawn over it and remains as an outline.
      fill(*c, segment(x0, 84, x1, 30, 4.5), solid(0xFF2A0A06));
      fill(*c, segment(x0, 84, x1, 30, 3), vertical(30, 0xFFFFFFFF, 84, 0xFFB8C8D8));
      // The guard runs at a right angle to its blade: (-12, -8) against (36, -54) for side 1.
      fill(*c, segment(x0 + side * 6, 74, x0 - side * 6, 66, 3.5), solid(0xFFFFD060));
    }
    return c;
  });
  auto fp = makePicture("Face", face, true);
  fp->mouseEnabled = true;
  btn->addChild(fp);
  Lettering s;
  s.height = 36;
  s.stroke = 5.5;
  s.outline = 4.5;
  s.top = 0xFFFFFFFF;
  s.bottom = 0xFFFFD27A;
  s.rim = 0xFF3A0A04;
  s.shadow = 3;
  auto word = makeLettering("Label", "FIGHT!", s);
  // Shifts the word right to leave room for the blades at the left of the face.
  word->x = 30;
  word->y = -4;
  btn->addChild(word);
  return btn;
}

NodePtr buildCureBtn() {
  auto btn = std::make_shared<Node>("CureBtn");
  auto face = cachedCanvas("btn:cure", [] {
    auto c = std::make_shared<Canvas>(120, 124);
    // The same disc six pixels lower, so only a crescent of shadow shows beneath the button.
    fill(*c, circle(60, 66, 54), solid(0x70000000));
    fill(*c, circle(60, 60, 54), vertical(6, 0xFFFFEBB0, 114, 0xFF9A6A20));
    fill(*c, circle(60, 60, 48), radial(48, 40, 70, 0xFF4A4474, 0xFF1C1830));
    // A round flask of red potion with a cork.
    fill(*c, roundRect(52, 22, 16, 20, 3), solid(0xFFE8EEF8));
    fill(*c, roundRect(53, 17, 14, 8, 2), solid(0xFFB07A40));
    fill(*c, circle(60, 66, 25), solid(0xFFE8EEF8));
    // Three pixels smaller than the pale disc under it, which leaves a ring of glass.
    fill(*c, circle(60, 66, 22), solid(0xFF2A1A2A));
    // The rectangle cuts away everything above y = 58, giving the potion a level surface inside
    // the round flask.
    fill(*c, subtract(circle(60, 66, 21), roundRect(30, 30, 60, 28, 0)), vertical(58, 0xFFFF6A7A, 88, 0xFFB0102A));
    fill(*c, ellipse(50, 58, 5, 8), solid(0x90FFFFFF));
    fill(*c, circle(67, 76, 2.5), solid(0x80FFFFFF));
    return c;
  });
  auto fp = makePicture("Face", face, true);
  fp->mouseEnabled = true;
  btn->addChild(fp);
  return btn;
}

NodePtr buildNameBand() {
  auto art = cachedCanvas("battle:nameband", [] {
    auto c = std::make_shared<Canvas>(640, 120);
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) {
        // Both distances are 0 at the centre and reach 1 at the edges; 60 and 320 are half the
        // canvas size and must follow it.
        double ny = std::abs((y + 0.5) / 60 - 1), nx = std::abs((x + 0.5) / 320 - 1);
        // Opacity holds at 0.62 up to 55% of the half height and 70% of the half width, then fades
        // out. Multiplying the two fades softens the corners as well.
        double a = (1 - smooth(0.55, 1, ny)) * (1 - smooth(0.7, 1, nx)) * 0.62;
        if (a > 0) c->set(x, y, withAlpha(0x0A0612, a));
      }
    return c;
  });
  return makePicture("NameBand", art, true);
}

}  // namespace sc::art
