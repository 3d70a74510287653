// The room's props: the warp circle and its light, the tomb of a fallen hero, the flick hint
// and the sparkle of a found thing.
#include "art/PropsArt.h"

#include <algorithm>
#include <cmath>

#include "art/DungeonShading.h"
#include "art/Draw.h"
#include "art/CommonArt.h"

namespace sc::art::dungeon {

using namespace draw;

// Paints each prop onto a canvas and hands it back as a node to place in a room. The builders get
// their pictures from cachedCanvas under fixed keys, while the nodes and texts around them are
// made anew on each call. Later fills cover earlier ones, so shadows and outlines are painted
// before bodies and details. Offsets then bring a chosen canvas point onto the node's origin, and
// buildHint borrows drawGlove to paint the hand into its own canvas.
NodePtr buildCircle() {
  auto ring = cachedCanvas("dungeon:circle", [] {
    auto c = std::make_shared<Canvas>(280, 110);
    const double cx = 140, cy = 55;
    auto ell = [&](double rx, double ry) { return ellipse(cx, cy, rx, ry); };
    fill(*c, ell(134, 50), radial(cx, cy, 134, 0x60103048, 0x20081828));
    fill(*c, subtract(ell(130, 48), ell(122, 44)), solid(0xFF58D8F0));
    fill(*c, subtract(ell(104, 38), ell(99, 35.5)), solid(0xE040B0D8));
    // Runes between the rings: short marks around the ellipse.
    for (int i = 0; i < 24; ++i) {
      double t = i * M_PI / 12;
      double x0 = cx + 108 * std::cos(t), y0 = cy + 40 * std::sin(t);
      // The outer end runs 0.06 radians ahead of the inner one, which slants the mark; both radii
      // stay between the two rings (104 and 122 across).
      double x1 = cx + 118 * std::cos(t + 0.06), y1 = cy + 43.5 * std::sin(t + 0.06);
      fill(*c, segment(x0, y0, x1, y1, i % 3 == 0 ? 2.2 : 1.4), solid(0xD080E8FF));
    }
    // A six-pointed star in the middle, flattened like the floor.
    for (int k = 0; k < 2; ++k) {
      std::vector<Point> tri;
      for (int j = 0; j < 3; ++j) {
        // The triangles have corners at -90, 30 and 150 degrees, then at -30, 90 and 210, so
        // together they make the star.
        double t = (j * 120 + k * 60 - 90) * M_PI / 180;
        tri.push_back({cx + 92 * std::cos(t), cy + 34 * std::sin(t)});
      }
      for (int j = 0; j < 3; ++j)
        fill(*c, segment(tri[j].x, tri[j].y, tri[(j + 1) % 3].x, tri[(j + 1) % 3].y, 1.6), solid(0xB060D0F0));
    }
    c->touch();
    return c;
  });
  auto glow = cachedCanvas("dungeon:circle:glow", [] {
    auto c = std::make_shared<Canvas>(280, 300);
    // A column of light rising from the circle, and the lit floor inside it.
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) {
        // Both are 0 at pixel (140, 245), the circle's centre on the floor, and reach 1 close to
        // the outer ring's edge.
        double nx = (x + 0.5 - 140) / 128.0, floorY = (y + 0.5 - 245) / 47.0;
        double disc = std::exp(-(nx * nx + floorY * floorY) * 2.2);
        // The column exists only above the floor line and fades out towards the canvas top. At the
        // centre the sum nears 0.9 + 0.55, hence the clamp below.
        double column = (y < 245 ? std::exp(-nx * nx * 5) * smooth(0, 245, y) : 0) * 0.55;
        double a = std::clamp(disc * 0.9 + column, 0.0, 1.0);
        if (a > 0.004) c->set(x, y, pack(mix(Rgb{0.35, 0.85, 1.0}, Rgb{0.9, 1.0, 1.0}, disc), a));
      }
    return c;
  });
  auto circle = std::make_shared<Node>("Circle");
  circle->mouseEnabled = circle->mouseChildren = false;
  circle->addChild(makePicture("Ring", ring, true));
  // This offset puts the light's floor centre, pixel (140, 245), on the middle of the ring.
  auto main = pictureAt("Main", glow, -140, -245);
  main->additive = true;
  circle->addChild(main);
  return circle;
}

