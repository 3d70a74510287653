// The kinds of accessory several ids share (rings, pendants, earrings, tiaras, gems, boots,
// fans, books, masks), each recoloured or varied by its arguments.
#include <cmath>
#include <vector>

#include "item_kit.h"

namespace imggen {

// Paints the accessory shapes that several ids share, each function on its own fresh Ctx whose
// image it returns, so calls do not affect each other. Colours come in as plain RGB numbers; R
// turns them into a Ramp for shapes, while dots take a single colour. A flag or number selects the
// variant, and in pendant, gem and mask a value without its own test falls into the last branch.
// Parts are painted back to front, with highlights and studs near the end.
Canvas ringItem(std::uint32_t band, std::uint32_t gem, bool big) {
  Ctx c;
  auto& p = c.p;
  p.ring(12, 14.5, 7.5, 6.5, 2.6, R(band));
  if (big) {
    p.poly({{12, 3}, {17, 7.5}, {12, 12}, {7, 7.5}}, R(gem));
  } else {
    p.ellipse(12, 7.5, 4, 3.6, R(band));
    p.ellipse(12, 7.2, 2.8, 2.6, R(gem));
  }
  p.dot(11, 6.4, 0.7, 0.7, hex(0xFFFFFF));
  return c.img;
}

Canvas pendant(std::uint32_t chain, std::uint32_t gem, int shape) {
  Ctx c;
  auto& p = c.p;
  Argb keep = p.stroke;
  p.stroke = 0;
  // Fifteen beads hang in an arc from (4, 2.5) to (20, 2.5), lowest at (12, 11.5) for i = 7. Even
  // beads, including both ends, use the lighter shade. The stroke is off during this loop and must
  // be restored before the body is painted.
  for (int i = 0; i <= 14; ++i) {
    double a = 3.14159 * i / 14;
    p.dot(12 - 8 * std::cos(a), 2.5 + 9 * std::sin(a), 0.9, 0.9, i % 2 ? hex(chain) : ramp(hex(chain)).light);
  }
  p.stroke = keep;
  Ramp g = R(gem);
  if (shape == 0) {  // heart
    p.ellipse(10, 15, 3.2, 3.2, g);
    p.ellipse(14, 15, 3.2, 3.2, g);
    p.poly({{7, 16}, {17, 16}, {12, 21.5}}, g);
    // Smaller copies without a stroke cover the outlines left where the circles and the triangle
    // overlap.
    p.stroke = 0;
    p.ellipse(10, 15, 2.2, 2.2, g);
    p.ellipse(14, 15, 2.2, 2.2, g);
    p.poly({{8, 15.5}, {16, 15.5}, {12, 20.2}}, g);
    p.stroke = keep;
  } else if (shape == 1) {  // drop gem in a setting
    p.ellipse(12, 16, 5, 5.5, R(chain));
    p.ellipse(12, 16, 3.3, 3.8, g);
  } else if (shape == 2) {  // star
    std::vector<Pt> pts;
    // Ten points alternate between radius 6.2 and 2.6, starting straight up: i = 0 gives (12,
    // 9.8), i = 1 about (13.5, 13.9).
    for (int i = 0; i < 10; ++i) {
      double ang = -1.5708 + i * 3.14159 / 5, r = i % 2 ? 2.6 : 6.2;
      pts.push_back({12 + r * std::cos(ang), 16 + r * std::sin(ang)});
    }
    p.poly(pts, g);
  } else if (shape == 3) {  // locket
    p.ellipse(12, 16, 5.5, 6, R(chain));
    p.ellipse(12, 16, 3, 3.5, g);
  } else {  // skull
    p.ellipse(12, 15, 4.5, 4, g);
    p.poly({{9.5, 16}, {14.5, 16}, {14, 20.5}, {10, 20.5}}, g);
    p.dot(10.3, 15, 1.2, 1.3, hex(0x200810));
    p.dot(13.7, 15, 1.2, 1.3, hex(0x200810));
    for (double x : {6.0, 18.0}) p.poly({{x - 1.2, 11}, {x + 1.2, 11}, {x, 15}}, R(BONE));
  }
  p.dot(10.5, 14.2, 0.7, 0.7, hex(0xFFFFFF));
  return c.img;
}

Canvas earrings(std::uint32_t metal, std::uint32_t gem) {
  Ctx c;
  auto& p = c.p;
  // Everything is placed relative to x, so the second earring is a shifted copy, not a mirrored
  // one, and the glint is on the left of both.
  for (double x : {7.0, 17.0}) {
    p.ring(x, 5, 2.6, 2.6, 1.4, R(metal));
    p.limb({x, 7.5}, {x, 10}, 0.8, 0.8, R(metal));
    p.poly({{x, 9.5}, {x + 3.5, 15}, {x, 21}, {x - 3.5, 15}}, R(gem));
    p.dot(x - 1, 14, 0.7, 1, hex(0xFFFFFF));
  }
  return c.img;
}

Canvas tiara(std::uint32_t metal, std::uint32_t gem, bool crown) {
  Ctx c;
  auto& p = c.p;
  Ramp m = R(metal), g = R(gem);
  if (crown) {
    p.poly({{3, 8}, {7.5, 12}, {12, 4}, {16.5, 12}, {21, 8}, {20, 20}, {4, 20}}, m);
    p.poly({{4, 16}, {20, 16}, {20, 20}, {4, 20}}, m);
    for (double x : {3.0, 12.0, 21.0}) p.ellipse(x, x == 12 ? 3.5 : 7.5, 1.8, 1.8, m);
    p.ellipse(12, 12.5, 2.2, 2.4, g);
    for (double x : {7.0, 17.0}) p.ellipse(x, 18, 1.6, 1.4, R(gem == RUBY ? SAPPHIRE : RUBY));
    // Returning here keeps the circlet below from being painted over the crown.
    return c.img;
  }
  // a low circlet seen from the front: curved band, peaks, gems
  p.poly({{1.5, 16}, {4, 11}, {7, 13.5}, {9.5, 8.5}, {12, 3.5}, {14.5, 8.5}, {17, 13.5}, {20, 11}, {22.5, 16},
          {17, 18.5}, {12, 19.5}, {7, 18.5}},
         m);
  // This band reuses the end points and lower edge of the shape above; change both together.
  p.poly({{1.5, 16}, {7, 14.8}, {12, 14.2}, {17, 14.8}, {22.5, 16}, {17, 18.5}, {12, 19.5}, {7, 18.5}}, m);
  p.ellipse(12, 10.5, 2.2, 2.8, g);
  for (double x : {4.5, 19.5}) p.ellipse(x, 13.6, 1.4, 1.4, g);
  for (double x : {8.0, 16.0}) p.dot(x, 16.8, 0.8, 0.8, g.light);
  return c.img;
}

Canvas gem(std::uint32_t col, int cut) {
  Ctx c;
  auto& p = c.p;
  Ramp g = R(col);
  if (cut == 0) {  // brilliant cut
    p.poly({{6, 5}, {18, 5}, {22, 10}, {12, 21}, {2, 10}}, g);
    // The mask drops the alpha byte from the mixed colour, since R is given plain RGB everywhere
    // else.
    p.poly({{6, 5}, {18, 5}, {22, 10}, {2, 10}}, R(mix(hex(col), hex(0xFFFFFF), 0.35) & 0xFFFFFF));
    p.poly({{9, 5}, {15, 5}, {16, 10}, {8, 10}}, R(mix(hex(col), hex(0xFFFFFF), 0.6) & 0xFFFFFF));
  } else if (cut == 1) {  // crystal
    p.poly({{12, 2}, {17, 7}, {16, 19}, {12, 22}, {8, 19}, {7, 7}}, g);
    p.poly({{12, 2}, {12, 22}, {8, 19}, {7, 7}}, R(mix(hex(col), hex(0xFFFFFF), 0.3) & 0xFFFFFF));
  } else if (cut == 2) {  // round stone
    p.ellipse(12, 12.5, 9, 8.5, g);
    p.dot(9, 9, 2, 1.4, g.hi);
  } else if (cut == 3) {  // orb
    p.ellipse(12, 11, 8.5, 8.5, g);
    p.poly({{6, 18}, {18, 18}, {19.5, 22}, {4.5, 22}}, R(GOLD));
    // Written as a full Argb value instead of through hex, so that the top byte can set the alpha
    // to 0x90.
    p.dot(9, 8, 2, 1.6, 0x90FEFEFEu);  // a translucent glint
  } else {  // sun / moon
    if (cut == 4) {
      for (int i = 0; i < 8; ++i) {
        double a = i * 0.785;
        // Each ray runs from radius 6 to 11; the disc of radius 7 painted afterwards hides the
        // bases.
        p.poly({{12 + 6 * std::cos(a - 0.3), 12 + 6 * std::sin(a - 0.3)}, {12 + 11 * std::cos(a), 12 + 11 * std::sin(a)},
                {12 + 6 * std::cos(a + 0.3), 12 + 6 * std::sin(a + 0.3)}}, R(YELLOW));
      }
      p.ellipse(12, 12, 7, 7, g);
    } else {
      p.ellipse(12, 12, 9, 9, g);
      Argb keep = p.stroke;
      p.stroke = 0;
      // Erases a circle of radius 7.5 around (16, 8.5) to leave a crescent. Adding 0.5 measures
      // from pixel centres.
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          double dx = x + 0.5 - 16, dy = y + 0.5 - 8.5;
          if (dx * dx + dy * dy < 7.5 * 7.5) c.img.set(x, y, 0);
        }
      p.stroke = keep;
      // The bite removed part of the outline, so every opaque pixel with a transparent neighbour
      // becomes outline. Working in place relies on KEY_OUTLINE itself counting as opaque, because
      // later pixels test ones already changed.
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
          if (opaque(c.img, x, y) && (!opaque(c.img, x + 1, y) || !opaque(c.img, x, y - 1) || !opaque(c.img, x - 1, y) || !opaque(c.img, x, y + 1)))
            c.img.set(x, y, KEY_OUTLINE);
    }
  }
  return c.img;
}

