/*
 * Draws the battle's pictures in code: stroke-built words, layered gauges, slashes and bursts,
 * banners and buttons. The build functions paint canvases through a cache, wrap them as pictures
 * or clips and hang them under a node. Lettering goes from a table of strokes through a distance
 * field to shaded pixels. Effects are layered from streaks, rings, rays, stars and soft dots, with
 * hash01 in place of a random source so that frames repeat exactly. Since cached canvases are
 * shared, a key must name whatever its drawing depends on.
 */
#include "art/PartBattle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Draw.h"
#include "art/Parts.h"

namespace sc::art {

using namespace draw;

namespace {

constexpr double PI = 3.14159265358979323846;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }


// ---------------------------------------------------------------- distance fields

// Distances to a set of strokes, filled glyph by glyph inside each one's reach.
struct DistField {
  int w, h;
  // Stored row by row, at y * w + x. The starting value of 1e6 means no stroke has come near; it
  // lies far beyond the distances drawLettering tests for, so such pixels stay empty.
  std::vector<float> d;
  DistField(int W, int H) : w(W), h(H), d(size_t(W) * H, 1e6f) {}
  // Outside the canvas counts as far from any stroke. drawLettering relies on this when it looks a
  // few rows up for the shadow and the lit edge, which near the top gives a negative y.
  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 1e6f;
    return d[size_t(y) * w + x];
  }
  // Keeps the smaller of the old and new distance, so strokes may come in any order and crossing
  // ones merge. Pixels beyond the reach of the points aren't updated, so the reach must cover the
  // widest effect read from the field later, counted from the stroke's centre line.
  void add(const std::vector<Point>& pts, double hw, double reach) {
    // The bounds below start from the first point, so an empty stroke has to leave here.
    if (pts.empty()) return;
    double l = pts[0].x, r = l, t = pts[0].y, b = t;
    for (auto& p : pts) l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    int x0 = std::max(0, int(l - reach)), x1 = std::min(w, int(r + reach) + 1);
    int y0 = std::max(0, int(t - reach)), y1 = std::min(h, int(b + reach) + 1);
    Sdf s = polyline(pts, hw);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float& v = d[size_t(y) * w + x];
        // Sampled at the pixel's centre. Values are negative inside the stroke, zero on its edge
        // and positive outside.
        v = std::min(v, float(s(x + 0.5, y + 0.5)));
      }
  }
};

// ---------------------------------------------------------------- lettering


double glyphWidth(char c) {
  switch (c) {
    case 'I': case '!': case '.': return 0.0;
    case 'M': return 0.82;
    case 'W': return 0.94;
    case ' ': return 0.3;
    case '1': return 0.34;
    case '-': return 0.46;
    case '+': return 0.56;
    default: return 0.64;
  }
}

// Strokes of one glyph in a box of its width by 1 (y down).
std::vector<Stroke> glyph(char c, double w) {
  // The width w is in cap heights too, so one scale factor serves both axes. Arc angles are in
  // degrees, and with y down -90 is the top and 90 the bottom: the upper bowl of B starts at y 0
  // and ends at 0.48, where the lower one begins.
  switch (c) {
    case 'A': return {{{0, 1}, {w / 2, 0}, {w, 1}}, {{0.2 * w, 0.64}, {0.8 * w, 0.64}}};
    case 'B':
      return {{{0, 0}, {0, 1}},
              join(join(Stroke{{0, 0}, {0.5 * w, 0}}, arc(0.5 * w, 0.24, 0.42 * w, 0.24, -90, 90, 18)), Stroke{{0, 0.48}}),
              join(join(Stroke{{0, 0.48}, {0.54 * w, 0.48}}, arc(0.54 * w, 0.74, 0.46 * w, 0.26, -90, 90, 18)), Stroke{{0, 1}})};
    case 'C': return {arc(w / 2, 0.5, w / 2, 0.5, -48, -312, 26)};
    case 'D': return {{{0, 0}, {0, 1}}, join(join(Stroke{{0, 0}, {0.36 * w, 0}}, arc(0.36 * w, 0.5, 0.64 * w, 0.5, -90, 90, 18)), Stroke{{0, 1}})};
    case 'E': return {{{w, 0}, {0, 0}, {0, 1}, {w, 1}}, {{0, 0.5}, {0.8 * w, 0.5}}};
    case 'F': return {{{w, 0}, {0, 0}, {0, 1}}, {{0, 0.5}, {0.78 * w, 0.5}}};
    case 'G': return {join(arc(w / 2, 0.5, w / 2, 0.5, -42, -360, 26), Stroke{{w, 0.56}}), {{0.52 * w, 0.56}, {w, 0.56}}};
    case 'H': return {{{0, 0}, {0, 1}}, {{w, 0}, {w, 1}}, {{0, 0.5}, {w, 0.5}}};
    case 'I': return {{{0, 0}, {0, 1}}};
    case 'K': return {{{0, 0}, {0, 1}}, {{w, 0}, {0, 0.62}}, {{0.3 * w, 0.42}, {w, 1}}};
    case 'L': return {{{0, 0}, {0, 1}, {w, 1}}};
    case 'M': return {{{0, 1}, {0, 0}, {w / 2, 0.62}, {w, 0}, {w, 1}}};
    case 'N': return {{{0, 1}, {0, 0}, {w, 1}, {w, 0}}};
    case 'O': return {arc(w / 2, 0.5, w / 2, 0.5, 0, 360, 32)};
    case 'P': return {{{0, 1}, {0, 0}}, join(join(Stroke{{0, 0}, {0.5 * w, 0}}, arc(0.5 * w, 0.27, 0.5 * w, 0.27, -90, 90, 18)), Stroke{{0, 0.54}})};
    case 'R':
      return {{{0, 1}, {0, 0}}, join(join(Stroke{{0, 0}, {0.5 * w, 0}}, arc(0.5 * w, 0.27, 0.5 * w, 0.27, -90, 90, 18)), Stroke{{0, 0.54}}),
              {{0.42 * w, 0.54}, {w, 1}}};
    case 'S': return {join(arc(w / 2, 0.25, 0.46 * w, 0.25, -25, -270, 18), arc(w / 2, 0.75, w / 2, 0.25, -90, 155, 18))};
    case 'T': return {{{0, 0}, {w, 0}}, {{w / 2, 0}, {w / 2, 1}}};
    case 'U': return {join(join(Stroke{{0, 0}}, arc(w / 2, 0.58, w / 2, 0.42, 180, 0, 18)), Stroke{{w, 0}})};
    case 'V': return {{{0, 0}, {w / 2, 1}, {w, 0}}};
    case 'W': return {{{0, 0}, {0.24 * w, 1}, {w / 2, 0.3}, {0.76 * w, 1}, {w, 0}}};
    case 'X': return {{{0, 0}, {w, 1}}, {{w, 0}, {0, 1}}};
    case 'Y': return {{{0, 0}, {w / 2, 0.5}, {w, 0}}, {{w / 2, 0.5}, {w / 2, 1}}};
    // The dot is a stroke of one point, which DistField::add accepts since it turns away empty
    // strokes only.
    case '!': return {{{0, 0}, {0, 0.66}}, {{0, 0.98}}};
    case '.': return {{{0, 0.98}}};
    case '+': return {{{w / 2, 0.2}, {w / 2, 0.84}}, {{0, 0.52}, {w, 0.52}}};
    case '-': return {{{0, 0.52}, {w, 0.52}}};
    case '0': return {arc(w / 2, 0.5, w / 2, 0.5, 0, 360, 32)};
    case '1': return {{{0, 0.22}, {w, 0}, {w, 1}}};
    case '2': return {join(arc(w / 2, 0.28, 0.48 * w, 0.28, -165, 30, 18), Stroke{{0, 1}, {w, 1}})};
    case '3': return {arc(0.48 * w, 0.26, 0.46 * w, 0.25, -160, 90, 18), arc(0.48 * w, 0.74, 0.52 * w, 0.26, -90, 160, 18)};
    case '4': return {{{0.72 * w, 1}, {0.72 * w, 0}, {0, 0.68}, {w, 0.68}}};
    case '5': return {join(Stroke{{0.92 * w, 0}, {0.14 * w, 0}, {0.08 * w, 0.44}}, arc(0.48 * w, 0.68, 0.5 * w, 0.32, -140, 150, 18))};
    case '6': return {arc(0.56 * w, 0.56, 0.5 * w, 0.56, -80, -180, 18), arc(w / 2, 0.7, w / 2, 0.3, 0, 360, 28)};
    case '7': return {{{0, 0}, {w, 0}, {0.34 * w, 1}}};
    case '8': return {arc(w / 2, 0.25, 0.42 * w, 0.25, 0, 360, 28), arc(w / 2, 0.73, w / 2, 0.27, 0, 360, 28)};
    case '9': {
      // The six turned half round inside its box, which is w wide and not 1, hence w - p.x.
      auto s = glyph('6', w);
      for (auto& st : s)
        for (auto& p : st) p = {w - p.x, 1 - p.y};
      return s;
    }
  }
  // Characters without a case, the space among them, have no strokes but still advance the pen by
  // their glyphWidth.
  return {};
}

