// The tower and what is around it: its stone tiles floor by floor and their decorations, the
// sky and the ground, the darkening, the portal, the flag and the dust of a landing tile.
#include "art/TowerArt.h"

#include <algorithm>
#include <cmath>

#include "art/Draw.h"
#include "art/HomeArt.h"
#include "art/HomePen.h"
#include "art/CommonArt.h"

namespace sc::art {

using namespace draw;
using namespace pen;

namespace {

// ---------------------------------------------------------------- the tower's stone

struct Stone {
  // The colours of one kind of stone: mortar shows in the joints, light and dark are the two ends
  // of the bricks' tones, and trim is for ledges, merlons and window frames.
  uint32_t mortar, light, dark, trim;
};
// The two lower kinds of tile use WARM and the two upper ones LILAC.
constexpr Stone WARM{0xFF5E5446, 0xFFCFC2A6, 0xFF9A8B72, 0xFFE2D6BC};
constexpr Stone LILAC{0xFF4E4658, 0xFFB8ACC2, 0xFF80748E, 0xFFD8CCE0};

void wall(const Pen& p, double x0, double x1, double y0, double y1, const Stone& st, uint32_t seed) {
  // The whole area is filled with mortar first. The bricks stay 1.2 units inside their cells, so
  // joints of 2.4 show through without being drawn.
  p.fill(p.rect(x0, y0, x1 - x0, y1 - y0), st.mortar);
  const double rowH = 12.5, brickW = 38;
  // A fixed seed gives the same wall on each build. A painted brick draws one number, so changing
  // the size of a wall or brick also shifts the tones of the bricks after it.
  Lcg rng{seed};
  int rows = int(std::ceil((y1 - y0) / rowH));
  for (int row = 0; row < rows; ++row) {
    // The last row is cut to what is left: a wall 86 high takes 7 rows, six of 12.5 and one of 11.
    double by = y0 + row * rowH, bh = std::min(rowH, y1 - by);
    // Odd rows start half a brick, 19 units, left of the wall, so joints don't line up from row to
    // row. The first brick there is clipped to 16.6 units.
    double offset = (row % 2) ? brickW / 2 : 0;
    for (double bx = x0 - offset; bx < x1; bx += brickW) {
      double l = std::max(bx + 1.2, x0 + 1.2), r = std::min(bx + brickW - 1.2, x1 - 1.2);
      // Leaves out slivers at the edges. The walls drawn here are 300 wide and have none that
      // small, so this starts to matter when a size changes.
      if (r - l < 4 || bh < 4) continue;
      // Random tone plus a part that grows with the row, so the wall darkens downwards: with 7
      // rows the top gets nothing extra and the bottom about 0.21.
      double tone = rng.next() * 0.45 + double(row) / rows * 0.25;
      uint32_t c = lerpColor(st.light, st.dark, tone);
      p.fill(p.rect(l, by + 1.2, r - l, bh - 2.4, 1.6), p.vgrad(by, lerpColor(c, 0xFFFFFFFF, 0.12), by + bh, c));
    }
  }
  // Light from the left, shade on the right: the tower reads as round.
  p.fill(p.rect(x0, y0, 40, y1 - y0), p.hgrad(x0, 0x38FFFFFF, x0 + 40, 0x00FFFFFF));
  p.fill(p.rect(x1 - 80, y0, 80, y1 - y0), p.hgrad(x1 - 80, 0x00000000, x1, 0x70000000));
}

// Painted from back to front: glow, stone frame, dark edge, glass, bars, sill. Each layer is
// smaller than the one before it, so a changed order would hide the inner ones. An unlit window
// drops the glow and gets dark glass.
void archedWindow(const Pen& p, double cx, double top, double w, double h, const Stone& st, bool lit = true) {
  if (lit) p.fill(p.circle(cx, top + h * 0.45, w * 1.25), p.glow(cx, top + h * 0.45, w * 1.25, 0x50FFD27A, 0x00FFD27A));
  p.fill(p.arch(cx, top - 4, w + 8, h + 6), p.vgrad(top, st.trim, top + h, lerpColor(st.trim, 0xFF000000, 0.25)));
  p.fill(p.arch(cx, top - 1, w + 2, h + 2), 0xFF2E2218);
  p.fill(p.arch(cx, top, w, h), lit ? p.vgrad(top, 0xFFFFF3B8, top + h, 0xFFF09838) : p.vgrad(top, 0xFF3C3A58, top + h, 0xFF1C1A2C));
  p.fill(p.line(cx, top + 2, cx, top + h, 1.3), 0xFF4A3626);
  p.fill(p.line(cx - w / 2, top + h * 0.55, cx + w / 2, top + h * 0.55, 1.3), 0xFF4A3626);
  // The sill comes after the frame, sticks out 6 units on either side and covers the frame's lower
  // end, with a strip of shadow under it.
  p.fill(p.rect(cx - w / 2 - 6, top + h + 1, w + 12, 5, 1.5), st.trim);
  p.fill(p.rect(cx - w / 2 - 6, top + h + 5, w + 12, 2), 0x50000000);
}

void battlements(const Pen& p, double x0, double x1, double yTop, double yBottom, const Stone& st) {
  const int merlons = 7;
  // Seven merlons and the six gaps between them make 13 equal parts, so the first starts at x0 and
  // the last ends at x1. For a width of 300 a part is about 23.1.
  double span = (x1 - x0) / (merlons * 2 - 1);
  for (int i = 0; i < merlons; ++i) {
    double mx = x0 + i * 2 * span;
    // The 2 extra units of height reach into whatever lies below yBottom, so no seam shows under
    // the merlons.
    p.fill(p.rect(mx, yTop, span, yBottom - yTop + 2, 1.5), p.vgrad(yTop, st.trim, yBottom, st.dark));
    p.fill(p.rect(mx + span - 4, yTop, 4, yBottom - yTop + 2), 0x40000000);
  }
}

void ledge(const Pen& p, double y, double halfW, const Stone& st) {
  // The shadow is painted first and partly covered: the ledge ends at y + 8 and the shadow at y +
  // 10, which leaves 2 units showing.
  p.fill(p.rect(-halfW, y + 7, halfW * 2, 3), 0x60000000);
  p.fill(p.rect(-halfW, y, halfW * 2, 8, 2), p.vgrad(y, lerpColor(st.trim, 0xFFFFFFFF, 0.2), y + 8, st.dark));
}

void ivy(const Pen& p, double x, double yBottom, double dir) {
  std::vector<Point> stem;
  for (int i = 0; i <= 10; ++i) {
    double t = i / 10.0;
    // The stem climbs 70 units while swaying by up to 8 and drifting by 22 towards dir. Started at
    // x = -18 with dir 1, it ends near x = -3.7.
    stem.push_back({x + dir * (std::sin(t * 5) * 8 + t * 22), yBottom - t * 70});
  }
  p.fill(p.path(stem, 1.4), 0xFF2C4A24);
  Lcg rng{77};
  // Starts at 1 so the root stays bare; the ten other points get two leaves each, scattered around
  // them.
  for (size_t i = 1; i < stem.size(); ++i) {
    for (int k = 0; k < 2; ++k) {
      double lx = stem[i].x + (rng.next() - 0.5) * 14, ly = stem[i].y + (rng.next() - 0.5) * 8;
      double r = 3.2 + rng.next() * 2.2;
      p.fill(p.circle(lx, ly, r), p.vgrad(ly - r, 0xFF6AAA52, ly + r, 0xFF2E6A30));
    }
  }
}

void torch(const Pen& p, double x, double y) {
  p.fill(p.circle(x, y - 8, 34), p.glow(x, y - 8, 34, 0x60FFB050, 0x00FF9030));
  p.fill(p.rect(x - 2, y, 4, 14, 1), 0xFF2A2A30);
  p.fill(p.rect(x - 6, y - 2, 12, 5, 2), 0xFF3A3A44);
  // The flame is one shape, a round bottom joined to a triangle with its tip at y - 24, so the
  // gradient runs through both without a seam.
  p.fill(p.circle(x, y - 8, 5.5) + p.poly({{x - 5.3, y - 9}, {x + 5.3, y - 9}, {x, y - 24}}),
         p.vgrad(y - 24, 0xFFFFF0A0, y - 2, 0xFFE85A20));
  p.fill(p.circle(x, y - 7, 2.6), 0xFFFFFFE0);
}

void door(const Pen& p) {
  const double top = -30, w = 62, h = 72;
  // The stone surround is 8 units wider than the opening on either side and starts 8 higher; the
  // wood and its dark edge are painted over its middle.
  p.fill(p.arch(0, top - 8, w + 16, h + 8), p.vgrad(top - 8, 0xFFE4D8BE, top + h, 0xFFA89A80));
  // Voussoirs: the stones of the arch, as lines across it.
  for (int i = 0; i <= 8; ++i) {
    // Nine lines, 22.5 degrees apart, from the left foot of the arch to the right. The sine is
    // subtracted because y points down, and each line runs from radius 31 to 39, across the
    // surround.
    double a = M_PI - i * M_PI / 8;
    double cx = 0, cy = top + w / 2;
    p.fill(p.line(cx + std::cos(a) * (w / 2), cy - std::sin(a) * (w / 2), cx + std::cos(a) * (w / 2 + 8),
                  cy - std::sin(a) * (w / 2 + 8), 0.8),
           0xFF7A6C58);
  }
  p.fill(p.arch(0, top - 1, w + 2, h + 1), 0xFF1E140C);
  p.fill(p.arch(0, top, w, h), p.vgrad(top, 0xFF8A552C, top + h, 0xFF55301A));
  for (double x = -w / 2 + 10; x < w / 2; x += 10) p.fill(p.line(x, top + 4, x, top + h, 0.7), 0x80301A0C);
  p.fill(p.line(0, top, 0, top + h, 1.2), 0xFF2A160A);
  for (double by : {top + 26, top + 52}) {
    p.fill(p.rect(-w / 2, by, w, 4, 1), 0xFF3C3C46);
    for (double sx = -w / 2 + 5; sx < w / 2; sx += 9) p.fill(p.circle(sx, by + 2, 1.1), 0xFF8A8A98);
  }
  for (double hx : {-6.0, 6.0}) {
    // The smaller circle cut from the larger one makes a ring handle, one on each side of the
    // middle joint.
    p.fill(p.circle(hx, top + 40, 3.6) - p.circle(hx, top + 40, 2.2), 0xFFE8C060);
  }
}

void roseWindow(const Pen& p, double cx, double cy, double r) {
  p.fill(p.circle(cx, cy, r * 1.5), p.glow(cx, cy, r * 1.5, 0x50FFD890, 0x00FFD890));
  p.fill(p.circle(cx, cy, r + 5), p.vgrad(cy - r, 0xFFE0D4E8, cy + r, 0xFF9A8CA8));
  p.fill(p.circle(cx, cy, r + 1), 0xFF261C30);
  const uint32_t glass[3] = {0xFFFFD060, 0xFFE0503C, 0xFF5A8AE0};
  for (int i = 0; i < 12; ++i) {
    double a0 = i * M_PI / 6, a1 = (i + 1) * M_PI / 6;
    // The extra corner halfway along the rim is pushed out to 1.05 r and then clipped by the
    // circle. A plain triangle's edge would come in to about 0.97 r there and leave a dark sliver
    // along the rim.
    Shape wedge = p.poly({{cx, cy},
                          {cx + std::cos(a0) * r, cy + std::sin(a0) * r},
                          {cx + std::cos((a0 + a1) / 2) * r * 1.05, cy + std::sin((a0 + a1) / 2) * r * 1.05},
                          {cx + std::cos(a1) * r, cy + std::sin(a1) * r}}) &
                  p.circle(cx, cy, r);
    // The three glass colours repeat four times around the twelve wedges of 30 degrees.
    p.fill(wedge, p.glow(cx, cy, r, lerpColor(glass[i % 3], 0xFFFFFFFF, 0.4), glass[i % 3]));
    // Draws the lead along one side of the wedge; the next wedge draws the other side.
    p.fill(p.line(cx, cy, cx + std::cos(a0) * r, cy + std::sin(a0) * r, 0.9), 0xFF3A2A3A);
  }
  p.fill(p.circle(cx, cy, r * 0.55) - p.circle(cx, cy, r * 0.55 - 1.6), 0xFF3A2A3A);
  p.fill(p.circle(cx, cy, r * 0.22), 0xFFFFE890);
}

// Kind 1: the ground floor with the door, torches and a heavy plinth.
void tileGround(const Pen& p) {
  const Stone& st = WARM;
  // The merlons reach down to -40 and the ledge is painted over their feet from -45, so the order
  // of these three calls hides the joins. The other tiles with a ledge on top use the same order.
  battlements(p, -150, 150, -52, -42, st);
  wall(p, -150, 150, -42, 40, st, 11);
  ledge(p, -45, 154, st);
  for (double x : {-116.0, 116.0}) archedWindow(p, x, -30, 18, 26, st);
  torch(p, -58, -2);
  torch(p, 58, -2);
  // Must come before the plinth and the steps: the door reaches down to y = 42, and the plinth
  // cuts it off at 30 so that it seems to stand on them.
  door(p);
  // The plinth, a course of big blocks wider than the tower, and the steps to the door.
  p.fill(p.rect(-170, 30, 340, 20, 3), p.vgrad(30, 0xFF9C8E76, 50, 0xFF5E5444));
  for (double x = -170 + 42; x < 170; x += 42) p.fill(p.line(x, 31, x, 49, 0.8), 0x80302820);
  p.fill(p.rect(-170, 30, 340, 3), 0x50FFFFFF);
  p.fill(p.rect(-46, 36, 92, 6, 1.5), p.vgrad(36, 0xFFD2C6AC, 42, 0xFF9A8C74));
  p.fill(p.rect(-56, 42, 112, 8, 1.5), p.vgrad(42, 0xFFC8BCA2, 50, 0xFF8A7C66));
}

// Kind 2: a middle floor, two lit windows and a loophole.
void tileMiddle(const Pen& p) {
  const Stone& st = WARM;
  battlements(p, -150, 150, -52, -42, st);
  wall(p, -150, 150, -42, 44, st, 23);
  ledge(p, -45, 154, st);
  for (double x : {-78.0, 78.0}) archedWindow(p, x, -28, 32, 46, st);
  p.fill(p.rect(-3.5, -18, 7, 28, 3.5), 0xFF2A2018);
  p.fill(p.rect(-7, 10, 14, 4, 1.5), st.trim);
  // A second ledge closes the floor at its foot, over the lowest row of bricks.
  ledge(p, 37, 154, st);
}

// Kind 3: the upper floors, a cooler stone with a rose window and two lancets.
void tileUpper(const Pen& p) {
  const Stone& st = LILAC;
  battlements(p, -150, 150, -52, -42, st);
  wall(p, -150, 150, -42, 44, st, 37);
  ledge(p, -45, 154, st);
  // With its stone ring the window takes up y from -30 to 24, between the ledge above and the gold
  // band below.
  roseWindow(p, 0, -3, 22);
  for (double x : {-96.0, 96.0}) archedWindow(p, x, -32, 16, 52, st);
  p.fill(p.rect(-154, 37, 308, 8, 2), p.vgrad(37, 0xFFF0D078, 45, 0xFFB08830));
  p.fill(p.rect(-154, 44, 308, 3), 0x60000000);
}

// Kind 4: the crown, a corbelled parapet and a small dome the flag stands on.
void tileCrown(const Pen& p) {
  const Stone& st = LILAC;
  // The dome behind the parapet; the flag rises from behind its top.
  Shape dome = p.ellipse(0, -70, 62, 56) & p.rect(-64, -128, 128, 60);
  p.fill(p.rect(-52, -82, 104, 14), p.vgrad(-82, 0xFFB8ACC2, -68, 0xFF6E627E));
  p.fill(dome, p.hgrad(-62, 0xFF9AAAF0, 62, 0xFF2E347A));
  // The ribs meet near the top because their upper ends are drawn in to 0.18 of their lower x: a
  // rib at 40 ends at 7.2. The intersection with the dome trims what would stick out.
  for (double x : {-40.0, -16.0, 16.0, 40.0}) p.fill(p.line(x * 0.18, -124, x, -72, 1.1) & dome, 0xC0E8C060);
  p.fill(p.ellipse(-20, -104, 14, 9) & dome, 0x40FFFFFF);
  p.fill(p.rect(-56, -76, 112, 6, 2), 0xFFE0C070);
  p.fill(p.circle(0, -128, 5), p.glow(-1.5, -129.5, 6, 0xFFFFF4C0, 0xFFC89020));
  // Parapet with its corbels.
  battlements(p, -164, 164, -74, -60, st);
  p.fill(p.rect(-166, -60, 332, 14, 2), p.vgrad(-60, st.trim, -46, st.dark));
  for (double x = -150; x <= 150; x += 25) p.fill(p.poly({{x - 7, -46}, {x + 7, -46}, {x + 3, -38}, {x - 3, -38}}), st.dark);
  p.fill(p.rect(-164, -48, 328, 3), 0x50000000);
  wall(p, -150, 150, -42, 44, st, 51);
  // Shade on the top of the wall under the overhanging parapet; it has to follow the wall, which
  // would cover it.
  p.fill(p.rect(-150, -42, 300, 6), 0x60000000);
  for (double x : {-82.0, 82.0}) archedWindow(p, x, -30, 26, 44, st);
  // A gold crest between the windows.
  p.fill(p.poly({{0, -28}, {16, -18}, {12, 8}, {0, 18}, {-12, 8}, {-16, -18}}), p.vgrad(-28, 0xFFFFE89A, 18, 0xFFC08A28));
  p.fill(p.poly({{0, -20}, {9, -14}, {7, 4}, {0, 11}, {-7, 4}, {-9, -14}}), 0xFF7A2030);
  p.fill(p.rect(-154, 37, 308, 8, 2), p.vgrad(37, 0xFFF0D078, 45, 0xFFB08830));
  p.fill(p.rect(-154, 44, 308, 3), 0x60000000);
}

// The tiles and their decorations pass this one value to canvasFor, Pen and placed. The three must
// agree, or the picture would be drawn and shown at different scales.
constexpr double TILE_RES = 2;

// The top edge travels with the canvas because it differs between kinds and is needed again to
// place the picture.
struct TileFrame {
  CanvasPtr canvas;
  double top;
};

TileFrame tileFrame(int kind) {
  // The crown needs room for its dome: 188 units from -136, against 108 from -56 for the others.
  // The bottom edge is y = 52 for each kind, so the floors keep a common foot when the kind
  // changes.
  const double top = kind == 4 ? -136 : -56, height = 52 - top;
  auto canvas = cachedCanvas("home:tile" + std::to_string(kind), [&] {
    auto c = canvasFor(360, height, TILE_RES);
    Pen p(*c, TILE_RES, -180, top);
    if (kind == 1) tileGround(p);
    else if (kind == 2) tileMiddle(p);
    else if (kind == 3) tileUpper(p);
    else tileCrown(p);
    return c;
  });
  return {canvas, top};
}

}  // namespace

// ---------------------------------------------------------------- sky, ground and overlays

NodePtr buildSky() {
  const double res = 0.5;  // soft gradients: half resolution is plenty
  auto canvas = cachedCanvas("home:sky", [&] {
    auto c = canvasFor(640, 1136, res);
    Pen p(*c, res, -320, -568);
    auto sky = [&](double, double y) {
      // This function is given to the plain fill, so y counts the canvas's own rows and not the
      // Pen's units; dividing by the height gives 0 at the top and 1 at the bottom. Neighbouring
      // pieces share a colour at 0.5 and 0.84, so no band shows. At t = 0.67 the middle piece is
      // half blended.
      double t = y / c->height;
      if (t < 0.5) return lerpColor(0xFF0C1232, 0xFF2C2858, t / 0.5);
      if (t < 0.84) return lerpColor(0xFF2C2858, 0xFF7A4A6C, (t - 0.5) / 0.34);
      return lerpColor(0xFF7A4A6C, 0xFFC27C64, (t - 0.84) / 0.16);
    };
    fill(*c, roundRect(0, 0, c->width, c->height, 0), sky);
    // Wisps of cloud.
    for (auto [x, y, w] : {std::tuple{-120.0, -160.0, 300.0}, {150.0, -40.0, 260.0}, {-60.0, 120.0, 340.0}})
      p.fill(p.ellipse(x, y, w / 2, 9), p.glow(x, y, w / 2, 0x30FFE0F0, 0x00FFE0F0));
    // The moon and its halo.
    p.fill(p.circle(-190, -392, 90), p.glow(-190, -392, 90, 0x40FFF0D0, 0x00FFF0D0));
    // The gradient's centre is 10 units up and left of the disc's, which shades the moon towards
    // the lower right.
    p.fill(p.circle(-190, -392, 34), p.glow(-200, -402, 48, 0xFFFFFBEA, 0xFFE8D8B0));
    p.fill(p.circle(-178, -382, 7), 0x30806A50);
    p.fill(p.circle(-200, -372, 4), 0x30806A50);
    p.fill(p.circle(-204, -404, 5), 0x28806A50);
    // Far mountains, then a nearer range reaching down to the foot of the screen.
    p.fill(p.poly({{-330, 570}, {-330, 300}, {-250, 250}, {-190, 290}, {-110, 210}, {-30, 280}, {40, 235},
                   {120, 290}, {200, 220}, {280, 270}, {330, 250}, {330, 570}}),
           p.vgrad(210, 0xFF4A3A66, 460, 0xFF3A2E54));
    // Both ranges run to x = -330 and 330 and down to 570, a little past the picture's edges, so
    // their cut sides stay out of view. The nearer range is darker and is painted second.
    p.fill(p.poly({{-330, 570}, {-330, 370}, {-260, 340}, {-170, 380}, {-80, 330}, {10, 370}, {90, 345},
                   {180, 385}, {260, 340}, {330, 360}, {330, 570}}),
           p.vgrad(330, 0xFF2E2644, 520, 0xFF221C36));
    return c;
  });
  auto node = std::make_shared<Node>("Sky");
  node->mouseEnabled = node->mouseChildren = false;
  node->addChild(placed("Picture", canvas, res, -320, -568));
  // Stars are drawn sharp on their own canvas over the soft sky.
  auto stars = cachedCanvas("home:stars", [] {
    auto c = std::make_shared<Canvas>(640, 700);
    // A fixed seed keeps the stars in the same places. A star takes four numbers in turn, for x,
    // y, brightness and size, so one draw more or less would move the stars after it.
    Lcg rng{7};
    for (int i = 0; i < 110; ++i) {
      double x = rng.next() * 640, y = rng.next() * 700;
      // Stars fade towards the horizon: the random part is weighted by 1 at the top and by 0.125
      // at y = 700, on a base of 0.25.
      double b = 0.25 + rng.next() * 0.6 * (1 - y / 800);
      double r = rng.next() < 0.12 ? 1.6 : 0.9;
      // The last argument is a box around the star with room to spare: 3 units each way for a
      // radius of at most 1.6. The rays below need longer boxes, since they reach 5 units out.
      fill(*c, circle(x, y, r), solid(withAlpha(0xFFF8E8, b)), {x - 3, y - 3, 6, 6});
      if (r > 1.5) {
        fill(*c, segment(x - 5, y, x + 5, y, 0.4), solid(withAlpha(0xFFF8E8, b * 0.6)), {x - 7, y - 2, 14, 4});
        fill(*c, segment(x, y - 5, x, y + 5, 0.4), solid(withAlpha(0xFFF8E8, b * 0.6)), {x - 2, y - 7, 4, 14});
      }
    }
    return c;
  });
  auto s = std::make_shared<Picture>(stars, "Stars");
  // The same corner as the sky picture, so the stars cover its upper 700 units and end at y = 132.
  s->setPos(-320, -568);
  node->addChild(s);
  return node;
}

NodePtr buildGround() {
  auto canvas = cachedCanvas("home:ground", [] {
    auto c = canvasFor(900, 300, 1);
    Pen p(*c, 1, -450, 420);
    // Only the cap of this large ellipse falls on the canvas: the hill's top is at y = 460 and it
    // drops to about 538 at the sides.
    p.fill(p.ellipse(0, 1160, 980, 700), p.vgrad(460, 0xFF4A7A40, 720, 0xFF1A3420));
    // The same ellipse minus a copy 6 units lower leaves a bright crescent of grass along the
    // ridge, thickest at the top.
    p.fill(p.ellipse(0, 1160, 980, 700) - p.ellipse(0, 1166, 980, 700), 0xFF7AAA5A);
    // The path to the door and the tower's shadow.
    p.fill(p.poly({{-50, 470}, {50, 470}, {120, 720}, {-120, 720}}), p.vgrad(470, 0xFF9A8062, 720, 0xFF5A4634));
    for (double y : {500.0, 540.0, 590.0, 650.0}) {
      // Half the path's width at this height: it grows from 50 at y = 470 to 120 at 720, or 0.28 a
      // unit. At y = 590 it is 83.6, and the stones are placed as shares of it.
      double hw = 50 + (y - 470) * 0.28;
      p.fill(p.ellipse(-hw * 0.4, y, 10, 4), 0x40000000);
      p.fill(p.ellipse(hw * 0.35, y + 12, 12, 4.5), 0x40000000);
    }
    p.fill(p.ellipse(0, 474, 200, 12), 0x50000000);
    // Bushes and flowers on the hill.
    Lcg rng{99};
    for (auto [bx, by, s] : {std::tuple{-330.0, 488.0, 1.2}, {-165.0, 478.0, 0.7}, {200.0, 478.0, 1.0}, {320.0, 492.0, 1.3}}) {
      for (int i = 0; i < 6; ++i) {
        // The 0.7 moves most of the spread above by, so bushes grow up from their line. The
        // numbers are drawn in the order x, y, r, and the same generator goes on to the flowers,
        // so changing the bushes moves the flowers too.
        double x = bx + (rng.next() - 0.5) * 56 * s, y = by + (rng.next() - 0.7) * 22 * s, r = (10 + rng.next() * 9) * s;
        p.fill(p.circle(x, y, r), p.vgrad(y - r, 0xFF4E8A44, y + r, 0xFF1E4424));
      }
    }
    for (int i = 0; i < 40; ++i) {
      double x = (rng.next() - 0.5) * 820, y = 490 + rng.next() * 190;
      // Keeps flowers off the path with a margin: at y = 590 the limit is 96 against the path's
      // 83.6. Skipped ones are not replaced, so fewer than 40 may appear.
      if (std::abs(x) < 60 + (y - 470) * 0.3) continue;
      uint32_t col = i % 3 == 0 ? 0xFFF0E080 : i % 3 == 1 ? 0xFFF0A0C0 : 0xFFE8E8F8;
      p.fill(p.circle(x, y, 2.2), col);
    }
    return c;
  });
  auto g = placed("Ground", canvas, 1, -450, 420);
  g->mouseEnabled = false;
  return g;
}

NodePtr buildDark() {
  auto canvas = cachedCanvas("home:dark", [] {
    auto c = std::make_shared<Canvas>(40, 85);
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) {
        // The half pixel samples the middle of each pixel; t runs from 0 at the top to 1 at the
        // bottom and nx from -1 to 1 across.
        double t = (y + 0.5) / c->height, nx = (x + 0.5) / c->width * 2 - 1;
        uint32_t col = lerpColor(0x0A0416, 0x240A22, std::clamp((t - 0.3) / 0.5, 0.0, 1.0));
        // Darkest at the top and the sides: 0.88 in the top middle, 0.68 at the bottom middle, and
        // up to 0.08 more at the edges. The cap of 0.95 takes effect in the top corners.
        double a = 0.88 - 0.2 * t + 0.08 * nx * nx;
        c->set(x, y, withAlpha(col, std::clamp(a, 0.0, 0.95)));
      }
    return c;
  });
  auto d = std::make_shared<Picture>(canvas, "Dark");
  d->originX = -20;
  d->originY = -50;
  d->setScale(20);  // covers the tower area even zoomed in: x -400..400, y -1000..700
  d->mouseEnabled = false;
  return d;
}

