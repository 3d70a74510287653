// The chest (closed, open, its beams and flash) and the coins: the six frames of the spin,
// the sack and the shadow under them.
#include "art/ChestArt.h"

#include <algorithm>
#include <cmath>

#include "art/DungeonShading.h"
#include "art/Draw.h"
#include "art/CommonArt.h"
#include "art/RoomArt.h"

namespace sc::art::dungeon {

using namespace draw;

namespace {

// Draws the box front shared by the closed and the open chest, 156 wide and 74 high, standing on
// bottom. Callers add the lid around it and the lock plate over it.
void chestBody(Canvas& c, double cx, double bottom) {
  const double top = bottom - 74, l = cx - 78, w = 156;
  fill(c, roundRect(l - 3, top - 3, w + 6, 80, 8), solid(0xFF24140A));
  fill(c, roundRect(l, top, w, 74, 6), vertical(top, 0xFF9A5A26, bottom, 0xFF5A3014));
  for (double py : {top + 24, top + 48}) fill(c, roundRect(l + 4, py - 1, w - 8, 2.5, 1), solid(0x80301808));
  // The bands are 14 wide, so offsets of 16 from the left and 30 from the right leave equal
  // margins of 16.
  for (double bx : {l + 16, l + w - 30}) {
    fill(c, roundRect(bx, top, 14, 74, 3), vertical(top, 0xFFFFE08A, bottom, 0xFFB07A20));
    for (double ry : {top + 12, top + 40, top + 64}) fill(c, circle(bx + 7, ry, 2.5), solid(0xFF7A5010));
  }
  fill(c, roundRect(l, bottom - 8, w, 8, 3), vertical(bottom - 8, 0xFFE8C060, bottom, 0xFF9A6A1A));
}

// The plate reaches from y - 4 to y + 34; the keyhole is a circle joined to a widening slot so
// that both fill as one shape.
void lockPlate(Canvas& c, double cx, double y) {
  fill(c, roundRect(cx - 17, y - 4, 34, 38, 6), solid(0xFF3A2408));
  fill(c, roundRect(cx - 15, y - 2, 30, 34, 5), vertical(y, 0xFFFFEAA0, y + 32, 0xFFC08A28));
  fill(c, unite(circle(cx, y + 12, 5), polygon({{cx - 3, y + 13}, {cx + 3, y + 13}, {cx + 4, y + 25}, {cx - 4, y + 25}})),
       solid(0xFF2A1604));
}

}  // namespace

// Both chest states are drawn on equal canvases around the same standing point and placed with the
// same offset, so switching between them does not make the chest jump. Nothing here hides a part:
// closed, open, beams and flash are all added.
NodePtr buildTreasure() {
  // Canvas 180 x 170 with the chest's standing point at (90, 160).
  const double cx = 90, bottom = 160;
  auto closed = cachedCanvas("dungeon:chest:closed", [=] {
    auto c = std::make_shared<Canvas>(180, 170);
    fill(*c, ellipse(cx, bottom + 2, 86, 9), solid(0x70000000));
    chestBody(*c, cx, bottom);
    // The domed lid: a half barrel with gold bands over it.
    const double lt = bottom - 122, lb = bottom - 72;
    // A shape is negative inside, so y - lb keeps what lies above the line and cuts the ellipse to
    // its upper half, from y = 88 up to 38.
    Sdf lid = intersect(ellipse(cx, lb, 80, 50), [=](double, double y) { return y - lb; });
    fill(*c, grow(lid, 3), solid(0xFF24140A));
    fill(*c, lid, vertical(lt, 0xFFC07838, lb, 0xFF7A4218));
    fill(*c, intersect(lid, ellipse(cx - 18, lt + 18, 40, 12)), solid(0x28FFFFFF));
    for (double bx : {cx - 62, cx + 48})
      fill(*c, intersect(lid, roundRect(bx, lt - 4, 14, lb - lt + 4, 3)), vertical(lt, 0xFFFFE08A, lb, 0xFFB07A20));
    fill(*c, roundRect(cx - 80, lb - 6, 160, 7, 3), vertical(lb - 6, 0xFFFFE08A, lb + 1, 0xFFA0701C));
    // Drawn last and placed so that the plate covers the seam between lid and box.
    lockPlate(*c, cx, lb - 14);
    c->touch();
    return c;
  });
  auto opened = cachedCanvas("dungeon:chest:open", [=] {
    auto c = std::make_shared<Canvas>(180, 170);
    fill(*c, ellipse(cx, bottom + 2, 86, 9), solid(0x70000000));
    // The lid thrown back behind the box, showing its dark underside.
    const double lb = bottom - 74;
    // Painted from back to front: the lid, the dark opening, the gold, and then the box front,
    // which hides the lower part of the opening and gives it depth.
    Sdf lid = roundRect(cx - 80, lb - 64, 160, 50, 14);
    fill(*c, grow(lid, 3), solid(0xFF24140A));
    fill(*c, lid, vertical(lb - 64, 0xFF4A2610, lb - 14, 0xFF7A4420));
    fill(*c, roundRect(cx - 70, lb - 56, 140, 34, 10), vertical(lb - 56, 0xFF2E1808, lb - 22, 0xFF552E12));
    // The inside: gold catching the light.
    fill(*c, ellipse(cx, lb + 2, 74, 14), solid(0xFF1E1006));
    fill(*c, ellipse(cx, lb + 4, 66, 10), radial(cx, lb + 2, 66, 0xFFFFF4B0, 0xFFD09020));
    chestBody(*c, cx, bottom);
    // Drawn after the box so the coins overlap its upper edge; every second one sits three pixels
    // higher.
    for (int i = 0; i < 6; ++i) fill(*c, circle(cx - 50 + i * 20, lb + 3 - (i % 2) * 3, 6), solid(0xFFFFE070));
    // Twelve pixels lower than on the closed chest, as there is no lid seam to cover.
    lockPlate(*c, cx, lb - 2);
    c->touch();
    return c;
  });
  auto beam = cachedCanvas("dungeon:chest:beam", [] {
    auto c = std::make_shared<Canvas>(70, 280);
    for (int y = 0; y < 280; ++y)
      for (int x = 0; x < 70; ++x) {
        double t = 1 - (y + 0.5) / 280;  // 0 at the foot, 1 at the far end
        // The beam widens from a half width of 4 at the foot to 35, half the canvas, at the far
        // end; at t = 0.5 it is 19.5.
        double half = 4 + 31 * t;
        double dx = std::abs(x + 0.5 - 35) / half;
        if (dx >= 1) continue;
        // Brightest along the axis and zero at the sides, with the last part of the length fading
        // out so the beam has no hard end.
        double a = (1 - dx * dx) * (1 - smooth(0.55, 1.0, t)) * 0.85;
        over(*c, x, y, mix(Rgb{1.0, 1.0, 0.9}, Rgb{1.0, 0.82, 0.35}, t), a);
      }
    return c;
  });
  auto flash = cachedCanvas("dungeon:chest:flash", [] {
    auto c = std::make_shared<Canvas>(240, 240);
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 240; ++x) {
        double dx = x + 0.5 - 120, dy = y + 0.5 - 120, d = len(dx, dy) / 120;
        // Eight whole waves around the circle, so the rays join without a seam.
        double rays = 0.5 + 0.5 * std::cos(std::atan2(dy, dx) * 8);
        // The factor 1.3 pushes the rays beyond 1 near the centre and the clamp flattens them
        // there: on a ray the light is full out to about d = 0.23. The last factor brings it to
        // zero at the rim.
        double a = std::clamp((1 - d) * (0.55 + 0.45 * rays) * 1.3, 0.0, 1.0) * (1 - smooth(0.7, 1.0, d));
        if (a > 0.004) over(*c, x, y, mix(Rgb{1, 1, 0.95}, Rgb{1.0, 0.8, 0.3}, d), a);
      }
    return c;
  });
  auto root = std::make_shared<Node>("PartTreasure");
  root->addChild(pictureAt("Close_mc", closed, -cx, -bottom));
  root->addChild(pictureAt("Open_mc", opened, -cx, -bottom));
  // Both beams share one picture anchored at the middle of its narrow foot, so they can be tilted
  // about the chest's opening. They stand 16 to either side and 76 up, just above the 74-high box.
  auto l = root->addChild(pictureAt("BeamL", beam, -35, -280));
  l->setPos(-16, -76);
  auto r = root->addChild(pictureAt("BeamR", beam, -35, -280));
  r->setPos(16, -76);
  root->addChild(makePicture("Flash_mc", flash, true))->y = -80;
  return root;
}