// Works in three passes: place the letters along a pen, measure distances to their strokes, then
// colour each pixel from back to front as glow, shadow, rim and face. The canvas is sized from the
// layout, so the padding must hold whatever the last pass paints outside the letters.
CanvasPtr drawLettering(const std::string& text, const Lettering& st) {
  const double h = st.height, sw = st.stroke;
  // Glow and shadow share the same margin, so the larger one counts. The default style has no glow
  // and gives 4 + 5 = 9, which makes the padding 5 + 9 + 3 = 17.
  const double halo = std::max(st.glowRadius, st.shadow + st.outline);
  const double pad = st.outline + halo + 3;
  // Lay out the glyphs: each box grows by the stroke on both sides.
  double pen = 0;
  // The left edge of each letter's box, before padding and slant, with its character.
  std::vector<std::pair<double, char>> placed;
  for (char ch : text) {
    double gw = glyphWidth(ch) * h;
    placed.push_back({pen, ch});
    // In the default style an A moves the pen by 0.64 * 60 + 14 + 7.2 = 59.6 pixels.
    pen += gw + 2 * sw + st.spacing * h;
  }
  // Takes off the gap after the last letter. For an empty text that would go below zero, hence the
  // max. The slant is added because the tops of the letters lean past their boxes on the right.
  double textW = std::max(0.0, pen - st.spacing * h) + st.slant * h;
  int W = int(std::ceil(textW + 2 * pad)), H = int(std::ceil(h + 2 * sw + 2 * pad));
  auto c = std::make_shared<Canvas>(W, H);
  DistField f(W, H);
  // The glow ends at glowRadius + outline from a stroke's edge, while DistField::add measures from
  // the centre line, so the half width is added, with 2 pixels to spare.
  const double reach = st.outline + halo + sw + 2;
  for (auto& [x0, ch] : placed) {
    double gw = glyphWidth(ch) * h;
    // Turns the pixel width back into cap heights, as glyph expects; the max keeps a zero height
    // from dividing by zero.
    for (auto& s : glyph(ch, gw / std::max(h, 1e-9))) {
      Stroke pts;
      for (auto& p : s) {
        double py = pad + sw + p.y * h;
        // The lean grows from nothing at the foot to its full size at the top: 0.12 * 60 = 7.2
        // pixels in the default style.
        double px = pad + sw + x0 + p.x * h + st.slant * h * (1 - p.y);
        pts.push_back({px, py});
      }
      f.add(pts, sw, reach);
    }
  }
  // The gradient spans the outer edges of the strokes, not their centre lines, so the end colours
  // fall on the letters' visible top and bottom.
  const double faceTop = pad, faceBottom = pad + h + 2 * sw;
  // The upper half of the face stops at 38% of the way between the colours and the lower half
  // starts at 62%. The jump between them makes the step in the middle.
  const uint32_t mid = lerpColor(st.top, st.bottom, 0.38), mid2 = lerpColor(st.top, st.bottom, 0.62);
  const double glowA = ((st.glow >> 24) & 255) / 255.0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double d = f.at(x, y);
      // Limited to pixels outside the strokes and within the radius that the reach above allows
      // for.
      if (glowA > 0 && st.glowRadius > 0 && d > 0 && d < st.glowRadius + st.outline) {
        // Full strength out to half the outline, then falling to 0 at glowRadius + outline, where
        // the test above also stops. Squaring k softens the outer end.
        double k = 1 - std::max(0.0, d - st.outline * 0.5) / (st.glowRadius + st.outline * 0.5);
        if (k > 0) c->blend(x, y, withAlpha(st.glow, 1), glowA * k * k);
      }
      if (st.shadow > 0) {
        // Reads the field higher up, which moves the shape straight down: with a shadow of 4, row
        // 30 takes its distance from row 26. Taking off the outline gives the shadow the size of
        // the rimmed letter.
        double ds = f.at(x, y - int(std::lround(st.shadow))) - st.outline;
        double cov = clamp01(0.5 - ds);
        if (cov > 0) c->blend(x, y, 0x90000000, cov);
      }
      if (st.outline > 0) {
        // Coverage is 0.5 on the edge and reaches 0 or 1 half a pixel to either side, which
        // smooths the border. The rim also fills the inside of the strokes, and the face then
        // covers it.
        double cov = clamp01(0.5 - (d - st.outline));
        if (cov > 0) c->blend(x, y, st.rim, cov);
      }
      double cov = clamp01(0.5 - d);
      if (cov > 0) {
        double t = (y + 0.5 - faceTop) / (faceBottom - faceTop);
        // Two tones with a sharp step: a metal face catching light from above.
        uint32_t col = t < 0.5 ? lerpColor(st.top, mid, t / 0.5) : lerpColor(mid2, st.bottom, (t - 0.5) / 0.5);
        // A thin lit edge along the top of every stroke.
        double above = f.at(x, y - 2);
        // A pixel is lit when the spot two rows up lies outside the strokes while it is itself
        // more than one pixel deep, which leaves the blended border alone.
        if (above > 0 && d < -1) col = lerpColor(col, 0xFFFFFFFF, 0.35);
        c->blend(x, y, col, cov);
      }
    }
  c->touch();
  return c;
}