NodePtr buildPortal() {
  auto circle = std::make_shared<Node>("Circle");
  circle->mouseEnabled = circle->mouseChildren = false;
  auto glow = cachedCanvas("home:portal_glow", [] {
    auto c = std::make_shared<Canvas>(360, 180);
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) {
        // Dividing by the half width and half height makes d equal 1 along the ellipse that
        // touches the canvas's edges. The glow reaches zero there and shows no border; halfway out
        // it is 0.5 to the power 1.6, about 0.33.
        double nx = (x + 0.5 - 180) / 180, ny = (y + 0.5 - 90) / 90;
        double d = std::sqrt(nx * nx + ny * ny);
        double a = std::pow(std::clamp(1 - d, 0.0, 1.0), 1.6);
        c->set(x, y, withAlpha(lerpColor(0xB070FF, 0xFFD0FF, a), a));
      }
    return c;
  });
  auto g = std::make_shared<Picture>(glow, "Glow");
  g->centre();
  g->setScale(2.2);
  // Added before the ring, so the light spreads from behind it.
  g->additive = true;
  circle->addChild(g);
  auto ring = cachedCanvas("home:portal_ring", [] {
    auto c = canvasFor(620, 270, 1);
    Pen p(*c, 1, -310, -135);
    // The disc is 2 units larger each way than the hole in the ring painted later, so no gap opens
    // between them.
    p.fill(p.ellipse(0, 0, 236, 90), p.glow(0, 0, 236, 0xFF06021A, 0xFF4A1E86));
    for (int arm = 0; arm < 4; ++arm) {
      std::vector<Point> pts;
      for (int i = 0; i <= 24; ++i) {
        // The radius goes from 0.12 to 0.98 while the angle turns with it by about 4.5 radians, so
        // an arm is a spiral. The four arms start a quarter turn apart and are flattened to 228 by
        // 86 to match the disc.
        double r = 0.12 + i / 24.0 * 0.86, a = arm * M_PI / 2 + r * 5.2;
        pts.push_back({std::cos(a) * r * 228, std::sin(a) * r * 86});
      }
      p.fill(p.path(pts, 5), 0x80C8A8FF);
      p.fill(p.path(pts, 1.8), 0xC0F0E0FF);
    }
    p.fill(p.ellipse(0, 0, 294, 124) - p.ellipse(0, 0, 234, 88), p.vgrad(-124, 0xFFF4E4FF, 124, 0xFF6A34C8));
    p.fill(p.ellipse(0, 0, 294, 124) - p.ellipse(0, 0, 290, 120), 0xFFFFF4FF);
    for (int i = 0; i < 16; ++i) {
      double a = i * M_PI / 8;
      // The studs sit midway across the ring: 264 is halfway between 234 and 294, and 106 between
      // 88 and 124.
      p.fill(p.circle(std::cos(a) * 264, std::sin(a) * 106, 5), 0xFFFFE07A);
    }
    return c;
  });
  auto r = placed("Ring", ring, 1, -310, -135);
  circle->addChild(r);
  // It starts both hidden and at scale zero, so showing the portal takes changing the two.
  circle->visible = false;
  circle->setScale(0);
  return circle;
}


