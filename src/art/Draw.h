// The drawing kit of the code-drawn art: distance shapes, painting them onto canvases, and
// `cachedCanvas`, which draws a keyed picture at most once.
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Geometry.h"

namespace sc::draw {

// Shapes are signed distance functions in canvas pixels (negative inside); painting
// turns the distance into anti-aliased coverage. A shape never says a point is farther
// out than it is (painting skips tiles on that promise).
using Sdf = std::function<double(double x, double y)>;
using Paint = std::function<uint32_t(double x, double y)>;

Sdf roundRect(double x, double y, double w, double h, double r);
// Plain square root: std::hypot guards against overflow that canvas distances never reach,
// at many times the price, once per pixel and shape.
inline double len(double x, double y) { return std::sqrt(x * x + y * y); }
// 0 below e0, 1 above e1, an S-curve between.
inline double smooth(double e0, double e1, double v) {
  double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

Sdf circle(double cx, double cy, double r);
Sdf ellipse(double cx, double cy, double rx, double ry);
Sdf segment(double x0, double y0, double x1, double y1, double halfWidth);
Sdf polyline(const std::vector<Point>& pts, double halfWidth);
Sdf polygon(const std::vector<Point>& pts);  // convex or not, even-odd
// A pen's path: points from angle a0 to a1 (degrees, y down) on an ellipse, in `steps` steps.
using Stroke = std::vector<Point>;
Stroke arc(double cx, double cy, double rx, double ry, double a0, double a1, int steps = 20);
Stroke join(Stroke a, const Stroke& b);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf grow(Sdf a, double by);  // positive grows, negative shrinks

Paint solid(uint32_t argb);
Paint vertical(double y0, uint32_t top, double y1, uint32_t bottom);
Paint radial(double cx, double cy, double r, uint32_t inner, uint32_t outer);

uint32_t lerpColor(uint32_t a, uint32_t b, double t);
uint32_t withAlpha(uint32_t rgb, double alpha);

// Composites the shape over the canvas within the box (x, y, w, h) of pixels to visit.
void fill(Canvas& c, const Sdf& shape, const Paint& paint, Rect box = {});
// A panel in the game's style: soft shadow, border, gradient face, inner highlight.
void panel(Canvas& c, Rect r, double radius, uint32_t top, uint32_t bottom, uint32_t border, double borderWidth);

}  // namespace sc::draw

namespace sc::art {
// Art is drawn once and shared: every builder asks here first. A key names one picture for
// good (the build draws every key it meets ahead of time, see BakedArt.h), so everything
// the picture depends on belongs in its key.
CanvasPtr cachedCanvas(const std::string& key, const std::function<CanvasPtr()>& make);
}  // namespace sc::art