std::string letteringKey(const std::string& text, const Lettering& s) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "letter:%s:%.1f:%.1f:%.1f:%.2f:%.2f:%08X:%08X:%08X:%08X:%.1f:%.1f", text.c_str(), s.height,
                s.stroke, s.outline, s.spacing, s.slant, s.top, s.bottom, s.rim, s.glow, s.glowRadius, s.shadow);
  return buf;
}

// ---------------------------------------------------------------- light painting

// A crescent of light along a circle arc, thickest towards its head (a1, or a0 when
// `headAtEnd` is false), pointed at both ends. Angles in radians, a1 > a0.
void streak(Canvas& c, double cx, double cy, double R, double a0, double a1, double width, uint32_t core,
            uint32_t glow, double intensity, bool headAtEnd = true) {
  // An arc without length draws nothing, and the span below must not be zero since u is divided by
  // it.
  if (a1 <= a0 || intensity <= 0) return;
  const double span = a1 - a0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double r = std::hypot(dx, dy);
      double d = std::abs(r - R);
      if (d > width * 3 + 2) continue;
      double ang = std::atan2(dy, dx);
      while (ang < a0) ang += 2 * PI;
      while (ang >= a0 + 2 * PI) ang -= 2 * PI;
      // The two loops above bring the angle into the one turn that starts at a0, so a single
      // comparison decides, even for arcs that start at a negative angle or cross the half turn
      // where atan2 jumps.
      if (ang > a1) continue;
      double u = (ang - a0) / span;
      // From here on u is 0 at the tail and 1 at the head, whichever end that is.
      if (!headAtEnd) u = 1 - u;
      // Zero at both ends. The inner power moves the peak from the middle to about 0.68 of the
      // way, so the crescent swells towards its head.
      double taper = std::pow(std::sin(PI * (1 - std::pow(1 - u, 0.6))), 0.8);
      double hw = width * taper;
      if (hw <= 0.05) continue;
      // The extra 1.5 pixels keep some glow around the thin ends. The core is blended afterwards
      // and so lies on top of it.
      double g = std::exp(-(d / (hw + 1.5)) * (d / (hw + 1.5)) * 1.4) * 0.9;
      if (g > 0.01) c.blend(x, y, glow, g * intensity);
      double a = clamp01((hw * 0.5 - d) / 1.2 + 0.5);
      if (a > 0) c.blend(x, y, core, a * intensity);
    }
}

// Soft round light.
void glowDot(Canvas& c, double cx, double cy, double r, uint32_t col, double intensity) {
  if (r <= 0 || intensity <= 0) return;
  // At 2.5 radii the light is down to exp(-10), far below the 0.004 cutoff, so the edge of this
  // box can't be seen. The cutoff itself comes at about 1.9 radii.
  int x0 = std::max(0, int(cx - r * 2.5)), x1 = std::min(c.width, int(cx + r * 2.5) + 1);
  int y0 = std::max(0, int(cy - r * 2.5)), y1 = std::min(c.height, int(cy + r * 2.5) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      double a = std::exp(-d * d * 1.6);
      if (a > 0.004) c.blend(x, y, col, a * intensity);
    }
}

// A ring of light.
void ring(Canvas& c, double cx, double cy, double R, double width, uint32_t core, uint32_t glow, double intensity) {
  if (intensity <= 0) return;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      double d = std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - R);
      if (d > width * 3 + 2) continue;
      // Glow and core both follow the distance to the circle line, so the ring fades inwards as
      // well as outwards. The core is about 0.45 widths to either side, with a soft border.
      double g = std::exp(-(d / (width + 1)) * (d / (width + 1)) * 1.5) * 0.8;
      c.blend(x, y, glow, g * intensity);
      double a = clamp01((width * 0.45 - d) / 1.2 + 0.5);
      if (a > 0) c.blend(x, y, core, a * intensity);
    }
}

// Declared ahead because rays uses it before its definition.
double hash01(int i, int salt);

// Thin rays from the centre: `n` of them, starting at angle `phase`.
void rays(Canvas& c, double cx, double cy, int n, double phase, double r0, double r1, double width, uint32_t col,
          double intensity) {
  if (intensity <= 0 || r1 <= r0) return;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double r = std::hypot(dx, dy);
      if (r < r0 || r > r1) continue;
      double ang = std::atan2(dy, dx) - phase;
      double sector = 2 * PI / n;
      // Lies within half a sector to either side. With 4 rays a pixel at 100 degrees is 10 degrees
      // off ray 1, and idx below comes out as 1.
      double off = std::remainder(ang, sector);  // angle to the nearest ray
      // Rays of uneven length, so a burst never looks like a wheel.
      int idx = int(std::lround((ang - off) / sector));
      // The index can be negative, as atan2 gives angles below zero; the double remainder brings
      // it into 0 to n - 1 before hashing. Rays get 62% to 100% of r1.
      double reach = r1 * (0.62 + 0.38 * hash01((idx % n + n) % n, n));
      // When a short ray would end before r0, its pixels all leave here, ahead of the division by
      // reach - r0.
      if (r > reach) continue;
      double along = (r - r0) / (reach - r0);
      // Narrows towards the tip, and the 0.4 keeps the width from reaching zero, since it is
      // divided by below.
      double hw = width * (1 - along) + 0.4;
      double dist = std::abs(off) * r;
      // The sine darkens both ends of the ray: it peaks at about 0.43 of the length and is back to
      // zero at 0.87, so the light fades out before the cut at reach.
      double a = std::exp(-(dist / hw) * (dist / hw)) * std::sin(PI * std::min(1.0, along * 1.15));
      if (a > 0.01) c.blend(x, y, col, a * intensity);
    }
}

// A spiky star: `n` points between radius rIn and rOut.
void star(Canvas& c, double cx, double cy, int n, double phase, double rIn, double rOut, uint32_t inner, uint32_t outer,
          double intensity) {
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double r = std::hypot(dx, dy);
      if (r > rOut + 2) continue;
      double ang = std::atan2(dy, dx) - phase;
      // The cosine peaks n times per turn, and the sixth power makes the peaks narrow. With 8
      // points there is a spike every 45 degrees, and halfway between two the edge drops back to
      // rIn.
      double k = std::pow(std::abs(std::cos(ang * n / 2.0)), 6);
      double edge = rIn + (rOut - rIn) * k;
      double a = clamp01((edge - r) / 1.2 + 0.5);
      if (a > 0) c.blend(x, y, lerpColor(inner, outer, r / std::max(1.0, edge)), a * intensity);
    }
}