// ---------------------------------------------------------------- coins

NodePtr buildCoinFrame(int frame) {
  // Clamped before the key is built, so an out-of-range frame reuses the picture of the nearest
  // valid one.
  frame = std::clamp(frame, 1, 6);
  auto art = cachedCanvas("dungeon:coin" + std::to_string(frame), [frame] {
    auto c = std::make_shared<Canvas>(80, 80);
    const double cx = 40, cy = 40, r = 36;
    // Six steps of 30 degrees make half a turn, and the absolute value lets the sequence repeat
    // smoothly. The widths k are 1, 0.87, 0.5, 0, 0.5 and 0.87.
    const double k = std::abs(std::cos((frame - 1) * M_PI / 6));
    // Edge-on the width would be zero, so frame 4 keeps a half width of 5.
    const double rx = std::max(5.0, r * k);
    // The rim seen edge-on gives the coin its thickness.
    fill(*c, ellipse(cx + (k < 0.99 ? 3 : 0), cy, rx + (k < 0.99 ? 2 : 0), r), solid(0xFF7A4808));
    fill(*c, ellipse(cx, cy, rx, r), solid(0xFF9A5C10));
    // False only for frame 4, which shows the ridged edge instead of a face.
    if (rx > 8) {
      fill(*c, ellipse(cx, cy, rx * 0.86, r * 0.86), radial(cx - rx * 0.3, cy - r * 0.3, r * 1.5, 0xFFFFF2A0, 0xFFD8901C));
      // The mark appears on frames 1, 2 and 6; at k = 0.5 the face is too narrow for it.
      if (k > 0.6) {
        fill(*c, ellipse(cx, cy, rx * 0.55, r * 0.55), solid(0x40A06010));
        fill(*c, roundRect(cx - rx * 0.12, cy - r * 0.4, rx * 0.24, r * 0.8, rx * 0.1), solid(0xB0FFF8D0));
      }
    } else {
      for (int i = -3; i <= 3; ++i) fill(*c, segment(cx - 4, cy + i * 9, cx + 4, cy + i * 9, 1), solid(0xFFFFD060));
    }
    c->touch();
    return c;
  });
  // The coin's lowest point is at y = 40 + 36 = 76, so this offset makes the coin stand on its
  // node's position.
  return pictureAt(numbered("F", frame), art, -40, -76);
}

