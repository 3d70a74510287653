// The emblems shields and armour wear: shapes painted over the face, or the face's own
// pixels recoloured (mirror sheen, quarters).
#include <array>
#include <cmath>
#include <vector>

#include "item_kit.h"

namespace imggen {
namespace {

// Calls f(x, y, colour) for every pixel still in the face's own shading, so an emblem drawn
// before is left alone.
template <class F>
void eachFacePixel(const Canvas& img, const Ramp& face, F f) {
  // Only exact matches of the mid, light and dark tones count, so outline pixels and those
  // recoloured to another tone are passed over. Each pixel is read before f runs, so f may
  // overwrite it.
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Argb c = img.get(x, y);
      if (c == face.mid || c == face.light || c == face.dark) f(x, y, c);
    }
}

}  // namespace

// Shapes are centred on x = 12, the middle of the 24-wide canvas, and mostly placed from cy. The
// face ramp must be the one the face was painted with, since Mirror and Quarters find their pixels
// by exact colour.
void emblem(Painter& p, Emblem e, const Ramp& a, double cy, const Ramp& face) {
  switch (e) {
    case Emblem::None: break;
    case Emblem::Boss: p.ellipse(12, cy, 3, 3, a); break;
    case Emblem::Gem:
      p.poly({{12, cy - 4}, {15.5, cy}, {12, cy + 4}, {8.5, cy}}, a);
      p.dot(11, cy - 1, 0.8, 1, a.hi);
      break;
    case Emblem::Cross:
      p.poly({{10.5, cy - 6}, {13.5, cy - 6}, {13.5, cy + 7}, {10.5, cy + 7}}, a);
      p.poly({{6.5, cy - 2.5}, {17.5, cy - 2.5}, {17.5, cy + 0.5}, {6.5, cy + 0.5}}, a);
      p.poly({{10.5, cy - 2.5}, {13.5, cy - 2.5}, {13.5, cy + 0.5}, {10.5, cy + 0.5}}, a);
      break;
    case Emblem::Star: {
      std::vector<Pt> pts;
      for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating radius 5.5 and 2.3. The first angle is -90
        // degrees, which points up because y grows downwards: i = 0 gives (12, cy - 5).
        double ang = -1.5708 + i * 3.14159 / 5, r = i % 2 ? 2.3 : 5.5;
        pts.push_back({12 + r * std::cos(ang), cy + 0.5 + r * std::sin(ang)});
      }
      p.poly(pts, a);
      break;
    }
    case Emblem::Skull:
      p.ellipse(12, cy - 0.5, 4.5, 4, R(BONE));
      p.poly({{9.5, cy + 1}, {14.5, cy + 1}, {14, cy + 5}, {10, cy + 5}}, R(BONE));
      p.dot(10.3, cy, 1.2, 1.2, hex(0x201018));
      p.dot(13.7, cy, 1.2, 1.2, hex(0x201018));
      p.img.set(12, int(cy + 3), KEY_OUTLINE);
      break;
    case Emblem::Eye:
      p.ellipse(12, cy, 6, 3.5, R(0xF4F0E0));
      p.ellipse(12, cy, 2.5, 2.5, a);
      p.dot(12, cy, 0.9, 1.5, hex(0x100808));
      break;
    case Emblem::Chevron:
      p.poly({{5.5, cy - 4}, {12, cy + 1}, {18.5, cy - 4}, {18.5, cy}, {12, cy + 5}, {5.5, cy}}, a);
      break;
    case Emblem::Hex:
      p.poly({{9, cy - 4}, {15, cy - 4}, {17.5, cy}, {15, cy + 4}, {9, cy + 4}, {6.5, cy}}, a);
      for (auto [x0, y0, x1, y1] : std::vector<std::array<double, 4>>{
               {9, cy - 4, 7, cy - 8}, {15, cy - 4, 17, cy - 8}, {9, cy + 4, 7, cy + 8},
               {15, cy + 4, 17, cy + 8}, {6.5, cy, 3, cy}, {17.5, cy, 21, cy}})
        for (int k = 0; k <= 8; ++k) {
          // The longest spoke spans 4 pixels, so eighths move at most half a pixel a step and
          // leave no gaps.
          double t = k / 8.0;
          int x = int(x0 + (x1 - x0) * t), y = int(y0 + (y1 - y0) * t);
          // Spokes touch only opaque pixels that are not outline, so they end at the edge of the
          // item.
          if (opaque(p.img, x, y) && p.img.get(x, y) != KEY_OUTLINE) p.img.set(x, y, a.dark);
        }
      break;
    case Emblem::Mirror:
      eachFacePixel(p.img, face, [&](int x, int y, Argb) {
        // Diagonal stripes repeat every 9 pixels: x + y = 9 or 10 turns white, 11 takes the
        // highlight, and 12 to 17 keep the face's tone.
        int d = (x + y) % 9;
        if (d == 0 || d == 1) p.img.set(x, y, hex(0xFFFFFF));
        else if (d == 2) p.img.set(x, y, face.hi);
      });
      break;
    case Emblem::Heart:
      p.ellipse(10, cy - 1.5, 3, 3, a);
      p.ellipse(14, cy - 1.5, 3, 3, a);
      p.poly({{7.2, cy - 0.5}, {16.8, cy - 0.5}, {12, cy + 5.5}}, a);
      // The three parts outline each other where they overlap. Smaller copies without a stroke
      // cover those inner lines and leave the outer one; the stroke must be set back afterwards
      // for later shapes.
      p.stroke = 0;
      p.ellipse(10, cy - 1.5, 2, 2, a);
      p.ellipse(14, cy - 1.5, 2, 2, a);
      p.poly({{8.2, cy - 1}, {15.8, cy - 1}, {12, cy + 4.4}}, a);
      p.stroke = KEY_OUTLINE;
      p.dot(9.5, cy - 2.5, 0.8, 0.8, hex(0xFFFFFF));
      break;
    case Emblem::Quarters:
      eachFacePixel(p.img, face, [&](int x, int y, Argb c) {
        // Recolours the top right and bottom left quarters, tone for tone so the shading survives.
        // With cy = 12, (15, 3) changes and (5, 3) stays.
        if ((x < 12) != (y < int(cy))) p.img.set(x, y, c == face.light ? a.light : c == face.dark ? a.dark : a.mid);
      });
      break;
    case Emblem::Studs:
      // Gives four studs, at 0.4, 1.97, 3.54 and 5.11 radians; the next angle, 6.68, ends the
      // loop.
      for (double ang = 0.4; ang < 6.28; ang += 1.5708)
        p.dot(12 + 7.5 * std::cos(ang), cy + 7.5 * std::sin(ang), 1, 1, a.light);
      p.ellipse(12, cy, 2.5, 2.5, a);
      break;
    case Emblem::Horns:
      // The horns keep to the top rows of the canvas whatever cy is.
      p.both([&](bool) {
        p.tube({{5, 4}, {3, 2}, {2.5, 0.5}}, 1.6, 0.5, a);
      });
      break;
  }
}

}  // namespace imggen