// The canvas point (85, 186), the centre of the ground shadow, becomes the node's origin, so the
// tomb is placed by its foot.
NodePtr buildTomb() {
  auto art = cachedCanvas("dungeon:tomb", [] {
    auto c = std::make_shared<Canvas>(170, 200);
    const double cx = 85, base = 182;
    fill(*c, ellipse(cx, base + 4, 80, 14), solid(0x70000000));
    // The mound of earth with a few tufts of grass.
    fill(*c, ellipse(cx, base, 78, 18), vertical(base - 18, 0xFF5A4030, base + 18, 0xFF2E2018));
    for (int i = 0; i < 9; ++i) {
      // Odd tufts shift 4 to the right, so the gaps alternate between 20 and 12; the heights cycle
      // through 12, 16 and 20.
      double gx = cx - 64 + i * 16 + (i % 2) * 4;
      fill(*c, polygon({{gx - 4, base - 4}, {gx + 4, base - 4}, {gx + 1, base - 16 - (i % 3) * 4}}), solid(0xFF4C7A3A));
    }
    // The stone: rounded top, bevelled edge, an engraved cross.
    Sdf slab = unite(roundRect(cx - 52, 52, 104, base - 52 - 6, 6), circle(cx, 64, 52));
    slab = subtract(slab, [=](double, double y) { return -(y - (base - 6)); });
    fill(*c, grow(slab, 3), solid(0xFF1C1A22));
    fill(*c, slab, vertical(12, 0xFFA8A4B8, base, 0xFF5C5868));
    // Taking away the slab shrunk by 7 leaves a pale rim 7 wide, the bevel.
    fill(*c, subtract(slab, grow(slab, -7)), solid(0x40FFFFFF));
    Sdf cross = unite(roundRect(cx - 8, 40, 16, 84, 3), roundRect(cx - 30, 62, 60, 15, 3));
    // The pale cross is 2 larger and goes first; what still shows around the dark one reads as a
    // cut edge.
    fill(*c, grow(cross, 2), solid(0x60FFFFFF));
    fill(*c, cross, vertical(40, 0xFF3C3846, 124, 0xFF55515E));
    // Cracks and moss for age.
    fill(*c, polyline({{cx + 30, 96}, {cx + 38, 116}, {cx + 32, 132}, {cx + 42, 150}}, 1.2), solid(0xA0302C38));
    fill(*c, ellipse(cx - 34, base - 14, 16, 7), solid(0xC0566E3E));
    c->touch();
    return c;
  });
  return pictureAt("Tomb", art, -85, -186);
}

// The parts are united into one shape first, so shadow and outline follow the whole hand and no
// lines show where the fingers join the palm.
void drawGlove(Canvas& c, double cx, double cy) {
  Sdf finger = roundRect(cx - 9, cy - 62, 18, 56, 9);
  Sdf palm = roundRect(cx - 28, cy - 16, 56, 60, 18);
  Sdf thumb = roundRect(cx - 42, cy - 6, 24, 16, 8);
  Sdf curled = unite(roundRect(cx + 8, cy - 20, 18, 30, 9), roundRect(cx + 22, cy - 12, 14, 26, 7));
  Sdf hand = unite(unite(finger, palm), unite(thumb, curled));
  // The box must hold the outline, 3 beyond the hand, and the shadow, shifted by (3, 5). The hand
  // itself spans -42 to 36 across and -62 to 44 down, so larger fingers need a larger box.
  Rect handBox{cx - 50, cy - 70, 100, 125};
  fill(c, [&](double x, double y) { return hand(x - 3, y - 5); }, solid(0x70000000), handBox);
  fill(c, grow(hand, 3), solid(0xFF3A3040), handBox);
  fill(c, hand, vertical(cy - 62, 0xFFFFFFFF, cy + 44, 0xFFD8D4E4), handBox);
  fill(c, segment(cx + 8, cy - 4, cx + 8, cy + 8, 1.2), solid(0xFF9C98AC));
  fill(c, roundRect(cx - 26, cy + 34, 52, 12, 5), solid(0xFF8C86C0));
}

