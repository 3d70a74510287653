/*
 * Paints the dungeon's scenery, doors, props, minimap tiles and panels pixel by pixel into named
 * cached canvases, then wraps those in nodes for the screen. The room is a one-point perspective:
 * a screen point is traced to a wall, floor or ceiling, textured there, lit and packed into a
 * pixel. Doorways work in flat coordinates of their own that convert to and from the same
 * perspective, so holes, leaves and stone frames land on the painted walls. Frames also copy
 * pixels out of the finished room canvas, so a change to the room shows up in them too. Drawing
 * uses stage coordinates, while the room parts subtract ROOM_Y so that their common origin is the
 * room's centre.
 */
#include "art/PartDungeon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "art/Draw.h"
#include "art/Parts.h"

namespace sc::art::dungeon {

using namespace draw;

namespace {

// ---------------------------------------------------------------- colour helpers

struct Rgb {
  // Channels run from 0 to 1 but may go above 1 while lights are added up; nothing is cut off
  // until `pack`. There is no alpha here, so opacity travels beside the colour as a separate
  // number.
  double r = 0, g = 0, b = 0;
};
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
// Channel by channel, which is how a surface colour is tinted by a light: a channel missing from
// either factor stays dark.
Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
// `t` is not clamped: 0 gives `a`, 1 gives `b`, and values outside that range extrapolate, so
// callers pass a weight that is already limited.
Rgb mix(Rgb a, Rgb b, double t) { return a * (1 - t) + b * t; }

// Gives ARGB with alpha in the top byte. The clamp comes before the shift because an overbright
// channel would spill into its neighbour: 1.2 would become 306, which needs nine bits. A value of
// 0.5 gives 127.5 and rounds to 128.
uint32_t pack(Rgb c, double a = 1) {
  auto ch = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (ch(a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}
// Drops the alpha byte, so this undoes `pack` for opaque pixels, up to rounding.
Rgb unpack(uint32_t c) { return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0}; }


// Repeatable noise from 0 up to but not including 1. The arithmetic is unsigned, so overflow wraps
// and negative indices are fine. The same pair gives the same value, which is what lets every
// pixel of one brick agree on that brick's tint.
double hash(int a, int b) {
  uint32_t h = uint32_t(a) * 374761393u + uint32_t(b) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double(h ^ (h >> 16)) / 4294967296.0;
}

// Composites a straight-alpha colour over a canvas pixel.
void over(Canvas& c, int x, int y, Rgb col, double a) {
  // The colour is packed fully opaque and the opacity goes in as the separate argument, so it is
  // not applied twice. Zero or negative coverage leaves the pixel alone.
  if (a > 0) c.blend(x, y, pack(col), a);
}

// Shapes are signed distances, negative inside, so the larger of two is negative just where both
// are. The closures are captured by value because the returned shape outlives this call.
Sdf intersect(Sdf a, Sdf b) {
  return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

// (ox, oy) is where the canvas's top-left corner lies relative to the node's position, so passing
// minus the coordinates of a canvas point puts that point on the node's origin. The picture
// ignores the mouse; a caller that needs a tap target has to switch it back on.
std::shared_ptr<Picture> pictureAt(const std::string& name, CanvasPtr c, double ox, double oy) {
  auto p = std::make_shared<Picture>(std::move(c), name);
  p->originX = ox;
  p->originY = oy;
  p->mouseEnabled = false;
  return p;
}


// ---------------------------------------------------------------- the room in perspective

// World units: the room is 2 wide (x -1..1) and 2·HH high, the far wall at depth 1; the eye
// sits on the room's centre line. Screen coordinates are the stage's, origin at its centre.
constexpr double F = 170;               // far wall half-width on screen
// Also the stage height of the room node's origin, which is why the builders further down subtract
// ROOM_Y from stage coordinates.
constexpr double VP = ROOM_Y;           // eye level on screen
// In units of the room's half width: the far wall is 170 pixels to each side of the centre and HH
// * F = 185 above and below it.
constexpr double HH = 185.0 / 170.0;    // half the room's height
constexpr double SCREEN_W = 640, SCREEN_H = 1136;

enum Plane { BACK, LEFT, RIGHT, FLOOR, CEIL };
// The point of the room seen at a screen position: X to the right, Y upwards (opposite to the
// screen), Z the depth from the eye, 1 at the far wall.
struct Surf {
  Plane plane = BACK;
  double X = 0, Y = 0, Z = 1;
};

// Works out at which depth the line of sight meets each side surface and keeps the nearest,
// starting from the far wall at depth 1. With sx = 340 and dy = 0 the right wall is met at 170 /
// 340 = 0.5, so the plane is RIGHT and X comes out as 1. With sx = 100 the depth would be 1.7,
// behind the far wall, so BACK stays. The sign tests also keep zero out of the divisions.
Surf surface(double sx, double sy) {
  const double dy = sy - VP;
  Surf s;
  s.Z = 1;
  double z;
  if (sx < 0 && (z = F / -sx) < s.Z) s = {LEFT, 0, 0, z};
  if (sx > 0 && (z = F / sx) < s.Z) s = {RIGHT, 0, 0, z};
  if (dy > 0 && (z = F * HH / dy) < s.Z) s = {FLOOR, 0, 0, z};
  if (dy < 0 && (z = F * HH / -dy) < s.Z) s = {CEIL, 0, 0, z};
  s.X = sx * s.Z / F;
  s.Y = -dy * s.Z / F;
  return s;
}

const Rgb WALL{0.40, 0.37, 0.50}, FLOOR_STONE{0.36, 0.33, 0.42}, CEILING{0.20, 0.17, 0.25}, MORTAR{0.10, 0.08, 0.13};
const Rgb ROOM_LIGHT{1.0, 0.88, 0.74}, TORCH_LIGHT{1.0, 0.58, 0.26};
// Place of the torches on the far wall in world units. The light on the stones, the painted
// torches and the additive glow nodes all read these, so they move together.
constexpr double TORCH_X = 0.74, TORCH_Y = 0.18;

// How much light reaches a point: a lamp over the middle of the room, two torches on the far
// wall, and a little ambient light so the corners never go black.
Rgb lightAt(double X, double Y, double Z) {
  auto d2 = [&](double x, double y, double z) { return (X - x) * (X - x) + (Y - y) * (Y - y) + (Z - z) * (Z - z); };
  // Falls off with the square of the distance, without a cutoff, so the lamp leaves no visible
  // edge on the walls.
  double lamp = 0.95 * std::exp(-d2(0, -0.3, 0.70) / 1.0);
  double torches = 0;
  // Dividing by 0.08 instead of 1.0 keeps the torches local: about 0.28 units away their light is
  // down to 37 percent, while the lamp needs a whole unit for that.
  for (double tx : {-TORCH_X, TORCH_X}) torches += 0.55 * std::exp(-d2(tx, TORCH_Y, 0.96) / 0.08);
  Rgb c = Rgb{0.20, 0.19, 0.27} + ROOM_LIGHT * lamp + TORCH_LIGHT * torches;
  return c;
}

// Stone courses on a wall; u runs along the wall, v upwards, p is world units per pixel.
Rgb bricks(double u, double v, double p, Rgb base, double bw = 0.34, double bh = 0.155) {
  const double m = 0.009;
  const double row = std::floor(v / bh);
  // Odd courses move by half a brick so that upright joints do not line up. For u = 5.0 and v =
  // 0.20 the row is 1, the shift 0.17, the column floor(5.17 / 0.34) = 15, and the point lies 0.07
  // into that brick.
  const double off = (int64_t(row) & 1) ? bw * 0.5 : 0;
  const double col = std::floor((u + off) / bw);
  const double fu = u + off - col * bw, fv = v - row * bh;
  const double edge = std::min({fu, bw - fu, fv, bh - fv});
  // `edge` is the distance to the nearest joint. The change from mortar to stone is spread over a
  // pixel either way, so joints stay smooth at any depth without extra samples.
  const double mortar = 1 - smooth(m - p, m + p, edge);
  // One value per brick, from 0.80 to 1.12, because it depends on nothing but column and row.
  const double tint = 0.80 + 0.32 * hash(int(col), int(row));
  // fv grows upwards, so this lightens the top edge of a brick by up to 10 percent and darkens its
  // bottom edge by up to 12, as if lit from above.
  const double bevel = 1 + 0.10 * smooth(bh - 0.035, bh - m, fv) - 0.12 * (1 - smooth(m, m + 0.03, fv));
  const double grain = 0.94 + 0.10 * hash(int(std::floor(u / 0.012)), int(std::floor(v / 0.012)));
  return mix(base * (tint * bevel * grain), MORTAR, mortar);
}

// Flagstones on the floor: x across, z into the room. Joints across the view are seen
// foreshortened, so they are measured in their own scale (`squeeze`) to stay as thin.
Rgb flags(double x, double z, double p, double squeeze) {
  const double tw = 0.27, m = 0.0065;
  const double row = std::floor(z / (tw * 0.8));
  const double off = (int64_t(row) & 1) ? tw * 0.5 : 0;
  const double col = std::floor((x + off) / tw);
  const double fu = x + off - col * tw, fv = z - row * tw * 0.8;
  // A step in depth covers HH / Z times as many pixels as the same step across, 2.18 times at Z =
  // 0.5. Depth distances are scaled by that factor first, so one joint width and one pixel size
  // serve both directions.
  const double edge = std::min({fu, tw - fu, fv * squeeze, (tw * 0.8 - fv) * squeeze});
  const double grout = 1 - smooth(m - p, m + p, edge);
  // The added constants give a flagstone other hash inputs than a wall brick with the same column
  // and row.
  const double tint = 0.82 + 0.28 * hash(int(col) + 91, int(row) + 17);
  const double worn = 1 + 0.08 * smooth(0.02, 0.12, edge);
  const double grain = 0.94 + 0.10 * hash(int(std::floor(x / 0.01)), int(std::floor(z / 0.01)));
  return mix(FLOOR_STONE * (tint * worn * grain), MORTAR * 1.5, grout * 0.7);
}

// One sample of the room's surfaces at a screen point.
Rgb roomSample(double sx, double sy) {
  const Surf s = surface(sx, sy);
  const double p = s.Z / F;  // world units per pixel at that depth
  Rgb c;
  double ao = 1;
  switch (s.plane) {
    case BACK:
      // Adding HH makes v zero at the floor. The side walls do the same with the same course
      // height, so the courses meet at the corners of the room.
      c = bricks(s.X + 5, s.Y + HH, p, WALL);
      // `ao` darkens the stone towards the floor, the ceiling and the side corners. The factors
      // multiply, so a spot where two edges meet is darker than either edge alone.
      ao = smooth(-0.05, 0.32, s.Y + HH) * 0.45 + 0.55;
      ao *= smooth(-0.05, 0.30, HH - s.Y) * 0.5 + 0.5;
      ao *= smooth(-0.02, 0.25, 1 - std::abs(s.X)) * 0.35 + 0.65;
      break;
    case LEFT:
    case RIGHT:
      // u runs along the depth: the left wall uses 6 to 7 and the right wall 7 to 8, so the two do
      // not show the same bricks.
      c = bricks(s.Z * (s.plane == LEFT ? -1 : 1) + 7, s.Y + HH, p, WALL * 0.9);
      ao = smooth(-0.05, 0.32, s.Y + HH) * 0.45 + 0.55;
      ao *= smooth(-0.05, 0.30, HH - s.Y) * 0.5 + 0.5;
      ao *= smooth(-0.02, 0.25, 1 - s.Z) * 0.35 + 0.65;
      break;
    case FLOOR:
      c = flags(s.X + 3, s.Z, p, HH / s.Z);
      ao = smooth(-0.02, 0.30, 1 - std::abs(s.X)) * 0.45 + 0.55;
      ao *= smooth(-0.02, 0.22, 1 - s.Z) * 0.4 + 0.6;
      break;
    case CEIL: {
      // Dark planks between heavy beams that run across the room.
      const double beam = std::fmod(s.Z + 10, 0.30);
      // `beam` climbs from 0 to 0.30 and starts again as the depth grows. From 0.20 on it counts
      // as beam, so a third of each step is beam and the rest planks.
      const double onBeam = smooth(0.20 - p, 0.20 + p, beam);
      c = mix(CEILING * (0.85 + 0.2 * hash(int(std::floor((s.X + 5) / 0.1)), int(s.Z / 0.3))), CEILING * 0.55, onBeam);
      ao = smooth(-0.02, 0.3, 1 - std::abs(s.X)) * 0.4 + 0.6;
      break;
    }
  }
  // Light and corner shade go in before the haze, so the haze colour itself is not lit. The haze
  // starts at depth 0.5 and reaches at most 22 percent at the far wall.
  c = c * lightAt(s.X, s.Y, s.Z) * ao;
  // Distance haze: the far wall recedes into a cool dusk.
  c = mix(c, Rgb{0.07, 0.06, 0.11}, 0.22 * smooth(0.5, 1.0, s.Z));
  return c;
}

// A pixel of the floor and walls. Joints are soft already; only a pixel that two surfaces
// share takes 2 x 2 samples, so the seams stay clean.
Rgb roomPixel(int px, int py, bool seam) {
  const double sx = px - SCREEN_W / 2, sy = py - SCREEN_H / 2;
  // One sample at the pixel's centre is enough inside a single surface; the four samples below sit
  // at the centres of the pixel's quarters and are averaged.
  if (!seam) return roomSample(sx + 0.5, sy + 0.5);
  Rgb acc;
  for (double oy : {0.25, 0.75})
    for (double ox : {0.25, 0.75}) acc = acc + roomSample(sx + ox, sy + oy);
  return acc * 0.25;
}

// A torch in an iron sconce on the far wall, drawn in screen coordinates (canvas origin at
// the screen's top-left).
void torch(Canvas& c, double cx, double cy) {
  // Warm halo on the wall.
  for (int y = int(cy - 110); y < int(cy + 90); ++y)
    for (int x = int(cx - 90); x < int(cx + 90); ++x) {
      // The halo is centred 20 pixels above the mount, near the flame, and is slightly taller than
      // wide. At the sides, 90 pixels out, its opacity is about 0.003, less than one colour step,
      // so the end of the loop does not show.
      double d = len((x + 0.5 - cx) / 1.0, (y + 0.5 - cy + 20) / 1.15);
      double a = 0.28 * std::exp(-d * d / 1800.0);
      over(c, x, y, Rgb{1.0, 0.62, 0.28}, a);
    }
  // The area handed to the fills below. It has to enclose what they draw: the flame's tip at cy -
  // 58 and the bracket's foot at cy + 22 lie between cy - 64 and cy + 28. Enlarge it along with
  // the torch.
  const Rect box{cx - 20, cy - 64, 40, 92};
  fill(c, roundRect(cx - 11, cy + 14, 22, 8, 3), solid(0xFF2A2630), box);
  fill(c, polygon({{cx - 14, cy - 2}, {cx + 14, cy - 2}, {cx + 8, cy + 16}, {cx - 8, cy + 16}}),
       vertical(cy - 2, 0xFF5A5460, cy + 16, 0xFF24202A), box);
  fill(c, roundRect(cx - 4, cy - 14, 8, 16, 2), vertical(cy - 14, 0xFF7A4A26, cy + 2, 0xFF40240F), box);
  // Flame: an outer orange tongue and a hot yellow core.
  fill(c, unite(circle(cx, cy - 24, 11), polygon({{cx - 10, cy - 27}, {cx + 10, cy - 27}, {cx + 1, cy - 58}})),
       vertical(cy - 58, 0xFFFF7A1E, cy - 14, 0xFFFFB040), box);
  fill(c, unite(circle(cx, cy - 22, 6), polygon({{cx - 5.5, cy - 24}, {cx + 5.5, cy - 24}, {cx + 0.5, cy - 42}})),
       vertical(cy - 42, 0xFFFFE890, cy - 16, 0xFFFFFFE0), box);
}

// Full-screen picture of the empty room with its torches. The canvas has no offset from the
// screen: pixel (0, 0) is stage point (-320, -568). `frameCanvas` relies on that when it copies
// wall from here.
CanvasPtr roomCanvas() {
  return cachedCanvas("dungeon:room", [] {
    auto c = std::make_shared<Canvas>(int(SCREEN_W), int(SCREEN_H));
    // The surfaces are convex: a pixel whose four corners lie on one of them lies on it
    // whole. Corners are shared, so each is looked at once.
    const int w = c->width;
    // One entry per pixel corner, so a row of w pixels needs w + 1.
    std::vector<Plane> above(w + 1), below(w + 1);
    auto corners = [&](std::vector<Plane>& row, int y) {
      for (int x = 0; x <= w; ++x) row[x] = surface(x - SCREEN_W / 2, y - SCREEN_H / 2).plane;
    };
    corners(above, 0);
    for (int y = 0; y < c->height; ++y) {
      corners(below, y + 1);
      for (int x = 0; x < w; ++x) {
        const Plane p = above[x];
        // A pixel is a seam as soon as one of its corners sees another surface than its top-left
        // corner does.
        const bool seam = above[x + 1] != p || below[x] != p || below[x + 1] != p;
        c->set(x, y, pack(roomPixel(x, y, seam)));
      }
      // The lower corners of this row are the upper corners of the next. The other buffer is
      // overwritten at the start of the next pass.
      std::swap(above, below);
    }
    // Painted after the wall pixels, since these loops set pixels outright and would wipe the
    // torches away. Half the screen is added to turn stage coordinates into canvas pixels.
    for (double tx : {-TORCH_X, TORCH_X}) torch(*c, SCREEN_W / 2 + tx * F, SCREEN_H / 2 + VP - TORCH_Y * F);
    c->touch();
    return c;
  });
}

// ---------------------------------------------------------------- doorways

// A doorway's own coordinates: a across its width (0 in the middle), b up from the floor.
struct GateGeo {
  // `dir` picks the wall: 1 the far wall, 0 the left, 2 the right, and other values the near side,
  // which is drawn flat without perspective. Sizes are in world units; `band` is the width of the
  // stone around the opening. The defaults are those of the far wall, and `gateGeo` leaves them as
  // they are for it.
  int dir = 1;
  double w = 0.88, ht = 1.62, band = 0.10;
  double zc = 0.77;  // side doorways: depth of the middle
  // screen point to doorway coordinates; false when the point is not on the doorway's wall
  bool toDoor(double sx, double sy, double& a, double& b) const {
    switch (dir) {
      case 1:
        a = sx / F;
        b = -(sy - VP) / F + HH;
        return true;
      case 0:
      case 2: {
        // A side wall lies on one half of the screen. Keeping a pixel away from the middle also
        // protects the division that follows.
        if ((dir == 0 && sx >= -1) || (dir == 2 && sx <= 1)) return false;
        double z = F / std::abs(sx);
        // The signs differ so that `a` grows to the right on screen on both walls. On the left
        // wall sx = -222.2 has depth 170 / 222.2 = 0.765, the middle of the doorway, so `a` is 0
        // there.
        a = dir == 0 ? z - zc : zc - z;
        b = -(sy - VP) * z / F + HH;
        return true;
      }
      default:
        a = sx / SOUTH_SCALE;
        b = (SOUTH_BASE - sy) / SOUTH_SCALE;
        return true;
    }
  }
  Point toScreen(double a, double b) const {
    switch (dir) {
      case 1:
        return {a * F, VP - (b - HH) * F};
      case 0:
      case 2: {
        double z = dir == 0 ? zc + a : zc - a;
        return {(dir == 0 ? -F : F) / z, VP - (b - HH) * F / z};
      }
      default:
        return {a * SOUTH_SCALE, SOUTH_BASE - b * SOUTH_SCALE};
    }
  }
  // The opening: a round-topped arch standing on b = 0.
  double arch(double a, double b) const {
    // Signed distance, negative inside: a rectangle up to the spring line `cy` joined with a
    // circle of radius `r` on top, both cut off at the floor. The far doorway has r = 0.44 and cy
    // = 1.18, so the distance is -0.44 at the circle's centre and 0 at the crown, 1.62 up.
    const double r = w / 2, cy = ht - r;
    double dRect;
    {
      double dx = std::abs(a) - r, dyTop = b - cy, dyBot = -b;
      double dy = std::max(dyTop, dyBot);
      double ox = std::max(dx, 0.0), oy = std::max(dy, 0.0);
      dRect = len(ox, oy) + std::min(std::max(dx, dy), 0.0);
    }
    double dCirc = std::max(len(a, b - cy) - r, -b);
    return std::min(dRect, dCirc);
  }
  // Screen rectangle (whole pixels, clipped to the screen) around the arch grown by `grow`.
  Rect box(double grow) const {
    // All four corners are needed because a side doorway is a trapezoid on screen, taller at its
    // near edge. b starts at 0 whatever `grow` is, so the rectangle is not extended below the
    // floor for the stone band.
    double l = 1e9, t = 1e9, r = -1e9, bo = -1e9;
    for (double a : {-w / 2 - grow, w / 2 + grow})
      for (double b : {0.0, ht + grow}) {
        Point p = toScreen(a, b);
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        bo = std::max(bo, p.y);
      }
    // The extra pixel on each side leaves room for the soft edge. Clipping to the screen matters
    // as well: `frameCanvas` uses these positions as indices into the room canvas.
    l = std::max(std::floor(l) - 1, -SCREEN_W / 2);
    t = std::max(std::floor(t) - 1, -SCREEN_H / 2);
    r = std::min(std::ceil(r) + 1, SCREEN_W / 2);
    bo = std::min(std::ceil(bo) + 1, SCREEN_H / 2);
    return {l, t, r - l, bo - t};
  }
  // Pixels per world unit and stage height of the sill for the near doorway. The screen ends at
  // 568, so its lowest 32 pixels are out of view, and its crown is at 600 - 1.13 * 172 = 405.6.
  static constexpr double SOUTH_SCALE = 172, SOUTH_BASE = 600;
};

GateGeo gateGeo(int dir) {
  GateGeo g;
  g.dir = dir;
  // On a side wall the width runs along the depth. Stone and opening reach from 0.545 to 0.985:
  // short of the far corner at 1, and at 170 / 0.545 = 312 pixels from the centre still on the 320
  // available. New values have to respect both limits.
  if (dir == 0 || dir == 2) {
    g.w = 0.34;
    g.ht = 1.62;
    g.band = 0.05;
    g.zc = 0.765;
  } else if (dir == 3) {
    g.w = 1.10;
    g.ht = 1.13;
    g.band = 0.10;
  }
  return g;
}

// Walks the pixels of a doorway's rectangle, giving each its doorway coordinates and the size
// of a pixel there (for soft edges).
void forEachDoorPixel(const GateGeo& g, const Rect& box,
                      const std::function<void(int x, int y, double a, double b, double px, double sx, double sy)>& fn) {
  for (int y = 0; y < int(box.h); ++y)
    for (int x = 0; x < int(box.w); ++x) {
      double sx = box.x + x + 0.5, sy = box.y + y + 0.5, a, b, a1, b1, a2, b2;
      // The neighbours to the right and below have to be on the wall too, because the pixel size
      // is measured from them. Otherwise the pixel is skipped and stays transparent.
      if (!g.toDoor(sx, sy, a, b) || !g.toDoor(sx + 1, sy, a1, b1) || !g.toDoor(sx, sy + 1, a2, b2)) continue;
      // The average length of a one-pixel step across and down, in doorway units. On the far wall
      // that is 1 / 170 = 0.0059; on a side wall it changes with the depth.
      double px = 0.5 * (len(a1 - a, b1 - b) + len(a2 - a, b2 - b));
      fn(x, y, a, b, px, sx, sy);
    }
}

// Turns a signed distance into pixel coverage: 1 from half a pixel inside, 0.5 on the edge, 0 from
// half a pixel outside. The lower limit on `px` prevents a division by zero.
double cover(double d, double px) { return std::clamp(0.5 - d / std::max(px, 1e-6), 0.0, 1.0); }

// Takes the light of the room surface seen at that screen point, so leaves and stones match the
// wall around them. The near doorway has no wall in this model and is lit like whatever surface
// lies behind it.
Rgb lightOnScreen(double sx, double sy) {
  Surf s = surface(sx, sy);
  return lightAt(s.X, s.Y, s.Z);
}

// The passage beyond: darkness with a glimpse of the next room's floor.
CanvasPtr holeCanvas(int dir) {
  return cachedCanvas("dungeon:hole" + std::to_string(dir), [dir] {
    GateGeo g = gateGeo(dir);
    // `buildGate` places the canvas with the same box, so the growth of 0 has to match there;
    // likewise for the door leaves.
    Rect box = g.box(0);
    auto c = std::make_shared<Canvas>(int(box.w), int(box.h));
    forEachDoorPixel(g, box, [&](int x, int y, double a, double b, double px, double, double) {
      double d = g.arch(a, b);
      double k = cover(d, px);
      if (k <= 0) return;
      double v = b / g.ht;
      Rgb col = mix(Rgb{0.13, 0.11, 0.17}, Rgb{0.02, 0.02, 0.04}, smooth(0.0, 0.55, v));
      // The next room's light spilling along the floor of the passage.
      col = col + Rgb{0.22, 0.16, 0.12} * (1 - smooth(0.0, 0.16, v)) * (1 - smooth(0.1, 0.5, std::abs(a) / g.w));
      // Shade under the arch so the opening has depth.
      col = col * (0.45 + 0.55 * smooth(0.0, 0.10 * g.w, -d));
      over(*c, x, y, col, k);
    });
    c->touch();
    return c;
  });
}

// Door leaves, in the doorway's coordinates: kind 1 the boss door, 2 the locked door.
Rgb doorColor(int kind, const GateGeo& g, double a, double b, double px, double d) {
  // u and v run from 0 to 1 across and up the leaf, so planks and plates stretch with the doorway,
  // while locks, studs and skull are measured in world units and keep their size. Each `mix`
  // paints over what came before, so the order of the steps is the stacking order.
  const double u = (a + g.w / 2) / g.w, v = b / g.ht;
  Rgb col;
  if (kind == 2) {
    const int planks = 5;
    // The clamp handles u = 1 and the soft margin beyond it, where the product would give a sixth
    // plank.
    int pi = std::clamp(int(u * planks), 0, planks - 1);
    double fu = u * planks - pi;
    // The pixel size is converted to fractions of a plank. On the far door 0.0059 * 5 / 0.88 * 1.5
    // is about 0.05, so the seam fades out between 0.03 and 0.08.
    double seam = 1 - smooth(0.03, 0.03 + px * planks / g.w * 1.5, std::min(fu, 1 - fu));
    // Wavy streaks up the plank. The hash shifts the wave for each plank, so the grain does not
    // run on across a seam.
    double grain = 0.88 + 0.12 * std::sin(v * 90 + hash(pi, 3) * 20 + 2.5 * std::sin(u * 50));
    col = Rgb{0.52, 0.32, 0.16} * ((0.82 + 0.3 * hash(pi, 7)) * grain);
    col = mix(col, Rgb{0.16, 0.09, 0.05}, seam * 0.85);
    for (double bandV : {0.22, 0.74}) {
      // Distance to an iron band as a fraction of the height; it is multiplied by the height
      // before `cover`, which expects the same units as `px`.
      double db = std::abs(v - bandV) - 0.035;
      double k = cover(db * g.ht, px);
      col = mix(col, Rgb{0.24, 0.23, 0.28} * (1 + 0.25 * smooth(-0.035, 0.0, -(v - bandV))), k);
      for (int r = 0; r < planks; ++r) {
        double ra = ((r + 0.5) / planks - 0.5) * g.w;
        double dr = len(a - ra, b - bandV * g.ht) - 0.022;
        col = mix(col, Rgb{0.55, 0.55, 0.6}, cover(dr, px));
      }
    }
    // A heavy padlock hangs in the middle.
    const double cx = 0, cy = 0.47 * g.ht;
    // A ring of radius 0.085 and half thickness 0.022. The next step cuts away its lower half,
    // which leaves the bow of the lock.
    double shackle = std::abs(len(a - cx, b - (cy + 0.10)) - 0.085) - 0.022;
    shackle = std::max(shackle, -(b - (cy + 0.10)));
    col = mix(col, Rgb{0.70, 0.70, 0.76}, cover(shackle, px));
    double bx = std::abs(a - cx) - 0.13, by = std::abs(b - cy) - 0.10;
    // Rounded box: half extents of 0.13 by 0.10, grown by 0.02 with round corners. The half width
    // of 0.15 just fits a side door, which is 0.17 from middle to edge.
    double body = len(std::max(bx, 0.0), std::max(by, 0.0)) + std::min(std::max(bx, by), 0.0) - 0.02;
    Rgb gold = mix(Rgb{1.0, 0.86, 0.38}, Rgb{0.72, 0.46, 0.10}, std::clamp((cy + 0.12 - b) / 0.24, 0.0, 1.0));
    // The dark shape is the body grown by 0.012. With the gold painted over it, just a thin rim
    // remains.
    col = mix(col, Rgb{0.25, 0.14, 0.04}, cover(body - 0.012, px));
    col = mix(col, gold, cover(body, px));
    double hole = std::min(len(a - cx, b - (cy + 0.02)) - 0.028,
                           std::max(std::abs(a - cx) - 0.012, std::abs(b - (cy - 0.03)) - 0.045));
    col = mix(col, Rgb{0.10, 0.06, 0.02}, cover(hole, px));
  } else {
    // Dark iron plates with studs, and a horned skull that says who waits behind.
    int pc = std::clamp(int(u * 2), 0, 1), pr = std::clamp(int(v * 4), 0, 3);
    double fu = u * 2 - pc, fv = v * 4 - pr;
    double seam = 1 - smooth(0.02, 0.05, std::min({fu, 1 - fu, fv, 1 - fv}));
    col = Rgb{0.26, 0.12, 0.14} * (0.85 + 0.25 * hash(pc, pr)) * (0.92 + 0.12 * fv);
    col = mix(col, Rgb{0.75, 0.14, 0.08}, seam * 0.7);
    for (double su : {0.12, 0.88})
      for (int r = 0; r < 4; ++r) {
        double sa = (su - 0.5) * g.w, sb = (r + 0.18) / 4 * g.ht;
        col = mix(col, Rgb{0.62, 0.55, 0.52}, cover(len(a - sa, b - sb) - 0.022, px));
      }
    const double cx = 0, cy = 0.55 * g.ht;
    double skull = std::min(len(a - cx, b - cy) - 0.15,
                            std::max(std::abs(a - cx) - 0.09, std::abs(b - (cy - 0.15)) - 0.06));
    auto horn = [&](double side) {
      // A curved horn: a fat arc segment rising outwards.
      double hx = cx + side * 0.20, hy = cy + 0.16;
      // Part of a ring of radius 0.16 whose centre is level with the skull's and 0.18 out to the
      // side. The cuts after it keep what is above that level and more than 0.08 from the middle,
      // which leaves a hook curving outwards.
      double ring = std::abs(len(a - (hx - side * 0.02), b - (hy - 0.16)) - 0.16) - 0.035;
      return std::max(ring, std::max(-(b - cy), -(side * (a - cx) - 0.08)));
    };
    // Painted before the skull, so the skull covers the roots of the horns.
    double horns = std::min(horn(-1), horn(1));
    col = mix(col, Rgb{0.86, 0.78, 0.62}, cover(horns, px));
    col = mix(col, Rgb{0.20, 0.10, 0.08}, cover(skull - 0.012, px));
    col = mix(col, mix(Rgb{0.95, 0.90, 0.80}, Rgb{0.70, 0.62, 0.52}, std::clamp((cy + 0.15 - b) / 0.3, 0.0, 1.0)),
              cover(skull, px));
    for (double side : {-1.0, 1.0}) {
      double eye = len(a - (cx + side * 0.06), b - (cy + 0.01)) - 0.04;
      col = mix(col, Rgb{1.0, 0.25, 0.12}, cover(eye, px));
    }
    double teeth = std::max(std::abs(a - cx) - 0.07, std::abs(b - (cy - 0.15)) - 0.012);
    col = mix(col, Rgb{0.2, 0.08, 0.06}, cover(teeth, px));
  }
  // The leaf darkens towards the arch so it sits inside it.
  col = col * (0.55 + 0.45 * smooth(0.0, 0.08 * g.w + 0.02, -d));
  return col;
}

CanvasPtr doorCanvas(int dir, int kind) {
  return cachedCanvas("dungeon:door" + std::to_string(dir) + ":" + std::to_string(kind), [dir, kind] {
    GateGeo g = gateGeo(dir);
    Rect box = g.box(0);
    auto c = std::make_shared<Canvas>(int(box.w), int(box.h));
    forEachDoorPixel(g, box, [&](int x, int y, double a, double b, double px, double sx, double sy) {
      double d = g.arch(a, b);
      double k = cover(d, px);
      if (k <= 0) return;
      // The leaf is lifted 15 percent above the wall's light so it stands out from the stone;
      // `pack` catches any channel that goes past 1.
      Rgb col = doorColor(kind, g, a, b, px, d) * lightOnScreen(sx, sy) * 1.15;
      over(*c, x, y, col, k);
    });
    c->touch();
    return c;
  });
}

// The stone arch around an opening. With `wallAround` the rest of the rectangle is filled
// with the room's own wall, so a door sliding up vanishes behind it.
CanvasPtr frameCanvas(int dir, bool wallAround) {
  return cachedCanvas("dungeon:frame" + std::to_string(dir) + (wallAround ? ":wall" : ""), [dir, wallAround] {
    GateGeo g = gateGeo(dir);
    Rect box = g.box(g.band);
    auto c = std::make_shared<Canvas>(int(box.w), int(box.h));
    CanvasPtr room = roomCanvas();
    // The same radius and spring line as in `GateGeo::arch`. The stones follow the opening just as
    // long as the two agree.
    const double r = g.w / 2, cy = g.ht - r;
    forEachDoorPixel(g, box, [&](int x, int y, double a, double b, double px, double sx, double sy) {
      double d = g.arch(a, b);
      // Room canvas pixel under this point. Since the box is clipped to the screen, the indices
      // stay within 0 to 639 and 0 to 1135.
      int rx = int(std::floor(sx + SCREEN_W / 2)), ry = int(std::floor(sy + SCREEN_H / 2));
      // Coverage of the ring between the opening and the opening grown by `band`. Taking each
      // edge's coverage into account keeps both sides soft.
      double inBand = cover(d - g.band, px) * (1 - cover(d, px));
      if (b < 0) inBand = 0;
      if (wallAround) {
        double outside = 1 - cover(d, px);
        // The copied wall goes in first and the stones are blended over it, so the outer edge of
        // the band fades into real wall and not into transparency.
        if (outside > 0) over(*c, x, y, unpack(room->get(rx, ry)), outside);
      }
      if (inBand <= 0) return;
      // Voussoirs over the round top, blocks down the jambs, a keystone at the crown.
      double t = std::clamp(d / g.band, 0.0, 1.0);
      double joint;
      bool key = false;
      if (b > cy) {
        double ang = std::atan2(b - cy, a) * 180 / M_PI;  // 0 right .. 180 left
        key = std::abs(ang - 90) < 9;
        // Wedges of 18 degrees, moved by 9 so that joints fall at 81 and 99 degrees. That is just
        // the span of the keystone, which is centred on 90.
        double seg = std::fmod(ang + 9 + 360, 18.0);
        // Turns the angle to the nearest joint into a length at this distance from the centre, so
        // the mortar is as wide at the outer edge as at the inner one.
        joint = std::min(seg, 18 - seg) * M_PI / 180 * (r + d);
      } else {
        double seg = std::fmod(b, 0.22);
        joint = std::min(seg, 0.22 - seg);
      }
      double mortar = 1 - smooth(0.008, 0.008 + px, joint);
      Rgb stone = Rgb{0.56, 0.53, 0.64} * (key ? 1.12 : 1.0) * (1.12 - 0.38 * t);
      stone = stone * (0.93 + 0.1 * hash(int(a / 0.05), int(b / 0.05)));
      stone = mix(stone, MORTAR, mortar * 0.9);
      stone = stone * lightOnScreen(sx, sy);
      over(*c, x, y, stone, inBand);
    });
    c->touch();
    return c;
  });
}

}  // namespace

// ---------------------------------------------------------------- room parts

std::string numbered(const char* prefix, int n) {
  std::string s(prefix);
  s.append(std::to_string(n));
  return s;
}

// The node's origin is the centre of the room and not of the screen, so the canvas is moved up by
// ROOM_Y. The gates and the doorway apply the same shift and line up with the room when they share
// its parent position.
NodePtr buildRoomBase() { return pictureAt("Base", roomCanvas(), -SCREEN_W / 2, -SCREEN_H / 2 - ROOM_Y); }

// Height in pixels of the leaf's rectangle, with its one-pixel margins and clipped to the screen.
// It equals the height of the mask that `buildGate` puts on `Door`.
double doorHeight(int dir) { return gateGeo(dir).box(0).h; }

// Back to front: the dark passage, the door, then the frame with wall around it. The frame must
// come last, because it hides the leaf wherever that is outside the arch.
NodePtr buildGate(int dir) {
  GateGeo g = gateGeo(dir);
  auto gate = std::make_shared<Node>(numbered("Gate", dir));
  gate->mouseEnabled = gate->mouseChildren = false;
  Rect inner = g.box(0), outer = g.box(g.band);
  gate->addChild(pictureAt("Hole", holeCanvas(dir), inner.x, inner.y - ROOM_Y));
  auto door = std::make_shared<Node>("Door");
  // Same rectangle as the leaf at rest. The mask belongs to `Door` and the leaves to its child
  // `Main`, so the leaf can be moved while the mask keeps its place.
  door->mask = Rect{inner.x, inner.y - ROOM_Y, inner.w, inner.h};
  auto main = std::make_shared<Clip>("Main");
  // The kinds are added in order, so the first frame is the boss door and the second the locked
  // one.
  for (int kind : {1, 2}) main->addFrame(pictureAt("Leaf", doorCanvas(dir, kind), inner.x, inner.y - ROOM_Y));
  door->addChild(main);
  gate->addChild(door);
  gate->addChild(pictureAt("Frame", frameCanvas(dir, true), outer.x, outer.y - ROOM_Y));
  return gate;
}

NodePtr buildTorchGlow(int i) {
  auto art = cachedCanvas("dungeon:torchglow", [] {
    auto c = std::make_shared<Canvas>(120, 150);
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 120; ++x) {
        double dx = (x + 0.5 - 60) / 60, dy = (y + 0.5 - 80) / 75;
        double d = dx * dx + dy * dy;
        // A wide faint glow plus a narrow bright core. Values under 0.004, about one step of 255,
        // are not written.
        double a = 0.5 * std::exp(-d * 3.2) + 0.5 * std::exp(-d * 30);
        if (a > 0.004) c->set(x, y, pack(mix(Rgb{1.0, 0.55, 0.2}, Rgb{1.0, 0.9, 0.6}, std::exp(-d * 30)), a));
      }
    return c;
  });
  auto p = makePicture(numbered("Torch", i), art, true);
  p->additive = true;
  // Index 0 is the left torch and other values give the right one. The glow sits 30 pixels above
  // the mount, where the flame is.
  p->setPos((i == 0 ? -TORCH_X : TORCH_X) * F, -TORCH_Y * F - 30);
  return p;
}

// The far doorway's stones alone, transparent inside and outside the band. It uses the same
// geometry as the far gate, so at the same position it covers that gate's stones exactly and can
// lie in front of something passing through.
NodePtr buildDoorway() {
  GateGeo g = gateGeo(1);
  Rect outer = g.box(g.band);
  auto n = std::make_shared<Node>("Doorway");
  n->mouseEnabled = n->mouseChildren = false;
  n->addChild(pictureAt("Frame", frameCanvas(1, false), outer.x, outer.y - ROOM_Y));
  return n;
}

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
      // 24 marks, 15 degrees apart, between radius 108 and 118, which fits the gap between the
      // rings at 104 and 122. The outer end is turned a little further, so the marks lean; every
      // third one is thicker.
      double t = i * M_PI / 12;
      double x0 = cx + 108 * std::cos(t), y0 = cy + 40 * std::sin(t);
      double x1 = cx + 118 * std::cos(t + 0.06), y1 = cy + 43.5 * std::sin(t + 0.06);
      fill(*c, segment(x0, y0, x1, y1, i % 3 == 0 ? 2.2 : 1.4), solid(0xD080E8FF));
    }
    // A six-pointed star in the middle, flattened like the floor.
    for (int k = 0; k < 2; ++k) {
      std::vector<Point> tri;
      for (int j = 0; j < 3; ++j) {
        // The first triangle starts at -90 degrees, pointing up on screen; the second is turned by
        // 60 and points down.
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
        double nx = (x + 0.5 - 140) / 128.0, floorY = (y + 0.5 - 245) / 47.0;
        double disc = std::exp(-(nx * nx + floorY * floorY) * 2.2);
        // The column exists just above the floor line at y = 245 and fades to nothing at the top
        // of the canvas, so it has no hard end there.
        double column = (y < 245 ? std::exp(-nx * nx * 5) * smooth(0, 245, y) : 0) * 0.55;
        double a = std::clamp(disc * 0.9 + column, 0.0, 1.0);
        if (a > 0.004) c->set(x, y, pack(mix(Rgb{0.35, 0.85, 1.0}, Rgb{0.9, 1.0, 1.0}, disc), a));
      }
    return c;
  });
  auto circle = std::make_shared<Node>("Circle");
  circle->mouseEnabled = circle->mouseChildren = false;
  circle->addChild(makePicture("Ring", ring, true));
  // Puts the glow's floor line, y = 245 of its canvas, on the node's origin.
  auto main = pictureAt("Main", glow, -140, -245);
  main->additive = true;
  circle->addChild(main);
  return circle;
}

