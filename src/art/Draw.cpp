// Painting on a canvas: shapes by distance with anti-aliased edges, gradients and glows, and
// the cache that draws each keyed picture once.
#include "art/Draw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "art/BakedArt.h"

namespace sc::draw {

// The corner radius is taken off the half sizes, the distance to that inner box is measured, and r
// is subtracted again. For w 20, h 10, r 2, the middle of the right edge gives dx = 10 - 8 = 2 and
// dy = -3, so 2 + 0 - 2 = 0. The min term takes over where ox and oy are both 0, so the value
// keeps falling towards the centre.
Sdf roundRect(double x, double y, double w, double h, double r) {
  double cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
  return [=](double px, double py) {
    double dx = std::abs(px - cx) - hx, dy = std::abs(py - cy) - hy;
    double ox = std::max(dx, 0.0), oy = std::max(dy, 0.0);
    return len(ox, oy) + std::min(std::max(dx, dy), 0.0) - r;
  };
}

Sdf circle(double cx, double cy, double r) {
  return [=](double px, double py) { return len(px - cx, py - cy) - r; };
}

Sdf ellipse(double cx, double cy, double rx, double ry) {
  // Scaled circle distance; close enough for the soft shapes it draws.
  double k = std::min(rx, ry);
  return [=](double px, double py) {
    double nx = (px - cx) / rx, ny = (py - cy) / ry;
    // Scaling by the smaller radius never overstates the distance outside, which fill relies on to
    // skip tiles; the larger radius would lose tiles near the edge.
    return (std::sqrt(nx * nx + ny * ny) - 1) * k;
  };
}

static double segDist(double px, double py, double x0, double y0, double x1, double y1) {
  double vx = x1 - x0, vy = y1 - y0, wx = px - x0, wy = py - y0;
  double l2 = vx * vx + vy * vy;
  // Clamping t makes the distance run to the nearer end point beyond the segment: from (13, 4) to
  // (0, 0)-(10, 0), t is 1.3, becomes 1, and the distance is 5. Two equal points give l2 = 0 and
  // are measured as one point.
  double t = l2 > 0 ? std::clamp((wx * vx + wy * vy) / l2, 0.0, 1.0) : 0;
  return len(px - (x0 + t * vx), py - (y0 + t * vy));
}

Sdf segment(double x0, double y0, double x1, double y1, double hw) {
  return [=](double px, double py) { return segDist(px, py, x0, y0, x1, y1) - hw; };
}

Sdf polyline(const std::vector<Point>& pts, double hw) {
  return [=](double px, double py) {
    double d = 1e9;
    for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, segDist(px, py, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y));
    // A lone point has no segment for the loop, so it becomes a round dot; an empty list keeps 1e9
    // and paints nothing.
    if (pts.size() == 1) d = len(px - pts[0].x, py - pts[0].y);
    return d - hw;
  };
}

