// The room in one-point perspective, lit by two torches: its surfaces pixel by pixel, the
// doorways' passages, doors and stone arches, and the torches' glow.
#include "art/RoomArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "art/DungeonShading.h"
#include "art/Draw.h"
#include "art/CommonArt.h"

namespace sc::art::dungeon {

using namespace draw;

namespace {

// ---------------------------------------------------------------- the room in perspective

// World units: the room is 2 wide (x -1..1) and 2·HH high, the far wall at depth 1; the eye
// sits on the room's centre line. Screen coordinates are the stage's, origin at its centre.
constexpr double F = 170;               // far wall half-width on screen
constexpr double VP = ROOM_Y;           // eye level on screen
constexpr double HH = 185.0 / 170.0;    // half the room's height
constexpr double SCREEN_W = 640, SCREEN_H = 1136;

enum Plane { BACK, LEFT, RIGHT, FLOOR, CEIL };
struct Surf {
  Plane plane = BACK;
  double X = 0, Y = 0, Z = 1;
};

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
constexpr double TORCH_X = 0.74, TORCH_Y = 0.18;

// How much light reaches a point: a lamp over the middle of the room, two torches on the far
// wall, and a little ambient light so the corners never go black.
Rgb lightAt(double X, double Y, double Z) {
  auto d2 = [&](double x, double y, double z) { return (X - x) * (X - x) + (Y - y) * (Y - y) + (Z - z) * (Z - z); };
  double lamp = 0.95 * std::exp(-d2(0, -0.3, 0.70) / 1.0);
  double torches = 0;
  for (double tx : {-TORCH_X, TORCH_X}) torches += 0.55 * std::exp(-d2(tx, TORCH_Y, 0.96) / 0.08);
  Rgb c = Rgb{0.20, 0.19, 0.27} + ROOM_LIGHT * lamp + TORCH_LIGHT * torches;
  return c;
}

// Stone courses on a wall; u runs along the wall, v upwards, p is world units per pixel.
Rgb bricks(double u, double v, double p, Rgb base, double bw = 0.34, double bh = 0.155) {
  const double m = 0.009;
  const double row = std::floor(v / bh);
  const double off = (int64_t(row) & 1) ? bw * 0.5 : 0;
  const double col = std::floor((u + off) / bw);
  const double fu = u + off - col * bw, fv = v - row * bh;
  const double edge = std::min({fu, bw - fu, fv, bh - fv});
  const double mortar = 1 - smooth(m - p, m + p, edge);
  const double tint = 0.80 + 0.32 * hash(int(col), int(row));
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
  const double edge = std::min({fu, tw - fu, fv * squeeze, (tw * 0.8 - fv) * squeeze});
  const double grout = 1 - smooth(m - p, m + p, edge);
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
      c = bricks(s.X + 5, s.Y + HH, p, WALL);
      ao = smooth(-0.05, 0.32, s.Y + HH) * 0.45 + 0.55;
      ao *= smooth(-0.05, 0.30, HH - s.Y) * 0.5 + 0.5;
      ao *= smooth(-0.02, 0.25, 1 - std::abs(s.X)) * 0.35 + 0.65;
      break;
    case LEFT:
    case RIGHT:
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
      const double onBeam = smooth(0.20 - p, 0.20 + p, beam);
      c = mix(CEILING * (0.85 + 0.2 * hash(int(std::floor((s.X + 5) / 0.1)), int(s.Z / 0.3))), CEILING * 0.55, onBeam);
      ao = smooth(-0.02, 0.3, 1 - std::abs(s.X)) * 0.4 + 0.6;
      break;
    }
  }
  c = c * lightAt(s.X, s.Y, s.Z) * ao;
  // Distance haze: the far wall recedes into a cool dusk.
  c = mix(c, Rgb{0.07, 0.06, 0.11}, 0.22 * smooth(0.5, 1.0, s.Z));
  return c;
}

