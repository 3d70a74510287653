// The minimap's pieces: a cell for each room type with its icon, the gate pieces and the
// marker.
#include "art/MinimapArt.h"

#include <cmath>

#include "art/DungeonShading.h"
#include "art/Draw.h"
#include "art/CommonArt.h"
#include "art/RoomArt.h"

namespace sc::art::dungeon {

using namespace draw;

namespace {

// Paints on the 42 by 42 canvas that buildMapCell has already filled with the plate, so the icons
// are centred on 21, 21. Frame 1 falls to the default case and leaves the plate bare.
void mapIcon(Canvas& c, int frame) {
  const double cx = 21, cy = 21;
  switch (frame) {
    case 2:   // entrance
    case 9: {  // entrance with the flick hint
      // The circle has the box's half width, 7, and sits on its top edge, so the two join into a
      // round-headed door without a step. The grown copy is filled first, and the dark arch then
      // leaves 1.5 pixels of it showing as a rim.
      Sdf arch = unite(roundRect(cx - 7, cy - 3, 14, 13, 1), circle(cx, cy - 3, 7));
      fill(c, grow(arch, 1.5), solid(0xFF8C86C0));
      fill(c, arch, solid(0xFF141020));
      break;
    }
    case 3:  // arrival circle
      fill(c, subtract(ellipse(cx, cy + 2, 12, 6), ellipse(cx, cy + 2, 8, 3.5)), solid(0xFF58D8F0));
      fill(c, circle(cx, cy - 5, 2.5), solid(0xFFB8F4FF));
      break;
    case 4: {  // the exit: an orange arrow pointing up out of a glowing circle
      fill(c, ellipse(cx, cy + 6, 12, 5), solid(0xFFFF9A3A));
      fill(c, polygon({{cx, cy - 12}, {cx + 9, cy - 2}, {cx + 4, cy - 2}, {cx + 4, cy + 6}, {cx - 4, cy + 6},
                       {cx - 4, cy - 2}, {cx - 9, cy - 2}}),
           vertical(cy - 12, 0xFFFFF0B0, cy + 6, 0xFFFFA040));
      break;
    }
    case 5:  // monster: a red face with eyes
      fill(c, circle(cx, cy, 9), solid(0xFFE0483A));
      fill(c, circle(cx - 3.5, cy - 1.5, 2.2), solid(0xFF1A0808));
      fill(c, circle(cx + 3.5, cy - 1.5, 2.2), solid(0xFF1A0808));
      fill(c, polygon({{cx - 9, cy - 4}, {cx - 5, cy - 12}, {cx - 3, cy - 7}}), solid(0xFFE0483A));
      fill(c, polygon({{cx + 9, cy - 4}, {cx + 5, cy - 12}, {cx + 3, cy - 7}}), solid(0xFFE0483A));
      break;
    case 6:  // boss: a skull on a red ground
      fill(c, roundRect(5, 5, 32, 32, 5), solid(0xFF8A1A20));
      fill(c, circle(cx, cy - 2, 9), solid(0xFFF0E8D8));
      fill(c, roundRect(cx - 5, cy + 4, 10, 7, 2), solid(0xFFF0E8D8));
      fill(c, circle(cx - 3.5, cy - 2, 2.5), solid(0xFF3A0808));
      fill(c, circle(cx + 3.5, cy - 2, 2.5), solid(0xFF3A0808));
      break;
    case 7:  // a closed chest
    case 8:  // an emptied one, greyed
    {
      // The lid tells the states apart as well as the colour. Closed, it runs from cy - 9 to cy -
      // 1 and overlaps the body, which starts at cy - 2. Open, it runs from cy - 12 to cy - 6,
      // leaving a gap of 4 pixels.
      bool open = frame == 8;
      uint32_t wood = open ? 0xFF6C6670 : 0xFFB06A2A, band = open ? 0xFF9A96A0 : 0xFFFFD860;
      fill(c, roundRect(cx - 11, cy - 2, 22, 12, 2), solid(wood));
      fill(c, roundRect(cx - 11, cy - (open ? 12 : 9), 22, open ? 6 : 8, 3), solid(open ? 0xFF4C4650 : 0xFFC87C34));
      fill(c, roundRect(cx - 2, cy - 4, 4, 7, 1), solid(band));
      break;
    }
    case 10:  // tombstone
    case 11: {
      // Frames 10 and 11 share their shape and cross; the second just has darker stone.
      uint32_t stone = frame == 10 ? 0xFFC8C4D8 : 0xFF6A6676;
      fill(c, unite(roundRect(cx - 7, cy - 4, 14, 15, 1), circle(cx, cy - 4, 7)), solid(stone));
      fill(c, unite(roundRect(cx - 1.5, cy - 8, 3, 12, 1), roundRect(cx - 5, cy - 5, 10, 3, 1)), solid(0xFF3A3646));
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Frames are added in rising order, so the clip's frame number equals f, the number mapIcon
// switches on. The name goes to the clip and not into the cache key, so cells share their eleven
// pictures.
NodePtr buildMapCell(const std::string& name) {
  auto clip = std::make_shared<Clip>(name);
  clip->mouseEnabled = clip->mouseChildren = false;
  for (int f = 1; f <= 11; ++f) {
    auto art = cachedCanvas("dungeon:map:cell" + std::to_string(f), [f] {
      auto c = std::make_shared<Canvas>(42, 42);
      // The shadow is the plate moved down one pixel. It has to be filled before the plate, and it
      // ends at 41, just inside the canvas.
      fill(*c, roundRect(2, 3, 38, 38, 7), solid(0x90000000));
      fill(*c, roundRect(2, 2, 38, 38, 7), solid(0xE08C86C0));
      fill(*c, roundRect(4, 4, 34, 34, 5), vertical(4, 0xF03A3652, 38, 0xF0221F34));
      mapIcon(*c, f);
      c->touch();
      return c;
    });
    clip->addFrame(pictureAt(numbered("F", f), art, 0, 0));
  }
  return clip;
}

// The art is the same for both directions. A southward gate turns the whole clip by 90 degrees, so
// the direction needs no place in the cache key; the pictures are centred, which keeps the turned
// piece on its origin.
NodePtr buildMapGate(const std::string& name, bool southward) {
  auto clip = std::make_shared<Clip>(name);
  clip->mouseEnabled = clip->mouseChildren = false;
  for (int f = 1; f <= 3; ++f) {
    auto art = cachedCanvas("dungeon:map:gate" + std::to_string(f), [f] {
      auto c = std::make_shared<Canvas>(20, 16);
      uint32_t top = f == 1 ? 0xFFCFCBE0 : f == 2 ? 0xFFFF6A5A : 0xFFFFE27A;
      uint32_t bottom = f == 1 ? 0xFF8C86A8 : f == 2 ? 0xFFA8201E : 0xFFC08A20;
      fill(*c, roundRect(1, 2, 18, 12, 4), solid(0xFF141020));
      fill(*c, roundRect(2.5, 3.5, 15, 9, 3), vertical(3, top, 13, bottom));
      if (f == 3) fill(*c, circle(10, 7.5, 2), solid(0xFF3A2406));
      if (f == 2) fill(*c, roundRect(9, 4, 2, 8, 1), solid(0xFF3A0808));
      c->touch();
      return c;
    });
    clip->addFrame(makePicture(numbered("F", f), art, true));
  }
  if (southward) clip->rotation = 90;
  return clip;
}

// The canvas has the size of a cell and the same top-left origin, so a marker put at a cell's
// position lands centred on it.
NodePtr buildMapMarker() {
  auto art = cachedCanvas("dungeon:map:marker", [] {
    auto c = std::make_shared<Canvas>(42, 42);
    const double m = 21;
    for (int y = 0; y < 42; ++y)
      for (int x = 0; x < 42; ++x) {
        double d = len(x + 0.5 - m, y + 0.5 - m);
        // The halo fades with the squared distance: 0.55 at the centre, about 0.2 at 11 pixels and
        // under 0.02 at the middle of an edge, so the square canvas doesn't show.
        double a = 0.55 * std::exp(-d * d / 120);
        over(*c, x, y, Rgb{1.0, 0.85, 0.4}, a);
      }
    fill(*c, circle(m, m, 10), solid(0xFF3A2406));
    fill(*c, circle(m, m, 8.5), radial(m - 3, m - 3, 12, 0xFFFFFFE0, 0xFFFFB830));
    fill(*c, circle(m - 2.5, m - 2.5, 2.5), solid(0xC0FFFFFF));
    c->touch();
    return c;
  });
  return pictureAt("Marker", art, 0, 0);
}

}  // namespace sc::art::dungeon