// A fixed scatter of spark directions and speeds: the same every run.
double hash01(int i, int salt) {
  // Mixes index and salt with unsigned arithmetic, where overflow simply wraps. The low 24 bits
  // over 2 to the 24th give a value from 0 up to but not including 1. Changing a constant or a
  // salt moves the sparks and ray lengths drawn from it.
  uint32_t h = uint32_t(i) * 2654435761u ^ uint32_t(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (h & 0xFFFFFF) / double(0x1000000);
}

std::shared_ptr<Clip> clipOf(const std::string& name, const std::vector<CanvasPtr>& frames) {
  auto clip = std::make_shared<Clip>(name);
  // The pictures are centred, so frames stay on the same middle point as the clip plays.
  for (auto& f : frames) clip->addFrame(makePicture("", f, true));
  clip->mouseEnabled = clip->mouseChildren = false;
  return clip;
}

std::vector<CanvasPtr> cachedFrames(const std::string& key, int n, const std::function<CanvasPtr(int)>& make) {
  std::vector<CanvasPtr> out;
  // Each frame has its own cache entry, key plus index. The lambda holds i and make by reference,
  // so it has to run within this call.
  for (int i = 0; i < n; ++i) out.push_back(cachedCanvas(key + ":" + std::to_string(i), [&] { return make(i); }));
  return out;
}

// ---------------------------------------------------------------- slashes

struct SlashShape {
  double chordAngle;  // degrees, direction of travel
  double bulge;       // +1 or -1: which side the arc bows to
};

// Frame k (0..4) of a slash across the canvas centre.
void slashFrame(Canvas& c, const SlashShape& s, int k, double len, double R, double width, uint32_t core, uint32_t glow) {
  // The tables give, per frame, the lit part of the arc, its brightness and its thickness; k must
  // be 0 to 4. The head runs ahead first, then the tail catches up while the light fades: frame 3
  // covers 0.48 to 1.0 of the arc at 0.75 brightness.
  static const double tail[5] = {0.0, 0.0, 0.12, 0.48, 0.8};
  static const double head[5] = {0.42, 0.85, 1.0, 1.0, 1.0};
  static const double light[5] = {1.0, 1.0, 1.0, 0.75, 0.42};
  static const double thick[5] = {0.75, 1.0, 1.0, 0.8, 0.55};
  const double cx = c.width / 2.0, cy = c.height / 2.0;
  const double th = s.chordAngle * PI / 180;
  // A unit vector square to the travel direction, pointing at the arc's centre. With angle 0 and
  // bulge 1 it is 0, 1, so the centre lies R below the canvas middle and the slash bows upwards.
  const double nx = -std::sin(th) * s.bulge, ny = std::cos(th) * s.bulge;
  // The arc's centre lies off the canvas so the slash is a gentle curve through the middle.
  const double ox = cx + nx * R, oy = cy + ny * R;
  // Half the angle that a chord of the given length spans: length 150 on radius 190 gives about 23
  // degrees. The min keeps asin in its range if the chord is longer than the diameter.
  const double half = std::asin(std::min(1.0, len / 2 / R));
  const double mid = std::atan2(cy - oy, cx - ox);
  // Travel along the chord's direction: pick the sense of the angle that moves that way.
  double tx = std::cos(th), ty = std::sin(th);
  // The bracket is the direction a point moves as its angle grows, multiplied with the travel
  // direction. In the case of angle 0 and bulge 1, mid is -90 degrees, growing angles move right,
  // and the sense is 1.
  double sense = (-std::sin(mid) * tx + std::cos(mid) * ty) >= 0 ? 1 : -1;
  double from = mid - sense * half, to = mid + sense * half;
  double a0 = from + (to - from) * tail[k], a1 = from + (to - from) * head[k];
  // streak wants the smaller angle first. For a falling angle the ends are swapped, and the flag
  // tells it that the head is now at the start.
  if (sense > 0)
    streak(c, ox, oy, R, a0, a1, width * thick[k], core, glow, light[k], true);
  else
    streak(c, ox, oy, R, a1, a0, width * thick[k], core, glow, light[k], false);
  // Sparks thrown off the head while it is bright.
  if (k >= 1 && k <= 3) {
    double ha = a1;
    double hx = ox + R * std::cos(ha), hy = oy + R * std::sin(ha);
    for (int i = 0; i < 5; ++i) {
      // Up to 1.2 radians to either side of the perpendicular, so sparks spray sideways. The salt
      // includes the frame, which scatters them anew from frame to frame.
      double da = (hash01(i, k + int(s.chordAngle)) - 0.5) * 2.4;
      // The spread widens with the frame: below 22 pixels in frame 1 and below 50 in frame 3. A
      // spark trails the head by 0.6 of this and stands off by half of it.
      double dist = 8 + 14 * hash01(i + 9, k) * k;
      double sx = hx - tx * dist * 0.6 + std::cos(th + da + PI / 2) * dist * 0.5;
      double sy = hy - ty * dist * 0.6 + std::sin(th + da + PI / 2) * dist * 0.5;
      glowDot(c, sx, sy, 2.2, core, light[k] * 0.8);
    }
  }
  c.touch();
}

}  // namespace

// ---------------------------------------------------------------- lettering

std::shared_ptr<Picture> makeLettering(const std::string& name, const std::string& text, const Lettering& style) {
  // The node's name isn't part of the key, so the same word in the same style shares a canvas
  // under different names.
  auto c = cachedCanvas(letteringKey(text, style), [&] { return drawLettering(text, style); });
  return makePicture(name, c, true);
}

// ---------------------------------------------------------------- gauges

namespace {

struct BarLook {
  double w, h;
};
// The size of the fill without its frame. Types other than 1 share the default entry.
BarLook barLook(int type) {
  switch (type) {
    case 1: return {420, 28};
    default: return {400, 18};  // the layered gauge; the experience gauge is the same art in blue
  }
}

// Strip colours: top and bottom of the fill.
const uint32_t kEnemyStrips[BAR_SEGMENTS][2] = {
    {0xFFF0504A, 0xFF9A1420},  // B0: the last layer, red
    {0xFFFFA040, 0xFFC0500E},  // B1: orange
    {0xFFFFE060, 0xFFC89010},  // B2: amber
    {0xFFA8F060, 0xFF3C9A20},  // B3: a monster in full health, green
};

// The key carries both colours and the size, the only inputs of the drawing, so gauges with equal
// strips share them.
CanvasPtr stripCanvas(uint32_t top, uint32_t bottom, double w, double h) {
  char key[96];
  std::snprintf(key, sizeof key, "bar:strip:%08X:%08X:%.0fx%.0f", top, bottom, w, h);
  return cachedCanvas(key, [=] {
    auto c = std::make_shared<Canvas>(int(w), int(h));
    fill(*c, roundRect(0, 0, w, h, std::min(4.0, h / 3)), vertical(0, top, h, bottom));
    // A lit band along the top and a darker seam along the bottom give the fill some depth.
    fill(*c, roundRect(1, 1.5, w - 2, h * 0.32, h * 0.16), solid(0x50FFFFFF));
    fill(*c, roundRect(1, h - 3, w - 2, 2, 1), solid(0x40000000));
    return c;
  });
}

}  // namespace

