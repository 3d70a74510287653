// Item pictures. Weapons come from weapons.cpp; shields, armour and
// accessories are built from shaded primitives, one small recipe per family,
// with colours per item.
#include "items.h"

#include <array>
#include <functional>

#include "paint.h"
#include "model/Constants.h"
#include "rules/Items.h"

namespace imggen {
namespace {

// Shared colours.
constexpr std::uint32_t STEEL = 0x9CA8BA, IRON = 0x7C8494, GOLD = 0xE8B838, BRONZE = 0xC8803C,
                        WOOD = 0xA06A3A, DARKWOOD = 0x6A4428, LEATHER = 0x8A5030, RED = 0xD83A30,
                        RUBY = 0xE02848, SAPPHIRE = 0x3870E8, EMERALD = 0x30B860, AMETHYST = 0x9A48D8,
                        TEAL = 0x38B8B0, SILVER = 0xC8D0DC, BONE = 0xE6DCC0, BLACK = 0x3C3650,
                        PINK = 0xF088B8, WHITE = 0xF0F0F8, ORANGE = 0xF08830, SKY = 0x90D0F0,
                        NAVY = 0x2C3C78, PURPLE = 0x7040A8, GREEN = 0x4C9A48, BROWN = 0x7A5030,
                        YELLOW = 0xF0D848, CREAM = 0xF4E8C8, GREY = 0x8A8A96;

Ramp R(std::uint32_t c) { return ramp(hex(c)); }

struct Ctx {
  Canvas img{24, 24};
  Painter p{img};
  Ctx() { p.stroke = KEY_OUTLINE; }
};

WeaponLook W(WeaponKind k, std::uint32_t blade, std::uint32_t guard, std::uint32_t grip, std::uint32_t gem) {
  WeaponLook w;
  w.kind = k;
  w.blade = hex(blade), w.guard = hex(guard), w.grip = hex(grip), w.gem = hex(gem);
  return w;
}

WeaponLook weapon(int id) {
  using K = WeaponKind;
  WeaponLook w;
  switch (id) {
    case 101: w = W(K::Sword, 0xC89858, WOOD, 0xD04040, 0xD04040), w.tip = 15, w.width = 1.6, w.taper = 3, w.guard_half = 4; break;
    case 102: w = W(K::Sword, 0x9A8A7A, IRON, LEATHER, IRON), w.tip = 18, w.rust = true; break;
    case 103: w = W(K::Sword, STEEL, BRONZE, DARKWOOD, BRONZE), w.guard_at = -7, w.shift = 6, w.tip = 10, w.width = 1.6, w.taper = 6, w.guard_half = 3; break;
    case 104: w = W(K::Sword, STEEL, IRON, LEATHER, IRON), w.tip = 21, w.guard_at = -10; break;
    case 105: w = W(K::Khopesh, BRONZE, GOLD, DARKWOOD, GOLD); break;
    case 106: w = W(K::Rapier, SILVER, GOLD, 0x503040, GOLD), w.width = 1, w.tip = 21, w.taper = 6, w.guard_half = 3, w.guard_at = -10; break;
    case 107: w = W(K::Axe, IRON, 0x5C6474, WOOD, IRON), w.width = 1.35; break;
    case 108: w = W(K::Spear, IRON, BRONZE, WOOD, BRONZE); break;
    case 109: w = W(K::Sword, 0x78D8C0, SILVER, 0x306050, EMERALD), w.curve = 4, w.width = 1.6, w.taper = 6, w.curved_guard = true; break;
    case 110: w = W(K::Sword, SILVER, GOLD, 0x3050A0, RUBY), w.gem_on_guard = true, w.guard_half = 6, w.curved_guard = true, w.tip = 21; break;
    case 111: w = W(K::Trident, 0x60A8D0, GOLD, 0x4A6A80, GOLD); break;
    case 112: w = W(K::Halberd, STEEL, IRON, DARKWOOD, IRON); break;
    case 113: w = W(K::Cleaver, STEEL, IRON, DARKWOOD, IRON); break;
    case 114: w = W(K::Flamberge, SILVER, GOLD, 0x802020, GOLD), w.width = 1.6, w.tip = 21; break;
    case 115: w = W(K::Serrated, STEEL, BLACK, LEATHER, BLACK), w.width = 1.5; break;
    case 116: w = W(K::Lance, SILVER, GOLD, 0x404A70, 0x3A5AB0); break;
    case 117: w = W(K::Sword, 0x70A898, 0xB89850, 0x5A4A38, TEAL), w.width = 2.4, w.tip = 19, w.taper = 3, w.gem_on_guard = true; break;
    case 118: w = W(K::Axe, GOLD, 0xB08020, 0x8A3020, GOLD), w.width = 1.5; break;
    case 119: w = W(K::Spear, 0xF07020, GOLD, 0x802818, GOLD); break;
    case 120: w = W(K::Sword, STEEL, BRONZE, 0x7A2A2A, BRONZE), w.guard_at = -7, w.shift = 4, w.tip = 13, w.width = 2.2, w.taper = 4; break;
    case 121: w = W(K::Chainsaw, STEEL, 0xE8C020, 0x303038, 0x505058); break;
    case 122: w = W(K::TwinAxe, 0xA8D8F8, SILVER, 0x406080, SILVER), w.width = 1.15; break;
    case 123: w = W(K::Saw, 0xA82030, BLACK, 0x402028, 0xE8D8D8); break;
    case 124: w = W(K::Twin, SILVER, GOLD, 0x402850, GOLD); break;
    case 125: w = W(K::Sword, 0x88C060, 0x8A6A3A, 0x4A3020, EMERALD), w.width = 2.2, w.gem_on_guard = true, w.curved_guard = true; break;
    case 126: w = W(K::Branched, 0xC8C0A0, GOLD, 0x5A3A20, GOLD), w.width = 1.2, w.tip = 21, w.taper = 3; break;
    case 127: w = W(K::Sword, 0x8890A8, 0x505868, 0x403040, RUBY), w.width = 3.4, w.taper = 3, w.guard_half = 6.5; break;
    case 128: w = W(K::Sword, 0xD8E0F0, GOLD, 0x3A60C0, SAPPHIRE), w.width = 1.8, w.tip = 21, w.curved_guard = true, w.gem_on_guard = true; break;
    case 129: w = W(K::TwinAxe, 0x7A8290, 0x505060, DARKWOOD, IRON), w.width = 1.5; break;
    case 130: w = W(K::Sword, 0xB8E0FF, GOLD, 0x2A4AA0, SAPPHIRE), w.tip = 21, w.curved_guard = true, w.guard_half = 7, w.gem_on_guard = true; break;
    case 131: w = W(K::Sickle, 0xB070E0, 0x802040, 0x302030, 0x802040); break;
    case 132: w = W(K::Sword, 0xFFD0E8, GOLD, 0xE060A0, 0xFF4890), w.tip = 21, w.curved_guard = true, w.guard_half = 7, w.gem_on_guard = true; break;
  }
  return w;
}

// ---- other items ----

Canvas potion() {
  Ctx c;
  auto& p = c.p;
  p.ellipse(12, 15.5, 7.5, 7, R(0xB8D8F0));
  p.ellipse(12, 16.5, 6, 5.5, R(0xE02838));
  p.poly({{9.5, 4}, {14.5, 4}, {14.5, 10}, {9.5, 10}}, R(0xB8D8F0));
  p.poly({{9, 1}, {15, 1}, {15, 5}, {9, 5}}, R(0xA06A3A));
  p.dot(9.5, 13.5, 1.2, 1.8, hex(0xFFFFFF));
  return c.img;
}

Canvas key() {
  Ctx c;
  auto& p = c.p;
  p.limb({9, 10}, {20, 21}, 1.6, 1.6, R(GOLD));
  p.poly({{15.5, 19.5}, {17.5, 17.5}, {20.5, 20.5}, {18.5, 22.5}}, R(GOLD));
  p.poly({{12.5, 16.5}, {14.5, 14.5}, {16.5, 16.5}, {14.5, 18.5}}, R(GOLD));
  p.ellipse(7.5, 7.5, 6, 6, R(GOLD));
  p.dot(7, 7, 1.7, 1.7, KEY_OUTLINE);
  return c.img;
}

// Shields: the outline shape, then a recessed face, then an emblem.
enum class ShieldShape { Heater, Round, SmallRound, Tower, PotLid };
enum class Emblem { None, Boss, Cross, Star, Skull, Eye, Chevron, Hex, Mirror, Heart, Quarters, Studs, Gem, Horns };

struct ShieldLook {
  ShieldShape shape;
  std::uint32_t rim, face, accent;
  Emblem emblem;
  Emblem extra = Emblem::None;
};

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
          double t = k / 8.0;
          int x = int(x0 + (x1 - x0) * t), y = int(y0 + (y1 - y0) * t);
          if (opaque(p.img, x, y) && p.img.get(x, y) != KEY_OUTLINE) p.img.set(x, y, a.dark);
        }
      break;
    case Emblem::Mirror:
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          Argb c = p.img.get(x, y);
          if (c != face.mid && c != face.light && c != face.dark) continue;
          int d = (x + y) % 9;
          if (d == 0 || d == 1) p.img.set(x, y, hex(0xFFFFFF));
          else if (d == 2) p.img.set(x, y, face.hi);
        }
      break;
    case Emblem::Heart:
      p.ellipse(10, cy - 1.5, 3, 3, a);
      p.ellipse(14, cy - 1.5, 3, 3, a);
      p.poly({{7.2, cy - 0.5}, {16.8, cy - 0.5}, {12, cy + 5.5}}, a);
      p.stroke = 0;
      p.ellipse(10, cy - 1.5, 2, 2, a);
      p.ellipse(14, cy - 1.5, 2, 2, a);
      p.poly({{8.2, cy - 1}, {15.8, cy - 1}, {12, cy + 4.4}}, a);
      p.stroke = KEY_OUTLINE;
      p.dot(9.5, cy - 2.5, 0.8, 0.8, hex(0xFFFFFF));
      break;
    case Emblem::Quarters:
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          Argb c = p.img.get(x, y);
          if (c != face.mid && c != face.light && c != face.dark) continue;
          if ((x < 12) != (y < int(cy))) p.img.set(x, y, c == face.light ? a.light : c == face.dark ? a.dark : a.mid);
        }
      break;
    case Emblem::Studs:
      for (double ang = 0.4; ang < 6.28; ang += 1.5708)
        p.dot(12 + 7.5 * std::cos(ang), cy + 7.5 * std::sin(ang), 1, 1, a.light);
      p.ellipse(12, cy, 2.5, 2.5, a);
      break;
    case Emblem::Horns:
      p.both([&](bool) {
        p.tube({{5, 4}, {3, 2}, {2.5, 0.5}}, 1.6, 0.5, a);
      });
      break;
  }
}

