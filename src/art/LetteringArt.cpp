// Lettering drawn as strokes: each glyph's pen path, the distance field of the strokes, and
// the outline, face, halo and shadow painted from it; each word is drawn once.
#include "art/LetteringArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Draw.h"
#include "art/CommonArt.h"

namespace sc::art {

using namespace draw;

namespace {

// ---------------------------------------------------------------- distance fields

// Distances to a set of strokes, filled glyph by glyph inside each one's reach.
struct DistField {
  int w, h;
  // One distance per pixel, row by row: negative inside a stroke, positive outside. The starting
  // value of 1e6 means no stroke is near.
  std::vector<float> d;
  DistField(int W, int H) : w(W), h(H), d(size_t(W) * H, 1e6f) {}
  float at(int x, int y) const {
    // Reads outside the canvas count as far from any stroke, so the shadow and highlight can look
    // up rows above the top without checks of their own.
    if (x < 0 || y < 0 || x >= w || y >= h) return 1e6f;
    return d[size_t(y) * w + x];
  }
  // Merges one stroke of half-width hw into the field. Only pixels within reach of the points' box
  // are visited, so reach must cover the largest distance the painting asks about; pixels beyond
  // it keep the far value.
  void add(const std::vector<Point>& pts, double hw, double reach) {
    // The box starts from the first point, so an empty stroke has to leave before it.
    if (pts.empty()) return;
    double l = pts[0].x, r = l, t = pts[0].y, b = t;
    for (auto& p : pts) l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
    int x0 = std::max(0, int(l - reach)), x1 = std::min(w, int(r + reach) + 1);
    int y0 = std::max(0, int(t - reach)), y1 = std::min(h, int(b + reach) + 1);
    Sdf s = polyline(pts, hw);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float& v = d[size_t(y) * w + x];
        // Keeping the smaller distance unites the strokes, so crossings and joints show no seam or
        // doubled edge.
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
  switch (c) {
    case 'A': return {{{0, 1}, {w / 2, 0}, {w, 1}}, {{0.2 * w, 0.64}, {0.8 * w, 0.64}}};
    case 'B':
      return {{{0, 0}, {0, 1}},
              join(join(Stroke{{0, 0}, {0.5 * w, 0}}, arc(0.5 * w, 0.24, 0.42 * w, 0.24, -90, 90, 18)), Stroke{{0, 0.48}}),
              join(join(Stroke{{0, 0.48}, {0.54 * w, 0.48}}, arc(0.54 * w, 0.74, 0.46 * w, 0.26, -90, 90, 18)), Stroke{{0, 1}})};
    // With y pointing down, the sweep from -48 to -312 degrees passes through the left side and
    // leaves a gap of 96 degrees open on the right.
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
    // The dot is a stroke holding a single point.
    case '!': return {{{0, 0}, {0, 0.66}}, {{0, 0.98}}};
    case '.': return {{{0, 0.98}}};
    case '+': return {{{w / 2, 0.2}, {w / 2, 0.84}}, {{0, 0.52}, {w, 0.52}}};
    case '-': return {{{0, 0.52}, {w, 0.52}}};
    case '0': return {arc(w / 2, 0.5, w / 2, 0.5, 0, 360, 32)};
    case '1': return {{{0, 0.22}, {w, 0}, {w, 1}}};
    // Joining the bowl to the base line makes one path, so the diagonal is simply the step from
    // the bowl's end to (0, 1).
    case '2': return {join(arc(w / 2, 0.28, 0.48 * w, 0.28, -165, 30, 18), Stroke{{0, 1}, {w, 1}})};
    case '3': return {arc(0.48 * w, 0.26, 0.46 * w, 0.25, -160, 90, 18), arc(0.48 * w, 0.74, 0.52 * w, 0.26, -90, 160, 18)};
    case '4': return {{{0.72 * w, 1}, {0.72 * w, 0}, {0, 0.68}, {w, 0.68}}};
    case '5': return {join(Stroke{{0.92 * w, 0}, {0.14 * w, 0}, {0.08 * w, 0.44}}, arc(0.48 * w, 0.68, 0.5 * w, 0.32, -140, 150, 18))};
    case '6': return {arc(0.56 * w, 0.56, 0.5 * w, 0.56, -80, -180, 18), arc(w / 2, 0.7, w / 2, 0.3, 0, 360, 28)};
    case '7': return {{{0, 0}, {w, 0}, {0.34 * w, 1}}};
    case '8': return {arc(w / 2, 0.25, 0.42 * w, 0.25, 0, 360, 28), arc(w / 2, 0.73, w / 2, 0.27, 0, 360, 28)};
    case '9': {
      // A 9 is the 6 turned by half a turn: each point (x, y) becomes (w - x, 1 - y), so the loop
      // centred at height 0.7 moves to 0.3.
      auto s = glyph('6', w);
      for (auto& st : s)
        for (auto& p : st) p = {w - p.x, 1 - p.y};
      return s;
    }
  }
  return {};
}

// Lays out the pen positions, sizes the canvas from them, gathers the strokes into one distance
// field, then paints each pixel from its distance: glow, shadow, outline and face, in that order,
// each over the last.
CanvasPtr drawLettering(const std::string& text, const Lettering& st) {
  const double h = st.height, sw = st.stroke;
  // The margin must hold whichever reaches further, the glow or the shadow of the outlined
  // letters, or they would be cut off at the canvas edge.
  const double halo = std::max(st.glowRadius, st.shadow + st.outline);
  const double pad = st.outline + halo + 3;
  // Lay out the glyphs: each box grows by the stroke on both sides.
  double pen = 0;
  std::vector<std::pair<double, char>> placed;
  for (char ch : text) {
    double gw = glyphWidth(ch) * h;
    placed.push_back({pen, ch});
    // With height 100, stroke 8 and spacing 0.1, a T moves the pen by 64 + 16 + 10 = 90.
    pen += gw + 2 * sw + st.spacing * h;
  }
  // The spacing after the last glyph is taken off again; for empty text that could go below zero,
  // hence the clamp. The slant adds the width by which the tops lean out to the right.
  double textW = std::max(0.0, pen - st.spacing * h) + st.slant * h;
  int W = int(std::ceil(textW + 2 * pad)), H = int(std::ceil(h + 2 * sw + 2 * pad));
  auto c = std::make_shared<Canvas>(W, H);
  DistField f(W, H);
  // Measured from the pen path rather than the stroke's edge, so the half-width sw is part of it.
  const double reach = st.outline + halo + sw + 2;
  for (auto& [x0, ch] : placed) {
    double gw = glyphWidth(ch) * h;
    // Dividing by the height turns the width back into glyph units; the lower bound avoids
    // dividing by a zero height.
    for (auto& s : glyph(ch, gw / std::max(h, 1e-9))) {
      Stroke pts;
      for (auto& p : s) {
        double py = pad + sw + p.y * h;
        // The lean is full at the top and nothing at the base: with height 100 and slant 0.2, the
        // top moves 20 to the right, the middle 10 and the foot 0.
        double px = pad + sw + x0 + p.x * h + st.slant * h * (1 - p.y);
        pts.push_back({px, py});
      }
      f.add(pts, sw, reach);
    }
  }
  // The face reaches sw beyond the pen path at top and bottom, so the gradient spans the full
  // thickness of the strokes.
  const double faceTop = pad, faceBottom = pad + h + 2 * sw;
  const uint32_t mid = lerpColor(st.top, st.bottom, 0.38), mid2 = lerpColor(st.top, st.bottom, 0.62);
  const double glowA = ((st.glow >> 24) & 255) / 255.0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double d = f.at(x, y);
      if (glowA > 0 && st.glowRadius > 0 && d > 0 && d < st.glowRadius + st.outline) {
        // The strength is 1 up to half the outline's width and reaches 0 at glowRadius + outline.
        // With outline 4 and radius 20, a distance of 13 gives k = 1 - 11 / 22 = 0.5, which
        // squares to 0.25.
        double k = 1 - std::max(0.0, d - st.outline * 0.5) / (st.glowRadius + st.outline * 0.5);
        // The colour is made opaque here because its own alpha is already counted in glowA.
        if (k > 0) c->blend(x, y, withAlpha(st.glow, 1), glowA * k * k);
      }
      if (st.shadow > 0) {
        // Reading the field some rows higher moves the shape down by that many rows. The field has
        // whole pixels only, so the offset is rounded; taking off the outline gives the shadow the
        // outlined shape.
        double ds = f.at(x, y - int(std::lround(st.shadow))) - st.outline;
        double cov = clamp01(0.5 - ds);
        if (cov > 0) c->blend(x, y, 0x90000000, cov);
      }
      if (st.outline > 0) {
        // Coverage is one half on the edge, full half a pixel inside and none half a pixel
        // outside, which smooths the edge. The rim also fills the area beneath the face, so
        // nothing behind shows through the face's soft edge.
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
        // A pixel is lit when it lies more than 1 inside a stroke while the spot two rows up is
        // outside, which holds only just below a top edge.
        if (above > 0 && d < -1) col = lerpColor(col, 0xFFFFFFFF, 0.35);
        c->blend(x, y, col, cov);
      }
    }
  c->touch();
  return c;
}

// The key carries the text and each style value that drawLettering reads; a new value that changes
// the pixels must be added here too, or two styles would share one canvas.
std::string letteringKey(const std::string& text, const Lettering& s) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "letter:%s:%.1f:%.1f:%.1f:%.2f:%.2f:%08X:%08X:%08X:%08X:%.1f:%.1f", text.c_str(), s.height,
                s.stroke, s.outline, s.spacing, s.slant, s.top, s.bottom, s.rim, s.glow, s.glowRadius, s.shadow);
  return buf;
}

}  // namespace

// ---------------------------------------------------------------- lettering

std::shared_ptr<Picture> makeLettering(const std::string& name, const std::string& text, const Lettering& style) {
  // The painter refers to text and style by reference, so it is valid only while this call is
  // running.
  auto c = cachedCanvas(letteringKey(text, style), [&] { return drawLettering(text, style); });
  return makePicture(name, c, true);
}

}  // namespace sc::art