// Reads the same table as buildPartBar, so the reported size is that of the strips drawn there.
double barInnerWidth(int type) { return barLook(type).w; }
double barInnerHeight(int type) { return barLook(type).h; }

// Children are added from back to front: frame, the layers B0 upwards, BP, gloss and, for type 1,
// the heart. The gloss has to come after the strips to lie over them. The gauge's middle is on the
// origin.
NodePtr buildPartBar(int type) {
  const BarLook L = barLook(type);
  auto root = std::make_shared<Node>("PartBar");
  root->mouseEnabled = root->mouseChildren = false;
  const double pad = type == 1 ? 6 : 5;
  auto frame = cachedCanvas("bar:frame:" + std::to_string(type), [&] {
    double W = L.w + 2 * pad, H = L.h + 2 * pad;
    // The frame starts at 3, 2 and its shadow ends at H + 5, so the extra 6 and 8 pixels leave a
    // margin around both.
    auto c = std::make_shared<Canvas>(int(W) + 6, int(H) + 8);
    double r = std::min(H / 2, 12.0);
    fill(*c, roundRect(3, 5, W, H, r), solid(0x70000000));
    fill(*c, roundRect(3, 2, W, H, r), vertical(2, 0xFFF2D58A, 2 + H, 0xFF8A6424));
    fill(*c, roundRect(3 + 2.5, 2 + 2.5, W - 5, H - 5, r - 2), solid(0xFF3A2A14));
    fill(*c, roundRect(3 + pad - 1, 2 + pad - 1, L.w + 2, L.h + 2, std::min(5.0, L.h / 3) + 1),
         vertical(2 + pad, 0xFF07050C, 2 + pad + L.h, 0xFF231C30));
    return c;
  });
  auto fp = std::make_shared<Picture>(frame, "Frame");
  // Undoes the margin and the padding so that the frame's hollow meets the strips. For type 1 this
  // is -(210 + 6 + 3) = -219; the hollow begins 9 pixels in, at -210, where the strips start.
  fp->originX = -(L.w / 2 + pad + 3);
  fp->originY = -(L.h / 2 + pad + 2);
  fp->mouseEnabled = false;
  root->addChild(fp);
  for (int i = 0; i < BAR_SEGMENTS; ++i) {
    uint32_t top = kEnemyStrips[i][0], bottom = kEnemyStrips[i][1];
    // Type 2 recolours B1 alone; its other layers keep the enemy colours.
    if (type == 2 && i == 1) top = 0xFF8AE8FF, bottom = 0xFF1C6ED8;  // experience in blue
    auto s = std::make_shared<Picture>(stripCanvas(top, bottom, L.w, L.h), "B" + std::to_string(i));
    s->originY = -L.h / 2;
    // The left edge is set through x and not through the origin, so scaling a strip sideways holds
    // its left end in place.
    s->x = -L.w / 2;
    // The layers start hidden, unlike BP below, so a user of the gauge has to switch on those it
    // needs.
    s->visible = false;
    root->addChild(s);
  }
  auto bp = std::make_shared<Picture>(stripCanvas(0xFF7CF08A, 0xFF1E9848, L.w, L.h), "BP");
  bp->originY = -L.h / 2;
  bp->x = -L.w / 2;
  root->addChild(bp);
  auto gloss = cachedCanvas("bar:gloss:" + std::to_string(type), [&] {
    auto c = std::make_shared<Canvas>(int(L.w), int(L.h));
    fill(*c, roundRect(0, 0, L.w, L.h * 0.45, std::min(4.0, L.h / 4)), vertical(0, 0x30FFFFFF, L.h * 0.45, 0x00FFFFFF));
    // Quarter marks: where one layer of a monster's gauge ends and the next shows.
    if (type == 0)
      for (int q = 1; q < 4; ++q) fill(*c, roundRect(L.w * q / 4 - 1, 2, 2, L.h - 4, 1), solid(0x38000000));
    return c;
  });
  auto gp = std::make_shared<Picture>(gloss, "Gloss");
  gp->originX = -L.w / 2;
  gp->originY = -L.h / 2;
  gp->mouseEnabled = false;
  root->addChild(gp);
  if (type == 1) {
    // A ruby heart set into the gauge's left end.
    auto heart = cachedCanvas("bar:heart", [] {
      auto c = std::make_shared<Canvas>(60, 60);
      fill(*c, circle(30, 32, 26), solid(0x80000000));
      fill(*c, circle(30, 30, 26), vertical(4, 0xFFF6DA90, 56, 0xFF8A6424));
      fill(*c, circle(30, 30, 21), radial(26, 22, 30, 0xFF4A2A3A, 0xFF1A0E18));
      Sdf h = unite(unite(circle(23.5, 26, 7.5), circle(36.5, 26, 7.5)), polygon({{16.5, 28}, {43.5, 28}, {30, 43}}));
      fill(*c, h, vertical(18, 0xFFFF8A90, 43, 0xFFC01830));
      fill(*c, ellipse(23, 24, 3.2, 2.2), solid(0xC0FFFFFF));
      return c;
    });
    auto hp = makePicture("Heart", heart, true);
    // The heart's centre goes 14 pixels beyond the frame's padding, at -210 - 6 - 14 = -230.
    hp->x = -L.w / 2 - pad - 14;
    root->addChild(hp);
  }
  return root;
}

// ---------------------------------------------------------------- effects

std::shared_ptr<Clip> buildPartDamage() {
  // Three steps of one hit: a white-hot star, a wider and redder one with a ring, then a faint
  // ring with sparks.
  auto frames = cachedFrames("fx:damage", 3, [](int f) {
    auto c = std::make_shared<Canvas>(96, 96);
    const double m = 48;
    if (f == 0) {
      glowDot(*c, m, m, 26, 0xFFFF7A20, 0.9);
      star(*c, m, m, 8, 0.2, 9, 34, 0xFFFFFFFF, 0xFFFFC040, 1);
      glowDot(*c, m, m, 9, 0xFFFFFFFF, 1);
    } else if (f == 1) {
      glowDot(*c, m, m, 30, 0xFFFF5010, 0.7);
      star(*c, m, m, 8, 0.6, 6, 44, 0xFFFFF4C0, 0xFFFF9020, 0.9);
      ring(*c, m, m, 26, 2.5, 0xFFFFF0C0, 0xFFFF8030, 0.8);
    } else {
      ring(*c, m, m, 38, 2, 0xFFFFD080, 0xFFFF6010, 0.5);
      for (int i = 0; i < 10; ++i) {
        // Sparks are 36 degrees apart at uneven radii from 26 to 38, so they stay within the
        // ring's line.
        double a = i * 2 * PI / 10 + 0.3, r = 26 + 12 * hash01(i, 3);
        glowDot(*c, m + r * std::cos(a), m + r * std::sin(a), 2.6, 0xFFFFE0A0, 0.9);
      }
    }
    c->touch();
    return c;
  });
  auto clip = clipOf("PartDamage", frames);
  clip->additive = true;
  return clip;
}