Canvas shield(const ShieldLook& s) {
  Ctx c;
  auto& p = c.p;
  Ramp rim = R(s.rim), face = R(s.face), acc = R(s.accent);
  double cy = 11;
  if (s.extra == Emblem::Horns) emblem(p, Emblem::Horns, acc, cy, face);
  switch (s.shape) {
    case ShieldShape::Heater:
      p.poly({{2, 2}, {22, 2}, {22, 10}, {19, 17}, {12, 22.5}, {5, 17}, {2, 10}}, rim);
      p.poly({{4, 4}, {20, 4}, {20, 10}, {17.3, 15.8}, {12, 19.9}, {6.7, 15.8}, {4, 10}}, face);
      cy = 10.5;
      break;
    case ShieldShape::Tower:
      p.poly({{3, 2.5}, {12, 1}, {21, 2.5}, {21, 19}, {12, 22.5}, {3, 19}}, rim);
      p.poly({{5, 4.5}, {12, 3.2}, {19, 4.5}, {19, 18}, {12, 20.5}, {5, 18}}, face);
      break;
    case ShieldShape::Round:
      p.ellipse(12, 12, 10.5, 10.5, rim);
      p.ellipse(12, 12, 8.5, 8.5, face);
      cy = 12;
      break;
    case ShieldShape::SmallRound:
      p.ellipse(12, 12, 9, 9, rim);
      p.ellipse(12, 12, 6.8, 6.8, face);
      cy = 12;
      break;
    case ShieldShape::PotLid:
      p.ellipse(12, 14.5, 10.5, 7, rim);
      p.ellipse(12, 14, 8.5, 5.2, face);
      p.limb({12, 11}, {12, 8.5}, 1.2, 1.2, rim);
      p.ellipse(12, 7.5, 3.2, 2.2, acc);
      return c.img;
  }
  emblem(p, s.emblem, acc, cy, face);
  if (s.extra != Emblem::None && s.extra != Emblem::Horns) emblem(p, s.extra, acc, cy, face);
  return c.img;
}

