/*
 * Draws the number display's glyphs from short stroke tables and builds rows of cells that show
 * them. A glyph's strokes are scaled from the unit box into its place on one long strip, merged
 * into a single shape, then filled as shadow, outline and face. The strips are cached by kind, so
 * the cells of a row share them. A cell is a masked window one glyph wide, and sliding its strip
 * sideways changes the character.
 */
#include "art/NumArt.h"

#include <cmath>

#include "art/Draw.h"

namespace sc::art {

namespace {

using draw::arc;
using draw::join;
using draw::Stroke;

// Strokes in a unit box (x right, y down) for each glyph.
std::vector<Stroke> glyphStrokes(int g) {
  switch (g) {
    case 0: return {arc(0.5, 0.5, 0.36, 0.44, 0, 360, 40)};
    case 1: return {{{0.26, 0.24}, {0.55, 0.06}, {0.55, 0.94}}};
    case 2: return {join(arc(0.5, 0.3, 0.34, 0.24, -165, 25), Stroke{{0.12, 0.94}, {0.88, 0.94}})};
    case 3: return {arc(0.48, 0.28, 0.32, 0.22, -160, 90), arc(0.48, 0.72, 0.36, 0.22, -90, 160)};
    case 4: return {{{0.68, 0.94}, {0.68, 0.06}, {0.1, 0.68}, {0.92, 0.68}}};
    case 5: return {join(Stroke{{0.84, 0.06}, {0.24, 0.06}, {0.18, 0.44}}, arc(0.48, 0.66, 0.36, 0.28, -140, 150))};
    case 6: return {arc(0.56, 0.56, 0.4, 0.5, -75, -180), arc(0.5, 0.7, 0.34, 0.24, 0, 360, 32)};
    case 7: return {{{0.1, 0.06}, {0.9, 0.06}, {0.4, 0.94}}};
    case 8: return {arc(0.5, 0.27, 0.29, 0.21, 0, 360, 32), arc(0.5, 0.71, 0.35, 0.23, 0, 360, 32)};
    case 9: {
      // Nine is six turned half round: the loop centred on 0.5, 0.7 moves to 0.5, 0.3.
      auto s = glyphStrokes(6);
      for (auto& st : s)
        for (auto& p : st) p = {1 - p.x, 1 - p.y};
      return s;
    }
    case 10: return {{{0.84, 0.06}, {0.16, 0.94}}};
    case 11: return {{{0.3, 0.78}, {0.18, 1.0}}};
    case 12: return {{{0.5, 0.26}, {0.5, 0.84}}, {{0.2, 0.55}, {0.8, 0.55}}};
    case 13: return {{{0.2, 0.55}, {0.8, 0.55}}};
    case 14: return {{{0.82, 0.06}, {0.2, 0.06}, {0.2, 0.94}}, {{0.2, 0.48}, {0.7, 0.48}}};
  }
  // An index outside the table has no strokes, and numStrip leaves its place blank.
  return {};
}

}  // namespace

CanvasPtr numStrip(int kind) {
  return cachedCanvas("num:" + std::to_string(kind), [kind] {
    auto c = std::make_shared<Canvas>(NUM_PITCH * NUM_GLYPHS, NUM_HEIGHT);
    // Glyph box inside a cell: 52 wide, 76 tall, with room for the outline and shadow.
    const double gx = 8, gy = 10, gw = 50, gh = 74, hw = 7.5;
    uint32_t top = kind == 2 ? 0xFFE8FBFF : 0xFFFFFFFF;
    uint32_t bottom = kind == 2 ? 0xFF5EC8FF : 0xFFD2D2D8;
    uint32_t outline = kind == 2 ? 0xFF0B1E46 : 0xFF2A1A10;
    for (int g = 0; g < NUM_GLYPHS; ++g) {
      // Glyph 3 starts at 3 * 76 + 8 = 236, so a point at x 0.5 lands on 236 + 25 = 261.
      double ox = g * NUM_PITCH + gx;
      std::vector<draw::Sdf> parts;
      for (auto& st : glyphStrokes(g)) {
        std::vector<Point> pts;
        for (auto& p : st) pts.push_back({ox + p.x * gw, gy + p.y * gh});
        parts.push_back(draw::polyline(pts, hw));
      }
      if (parts.empty()) continue;
      draw::Sdf shape = parts[0];
      // Merged before filling, so the outline runs round the whole glyph and doesn't cut across
      // strokes where they meet.
      for (size_t i = 1; i < parts.size(); ++i) shape = draw::unite(shape, parts[i]);
      // Confines the fills to the glyph's own cell, so a shadow or outline can't show up in the
      // neighbour's window.
      Rect box{double(g * NUM_PITCH), 0, double(NUM_PITCH), double(NUM_HEIGHT)};
      // Drop shadow, outline, then the face with a vertical sheen.
      draw::fill(*c, [&](double x, double y) { return shape(x - 2, y - 4) - 5; }, draw::solid(0x70000000), box);
      draw::fill(*c, draw::grow(shape, 5), draw::solid(outline), box);
      draw::fill(*c, shape, draw::vertical(gy, top, gy + gh, bottom), box);
    }
    return c;
  });
}

NodePtr buildNumRow(int cells) {
  auto row = std::make_shared<Node>("Row");
  for (int i = 0; i < cells; ++i) {
    auto cell = row->addChild(std::make_shared<Node>("N" + std::to_string(i)));
    // One pitch wide, so a single glyph shows. Glyph 4 comes into view with the strip at x = -4 *
    // 76 = -304.
    cell->mask = Rect{0, -NUM_HEIGHT / 2.0, double(NUM_PITCH), double(NUM_HEIGHT)};
    cell->mouseEnabled = cell->mouseChildren = false;
    auto strip = std::make_shared<Clip>("Main");
    for (int kind = 1; kind <= 2; ++kind) {
      auto pic = std::make_shared<Picture>(numStrip(kind));
      // Puts the strip's middle on y = 0, in line with the mask above.
      pic->originY = -NUM_HEIGHT / 2.0;
      strip->addFrame(pic);
    }
    cell->addChild(strip);
  }
  return row;
}

}  // namespace sc::art
