// Armour pictures: a garment, colours, a woven pattern and an emblem per id of the rules'
// armour range, every garment drawn in one body frame.
#include "item_kit.h"

namespace imggen {
namespace {

// Garments share one body frame: the neck at the top centre, the hem at the bottom.
enum class Garb { Tunic, Plate, Robe, Dress, Vest, Ninja };
// pattern() draws Scale for whatever is neither None nor Chain, so a new value needs its own
// branch there.
enum class Pattern { None, Chain, Scale };

// The table in armourLook() fills this by position, so the field order is part of its contract. A
// row that wants an emblem has to spell out P::None first.
struct ArmourLook {
  Garb garb;
  std::uint32_t main, trim, accent;
  Pattern pattern = Pattern::None;
  Emblem emblem = Emblem::None;
};

// Works on finished pixels instead of shapes: a pixel is a candidate only if its colour exactly
// equals the mid, light or hi step of the ramp passed in. Pixels of other colours, such as a
// differently coloured belt, stay untouched.
void pattern(Canvas& img, const Ramp& r, Pattern pat) {
  if (pat == Pattern::None) return;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      Argb c = img.get(x, y);
      // The dark step is left out because it is the colour the marks are drawn in. Each test reads
      // only the pixel it may change, so working in place is fine.
      if (c != r.mid && c != r.light && c != r.hi) continue;
      // Chain darkens one pixel in four, where x and y are both even. Scale works in bands of
      // three rows, with every second band shifted by 2: row 0 is dark except at x = 0, 4, 8 and
      // so on, row 1 stays plain, row 2 is dark only at those x, and row 3 starts again with its
      // gaps at x = 2, 6, 10.
      bool mark = pat == Pattern::Chain ? (x % 2 == 0 && y % 2 == 0)
                                        : (y % 3 == 0 && (x + (y / 3) % 2 * 2) % 4 != 0) ||
                                              (y % 3 != 0 && (x + (y / 3) % 2 * 2) % 4 == 0 && y % 3 == 2);
      if (mark) img.set(x, y, r.dark);
    }
}

// Shapes are painted back to front, so the order of calls within a case decides what covers what.
// The pattern is applied to any garment, but the emblem is read only in the Plate case.
Canvas armour(const ArmourLook& a) {
  Ctx c;
  auto& p = c.p;
  Ramp m = R(a.main), t = R(a.trim), acc = R(a.accent);
  switch (a.garb) {
    case Garb::Tunic:
    case Garb::Ninja:
      p.both([&](bool) { p.poly({{9, 3}, {4.5, 5}, {1.5, 11}, {5.5, 12.5}, {8, 9}}, m); });
      p.poly({{8, 3}, {16, 3}, {17, 11}, {18.5, 21.5}, {5.5, 21.5}, {7, 11}}, m);
      p.poly({{9.5, 3}, {14.5, 3}, {12, 7}}, R(0x2A1E2A));
      p.poly({{6.8, 11}, {17.2, 11}, {17.4, 14}, {6.6, 14}}, t);
      // The sash goes on before the accent ellipse, which therefore stays on top at the waist.
      if (a.garb == Garb::Ninja) {
        p.poly({{9, 3}, {11, 3}, {16, 11}, {14, 11}}, t);
        p.limb({14, 14}, {16, 18.5}, 1, 0.8, t);
      }
      p.ellipse(12, 12.5, 1.6, 1.6, acc);
      break;
    case Garb::Vest:
      p.poly({{9, 2}, {15, 2}, {15.5, 12}, {8.5, 12}}, R(CREAM));
      // The front edge dips to (12, 11) between the shoulders, which leaves the cream shirt
      // painted before it showing in the V.
      p.poly({{5.5, 3}, {10, 2}, {12, 11}, {14, 2}, {18.5, 3}, {19.5, 8}, {18, 21}, {6, 21}, {4.5, 8}}, m);
      p.both([&](bool) { p.poly({{4.5, 4}, {7.5, 4}, {7, 9}, {4.3, 8.5}}, t); });
      // Buttons land at y = 12.5, 15.5 and 18.5; the belt painted next covers most of the middle
      // one.
      for (int y = 12; y <= 18; y += 3) p.dot(12.5, y + 0.5, 0.8, 0.8, acc.light);
      p.poly({{5.8, 15}, {18.2, 15}, {18.1, 17.5}, {5.9, 17.5}}, t);
      break;
    case Garb::Plate:
      p.poly({{7.5, 16}, {16.5, 16}, {18, 22}, {6, 22}}, t);
      p.poly({{7.5, 18.5}, {16.5, 18.5}, {16.8, 19.6}, {7.2, 19.6}}, t);
      p.poly({{7, 3}, {10, 4.5}, {14, 4.5}, {17, 3}, {18.5, 6.5}, {17.5, 13.5}, {15, 17}, {9, 17}, {6.5, 13.5}, {5.5, 6.5}}, m);
      p.ellipse(12, 3.6, 3, 1.8, R(0x2A1E2A));
      p.both([&](bool) { p.ellipse(5, 6.5, 4, 3.4, t); });
      // A highlight column left of the centre line. Outline pixels are skipped so that the streak
      // does not cut through them.
      for (int y = 7; y <= 14; ++y)
        if (c.img.get(11, y) != KEY_OUTLINE) c.img.set(11, y, m.hi);
      if (a.emblem != Emblem::None) emblem(p, a.emblem, acc, 10.5, m);
      break;
    case Garb::Robe:
      p.poly({{8.5, 2.5}, {15.5, 2.5}, {17, 9}, {20, 22.5}, {4, 22.5}, {7, 9}}, m);
      // The sleeves follow the body here, unlike the tunic's, so they lie over its sides, and the
      // cuffs then cover the sleeve ends.
      p.both([&](bool) { p.poly({{9, 2.5}, {4.5, 5}, {1, 14.5}, {6, 15}, {8, 9}}, m); });
      p.both([&](bool) { p.poly({{1, 13}, {6.4, 13.4}, {6, 15.5}, {1, 15.5}}, t); });
      p.poly({{9, 2.5}, {15, 2.5}, {13.5, 8}, {12, 10}, {10.5, 8}}, t);
      p.poly({{10.5, 2.5}, {13.5, 2.5}, {12, 6}}, R(0x2A1E2A));
      p.poly({{7.3, 11}, {16.7, 11}, {16.9, 13}, {7.1, 13}}, t);
      p.poly({{4.4, 21}, {19.6, 21}, {20, 22.5}, {4, 22.5}}, t);
      p.ellipse(12, 12, 1.6, 1.6, acc);
      break;
    case Garb::Dress:
      p.poly({{8.8, 10}, {15.2, 10}, {20.5, 21.5}, {3.5, 21.5}}, m);
      p.poly({{4, 19.5}, {20, 19.5}, {20.8, 22}, {3.2, 22}}, t);
      p.poly({{9, 3.5}, {15, 3.5}, {15.2, 11}, {8.8, 11}}, m);
      p.both([&](bool) { p.ellipse(7.8, 5, 2.6, 2.4, m); });
      p.poly({{10.2, 3.5}, {13.8, 3.5}, {12, 5.6}}, R(0xF4C8A8));
      // Hides the seam where the bodice, ending at y = 11, overlaps the skirt, starting at y = 10.
      p.poly({{8.6, 10}, {15.4, 10}, {15.4, 12}, {8.6, 12}}, t);
      p.ellipse(12, 11, 2, 1.6, acc);
      for (int x = 5; x <= 19; x += 3) p.dot(x + 0.5, 20.6, 0.8, 0.7, t.hi);
      break;
  }
  // Has to come last, since it recolours whatever main-coloured pixels are still visible.
  pattern(c.img, m, a.pattern);
  return c.img;
}

// Ids outside 301 to 332 fall through to the plain grey tunic, so the lookup has no failure result
// to check.
ArmourLook armourLook(int id) {
  using G = Garb;
  using P = Pattern;
  using E = Emblem;
  switch (id) {
    case 301: return {G::Tunic, 0x8A7048, 0x5A3A24, 0xC0A060};
    case 302: return {G::Tunic, 0xE8E0F4, 0xB090D0, 0xF0C0E0};
    case 303: return {G::Vest, LEATHER, 0x5A3420, GOLD};
    case 304: return {G::Tunic, 0x6A9A70, 0x6A4A28, BRONZE, P::Scale};
    case 305: return {G::Tunic, 0xA0A8B8, 0x5A3A24, IRON, P::Chain};
    case 306: return {G::Plate, IRON, 0x5C6474, STEEL};
    case 307: return {G::Plate, 0xB0C4DC, 0x7A8CA8, SKY};
    case 308: return {G::Tunic, 0xD04A30, 0x302830, GOLD};
    case 309: return {G::Tunic, 0x58A858, 0x3A5A30, GOLD, P::Chain};
    case 310: return {G::Plate, BRONZE, 0x8A5020, GOLD};
    case 311: return {G::Plate, STEEL, 0x6C7484, SILVER};
    case 312: return {G::Robe, 0x48B8A8, 0xE8E0B8, EMERALD};
    case 313: return {G::Plate, 0x6A9A90, 0xB89850, TEAL, P::None, E::Gem};
    case 314: return {G::Plate, SILVER, 0x3058B8, GOLD, P::None, E::Cross};
    case 315: return {G::Plate, 0xD03030, 0x8A1A1A, GOLD};
    case 316: return {G::Dress, PINK, 0xFFD0E8, RUBY};
    case 317: return {G::Plate, 0x4878D8, 0x28408A, SILVER};
    case 318: return {G::Ninja, 0x34386A, 0xA02828, SILVER};
    case 319: return {G::Tunic, 0xB83028, GOLD, GOLD, P::Scale};
    case 320: return {G::Plate, 0x5A5E6A, 0x3A3C48, IRON, P::None, E::Boss};
    case 321: return {G::Tunic, GOLD, 0x8A5A20, RUBY, P::Chain};
    case 322: return {G::Plate, WHITE, GOLD, GOLD, P::None, E::Cross};
    case 323: return {G::Plate, 0x34303C, 0x8A1A24, RUBY, P::None, E::Chevron};
    case 324: return {G::Plate, AMETHYST, 0x503080, 0xF060D0, P::None, E::Star};
    case 325: return {G::Tunic, 0x3A50B0, GOLD, RUBY, P::Scale};
    case 326: return {G::Plate, 0xC89040, 0x6A4A2A, RUBY, P::None, E::Boss};
    case 327: return {G::Tunic, 0x5A3A78, 0x2A1E3A, 0xC040C0, P::Chain};
    case 328: return {G::Plate, 0xC83820, GOLD, GOLD, P::None, E::Star};
    case 329: return {G::Plate, 0xE0E4F0, 0x5A8AD8, GOLD, P::None, E::Eye};
    case 330: return {G::Plate, GOLD, 0x4A70D0, SKY, P::None, E::Chevron};
    case 331: return {G::Plate, 0x3A2A4A, 0x1E1A28, 0x60E080, P::None, E::Skull};
    case 332: return {G::Dress, 0xFFE0F0, GOLD, 0xFF4890};
  }
  return {G::Tunic, GREY, GREY, GREY};
}

}  // namespace

Canvas paintArmour(int id) { return armour(armourLook(id)); }

}  // namespace imggen