Stroke arc(double cx, double cy, double rx, double ry, double a0, double a1, int steps) {
  Stroke s;
  for (int i = 0; i <= steps; ++i) {
    double a = (a0 + (a1 - a0) * i / steps) * M_PI / 180;
    s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return s;
}

Stroke join(Stroke a, const Stroke& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Sdf polygon(const std::vector<Point>& pts) {
  return [=](double px, double py) {
    double d = 1e9;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      d = std::min(d, segDist(px, py, pts[j].x, pts[j].y, pts[i].x, pts[i].y));
      // Even-odd test: each edge crossed to the right of the point flips `inside`. The strict
      // comparison on both ends counts a shared vertex once and rules out level edges, so the
      // division never meets a zero height.
      if (((pts[i].y > py) != (pts[j].y > py)) &&
          px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

Sdf unite(Sdf a, Sdf b) {
  return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}
Sdf subtract(Sdf a, Sdf b) {
  return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf grow(Sdf a, double by) {
  return [=](double x, double y) { return a(x, y) - by; };
}

Paint solid(uint32_t c) {
  return [=](double, double) { return c; };
}

uint32_t lerpColor(uint32_t a, uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  uint32_t out = 0;
  // Alpha is blended like the colour channels, each byte on its own, so nothing carries into its
  // neighbour.
  for (int s = 0; s < 32; s += 8) {
    double ca = (a >> s) & 255, cb = (b >> s) & 255;
    out |= uint32_t(std::lround(ca + (cb - ca) * t)) << s;
  }
  return out;
}

uint32_t withAlpha(uint32_t rgb, double alpha) {
  // Any alpha already in the top byte of rgb is dropped; 0.5 becomes 128, or 0x80.
  return (uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24) | (rgb & 0xFFFFFF);
}

Paint vertical(double y0, uint32_t top, double y1, uint32_t bottom) {
  // The floor on the height avoids a division by zero: with y1 equal to y0 the gradient turns into
  // a hard step.
  return [=](double, double y) { return lerpColor(top, bottom, (y - y0) / std::max(1e-9, y1 - y0)); };
}

Paint radial(double cx, double cy, double r, uint32_t inner, uint32_t outer) {
  return [=](double x, double y) { return lerpColor(inner, outer, len(x - cx, y - cy) / r); };
}

void fill(Canvas& c, const Sdf& shape, const Paint& paint, Rect box) {
  if (box.empty()) box = {0, 0, double(c.width), double(c.height)};
  int x0 = std::max(0, int(std::floor(box.x))), y0 = std::max(0, int(std::floor(box.y)));
  int x1 = std::min(c.width, int(std::ceil(box.x + box.w))), y1 = std::min(c.height, int(std::ceil(box.y + box.h)));
  // Shapes are distances, so a tile whose centre lies farther out than its half diagonal
  // (plus the half pixel of anti-aliasing) has no pixel to paint.
  constexpr int T = 8;
  const double reach = T * 0.7072 + 1.0;
  for (int ty = y0; ty < y1; ty += T)
    for (int tx = x0; tx < x1; tx += T) {
      int ex = std::min(tx + T, x1), ey = std::min(ty + T, y1);
      if (shape((tx + ex) * 0.5, (ty + ey) * 0.5) > reach) continue;
      for (int y = ty; y < ey; ++y)
        for (int x = tx; x < ex; ++x) {
          double px = x + 0.5, py = y + 0.5;
          // Coverage falls from 1 to 0 over one pixel across the edge: a distance of -0.5 gives 1,
          // 0 gives 0.5 and 0.5 gives 0.
          double cov = std::clamp(0.5 - shape(px, py), 0.0, 1.0);
          if (cov > 0) c.blend(x, y, paint(px, py), cov);
        }
    }
  c.touch();
}

void panel(Canvas& c, Rect r, double radius, uint32_t top, uint32_t bottom, uint32_t border, double bw) {
  // Shadow below, then the border, then the face inset by the border width.
  fill(c, roundRect(r.x + 2, r.y + 6, r.w - 4, r.h - 4, radius), solid(0x60000000));
  fill(c, roundRect(r.x, r.y, r.w, r.h, radius), vertical(r.y, lerpColor(border, 0xFFFFFFFF, 0.35), r.y + r.h, border));
  Rect f{r.x + bw, r.y + bw, r.w - 2 * bw, r.h - 2 * bw};
  // Taking the border width off the radius keeps the face's corners concentric with the border's;
  // the floor of 1 holds when the border is as wide as the radius.
  fill(c, roundRect(f.x, f.y, f.w, f.h, std::max(1.0, radius - bw)), vertical(f.y, top, f.y + f.h, bottom));
  // A thin light line along the top edge catches the eye like a bevel.
  fill(c, subtract(roundRect(f.x + 2, f.y + 2, f.w - 4, f.h * 0.5, std::max(1.0, radius - bw - 2)),
                   roundRect(f.x + 2, f.y + 4, f.w - 4, f.h * 0.5, std::max(1.0, radius - bw - 2))),
       solid(0x40FFFFFF));
}

}  // namespace sc::draw

namespace sc::art {

namespace {
struct ArtMemo {
  std::unordered_map<std::string, CanvasPtr> pictures;
  // Called only for pictures the builder drew, not for those found in memory or in the pack.
  std::function<void(const std::string&, const CanvasPtr&)> drawn;
};
ArtMemo& memo() {
  static ArtMemo m;
  return m;
}
}  // namespace

// Memory first, then the pack the build drew, and only then the builder itself.
CanvasPtr cachedCanvas(const std::string& key, const std::function<CanvasPtr()>& make) {
  ArtMemo& m = memo();
  if (auto it = m.pictures.find(key); it != m.pictures.end()) return it->second;
  CanvasPtr c = findBaked(key);
  if (!c) {
    c = make();
    if (c && m.drawn) m.drawn(key, c);
  }
  // Callers share this one canvas, so painting on it later changes it for every holder. A null
  // result is stored too, and the builder is not tried again for that key until the memory is
  // cleared.
  m.pictures[key] = c;
  return c;
}

void onDrawn(std::function<void(const std::string& key, const CanvasPtr& picture)> hook) { memo().drawn = std::move(hook); }
// Nodes that hold a picture keep it alive through their own pointer; only later requests look it
// up or draw it again.
void forgetCachedArt() { memo().pictures.clear(); }

}  // namespace sc::art