NodePtr buildTomb() {
  auto art = cachedCanvas("dungeon:tomb", [] {
    auto c = std::make_shared<Canvas>(170, 200);
    const double cx = 85, base = 182;
    fill(*c, ellipse(cx, base + 4, 80, 14), solid(0x70000000));
    // The mound of earth with a few tufts of grass.
    fill(*c, ellipse(cx, base, 78, 18), vertical(base - 18, 0xFF5A4030, base + 18, 0xFF2E2018));
    for (int i = 0; i < 9; ++i) {
      double gx = cx - 64 + i * 16 + (i % 2) * 4;
      fill(*c, polygon({{gx - 4, base - 4}, {gx + 4, base - 4}, {gx + 1, base - 16 - (i % 3) * 4}}), solid(0xFF4C7A3A));
    }
    // The stone: rounded top, bevelled edge, an engraved cross.
    Sdf slab = unite(roundRect(cx - 52, 52, 104, base - 52 - 6, 6), circle(cx, 64, 52));
    // The subtracted shape is negative below y = 176, so the slab ends there in a straight edge.
    slab = subtract(slab, [=](double, double y) { return -(y - (base - 6)); });
    fill(*c, grow(slab, 3), solid(0xFF1C1A22));
    fill(*c, slab, vertical(12, 0xFFA8A4B8, base, 0xFF5C5868));
    // The slab minus itself shrunk by 7 leaves a border of that width inside the outline, which
    // reads as a bevel.
    fill(*c, subtract(slab, grow(slab, -7)), solid(0x40FFFFFF));
    Sdf cross = unite(roundRect(cx - 8, 40, 16, 84, 3), roundRect(cx - 30, 62, 60, 15, 3));
    // The light cross is 2 pixels larger on all sides and lies under the dark one, so a pale edge
    // remains around the carving.
    fill(*c, grow(cross, 2), solid(0x60FFFFFF));
    fill(*c, cross, vertical(40, 0xFF3C3846, 124, 0xFF55515E));
    // Cracks and moss for age.
    fill(*c, polyline({{cx + 30, 96}, {cx + 38, 116}, {cx + 32, 132}, {cx + 42, 150}}, 1.2), solid(0xA0302C38));
    fill(*c, ellipse(cx - 34, base - 14, 16, 7), solid(0xC0566E3E));
    c->touch();
    return c;
  });
  // The origin is on the ground in the middle of the mound, so the tomb is positioned by where it
  // stands.
  return pictureAt("Tomb", art, -85, -186);
}

