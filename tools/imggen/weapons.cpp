// Weapon pictures: a look per id of the rules' weapon range, painted along the picture's
// diagonal so every edge stays a clean 45-degree line of pixels.
#include <algorithm>
#include <cmath>

#include "item_kit.h"

namespace imggen {
namespace {

// Builds a 24 by 24 weapon picture in stages. weapon() picks a look by id, paint() turns its
// colours into ramps and calls the painter for its kind, and the painter stamps a ramp and a shade
// level into the cells of a Frame. The painters work in t and s along and across the diagonal, and
// a later put() replaces an earlier one, so parts drawn last lie on top. Only then does paint()
// colour the canvas from the cells, add rust and draw the outline.
constexpr double PI = 3.14159265358979;

enum class WeaponKind {
  Sword, Rapier, Flamberge, Serrated, Branched, Khopesh, Sickle, Axe, TwinAxe,
  Spear, Trident, Halberd, Lance, Saw, Chainsaw, Cleaver, Twin
};

// The measures are in t and s units and are read by sword(), which serves the first five kinds.
// The two axes read width alone, as a scale for the head, and the remaining painters use fixed
// geometry. rust works for any kind.
struct WeaponLook {
  WeaponKind kind = WeaponKind::Sword;
  Argb blade = 0, guard = 0, grip = 0, gem = 0;
  // shift moves the lower end of the grip towards the tip to make a shorter weapon: with shift = 6
  // the grip starts at -15 instead of -21.
  double tip = 20, guard_at = -9, width = 2, taper = 5, guard_half = 5, curve = 0, shift = 0;
  bool curved_guard = false, gem_on_guard = false, rust = false;
};

WeaponLook W(WeaponKind k, std::uint32_t blade, std::uint32_t guard, std::uint32_t grip, std::uint32_t gem) {
  WeaponLook w;
  w.kind = k;
  w.blade = hex(blade), w.guard = hex(guard), w.grip = hex(grip), w.gem = hex(gem);
  return w;
}

WeaponLook weapon(int id) {
  using K = WeaponKind;
  // An id without a case keeps these defaults: a sword shape with all colours 0.
  WeaponLook w;
  switch (id) {
    // In each case W() must come first, because it replaces the whole look; the measures after it
    // then override single defaults.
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

// The frame: t runs from the grip (lower left) to the tip (upper right), s across it; whole
// pixels have integer t and s.

struct Cell {
  // Null marks a cell nothing was painted on; paint() skips it, so level is read only once put()
  // has set both.
  const Ramp* ramp = nullptr;
  int level = -1;  // 0 dark .. 3 highlight
};

// Cells are stored as [y][x]. For a real pixel t + s = 2x - 23 is odd, so on the centre line s = 0
// only odd t exist. The shape tests below therefore hit every second whole-number pair.
struct Frame {
  Cell cells[24][24];
  void put(double t, double s, const Ramp& r, int level) {
    // t = x - y, s = x + y - 23
    double x = (t + s + 23) / 2, y = (s + 23 - t) / 2;
    int ix = int(std::lround(x)), iy = int(std::lround(y));
    // Keeps the outermost ring of pixels empty, which leaves space for the outline and also keeps
    // the index inside the array. On the centre line t = 21 is x = 22, y = 1, so -21 to 21 is the
    // usable length.
    if (ix < 1 || iy < 1 || ix > 22 || iy > 22) return;
    // Stores the ramp's address, not a copy, so the ramp has to live until paint() has read the
    // cells.
    cells[iy][ix] = {&r, std::clamp(level, 0, 3)};
  }
  // Calls f(t, s) for every pixel; f paints through put().
  template <class F>
  void each(F f) {
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) f(double(x - y), double(x + y - 23));
  }
};

Argb level(const Ramp& r, int l) {
  switch (l) {
    case 0: return r.dark;
    case 1: return r.mid;
    case 2: return r.light;
    default: return r.hi;
  }
}

// Across-the-blade shading: lit upper-left edge, bright fuller, dark far edge.
int bladeShade(double ds, double hw) {
  // Negative ds is the upper-left side. With hw = 2, ds = -2 gives 3, -1 gives 2, 1 gives 1 and 2
  // gives 0. Blades narrower than 1.5 get no dark edge, which would otherwise take up much of
  // their width.
  if (ds <= -hw + 0.5) return 3;
  if (ds < 0) return 2;
  if (ds >= hw - 0.5 && hw >= 1.5) return 0;
  return 1;
}

struct Mats {
  Ramp blade, guard, grip, gem;
};

void grip(Frame& f, const Mats& m, double t0, double t1, bool pommel = true) {
  f.each([&](double t, double s) {
    if (t >= t0 && t <= t1 && std::abs(s) <= 1) f.put(t, s, m.grip, s < 0 ? 2 : (s > 0 ? 0 : 1));
    // The pommel is a diamond around t0 - 1. For t0 = -21 that lies in the picture's corner, and
    // put() drops all of it but the pixel at t = -21, s = 0.
    if (pommel && std::abs(t - (t0 - 1)) + std::abs(s) <= 2) f.put(t, s, m.gem, s < 0 ? 3 : 1);
  });
}

void guard(Frame& f, const Mats& m, double t, double half, bool curved = false) {
  f.each([&](double tt, double s) {
    // A curved guard leans towards the tip the farther out it goes: at s = 6 the band is moved by
    // 2.1.
    double bend = curved ? std::abs(s) * 0.35 : 0;
    if (tt >= t - 1 + bend && tt <= t + bend && std::abs(s) <= half) f.put(tt, s, m.guard, tt < t + bend ? 2 : 1);
  });
}

enum class Edge { Plain, Wave, Serrated, Branches };

// A blade from t0 to the tip with half-width hw; bend(t) offsets its centre.
template <class Bend>
void blade(Frame& f, const Ramp& r, double t0, double tip, double hw, double taper, Bend bend,
           Edge edge = Edge::Plain) {
  f.each([&](double t, double s) {
    if (t < t0 || t > tip) return;
    double w = hw;
    // Narrows evenly to zero at the tip: with hw = 2, tip = 20 and taper = 5, t = 18 gives 0.8. A
    // taper of 0 never divides, since t beyond the tip has already returned.
    if (t > tip - taper) w = hw * (tip - t) / taper;
    double c = bend(t);
    // Rounding makes the wave step by whole units, -1, 0 or 1, so the blade keeps its width while
    // it snakes.
    if (edge == Edge::Wave) c += std::round(1.1 * std::sin((t - t0) * 0.7));
    double ds = s - c;
    double lo = -w, hi = w;
    // Teeth stand on the lower-right side only, two units on and two off, and stop where the taper
    // begins.
    if (edge == Edge::Serrated && t < tip - taper && int(std::floor((t - t0) / 2)) % 2 == 0) hi += 1.5;
    // The 0.01 keeps pixels lying exactly on the border despite rounding. Shading uses a width of
    // at least 1, because with w near 0 the centre pixels of the tip would all count as lit edge.
    if (ds >= lo - 0.01 && ds <= hi + 0.01) f.put(t, s, r, bladeShade(ds, std::max(w, 1.0)));
    if (edge == Edge::Branches) {
      for (int k = 0; k < 3; ++k) {
        // Three branches leave the blade 6, 11 and 16 units above t0 on alternating sides. Each
        // starts at the blade's edge, reaches 4 units out and climbs 0.9 towards the tip per unit.
        double tb = t0 + 6 + k * 5, side = (k % 2) ? 1 : -1;
        double d = ds * side;
        if (d >= w && d <= w + 4 && t - tb >= (d - w) * 0.9 - 0.5 && t - tb <= (d - w) * 0.9 + 1.2)
          f.put(t, s, r, side < 0 ? 2 : 1);
      }
    }
  });
}

auto straight = [](double) { return 0.0; };

void sword(Frame& f, const Mats& m, const WeaponLook& w) {
  double tg = w.guard_at;
  // The grip ends at tg - 2, just below the guard, which fills tg - 1 to tg; the blade starts at
  // tg + 1.
  grip(f, m, -21 + w.shift, tg - 2);
  if (w.kind == WeaponKind::Rapier) {
    // cup hilt: a small disc over the grip's top
    f.each([&](double t, double s) {
      if ((t - tg + 1) * (t - tg + 1) + s * s <= 8) f.put(t, s, m.guard, s < 0 ? 2 : 1);
    });
  }
  guard(f, m, tg, w.guard_half, w.curved_guard);
  Edge e = w.kind == WeaponKind::Flamberge ? Edge::Wave
           : w.kind == WeaponKind::Serrated ? Edge::Serrated
           : w.kind == WeaponKind::Branched ? Edge::Branches
                                            : Edge::Plain;
  // The centre drifts with the square of the distance. With curve = 4, guard_at = -9 and tip = 20,
  // t0 is -8 and len 28, so t = 6 is moved by 1 and the tip by 4. The tip must lie beyond t0, or
  // len is no usable divisor.
  double curve = w.curve, t0 = tg + 1, len = w.tip - t0;
  blade(f, m.blade, t0, w.tip, w.width, w.taper,
        [&](double t) { return curve * std::pow(std::max(0.0, (t - t0) / len), 2.0); }, e);
  // Comes last, so the gem lies over the guard.
  if (w.gem_on_guard)
    f.each([&](double t, double s) {
      if (std::abs(t - tg + 0.5) + std::abs(s) <= 1.5) f.put(t, s, m.gem, s < 0 ? 3 : 1);
    });
}

void khopesh(Frame& f, const Mats& m) {
  grip(f, m, -21, -11);
  guard(f, m, -9, 2.5);
  // Straight up to t = -2, then bending towards the lower right: 1.75 at t = 6.5 and 7 at the tip.
  blade(f, m.blade, -8, 15, 2.2, 5, [](double t) { return t < -2 ? 0.0 : std::pow((t + 2) / 17, 2.0) * 7; });
}

// A scythe-like blade leaving the shaft's top towards the upper left.
void sickle(Frame& f, const Mats& m) {
  grip(f, m, -21, 9, false);
  f.each([&](double t, double s) {
    if (s > 1 || s < -13) return;
    double d = -s;
    // The blade's centre line, with d counted from the shaft: it starts at t = 8, rises to about
    // 10.5 near d = 7.5 and drops to about 5.6 at d = 12, while w shrinks from 4.7 to 1.1.
    double c = 8 + 4.5 * std::sin(PI * d / 15) - std::pow(d / 12, 2) * 5;
    double w = 4.2 * (1 - d / 14) + 0.5;
    if (t >= c - w && t <= c + w * 0.5) f.put(t, s, m.blade, t > c ? 3 : (t < c - w + 1 ? 0 : 1));
  });
  f.each([&](double t, double s) {
    // Painted after the blade so that the collar covers its root on the shaft.
    if (t >= 7 && t <= 10 && std::abs(s) <= 1.5) f.put(t, s, m.guard, s < 0 ? 2 : 1);
    if (std::abs(t + 22) + std::abs(s) <= 1.5) f.put(t, s, m.guard, 2);
  });
}

void axe(Frame& f, const Mats& m, bool twin, double size) {
  grip(f, m, -21, 18, false);
  auto head = [&](double t, double s, double side) {
    double d = s * side;  // distance from the shaft towards the blade side
    if (d < 1) return;
    // A bigger head is centred lower on the shaft: size 1.35 puts it at 9.25 instead of 11.
    double tc = 11 - (size - 1) * 5;
    // u runs from -1 to 1 over the head's height, which grows with d, so the head flares from 3.5
    // either way at the shaft to its widest at the cutting edge.
    double u = (t - tc) / (3.5 + (d - 1) * 0.42 * size);
    double reach = 6.5 * size + 1.5;
    // Subtracting 2u² rounds the cutting edge: at size 1.35 it reaches 10.3 in the middle and 8.3
    // at the corners.
    if (std::abs(u) <= 1 && d <= reach - 2.0 * u * u) {
      int l = d > reach - 2.0 * u * u - 1.6 ? 3 : (d < 3 ? 0 : (u < 0 ? 2 : 1));
      f.put(t, s, m.blade, l);
    }
  };
  f.each([&](double t, double s) {
    head(t, s, -1);
    if (twin) head(t, s, 1);
    if (std::abs(t - 11 + (size - 1) * 5) <= 3 && std::abs(s) <= 1.5) f.put(t, s, m.guard, s < 0 ? 2 : 1);
    if (t >= 18 && t <= 21 && std::abs(s) <= 1 - (t - 18) * 0.3) f.put(t, s, m.guard, 2);
  });
}

void spear(Frame& f, const Mats& m, WeaponKind k) {
  grip(f, m, -21, 9, false);
  f.each([&](double t, double s) {
    if (t >= 7 && t <= 9 && std::abs(s) <= 2) f.put(t, s, m.guard, s < 0 ? 2 : 1);
  });
  if (k == WeaponKind::Trident) {
    f.each([&](double t, double s) {
      if (t >= 9 && t <= 11 && std::abs(s) <= 5) f.put(t, s, m.blade, t < 10 ? 1 : 2);
      for (double c : {-4.0, 0.0, 4.0}) {
        // The middle prong is three units longer than the outer two; each narrows to a point over
        // its last three.
        double top = c == 0 ? 21 : 18;
        double w = t > top - 3 ? (top - t) / 3 : 1;
        if (t >= 11 && t <= top && std::abs(s - c) <= w + 0.01) f.put(t, s, m.blade, s < c ? 3 : 1);
      }
    });
    return;
  }
  if (k == WeaponKind::Halberd) {
    blade(f, m.blade, 10, 21, 1.5, 5, straight);
    f.each([&](double t, double s) {
      double d = -s;
      // The extra 2 beyond d = 6 pulls the outer upper corner towards the tip: the top edge is
      // 10.75 at d = 6 but 12.5 at d = 7.
      if (d >= 1 && d <= 8 && t >= 4 + (d - 1) * 0.15 && t <= 12 - (d - 1) * 0.25 + (d > 6 ? 2 : 0))
        f.put(t, s, m.blade, d >= 7 ? 3 : (d < 3 ? 0 : 1));
      if (s >= 1 && s <= 5 && std::abs(t - 9) <= 1.5 - (s - 1) * 0.3) f.put(t, s, m.blade, 1);
    });
    return;
  }
  // leaf-shaped head
  f.each([&](double t, double s) {
    if (t < 9 || t > 21) return;
    // The power 0.7 moves the widest point towards the shaft, to about t = 13.5 instead of the
    // middle at 15; the width is zero at both ends.
    double w = 3.2 * std::sin(PI * std::pow((t - 9) / 12.0, 0.7));
    if (std::abs(s) <= w + 0.01) f.put(t, s, m.blade, bladeShade(s, std::max(w, 1.0)));
  });
}

void lance(Frame& f, const Mats& m) {
  grip(f, m, -21, -10);
  f.each([&](double t, double s) {
    double vr = 5 - (t + 10) * 0.4;
    if (t >= -10 && t <= -7 && std::abs(s) <= vr) f.put(t, s, m.guard, s < 0 ? 2 : 1);
    if (t > -7 && t <= 21) {
      // Runs from 3.9 behind the hand guard to 0.3 at the tip; that remainder keeps the centre
      // line painted all the way.
      double w = 3.6 * (21 - t) / 28.0 + 0.3;
      if (std::abs(s) <= w) {
        // Since t - s = 23 - 2y, the stripes follow pixel rows. Adding 40 keeps the value
        // positive, as % of a negative number would break the pattern.
        bool stripe = int(std::floor((t - s + 40) / 3)) % 3 == 0;
        f.put(t, s, stripe ? m.gem : m.blade, bladeShade(s, std::max(w, 1.0)));
      }
    }
  });
}

void saw(Frame& f, const Mats& m, bool motor) {
  if (motor) {
    f.each([&](double t, double s) {
      // The inner test leaves a hole, so the rear handle is a loop.
      if (t >= -21 && t <= -16 && std::abs(s) <= 2.5 && !(t > -20 && t < -17 && std::abs(s) < 1.5))
        f.put(t, s, m.grip, s < 0 ? 2 : 0);
      if (t >= -15 && t <= -4 && std::abs(s + 0.5) <= 5) f.put(t, s, m.guard, t < -12 ? 3 : (s > 2 ? 0 : (s < -2 ? 2 : 1)));
      if (t > -4 && t <= 20 && std::abs(s) <= 3.2) {
        bool rim = std::abs(s) > 2.2 || t > 18.5;
        // Here t + s depends on x alone, which makes every third column of the rim a tooth.
        bool tooth = rim && int(std::floor(t + s + 50)) % 3 == 0;
        f.put(t, s, tooth ? m.gem : m.blade, rim ? (tooth ? 1 : 0) : (s < 0 ? 3 : 2));
      }
    });
    return;
  }
  grip(f, m, -21, -8);
  guard(f, m, -7, 4);
  f.each([&](double t, double s) {
    if (t < -6 || t > 20) return;
    // The toothed edge alternates between 3 and 4.6 every two units; what lies beyond 3 takes the
    // gem ramp.
    double back = -3, teeth = 3 + (int(std::floor((t + 40) / 2)) % 2 ? 1.6 : 0);
    if (t > 17) back = -3 + (t - 17);
    if (s >= back && s <= teeth) f.put(t, s, s > 3 ? m.gem : m.blade, s > 3 ? 3 : (s < -1.5 ? 2 : 1));
  });
}

void cleaver(Frame& f, const Mats& m) {
  grip(f, m, -19, -8);
  f.each([&](double t, double s) {
    if (t >= -7 && t <= 15 && s >= -2 && s <= 7 - std::max(0.0, t - 12) * 0.8)
      f.put(t, s, m.blade, s >= 5.5 ? 3 : (s < -1 ? 2 : 1));
    // put() cannot clear a cell, so the hole is a dark spot painted over the blade.
    if (std::hypot(t - 11, s - 0) <= 1.2) f.put(t, s, m.blade, 0);  // hanging hole
  });
}

void twinblade(Frame& f, const Mats& m) {
  f.each([&](double t, double s) {
    if (std::abs(t) <= 3 && std::abs(s) <= 1) f.put(t, s, m.grip, s < 0 ? 2 : 0);
  });
  guard(f, m, -4, 3);
  // A guard fills the unit below its t, so -4 and 5 give bands from -5 to -4 and from 4 to 5,
  // equally far from the middle.
  guard(f, m, 5, 3);
  blade(f, m.blade, 6, 21, 1.6, 5, straight);
  // lower blade mirrored along t
  f.each([&](double t, double s) {
    if (t > -6 || t < -21) return;
    // blade() tapers only towards higher t, so the lower blade repeats the same 5-unit taper by
    // hand, down to zero at -21.
    double w = t < -16 ? 1.6 * (t + 21) / 5 : 1.6;
    if (std::abs(s) <= w + 0.01) f.put(t, s, m.blade, bladeShade(s, std::max(w, 1.0)));
  });
}

Canvas paint(const WeaponLook& w) {
  // Must outlive every read of f.cells, which point into it.
  Mats m{ramp(w.blade), ramp(w.guard), ramp(w.grip), ramp(w.gem)};
  Frame f;
  switch (w.kind) {
    case WeaponKind::Sword:
    case WeaponKind::Rapier:
    case WeaponKind::Flamberge:
    case WeaponKind::Serrated:
    case WeaponKind::Branched: sword(f, m, w); break;
    case WeaponKind::Khopesh: khopesh(f, m); break;
    case WeaponKind::Sickle: sickle(f, m); break;
    case WeaponKind::Axe: axe(f, m, false, w.width); break;
    case WeaponKind::TwinAxe: axe(f, m, true, w.width); break;
    case WeaponKind::Spear:
    case WeaponKind::Trident:
    case WeaponKind::Halberd: spear(f, m, w.kind); break;
    case WeaponKind::Lance: lance(f, m); break;
    case WeaponKind::Saw: saw(f, m, false); break;
    case WeaponKind::Chainsaw: saw(f, m, true); break;
    case WeaponKind::Cleaver: cleaver(f, m); break;
    case WeaponKind::Twin: twinblade(f, m); break;
  }
  Canvas img(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (f.cells[y][x].ramp) img.set(x, y, level(*f.cells[y][x].ramp, f.cells[y][x].level));
  if (w.rust)
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x)
        if (f.cells[y][x].ramp == &m.blade && ((x * 7 + y * 13) % 5 == 0))
          img.set(x, y, mix(img.get(x, y), hex(0x7A3A18), 0.6));
  // Runs once the shape and its rust are complete, so no stain falls on the outline.
  outline(img, KEY_OUTLINE);
  return img;
}

}  // namespace

Canvas paintWeapon(int id) { return paint(weapon(id)); }

}  // namespace imggen
