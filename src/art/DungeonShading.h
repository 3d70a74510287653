#pragma once
// The colour maths of the dungeon's painted pictures: linear colours and their packing, the
// per-cell noise, and pictures placed by their top-left corner.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "art/Draw.h"
#include "platform/Node.h"

namespace sc::art::dungeon {

// A colour in 0..1 channels, for the lighting sums.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb mix(Rgb a, Rgb b, double t) { return a * (1 - t) + b * t; }

inline uint32_t pack(Rgb c, double a = 1) {
  auto ch = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (ch(a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}
inline Rgb unpack(uint32_t c) { return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0}; }

// Noise in [0, 1) for a cell (a, b): the same cell always gets the same value.
inline double hash(int a, int b) {
  uint32_t h = uint32_t(a) * 374761393u + uint32_t(b) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double(h ^ (h >> 16)) / 4294967296.0;
}

// Composites a straight-alpha colour over a canvas pixel.
inline void over(Canvas& c, int x, int y, Rgb col, double a) {
  if (a > 0) c.blend(x, y, pack(col), a);
}

inline draw::Sdf intersect(draw::Sdf a, draw::Sdf b) {
  return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

// A picture whose top-left corner stands at (ox, oy) from its node's origin; no tap target.
inline std::shared_ptr<Picture> pictureAt(const std::string& name, CanvasPtr c, double ox, double oy) {
  auto p = std::make_shared<Picture>(std::move(c), name);
  p->originX = ox;
  p->originY = oy;
  p->mouseEnabled = false;
  return p;
}

}  // namespace sc::art::dungeon