std::shared_ptr<Clip> buildPartAttackOne() {
  // Six slashes of five frames each. Frame index 17 is shape 3 at step 2. The table is static so
  // that the lambda can read it without a capture; adding a shape means raising the 30 below by
  // five.
  static const SlashShape shapes[6] = {{35, 1}, {145, -1}, {90, 1}, {-8, -1}, {60, -1}, {-60, 1}};
  auto frames = cachedFrames("fx:attack1", 30, [](int i) {
    auto c = std::make_shared<Canvas>(180, 180);
    slashFrame(*c, shapes[i / 5], i % 5, 150, 190, 7, 0xFFFFFFFF, 0xFF58B8FF);
    return c;
  });
  auto clip = clipOf("PartAttackOne", frames);
  clip->additive = true;
  return clip;
}

std::shared_ptr<Clip> buildPartAttackCombo() {
  // These three slashes fill the first 15 frames, and the closing sweep takes the other 15.
  static const SlashShape shapes[3] = {{20, 1}, {150, 1}, {-75, -1}};
  auto frames = cachedFrames("fx:attack2", 30, [](int i) {
    const int S = 180;
    auto c = std::make_shared<Canvas>(S, S);
    const double m = S / 2.0;
    if (i < 15) {
      slashFrame(*c, shapes[i / 5], i % 5, 150, 170, 7.5, 0xFFFFFFF0, 0xFFFFA030);
      return c;
    }
    // The closing sweep: a blade of light swings once round the foe, then bursts outward.
    const int f = i - 15;
    // The head finishes its swing at f = 7, while the tail sets off after f = 3 and arrives at f =
    // 10, so the blade first lengthens and then shrinks into its end point.
    const double headU = std::min(1.0, (f + 1) / 8.0), tailU = std::max(0.0, (f - 3) / 7.0);
    // 0.92 of a turn keeps the sweep short of a full circle, beyond which streak couldn't tell the
    // two ends apart.
    const double start = -PI * 0.6, sweep = 2 * PI * 0.92;
    if (tailU < 1) {
      double R = 52 + 10 * headU;
      streak(*c, m, m, R, start + sweep * tailU, start + sweep * headU, 9, 0xFFFFFFF0, 0xFFFF9A28, 1 - tailU * 0.3);
    }
    if (f >= 7) {
      // The burst starts when the head arrives and runs from 0 to 1 at f = 14. The factor 1 - t
      // then is 0, so the last frame is empty and the effect ends on nothing.
      double t = (f - 7) / 7.0;
      ring(*c, m, m, 50 + 32 * (1 - (1 - t) * (1 - t)), 5 * (1 - t) + 1.5, 0xFFFFF6D0, 0xFFFF8020, 1 - t);
      rays(*c, m, m, 4, PI / 4, 4, 40 + 44 * t, 5, 0xFFFFF8E0, (1 - t) * 1.1);
      glowDot(*c, m, m, 30 * (1 - t) + 4, 0xFFFFC060, 1 - t);
    }
    c->touch();
    return c;
  });
  auto clip = clipOf("PartAttackCombo", frames);
  clip->additive = true;
  return clip;
}

// The first six frames form a loop that can repeat; the other eighteen are the explosion.
std::shared_ptr<Clip> buildPartDead() {
  auto frames = cachedFrames("fx:dead", 24, [](int i) {
    const int S = 256;
    auto c = std::make_shared<Canvas>(S, S);
    const double m = S / 2.0;
    if (i < 6) {
      // Light gathers and throbs; frame 6 leads back into frame 1 for a boss's long death.
      double p = std::sin(2 * PI * i / 6.0);
      glowDot(*c, m, m, 44 + 8 * p, 0xFFFF6A20, 0.55);
      // Over the six frames the rays turn by one gap between neighbours, 45 degrees, so their
      // directions line up again when the loop restarts.
      rays(*c, m, m, 8, (2 * PI / 8) * i / 6.0, 10, 78 + 10 * p, 4.5, 0xFFFFE6A0, 0.75);
      for (int k = 0; k < 10; ++k) {
        // Sparks drift inwards from 70 to 30 pixels. fmod wraps them back out, and each starts at
        // its own point of the way, so they don't arrive together.
        double a = k * 2 * PI / 10 + 0.4, r = 70 - 40 * std::fmod(i / 6.0 + hash01(k, 5), 1.0);
        glowDot(*c, m + r * std::cos(a), m + r * std::sin(a), 2.4, 0xFFFFF0C0, 0.9);
      }
      glowDot(*c, m, m, 16 + 4 * p, 0xFFFFFFFF, 1);
    } else {
      // Runs from 0 at index 6 to 1 at index 23. The eased e moves fast at first and slows down,
      // so the blast leaps out and then drifts; the fading uses t and ends on an empty frame.
      double t = (i - 6) / 17.0;
      double e = 1 - (1 - t) * (1 - t);
      if (t < 0.35) glowDot(*c, m, m, 46 * (1 - t / 0.35) + 6, 0xFFFFFFFF, 1 - t / 0.35);
      glowDot(*c, m, m, 60 + 30 * e, 0xFFFF5A18, 0.6 * (1 - t));
      ring(*c, m, m, 20 + 96 * e, 10 * (1 - t) + 1.5, 0xFFFFE8B0, 0xFFFF6A20, std::pow(1 - t, 1.2));
      if (t > 0.15) ring(*c, m, m, 10 + 70 * e, 4 * (1 - t) + 1, 0xFFFFD0F0, 0xFFB040FF, 0.7 * (1 - t));
      rays(*c, m, m, 12, 0.13, 8, 40 + 86 * e, 5 * (1 - t) + 1, 0xFFFFF2C8, std::pow(1 - t, 2) * 1.1);
      for (int k = 0; k < 26; ++k) {
        double a = hash01(k, 11) * 2 * PI, sp = 0.5 + 0.5 * hash01(k, 12);
        // At most 14 + 112 = 126 pixels, inside the canvas's half width of 128.
        double r = 14 + 112 * sp * e;
        glowDot(*c, m + r * std::cos(a), m + r * std::sin(a), 3.2 * (1 - t) + 1, k % 3 ? 0xFFFFE2A0 : 0xFFFFB0E8, 1 - t);
      }
    }
    c->touch();
    return c;
  });
  auto clip = clipOf("PartDead", frames);
  clip->additive = true;
  return clip;
}