// A pixel of the floor and walls. Joints are soft already; only a pixel that two surfaces
// share takes 2 x 2 samples, so the seams stay clean.
Rgb roomPixel(int px, int py, bool seam) {
  const double sx = px - SCREEN_W / 2, sy = py - SCREEN_H / 2;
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
      double d = len((x + 0.5 - cx) / 1.0, (y + 0.5 - cy + 20) / 1.15);
      double a = 0.28 * std::exp(-d * d / 1800.0);
      over(c, x, y, Rgb{1.0, 0.62, 0.28}, a);
    }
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

CanvasPtr roomCanvas() {
  return cachedCanvas("dungeon:room", [] {
    auto c = std::make_shared<Canvas>(int(SCREEN_W), int(SCREEN_H));
    // The surfaces are convex: a pixel whose four corners lie on one of them lies on it
    // whole. Corners are shared, so each is looked at once.
    const int w = c->width;
    std::vector<Plane> above(w + 1), below(w + 1);
    auto corners = [&](std::vector<Plane>& row, int y) {
      for (int x = 0; x <= w; ++x) row[x] = surface(x - SCREEN_W / 2, y - SCREEN_H / 2).plane;
    };
    corners(above, 0);
    for (int y = 0; y < c->height; ++y) {
      corners(below, y + 1);
      for (int x = 0; x < w; ++x) {
        const Plane p = above[x];
        const bool seam = above[x + 1] != p || below[x] != p || below[x + 1] != p;
        c->set(x, y, pack(roomPixel(x, y, seam)));
      }
      std::swap(above, below);
    }
    for (double tx : {-TORCH_X, TORCH_X}) torch(*c, SCREEN_W / 2 + tx * F, SCREEN_H / 2 + VP - TORCH_Y * F);
    c->touch();
    return c;
  });
}

// ---------------------------------------------------------------- doorways

// A doorway's own coordinates: a across its width (0 in the middle), b up from the floor.
struct GateGeo {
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
        if ((dir == 0 && sx >= -1) || (dir == 2 && sx <= 1)) return false;
        double z = F / std::abs(sx);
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
    double l = 1e9, t = 1e9, r = -1e9, bo = -1e9;
    for (double a : {-w / 2 - grow, w / 2 + grow})
      for (double b : {0.0, ht + grow}) {
        Point p = toScreen(a, b);
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        bo = std::max(bo, p.y);
      }
    l = std::max(std::floor(l) - 1, -SCREEN_W / 2);
    t = std::max(std::floor(t) - 1, -SCREEN_H / 2);
    r = std::min(std::ceil(r) + 1, SCREEN_W / 2);
    bo = std::min(std::ceil(bo) + 1, SCREEN_H / 2);
    return {l, t, r - l, bo - t};
  }
  static constexpr double SOUTH_SCALE = 172, SOUTH_BASE = 600;
};

GateGeo gateGeo(int dir) {
  GateGeo g;
  g.dir = dir;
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
      if (!g.toDoor(sx, sy, a, b) || !g.toDoor(sx + 1, sy, a1, b1) || !g.toDoor(sx, sy + 1, a2, b2)) continue;
      double px = 0.5 * (len(a1 - a, b1 - b) + len(a2 - a, b2 - b));
      fn(x, y, a, b, px, sx, sy);
    }
}

double cover(double d, double px) { return std::clamp(0.5 - d / std::max(px, 1e-6), 0.0, 1.0); }

Rgb lightOnScreen(double sx, double sy) {
  Surf s = surface(sx, sy);
  return lightAt(s.X, s.Y, s.Z);
}