NodePtr buildHint() {
  auto art = cachedCanvas("dungeon:hint", [] {
    auto c = std::make_shared<Canvas>(260, 260);
    const double cx = 130, cy = 130;
    // Four gold arrows around the hand: the ways a flick walks.
    for (int k = 0; k < 4; ++k) {
      // (ux, uy) points along the arrow and (vx, vy) across it, so one outline serves four
      // directions. For k = 1 the first is (0, 1), which is down on screen.
      double t = k * M_PI / 2;
      double ux = std::cos(t), uy = std::sin(t), vx = -uy, vy = ux;
      auto P = [&](double along, double side) { return Point{cx + ux * along + vx * side, cy + uy * along + vy * side}; };
      std::vector<Point> arrow = {P(72, -9), P(96, -9), P(96, -22), P(124, 0), P(96, 22), P(96, 9), P(72, 9)};
      std::vector<Point> shade;
      for (auto p : arrow) shade.push_back({p.x + 2, p.y + 4});
      double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
      for (auto p : arrow) {
        left = std::min(left, p.x), top = std::min(top, p.y), right = std::max(right, p.x), bottom = std::max(bottom, p.y);
      }
      // The margins make room for the outline, which grows by 3, and for the shadow, which is
      // moved by 2 and 4.
      Rect box{left - 6, top - 6, right - left + 14, bottom - top + 14};
      fill(*c, polygon(shade), solid(0x70000000), box);
      fill(*c, grow(polygon(arrow), 3), solid(0xFF5A3810), box);
      fill(*c, polygon(arrow), radial(cx + ux * 100, cy + uy * 100, 40, 0xFFFFF0A0, 0xFFE0A030), box);
    }
    // A pointing hand in a white glove.
    Sdf finger = roundRect(cx - 9, cy - 62, 18, 56, 9);
    Sdf palm = roundRect(cx - 28, cy - 16, 56, 60, 18);
    Sdf thumb = roundRect(cx - 42, cy - 6, 24, 16, 8);
    Sdf curled = unite(roundRect(cx + 8, cy - 20, 18, 30, 9), roundRect(cx + 22, cy - 12, 14, 26, 7));
    // The parts are joined before anything is painted. The grown outline then follows the whole
    // hand and draws no lines where fingers and palm overlap.
    Sdf hand = unite(unite(finger, palm), unite(thumb, curled));
    Rect handBox{cx - 50, cy - 70, 100, 125};
    // Sampling the shape at x - 3, y - 5 moves it 3 pixels right and 5 down, which makes the
    // shadow.
    fill(*c, [&](double x, double y) { return hand(x - 3, y - 5); }, solid(0x70000000), handBox);
    fill(*c, grow(hand, 3), solid(0xFF3A3040), handBox);
    fill(*c, hand, vertical(cy - 62, 0xFFFFFFFF, cy + 44, 0xFFD8D4E4), handBox);
    fill(*c, segment(cx + 8, cy - 4, cx + 8, cy + 8, 1.2), solid(0xFF9C98AC));
    fill(*c, roundRect(cx - 26, cy + 34, 52, 12, 5), solid(0xFF8C86C0));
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
  return hint;
}

NodePtr buildSparkle() {
  auto art = cachedCanvas("dungeon:sparkle", [] {
    auto c = std::make_shared<Canvas>(56, 56);
    const double m = 28;
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < 56; ++x) {
        double dx = x + 0.5 - m, dy = y + 0.5 - m, d = len(dx, dy);
        double a = 0.45 * std::exp(-d * d / 90);
        if (a > 0.01) over(*c, x, y, Rgb{1.0, 0.92, 0.6}, a);
      }
    std::vector<Point> star;
    for (int i = 0; i < 8; ++i) {
      // Eight corners with radii of 26 and 5 in turn give a star with four points, the first
      // straight up.
      double t = i * M_PI / 4 - M_PI / 2, r = i % 2 == 0 ? 26 : 5;
      star.push_back({m + r * std::cos(t), m + r * std::sin(t)});
    }
    fill(*c, polygon(star), radial(m, m, 22, 0xFFFFFFFF, 0xFFFFD870));
    c->touch();
    return c;
  });
  return makePicture("Star", art, true);
}

// ---------------------------------------------------------------- chest

namespace {

// The box without its lid, shared by both states of the chest: 156 wide and 74 high, standing on
// `bottom`. The dark shape painted first is 3 pixels larger and becomes the outline.
void chestBody(Canvas& c, double cx, double bottom) {
  const double top = bottom - 74, l = cx - 78, w = 156;
  fill(c, roundRect(l - 3, top - 3, w + 6, 80, 8), solid(0xFF24140A));
  fill(c, roundRect(l, top, w, 74, 6), vertical(top, 0xFF9A5A26, bottom, 0xFF5A3014));
  for (double py : {top + 24, top + 48}) fill(c, roundRect(l + 4, py - 1, w - 8, 2.5, 1), solid(0x80301808));
  for (double bx : {l + 16, l + w - 30}) {
    fill(c, roundRect(bx, top, 14, 74, 3), vertical(top, 0xFFFFE08A, bottom, 0xFFB07A20));
    for (double ry : {top + 12, top + 40, top + 64}) fill(c, circle(bx + 7, ry, 2.5), solid(0xFF7A5010));
  }
  fill(c, roundRect(l, bottom - 8, w, 8, 3), vertical(bottom - 8, 0xFFE8C060, bottom, 0xFF9A6A1A));
}

void lockPlate(Canvas& c, double cx, double y) {
  fill(c, roundRect(cx - 17, y - 4, 34, 38, 6), solid(0xFF3A2408));
  fill(c, roundRect(cx - 15, y - 2, 30, 34, 5), vertical(y, 0xFFFFEAA0, y + 32, 0xFFC08A28));
  fill(c, unite(circle(cx, y + 12, 5), polygon({{cx - 3, y + 13}, {cx + 3, y + 13}, {cx + 4, y + 25}, {cx - 4, y + 25}})),
       solid(0xFF2A1604));
}

}  // namespace

NodePtr buildTreasure() {
  // Canvas 180 x 170 with the chest's standing point at (90, 160).
  const double cx = 90, bottom = 160;
  auto closed = cachedCanvas("dungeon:chest:closed", [=] {
    auto c = std::make_shared<Canvas>(180, 170);
    fill(*c, ellipse(cx, bottom + 2, 86, 9), solid(0x70000000));
    chestBody(*c, cx, bottom);
    // The domed lid: a half barrel with gold bands over it.
    const double lt = bottom - 122, lb = bottom - 72;
    // The half plane is negative above `lb`, so the upper half of the ellipse is left as the dome.
    Sdf lid = intersect(ellipse(cx, lb, 80, 50), [=](double, double y) { return y - lb; });
    fill(*c, grow(lid, 3), solid(0xFF24140A));
    fill(*c, lid, vertical(lt, 0xFFC07838, lb, 0xFF7A4218));
    fill(*c, intersect(lid, ellipse(cx - 18, lt + 18, 40, 12)), solid(0x28FFFFFF));
    // The same offsets as the bands in `chestBody` (cx - 62 and cx + 48, 14 wide), so the gold
    // runs on from lid to box. Move them together.
    for (double bx : {cx - 62, cx + 48})
      fill(*c, intersect(lid, roundRect(bx, lt - 4, 14, lb - lt + 4, 3)), vertical(lt, 0xFFFFE08A, lb, 0xFFB07A20));
    fill(*c, roundRect(cx - 80, lb - 6, 160, 7, 3), vertical(lb - 6, 0xFFFFE08A, lb + 1, 0xFFA0701C));
    lockPlate(*c, cx, lb - 14);
    c->touch();
    return c;
  });
  auto opened = cachedCanvas("dungeon:chest:open", [=] {
    auto c = std::make_shared<Canvas>(180, 170);
    fill(*c, ellipse(cx, bottom + 2, 86, 9), solid(0x70000000));
    // The lid thrown back behind the box, showing its dark underside.
    const double lb = bottom - 74;
    // Painted before the box, which then covers the lower part of lid and hollow. The coins follow
    // after the box, so they lie over its front edge.
    Sdf lid = roundRect(cx - 80, lb - 64, 160, 50, 14);
    fill(*c, grow(lid, 3), solid(0xFF24140A));
    fill(*c, lid, vertical(lb - 64, 0xFF4A2610, lb - 14, 0xFF7A4420));
    fill(*c, roundRect(cx - 70, lb - 56, 140, 34, 10), vertical(lb - 56, 0xFF2E1808, lb - 22, 0xFF552E12));
    // The inside: gold catching the light.
    fill(*c, ellipse(cx, lb + 2, 74, 14), solid(0xFF1E1006));
    fill(*c, ellipse(cx, lb + 4, 66, 10), radial(cx, lb + 2, 66, 0xFFFFF4B0, 0xFFD09020));
    chestBody(*c, cx, bottom);
    for (int i = 0; i < 6; ++i) fill(*c, circle(cx - 50 + i * 20, lb + 3 - (i % 2) * 3, 6), solid(0xFFFFE070));
    lockPlate(*c, cx, lb - 2);
    c->touch();
    return c;
  });
  auto beam = cachedCanvas("dungeon:chest:beam", [] {
    auto c = std::make_shared<Canvas>(70, 280);
    for (int y = 0; y < 280; ++y)
      for (int x = 0; x < 70; ++x) {
        double t = 1 - (y + 0.5) / 280;  // 0 at the foot, 1 at the far end
        // Half width from 4 at the foot to 35 at the far end, which is half of the 70-pixel
        // canvas, so the beam is not cut off at the sides.
        double half = 4 + 31 * t;
        double dx = std::abs(x + 0.5 - 35) / half;
        if (dx >= 1) continue;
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
        // Swings between 0 and 1 eight times around the circle, which gives eight rays.
        double rays = 0.5 + 0.5 * std::cos(std::atan2(dy, dx) * 8);
        // Falls to zero at distance 1, the middle of each canvas side. In the corners the distance
        // is larger and the clamp keeps the negative result out.
        double a = std::clamp((1 - d) * (0.55 + 0.45 * rays) * 1.3, 0.0, 1.0) * (1 - smooth(0.7, 1.0, d));
        if (a > 0.004) over(*c, x, y, mix(Rgb{1, 1, 0.95}, Rgb{1.0, 0.8, 0.3}, d), a);
      }
    return c;
  });
  auto root = std::make_shared<Node>("PartTreasure");
  // Both chest pictures are added and neither is hidden here, so whoever uses the node decides
  // which of them shows.
  root->addChild(pictureAt("Close_mc", closed, -cx, -bottom));
  root->addChild(pictureAt("Open_mc", opened, -cx, -bottom));
  auto l = root->addChild(pictureAt("BeamL", beam, -35, -280));
  // The beams have their foot on their own origin, so turning one swings it about the mouth of the
  // chest. The box's top edge is at y = -74.
  l->setPos(-16, -76);
  auto r = root->addChild(pictureAt("BeamR", beam, -35, -280));
  r->setPos(16, -76);
  root->addChild(makePicture("Flash_mc", flash, true))->y = -80;
  return root;
}

// ---------------------------------------------------------------- coins

NodePtr buildCoinFrame(int frame) {
  // Frames outside 1 to 6 fall back to the nearest one.
  frame = std::clamp(frame, 1, 6);
  auto art = cachedCanvas("dungeon:coin" + std::to_string(frame), [frame] {
    auto c = std::make_shared<Canvas>(80, 80);
    const double cx = 40, cy = 40, r = 36;
    // The coin turns by 30 degrees a frame: k is 1, 0.87, 0.5, 0, 0.5, 0.87, so the half widths
    // are 36, 31, 18, 5, 18 and 31. The limit of 5 keeps the edge-on coin visible.
    const double k = std::abs(std::cos((frame - 1) * M_PI / 6));
    const double rx = std::max(5.0, r * k);
    // The rim seen edge-on gives the coin its thickness.
    fill(*c, ellipse(cx + (k < 0.99 ? 3 : 0), cy, rx + (k < 0.99 ? 2 : 0), r), solid(0xFF7A4808));
    fill(*c, ellipse(cx, cy, rx, r), solid(0xFF9A5C10));
    // False just for frame 4, the edge-on view, which gets grooves instead of a face. The mark on
    // the face needs k above 0.6, so frames 1, 2 and 6 have it.
    if (rx > 8) {
      fill(*c, ellipse(cx, cy, rx * 0.86, r * 0.86), radial(cx - rx * 0.3, cy - r * 0.3, r * 1.5, 0xFFFFF2A0, 0xFFD8901C));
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
  // The coin's lowest point, y = 76, is the origin, so a coin at the height of the ground stands
  // on it.
  return pictureAt(numbered("F", frame), art, -40, -76);
}

NodePtr buildSack() {
  auto art = cachedCanvas("dungeon:sack", [] {
    auto c = std::make_shared<Canvas>(110, 120);
    const double cx = 55, bottom = 114;
    Sdf body = unite(ellipse(cx, bottom - 36, 46, 38), roundRect(cx - 30, bottom - 70, 60, 40, 18));
    Sdf neck = polygon({{cx - 14, bottom - 72}, {cx + 14, bottom - 72}, {cx + 26, bottom - 96}, {cx - 26, bottom - 96}});
    Sdf top = ellipse(cx, bottom - 96, 27, 8);
    // One joined shape, so the outline goes around the whole sack and not around its parts.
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
  return pictureAt("Figure", art, -55, -114);
}

NodePtr buildCoinShadow() {
  auto art = cachedCanvas("dungeon:coinshadow", [] {
    auto c = std::make_shared<Canvas>(72, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 72; ++x) {
        // Scaled so that the ellipse's edge is at d = 1; the shadow is darkest in the middle and
        // reaches zero at that edge.
        double nx = (x + 0.5 - 36) / 36, ny = (y + 0.5 - 10) / 10, d = nx * nx + ny * ny;
        if (d < 1) c->set(x, y, withAlpha(0x000000, 0.75 * (1 - d)));
      }
    return c;
  });
  auto p = makePicture("Shadow", art, true);
  return p;
}

// ---------------------------------------------------------------- minimap

namespace {

// Draws the symbol for one frame number of a minimap cell, centred in 42 by 42 pixels. A number
// without a case, such as 1, leaves the cell bare.
void mapIcon(Canvas& c, int frame) {
  const double cx = 21, cy = 21;
  switch (frame) {
    case 2:   // entrance
    case 9: {  // entrance with the flick hint
      Sdf arch = unite(roundRect(cx - 7, cy - 3, 14, 13, 1), circle(cx, cy - 3, 7));
      fill(c, grow(arch, 1.5), solid(0xFF8C86C0));
      fill(c, arch, solid(0xFF141020));
      break;
    }
    case 3:  // arrival circle
      fill(c, subtract(ellipse(cx, cy + 2, 12, 6), ellipse(cx, cy + 2, 8, 3.5)), solid(0xFF58D8F0));
      fill(c, circle(cx, cy - 5, 2.5), solid(0xFFB8F4FF));
      break;
    case 4: {  // the exit: an orange arrow pointing up out of a glowing circle
      fill(c, ellipse(cx, cy + 6, 12, 5), solid(0xFFFF9A3A));
      fill(c, polygon({{cx, cy - 12}, {cx + 9, cy - 2}, {cx + 4, cy - 2}, {cx + 4, cy + 6}, {cx - 4, cy + 6},
                       {cx - 4, cy - 2}, {cx - 9, cy - 2}}),
           vertical(cy - 12, 0xFFFFF0B0, cy + 6, 0xFFFFA040));
      break;
    }
    case 5:  // monster: a red face with eyes
      fill(c, circle(cx, cy, 9), solid(0xFFE0483A));
      fill(c, circle(cx - 3.5, cy - 1.5, 2.2), solid(0xFF1A0808));
      fill(c, circle(cx + 3.5, cy - 1.5, 2.2), solid(0xFF1A0808));
      fill(c, polygon({{cx - 9, cy - 4}, {cx - 5, cy - 12}, {cx - 3, cy - 7}}), solid(0xFFE0483A));
      fill(c, polygon({{cx + 9, cy - 4}, {cx + 5, cy - 12}, {cx + 3, cy - 7}}), solid(0xFFE0483A));
      break;
    case 6:  // boss: a skull on a red ground
      fill(c, roundRect(5, 5, 32, 32, 5), solid(0xFF8A1A20));
      fill(c, circle(cx, cy - 2, 9), solid(0xFFF0E8D8));
      fill(c, roundRect(cx - 5, cy + 4, 10, 7, 2), solid(0xFFF0E8D8));
      fill(c, circle(cx - 3.5, cy - 2, 2.5), solid(0xFF3A0808));
      fill(c, circle(cx + 3.5, cy - 2, 2.5), solid(0xFF3A0808));
      break;
    case 7:  // a closed chest
    case 8:  // an emptied one, greyed
    {
      bool open = frame == 8;
      uint32_t wood = open ? 0xFF6C6670 : 0xFFB06A2A, band = open ? 0xFF9A96A0 : 0xFFFFD860;
      fill(c, roundRect(cx - 11, cy - 2, 22, 12, 2), solid(wood));
      fill(c, roundRect(cx - 11, cy - (open ? 12 : 9), 22, open ? 6 : 8, 3), solid(open ? 0xFF4C4650 : 0xFFC87C34));
      fill(c, roundRect(cx - 2, cy - 4, 4, 7, 1), solid(band));
      break;
    }
    case 10:  // tombstone
    case 11: {
      uint32_t stone = frame == 10 ? 0xFFC8C4D8 : 0xFF6A6676;
      fill(c, unite(roundRect(cx - 7, cy - 4, 14, 15, 1), circle(cx, cy - 4, 7)), solid(stone));
      fill(c, unite(roundRect(cx - 1.5, cy - 8, 3, 12, 1), roundRect(cx - 5, cy - 5, 10, 3, 1)), solid(0xFF3A3646));
      break;
    }
    default:
      break;
  }
}

}  // namespace

NodePtr buildMapCell(const std::string& name) {
  auto clip = std::make_shared<Clip>(name);
  clip->mouseEnabled = clip->mouseChildren = false;
  // Frames are added in number order, so a frame's place in the clip is the number `mapIcon`
  // switches on. The canvases are keyed by that number alone and shared between cells of any name.
  for (int f = 1; f <= 11; ++f) {
    auto art = cachedCanvas("dungeon:map:cell" + std::to_string(f), [f] {
      auto c = std::make_shared<Canvas>(42, 42);
      fill(*c, roundRect(2, 3, 38, 38, 7), solid(0x90000000));
      fill(*c, roundRect(2, 2, 38, 38, 7), solid(0xE08C86C0));
      fill(*c, roundRect(4, 4, 34, 34, 5), vertical(4, 0xF03A3652, 38, 0xF0221F34));
      mapIcon(*c, f);
      c->touch();
      return c;
    });
    clip->addFrame(pictureAt(numbered("F", f), art, 0, 0));
  }
  return clip;
}

NodePtr buildMapGate(const std::string& name, bool southward) {
  auto clip = std::make_shared<Clip>(name);
  clip->mouseEnabled = clip->mouseChildren = false;
  for (int f = 1; f <= 3; ++f) {
    auto art = cachedCanvas("dungeon:map:gate" + std::to_string(f), [f] {
      auto c = std::make_shared<Canvas>(20, 16);
      // Three looks: 1 is plain grey, 2 red with an upright bar, 3 gold with a dark dot.
      uint32_t top = f == 1 ? 0xFFCFCBE0 : f == 2 ? 0xFFFF6A5A : 0xFFFFE27A;
      uint32_t bottom = f == 1 ? 0xFF8C86A8 : f == 2 ? 0xFFA8201E : 0xFFC08A20;
      fill(*c, roundRect(1, 2, 18, 12, 4), solid(0xFF141020));
      fill(*c, roundRect(2.5, 3.5, 15, 9, 3), vertical(3, top, 13, bottom));
      if (f == 3) fill(*c, circle(10, 7.5, 2), solid(0xFF3A2406));
      if (f == 2) fill(*c, roundRect(9, 4, 2, 8, 1), solid(0xFF3A0808));
      c->touch();
      return c;
    });
    clip->addFrame(makePicture(numbered("F", f), art, true));
  }
  // The turn is applied to the clip and not to the art, so gates in both directions share the same
  // three canvases.
  if (southward) clip->rotation = 90;
  return clip;
}

NodePtr buildMapMarker() {
  auto art = cachedCanvas("dungeon:map:marker", [] {
    auto c = std::make_shared<Canvas>(42, 42);
    const double m = 21;
    for (int y = 0; y < 42; ++y)
      for (int x = 0; x < 42; ++x) {
        double d = len(x + 0.5 - m, y + 0.5 - m);
        double a = 0.55 * std::exp(-d * d / 120);
        over(*c, x, y, Rgb{1.0, 0.85, 0.4}, a);
      }
    fill(*c, circle(m, m, 10), solid(0xFF3A2406));
    fill(*c, circle(m, m, 8.5), radial(m - 3, m - 3, 12, 0xFFFFFFE0, 0xFFFFB830));
    fill(*c, circle(m - 2.5, m - 2.5, 2.5), solid(0xC0FFFFFF));
    c->touch();
    return c;
  });
  // As large as a cell and with the same top-left origin, so the marker covers a cell when given
  // that cell's position.
  return pictureAt("Marker", art, 0, 0);
}

// ---------------------------------------------------------------- screen parts

NodePtr buildBackground() { return makeBackdrop("Background", 0xFF07060C); }

namespace {

// Draws an icon around (cx, cy) at scale `s`: counter plates use 1, menu buttons 1.15. Outlines
// are grown in proportion to `s` so they keep their weight.
void iconInto(Canvas& c, Icon icon, double cx, double cy, double s) {
  switch (icon) {
    case Icon::Hourglass: {
      auto P = [&](double x, double y) { return Point{cx + x * s, cy + y * s}; };
      fill(c, roundRect(cx - 13 * s, cy - 17 * s, 26 * s, 5 * s, 2 * s), vertical(cy - 17 * s, 0xFFFFE08A, cy - 12 * s, 0xFFB07A20));
      fill(c, roundRect(cx - 13 * s, cy + 12 * s, 26 * s, 5 * s, 2 * s), vertical(cy + 12 * s, 0xFFFFE08A, cy + 17 * s, 0xFFB07A20));
      Sdf glass = unite(polygon({P(-10, -12), P(10, -12), P(2, 0), P(-2, 0)}), polygon({P(-2, 0), P(2, 0), P(10, 12), P(-10, 12)}));
      fill(c, grow(glass, 1.5 * s), solid(0xFFE8E4F4));
      fill(c, glass, solid(0xFF2A2840));
      fill(c, polygon({P(-6, -8), P(6, -8), P(1, -1), P(-1, -1)}), solid(0xFFFFD060));
      fill(c, polygon({P(-1, 1), P(1, 1), P(8, 11), P(-8, 11)}), solid(0xFFFFD060));
      break;
    }
    case Icon::Coin: {
      double r = 16 * s;
      fill(c, circle(cx, cy + 1.5, r), solid(0x80000000));
      fill(c, circle(cx, cy, r), solid(0xFF9A5C10));
      fill(c, circle(cx, cy, r * 0.86), radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, 0xFFFFF2A0, 0xFFD8901C));
      fill(c, roundRect(cx - r * 0.12, cy - r * 0.4, r * 0.24, r * 0.8, r * 0.1), solid(0xB0FFF8D0));
      break;
    }
    case Icon::Bag: {
      Sdf body = unite(roundRect(cx - 16 * s, cy - 8 * s, 32 * s, 26 * s, 9 * s), ellipse(cx, cy - 8 * s, 12 * s, 6 * s));
      Sdf strap = subtract(circle(cx, cy - 10 * s, 10 * s), circle(cx, cy - 10 * s, 6.5 * s));
      strap = subtract(strap, [=](double, double y) { return -(cy - 10 * s - y); });
      fill(c, grow(unite(body, strap), 2 * s), solid(0xFF2A1808));
      fill(c, strap, solid(0xFF8A5A2A));
      fill(c, body, vertical(cy - 14 * s, 0xFFD89A50, cy + 18 * s, 0xFF8A5224));
      fill(c, roundRect(cx - 16 * s, cy - 2 * s, 32 * s, 5 * s, 2 * s), solid(0xFF6A3A16));
      fill(c, roundRect(cx - 4 * s, cy - 4 * s, 8 * s, 9 * s, 2 * s), vertical(cy - 4 * s, 0xFFFFE08A, cy + 5 * s, 0xFFB07A20));
      break;
    }
    case Icon::Gear: {
      // Sword over a shield: the equipment.
      Sdf shield = unite(roundRect(cx - 14 * s, cy - 14 * s, 28 * s, 14 * s, 3 * s),
                         polygon({{cx - 14 * s, cy - 1 * s}, {cx + 14 * s, cy - 1 * s}, {cx, cy + 18 * s}}));
      fill(c, grow(shield, 2 * s), solid(0xFF1A1830));
      fill(c, shield, vertical(cy - 14 * s, 0xFF7A8ADA, cy + 18 * s, 0xFF3A3E8A));
      // The shield minus a copy shrunk by 3 leaves a gold border just inside its outline. The
      // sword is painted after it and so lies in front.
      fill(c, subtract(shield, grow(shield, -3 * s)), solid(0xFFFFD870));
      Sdf blade = polygon({{cx + 14 * s, cy - 20 * s}, {cx + 18 * s, cy - 16 * s}, {cx - 4 * s, cy + 6 * s}, {cx - 8 * s, cy + 2 * s}});
      fill(c, grow(blade, 1.5 * s), solid(0xFF1A1830));
      fill(c, blade, solid(0xFFE8ECF8));
      fill(c, segment(cx - 10 * s, cy + 0 * s, cx - 2 * s, cy + 8 * s, 2.2 * s), solid(0xFFFFD060));
      fill(c, segment(cx - 6 * s, cy + 4 * s, cx - 12 * s, cy + 10 * s, 2 * s), solid(0xFF8A5A2A));
      break;
    }
  }
}

}  // namespace

NodePtr buildCounterPlate(const std::string& name, Icon icon, double width) {
  // Everything that changes the pixels belongs in the key; the node's name does not and is left
  // out. The width enters as a whole number, so widths that differ just in their fraction share a
  // canvas.
  auto art = cachedCanvas("dungeon:plate:" + std::to_string(int(icon)) + ":" + std::to_string(int(width)), [=] {
    auto c = std::make_shared<Canvas>(int(width) + 8, 60);
    fill(*c, roundRect(4, 6, width, 50, 25), solid(0x70000000));
    fill(*c, roundRect(4, 4, width, 50, 25), solid(0xC0C9A24A));
    fill(*c, roundRect(6, 6, width - 4, 46, 23), vertical(6, 0xE02D2A4A, 52, 0xE0141226));
    iconInto(*c, icon, 30, 29, 1);
    c->touch();
    return c;
  });
  auto n = std::make_shared<Node>(name);
  n->mouseEnabled = n->mouseChildren = false;
  // Puts the plate's icon, not its middle, near the node: the icon's centre at (30, 29) lands at x
  // = -28, level with the origin.
  n->addChild(pictureAt("Plate", art, -58, -29));
  return n;
}

NodePtr buildMenuButton(const std::string& name, Icon icon, const std::string& label) {
  const double w = 190, h = 84;
  auto art = cachedCanvas("dungeon:menubtn:" + std::to_string(int(icon)), [=] {
    auto c = std::make_shared<Canvas>(int(w) + 12, int(h) + 16);
    panel(*c, {6, 4, w, h}, h / 2, 0xFF4A4770, 0xFF2B2948, 0xFF8C86C0, 4);
    iconInto(*c, icon, 6 + 42, 4 + h / 2, 1.15);
    c->touch();
    return c;
  });
  auto btn = std::make_shared<Node>(name);
  // The canvas has uneven margins around the panel. With this offset the panel's centre, (101, 46)
  // on the canvas, falls on the node's origin.
  auto face = pictureAt("Face", art, -(w + 12) / 2, -(h + 16) / 2 + 4);
  face->mouseEnabled = true;  // the button's tap target
  btn->addChild(face);
  auto t = makeText("Label", 29, 0xF8F0E0, 116, Text::Align::Center, true);
  t->setText(label);
  // Centred by its measured height, so this has to come after the text is set.
  t->setPos(-22, -t->textHeight() / 2 - 2);
  btn->addChild(t);
  return btn;
}

NodePtr buildFloorBanner() {
  auto art = cachedCanvas("dungeon:floorbanner", [] {
    auto c = std::make_shared<Canvas>(640, 200);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 640; ++x) {
        // Fades in over 160 pixels from either side of the screen, so the ribbon has no hard ends.
        double fx = std::min(x + 0.5, 640 - x - 0.5) / 160;
        double edge = smooth(0, 1, fx);
        double a = 0;
        Rgb col{0.06, 0.05, 0.12};
        if (y >= 16 && y < 184) a = 0.78 * edge;
        // The gold lines are worked out after the dark band and replace it where their rows
        // overlap.
        if ((y >= 12 && y < 18) || (y >= 182 && y < 188)) {
          a = edge;
          col = Rgb{0.95, 0.78, 0.36};
        }
        if (a > 0) c->set(x, y, pack(col, a));
      }
    return c;
  });
  auto n = std::make_shared<Node>("Floor");
  n->mouseEnabled = n->mouseChildren = false;
  n->addChild(makePicture("Ribbon", art, true));
  auto t = makeText("Label", 24, theme::GOLD, 400, Text::Align::Center, true);
  t->setText("You climbed to");
  t->setPos(-200, -80);
  n->addChild(t);
  // The fixed line of text is all the wording added here; the ribbon below it is left free.
  return n;
}

NodePtr buildGameoverBanner() {
  auto n = std::make_shared<Node>("Gameover");
  n->mouseEnabled = n->mouseChildren = false;
  auto art = cachedCanvas("dungeon:gameoverbanner", [] {
    auto c = std::make_shared<Canvas>(640, 240);
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 640; ++x) {
        // The same scheme as the floor banner, with a longer fade of 200 pixels and a dark red
        // band between red lines.
        double fx = std::min(x + 0.5, 640 - x - 0.5) / 200, edge = smooth(0, 1, fx);
        double a = 0;
        Rgb col{0.10, 0.02, 0.04};
        if (y >= 36 && y < 204) a = 0.85 * edge;
        if ((y >= 30 && y < 38) || (y >= 202 && y < 210)) {
          a = edge;
          col = Rgb{0.78, 0.16, 0.12};
        }
        if (a > 0) c->set(x, y, pack(col, a));
      }
    return c;
  });
  n->addChild(makePicture("Ribbon", art, true));
  auto title = makeText("Title", 76, 0xFF5A48, 600, Text::Align::Center, true);
  title->setText("GAME OVER");
  title->setPos(-300, -64);
  n->addChild(title);
  // Added without text, so the line under the title stays empty until the user of the node fills
  // it in.
  auto sub = makeText("Label", 28, theme::INK, 600, Text::Align::Center, false);
  sub->setPos(-300, 30);
  n->addChild(sub);
  return n;
}


}  // namespace sc::art::dungeon