ShieldLook shieldLook(int id) {
  using S = ShieldShape;
  using E = Emblem;
  switch (id) {
    case 201: return {S::PotLid, 0x9098A4, 0xB0B8C4, 0x5A5A64, E::None};
    case 202: return {S::Round, 0x6A4020, LEATHER, 0xC8A060, E::Studs};
    case 203: return {S::Round, DARKWOOD, 0x3A3040, 0xC0A040, E::Skull};
    case 204: return {S::Heater, 0x6A7048, 0x7C8A4A, 0xE0C050, E::Chevron};
    case 205: return {S::Heater, 0x6C7484, STEEL, 0xD0D8E4, E::Boss};
    case 206: return {S::Heater, GOLD, 0x3058B8, GOLD, E::Cross};
    case 207: return {S::Heater, 0xB0A080, BONE, 0x903828, E::Chevron};
    case 208: return {S::Heater, GOLD, 0xC82828, GOLD, E::Boss};
    case 209: return {S::SmallRound, IRON, STEEL, SILVER, E::Boss};
    case 210: return {S::Heater, 0x302840, 0x4A3A68, 0x9A78E0, E::Mirror, E::Gem};
    case 211: return {S::Heater, GOLD, 0xF0F0FF, 0xF8D048, E::Star};
    case 212: return {S::Heater, 0x28242E, 0x3A3440, 0xC02830, E::Chevron};
    case 213: return {S::SmallRound, 0x2A8A88, ORANGE, TEAL, E::Quarters, E::Boss};
    case 214: return {S::Tower, 0x5C6474, IRON, SILVER, E::Studs};
    case 215: return {S::Heater, SILVER, 0x8CC8F0, GOLD, E::Mirror};
    case 216: return {S::Round, 0x3A6A30, 0x5A9A48, 0x88B860, E::Hex};
    case 217: return {S::Round, GOLD, 0xE8C860, 0x40A060, E::Eye};
    case 218: return {S::Round, 0x8A5020, BRONZE, GOLD, E::Boss};
    case 219: return {S::Heater, 0x4A4050, 0x786880, 0x90A0C0, E::Skull};
    case 220: return {S::Heater, 0xC0A0F0, PURPLE, 0xF060D0, E::Star};
    case 221: return {S::Heater, 0xD8E0EC, 0xB8C4D4, SAPPHIRE, E::Gem};
    case 222: return {S::Tower, 0x5A2A1A, 0x8A3A24, BONE, E::Skull};
    case 223: return {S::Heater, 0x20141C, 0x701828, 0xE8C040, E::Eye, E::Horns};
    case 224: return {S::Heater, GOLD, 0xFFD8EC, 0xFF4890, E::Heart};
  }
  return {S::Heater, GREY, GREY, GREY, E::None};
}

// Armour: body shapes share one frame (neck at the top centre, hem at the bottom).
enum class Garb { Tunic, Plate, Robe, Dress, Vest, Ninja };
enum class Pattern { None, Chain, Scale };

struct ArmourLook {
  Garb garb;
  std::uint32_t main, trim, accent;
  Pattern pattern = Pattern::None;
  Emblem emblem = Emblem::None;
};

