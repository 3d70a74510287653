// The parts several monster figures wear: glowing and cartoon eyes, crowns, horns, bat wings
// and feathered wings, drawn in the figure's frame.
#include "monster_kit.h"

namespace imggen {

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

void pairEyes(Painter& p, double du, double v, double r, Argb c, bool round) {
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

void horns(Painter& p, double du, double v, double len, const Ramp& r, double spread) {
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

}  // namespace imggen