NodePtr buildSack() {
  auto art = cachedCanvas("dungeon:sack", [] {
    auto c = std::make_shared<Canvas>(110, 120);
    const double cx = 55, bottom = 114;
    Sdf body = unite(ellipse(cx, bottom - 36, 46, 38), roundRect(cx - 30, bottom - 70, 60, 40, 18));
    Sdf neck = polygon({{cx - 14, bottom - 72}, {cx + 14, bottom - 72}, {cx + 26, bottom - 96}, {cx - 26, bottom - 96}});
    Sdf top = ellipse(cx, bottom - 96, 27, 8);
    // Joined into one shape first, so the grown outline follows the whole sack and draws no lines
    // where body, neck and mouth meet.
    Sdf sack = unite(body, unite(neck, top));
    fill(*c, grow(sack, 3), solid(0xFF3A2410));
    fill(*c, sack, vertical(bottom - 104, 0xFFE4C48C, bottom, 0xFF9A7440));
    for (int i = 0; i < 3; ++i)
      fill(*c, polyline({{cx - 30 + i * 26.0, bottom - 60}, {cx - 24 + i * 26.0, bottom - 14}}, 1.1), solid(0x50704C20));
    fill(*c, roundRect(cx - 20, bottom - 78, 40, 8, 4), vertical(bottom - 78, 0xFFE04A3A, bottom - 70, 0xFF902018));
    // Coins peeking out of the mouth, and the coin mark printed on the cloth.
    for (int i = 0; i < 3; ++i) fill(*c, ellipse(cx - 12 + i * 12, bottom - 100, 8, 5), solid(0xFFFFD860));
    fill(*c, circle(cx, bottom - 36, 17), solid(0xFF9A5C10));
    fill(*c, circle(cx, bottom - 36, 14), radial(cx - 5, bottom - 42, 22, 0xFFFFF2A0, 0xFFD8901C));
    fill(*c, roundRect(cx - 2.5, bottom - 45, 5, 18, 2), solid(0xB0FFF8D0));
    c->touch();
    return c;
  });
  // Anchored at the bottom centre of the sack, so it stands on its node's position.
  return pictureAt("Figure", art, -55, -114);
}

NodePtr buildCoinShadow() {
  auto art = cachedCanvas("dungeon:coinshadow", [] {
    auto c = std::make_shared<Canvas>(72, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 72; ++x) {
        // Here d is the squared distance, scaled to 1 at the canvas edges. Opacity is 0.75 in the
        // middle, 0.56 halfway out and 0 at the rim.
        double nx = (x + 0.5 - 36) / 36, ny = (y + 0.5 - 10) / 10, d = nx * nx + ny * ny;
        if (d < 1) c->set(x, y, withAlpha(0x000000, 0.75 * (1 - d)));
      }
    return c;
  });
  auto p = makePicture("Shadow", art, true);
  return p;
}

}  // namespace sc::art::dungeon