NodePtr makeTileDeco(int variant) {
  // Numbers outside 1 to 3 mean no decoration and give null, so the caller has to check before
  // using the result.
  if (variant <= 0 || variant > 3) return nullptr;
  // Variant 2 is variant 1 mirrored, so both use the key of 1 and the ivy is drawn once.
  auto canvas = cachedCanvas("home:deco" + std::to_string(variant == 2 ? 1 : variant), [&] {
    const double res = TILE_RES;
    auto c = canvasFor(60, 96, res);
    Pen p(*c, res, -30, -48);
    if (variant == 3) {
      // A guild banner hung from the ledge.
      p.fill(p.rect(-16, -40, 32, 4, 1.5), 0xFF5A3A20);
      p.fill(p.poly({{-13, -37}, {13, -37}, {13, 14}, {0, 6}, {-13, 14}}), p.vgrad(-37, 0xFF6A4AB0, 14, 0xFF3A2470));
      p.fill(p.path({{-13, -37}, {-13, 14}, {0, 6}, {13, 14}, {13, -37}}, 1.2), 0xFFE8C060);
      p.fill(p.poly({{0, -24}, {6, -14}, {0, -4}, {-6, -14}}), 0xFFF0D070);
    } else {
      ivy(p, -18, 44, 1);
    }
    return c;
  });
  auto deco = placed("Deco", canvas, TILE_RES, -30, -48);
  deco->mouseEnabled = false;
  deco->x = variant == 3 ? 0 : -120;
  if (variant == 2) {
    // Flipping the sign keeps the size that placed chose; assigning -1 could change it. The
    // picture reaches 30 units to either side of its origin, so it stays in place when mirrored.
    deco->scaleX = -deco->scaleX;
    deco->x = 120;
  }
  return deco;
}