void pattern(Canvas& img, const Ramp& r, Pattern pat) {
  if (pat == Pattern::None) return;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      Argb c = img.get(x, y);
      if (c != r.mid && c != r.light && c != r.hi) continue;
      bool mark = pat == Pattern::Chain ? (x % 2 == 0 && y % 2 == 0)
                                        : (y % 3 == 0 && (x + (y / 3) % 2 * 2) % 4 != 0) ||
                                              (y % 3 != 0 && (x + (y / 3) % 2 * 2) % 4 == 0 && y % 3 == 2);
      if (mark) img.set(x, y, r.dark);
    }
}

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
      if (a.garb == Garb::Ninja) {
        p.poly({{9, 3}, {11, 3}, {16, 11}, {14, 11}}, t);
        p.limb({14, 14}, {16, 18.5}, 1, 0.8, t);
      }
      p.ellipse(12, 12.5, 1.6, 1.6, acc);
      break;
    case Garb::Vest:
      p.poly({{9, 2}, {15, 2}, {15.5, 12}, {8.5, 12}}, R(CREAM));
      p.poly({{5.5, 3}, {10, 2}, {12, 11}, {14, 2}, {18.5, 3}, {19.5, 8}, {18, 21}, {6, 21}, {4.5, 8}}, m);
      p.both([&](bool) { p.poly({{4.5, 4}, {7.5, 4}, {7, 9}, {4.3, 8.5}}, t); });
      for (int y = 12; y <= 18; y += 3) p.dot(12.5, y + 0.5, 0.8, 0.8, acc.light);
      p.poly({{5.8, 15}, {18.2, 15}, {18.1, 17.5}, {5.9, 17.5}}, t);
      break;
    case Garb::Plate:
      p.poly({{7.5, 16}, {16.5, 16}, {18, 22}, {6, 22}}, t);
      p.poly({{7.5, 18.5}, {16.5, 18.5}, {16.8, 19.6}, {7.2, 19.6}}, t);
      p.poly({{7, 3}, {10, 4.5}, {14, 4.5}, {17, 3}, {18.5, 6.5}, {17.5, 13.5}, {15, 17}, {9, 17}, {6.5, 13.5}, {5.5, 6.5}}, m);
      p.ellipse(12, 3.6, 3, 1.8, R(0x2A1E2A));
      p.both([&](bool) { p.ellipse(5, 6.5, 4, 3.4, t); });
      for (int y = 7; y <= 14; ++y)
        if (c.img.get(11, y) != KEY_OUTLINE) c.img.set(11, y, m.hi);
      if (a.emblem != Emblem::None) emblem(p, a.emblem, acc, 10.5, m);
      break;
    case Garb::Robe:
      p.poly({{8.5, 2.5}, {15.5, 2.5}, {17, 9}, {20, 22.5}, {4, 22.5}, {7, 9}}, m);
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
      p.poly({{8.6, 10}, {15.4, 10}, {15.4, 12}, {8.6, 12}}, t);
      p.ellipse(12, 11, 2, 1.6, acc);
      for (int x = 5; x <= 19; x += 3) p.dot(x + 0.5, 20.6, 0.8, 0.7, t.hi);
      break;
  }
  pattern(c.img, m, a.pattern);
  return c.img;
}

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

// ---- accessories ----

