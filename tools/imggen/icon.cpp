// The icon's drawing on a 256 grid, scaled to the size asked; small sizes leave out the
// details that would only blur.
#include "icon.h"

#include <algorithm>
#include <cmath>

#include "art/Draw.h"

namespace imggen {

using namespace sc::draw;

namespace {

Sdf both(Sdf a, Sdf b) {
  return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

Paint horizontal(double x0, uint32_t left, double x1, uint32_t right) {
  return [=](double x, double) { return lerpColor(left, right, (x - x0) / std::max(1e-9, x1 - x0)); };
}

// The game's palette: night sky and hill of the home screen, stone and lit windows of the
// tower's floors, the gold of the panel borders, the red of the No button.
constexpr uint32_t SKY_TOP = 0xFF141E48, SKY_BOTTOM = 0xFF47305E;
constexpr uint32_t GOLD_LIGHT = 0xFFFFE9A8, GOLD_DARK = 0xFFB9781E;
constexpr uint32_t STONE_LIGHT = 0xFFC2B095, STONE = 0xFF8A7A66, STONE_DARK = 0xFF4F4438, LINE = 0xFF2A1E14;
constexpr uint32_t LAMP_TOP = 0xFFFFF0B0, LAMP_BOTTOM = 0xFFE89A30;
constexpr uint32_t ROOF_LIGHT = 0xFFC0505E, ROOF_DARK = 0xFF55202A;

}  // namespace

sc::CanvasPtr paintIcon(int size) {
  auto c = std::make_shared<sc::Canvas>(size, size);
  // Drawn on a 256 grid; small sizes leave out the details that would only blur.
  const double k = size / 256.0;
  const bool fine = size >= 48, finest = size >= 128;
  // Outlines stay at least a pixel wide; a small icon's tower is drawn wider to stay a tower.
  const double edge = std::max(3.5, 1.0 / k), wide = fine ? 1.0 : 1.25;
  auto tx = [wide](double x) { return 128 + (x - 128) * wide; };
  auto P = [=](double x, double y) { return sc::Point{tx(x) * k, y * k}; };
  auto Rr = [k](double x, double y, double w, double h, double r) { return roundRect(x * k, y * k, w * k, h * k, r * k); };
  // A rectangle of the tower, centred on x.
  auto Tr = [=](double x, double y, double w, double h, double r) {
    return roundRect((tx(x) - w * wide / 2) * k, y * k, w * wide * k, h * k, r * k);
  };

  // Tile: gold rim around the night sky.
  const double rim = fine ? 8 : 14;
  Sdf tile = Rr(6, 6, 244, 244, 54);
  Sdf sky = Rr(6 + rim, 6 + rim, 244 - 2 * rim, 244 - 2 * rim, 54 - rim);
  fill(*c, tile, vertical(6 * k, GOLD_LIGHT, 250 * k, GOLD_DARK));
  fill(*c, sky, vertical(14 * k, SKY_TOP, 242 * k, SKY_BOTTOM));
  // A warm glow behind the tower, as if its lamps lit the air.
  fill(*c, both(sky, circle(128 * k, 120 * k, 112 * k)), radial(128 * k, 120 * k, 112 * k, 0x50FFD890, 0x00FFD890));
  if (fine) {
    const double stars[][3] = {{44, 52, 3}, {70, 96, 2}, {36, 132, 2.2}, {210, 120, 2.4}, {222, 168, 1.8},
                               {58, 178, 1.6}, {176, 36, 2}, {88, 34, 1.6}};
    for (auto& s : stars) fill(*c, circle(s[0] * k, s[1] * k, s[2] * k), solid(0xE0FFF6D8));
  }
  // Crescent moon.
  if (size >= 32)
    fill(*c, subtract(circle(194 * k, 64 * k, 22 * k), circle(205 * k, 56 * k, 19 * k)),
         vertical(42 * k, GOLD_LIGHT, 86 * k, 0xFFE8C070));
  // The hill the tower stands on.
  fill(*c, both(sky, ellipse(128 * k, 278 * k, 190 * k, 76 * k)), vertical(204 * k, 0xFF3E7E4C, 250 * k, 0xFF17301E));

  // Tower body: slightly tapered stone, lit from the left, with a dark outline.
  std::vector<sc::Point> body{P(90, 230), P(166, 230), P(158, 88), P(98, 88)};
  fill(*c, grow(polygon(body), edge * k), solid(LINE));
  fill(*c, polygon(body), [=](double x, double y) {
    double u = 128 + (x / k - 128) / wide;  // back on the 256 grid, before widening
    uint32_t lit = lerpColor(STONE_LIGHT, STONE, std::clamp((u - 96) / 36, 0.0, 1.0));
    uint32_t col = u < 132 ? lit : lerpColor(STONE, STONE_DARK, std::clamp((u - 132) / 30, 0.0, 1.0));
    return lerpColor(col, STONE_DARK, std::clamp((y / k - 150) / 160, 0.0, 0.4));
  });
  if (finest) {
    // Brick courses, offset row by row.
    for (int row = 0; row < 13; ++row) {
      double y = 96 + row * 10.5;
      double half = 30 + (y - 88) / 142 * 8;  // the body widens downwards
      fill(*c, segment((128 - half) * k, y * k, (128 + half) * k, y * k, 0.7 * k), solid(0x70302418));
      for (double x = 128 - half + (row % 2 ? 8 : 16); x < 128 + half - 4; x += 16)
        fill(*c, segment(x * k, y * k, x * k, (y + 10.5) * k, 0.7 * k), solid(0x50302418));
    }
  }
  // Ledges between the floors.
  for (double y : {188.0, 146.0}) {
    double half = 30 + (y - 88) / 142 * 8 + 6;
    if (!fine) break;
    fill(*c, Tr(128, y - 1.5, 2 * half + 3, 11, 3), solid(LINE));
    fill(*c, Tr(128, y, 2 * half, 8, 2.5), vertical(y * k, STONE_LIGHT, (y + 8) * k, STONE_DARK));
  }

  // Lit arched windows, with their light spilling a little.
  auto window = [&](double x, double y, double w, double h) {
    if (fine) {
      fill(*c, circle(tx(x) * k, (y + h / 2) * k, h * 0.9 * k),
           radial(tx(x) * k, (y + h / 2) * k, h * 0.9 * k, 0x60FFD070, 0x00FFD070));
      fill(*c, Tr(x, y - 3, w + 6, h + 6, w / 2 + 3), solid(LINE));
    }
    fill(*c, Tr(x, y, w, h, w / 2), vertical(y * k, LAMP_TOP, (y + h) * k, LAMP_BOTTOM));
  };
  window(128, 158, 16, 24);
  window(113, 112, 13, 22);
  window(143, 112, 13, 22);
  // The door, arched and studded.
  if (fine) fill(*c, Tr(128, 200, 30, 34, 15), solid(LINE));
  fill(*c, both(Tr(128, 203, 24, 34, 12), [k](double, double y) { return y - 230 * k; }),
       vertical(203 * k, 0xFF6A4428, 230 * k, 0xFF3A2418));
  if (fine) fill(*c, circle(134 * k, 218 * k, 2.2 * k), solid(0xFFF3C24C));

  // Parapet, then the spire roof with its gold finial.
  fill(*c, grow(Tr(128, 77, 70, 14, 3), edge * k), solid(LINE));
  fill(*c, Tr(128, 77, 70, 14, 3), vertical(77 * k, STONE_LIGHT, 91 * k, STONE_DARK));
  std::vector<sc::Point> roof{P(94, 78), P(162, 78), P(128, 18)};
  fill(*c, grow(polygon(roof), edge * k), solid(LINE));
  fill(*c, polygon(roof), horizontal(tx(100) * k, ROOF_LIGHT, tx(160) * k, ROOF_DARK));
  if (fine) {
    fill(*c, segment(128 * k, 22 * k, 114 * k, 74 * k, 1.6 * k), solid(0x40FFFFFF));  // sheen on the lit side
    fill(*c, circle(128 * k, 18 * k, 7 * k), solid(LINE));
    fill(*c, circle(128 * k, 18 * k, 5 * k), radial(126 * k, 16 * k, 6 * k, GOLD_LIGHT, GOLD_DARK));
  }
  return c;
}

}  // namespace imggen