NodePtr buildPartLevelUp() {
  auto root = std::make_shared<Node>("PartLevelUp");
  root->mouseEnabled = root->mouseChildren = false;
  Lettering s;
  s.height = 36;
  s.stroke = 5;
  // Zero outline and shadow skip those passes in drawLettering, which leaves a bright face in its
  // glow.
  s.outline = 0;
  s.shadow = 0;
  s.top = 0xFFFFFFE0;
  s.bottom = 0xFFFFC030;
  s.glow = 0xC0FF9A10;
  s.glowRadius = 16;
  root->addChild(makeLettering("Label", "LEVEL UP!", s));
  return root;
}

NodePtr buildPartCombo() {
  auto root = std::make_shared<Node>("PartCombo");
  root->mouseEnabled = root->mouseChildren = false;
  Lettering s;
  s.height = 40;
  s.stroke = 5.5;
  s.outline = 4.5;
  s.top = 0xFFFFF0FF;
  s.bottom = 0xFFFF48C8;
  s.rim = 0xFF3A0638;
  s.glow = 0x90FF30C0;
  s.glowRadius = 14;
  auto word = root->addChild(makeLettering("Word", "COMBO!", s));
  word->y = 46;
  return root;
}

NodePtr buildPartPreemptive() {
  auto root = std::make_shared<Node>("PartPreemptive");
  root->mouseEnabled = root->mouseChildren = false;
  Lettering s;
  s.height = 56;
  s.stroke = 7;
  s.outline = 5.5;
  s.top = 0xFFFFF0C0;
  s.bottom = 0xFFFF6A18;
  s.rim = 0xFF380C02;
  s.glow = 0xA0FF3000;
  s.glowRadius = 18;
  root->addChild(makeLettering("Word", "AMBUSH!", s));
  // Copies the main word's style, so rim, slant and shadow carry over. Setting glow to 0 removes
  // the halo, but glowRadius stays at 18 and still widens the canvas padding; this is even on both
  // sides, so the line stays centred.
  Lettering sub = s;
  sub.height = 20;
  sub.stroke = 3.2;
  sub.spacing = 0.22;
  sub.outline = 3;
  sub.glow = 0;
  sub.top = 0xFFFFFFFF;
  sub.bottom = 0xFFFFC090;
  auto line = root->addChild(makeLettering("Sub", "THE FOE STRIKES FIRST", sub));
  line->y = 58;
  return root;
}

// ---------------------------------------------------------------- result banners

namespace {

// Derives the pixel sizes from the height so that banners keep their proportions: 78 gives a
// stroke of 9.36 and a glow radius of 24.96. Spacing and slant keep their defaults, as they are
// already in cap heights.
Lettering bannerStyle(double height, uint32_t top, uint32_t bottom, uint32_t rim, uint32_t glow) {
  Lettering s;
  s.height = height;
  s.stroke = height * 0.12;
  s.outline = height * 0.08;
  s.top = top;
  s.bottom = bottom;
  s.rim = rim;
  s.glow = glow;
  s.glowRadius = height * 0.32;
  s.shadow = height * 0.07;
  return s;
}

CanvasPtr sunburst(uint32_t col) {
  char key[48];
  std::snprintf(key, sizeof key, "banner:burst:%08X", col);
  return cachedCanvas(key, [col] {
    auto c = std::make_shared<Canvas>(560, 300);
    const double cx = 280, cy = 150;
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) {
        // Scaled by the canvas's half sizes, so r reaches 1 on an ellipse that touches the four
        // edges and the light is gone before the border.
        double dx = (x + 0.5 - cx) / 280, dy = (y + 0.5 - cy) / 150;
        double r = std::sqrt(dx * dx + dy * dy);
        if (r >= 1) continue;
        double a = std::atan2(dy, dx);
        double beam = 0.5 + 0.5 * std::cos(a * 14);
        // Fourteen beams per turn from the cosine, squared to make them narrower. Between beams
        // 0.35 of the light remains, so the burst has no black gaps.
        double k = std::pow(1 - r, 1.6) * (0.35 + 0.65 * beam * beam);
        c->blend(x, y, col, k * 0.55);
      }
    c->touch();
    return c;
  });
}

}  // namespace

// Win, Lose and Sub are built together and none is hidden here, so the user of the node has to
// choose which to show. In both banners the burst is added first to lie behind the word.
NodePtr buildPartResult() {
  auto root = std::make_shared<Node>("Result");
  root->mouseEnabled = root->mouseChildren = false;
  auto win = root->addChild(std::make_shared<Node>("Win"));
  win->addChild(makePicture("Burst", sunburst(0xFFFFD860), true));
  win->addChild(makeLettering("Word", "VICTORY!", bannerStyle(78, 0xFFFFFAD0, 0xFFFFA814, 0xFF3A1C04, 0x90FFC830)));
  auto lose = root->addChild(std::make_shared<Node>("Lose"));
  lose->addChild(makePicture("Burst", sunburst(0xFF701828), true));
  lose->addChild(makeLettering("Word", "DEFEAT", bannerStyle(84, 0xFFFFD0C8, 0xFFC01818, 0xFF1E0404, 0xA0600010)));
  // Frames are picked by number, so their order matters: two for lost turns, then bonuses of 1 to
  // 3 in frames 3 to 5.
  auto sub = std::make_shared<Clip>("Sub");
  sub->mouseEnabled = sub->mouseChildren = false;
  const Lettering bad = bannerStyle(40, 0xFFFFE2DA, 0xFFE8483A, 0xFF260606, 0x80400000);
  const Lettering good = bannerStyle(40, 0xFFEFFFF4, 0xFF38D888, 0xFF042A16, 0x8010C070);
  sub->addFrame(makeLettering("", "TURNS -2", bad));
  sub->addFrame(makeLettering("", "ALL TURNS LOST", bad));
  sub->addFrame(makeLettering("", "TURN BONUS +1", good));
  sub->addFrame(makeLettering("", "TURN BONUS +2", good));
  sub->addFrame(makeLettering("", "TURN BONUS +3", good));
  root->addChild(sub);
  sub->y = 96;
  return root;
}