Canvas ringItem(std::uint32_t band, std::uint32_t gem, bool big = false) {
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
    return c.img;
  }
  // a low circlet seen from the front: curved band, peaks, gems
  p.poly({{1.5, 16}, {4, 11}, {7, 13.5}, {9.5, 8.5}, {12, 3.5}, {14.5, 8.5}, {17, 13.5}, {20, 11}, {22.5, 16},
          {17, 18.5}, {12, 19.5}, {7, 18.5}},
         m);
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
    p.dot(9, 8, 2, 1.6, 0x90FEFEFEu);  // a translucent glint
  } else {  // sun / moon
    if (cut == 4) {
      for (int i = 0; i < 8; ++i) {
        double a = i * 0.785;
        p.poly({{12 + 6 * std::cos(a - 0.3), 12 + 6 * std::sin(a - 0.3)}, {12 + 11 * std::cos(a), 12 + 11 * std::sin(a)},
                {12 + 6 * std::cos(a + 0.3), 12 + 6 * std::sin(a + 0.3)}}, R(YELLOW));
      }
      p.ellipse(12, 12, 7, 7, g);
    } else {
      p.ellipse(12, 12, 9, 9, g);
      Argb keep = p.stroke;
      p.stroke = 0;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
          double dx = x + 0.5 - 16, dy = y + 0.5 - 8.5;
          if (dx * dx + dy * dy < 7.5 * 7.5) c.img.set(x, y, 0);
        }
      p.stroke = keep;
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
    std::vector<Pt> pts{{12, 20}};
    for (int i = 0; i <= 12; ++i) {
      double a = -3.0 + i * 0.2;
      pts.push_back({12 + 11 * std::cos(a), 20 + 16 * std::sin(a)});
    }
    p.poly(pts, R(col));
    for (int i = 1; i < 12; i += 2) {
      double a = -3.0 + i * 0.2;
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

Canvas accessory(int id) {
  Ctx c;
  auto& p = c.p;
  switch (id) {
    case 1001: return ringItem(SILVER, SKY);
    case 1007: return ringItem(GOLD, GOLD);
    case 1016: return ringItem(SILVER, 0x80F0A0);
    case 1041: return ringItem(GOLD, RUBY, true);
    case 1049: return ringItem(GOLD, 0xF04870);
    case 1050: return ringItem(SILVER, SAPPHIRE);
    case 1051: return ringItem(SILVER, 0x60E8E0);
    case 1052: return ringItem(GOLD, EMERALD);
    case 1053: return ringItem(GOLD, ORANGE);
    case 1067: return ringItem(0x7A9A80, 0x58C8B0, true);
    case 1009: return pendant(GOLD, RUBY, 0);
    case 1010: return pendant(GOLD, ORANGE, 1);
    case 1011: return pendant(SILVER, SAPPHIRE, 1);
    case 1032: return pendant(SILVER, YELLOW, 2);
    case 1045: return pendant(GOLD, PINK, 3);
    case 1030: return pendant(0xA07890, 0xD8D0C0, 4);
    case 1061: return pendant(GOLD, EMERALD, 1);
    case 1027: return earrings(GOLD, RUBY);
    case 1028: return earrings(SILVER, SAPPHIRE);
    case 1029: return earrings(GOLD, ORANGE);
    case 1037: return tiara(SILVER, SAPPHIRE, false);
    case 1056: return tiara(GOLD, RUBY, false);
    case 1072: return tiara(0xD8E8FF, 0xC070F0, false);
    case 1066: return tiara(GOLD, RUBY, true);
    case 1019: return gem(0x50E8F0, 1);
    case 1060: return gem(0xD050F0, 0);
    case 1078: return gem(0x70F0FF, 0);
    case 1076: return gem(ORANGE, 4);
    case 1077: return gem(0xE8E8C8, 5);
    case 1069: return gem(0x302848, 3);
    case 1013: return boots(0xC87838, 0x6A4020, false);
    case 1058: return boots(0x7C8494, 0x4C5464, false);
    case 1064: return boots(0xE8E0F0, GOLD, true);
    case 1040: return fan(0xE83858, false);
    case 1043: return fan(0x60C8E0, true);
    case 1024: return bookItem(0xC83030, GOLD);
    case 1025: return bookItem(0x3060C0, SILVER);
    case 1057: return mask(0);
    case 1070: return mask(1);
    case 1071: return mask(2);
    case 1002:  // tortoise shell
      p.ellipse(12, 13, 10, 8, R(0x5A8A3A));
      for (auto [x, y] : std::vector<Pt>{{12, 9}, {7, 14}, {17, 14}, {12, 16.5}, {6.5, 9.5}, {17.5, 9.5}})
        p.ellipse(x, y, 2.6, 2, R(0xA8C060));
      break;
    case 1003:  // four-leaf clover
      p.limb({12, 13}, {15, 22}, 0.8, 0.8, R(0x3A8A30));
      for (auto [x, y] : std::vector<Pt>{{8, 8}, {16, 8}, {8, 16}, {16, 16}}) {
        p.ellipse(x, y, 4.2, 4.2, R(0x50C048));
      }
      p.dot(12, 12, 1.2, 1.2, hex(0x3A8A30));
      break;
    case 1004:  // hourglass
      p.poly({{5, 3}, {19, 3}, {19, 5}, {5, 5}}, R(GOLD));
      p.poly({{5, 19}, {19, 19}, {19, 21}, {5, 21}}, R(GOLD));
      p.poly({{6.5, 5}, {17.5, 5}, {12.8, 12}, {17.5, 19}, {6.5, 19}, {11.2, 12}}, R(0xB8D8F0));
      p.poly({{8.5, 7}, {15.5, 7}, {12, 11}}, R(0x9070E0));
      p.poly({{12, 15}, {16, 18.5}, {8, 18.5}}, R(0x9070E0));
      p.both([&](bool) { p.limb({5.5, 5}, {5.5, 19}, 1.3, 1.3, R(GOLD)); });
      p.dot(12, 1.5, 1, 1, hex(0xFFF080));
      break;
    case 1005:  // ribbon
      p.both([&](bool) { p.poly({{12, 11}, {3, 5}, {2, 15}}, R(0xF05090)); });
      p.both([&](bool) { p.poly({{11, 12}, {7, 21}, {10, 20}, {12, 22}}, R(0xF05090)); });
      p.ellipse(12, 11, 2.6, 2.6, R(0xF870B0));
      break;
    case 1006:  // wrapped candy
      p.both([&](bool) { p.poly({{7, 12}, {1.5, 7}, {2.5, 12}, {1.5, 17}}, R(0xF0D040)); });
      p.ellipse(12, 12, 6.5, 5.5, R(0xF04868));
      for (int x = 7; x <= 17; x += 3)
        for (int y = 7; y <= 17; ++y)
          if (opaque(c.img, x + (y - 7) / 3, y) && c.img.get(x + (y - 7) / 3, y) != KEY_OUTLINE)
            c.img.set(x + (y - 7) / 3, y, hex(0xFFF0F0));
      break;
    case 1008:  // ocarina
      p.ellipse(12, 13, 9, 6.5, R(0x5AA8D8));
      p.limb({18, 10}, {21.5, 7}, 1.8, 1.5, R(0x5AA8D8));
      for (auto [x, y] : std::vector<Pt>{{8, 11}, {11, 10}, {14, 11}, {10, 15}, {13.5, 15}})
        p.dot(x, y, 0.9, 0.9, hex(0x203048));
      break;
    case 1012:  // love letter
      p.poly({{2, 6}, {22, 6}, {22, 19}, {2, 19}}, R(CREAM));
      p.poly({{2, 6}, {22, 6}, {12, 14}}, R(0xE8DCC0));
      p.ellipse(10.5, 13, 2, 2, R(0xE02848));
      p.ellipse(13.5, 13, 2, 2, R(0xE02848));
      p.poly({{8.6, 13.5}, {15.4, 13.5}, {12, 17.5}}, R(0xE02848));
      break;
    case 1014:  // beast fang
      p.tube({{8, 3}, {9, 10}, {12, 16}, {17, 21}}, 3.8, 0.6, R(BONE));
      p.limb({6, 3}, {11, 3}, 1.3, 1.3, R(0x8A5030));
      break;
    case 1015:  // laurel wreath
      for (int i = 0; i < 9; ++i) {
        double a = 2.4 + i * 0.55;
        p.both([&](bool) {
          p.ellipse(12 + 8.5 * std::cos(a), 12.5 + 8.5 * std::sin(a), 2.4, 1.6, R(i % 2 ? 0x58B040 : 0x78C858));
        });
      }
      p.ellipse(12, 20.5, 2, 1.6, R(GOLD));
      break;
    case 1017:  // bell
      p.ring(12, 3.5, 2.3, 2.3, 1.2, R(GOLD));
      p.poly({{9, 6}, {15, 6}, {17, 15}, {20, 18}, {4, 18}, {7, 15}}, R(GOLD));
      p.ellipse(12, 19.5, 2.2, 2, R(0xC08020));
      break;
    case 1018:  // power bracelet
      p.ring(12, 12, 10, 7, 3.4, R(0xE0A040));
      for (double x : {5.5, 12.0, 18.5}) p.ellipse(x, x == 12 ? 17.3 : 15.2, 1.9, 1.7, R(RUBY));
      break;
    case 1020:  // speed brooch: a winged oval
      p.both([&](bool) { p.poly({{9, 10}, {1.5, 6}, {3, 11}, {1.5, 13}, {4, 15}, {9, 14}}, R(WHITE)); });
      p.ellipse(12, 12, 5, 6, R(SILVER));
      p.ellipse(12, 12, 3, 4, R(0x40D8E0));
      break;
    case 1021:  // lady's glove: long cuff, four fingers and a thumb
      for (int i = 0; i < 4; ++i) p.limb({9.5 + i * 2.6, 10}, {8.5 + i * 2.9, 3.5 + std::abs(i - 1.5)}, 1.6, 1.5, R(WHITE));
      p.limb({8, 13}, {4, 9}, 1.6, 1.5, R(WHITE));
      p.poly({{8, 9}, {17.5, 9}, {17, 16}, {9, 16}}, R(WHITE));
      p.poly({{8.5, 15}, {17.5, 15}, {19, 22.5}, {7, 22.5}}, R(0xF0A0C8));
      p.dot(13, 18.5, 1.2, 1.2, hex(0xFFFFFF));
      break;
    case 1022:  // bandana
      p.poly({{2, 8}, {22, 8}, {20, 13}, {12, 21}, {4, 13}}, R(0x3880D8));
      for (auto [x, y] : std::vector<Pt>{{8, 11}, {16, 11}, {12, 15}, {12, 10}}) p.dot(x, y, 1, 1, hex(0xF0F0FF));
      p.limb({20, 9}, {23, 14}, 1.3, 0.8, R(0x3880D8));
      break;
    case 1023:  // rose corsage
      p.both([&](bool) { p.ellipse(7, 17, 4, 2, R(0x48A040)); });
      p.ellipse(12, 11, 7, 6.5, R(0xE02848));
      p.ring(12, 11, 4.5, 4, 1.5, R(0xF05068));
      p.ellipse(12, 10.5, 2, 2, R(0xB81838));
      break;
    case 1026:  // cat ears on a headband
      p.ring(12, 16, 10, 7, 2.4, R(0xC03050));
      for (int y = 16; y < 24; ++y)
        for (int x = 0; x < 24; ++x) c.img.set(x, y, 0);
      p.both([&](bool) { p.poly({{3.5, 14}, {5, 3}, {11, 10}}, R(0xE89848)); });
      p.both([&](bool) { p.poly({{5.5, 11}, {6, 6.5}, {9, 10}}, R(0xF0A0B8)); });
      break;
    case 1054:  // bunny ears
      p.ring(12, 19, 10, 5, 2, R(0xF0F0F8));
      for (int y = 19; y < 24; ++y)
        for (int x = 0; x < 24; ++x) c.img.set(x, y, 0);
      p.both([&](bool) { p.ellipse(8, 8, 2.8, 8, R(0xF4F4FC)); });
      p.both([&](bool) { p.dot(8, 8.5, 1.2, 5.5, hex(0xF8B0C8)); });
      break;
    case 1031:  // angel wing: a wing outline with rows of feathers
      p.poly({{2, 16}, {4, 8}, {9, 4}, {16, 2}, {22, 2}, {20, 5}, {22, 7}, {19, 10}, {21, 12}, {17, 15}, {18, 18}, {12, 19}, {6, 21}},
             R(WHITE));
      p.poly({{4, 9}, {9, 5}, {16, 3}, {20, 4}, {15, 7}, {10, 10}, {6, 13}}, R(0xF8E8C0));
      for (auto [x0, y0, x1, y1] : std::vector<std::array<double, 4>>{{8, 13, 19, 8.5}, {9, 16.5, 18, 13}})
        for (int k = 0; k <= 12; ++k) {
          int x = int(x0 + (x1 - x0) * k / 12), y = int(y0 + (y1 - y0) * k / 12);
          if (c.img.get(x, y) != KEY_OUTLINE && opaque(c.img, x, y)) c.img.set(x, y, ramp(hex(WHITE)).dark);
        }
      break;
    case 1033:  // hero's medal
      p.poly({{7, 1}, {11, 1}, {13, 10}, {10, 11}}, R(0x3060C8));
      p.poly({{17, 1}, {13, 1}, {11, 10}, {14, 11}}, R(0xD03030));
      p.ellipse(12, 15.5, 6.5, 6.5, R(GOLD));
      p.ellipse(12, 15.5, 4, 4, R(0xF8D860));
      break;
    case 1034:  // ninja scroll
      p.poly({{5, 6}, {19, 6}, {19, 18}, {5, 18}}, R(CREAM));
      for (double x : {4.0, 20.0}) p.ellipse(x, 12, 2.4, 7.5, R(0x9A3020));
      p.limb({8, 12}, {16, 12}, 0.6, 0.6, R(0x2A2030));
      p.limb({9, 9}, {15, 9}, 0.5, 0.5, R(0x2A2030));
      p.limb({9, 15}, {15, 15}, 0.5, 0.5, R(0x2A2030));
      break;
    case 1035:  // cat glove (paw)
      p.ellipse(12, 14, 8, 7.5, R(0xF0E8E0));
      p.poly({{6, 18}, {18, 18}, {17, 23}, {7, 23}}, R(0xF0E8E0));
      p.ellipse(12, 15, 3, 2.5, R(0xF8A0B8));
      for (double x : {7.5, 10.5, 13.5, 16.5}) p.ellipse(x, x == 7.5 || x == 16.5 ? 10 : 8.5, 1.4, 1.3, R(0xF8A0B8));
      break;
    case 1036:  // salamander tail
      p.tube({{5, 4}, {9, 8}, {10, 14}, {14, 19}, {20, 20}}, 3.5, 0.7, R(0xE86020));
      for (auto [x, y] : std::vector<Pt>{{8, 7}, {9.5, 12}, {12.5, 17}}) p.dot(x, y, 1, 1, hex(0xF8D040));
      break;
    case 1038:  // purple eye
      p.ellipse(12, 12, 10, 6.5, R(WHITE));
      p.ellipse(12, 12, 5, 5, R(0x9040D0));
      p.dot(12, 12, 2, 2.5, hex(0x180820));
      p.dot(10.2, 10.2, 1, 1, hex(0xFFFFFF));
      break;
    case 1039:  // sketchy mushroom
      p.poly({{9, 12}, {15, 12}, {16, 21}, {8, 21}}, R(CREAM));
      p.ellipse(12, 10, 10, 7, R(0x9050C0));
      for (auto [x, y] : std::vector<Pt>{{8, 8}, {15, 6}, {13, 11}, {18, 10}, {5.5, 11.5}}) p.dot(x, y, 1.4, 1.2, hex(0xE8F070));
      break;
    case 1042:  // mysterious tablet
      p.poly({{5, 5}, {8, 2}, {16, 2}, {19, 5}, {19, 22}, {5, 22}}, R(0x7A7A88));
      for (int y = 7; y <= 19; y += 4)
        for (int x = 8; x <= 15; ++x)
          if ((x * 5 + y) % 7 != 0) c.img.set(x, y, hex(0x60F0E0));
      break;
    case 1044:  // lump of gold
      p.poly({{3, 15}, {6, 8}, {11, 5}, {17, 6}, {21, 11}, {20, 18}, {13, 21}, {6, 20}}, R(GOLD));
      p.dot(9, 9.5, 1.6, 1.2, hex(0xFFF8D0));
      p.dot(15, 14, 1, 1, hex(0xFFF0B0));
      break;
    case 1046:  // paradise feather
      p.tube({{5, 21}, {9, 14}, {14, 8}, {19, 3}}, 1.5, 4.5, R(0x30C0A0));
      p.tube({{5, 21}, {10, 13}, {18, 4}}, 0.5, 0.5, R(0xF0E060));
      p.ellipse(17, 6, 2.5, 2.5, R(0x3060E0));
      p.dot(17, 6, 1, 1, hex(0xF0D040));
      break;
    case 1047:  // strong poison
      p.ellipse(12, 15, 8, 7.5, R(0x60D040));
      p.poly({{9.5, 3}, {14.5, 3}, {14.5, 9}, {9.5, 9}}, R(0x60D040));
      p.poly({{9, 1}, {15, 1}, {15, 4}, {9, 4}}, R(0x402830));
      p.ellipse(12, 15, 3.5, 3, R(0xF0F0F0));
      p.dot(10.7, 14.7, 0.9, 1, hex(0x183010));
      p.dot(13.3, 14.7, 0.9, 1, hex(0x183010));
      break;
    case 1048:  // gold hairpin
      p.limb({4, 21}, {16, 7}, 0.8, 0.8, R(GOLD));
      p.limb({7, 21}, {17, 9}, 0.8, 0.8, R(GOLD));
      for (int i = 0; i < 5; ++i) {
        double a = i * 1.2566 - 1.57;
        p.ellipse(17 + 3.2 * std::cos(a), 6 + 3.2 * std::sin(a), 2.2, 2.2, R(0xF070A0));
      }
      p.ellipse(17, 6, 1.6, 1.6, R(GOLD));
      break;
    case 1055:  // strange hat
      p.ellipse(12, 18, 11, 4, R(0x6A3A90));
      p.poly({{7, 18}, {17, 18}, {15, 9}, {18, 3}, {21, 5}, {13, 1}, {9, 8}}, R(0x6A3A90));
      p.poly({{7.2, 15}, {16.6, 15}, {16.9, 17.5}, {7, 17.5}}, R(0xF0C040));
      p.dot(12, 16.2, 1.2, 1, hex(0xE02848));
      break;
    case 1059:  // pillbox
      p.poly({{3, 10}, {21, 10}, {21, 20}, {3, 20}}, R(0xE8D8B0));
      p.poly({{2, 6}, {22, 6}, {22, 11}, {2, 11}}, R(0xC03030));
      p.poly({{10.5, 13}, {13.5, 13}, {13.5, 19}, {10.5, 19}}, R(0x40A040));
      p.poly({{9, 14.5}, {15, 14.5}, {15, 17.5}, {9, 17.5}}, R(0x40A040));
      break;
    case 1062:  // kingly cape
      p.poly({{8, 3}, {16, 3}, {21, 21}, {12, 19}, {3, 21}}, R(0xC02838));
      p.poly({{6, 3}, {18, 3}, {18.5, 7}, {5.5, 7}}, R(WHITE));
      for (double x : {8.0, 12.0, 16.0}) p.dot(x, 5, 0.7, 0.8, hex(0x202020));
      p.ellipse(12, 4, 1.6, 1.6, R(GOLD));
      break;
    case 1063:  // battle horn
      p.tube({{3, 18}, {8, 18}, {14, 15}, {18, 10}, {20, 4}}, 1.2, 4, R(BONE));
      p.ellipse(20, 4, 3.6, 2.6, R(0xC8B890));
      p.dot(20, 4, 2, 1.3, hex(0x4A3A28));
      p.ring(11, 16.5, 2.5, 3.3, 1.2, R(GOLD));
      break;
    case 1065:  // hand mirror
      p.limb({12, 15}, {12, 22}, 1.6, 1.6, R(GOLD));
      p.ellipse(12, 9, 8, 8, R(GOLD));
      p.ellipse(12, 9, 6, 6, R(0xC8F0FF));
      p.limb({9, 7}, {12, 4.5}, 0.6, 0.6, R(WHITE));
      p.limb({10, 10}, {14.5, 6}, 0.6, 0.6, R(WHITE));
      break;
    case 1068:  // gold harp
      p.tube({{5, 21}, {4, 13}, {6, 6}, {10, 3}}, 1.8, 1.4, R(GOLD));
      p.tube({{10, 3}, {15, 6}, {19, 5}, {20, 3}}, 1.4, 1.2, R(GOLD));
      p.limb({5, 21}, {19, 19}, 1.6, 1.6, R(GOLD));
      for (double x = 8; x <= 17; x += 3) p.limb({x, 5}, {x, 19}, 0.3, 0.3, R(WHITE));
      break;
    case 1073:  // mermaid statue
      p.poly({{5, 19}, {19, 19}, {20, 23}, {4, 23}}, R(0x8A8A96));
      p.tube({{11, 10}, {12, 14}, {10, 17}, {12, 19}}, 3, 1.6, R(0x40B0A0));
      p.both([&](bool) { p.poly({{12, 19}, {8, 17.5}, {9, 20}}, R(0x40B0A0)); });
      p.ellipse(11.5, 8, 3, 3.5, R(0xF0C8A0));
      p.ellipse(10.5, 4.5, 3.2, 2.5, R(0xE86040));
      p.limb({8, 5}, {8.5, 12}, 1.4, 1, R(0xE86040));
      break;
    case 1074:  // gold bar
      p.poly({{2, 16}, {6, 8}, {22, 8}, {18, 16}}, R(0xF8D860));
      p.poly({{2, 16}, {18, 16}, {18, 20}, {2, 20}}, R(GOLD));
      p.poly({{18, 16}, {22, 8}, {22, 12}, {18, 20}}, R(0xB08020));
      break;
    case 1075:  // burning blood
      p.both([&](bool) { p.poly({{12, 2}, {7, 8}, {5, 13}, {10, 9}}, R(ORANGE)); });
      p.ellipse(12, 15, 6.5, 6.5, R(0xD01828));
      p.poly({{12, 3}, {17.5, 12}, {6.5, 12}}, R(0xD01828));
      p.dot(9.5, 13, 1.3, 1.8, hex(0xFFA0A0));
      break;
    case 1079:  // heart wand
      p.limb({5, 22}, {13, 11}, 1.2, 1.2, R(GOLD));
      p.ellipse(12.5, 7, 3.6, 3.6, R(0xF04890));
      p.ellipse(18.5, 7, 3.6, 3.6, R(0xF04890));
      p.poly({{9.2, 8}, {21.8, 8}, {15.5, 15}}, R(0xF04890));
      p.stroke = 0;
      p.ellipse(12.5, 7, 2.6, 2.6, R(0xF04890));
      p.ellipse(18.5, 7, 2.6, 2.6, R(0xF04890));
      p.poly({{10.2, 7.5}, {20.8, 7.5}, {15.5, 13.8}}, R(0xF04890));
      p.stroke = KEY_OUTLINE;
      p.dot(12, 6, 1, 1, hex(0xFFFFFF));
      break;
    case 1080:  // tower model
      p.poly({{4, 20}, {20, 20}, {21, 23}, {3, 23}}, R(0x8A6A4A));
      p.poly({{7, 8}, {17, 8}, {18, 20}, {6, 20}}, R(0xC8B8A0));
      p.poly({{6, 6}, {18, 6}, {18, 9}, {6, 9}}, R(0xA89880));
      p.poly({{8, 6}, {12, 0.5}, {16, 6}}, R(0xC83838));
      for (double y : {11.0, 15.0}) p.dot(12, y, 1, 1.4, hex(0x302838));
      p.poly({{10.5, 17}, {13.5, 17}, {13.5, 20}, {10.5, 20}}, R(0x5A3A24));
      break;
  }
  return c.img;
}

}  // namespace

namespace {
// The family by the rules' id ranges.
Canvas paintRaw(int id) {
  using K = sc::GameConstants;
  switch (sc::itemTypeOfId(id).value_or(0)) {
    case K::ITEM_TYPE_WEAPON: return paintWeapon(weapon(id));
    case K::ITEM_TYPE_SHIELD: return shield(shieldLook(id));
    case K::ITEM_TYPE_ARMOR: return armour(armourLook(id));
    case K::ITEM_TYPE_ACCESSORY: return accessory(id);
    case K::ITEM_TYPE_OTHER: return id == K::DRINK_ID ? potion() : key();
  }
  return Canvas(24, 24);
}
}  // namespace

Canvas paintItem(int id) {
  Canvas img = paintRaw(id);
  // The key is a numeric range, so some fill colours (red 0x50 with a high
  // green) would turn black too; nudge them out of it.
  for (auto& px : img.pixels)
    if (px != KEY_OUTLINE && sc::applyColorKey(px) != px) px -= 0x00020000u;
  return img;
}

}  // namespace imggen