std::shared_ptr<Clip> makeFloorTile(const std::string& name) {
  auto tile = std::make_shared<Clip>(name);
  tile->mouseChildren = false;
  // The frames go in by kind, 1 to 4, so a frame's position in the clip follows the kind and this
  // order must be kept.
  for (int kind = 1; kind <= 4; ++kind) {
    TileFrame f = tileFrame(kind);
    tile->addFrame(placed("Kind" + std::to_string(kind), f.canvas, TILE_RES, -180, f.top));
  }
  return tile;
}

NodePtr makeFlag(const std::string& name) {
  const double res = 2, top = -135;
  auto canvas = cachedCanvas("home:flag", [&] {
    auto c = canvasFor(100, 165, res);
    Pen p(*c, res, -12, top);
    // The pole's axis is x = 0, so the flag is placed by its pole. The pole's foot, at y = 27,
    // lies below the origin.
    p.fill(p.rect(-2.6, -123, 5.2, 150, 2), p.hgrad(-2.6, 0xFFE8D8A0, 2.6, 0xFF7A6030));
    p.fill(p.circle(0, -127, 5.5), p.glow(-1.5, -129, 6, 0xFFFFF4C0, 0xFFC89020));
    std::vector<Point> top_{{2, -119}, {28, -124}, {54, -115}, {84, -119}};
    std::vector<Point> bottom{{84, -81}, {54, -78}, {28, -88}, {2, -83}};
    // The top edge runs left to right and the bottom edge right to left, so joining them gives one
    // closed outline. The point at (70, -100) between them cuts the notch into the free end.
    std::vector<Point> banner = top_;
    banner.push_back({70, -100});
    banner.insert(banner.end(), bottom.begin(), bottom.end());
    p.fill(p.poly(banner), p.vgrad(-124, 0xFFE4463E, -78, 0xFF961C26));
    // A dark and a light strip across the cloth, following its edges, suggest folds.
    p.fill(p.poly({{28, -124}, {40, -120}, {40, -84}, {28, -88}}), 0x30000000);
    p.fill(p.poly({{54, -115}, {64, -116}, {64, -79}, {54, -78}}), 0x24FFFFFF);
    // The gold hem follows the long edges and leaves the notched end plain, which is why the two
    // point lists are kept apart from the outline.
    p.fill(p.path(top_, 1.3) + p.path(bottom, 1.3), 0xFFF0C860);
    // The tower on the banner.
    p.fill(p.rect(33, -112, 14, 20, 1) + p.rect(31, -116, 4, 5) + p.rect(38, -116, 4, 5) + p.rect(45, -116, 4, 5),
           0xFFF8D870);
    return c;
  });
  auto flag = placed(name, canvas, res, -12, top);
  flag->mouseEnabled = false;
  return flag;
}