NodePtr buildPartBoss() {
  auto root = std::make_shared<Node>("PartBoss");
  root->mouseEnabled = root->mouseChildren = false;
  auto ribbon = cachedCanvas("boss:ribbon", [] {
    auto c = std::make_shared<Canvas>(560, 170);
    // A crimson pennant with swallow-tailed ends and a gold rim.
    std::vector<Point> pts = {{20, 40}, {110, 40}, {130, 22}, {430, 22}, {450, 40}, {540, 40}, {506, 85},
                              {540, 130}, {450, 130}, {430, 148}, {130, 148}, {110, 130}, {20, 130}, {54, 85}};
    auto shape = polygon(pts);
    // Reading the shape 6 pixels higher moves it 6 down, which makes the shadow.
    fill(*c, [&](double x, double y) { return shape(x, y - 6); }, solid(0x80000000));
    fill(*c, grow(shape, 1), vertical(20, 0xFFF6DA8A, 150, 0xFF8A5C1C));
    // The gold below was grown by 1 and this is shrunk by 5, so a rim of 6 pixels stays visible.
    fill(*c, grow(shape, -5), vertical(26, 0xFF9A1A22, 146, 0xFF3C060C));
    fill(*c, polygon({{136, 34}, {424, 34}, {436, 50}, {124, 50}}), solid(0x30FFFFFF));
    // Horns rising from the ends of the plate.
    for (int side : {-1, 1}) {
      // The side mirrors the horn: the bases are around 130 and 430, and the tips point outwards
      // to 80 and 480.
      double bx = 280 + side * 150;
      auto horn = polygon({{bx - side * 10, 26}, {bx + side * 26, 26}, {bx + side * 50, 0}});
      fill(*c, grow(horn, 2), solid(0xFF2A0A08));
      fill(*c, horn, vertical(0, 0xFFFFF0D0, 26, 0xFFB89060));
    }
    return c;
  });
  root->addChild(makePicture("Ribbon", ribbon, true));
  root->addChild(makeLettering("Word", "BOSS", bannerStyle(74, 0xFFFFEEDC, 0xFFFF3A28, 0xFF1A0202, 0x90FF2010)));
  return root;
}

NodePtr buildPartLevel() {
  auto root = std::make_shared<Node>("PartLevel");
  root->mouseEnabled = root->mouseChildren = false;
  // Three rows: the level, the experience's label and number, the gauge across the panel.
  root->addChild(makePanel("Panel", LEVEL_PANEL_W, LEVEL_PANEL_H));
  Lettering s;
  s.height = 24;
  s.stroke = 4;
  s.outline = 3.5;
  s.top = 0xFFFFF6D0;
  s.bottom = 0xFFF0B030;
  s.rim = 0xFF2A1606;
  s.shadow = 3;
  auto lv = root->addChild(makeLettering("LvLabel", "LV", s));
  // Lettering has its origin in the middle, so -170 is the centre of the label and not its left
  // edge. EXP below uses the same value and is centred under LV.
  lv->setPos(-170, LEVEL_ROW_Y);
  // Starts from the LV style, so the shadow of 3 carries over.
  Lettering e = s;
  e.height = 16;
  e.stroke = 3;
  e.outline = 2.5;
  e.top = 0xFFE0F8FF;
  e.bottom = 0xFF60C0FF;
  e.rim = 0xFF041A36;
  auto exp = root->addChild(makeLettering("ExpLabel", "EXP", e));
  exp->setPos(-170, EXP_ROW_Y);
  return root;
}

NodePtr buildFightBtn() {
  auto btn = std::make_shared<Node>("FightBtn");
  auto face = cachedCanvas("btn:fight", [] {
    auto c = std::make_shared<Canvas>(330, 124);
    panel(*c, {8, 6, 314, 104}, 52, 0xFFE8503A, 0xFF8A1A1A, 0xFFFFE0A0, 5);
    // Two crossed blades on the left.
    for (int side : {-1, 1}) {
      // Side -1 runs from 72 up to 36 and side 1 from 36 up to 72, so the blades cross at 54, 57.
      // The wider dark line under each leaves a 1.5 pixel edge.
      double x0 = 54 - side * 18, x1 = 54 + side * 18;
      fill(*c, segment(x0, 84, x1, 30, 4.5), solid(0xFF2A0A06));
      fill(*c, segment(x0, 84, x1, 30, 3), vertical(30, 0xFFFFFFFF, 84, 0xFFB8C8D8));
      fill(*c, segment(x0 + side * 6, 74, x0 - side * 6, 66, 3.5), solid(0xFFFFD060));
    }
    return c;
  });
  auto fp = makePicture("Face", face, true);
  // The face takes the mouse for the button, in contrast to the banners and effects, which switch
  // it off.
  fp->mouseEnabled = true;
  btn->addChild(fp);
  Lettering s;
  s.height = 36;
  s.stroke = 5.5;
  s.outline = 4.5;
  s.top = 0xFFFFFFFF;
  s.bottom = 0xFFFFD27A;
  s.rim = 0xFF3A0A04;
  s.shadow = 3;
  auto word = makeLettering("Label", "FIGHT!", s);
  // Moved right of the middle to leave room for the blades at the left end.
  word->x = 30;
  word->y = -4;
  btn->addChild(word);
  return btn;
}

NodePtr buildCureBtn() {
  auto btn = std::make_shared<Node>("CureBtn");
  auto face = cachedCanvas("btn:cure", [] {
    auto c = std::make_shared<Canvas>(120, 124);
    fill(*c, circle(60, 66, 54), solid(0x70000000));
    fill(*c, circle(60, 60, 54), vertical(6, 0xFFFFEBB0, 114, 0xFF9A6A20));
    fill(*c, circle(60, 60, 48), radial(48, 40, 70, 0xFF4A4474, 0xFF1C1830));
    // A round flask of red potion with a cork.
    fill(*c, roundRect(52, 22, 16, 20, 3), solid(0xFFE8EEF8));
    fill(*c, roundRect(53, 17, 14, 8, 2), solid(0xFFB07A40));
    fill(*c, circle(60, 66, 25), solid(0xFFE8EEF8));
    fill(*c, circle(60, 66, 22), solid(0xFF2A1A2A));
    // Cutting away the part of the circle above y 58 leaves a flat liquid surface; the dark glass
    // filled before shows above it.
    fill(*c, subtract(circle(60, 66, 21), roundRect(30, 30, 60, 28, 0)), vertical(58, 0xFFFF6A7A, 88, 0xFFB0102A));
    fill(*c, ellipse(50, 58, 5, 8), solid(0x90FFFFFF));
    fill(*c, circle(67, 76, 2.5), solid(0x80FFFFFF));
    return c;
  });
  auto fp = makePicture("Face", face, true);
  fp->mouseEnabled = true;
  btn->addChild(fp);
  return btn;
}

NodePtr buildNameBand() {
  auto art = cachedCanvas("battle:nameband", [] {
    auto c = std::make_shared<Canvas>(640, 120);
    for (int y = 0; y < c->height; ++y)
      for (int x = 0; x < c->width; ++x) {
        // Both are 0 at the middle of the band and 1 at its edges.
        double ny = std::abs((y + 0.5) / 60 - 1), nx = std::abs((x + 0.5) / 320 - 1);
        // Multiplying the two fades darkens the corners' falloff as well as the sides'. The band
        // keeps its 0.62 alpha near the middle and thins out towards the edges, the height from
        // 0.55 on and the width from 0.7.
        double a = (1 - smooth(0.55, 1, ny)) * (1 - smooth(0.7, 1, nx)) * 0.62;
        if (a > 0) c->set(x, y, withAlpha(0x0A0612, a));
      }
    return c;
  });
  return makePicture("NameBand", art, true);
}

}  // namespace sc::art