Canvas boots(std::uint32_t col, std::uint32_t trim, bool wings) {
  Ctx c;
  auto& p = c.p;
  Ramp b = R(col), t = R(trim);
  // The far wing goes behind the boot, so it comes before the body; the near wing comes last.
  if (wings) p.poly({{4, 6}, {1, 3}, {0.5, 8}, {2, 11}, {5, 11}}, R(WHITE));
  p.poly({{4, 3}, {11, 3}, {11, 15}, {18, 16}, {21, 19}, {21, 21.5}, {4, 21.5}}, b);
  p.poly({{3.6, 3}, {11.4, 3}, {11.4, 6}, {3.6, 6}}, t);
  p.poly({{4, 19.5}, {21, 19.5}, {21, 21.5}, {4, 21.5}}, t);
  if (wings) p.poly({{8, 8}, {15, 4}, {19, 5}, {15, 8}, {17, 9}, {12, 11}}, R(WHITE));
  return c.img;
}

Canvas fan(std::uint32_t col, bool feather) {
  Ctx c;
  auto& p = c.p;
  if (feather) {
    for (int i = 0; i < 5; ++i) {
      double a = -2.5 + i * 0.42;
      p.limb({12, 19}, {12 + 10 * std::cos(a), 19 + 14 * std::sin(a)}, 0.8, 2.8, R(i % 2 ? col : WHITE));
    }
  } else {
    // The outline starts at the pivot and adds 13 rim points from -3.0 to -0.6 radians; i = 6
    // gives about (9.5, 4.4).
    std::vector<Pt> pts{{12, 20}};
    for (int i = 0; i <= 12; ++i) {
      double a = -3.0 + i * 0.2;
      pts.push_back({12 + 11 * std::cos(a), 20 + 16 * std::sin(a)});
    }
    p.poly(pts, R(col));
    for (int i = 1; i < 12; i += 2) {
      double a = -3.0 + i * 0.2;
      // Folds follow the angles of the odd rim points. The factor 0.69 is close to 11 / 16, the
      // rim's width to height, so each fold heads for its rim point, and r stops at 14.5, short of
      // the rim at 16.
      for (double r = 3; r < 15; r += 0.5) {
        int x = int(12 + r * 0.69 * std::cos(a)), y = int(20 + r * std::sin(a));
        if (c.img.get(x, y) != KEY_OUTLINE && opaque(c.img, x, y)) c.img.set(x, y, ramp(hex(col)).dark);
      }
    }
  }
  p.ellipse(12, 20, 2, 2, R(GOLD));
  return c.img;
}

