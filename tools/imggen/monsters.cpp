// Monster pictures. Each kind is one figure recipe in a unit frame (u across,
// v down, feet at v = 1); a monster is a recipe, a size and four colours, so
// variants of a kind are recolours and bosses are the same recipe drawn
// larger with their own trimmings.
#include "monsters.h"

#include <map>

#include "paint.h"

namespace imggen {
namespace {

struct Look {
  Ramp body, belly, acc, extra;
  Argb eye;
  bool boss;
};

using Recipe = void (*)(Painter&, const Look&);

Argb LINE = hex(0x1A1022);
Ramp RR(std::uint32_t c) { return ramp(hex(c)); }

// Glowing monster eye: coloured disc with a white glint.
void eye(Painter& p, double u, double v, double r, Argb c) {
  p.dot(u, v, r, r * 1.1, LINE);
  p.dot(u, v, r * 0.72, r * 0.8, c);
  p.dot(u - r * 0.25, v - r * 0.3, r * 0.28, r * 0.28, hex(0xFFFFFF));
}

// Round cartoon eye: white with a pupil looking slightly inward.
void googly(Painter& p, double u, double v, double r, Argb pupil) {
  p.dot(u, v, r, r * 1.15, LINE);
  p.dot(u, v, r * 0.8, r * 0.95, hex(0xFFFFFF));
  p.dot(u + (u < 0.5 ? r * 0.25 : -r * 0.25) * (p.flip ? -1 : 1), v + r * 0.1, r * 0.45, r * 0.55, pupil);
  p.dot(u - r * 0.1, v - r * 0.2, r * 0.15, r * 0.15, hex(0xFFFFFF));
}

void pairEyes(Painter& p, double du, double v, double r, Argb c, bool round = false) {
  for (double u : {0.5 - du, 0.5 + du}) {
    if (round) googly(p, u, v, r, c);
    else eye(p, u, v, r, c);
  }
}

void crown(Painter& p, double u, double v, double w, const Ramp& gold, Argb gem) {
  p.poly({{u - w, v}, {u - w, v - w * 0.9}, {u - w * 0.5, v - w * 0.45}, {u, v - w * 1.1}, {u + w * 0.5, v - w * 0.45},
          {u + w, v - w * 0.9}, {u + w, v}},
         gold);
  p.dot(u, v - w * 0.3, w * 0.2, w * 0.2, gem);
}

void horns(Painter& p, double du, double v, double len, const Ramp& r, double spread = 0.12) {
  p.both([&](bool) {
    p.tube({{0.5 - du, v}, {0.5 - du - spread, v - len * 0.6}, {0.5 - du - spread * 0.6, v - len}}, len * 0.18, 0.008, r);
  });
}

void wing(Painter& p, Pt root, double span, double h, const Ramp& mem, const Ramp& bone) {
  // bat wing: a fan of fingers with webbing between them
  Pt tip{root.x - span, root.y - h};
  p.poly({root, tip, {root.x - span * 0.95, root.y + h * 0.2}, {root.x - span * 0.7, root.y + h * 0.05},
          {root.x - span * 0.55, root.y + h * 0.45}, {root.x - span * 0.3, root.y + h * 0.25}, {root.x - span * 0.1, root.y + h * 0.5}},
         mem);
  p.limb(root, tip, 0.02, 0.008, bone);
}

void featherWing(Painter& p, Pt root, double span, double h, const Ramp& a, const Ramp& b) {
  for (int i = 4; i >= 0; --i) {
    double k = i / 4.0;
    p.limb({root.x - span * 0.1 * k, root.y + h * 0.1 * k}, {root.x - span * (1 - 0.22 * k), root.y - h + h * 1.2 * k},
           0.05 - 0.01 * k, 0.03, i % 2 ? a : b);
  }
}

// ---- recipes ----

void mushroom(Painter& p, const Look& c) {
  p.both([&](bool) { p.ellipse(0.34, 0.95, 0.12, 0.06, c.belly); });
  p.ellipse(0.5, 0.76, 0.22, 0.22, c.belly);
  p.ellipse(0.5, 0.45, 0.46, 0.3, c.body);
  p.dot(0.5, 0.6, 0.38, 0.06, c.body.dark);
  for (auto [u, v, r] : std::vector<std::array<double, 3>>{{0.3, 0.35, 0.07}, {0.55, 0.25, 0.08}, {0.72, 0.42, 0.06}, {0.16, 0.5, 0.04}, {0.86, 0.55, 0.04}, {0.45, 0.45, 0.05}})
    p.dot(u, v, r, r * 0.85, c.acc.light);
  pairEyes(p, 0.09, 0.76, 0.055, c.eye, true);
  p.dot(0.5, 0.88, 0.05, 0.025, LINE);
  if (c.boss) crown(p, 0.5, 0.2, 0.12, c.acc, hex(0xE02848));
}

void imp(Painter& p, const Look& c) {
  // scarecrow: stick frame, stuffed body, patched hat
  p.limb({0.5, 0.55}, {0.5, 0.98}, 0.03, 0.03, c.acc);
  p.limb({0.1, 0.5}, {0.9, 0.5}, 0.025, 0.025, c.acc);
  p.ellipse(0.5, 0.62, 0.2, 0.22, c.belly);
  p.both([&](bool) {
    p.poly({{0.1, 0.46}, {0.02, 0.44}, {0.04, 0.5}, {0.0, 0.56}, {0.1, 0.55}}, c.body);
  });
  p.poly({{0.32, 0.78}, {0.68, 0.78}, {0.6, 0.9}, {0.5, 0.82}, {0.4, 0.9}}, c.belly);
  p.ellipse(0.5, 0.34, 0.19, 0.17, c.body);
  p.both([&](bool) { p.limb({0.38, 0.48}, {0.32, 0.53}, 0.02, 0.01, c.body); });
  p.ellipse(0.5, 0.22, 0.32, 0.05, c.extra);
  p.poly({{0.36, 0.22}, {0.64, 0.22}, {0.56, 0.02}, {0.44, 0.04}}, c.extra);
  p.dot(0.56, 0.14, 0.04, 0.03, c.acc.mid);
  pairEyes(p, 0.07, 0.34, 0.045, c.eye);
  p.poly({{0.42, 0.42}, {0.58, 0.42}, {0.5, 0.46}}, RR(0x2A1810));
}

void golem(Painter& p, const Look& c) {
  p.both([&](bool) { p.poly({{0.28, 0.75}, {0.45, 0.75}, {0.45, 1.0}, {0.24, 1.0}}, c.body); });
  p.poly({{0.22, 0.3}, {0.78, 0.3}, {0.82, 0.62}, {0.7, 0.8}, {0.3, 0.8}, {0.18, 0.62}}, c.body);
  p.poly({{0.34, 0.45}, {0.66, 0.45}, {0.62, 0.7}, {0.38, 0.7}}, c.belly);
  p.both([&](bool) {
    p.ellipse(0.16, 0.36, 0.12, 0.1, c.body);
    p.limb({0.14, 0.42}, {0.1, 0.72}, 0.09, 0.11, c.body);
  });
  p.ellipse(0.5, 0.2, 0.14, 0.13, c.body);
  p.poly({{0.38, 0.17}, {0.62, 0.17}, {0.62, 0.22}, {0.38, 0.22}}, RR(0x181018));
  pairEyes(p, 0.055, 0.195, 0.03, c.eye);
  for (auto [u, v] : std::vector<Pt>{{0.3, 0.35}, {0.7, 0.55}, {0.45, 0.62}, {0.6, 0.38}}) p.dot(u, v, 0.025, 0.015, c.body.dark);
  p.limb({0.9, 0.72}, {0.98, 0.32}, 0.035, 0.07, c.acc);
}

void dragonling(Painter& p, const Look& c) {
  p.tube({{0.55, 0.78}, {0.78, 0.88}, {0.92, 0.8}, {0.98, 0.66}}, 0.08, 0.02, c.body);
  p.poly({{0.98, 0.66}, {0.93, 0.58}, {1.0, 0.6}}, c.acc);
  p.both([&](bool) { wing(p, {0.36, 0.5}, 0.34, 0.32, c.extra, c.body); });
  p.ellipse(0.5, 0.66, 0.2, 0.22, c.body);
  p.ellipse(0.5, 0.7, 0.12, 0.15, c.belly);
  p.both([&](bool) { p.ellipse(0.38, 0.86, 0.07, 0.05, c.body); });
  horns(p, 0.1, 0.26, 0.14, c.acc, 0.06);
  p.ellipse(0.5, 0.36, 0.2, 0.16, c.body);
  p.ellipse(0.5, 0.44, 0.11, 0.07, c.belly);
  pairEyes(p, 0.08, 0.33, 0.05, c.eye, true);
  p.both([&](bool) { p.dot(0.46, 0.45, 0.012, 0.01, LINE); });
}

void bird(Painter& p, const Look& c) {
  bool plumes = c.extra.mid != c.body.mid;
  if (plumes)
    for (int i = 0; i < 5; ++i)
      p.tube({{0.5, 0.72}, {0.3 + i * 0.1, 0.88}, {0.14 + i * 0.18, 1.0}}, 0.04, 0.015, i % 2 ? c.extra : c.acc);
  p.both([&](bool) { p.limb({0.43, 0.8}, {0.4, 0.98}, 0.018, 0.018, c.acc); });
  p.both([&](bool) { featherWing(p, {0.36, 0.5}, 0.34, 0.3, c.body, c.extra); });
  p.ellipse(0.5, 0.6, 0.2, 0.24, c.body);
  p.ellipse(0.5, 0.66, 0.13, 0.16, c.belly);
  p.ellipse(0.5, 0.3, 0.16, 0.15, c.body);
  p.poly({{0.46, 0.35}, {0.54, 0.35}, {0.5, 0.45}}, c.acc);
  p.both([&](bool) { p.limb({0.4, 0.22}, {0.48, 0.26}, 0.012, 0.012, RR(0x201018)); });
  pairEyes(p, 0.065, 0.29, 0.04, c.eye);
  p.tube({{0.5, 0.16}, {0.46, 0.06}, {0.54, 0.02}}, 0.04, 0.015, c.extra);
}

void knight(Painter& p, const Look& c) {
  if (c.boss) p.poly({{0.3, 0.3}, {0.7, 0.3}, {0.9, 0.98}, {0.1, 0.98}}, c.extra);
  p.both([&](bool) { p.limb({0.42, 0.7}, {0.4, 0.96}, 0.075, 0.08, c.body); });
  p.poly({{0.3, 0.34}, {0.7, 0.34}, {0.68, 0.62}, {0.6, 0.74}, {0.4, 0.74}, {0.32, 0.62}}, c.body);
  p.poly({{0.4, 0.4}, {0.6, 0.4}, {0.58, 0.6}, {0.5, 0.66}, {0.42, 0.6}}, c.belly);
  // sword arm (viewer's right) and shield arm
  p.limb({0.72, 0.4}, {0.8, 0.6}, 0.07, 0.06, c.body);
  p.limb({0.84, 0.66}, {0.96, 0.06}, 0.035, 0.02, RR(0xD8E0EC));
  p.limb({0.76, 0.64}, {0.92, 0.68}, 0.025, 0.025, c.acc);
  p.limb({0.28, 0.4}, {0.2, 0.58}, 0.07, 0.06, c.body);
  p.poly({{0.04, 0.42}, {0.34, 0.42}, {0.34, 0.7}, {0.19, 0.84}, {0.04, 0.7}}, c.belly);
  p.poly({{0.08, 0.46}, {0.3, 0.46}, {0.3, 0.68}, {0.19, 0.79}, {0.08, 0.68}}, c.acc);
  p.both([&](bool) { p.ellipse(0.3, 0.36, 0.09, 0.07, c.body); });
  // helmet with a visor slit and plume
  p.tube({{0.5, 0.1}, {0.58, 0.02}, {0.68, 0.04}, {0.74, 0.12}}, 0.05, 0.02, c.extra);
  p.ellipse(0.5, 0.22, 0.14, 0.14, c.body);
  p.poly({{0.38, 0.2}, {0.62, 0.2}, {0.62, 0.25}, {0.38, 0.25}}, RR(0x100810));
  pairEyes(p, 0.055, 0.225, 0.022, c.eye);
  if (c.boss) crown(p, 0.5, 0.1, 0.1, RR(0xF0C040), hex(0xE02848));
}

void butterfly(Painter& p, const Look& c) {
  p.both([&](bool) {
    p.ellipse(0.27, 0.36, 0.25, 0.26, c.body);
    p.ellipse(0.3, 0.7, 0.17, 0.2, c.extra);
    p.dot(0.22, 0.32, 0.08, 0.08, c.acc.light);
    p.dot(0.27, 0.72, 0.06, 0.06, c.belly.light);
    p.tube({{0.47, 0.22}, {0.4, 0.08}, {0.34, 0.04}}, 0.012, 0.012, RR(0x302030));
  });
  p.ellipse(0.5, 0.58, 0.07, 0.3, RR(0x3A2A3A));
  p.ellipse(0.5, 0.28, 0.1, 0.09, RR(0x3A2A3A));
  // the mask
  p.poly({{0.36, 0.24}, {0.5, 0.28}, {0.64, 0.24}, {0.62, 0.33}, {0.5, 0.31}, {0.38, 0.33}}, c.belly);
  pairEyes(p, 0.055, 0.28, 0.028, c.eye);
}

void canine(Painter& p, const Look& c) {
  bool fox = c.extra.mid != c.body.mid;
  p.tube({{0.62, 0.9}, {0.84, 0.8}, {0.92, 0.56}, {0.82, 0.38}}, fox ? 0.09 : 0.06, fox ? 0.07 : 0.03, c.body);
  if (fox) p.ellipse(0.83, 0.38, 0.07, 0.08, c.extra);
  p.ellipse(0.5, 0.72, 0.22, 0.26, c.body);
  p.ellipse(0.5, 0.66, 0.12, 0.18, c.belly);
  p.both([&](bool) {
    p.limb({0.4, 0.72}, {0.4, 0.97}, 0.06, 0.055, c.body);
    p.ellipse(0.32, 0.92, 0.09, 0.07, c.body);
  });
  p.both([&](bool) {
    p.poly({{0.3, 0.28}, {0.32, 0.04}, {0.46, 0.22}}, c.body);
    p.poly({{0.33, 0.24}, {0.34, 0.1}, {0.42, 0.21}}, c.belly);
  });
  p.ellipse(0.5, 0.32, 0.2, 0.16, c.body);
  p.ellipse(0.5, 0.42, 0.1, 0.08, c.belly);
  p.dot(0.5, 0.38, 0.035, 0.025, LINE);
  pairEyes(p, 0.09, 0.3, 0.04, c.eye);
  if (!fox) p.both([&](bool) { p.poly({{0.45, 0.46}, {0.48, 0.46}, {0.465, 0.5}}, RR(0xF0F0F0)); });
}

void catbat(Painter& p, const Look& c) {
  p.both([&](bool) { wing(p, {0.32, 0.48}, 0.32, 0.28, c.extra, c.body); });
  p.tube({{0.5, 0.8}, {0.62, 0.94}, {0.74, 0.9}}, 0.03, 0.015, c.body);
  p.both([&](bool) { p.poly({{0.24, 0.4}, {0.26, 0.14}, {0.44, 0.32}}, c.body); });
  p.both([&](bool) { p.poly({{0.27, 0.35}, {0.28, 0.22}, {0.38, 0.32}}, c.belly); });
  p.ellipse(0.5, 0.56, 0.26, 0.26, c.body);
  p.ellipse(0.5, 0.68, 0.14, 0.1, c.belly);
  pairEyes(p, 0.1, 0.5, 0.06, c.eye);
  p.both([&](bool) { p.poly({{0.44, 0.66}, {0.48, 0.66}, {0.46, 0.72}}, RR(0xF8F8F8)); });
  p.dot(0.5, 0.62, 0.025, 0.015, RR(0xF080A0).mid);
}

void tanuki(Painter& p, const Look& c) {
  p.tube({{0.6, 0.88}, {0.82, 0.82}, {0.9, 0.66}}, 0.1, 0.07, c.body);
  for (double v : {0.76, 0.7}) p.dot(v + 0.1, v + 0.06, 0.05, 0.02, c.body.dark);
  p.ellipse(0.5, 0.7, 0.27, 0.28, c.body);
  p.ellipse(0.5, 0.74, 0.17, 0.18, c.belly);
  p.both([&](bool) {
    p.ellipse(0.34, 0.94, 0.1, 0.06, c.body);
    p.ellipse(0.3, 0.18, 0.07, 0.07, c.body);
  });
  p.ellipse(0.5, 0.32, 0.22, 0.18, c.body);
  p.both([&](bool) { p.ellipse(0.42, 0.33, 0.09, 0.07, RR(0x3A2A28)); });
  p.ellipse(0.5, 0.4, 0.08, 0.06, c.belly);
  p.dot(0.5, 0.37, 0.03, 0.02, LINE);
  pairEyes(p, 0.075, 0.32, 0.035, c.eye, true);
  p.poly({{0.5, 0.16}, {0.6, 0.04}, {0.66, 0.12}, {0.56, 0.18}}, c.acc);
}

void toad(Painter& p, const Look& c) {
  p.both([&](bool) {
    p.ellipse(0.16, 0.88, 0.14, 0.09, c.body);
    p.tube({{0.3, 0.42}, {0.16, 0.3}, {0.14, 0.18}}, 0.035, 0.012, c.acc);
  });
  p.ellipse(0.5, 0.66, 0.42, 0.3, c.body);
  p.ellipse(0.5, 0.76, 0.28, 0.18, c.belly);
  p.both([&](bool) { p.ellipse(0.3, 0.4, 0.12, 0.11, c.body); });
  pairEyes(p, 0.2, 0.39, 0.07, c.eye, true);
  p.tube({{0.24, 0.62}, {0.5, 0.68}, {0.76, 0.62}}, 0.012, 0.012, RR(0x200810));
  for (auto [u, v] : std::vector<Pt>{{0.2, 0.6}, {0.8, 0.6}, {0.66, 0.5}, {0.36, 0.52}}) p.dot(u, v, 0.03, 0.025, c.body.dark);
  p.ellipse(0.5, 0.78, 0.06, 0.04, c.extra);
}

// Brutes: goblin, ogre, berserker, madman, bigfoot, zombie.
struct BruteOpts {
  double head = 0.13, belly = 0.3;
  bool ears = false, hair = false, club = true, axe = false, tusks = false, hunch = false, helmet = false, vest = false;
};

void brute(Painter& p, const Look& c, const BruteOpts& o) {
  double hy = o.hunch ? 0.3 : 0.2;
  if (c.boss) p.poly({{0.28, 0.32}, {0.72, 0.32}, {0.92, 0.98}, {0.08, 0.98}}, c.extra);
  p.both([&](bool) {
    p.limb({0.4, 0.68}, {0.36, 0.92}, 0.08, 0.07, c.body);
    p.ellipse(0.34, 0.95, 0.1, 0.05, c.acc);
  });
  p.ellipse(0.5, 0.56, o.belly, 0.24, c.body);
  p.poly({{0.26, 0.66}, {0.74, 0.66}, {0.7, 0.8}, {0.3, 0.8}}, c.extra);
  p.ellipse(0.5, 0.6, o.belly * 0.45, 0.11, c.belly);
  if (o.vest) {
    p.both([&](bool) { p.poly({{0.26, 0.36}, {0.44, 0.36}, {0.4, 0.7}, {0.28, 0.7}, {0.22, 0.5}}, c.acc); });
    p.poly({{0.26, 0.64}, {0.74, 0.64}, {0.74, 0.7}, {0.26, 0.7}}, RR(0x5A3A20));
    p.ellipse(0.5, 0.67, 0.04, 0.035, RR(0xE8B838));
  }
  p.limb({0.26, 0.42}, {0.14, 0.74}, 0.08, 0.07, c.body);
  p.limb({0.74, 0.42}, {0.84, 0.66}, 0.08, 0.07, c.body);
  if (o.club) p.limb({0.86, 0.7}, {0.95, 0.18}, 0.035, 0.09, c.acc);
  if (o.axe) {
    p.limb({0.86, 0.74}, {0.9, 0.1}, 0.025, 0.025, RR(0x6A4428));
    p.poly({{0.9, 0.12}, {1.0, 0.02}, {1.0, 0.36}, {0.9, 0.26}}, RR(0xB8C4D4));
    p.poly({{0.9, 0.12}, {0.8, 0.04}, {0.8, 0.3}, {0.9, 0.26}}, RR(0xB8C4D4));
  }
  if (o.ears) p.both([&](bool) { p.poly({{0.38, hy - 0.02}, {0.16, hy - 0.1}, {0.4, hy + 0.06}}, c.body); });
  if (o.hair) p.ellipse(0.5, hy - 0.05, o.head * 1.4, o.head * 1.1, c.acc);
  p.ellipse(0.5, hy, o.head, o.head * 1.05, c.body);
  if (o.helmet) {
    p.ellipse(0.5, hy - o.head * 0.45, o.head * 1.1, o.head * 0.65, RR(0x8A90A0));
    horns(p, o.head * 0.9, hy - o.head * 0.5, 0.16, RR(0xE8DCC0), 0.1);
  }
  pairEyes(p, o.head * 0.42, hy - 0.01, o.head * 0.24, c.eye);
  p.limb({0.5 - o.head * 0.45, hy + o.head * 0.55}, {0.5 + o.head * 0.45, hy + o.head * 0.55}, 0.012, 0.012, RR(0x200810));
  if (o.tusks) p.both([&](bool) { p.poly({{0.44, hy + o.head * 0.5}, {0.47, hy + o.head * 0.5}, {0.44, hy + o.head * 0.1}}, RR(0xF0E8D8)); });
  if (c.boss && !o.helmet) crown(p, 0.5, hy - o.head * 0.8, 0.09, RR(0xF0C040), hex(0x40C0F0));
}

void goblin(Painter& p, const Look& c) { brute(p, c, {.head = 0.14, .belly = 0.28, .ears = true, .tusks = true}); }
void ogre(Painter& p, const Look& c) {
  brute(p, c, {.head = 0.13, .belly = 0.32, .hair = true, .tusks = true});
  horns(p, 0.05, 0.12, 0.12, RR(0xF0E8C8), 0.03);
}
void berserker(Painter& p, const Look& c) { brute(p, c, {.head = 0.11, .belly = 0.28, .hair = true, .club = false, .axe = true, .helmet = true, .vest = true}); }
void madman(Painter& p, const Look& c) { brute(p, c, {.head = 0.12, .belly = 0.22, .hair = true, .club = false, .axe = true, .hunch = true}); }
void bigfoot(Painter& p, const Look& c) {
  BruteOpts o{.head = 0.14, .belly = 0.34, .club = false};
  brute(p, c, o);
  for (int i = 0; i < 9; ++i) p.dot(0.3 + i * 0.05, 0.4 + (i % 3) * 0.08, 0.015, 0.03, c.body.dark);
}
void zombie(Painter& p, const Look& c) {
  p.both([&](bool) { p.limb({0.42, 0.68}, {0.4, 0.97}, 0.06, 0.05, c.extra); });
  p.poly({{0.3, 0.34}, {0.7, 0.34}, {0.72, 0.72}, {0.28, 0.72}}, c.extra);
  p.poly({{0.3, 0.64}, {0.44, 0.72}, {0.36, 0.78}, {0.28, 0.72}}, c.extra);
  p.both([&](bool) { p.limb({0.32, 0.38}, {0.08, 0.44}, 0.055, 0.045, c.body); });
  p.both([&](bool) { p.ellipse(0.06, 0.45, 0.05, 0.04, c.body); });
  p.ellipse(0.52, 0.22, 0.14, 0.15, c.body);
  p.ellipse(0.48, 0.12, 0.12, 0.05, c.acc);
  eye(p, 0.46, 0.22, 0.035, c.eye);
  p.dot(0.58, 0.22, 0.03, 0.02, LINE);
  p.limb({0.44, 0.3}, {0.58, 0.31}, 0.012, 0.012, RR(0x200810));
  p.dot(0.4, 0.5, 0.04, 0.03, c.belly.mid);
}

void insect(Painter& p, const Look& c) {
  bool ant = c.extra.mid == c.body.mid;
  if (!ant) p.both([&](bool) { p.ellipse(0.26, 0.3, 0.22, 0.12, RR(0xC8E8F8)); p.ellipse(0.3, 0.45, 0.16, 0.08, RR(0xB0D8F0)); });
  p.both([&](bool) {
    for (int i = 0; i < 3; ++i)
      p.tube({{0.46, 0.55 + i * 0.06}, {0.28, 0.62 + i * 0.08}, {0.22 - i * 0.03, 0.82 + i * 0.05}}, 0.02, 0.014, c.acc);
  });
  p.ellipse(0.5, ant ? 0.78 : 0.72, ant ? 0.2 : 0.14, ant ? 0.16 : 0.22, c.body);
  for (int i = 0; i < 3; ++i) p.dot(0.5, 0.66 + i * 0.08, 0.1, 0.012, c.belly.mid);
  p.ellipse(0.5, 0.54, 0.12, 0.1, c.body);
  p.ellipse(0.5, 0.34, 0.16, 0.14, c.body);
  pairEyes(p, 0.08, 0.32, 0.055, c.eye);
  p.both([&](bool) { p.tube({{0.44, 0.22}, {0.36, 0.1}, {0.26, 0.04}}, 0.012, 0.012, c.acc); });
  if (ant) p.both([&](bool) { p.tube({{0.42, 0.44}, {0.36, 0.52}, {0.44, 0.56}}, 0.03, 0.015, c.acc); });
  else p.limb({0.5, 0.44}, {0.5, 0.56}, 0.015, 0.006, c.acc);
}

void flame(Painter& p, const Look& c) {
  for (int i = 0; i < 5; ++i) {
    double u = 0.22 + i * 0.14, top = 0.08 + std::abs(i - 2) * 0.12;
    p.poly({{u - 0.12, 0.6}, {u + (i - 2) * 0.03, top}, {u + 0.12, 0.6}}, c.body);
  }
  p.ellipse(0.5, 0.66, 0.32, 0.3, c.body);
  p.ellipse(0.5, 0.72, 0.2, 0.2, c.belly);
  p.poly({{0.36, 0.62}, {0.5, 0.3}, {0.64, 0.62}}, c.belly);
  pairEyes(p, 0.1, 0.62, 0.055, c.eye);
  p.ellipse(0.5, 0.78, 0.07, 0.05, RR(0x401010));
  p.both([&](bool) { p.tube({{0.22, 0.72}, {0.1, 0.78}, {0.08, 0.88}}, 0.04, 0.025, c.body); });
}

void devilWith(Painter& p, const Look& c, bool big) {
  p.both([&](bool) { wing(p, {0.38, 0.42}, big ? 0.38 : 0.3, 0.3, c.extra, c.body); });
  p.tube({{0.54, 0.82}, {0.72, 0.92}, {0.86, 0.84}, {0.9, 0.72}}, 0.025, 0.012, c.body);
  p.poly({{0.9, 0.66}, {0.86, 0.74}, {0.95, 0.74}}, c.body);
  p.both([&](bool) { p.limb({0.42, 0.74}, {0.4, 0.96}, 0.06, 0.05, c.body); });
  p.ellipse(0.5, 0.62, big ? 0.2 : 0.17, 0.18, c.body);
  p.ellipse(0.5, 0.64, 0.1, 0.11, c.belly);
  p.both([&](bool) { p.limb({0.36, 0.52}, {0.26, 0.68}, 0.045, 0.04, c.body); });
  horns(p, 0.1, 0.24, big ? 0.2 : 0.12, c.acc, 0.08);
  p.ellipse(0.5, 0.32, 0.16, 0.15, c.body);
  pairEyes(p, 0.065, 0.31, 0.04, c.eye);
  p.tube({{0.42, 0.4}, {0.5, 0.43}, {0.58, 0.4}}, 0.01, 0.01, RR(0x200810));
  if (!big) {
    p.limb({0.8, 0.96}, {0.8, 0.3}, 0.02, 0.02, RR(0x504050));
    p.poly({{0.72, 0.32}, {0.72, 0.2}, {0.76, 0.26}, {0.8, 0.14}, {0.84, 0.26}, {0.88, 0.2}, {0.88, 0.32}}, c.acc);
  }
}

void devilTot(Painter& p, const Look& c) { devilWith(p, c, false); }
void demon(Painter& p, const Look& c) { devilWith(p, c, true); }

void serpent(Painter& p, const Look& c) {
  bool hood = c.extra.mid != c.body.mid;
  p.ellipse(0.5, 0.88, 0.4, 0.12, c.body);
  p.ellipse(0.5, 0.8, 0.3, 0.1, c.body);
  p.tube({{0.3, 0.78}, {0.32, 0.6}, {0.48, 0.48}, {0.56, 0.34}}, 0.1, 0.08, c.body);
  p.tube({{0.34, 0.76}, {0.36, 0.6}, {0.5, 0.5}}, 0.04, 0.035, c.belly);
  if (hood) p.ellipse(0.56, 0.26, 0.18, 0.16, c.extra);
  p.ellipse(0.56, 0.22, 0.12, 0.1, c.body);
  p.poly({{0.5, 0.26}, {0.66, 0.26}, {0.58, 0.34}}, c.body);
  pairEyes(p, 0.05, 0.2, 0.03, c.eye);
  p.tube({{0.58, 0.3}, {0.6, 0.38}, {0.56, 0.42}}, 0.008, 0.006, RR(0xE02040));
  horns(p, 0.04, 0.14, 0.06, c.acc, 0.03);
}

void octopus(Painter& p, const Look& c) {
  for (int i = 0; i < 6; ++i) {
    double u = 0.18 + i * 0.128, dir = i < 3 ? -1 : 1;
    p.tube({{u, 0.6}, {u + dir * 0.04, 0.78}, {u - dir * 0.04, 0.9}, {u + dir * 0.06, 0.98}}, 0.06, 0.02, c.body);
  }
  p.ellipse(0.5, 0.4, 0.32, 0.32, c.body);
  for (auto [u, v] : std::vector<Pt>{{0.34, 0.26}, {0.6, 0.18}, {0.7, 0.36}}) p.dot(u, v, 0.04, 0.035, c.belly.light);
  pairEyes(p, 0.12, 0.48, 0.065, c.eye, true);
  p.ellipse(0.5, 0.62, 0.06, 0.05, c.acc);
  p.both([&](bool) { p.limb({0.34, 0.4}, {0.44, 0.42}, 0.012, 0.01, RR(0x200810)); });
}

void elephant(Painter& p, const Look& c) {
  p.both([&](bool) { p.limb({0.34, 0.7}, {0.32, 0.95}, 0.09, 0.09, c.body); });
  p.ellipse(0.5, 0.68, 0.34, 0.22, c.body);
  p.both([&](bool) { p.ellipse(0.2, 0.38, 0.18, 0.22, c.body); p.ellipse(0.22, 0.38, 0.11, 0.15, c.belly); });
  p.ellipse(0.5, 0.36, 0.2, 0.2, c.body);
  p.tube({{0.5, 0.44}, {0.5, 0.62}, {0.54, 0.76}, {0.62, 0.78}}, 0.07, 0.035, c.body);
  p.both([&](bool) { p.tube({{0.4, 0.5}, {0.36, 0.6}, {0.4, 0.66}}, 0.025, 0.01, c.acc); });
  pairEyes(p, 0.1, 0.32, 0.035, c.eye);
  p.both([&](bool) { p.dot(0.3, 0.97, 0.05, 0.015, c.belly.mid); });
}

void feline(Painter& p, const Look& c) {
  // tiger-like: stripes in the extra colour
  p.tube({{0.62, 0.92}, {0.86, 0.84}, {0.94, 0.62}, {0.88, 0.48}}, 0.045, 0.035, c.body);
  p.ellipse(0.5, 0.72, 0.24, 0.25, c.body);
  p.ellipse(0.5, 0.7, 0.12, 0.18, c.belly);
  for (double v : {0.58, 0.68, 0.78}) p.both([&](bool) { p.poly({{0.27, v}, {0.36, v - 0.02}, {0.3, v + 0.02}}, c.extra); });
  p.both([&](bool) {
    p.limb({0.4, 0.72}, {0.4, 0.97}, 0.06, 0.06, c.body);
    p.ellipse(0.33, 0.93, 0.1, 0.07, c.body);
    p.poly({{0.3, 0.24}, {0.32, 0.08}, {0.44, 0.18}}, c.body);
  });
  p.ellipse(0.5, 0.32, 0.22, 0.18, c.body);
  p.ellipse(0.5, 0.4, 0.12, 0.08, c.belly);
  for (double u : {0.44, 0.5, 0.56}) p.poly({{u - 0.02, 0.16}, {u + 0.02, 0.16}, {u, 0.24}}, c.extra);
  p.both([&](bool) { p.poly({{0.29, 0.3}, {0.34, 0.28}, {0.3, 0.34}}, c.extra); });
  p.dot(0.5, 0.37, 0.03, 0.02, RR(0xE07080).mid);
  pairEyes(p, 0.09, 0.3, 0.04, c.eye);
  p.both([&](bool) { p.poly({{0.45, 0.43}, {0.48, 0.43}, {0.465, 0.48}}, RR(0xF8F8F8)); });
}

void scorpion(Painter& p, const Look& c) {
  p.tube({{0.5, 0.76}, {0.64, 0.62}, {0.68, 0.42}, {0.62, 0.24}, {0.5, 0.16}}, 0.1, 0.055, c.body);
  for (auto [u, v] : std::vector<Pt>{{0.6, 0.66}, {0.66, 0.5}, {0.64, 0.34}}) p.dot(u, v, 0.05, 0.012, c.body.dark);
  p.poly({{0.5, 0.1}, {0.38, 0.2}, {0.5, 0.22}}, c.acc);
  p.both([&](bool) {
    for (int i = 0; i < 3; ++i) p.tube({{0.4, 0.76 + i * 0.04}, {0.2 - i * 0.02, 0.78 + i * 0.05}, {0.14 - i * 0.03, 0.97}}, 0.022, 0.012, c.body);
    p.tube({{0.36, 0.7}, {0.2, 0.6}, {0.14, 0.48}}, 0.04, 0.035, c.body);
    p.ellipse(0.12, 0.42, 0.09, 0.08, c.body);
    p.poly({{0.08, 0.34}, {0.02, 0.24}, {0.14, 0.32}}, c.acc);
  });
  p.ellipse(0.5, 0.78, 0.22, 0.15, c.body);
  p.ellipse(0.5, 0.83, 0.12, 0.07, c.belly);
  pairEyes(p, 0.07, 0.74, 0.04, c.eye);
}

void jelly(Painter& p, const Look& c) {
  std::vector<Pt> pts;
  for (int i = 0; i <= 20; ++i) {
    double a = 3.14159 * i / 20;
    pts.push_back({0.5 - 0.44 * std::cos(a), 0.96 - 0.72 * std::pow(std::sin(a), 0.8)});
  }
  pts.push_back({0.8, 1.0});
  pts.push_back({0.2, 1.0});
  p.poly(pts, c.body, 0.15);
  p.ellipse(0.5, 0.82, 0.34, 0.12, c.body, -0.2);
  p.dot(0.3, 0.42, 0.06, 0.09, c.body.hi);
  p.dot(0.38, 0.34, 0.025, 0.025, c.body.hi);
  pairEyes(p, 0.11, 0.62, 0.055, c.eye, true);
  p.tube({{0.42, 0.76}, {0.5, 0.8}, {0.58, 0.76}}, 0.012, 0.012, RR(0x200810));
}

struct MageOpts {
  bool hat = true, skull = false;
};

void mageWith(Painter& p, const Look& c, MageOpts o) {
  p.poly({{0.34, 0.36}, {0.66, 0.36}, {0.8, 0.98}, {0.2, 0.98}}, c.body);
  p.poly({{0.44, 0.4}, {0.56, 0.4}, {0.6, 0.98}, {0.4, 0.98}}, c.belly);
  p.both([&](bool) { p.poly({{0.34, 0.4}, {0.2, 0.62}, {0.32, 0.66}, {0.4, 0.5}}, c.body); });
  p.ellipse(0.26, 0.65, 0.05, 0.04, RR(0xE8C8A8));
  // staff with its orb or skull
  p.limb({0.84, 0.98}, {0.84, 0.22}, 0.02, 0.02, RR(0x6A4428));
  p.ellipse(0.78, 0.62, 0.05, 0.04, RR(0xE8C8A8));
  if (o.skull) {
    p.ellipse(0.84, 0.16, 0.07, 0.065, RR(0xE8E0D0));
    p.dot(0.82, 0.16, 0.015, 0.018, LINE);
    p.dot(0.86, 0.16, 0.015, 0.018, LINE);
  } else {
    p.ellipse(0.84, 0.17, 0.065, 0.065, c.acc);
    p.dot(0.82, 0.15, 0.02, 0.02, hex(0xFFFFFF));
  }
  if (o.hat) {
    p.ellipse(0.5, 0.26, 0.26, 0.05, c.extra);
    p.poly({{0.36, 0.26}, {0.64, 0.26}, {0.56, 0.08}, {0.66, 0.0}, {0.5, 0.04}}, c.extra);
    p.ellipse(0.5, 0.33, 0.12, 0.09, RR(0x140C18));
  } else {
    p.ellipse(0.5, 0.28, 0.16, 0.16, c.extra);
    p.poly({{0.4, 0.16}, {0.5, 0.04}, {0.6, 0.16}}, c.extra);
    p.ellipse(0.5, 0.31, 0.1, 0.1, RR(0x140C18));
  }
  pairEyes(p, 0.045, 0.32, 0.026, c.eye);
}

void mage(Painter& p, const Look& c) { mageWith(p, c, {}); }
void conjurer(Painter& p, const Look& c) { mageWith(p, c, {.hat = false}); }
void necromancer(Painter& p, const Look& c) { mageWith(p, c, {.hat = false, .skull = true}); }

void siren(Painter& p, const Look& c) {
  // Lilith when extra is a wing colour, Lamia (snake tail) when belly is scaly
  bool lamia = c.belly.mid == c.extra.mid;
  if (!lamia) p.both([&](bool) { wing(p, {0.4, 0.36}, 0.36, 0.28, c.extra, c.acc); });
  Ramp skin = RR(0xF0C8B0);
  if (lamia) {
    p.ellipse(0.5, 0.9, 0.36, 0.1, c.belly);
    p.tube({{0.3, 0.88}, {0.36, 0.7}, {0.46, 0.56}}, 0.09, 0.08, c.belly);
  } else {
    p.both([&](bool) { p.limb({0.44, 0.62}, {0.42, 0.96}, 0.05, 0.03, skin); });
    p.tube({{0.56, 0.6}, {0.74, 0.74}, {0.8, 0.9}}, 0.015, 0.01, c.acc);
    p.poly({{0.8, 0.86}, {0.76, 0.96}, {0.86, 0.94}}, c.acc);
  }
  p.ellipse(0.5, 0.48, 0.11, 0.14, skin);
  p.poly({{0.4, 0.44}, {0.6, 0.44}, {0.62, 0.66}, {0.38, 0.66}}, c.body);
  p.both([&](bool) { p.limb({0.4, 0.4}, {0.3, 0.56}, 0.03, 0.025, skin); });
  p.ellipse(0.5, 0.24, 0.16, 0.16, c.acc);
  p.poly({{0.34, 0.24}, {0.66, 0.24}, {0.7, 0.48}, {0.3, 0.48}}, c.acc);
  p.ellipse(0.5, 0.27, 0.1, 0.11, skin);
  pairEyes(p, 0.04, 0.26, 0.022, c.eye);
  p.dot(0.5, 0.33, 0.02, 0.01, hex(0xC02040));
  if (!lamia) horns(p, 0.07, 0.14, 0.08, RR(0x302030), 0.03);
}

void lizard(Painter& p, const Look& c) {
  p.tube({{0.54, 0.8}, {0.76, 0.92}, {0.92, 0.8}, {0.96, 0.6}}, 0.07, 0.02, c.body);
  p.ellipse(0.96, 0.54, 0.05, 0.08, c.extra);
  p.both([&](bool) { p.tube({{0.42, 0.74}, {0.34, 0.86}, {0.36, 0.97}}, 0.06, 0.05, c.body); });
  p.ellipse(0.5, 0.6, 0.17, 0.24, c.body);
  p.ellipse(0.5, 0.64, 0.09, 0.17, c.belly);
  for (int i = 0; i < 4; ++i) p.poly({{0.6, 0.42 + i * 0.1}, {0.7, 0.46 + i * 0.1}, {0.62, 0.5 + i * 0.1}}, c.acc);
  p.both([&](bool) { p.tube({{0.36, 0.5}, {0.26, 0.62}, {0.3, 0.7}}, 0.04, 0.03, c.body); });
  p.ellipse(0.5, 0.28, 0.16, 0.13, c.body);
  p.ellipse(0.5, 0.36, 0.13, 0.06, c.belly);
  pairEyes(p, 0.09, 0.24, 0.045, c.eye);
}

void hydra(Painter& p, const Look& c) {
  int heads = c.boss ? 5 : 3;
  for (int i = 0; i < heads; ++i) {
    double k = heads == 1 ? 0.5 : double(i) / (heads - 1);
    double u = 0.12 + k * 0.76, top = 0.14 + std::abs(k - 0.5) * 0.3;
    double hr = heads == 5 ? 0.085 : 0.1;
    p.tube({{0.5, 0.7}, {0.5 + (u - 0.5) * 0.55, 0.5}, {u, top + 0.1}}, 0.1, 0.06, c.body);
    p.tube({{0.5, 0.72}, {0.5 + (u - 0.5) * 0.55, 0.52}, {u, top + 0.13}}, 0.035, 0.022, c.belly);
    horns(p, 0.5 - u + hr * 0.5, top - hr * 0.4, hr * 0.8, c.acc, hr * 0.3);
    p.ellipse(u, top, hr, hr * 0.8, c.body);
    p.ellipse(u, top + hr * 0.6, hr * 0.65, hr * 0.45, c.body);
    eye(p, u - hr * 0.38, top - hr * 0.1, hr * 0.24, c.eye);
    eye(p, u + hr * 0.38, top - hr * 0.1, hr * 0.24, c.eye);
    p.poly({{u - hr * 0.3, top + hr * 0.85}, {u - hr * 0.15, top + hr * 0.85}, {u - hr * 0.22, top + hr * 1.15}}, RR(0xF8F8F8));
    p.poly({{u + hr * 0.15, top + hr * 0.85}, {u + hr * 0.3, top + hr * 0.85}, {u + hr * 0.22, top + hr * 1.15}}, RR(0xF8F8F8));
  }
  p.ellipse(0.5, 0.8, 0.34, 0.2, c.body);
  p.ellipse(0.5, 0.84, 0.2, 0.12, c.belly);
  p.both([&](bool) { p.ellipse(0.26, 0.95, 0.1, 0.05, c.body); });
}

void garuda(Painter& p, const Look& c) {
  p.both([&](bool) { featherWing(p, {0.38, 0.42}, 0.4, 0.36, c.body, c.extra); });
  p.both([&](bool) { p.tube({{0.44, 0.74}, {0.42, 0.88}, {0.38, 0.98}}, 0.04, 0.03, c.acc); });
  p.poly({{0.36, 0.36}, {0.64, 0.36}, {0.66, 0.7}, {0.5, 0.82}, {0.34, 0.7}}, c.belly);
  p.poly({{0.36, 0.62}, {0.64, 0.62}, {0.62, 0.74}, {0.38, 0.74}}, RR(0xE8B838));
  p.both([&](bool) { p.limb({0.36, 0.4}, {0.24, 0.58}, 0.045, 0.035, c.belly); });
  p.ellipse(0.5, 0.24, 0.13, 0.13, c.body);
  p.poly({{0.45, 0.26}, {0.55, 0.26}, {0.5, 0.38}}, c.acc);
  pairEyes(p, 0.055, 0.22, 0.03, c.eye);
  crown(p, 0.5, 0.14, 0.09, RR(0xF0C040), hex(0xE02848));
}

void reaper(Painter& p, const Look& c) {
  p.limb({0.14, 0.96}, {0.2, 0.06}, 0.02, 0.02, RR(0x5A4030));
  p.tube({{0.2, 0.08}, {0.46, 0.02}, {0.7, 0.1}, {0.82, 0.22}}, 0.035, 0.006, RR(0xC8D0E0));
  std::vector<Pt> robe{{0.34, 0.22}, {0.66, 0.22}, {0.76, 0.8}, {0.7, 0.9}, {0.62, 0.8}, {0.56, 0.94}, {0.48, 0.82}, {0.4, 0.96}, {0.34, 0.82}, {0.26, 0.9}, {0.24, 0.8}};
  p.poly(robe, c.body);
  p.both([&](bool) { p.poly({{0.36, 0.3}, {0.2, 0.5}, {0.3, 0.56}, {0.4, 0.42}}, c.body); });
  p.ellipse(0.2, 0.52, 0.04, 0.035, RR(0xE8E0D0));
  p.ellipse(0.5, 0.22, 0.16, 0.16, c.body);
  p.ellipse(0.5, 0.25, 0.1, 0.1, RR(0xE8E0D0));
  pairEyes(p, 0.04, 0.24, 0.028, c.eye);
  p.dot(0.5, 0.3, 0.012, 0.012, LINE);
}

void vampire(Painter& p, const Look& c) {
  p.both([&](bool) { wing(p, {0.4, 0.32}, 0.4, 0.22, c.extra, c.body); });
  p.poly({{0.32, 0.3}, {0.68, 0.3}, {0.86, 0.98}, {0.14, 0.98}}, c.extra);
  p.poly({{0.4, 0.34}, {0.6, 0.34}, {0.66, 0.98}, {0.34, 0.98}}, c.body);
  Ramp skin = RR(0xE8E0EC);
  p.both([&](bool) { p.poly({{0.32, 0.3}, {0.22, 0.14}, {0.42, 0.26}}, c.extra); });
  p.ellipse(0.5, 0.2, 0.12, 0.13, skin);
  p.ellipse(0.5, 0.12, 0.14, 0.07, c.acc);
  p.both([&](bool) { p.limb({0.38, 0.1}, {0.34, 0.32}, 0.04, 0.03, c.acc); });
  pairEyes(p, 0.045, 0.2, 0.025, c.eye);
  p.both([&](bool) { p.poly({{0.47, 0.27}, {0.49, 0.27}, {0.48, 0.3}}, RR(0xFFFFFF)); });
  p.ellipse(0.5, 0.42, 0.04, 0.04, RR(0xE02040));
  crown(p, 0.5, 0.06, 0.06, RR(0xF0C040), hex(0xE02848));
}

void sphinx(Painter& p, const Look& c) {
  // a seated lion wearing a striped royal headcloth
  p.tube({{0.62, 0.92}, {0.86, 0.86}, {0.94, 0.66}, {0.88, 0.52}}, 0.04, 0.03, c.body);
  p.ellipse(0.88, 0.5, 0.04, 0.05, c.acc);
  p.ellipse(0.5, 0.72, 0.27, 0.26, c.body);
  p.both([&](bool) {
    p.limb({0.4, 0.7}, {0.39, 0.96}, 0.065, 0.06, c.body);
    p.ellipse(0.34, 0.94, 0.1, 0.06, c.body);
  });
  p.poly({{0.3, 0.22}, {0.7, 0.22}, {0.78, 0.6}, {0.62, 0.62}, {0.6, 0.42}, {0.4, 0.42}, {0.38, 0.62}, {0.22, 0.6}}, c.extra);
  for (double v : {0.3, 0.38, 0.46, 0.54})
    p.both([&](bool) { p.poly({{0.24, v}, {0.38, v}, {0.38, v + 0.03}, {0.24, v + 0.03}}, c.acc); });
  p.ellipse(0.5, 0.36, 0.12, 0.14, c.belly);
  p.ellipse(0.5, 0.2, 0.19, 0.1, c.extra);
  for (double u : {0.4, 0.5, 0.6}) p.dot(u, 0.2, 0.02, 0.07, c.acc.mid);
  p.ellipse(0.5, 0.11, 0.04, 0.04, c.acc);
  pairEyes(p, 0.05, 0.35, 0.025, c.eye);
  p.limb({0.46, 0.43}, {0.54, 0.43}, 0.008, 0.008, RR(0x401818));
  p.poly({{0.46, 0.48}, {0.54, 0.48}, {0.52, 0.58}, {0.48, 0.58}}, c.acc);
}

void spider(Painter& p, const Look& c) {
  p.both([&](bool) {
    for (int i = 0; i < 4; ++i) {
      double a = i * 0.12;
      p.tube({{0.44, 0.56 + a * 0.3}, {0.2 - a * 0.3, 0.32 + a * 1.2}, {0.06 - a * 0.1, 0.7 + a * 0.8}}, 0.03, 0.012, c.body);
    }
  });
  p.ellipse(0.5, 0.4, 0.22, 0.2, c.body, 0.1);
  p.dot(0.5, 0.36, 0.06, 0.1, c.acc.light);
  p.ellipse(0.5, 0.66, 0.14, 0.12, c.body);
  for (auto [u, v, r] : std::vector<std::array<double, 3>>{{0.44, 0.64, 0.03}, {0.56, 0.64, 0.03}, {0.47, 0.6, 0.018}, {0.53, 0.6, 0.018}})
    eye(p, u, v, r, c.eye);
  p.both([&](bool) { p.poly({{0.45, 0.74}, {0.49, 0.74}, {0.46, 0.8}}, c.belly); });
}

void wyvern(Painter& p, const Look& c) {
  p.tube({{0.56, 0.82}, {0.8, 0.94}, {0.96, 0.84}, {1.0, 0.66}}, 0.08, 0.015, c.body);
  p.both([&](bool) { wing(p, {0.4, 0.42}, 0.42, 0.4, c.extra, c.body); });
  p.both([&](bool) { p.tube({{0.4, 0.74}, {0.32, 0.86}, {0.34, 0.97}}, 0.08, 0.06, c.body); });
  p.ellipse(0.5, 0.64, 0.2, 0.24, c.body);
  p.ellipse(0.5, 0.68, 0.11, 0.18, c.belly);
  for (int i = 0; i < 4; ++i) p.dot(0.5, 0.56 + i * 0.06, 0.09, 0.01, c.belly.dark);
  p.tube({{0.5, 0.44}, {0.48, 0.32}, {0.5, 0.22}}, 0.08, 0.07, c.body);
  horns(p, 0.07, 0.14, 0.12, c.acc, 0.07);
  p.ellipse(0.5, 0.18, 0.13, 0.1, c.body);
  p.ellipse(0.5, 0.26, 0.09, 0.06, c.body);
  p.both([&](bool) { p.poly({{0.44, 0.29}, {0.46, 0.29}, {0.45, 0.33}}, RR(0xF8F8F8)); });
  pairEyes(p, 0.06, 0.16, 0.028, c.eye);
}

void skeladon(Painter& p, const Look& c) {
  // bones only: spine, ribs, skull and bare wing fingers
  p.both([&](bool) {
    for (int k = 0; k < 3; ++k)
      p.limb({0.42, 0.38}, {0.02 + k * 0.08, 0.06 + k * 0.14}, 0.014, 0.006, c.body);
    p.limb({0.42, 0.38}, {0.1, 0.1}, 0.024, 0.015, c.body);
  });
  p.tube({{0.5, 0.78}, {0.76, 0.9}, {0.92, 0.8}, {0.98, 0.62}}, 0.035, 0.01, c.body);
  p.both([&](bool) { p.tube({{0.42, 0.76}, {0.34, 0.86}, {0.34, 0.97}}, 0.035, 0.03, c.body); });
  p.tube({{0.5, 0.8}, {0.5, 0.5}, {0.48, 0.3}}, 0.035, 0.03, c.body);
  for (int i = 0; i < 5; ++i) {
    double v = 0.48 + i * 0.06, w = 0.18 - std::abs(i - 1.5) * 0.03;
    p.both([&](bool) { p.tube({{0.5, v}, {0.5 - w, v + 0.02}, {0.5 - w * 0.8, v + 0.07}}, 0.016, 0.012, c.body); });
  }
  p.ellipse(0.5, 0.8, 0.1, 0.05, c.body);
  horns(p, 0.06, 0.16, 0.12, c.acc, 0.06);
  p.ellipse(0.5, 0.2, 0.13, 0.1, c.body);
  p.poly({{0.4, 0.22}, {0.6, 0.22}, {0.56, 0.34}, {0.44, 0.34}}, c.body);
  for (double u : {0.46, 0.5, 0.54}) p.dot(u, 0.3, 0.01, 0.02, LINE);
  pairEyes(p, 0.05, 0.19, 0.035, c.eye);
}

void chimera(Painter& p, const Look& c) {
  p.both([&](bool) { featherWing(p, {0.42, 0.36}, 0.4, 0.32, c.extra, c.extra); });
  // snake tail rising behind
  p.tube({{0.7, 0.8}, {0.9, 0.7}, {0.94, 0.46}, {0.86, 0.34}}, 0.05, 0.035, RR(0x4C9A48));
  p.ellipse(0.84, 0.3, 0.06, 0.05, RR(0x4C9A48));
  eye(p, 0.83, 0.29, 0.015, c.eye);
  p.ellipse(0.5, 0.72, 0.3, 0.2, c.body);
  p.both([&](bool) { p.limb({0.34, 0.74}, {0.3, 0.97}, 0.07, 0.065, c.body); });
  // goat head on the shoulder
  p.ellipse(0.7, 0.44, 0.09, 0.08, RR(0xD8D0C0));
  p.tube({{0.72, 0.38}, {0.82, 0.3}, {0.84, 0.4}}, 0.022, 0.01, c.acc);
  eye(p, 0.7, 0.43, 0.015, c.eye);
  // lion head with mane
  {
    std::vector<Pt> mane;
    for (int i = 0; i < 18; ++i) {
      double a = i * 3.14159 / 9, r = i % 2 ? 0.17 : 0.24;
      mane.push_back({0.44 + r * std::cos(a), 0.43 + r * 0.9 * std::sin(a)});
    }
    p.poly(mane, c.belly);
  }
  p.ellipse(0.44, 0.44, 0.14, 0.13, c.body);
  p.ellipse(0.44, 0.5, 0.07, 0.05, c.body, 0.2);
  pairEyes(p, 0.055 + (0.5 - 0.44) * 0, 0.41, 0.028, c.eye);
  p.both([&](bool) { p.poly({{0.42, 0.54}, {0.44, 0.54}, {0.43, 0.58}}, RR(0xF8F8F8)); });
}

void zorc(Painter& p, const Look& c) {
  // the demon lord: great wings, a gold-edged cape, spiked pauldrons, a crowned horned head
  p.both([&](bool) { wing(p, {0.36, 0.34}, 0.44, 0.36, c.extra, c.acc); });
  p.poly({{0.26, 0.3}, {0.74, 0.3}, {0.96, 0.99}, {0.04, 0.99}}, RR(0xE8B838));
  p.poly({{0.28, 0.31}, {0.72, 0.31}, {0.92, 0.96}, {0.08, 0.96}}, c.extra);
  p.both([&](bool) { p.limb({0.42, 0.7}, {0.38, 0.95}, 0.08, 0.085, c.body); });
  p.both([&](bool) { p.poly({{0.3, 0.92}, {0.44, 0.92}, {0.46, 0.99}, {0.28, 0.99}}, c.acc); });
  p.poly({{0.3, 0.3}, {0.7, 0.3}, {0.66, 0.74}, {0.34, 0.74}}, c.body);
  p.poly({{0.38, 0.34}, {0.62, 0.34}, {0.58, 0.66}, {0.42, 0.66}}, c.belly);
  p.poly({{0.33, 0.64}, {0.67, 0.64}, {0.67, 0.7}, {0.33, 0.7}}, RR(0xE8B838));
  p.ellipse(0.5, 0.47, 0.06, 0.06, RR(0x60F0C0));
  p.both([&](bool) {
    p.limb({0.28, 0.38}, {0.18, 0.66}, 0.065, 0.055, c.body);
    for (int k = 0; k < 3; ++k) p.poly({{0.14 + k * 0.03, 0.7}, {0.16 + k * 0.03, 0.7}, {0.14 + k * 0.035, 0.76}}, c.acc);
    p.ellipse(0.18, 0.68, 0.055, 0.045, c.body);
    p.ellipse(0.28, 0.32, 0.11, 0.085, c.acc);
    p.poly({{0.2, 0.3}, {0.12, 0.16}, {0.27, 0.26}}, c.acc);
    p.poly({{0.27, 0.26}, {0.26, 0.14}, {0.33, 0.25}}, c.acc);
  });
  horns(p, 0.09, 0.18, 0.24, c.acc, 0.14);
  p.ellipse(0.5, 0.2, 0.14, 0.13, c.body);
  p.poly({{0.4, 0.24}, {0.6, 0.24}, {0.56, 0.33}, {0.44, 0.33}}, c.body);
  pairEyes(p, 0.055, 0.19, 0.032, c.eye);
  p.poly({{0.43, 0.27}, {0.57, 0.27}, {0.54, 0.31}, {0.46, 0.31}}, RR(0x200810));
  p.both([&](bool) { p.poly({{0.45, 0.27}, {0.47, 0.27}, {0.46, 0.3}}, RR(0xF8F8F8)); });
  crown(p, 0.5, 0.09, 0.09, RR(0xF0C040), hex(0x60F0C0));
}

struct Monster {
  Recipe recipe;
  double size;  // pixels of the unit frame
  std::uint32_t body, belly, acc, extra, eye;
};

// One row per monster: its recipe, size and colours.
const std::map<int, Monster>& table() {
  static const std::map<int, Monster> t{
      {777, {mushroom, 56, 0xE8B830, 0xF4ECD8, 0xFFF8C0, 0, 0x40A0F0}},
      {101, {mushroom, 52, 0xD83A30, 0xF4ECD8, 0xFFFFFF, 0, 0x302028}},
      {102, {imp, 58, 0xD8B860, 0xC8A050, 0x7A5030, 0x8A5A30, 0xF0D040}},
      {103, {golem, 58, 0xB8784A, 0xD09A68, 0x6A4428, 0, 0xF0E040}},
      {104, {dragonling, 56, 0x58B848, 0xF0E0A0, 0xF0E8D0, 0x88D070, 0x302028}},
      {105, {bird, 54, 0x8A6A48, 0xE8C8A0, 0xF0A030, 0, 0xE03030}},
      {106, {knight, 60, 0x8A94A8, 0x6A7488, 0xC04040, 0xC04040, 0xF0E040}},
      {110, {knight, 92, 0xC0C8D8, 0x3A5AB0, 0x3A5AB0, 0xB02838, 0xF0E040}},
      {201, {mushroom, 52, 0x8A40C0, 0xE8E0F0, 0x80E050, 0, 0x302028}},
      {202, {butterfly, 60, 0xF08828, 0xF0F0F0, 0xF8D848, 0x3A2A30, 0xE02040}},
      {203, {canine, 58, 0x8A8A9A, 0xD8D8E0, 0x504858, 0x8A8A9A, 0xF0D040}},
      {204, {catbat, 54, 0x5A4870, 0xC8A8D8, 0xF0C040, 0x3A2A48, 0xF0D040}},
      {205, {tanuki, 56, 0xA07850, 0xF0DCB8, 0x48A040, 0, 0x302028}},
      {206, {toad, 58, 0x8AA040, 0xE8E0A0, 0xF0E8D0, 0xE04040, 0xE8A020}},
      {210, {goblin, 90, 0x5AA048, 0x88C070, 0x8A6038, 0x7A5030, 0xF0E040}},
      {301, {insect, 50, 0x506070, 0x90A0B0, 0x303840, 0x90C0D0, 0xE02030}},
      {302, {flame, 54, 0xF07828, 0xF8D848, 0xF0F0F0, 0, 0x401010}},
      {303, {devilTot, 54, 0xD04040, 0xE88080, 0xF0E8D0, 0x6A2030, 0xF0E040}},
      {304, {serpent, 62, 0x6A9A48, 0xE0D890, 0xF0E8D0, 0x6A9A48, 0xF0D040}},
      {305, {octopus, 58, 0xE06858, 0xF8B8A8, 0xB03040, 0, 0x302028}},
      {306, {elephant, 64, 0x8A8AA0, 0xD0A0A8, 0xF4F0E0, 0, 0x302028}},
      {307, {feline, 60, 0xF09030, 0xF8F0E0, 0x302028, 0x302028, 0x60D040}},
      {310, {berserker, 94, 0xD0A078, 0xE8C0A0, 0xA04020, 0x6A4A30, 0xF04040}},
      {401, {insect, 54, 0x8A3028, 0xC86050, 0x3A1810, 0x8A3028, 0xF0E040}},
      {402, {jelly, 54, 0x4890F0, 0x4890F0, 0x4890F0, 0, 0x102040}},
      {403, {mage, 60, 0xC83030, 0xF0D048, 0xF07030, 0xA02828, 0xF0E040}},
      {404, {scorpion, 60, 0xC88A30, 0xE8C070, 0x8A2020, 0, 0xF02020}},
      {405, {siren, 60, 0x402848, 0xF0C8B0, 0x9A3A8A, 0x6A2050, 0xF04080}},
      {406, {lizard, 58, 0x3A80D0, 0xB8E0F0, 0x1A4A90, 0x3A80D0, 0xF0E040}},
      {407, {madman, 60, 0x98A070, 0xB8B890, 0x4A3A30, 0x5A4A6A, 0xF02020}},
      {410, {hydra, 100, 0x589858, 0xD8D890, 0xE8E0C8, 0, 0xF0D040}},
      {501, {imp, 58, 0x58B040, 0x88D060, 0x4A3A20, 0x3A7A30, 0xF04040}},
      {502, {dragonling, 56, 0xF088B0, 0xF8E0E8, 0xF8F0F0, 0xF8B0D0, 0x302028}},
      {503, {flame, 56, 0x4A3A6A, 0x9A78E0, 0xF0F0F0, 0, 0xF0E040}},
      {504, {octopus, 60, 0x4878D8, 0xA8C8F8, 0x203070, 0, 0x302028}},
      {505, {elephant, 66, 0xF0A0C0, 0xF8D8E8, 0xF4F0E0, 0, 0x302028}},
      {506, {mage, 62, 0x4A3A8A, 0x9A88D0, 0x60F0E0, 0x30286A, 0xF0E040}},
      {507, {toad, 60, 0x4A80C8, 0xC8E0F0, 0xF0E8D0, 0xE04040, 0xF0D040}},
      {510, {garuda, 98, 0xE8A030, 0xF0D8A8, 0xF0C040, 0xD04828, 0xF02020}},
      {601, {butterfly, 62, 0x3A80E8, 0xF0F0F0, 0x80E0F8, 0x203070, 0xF0E040}},
      {602, {lizard, 60, 0xE05828, 0xF8D080, 0x8A2010, 0xF8C030, 0xF0F040}},
      {603, {conjurer, 62, 0x2A2838, 0x5A5070, 0xA040F0, 0x3A3450, 0xC060F0}},
      {604, {catbat, 56, 0x48A050, 0xC8F0B0, 0xF0C040, 0x2A6A38, 0xF04040}},
      {605, {necromancer, 62, 0x3A4A3A, 0x6A8A5A, 0x80F080, 0x2A3A30, 0x80F080}},
      {606, {reaper, 64, 0x2A2438, 0x2A2438, 0x2A2438, 0, 0xF03030}},
      {607, {zombie, 60, 0x8AB070, 0x803030, 0x4A3A28, 0x5A5A78, 0xF0E040}},
      {610, {vampire, 96, 0x8A1A30, 0x2A1A2A, 0x2A1A30, 0x3A1A40, 0xF02040}},
      {701, {jelly, 54, 0xE84848, 0xE84848, 0xE84848, 0, 0x401010}},
      {702, {golem, 60, 0x5A4A68, 0x7A6A88, 0x3A2A40, 0, 0xF04040}},
      {703, {tanuki, 58, 0xE890B0, 0xF8E0E8, 0xF05080, 0, 0x302028}},
      {704, {serpent, 64, 0x3A6AB0, 0xF0E0A0, 0xF0E8D0, 0xD0A030, 0xF04040}},
      {705, {canine, 58, 0xE86020, 0xF8E0C0, 0x402018, 0xF8D040, 0xF0F040}},
      {706, {sphinx, 66, 0xD8B060, 0xE8C898, 0x3A50A0, 0xE8C040, 0x302028}},
      {707, {bigfoot, 66, 0x8A6A50, 0xC8A888, 0x5A4030, 0x6A5040, 0xF04040}},
      {710, {wyvern, 100, 0x3A8A70, 0xE0D898, 0xE8E0D0, 0x5AB090, 0xF0D040}},
      {801, {scorpion, 62, 0x3A70C8, 0x90C0F0, 0x1A2A70, 0, 0xF0E040}},
      {802, {bird, 58, 0x3A90D8, 0xF0E060, 0xF04060, 0x60D060, 0x302028}},
      {803, {knight, 62, 0xE8B838, 0xF0D880, 0xC02838, 0xF0F0F0, 0x40C0F0}},
      {804, {mage, 62, 0x3060C8, 0xA0C8F0, 0xF060D0, 0x2A48A0, 0xF0E040}},
      {805, {siren, 62, 0x3A8A60, 0x5AB070, 0x2A5A40, 0x5AB070, 0xF0E040}},
      {806, {feline, 62, 0x4A4458, 0xA098B0, 0x101018, 0x101018, 0xF02020}},
      {807, {hydra, 66, 0x3A70C0, 0xB0D8F0, 0xE8E0C8, 0, 0xF0E040}},
      {810, {skeladon, 100, 0xE8E0C8, 0xE8E0C8, 0xB8A890, 0, 0x40F0F0}},
      {901, {imp, 60, 0x4A4050, 0x6A5A70, 0x2A2030, 0x201828, 0xF02020}},
      {902, {ogre, 66, 0xD04030, 0xE88070, 0x5A3020, 0x4A3A60, 0xF0E040}},
      {903, {demon, 70, 0x6A2A6A, 0x9A5A9A, 0xE8D8C0, 0x3A1A40, 0xF0E040}},
      {904, {sphinx, 66, 0xC84830, 0xE8B090, 0x302030, 0xD03838, 0xF0E040}},
      {905, {madman, 62, 0x6A6A80, 0x8A8AA0, 0x20182A, 0x3A2A48, 0xF040F0}},
      {906, {spider, 64, 0xB8B0E8, 0xE8E0F8, 0xE0F0FF, 0, 0x60F0F0}},
      {907, {canine, 60, 0xE8E8F0, 0xFFFFFF, 0x8890B0, 0xA0D0F0, 0x4080F0}},
      {910, {chimera, 100, 0xD8A050, 0x9A5A28, 0x3A2A20, 0xC8A878, 0xF02020}},
      {1001, {knight, 62, 0x3A3448, 0x2A2638, 0x802030, 0x802030, 0xF02020}},
      {1002, {goblin, 68, 0x3A5A3A, 0x5A7A50, 0x3A2A20, 0x2A2028, 0xF02020}},
      {1003, {garuda, 70, 0x4A3A6A, 0x8A7AA8, 0x8A8AA0, 0x2A2040, 0xF02020}},
      {1004, {vampire, 72, 0x5A2A70, 0x2A1A30, 0x181420, 0x402058, 0xF040F0}},
      {1005, {wyvern, 70, 0x3A3050, 0x7A6A90, 0xC8C0D0, 0x5A4A78, 0xF02020}},
      {1006, {skeladon, 72, 0xA898C0, 0xA898C0, 0x5A4A70, 0, 0xF02020}},
      {1007, {chimera, 72, 0x5A4A68, 0x2A2038, 0x1A1420, 0x4A3A58, 0xF02020}},
      {1010, {zorc, 112, 0x6A3A8A, 0x3A2050, 0xD8C8A8, 0x1A1028, 0xF0F040}},
  };
  return t;
}

Canvas crop(const Canvas& big) {
  int x0 = big.width, y0 = big.height, x1 = -1, y1 = -1;
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x)
      if (opaque(big, x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  if (x1 < 0) return Canvas(1, 1);
  // keep the figure centred on the column it was drawn around
  int cx = big.width / 2, half = std::max(cx - x0, x1 - cx + 1) + 1;
  int ch = y1 - y0 + 2;
  int h = int(std::ceil(ch / 0.95));  // the lowest 5 % stays below the feet
  Canvas out(2 * half, h);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.set(x - (cx - half), y - y0 + 1, big.get(x, y));
  return out;
}

}  // namespace

bool hasMonster(int id) { return table().count(id) != 0; }

bool isBoss(int id) { return id % 100 == 10; }

Canvas paintMonster(int id) {
  auto it = table().find(id);
  if (it == table().end()) return Canvas(1, 1);
  const Monster& m = it->second;
  Canvas big(240, 240);
  Painter p{big};
  p.s = m.size;
  p.ox = (big.width - m.size) / 2;
  p.oy = big.height - m.size - 8;
  p.mx = big.width / 2.0;
  p.stroke = LINE;
  Look look{ramp(hex(m.body)), ramp(hex(m.belly)), ramp(hex(m.acc)), ramp(hex(m.extra ? m.extra : m.body)),
            hex(m.eye), isBoss(id)};
  m.recipe(p, look);
  return crop(big);
}

}  // namespace imggen
