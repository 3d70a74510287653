// Weapons, painted procedurally along the icon's diagonal: t runs from the
// grip (lower left) to the tip (upper right), s across it. Whole pixels have
// integer t and s, so every shape stays a clean 45-degree line.
#include <cmath>

#include "items.h"

namespace imggen {
namespace {

constexpr double PI = 3.14159265358979;

struct Cell {
  const Ramp* ramp = nullptr;
  int level = -1;  // 0 dark .. 3 highlight
};

struct Frame {
  Cell cells[24][24];
  void put(double t, double s, const Ramp& r, int level) {
    // t = x - y, s = x + y - 23
    double x = (t + s + 23) / 2, y = (s + 23 - t) / 2;
    int ix = int(std::lround(x)), iy = int(std::lround(y));
    if (ix < 1 || iy < 1 || ix > 22 || iy > 22) return;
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
    if (pommel && std::abs(t - (t0 - 1)) + std::abs(s) <= 2) f.put(t, s, m.gem, s < 0 ? 3 : 1);
  });
}

void guard(Frame& f, const Mats& m, double t, double half, bool curved = false) {
  f.each([&](double tt, double s) {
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
    if (t > tip - taper) w = hw * (tip - t) / taper;
    double c = bend(t);
    if (edge == Edge::Wave) c += std::round(1.1 * std::sin((t - t0) * 0.7));
    double ds = s - c;
    double lo = -w, hi = w;
    if (edge == Edge::Serrated && t < tip - taper && int(std::floor((t - t0) / 2)) % 2 == 0) hi += 1.5;
    if (ds >= lo - 0.01 && ds <= hi + 0.01) f.put(t, s, r, bladeShade(ds, std::max(w, 1.0)));
    if (edge == Edge::Branches) {
      for (int k = 0; k < 3; ++k) {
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
  double curve = w.curve, t0 = tg + 1, len = w.tip - t0;
  blade(f, m.blade, t0, w.tip, w.width, w.taper,
        [&](double t) { return curve * std::pow(std::max(0.0, (t - t0) / len), 2.0); }, e);
  if (w.gem_on_guard)
    f.each([&](double t, double s) {
      if (std::abs(t - tg + 0.5) + std::abs(s) <= 1.5) f.put(t, s, m.gem, s < 0 ? 3 : 1);
    });
}

void khopesh(Frame& f, const Mats& m) {
  grip(f, m, -21, -11);
  guard(f, m, -9, 2.5);
  blade(f, m.blade, -8, 15, 2.2, 5, [](double t) { return t < -2 ? 0.0 : std::pow((t + 2) / 17, 2.0) * 7; });
}

// A scythe-like blade leaving the shaft's top towards the upper left.
void sickle(Frame& f, const Mats& m) {
  grip(f, m, -21, 9, false);
  f.each([&](double t, double s) {
    if (s > 1 || s < -13) return;
    double d = -s;
    double c = 8 + 4.5 * std::sin(PI * d / 15) - std::pow(d / 12, 2) * 5;
    double w = 4.2 * (1 - d / 14) + 0.5;
    if (t >= c - w && t <= c + w * 0.5) f.put(t, s, m.blade, t > c ? 3 : (t < c - w + 1 ? 0 : 1));
  });
  f.each([&](double t, double s) {
    if (t >= 7 && t <= 10 && std::abs(s) <= 1.5) f.put(t, s, m.guard, s < 0 ? 2 : 1);
    if (std::abs(t + 22) + std::abs(s) <= 1.5) f.put(t, s, m.guard, 2);
  });
}

void axe(Frame& f, const Mats& m, bool twin, double size) {
  grip(f, m, -21, 18, false);
  auto head = [&](double t, double s, double side) {
    double d = s * side;  // distance from the shaft towards the blade side
    if (d < 1) return;
    double tc = 11 - (size - 1) * 5;
    double u = (t - tc) / (3.5 + (d - 1) * 0.42 * size);
    double reach = 6.5 * size + 1.5;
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
      if (d >= 1 && d <= 8 && t >= 4 + (d - 1) * 0.15 && t <= 12 - (d - 1) * 0.25 + (d > 6 ? 2 : 0))
        f.put(t, s, m.blade, d >= 7 ? 3 : (d < 3 ? 0 : 1));
      if (s >= 1 && s <= 5 && std::abs(t - 9) <= 1.5 - (s - 1) * 0.3) f.put(t, s, m.blade, 1);
    });
    return;
  }
  // leaf-shaped head
  f.each([&](double t, double s) {
    if (t < 9 || t > 21) return;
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
      double w = 3.6 * (21 - t) / 28.0 + 0.3;
      if (std::abs(s) <= w) {
        bool stripe = int(std::floor((t - s + 40) / 3)) % 3 == 0;
        f.put(t, s, stripe ? m.gem : m.blade, bladeShade(s, std::max(w, 1.0)));
      }
    }
  });
}

void saw(Frame& f, const Mats& m, bool motor) {
  if (motor) {
    f.each([&](double t, double s) {
      if (t >= -21 && t <= -16 && std::abs(s) <= 2.5 && !(t > -20 && t < -17 && std::abs(s) < 1.5))
        f.put(t, s, m.grip, s < 0 ? 2 : 0);
      if (t >= -15 && t <= -4 && std::abs(s + 0.5) <= 5) f.put(t, s, m.guard, t < -12 ? 3 : (s > 2 ? 0 : (s < -2 ? 2 : 1)));
      if (t > -4 && t <= 20 && std::abs(s) <= 3.2) {
        bool rim = std::abs(s) > 2.2 || t > 18.5;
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
    if (std::hypot(t - 11, s - 0) <= 1.2) f.put(t, s, m.blade, 0);  // hanging hole
  });
}

void twinblade(Frame& f, const Mats& m) {
  f.each([&](double t, double s) {
    if (std::abs(t) <= 3 && std::abs(s) <= 1) f.put(t, s, m.grip, s < 0 ? 2 : 0);
  });
  guard(f, m, -4, 3);
  guard(f, m, 5, 3);
  blade(f, m.blade, 6, 21, 1.6, 5, straight);
  // lower blade mirrored along t
  f.each([&](double t, double s) {
    if (t > -6 || t < -21) return;
    double w = t < -16 ? 1.6 * (t + 21) / 5 : 1.6;
    if (std::abs(s) <= w + 0.01) f.put(t, s, m.blade, bladeShade(s, std::max(w, 1.0)));
  });
}

}  // namespace

Canvas paintWeapon(const WeaponLook& w) {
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
  outline(img, KEY_OUTLINE);
  return img;
}

}  // namespace imggen
