// Points, rectangles, affine matrices and colour transforms of the display tree.
// Plain value types, shared by the engine, the art and the renderers.
#pragma once
#include <algorithm>
#include <cmath>
#include <optional>

namespace sc {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  Rect united(const Rect& o) const {
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
    return {l, t, r - l, b - t};
  }
  Rect intersected(const Rect& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
    return {l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
  }
};

// 2-D affine matrix: [a c tx; b d ty].
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Matrix operator*(const Matrix& m) const {  // this applied after m
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  Point apply(double px, double py) const { return {a * px + c * py + tx, b * px + d * py + ty}; }
  std::optional<Matrix> inverted() const {
    double det = a * d - b * c;
    if (std::abs(det) < 1e-12) return std::nullopt;
    Matrix r{d / det, -b / det, -c / det, a / det, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  Rect mapRect(const Rect& r) const {
    Point p[4] = {apply(r.x, r.y), apply(r.x + r.w, r.y), apply(r.x, r.y + r.h), apply(r.x + r.w, r.y + r.h)};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x); t = std::min(t, q.y);
      rr = std::max(rr, q.x); bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

// Per-channel multipliers and offsets (offsets in 0..255 units), as a picture editor gives them.
struct ColorTransform {
  double rm = 1, gm = 1, bm = 1, am = 1;
  double ro = 0, go = 0, bo = 0, ao = 0;
  bool identity() const { return rm == 1 && gm == 1 && bm == 1 && am == 1 && ro == 0 && go == 0 && bo == 0 && ao == 0; }
  bool hasOffset() const { return ro != 0 || go != 0 || bo != 0 || ao != 0; }
  // Result of applying `inner` first, then this.
  ColorTransform concat(const ColorTransform& inner) const {
    return {rm * inner.rm, gm * inner.gm, bm * inner.bm, am * inner.am,
            inner.ro * rm + ro, inner.go * gm + go, inner.bo * bm + bo, inner.ao * am + ao};
  }
  // Tint towards an RGB colour by `amount` (0 = none, 1 = solid colour).
  static ColorTransform tint(unsigned rgb, double amount) {
    double k = 1 - amount;
    return {k, k, k, 1, ((rgb >> 16) & 255) * amount, ((rgb >> 8) & 255) * amount, (rgb & 255) * amount, 0};
  }
  // Darker by the factor `k`, alpha kept.
  static ColorTransform dim(double k) { return {k, k, k, 1, 0, 0, 0, 0}; }
  static ColorTransform multiply(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, 1, 0, 0, 0, 0};
  }
};

}  // namespace sc