Canvas bookItem(std::uint32_t col, std::uint32_t letter) {
  Ctx c;
  auto& p = c.p;
  // The pages have the cover's corners moved by one pixel right and down, so a strip shows past
  // it.
  p.poly({{4, 4}, {19, 3}, {20, 19}, {5, 21}}, R(CREAM));
  p.poly({{3, 3}, {18, 2}, {19, 18}, {4, 20}}, R(col));
  p.poly({{3, 3}, {5, 3}, {6, 20}, {4, 20}}, R(mix(hex(col), 0, 0.3) & 0xFFFFFF));
  // a big letter A on the cover
  Ramp l = R(letter);
  p.limb({12, 6}, {8.5, 15}, 0.9, 0.9, l);
  p.limb({12, 6}, {15.5, 15}, 0.9, 0.9, l);
  p.limb({10, 12}, {14, 12}, 0.7, 0.7, l);
  return c.img;
}

Canvas mask(int kind) {
  Ctx c;
  auto& p = c.p;
  if (kind == 0) {  // bandit eye mask
    p.poly({{2, 9}, {8, 7}, {12, 9}, {16, 7}, {22, 9}, {21, 15}, {15, 16}, {12, 13}, {9, 16}, {3, 15}}, R(0x6A5A88));
    p.both([&](bool) { p.ellipse(7.5, 11.5, 2.2, 1.6, R(0x101018)); });
    p.both([&](bool) { p.limb({2, 10}, {0.5, 14}, 1.2, 0.9, R(0x6A5A88)); });
    return c.img;
  }
  bool hannya = kind == 2;
  Ramp face = R(hannya ? 0xE8D8C0 : 0xF4F0E8);
  // The horn roots at (7, 5) lie just inside the face ellipse, which is painted next and covers
  // them.
  if (hannya) p.both([&](bool) { p.tube({{7, 5}, {4, 2}, {3.5, 0.5}}, 1.8, 0.6, R(GOLD)); });
  p.ellipse(12, 12.5, 8, 10, face);
  if (hannya) {
    p.both([&](bool) { p.poly({{6, 9}, {10.5, 10.5}, {9, 12.5}, {5.5, 11.5}}, R(GOLD)); });
    p.poly({{7, 15}, {17, 15}, {15, 20}, {9, 20}}, R(0xB02020));
    p.both([&](bool) { p.poly({{8, 15}, {9.5, 15}, {8.7, 18}}, R(WHITE)); });
    p.both([&](bool) { p.limb({6, 7}, {10, 8.5}, 0.6, 0.6, R(0x302020)); });
  } else {
    p.both([&](bool) { p.limb({6.5, 10}, {10, 10.5}, 0.7, 0.6, R(0x302020)); });
    p.both([&](bool) { p.limb({6.5, 7.5}, {10, 8}, 0.8, 0.5, R(0x808080)); });
    p.poly({{9, 17}, {15, 17}, {12, 21.5}}, R(0xD8D8D8));
    p.limb({10, 16}, {14, 16}, 0.5, 0.5, R(0xC04040));
    p.both([&](bool) { p.dot(7, 14, 1.4, 1, hex(0xF0A0A0)); });
  }
  return c.img;
}

}  // namespace imggen