NodePtr makeSmoke(const std::string& name) {
  auto canvas = cachedCanvas("home:smoke", [] {
    auto c = canvasFor(400, 110, 1);
    Pen p(*c, 1, -200, -70);
    Lcg rng{3};
    // Dust rolling out along the seam: bigger puffs at the sides, thin in the middle.
    for (int i = 0; i < 12; ++i) {
      double x = -176 + i * 32 + (rng.next() - 0.5) * 10;
      // A puff gains 0.07 of its distance from the middle: about 12 units at x = 176 and about 1
      // at x = 16.
      double r = 12 + rng.next() * 8 + std::abs(x) * 0.07;
      // Larger puffs are centred higher, but by less than half their radius, so they still reach
      // lower: a radius of 20 gives a centre at 5 and a lower edge at 25.
      double y = 14 - r * 0.45;
      // A soft halo goes under the puff, 8 units wider, so its edge fades out.
      p.fill(p.circle(x, y, r + 8), p.glow(x, y, r + 8, 0x50D8D0C8, 0x00D8D0C8));
      p.fill(p.circle(x, y, r), p.glow(x - r * 0.3, y - r * 0.4, r * 1.5, 0xC8F4F0EC, 0x70B4ACA8));
    }
    return c;
  });
  auto s = placed(name, canvas, 1, -200, -70);
  s->mouseEnabled = false;
  return s;
}

}  // namespace sc::art
