// Shaded shape primitives the item and monster painters draw with, lit from the upper left,
// in a frame that scales and mirrors one figure to any size.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "canvas.h"

namespace imggen {

struct Pt {
  double x, y;
};

// Light comes from the upper left and slightly towards the viewer.
constexpr double LX = -0.45, LY = -0.62, LZ = 0.64;

inline Argb band(const Ramp& r, double lit) {
  if (lit > 0.93) return r.hi;
  if (lit > 0.62) return r.light;
  if (lit > 0.2) return r.mid;
  return r.dark;
}

// Draws in a frame: unit coordinates are scaled by s and shifted by (ox, oy),
// so one figure function can paint a small monster and a large boss alike.
struct Painter {
  Canvas& img;
  double ox = 0, oy = 0, s = 1;
  Argb stroke = 0;  // 0: no per-shape outline
  bool flip = false;  // mirror horizontally around the line x = mx
  double mx = 12;

  double X(double u) const { return flip ? 2 * mx - (ox + s * u) : ox + s * u; }
  double Y(double v) const { return oy + s * v; }

  // Fills the pixels whose centres satisfy inside(); shade(x, y) gives the
  // colour. Pixels bordering the outside take the stroke colour.
  void fill(int x0, int y0, int x1, int y1, const std::function<bool(double, double)>& inside,
            const std::function<Argb(double, double)>& shade) {
    for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1); ++x) {
        double cx = x + 0.5, cy = y + 0.5;
        if (!inside(cx, cy)) continue;
        bool edge = stroke && (!inside(cx - 1, cy) || !inside(cx + 1, cy) || !inside(cx, cy - 1) ||
                               !inside(cx, cy + 1));
        img.blend(x, y, edge ? stroke : shade(cx, cy));
      }
  }

  void ellipse(double u, double v, double ru, double rv, const Ramp& r, double lift = 0) {
    double cx = X(u), cy = Y(v), rx = std::max(0.5, ru * s), ry = std::max(0.5, rv * s);
    fill(int(cx - rx) - 1, int(cy - ry) - 1, int(cx + rx) + 1, int(cy + ry) + 1,
         [=](double x, double y) {
           double a = (x - cx) / rx, b = (y - cy) / ry;
           return a * a + b * b <= 1.0;
         },
         [=](double x, double y) {
           double a = (x - cx) / rx, b = (y - cy) / ry;
           double nz = std::sqrt(std::max(0.0, 1.0 - a * a - b * b));
           double lx = LX;
           return band(r, a * lx + b * LY + nz * LZ + lift);
         });
  }

  // An elliptic band of relative thickness th, shaded like a torus.
  void ring(double u, double v, double ru, double rv, double th, const Ramp& r) {
    double cx = X(u), cy = Y(v), rx = ru * s, ry = rv * s, t = th * s;
    auto rel = [=](double x, double y, double& ang) {
      double a = (x - cx) / rx, b = (y - cy) / ry, d = std::sqrt(a * a + b * b);
      ang = std::atan2(b, a);
      double inner = 1 - t / std::min(rx, ry);
      return (d - inner) / (1 - inner);
    };
    fill(int(cx - rx) - 1, int(cy - ry) - 1, int(cx + rx) + 1, int(cy + ry) + 1,
         [=](double x, double y) {
           double ang, q = rel(x, y, ang);
           return q >= 0 && q <= 1;
         },
         [=](double x, double y) {
           double ang, q = rel(x, y, ang);
           double k = q * 2 - 1, nz = std::sqrt(std::max(0.0, 1 - k * k));
           double lx = LX;
           return band(r, k * (std::cos(ang) * lx + std::sin(ang) * LY) + nz * LZ);
         });
  }

  // A flat disc without shading or outline (eyes, pupils, spots).
  void dot(double u, double v, double ru, double rv, Argb c) {
    Argb keep = stroke;
    stroke = 0;
    Ramp flat{c, c, c, c};
    ellipse(u, v, ru, rv, flat);
    stroke = keep;
  }

  // A limb: a tapered segment with round ends, shaded across its axis.
  void limb(Pt a, Pt b, double ra, double rb, const Ramp& r, double lift = 0) {
    double ax = X(a.x), ay = Y(a.y), bx = X(b.x), by = Y(b.y);
    double pa = std::max(0.5, ra * s), pb = std::max(0.5, rb * s);
    double dx = bx - ax, dy = by - ay, len2 = std::max(1e-9, dx * dx + dy * dy);
    auto nearest = [=](double x, double y, double& t, double& rad, double& ex, double& ey) {
      t = std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0);
      rad = pa + (pb - pa) * t;
      ex = x - (ax + dx * t);
      ey = y - (ay + dy * t);
    };
    double m = std::max(pa, pb) + 1;
    fill(int(std::min(ax, bx) - m), int(std::min(ay, by) - m), int(std::max(ax, bx) + m),
         int(std::max(ay, by) + m),
         [=](double x, double y) {
           double t, rad, ex, ey;
           nearest(x, y, t, rad, ex, ey);
           return ex * ex + ey * ey <= rad * rad;
         },
         [=](double x, double y) {
           double t, rad, ex, ey;
           nearest(x, y, t, rad, ex, ey);
           double nx = ex / rad, ny = ey / rad;
           double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
           return band(r, nx * LX + ny * LY + nz * LZ + lift);
         });
  }

  // A chain of limbs through the points, radius interpolated along it.
  void tube(const std::vector<Pt>& pts, double r0, double r1, const Ramp& r, double lift = 0) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      double t0 = double(i) / (pts.size() - 1), t1 = double(i + 1) / (pts.size() - 1);
      limb(pts[i], pts[i + 1], r0 + (r1 - r0) * t0, r0 + (r1 - r0) * t1, r, lift);
    }
  }

  // Polygon shaded by a diagonal gradient over its bounding box.
  void poly(const std::vector<Pt>& pts, const Ramp& r, double lift = 0) {
    std::vector<Pt> q;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto p : pts) {
      Pt t{X(p.x), Y(p.y)};
      q.push_back(t);
      x0 = std::min(x0, t.x), y0 = std::min(y0, t.y), x1 = std::max(x1, t.x), y1 = std::max(y1, t.y);
    }
    auto inside = [q](double x, double y) {
      bool in = false;
      for (size_t i = 0, j = q.size() - 1; i < q.size(); j = i++) {
        if ((q[i].y > y) != (q[j].y > y) &&
            x < (q[j].x - q[i].x) * (y - q[i].y) / (q[j].y - q[i].y) + q[i].x)
          in = !in;
      }
      return in;
    };
    double w = std::max(1.0, x1 - x0), h = std::max(1.0, y1 - y0);
    fill(int(x0) - 1, int(y0) - 1, int(x1) + 1, int(y1) + 1, inside, [=](double x, double y) {
      double gx = (x - x0) / w;
      double g = 1.0 - (gx * 0.45 + (y - y0) / h * 0.55);
      return band(r, g * 1.05 - 0.05 + lift);
    });
  }

  // Mirrored pair about the frame's vertical centre line.
  template <class F>
  void both(F f) {
    f(false);
    flip = !flip;
    f(true);
    flip = !flip;
  }
};

}  // namespace imggen