NodePtr buildHint() {
  auto art = cachedCanvas("dungeon:hint:inward", [] {
    auto c = std::make_shared<Canvas>(260, 260);
    const double cx = 130, cy = 130;
    // Four gold arrows from the doorways in to the hand: a flick drags the way it points, and
    // the doorway it comes from is the one walked through (the room follows the finger).
    for (int k = 0; k < 4; ++k) {
      double t = k * M_PI / 2;
      double ux = std::cos(t), uy = std::sin(t), vx = -uy, vy = ux;
      // Turns arrow coordinates into canvas points: `along` runs outwards from the centre, `side`
      // across. For k = 0, P(72, 0) is (202, 130), the tip, while the tail lies further out at x =
      // 254.
      auto P = [&](double along, double side) { return Point{cx + ux * along + vx * side, cy + uy * along + vy * side}; };
      std::vector<Point> arrow = {P(124, -9), P(100, -9), P(100, -22), P(72, 0), P(100, 22), P(100, 9), P(124, 9)};
      std::vector<Point> shade;
      for (auto p : arrow) shade.push_back({p.x + 2, p.y + 4});
      double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
      for (auto p : arrow) {
        left = std::min(left, p.x), top = std::min(top, p.y), right = std::max(right, p.x), bottom = std::max(bottom, p.y);
      }
      // The margins leave room for the outline's 3 pixels and for the shade's shift of (2, 4).
      Rect box{left - 6, top - 6, right - left + 14, bottom - top + 14};
      fill(*c, polygon(shade), solid(0x70000000), box);
      fill(*c, grow(polygon(arrow), 3), solid(0xFF5A3810), box);
      fill(*c, polygon(arrow), radial(cx + ux * 100, cy + uy * 100, 40, 0xFFFFF0A0, 0xFFE0A030), box);
    }
    drawGlove(*c, cx, cy);
    c->touch();
    return c;
  });
  auto hint = std::make_shared<Node>("Hint");
  hint->mouseEnabled = hint->mouseChildren = false;
  auto hand = makePicture("Hand", art, true);
  hint->addChild(hand);
  auto t = makeText("Label", 30, theme::INK, 460, Text::Align::Center, true);
  t->setText("Flick to walk");
  t->setPos(-230, 138);
  hint->addChild(t);
  auto sub = makeText("Sub", 22, 0xE0D8F0, 460, Text::Align::Center);
  sub->setText("The room follows your finger");
  // The second line hangs from the first one's measured height, so the label's text has to be set
  // before this.
  sub->setPos(-230, 138 + t->textHeight() + 2);
  hint->addChild(sub);
  return hint;
}

NodePtr buildSparkle() {
  auto art = cachedCanvas("dungeon:sparkle", [] {
    auto c = std::make_shared<Canvas>(56, 56);
    const double m = 28;
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 56; ++x) {
        double dx = x + 0.5 - m, dy = y + 0.5 - m, d = len(dx, dy);
        // The halo drops below the 0.01 cutoff about 18 pixels from the centre, well before the
        // canvas edge could clip it.
        double a = 0.45 * std::exp(-d * d / 90);
        if (a > 0.01) over(*c, x, y, Rgb{1.0, 0.92, 0.6}, a);
      }
    std::vector<Point> star;
    for (int i = 0; i < 8; ++i) {
      // Radii alternate between 26 and 5 every 45 degrees, starting straight up, which gives four
      // long points along the axes.
      double t = i * M_PI / 4 - M_PI / 2, r = i % 2 == 0 ? 26 : 5;
      star.push_back({m + r * std::cos(t), m + r * std::sin(t)});
    }
    fill(*c, polygon(star), radial(m, m, 22, 0xFFFFFFFF, 0xFFFFD870));
    c->touch();
    return c;
  });
  return makePicture("Star", art, true);
}

}  // namespace sc::art::dungeon
