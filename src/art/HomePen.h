// Drawing the home screen's pictures in screen units: shapes that know the pixels they touch,
// the pen that draws them finer than the screen, and the placing of what it drew.
#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/Draw.h"
#include "art/CommonArt.h"

namespace sc::art::pen {

using namespace draw;

// A shape with the pixel box it can touch, so each fill visits only its own pixels.
struct Shape {
  Sdf f;
  Rect box;
};
inline Shape operator+(const Shape& a, const Shape& b) { return {unite(a.f, b.f), a.box.united(b.box)}; }
inline Shape operator-(const Shape& a, const Shape& b) { return {subtract(a.f, b.f), a.box}; }
inline Shape operator&(const Shape& a, const Shape& b) {
  auto fa = a.f, fb = b.f;
  return {[fa, fb](double x, double y) { return std::max(fa(x, y), fb(x, y)); }, a.box.intersected(b.box)};
}

// Draws in screen units onto a canvas of `res` pixels per unit whose top-left corner is the
// unit point (left, top); pictures drawn finer than the screen stay sharp when zoomed in.
class Pen {
 public:
  Pen(Canvas& c, double res, double left, double top) : c_(c), s_(res), l_(left), t_(top) {}
  double X(double x) const { return (x - l_) * s_; }
  double Y(double y) const { return (y - t_) * s_; }
  double L(double d) const { return d * s_; }
  Shape rect(double x, double y, double w, double h, double r = 0) const {
    return {roundRect(X(x), Y(y), L(w), L(h), L(std::min(r, std::min(w, h) / 2))), {X(x), Y(y), L(w), L(h)}};
  }
  Shape circle(double cx, double cy, double r) const {
    return {draw::circle(X(cx), Y(cy), L(r)), {X(cx - r), Y(cy - r), L(2 * r), L(2 * r)}};
  }
  Shape ellipse(double cx, double cy, double rx, double ry) const {
    return {draw::ellipse(X(cx), Y(cy), L(rx), L(ry)), {X(cx - rx), Y(cy - ry), L(2 * rx), L(2 * ry)}};
  }
  Shape poly(const std::vector<Point>& pts) const { return {polygon(px(pts)), boxOf(pts, 0)}; }
  Shape path(const std::vector<Point>& pts, double hw) const { return {polyline(px(pts), L(hw)), boxOf(pts, hw)}; }
  Shape line(double x0, double y0, double x1, double y1, double hw) const { return path({{x0, y0}, {x1, y1}}, hw); }
  // An arch: a rectangle with a half-circle on top.
  Shape arch(double cx, double top, double w, double h) const {
    return rect(cx - w / 2, top + w / 2, w, h - w / 2) + circle(cx, top + w / 2, w / 2);
  }
  void fill(const Shape& s, const Paint& p) const {
    draw::fill(c_, s.f, p, {s.box.x - 2, s.box.y - 2, s.box.w + 4, s.box.h + 4});
  }
  void fill(const Shape& s, uint32_t argb) const { fill(s, solid(argb)); }
  Paint vgrad(double y0, uint32_t a, double y1, uint32_t b) const { return vertical(Y(y0), a, Y(y1), b); }
  Paint hgrad(double x0, uint32_t a, double x1, uint32_t b) const {
    double p0 = X(x0), p1 = X(x1);
    return [=](double x, double) { return lerpColor(a, b, (x - p0) / std::max(1e-9, p1 - p0)); };
  }
  Paint glow(double cx, double cy, double r, uint32_t inner, uint32_t outer) const {
    return radial(X(cx), Y(cy), L(r), inner, outer);
  }

 private:
  std::vector<Point> px(const std::vector<Point>& pts) const {
    std::vector<Point> out;
    out.reserve(pts.size());
    for (auto& p : pts) out.push_back({X(p.x), Y(p.y)});
    return out;
  }
  Rect boxOf(const std::vector<Point>& pts, double pad) const {
    double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
    for (auto& p : pts) {
      l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    return {X(l - pad), Y(t - pad), L(r - l + 2 * pad), L(b - t + 2 * pad)};
  }
  Canvas& c_;
  double s_, l_, t_;
};

inline CanvasPtr canvasFor(double w, double h, double res) {
  return std::make_shared<Canvas>(int(std::ceil(w * res)), int(std::ceil(h * res)));
}

// A picture drawn at `res` pixels per unit, shown at screen size with its unit point
// (left, top) at the canvas corner.
inline std::shared_ptr<Picture> placed(const std::string& name, CanvasPtr c, double res, double left, double top) {
  auto p = std::make_shared<Picture>(std::move(c), name);
  p->originX = left * res;
  p->originY = top * res;
  p->setScale(1 / res);
  return p;
}

inline std::shared_ptr<Text> label(const std::string& name, const std::string& text, double size, double w, uint32_t rgb,
                            bool bold = false, Text::Align align = Text::Align::Center) {
  auto t = makeText(name, size, rgb, w, align, bold);
  t->setText(text);
  if (align == Text::Align::Center) t->x = -w / 2;
  t->y = -t->textHeight() / 2;
  return t;
}

// Deterministic scatter for stones, stars and leaves: the same look every time.
struct Lcg {
  uint32_t s;
  double next() {
    s = s * 1103515245u + 12345u;
    return ((s >> 8) & 0xFFFF) / 65536.0;
  }
};


}  // namespace sc::art::pen