// The passage beyond: darkness with a glimpse of the next room's floor.
CanvasPtr holeCanvas(int dir) {
  return cachedCanvas("dungeon:hole" + std::to_string(dir), [dir] {
    GateGeo g = gateGeo(dir);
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
  const double u = (a + g.w / 2) / g.w, v = b / g.ht;
  Rgb col;
  if (kind == 2) {
    const int planks = 5;
    int pi = std::clamp(int(u * planks), 0, planks - 1);
    double fu = u * planks - pi;
    double seam = 1 - smooth(0.03, 0.03 + px * planks / g.w * 1.5, std::min(fu, 1 - fu));
    double grain = 0.88 + 0.12 * std::sin(v * 90 + hash(pi, 3) * 20 + 2.5 * std::sin(u * 50));
    col = Rgb{0.52, 0.32, 0.16} * ((0.82 + 0.3 * hash(pi, 7)) * grain);
    col = mix(col, Rgb{0.16, 0.09, 0.05}, seam * 0.85);
    for (double bandV : {0.22, 0.74}) {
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
    double shackle = std::abs(len(a - cx, b - (cy + 0.10)) - 0.085) - 0.022;
    shackle = std::max(shackle, -(b - (cy + 0.10)));
    col = mix(col, Rgb{0.70, 0.70, 0.76}, cover(shackle, px));
    double bx = std::abs(a - cx) - 0.13, by = std::abs(b - cy) - 0.10;
    double body = len(std::max(bx, 0.0), std::max(by, 0.0)) + std::min(std::max(bx, by), 0.0) - 0.02;
    Rgb gold = mix(Rgb{1.0, 0.86, 0.38}, Rgb{0.72, 0.46, 0.10}, std::clamp((cy + 0.12 - b) / 0.24, 0.0, 1.0));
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
      double ring = std::abs(len(a - (hx - side * 0.02), b - (hy - 0.16)) - 0.16) - 0.035;
      return std::max(ring, std::max(-(b - cy), -(side * (a - cx) - 0.08)));
    };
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
    const double r = g.w / 2, cy = g.ht - r;
    forEachDoorPixel(g, box, [&](int x, int y, double a, double b, double px, double sx, double sy) {
      double d = g.arch(a, b);
      int rx = int(std::floor(sx + SCREEN_W / 2)), ry = int(std::floor(sy + SCREEN_H / 2));
      double inBand = cover(d - g.band, px) * (1 - cover(d, px));
      if (b < 0) inBand = 0;
      if (wallAround) {
        double outside = 1 - cover(d, px);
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
        double seg = std::fmod(ang + 9 + 360, 18.0);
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

std::string numbered(const char* prefix, int n) {
  std::string s(prefix);
  s.append(std::to_string(n));
  return s;
}

NodePtr buildRoomBase() { return pictureAt("Base", roomCanvas(), -SCREEN_W / 2, -SCREEN_H / 2 - ROOM_Y); }

double doorHeight(int dir) { return gateGeo(dir).box(0).h; }

NodePtr buildGate(int dir) {
  GateGeo g = gateGeo(dir);
  auto gate = std::make_shared<Node>(numbered("Gate", dir));
  gate->mouseEnabled = gate->mouseChildren = false;
  Rect inner = g.box(0), outer = g.box(g.band);
  gate->addChild(pictureAt("Hole", holeCanvas(dir), inner.x, inner.y - ROOM_Y));
  auto door = std::make_shared<Node>("Door");
  door->mask = Rect{inner.x, inner.y - ROOM_Y, inner.w, inner.h};
  auto main = std::make_shared<Clip>("Main");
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
        double a = 0.5 * std::exp(-d * 3.2) + 0.5 * std::exp(-d * 30);
        if (a > 0.004) c->set(x, y, pack(mix(Rgb{1.0, 0.55, 0.2}, Rgb{1.0, 0.9, 0.6}, std::exp(-d * 30)), a));
      }
    return c;
  });
  auto p = makePicture(numbered("Torch", i), art, true);
  p->additive = true;
  p->setPos((i == 0 ? -TORCH_X : TORCH_X) * F, -TORCH_Y * F - 30);
  return p;
}

NodePtr buildDoorway() {
  GateGeo g = gateGeo(1);
  Rect outer = g.box(g.band);
  auto n = std::make_shared<Node>("Doorway");
  n->mouseEnabled = n->mouseChildren = false;
  n->addChild(pictureAt("Frame", frameCanvas(1, false), outer.x, outer.y - ROOM_Y));
  return n;
}

}  // namespace sc::art::dungeon
