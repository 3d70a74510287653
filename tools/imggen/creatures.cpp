// Beast and creature figures: mushrooms, dragons and serpents, birds and insects, four-legged
// animals, sea creatures, jellies and flames.
#include <array>
#include <cmath>
#include <vector>

#include "monster_kit.h"

namespace imggen {

// Positions and sizes are fractions of the picture, with u = 0.5 as the centre line and v growing
// downwards. Parts are painted back to front: feet, stem, cap, then the markings and face on top.
void mushroom(Painter& p, const Look& c) {
  p.both([&](bool) { p.ellipse(0.34, 0.95, 0.12, 0.06, c.belly); });
  p.ellipse(0.5, 0.76, 0.22, 0.22, c.belly);
  p.ellipse(0.5, 0.45, 0.46, 0.3, c.body);
  // Lies inside the cap, which spans v = 0.15 to 0.75, and darkens its lower part, so it must
  // follow the cap.
  p.dot(0.5, 0.6, 0.38, 0.06, c.body.dark);
  // Each triple is a centre and a radius; the height is 0.85 of the radius, so the spots look
  // slightly flattened.
  for (auto [u, v, r] : std::vector<std::array<double, 3>>{{0.3, 0.35, 0.07}, {0.55, 0.25, 0.08}, {0.72, 0.42, 0.06}, {0.16, 0.5, 0.04}, {0.86, 0.55, 0.04}, {0.45, 0.45, 0.05}})
    p.dot(u, v, r, r * 0.85, c.acc.light);
  pairEyes(p, 0.09, 0.76, 0.055, c.eye, true);
  p.dot(0.5, 0.88, 0.05, 0.025, LINE);
  if (c.boss) crown(p, 0.5, 0.2, 0.12, c.acc, hex(0xE02848));
}

// Tail, wings and horns are painted before the body and head, whose ellipses then cover their
// roots. Moving one later would lay it over the front of the figure.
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
  // An extra colour equal to the body colour serves as a switch: such a look gets no tail plumes.
  // Only the mid step is compared, which is the base colour a ramp is built from.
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

void butterfly(Painter& p, const Look& c) {
  // One wing half with its spots and feeler. The upper wing reaches u = 0.52, just past the centre
  // line, so the two halves leave no gap behind the body.
  p.both([&](bool) {
    p.ellipse(0.27, 0.36, 0.25, 0.26, c.body);
    p.ellipse(0.3, 0.7, 0.17, 0.2, c.extra);
    p.dot(0.22, 0.32, 0.08, 0.08, c.acc.light);
    p.dot(0.27, 0.72, 0.06, 0.06, c.belly.light);
    p.tube({{0.47, 0.22}, {0.4, 0.08}, {0.34, 0.04}}, 0.012, 0.012, RR(0x302030));
  });
  // Body and head use a fixed dark colour, whatever the look says, and cover the place where the
  // wings meet.
  p.ellipse(0.5, 0.58, 0.07, 0.3, RR(0x3A2A3A));
  p.ellipse(0.5, 0.28, 0.1, 0.09, RR(0x3A2A3A));
  // the mask
  p.poly({{0.36, 0.24}, {0.5, 0.28}, {0.64, 0.24}, {0.62, 0.33}, {0.5, 0.31}, {0.38, 0.33}}, c.belly);
  pairEyes(p, 0.055, 0.28, 0.028, c.eye);
}

void canine(Painter& p, const Look& c) {
  // A differing extra colour selects the fox: a thicker tail with a coloured tip and no fangs.
  // With equal colours the tail is thin and the fangs are drawn.
  bool fox = c.extra.mid != c.body.mid;
  p.tube({{0.62, 0.9}, {0.84, 0.8}, {0.92, 0.56}, {0.82, 0.38}}, fox ? 0.09 : 0.06, fox ? 0.07 : 0.03, c.body);
  if (fox) p.ellipse(0.83, 0.38, 0.07, 0.08, c.extra);
  p.ellipse(0.5, 0.72, 0.22, 0.26, c.body);
  p.ellipse(0.5, 0.66, 0.12, 0.18, c.belly);
  p.both([&](bool) {
    p.limb({0.4, 0.72}, {0.4, 0.97}, 0.06, 0.055, c.body);
    p.ellipse(0.32, 0.92, 0.09, 0.07, c.body);
  });
  // The ears come before the head so that its top edge, at v = 0.16, hides their bases; the
  // belly-coloured inner ears must follow the outer ones.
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
  // This single ellipse is both body and head, which is why ears, tail and wings all precede it
  // and the face goes straight onto it.
  p.ellipse(0.5, 0.56, 0.26, 0.26, c.body);
  p.ellipse(0.5, 0.68, 0.14, 0.1, c.belly);
  pairEyes(p, 0.1, 0.5, 0.06, c.eye);
  p.both([&](bool) { p.poly({{0.44, 0.66}, {0.48, 0.66}, {0.46, 0.72}}, RR(0xF8F8F8)); });
  p.dot(0.5, 0.62, 0.025, 0.015, RR(0xF080A0).mid);
}

void tanuki(Painter& p, const Look& c) {
  p.tube({{0.6, 0.88}, {0.82, 0.82}, {0.9, 0.66}}, 0.1, 0.07, c.body);
  // One value drives both coordinates, so the two bands step diagonally along the tail: 0.76 gives
  // (0.86, 0.82) and 0.7 gives (0.8, 0.76).
  for (double v : {0.76, 0.7}) p.dot(v + 0.1, v + 0.06, 0.05, 0.02, c.body.dark);
  p.ellipse(0.5, 0.7, 0.27, 0.28, c.body);
  p.ellipse(0.5, 0.74, 0.17, 0.18, c.belly);
  // Feet and ears share one call although they layer differently: the feet stay in front of the
  // body, while the head painted next covers the lower part of the ears.
  p.both([&](bool) {
    p.ellipse(0.34, 0.94, 0.1, 0.06, c.body);
    p.ellipse(0.3, 0.18, 0.07, 0.07, c.body);
  });
  p.ellipse(0.5, 0.32, 0.22, 0.18, c.body);
  // The dark patches have to precede the eyes, which sit on top of them.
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
  // The bumps are centred at u = 0.3, the same place as an eye set 0.2 from the centre line, so
  // bump and eye offsets must change together.
  p.both([&](bool) { p.ellipse(0.3, 0.4, 0.12, 0.11, c.body); });
  pairEyes(p, 0.2, 0.39, 0.07, c.eye, true);
  p.tube({{0.24, 0.62}, {0.5, 0.68}, {0.76, 0.62}}, 0.012, 0.012, RR(0x200810));
  for (auto [u, v] : std::vector<Pt>{{0.2, 0.6}, {0.8, 0.6}, {0.66, 0.5}, {0.36, 0.52}}) p.dot(u, v, 0.03, 0.025, c.body.dark);
  p.ellipse(0.5, 0.78, 0.06, 0.04, c.extra);
}

void insect(Painter& p, const Look& c) {
  // The colour switch is reversed here: equal extra and body colours mean the ant, which has no
  // wings, a broader abdomen and curved jaws instead of the short straight limb below the head.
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
    // The middle tongue is the tallest, with its tip at v = 0.08, and the outer two stop at 0.32.
    // The (i - 2) * 0.03 term leans the tips outwards, by 0.06 at either end.
    double u = 0.22 + i * 0.14, top = 0.08 + std::abs(i - 2) * 0.12;
    p.poly({{u - 0.12, 0.6}, {u + (i - 2) * 0.03, top}, {u + 0.12, 0.6}}, c.body);
  }
  // Painted after the tongues so that it merges their flat bases at v = 0.6 into one mass.
  p.ellipse(0.5, 0.66, 0.32, 0.3, c.body);
  p.ellipse(0.5, 0.72, 0.2, 0.2, c.belly);
  p.poly({{0.36, 0.62}, {0.5, 0.3}, {0.64, 0.62}}, c.belly);
  pairEyes(p, 0.1, 0.62, 0.055, c.eye);
  p.ellipse(0.5, 0.78, 0.07, 0.05, RR(0x401010));
  p.both([&](bool) { p.tube({{0.22, 0.72}, {0.1, 0.78}, {0.08, 0.88}}, 0.04, 0.025, c.body); });
}

void serpent(Painter& p, const Look& c) {
  // Equal extra and body colours leave the hood out. When drawn, it comes before the head and is
  // larger, so it shows around it.
  bool hood = c.extra.mid != c.body.mid;
  p.ellipse(0.5, 0.88, 0.4, 0.12, c.body);
  p.ellipse(0.5, 0.8, 0.3, 0.1, c.body);
  // The raised neck starts inside the coils and must follow them to appear in front; the belly
  // strip then runs along it with less than half its width.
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
    // Arms start from u = 0.18 to 0.82. The sign of dir flips between the third and fourth, so the
    // curls mirror each other: the outermost tips end at u = 0.12 and 0.88.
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
  // Each ear is a body-coloured ellipse with a smaller belly-coloured one inside. The head follows
  // and covers their inner edges.
  p.both([&](bool) { p.ellipse(0.2, 0.38, 0.18, 0.22, c.body); p.ellipse(0.22, 0.38, 0.11, 0.15, c.belly); });
  p.ellipse(0.5, 0.36, 0.2, 0.2, c.body);
  // The trunk comes after the head to hang in front of it, and it curls to one side, so it is
  // drawn once instead of as a pair.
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
  // The flank stripes precede the legs, so a leg may cover their inner ends but never the reverse.
  for (double v : {0.58, 0.68, 0.78}) p.both([&](bool) { p.poly({{0.27, v}, {0.36, v - 0.02}, {0.3, v + 0.02}}, c.extra); });
  p.both([&](bool) {
    p.limb({0.4, 0.72}, {0.4, 0.97}, 0.06, 0.06, c.body);
    p.ellipse(0.33, 0.93, 0.1, 0.07, c.body);
    p.poly({{0.3, 0.24}, {0.32, 0.08}, {0.44, 0.18}}, c.body);
  });
  p.ellipse(0.5, 0.32, 0.22, 0.18, c.body);
  p.ellipse(0.5, 0.4, 0.12, 0.08, c.belly);
  // Three downward-pointing wedges on the forehead; they need the head ellipse already in place
  // beneath them.
  for (double u : {0.44, 0.5, 0.56}) p.poly({{u - 0.02, 0.16}, {u + 0.02, 0.16}, {u, 0.24}}, c.extra);
  p.both([&](bool) { p.poly({{0.29, 0.3}, {0.34, 0.28}, {0.3, 0.34}}, c.extra); });
  p.dot(0.5, 0.37, 0.03, 0.02, RR(0xE07080).mid);
  pairEyes(p, 0.09, 0.3, 0.04, c.eye);
  p.both([&](bool) { p.poly({{0.45, 0.43}, {0.48, 0.43}, {0.465, 0.48}}, RR(0xF8F8F8)); });
}

void scorpion(Painter& p, const Look& c) {
  // The tail rises behind the body and ends at (0.5, 0.16), which lies within the sting painted
  // two steps later. Moving the tail's end means moving the sting too.
  p.tube({{0.5, 0.76}, {0.64, 0.62}, {0.68, 0.42}, {0.62, 0.24}, {0.5, 0.16}}, 0.1, 0.055, c.body);
  for (auto [u, v] : std::vector<Pt>{{0.6, 0.66}, {0.66, 0.5}, {0.64, 0.34}}) p.dot(u, v, 0.05, 0.012, c.body.dark);
  p.poly({{0.5, 0.1}, {0.38, 0.2}, {0.5, 0.22}}, c.acc);
  p.both([&](bool) {
    // All three feet end at v = 0.97, on one ground line, while the legs fan outwards from u =
    // 0.14 to 0.08. Their roots disappear under the body painted afterwards.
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
    // The angle stops just short of a half turn, which keeps the sine from going negative. A
    // constant rounded up, such as 3.1416, would make the last sine negative, and pow() with the
    // exponent 0.8 would then return NaN.
    double a = 3.14159 * i / 20;
    // The dome runs from u = 0.06 to 0.94 and peaks at v = 0.24. The exponent below 1 fills out
    // the shoulders: where the sine is 0.5, the power is about 0.574 and v about 0.55, against 0.6
    // for a plain sine.
    pts.push_back({0.5 - 0.44 * std::cos(a), 0.96 - 0.72 * std::pow(std::sin(a), 0.8)});
  }
  // The arc ends on the right, so the right-hand corner is added first; the other order would make
  // the outline cross itself.
  pts.push_back({0.8, 1.0});
  pts.push_back({0.2, 1.0});
  p.poly(pts, c.body, 0.15);
  p.ellipse(0.5, 0.82, 0.34, 0.12, c.body, -0.2);
  p.dot(0.3, 0.42, 0.06, 0.09, c.body.hi);
  p.dot(0.38, 0.34, 0.025, 0.025, c.body.hi);
  pairEyes(p, 0.11, 0.62, 0.055, c.eye, true);
  p.tube({{0.42, 0.76}, {0.5, 0.8}, {0.58, 0.76}}, 0.012, 0.012, RR(0x200810));
}

void lizard(Painter& p, const Look& c) {
  p.tube({{0.54, 0.8}, {0.76, 0.92}, {0.92, 0.8}, {0.96, 0.6}}, 0.07, 0.02, c.body);
  // Sits over the tail's end at (0.96, 0.6), so the two positions belong together.
  p.ellipse(0.96, 0.54, 0.05, 0.08, c.extra);
  p.both([&](bool) { p.tube({{0.42, 0.74}, {0.34, 0.86}, {0.36, 0.97}}, 0.06, 0.05, c.body); });
  p.ellipse(0.5, 0.6, 0.17, 0.24, c.body);
  p.ellipse(0.5, 0.64, 0.09, 0.17, c.belly);
  // Four plates down one side only, 0.1 apart, with tips from v = 0.46 to 0.76.
  for (int i = 0; i < 4; ++i) p.poly({{0.6, 0.42 + i * 0.1}, {0.7, 0.46 + i * 0.1}, {0.62, 0.5 + i * 0.1}}, c.acc);
  p.both([&](bool) { p.tube({{0.36, 0.5}, {0.26, 0.62}, {0.3, 0.7}}, 0.04, 0.03, c.body); });
  p.ellipse(0.5, 0.28, 0.16, 0.13, c.body);
  p.ellipse(0.5, 0.36, 0.13, 0.06, c.belly);
  pairEyes(p, 0.09, 0.24, 0.045, c.eye);
}

void hydra(Painter& p, const Look& c) {
  // The count sets the spacing: five heads stand 0.19 apart, so their radius drops to 0.085, or
  // 0.17 across, to keep neighbours from overlapping. Three heads are 0.38 apart and can use 0.1.
  int heads = c.boss ? 5 : 3;
  for (int i = 0; i < heads; ++i) {
    double k = heads == 1 ? 0.5 : double(i) / (heads - 1);
    // The heads form an arch: the middle one is at v = 0.14 and the outer ones, at u = 0.12 and
    // 0.88, are at 0.29.
    double u = 0.12 + k * 0.76, top = 0.14 + std::abs(k - 0.5) * 0.3;
    double hr = heads == 5 ? 0.085 : 0.1;
    // The neck bends at 55 percent of the sideways distance, so the necks leave the body close
    // together and spread further up. For u = 0.12 the bend is at about u = 0.29.
    p.tube({{0.5, 0.7}, {0.5 + (u - 0.5) * 0.55, 0.5}, {u, top + 0.1}}, 0.1, 0.06, c.body);
    p.tube({{0.5, 0.72}, {0.5 + (u - 0.5) * 0.55, 0.52}, {u, top + 0.13}}, 0.035, 0.022, c.belly);
    // The second argument is a distance from the centre line, not a position: 0.5 - (0.5 - u + hr
    // * 0.5) comes to u - hr * 0.5, halfway out on the left of this head.
    horns(p, 0.5 - u + hr * 0.5, top - hr * 0.4, hr * 0.8, c.acc, hr * 0.3);
    p.ellipse(u, top, hr, hr * 0.8, c.body);
    p.ellipse(u, top + hr * 0.6, hr * 0.65, hr * 0.45, c.body);
    // Eyes and fangs are placed one by one relative to u, because most heads are off the centre
    // line.
    eye(p, u - hr * 0.38, top - hr * 0.1, hr * 0.24, c.eye);
    eye(p, u + hr * 0.38, top - hr * 0.1, hr * 0.24, c.eye);
    p.poly({{u - hr * 0.3, top + hr * 0.85}, {u - hr * 0.15, top + hr * 0.85}, {u - hr * 0.22, top + hr * 1.15}}, RR(0xF8F8F8));
    p.poly({{u + hr * 0.15, top + hr * 0.85}, {u + hr * 0.3, top + hr * 0.85}, {u + hr * 0.22, top + hr * 1.15}}, RR(0xF8F8F8));
  }
  // Painted after the loop so that it hides the roots of all the necks at v = 0.7.
  p.ellipse(0.5, 0.8, 0.34, 0.2, c.body);
  p.ellipse(0.5, 0.84, 0.2, 0.12, c.belly);
  p.both([&](bool) { p.ellipse(0.26, 0.95, 0.1, 0.05, c.body); });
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
  // The outline is notched between u = 0.4 and 0.6 below v = 0.42, leaving a flap on either side
  // of the face that hangs down to about v = 0.6.
  p.poly({{0.3, 0.22}, {0.7, 0.22}, {0.78, 0.6}, {0.62, 0.62}, {0.6, 0.42}, {0.4, 0.42}, {0.38, 0.62}, {0.22, 0.6}}, c.extra);
  for (double v : {0.3, 0.38, 0.46, 0.54})
    p.both([&](bool) { p.poly({{0.24, v}, {0.38, v}, {0.38, v + 0.03}, {0.24, v + 0.03}}, c.acc); });
  p.ellipse(0.5, 0.36, 0.12, 0.14, c.belly);
  // Covers the top of the face, which starts at v = 0.22, so it must follow the face ellipse; its
  // own stripes and the ornament come after it.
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
      // One offset shapes the whole leg. With a = 0 the knee is at (0.2, 0.32) and the foot at
      // (0.06, 0.7); with a = 0.36 they are at about (0.09, 0.75) and (0.02, 0.99), so the legs
      // fan from front to back.
      p.tube({{0.44, 0.56 + a * 0.3}, {0.2 - a * 0.3, 0.32 + a * 1.2}, {0.06 - a * 0.1, 0.7 + a * 0.8}}, 0.03, 0.012, c.body);
    }
  });
  p.ellipse(0.5, 0.4, 0.22, 0.2, c.body, 0.1);
  p.dot(0.5, 0.36, 0.06, 0.1, c.acc.light);
  p.ellipse(0.5, 0.66, 0.14, 0.12, c.body);
  // Two large eyes and two small ones above them, written out in full because each row holds its
  // own position and radius.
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
  // The neck overlaps the body's top edge and must precede the head, which covers its upper end;
  // the horns go in between so that their roots are hidden as well.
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
    // The three fingers share one root at (0.42, 0.38) and end at (0.02, 0.06), (0.1, 0.2) and
    // (0.18, 0.34). The thicker arm bone starts from the same point, so that root has to move for
    // all of them.
    for (int k = 0; k < 3; ++k)
      p.limb({0.42, 0.38}, {0.02 + k * 0.08, 0.06 + k * 0.14}, 0.014, 0.006, c.body);
    p.limb({0.42, 0.38}, {0.1, 0.1}, 0.024, 0.015, c.body);
  });
  p.tube({{0.5, 0.78}, {0.76, 0.9}, {0.92, 0.8}, {0.98, 0.62}}, 0.035, 0.01, c.body);
  p.both([&](bool) { p.tube({{0.42, 0.76}, {0.34, 0.86}, {0.34, 0.97}}, 0.035, 0.03, c.body); });
  p.tube({{0.5, 0.8}, {0.5, 0.5}, {0.48, 0.3}}, 0.035, 0.03, c.body);
  for (int i = 0; i < 5; ++i) {
    // Measuring from 1.5 puts the widest ribs second and third: the half-widths are 0.135, 0.165,
    // 0.165, 0.135 and 0.105, so the cage narrows towards the hips.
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
  // The snake's head and eye lie at the tail's end and are drawn singly, since there is only one
  // tail.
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
      // Eighteen points at 20 degree steps alternate between radius 0.24 and 0.17, giving nine
      // spikes. The count must stay even, or two long points would meet where the ring closes.
      double a = i * 3.14159 / 9, r = i % 2 ? 0.17 : 0.24;
      mane.push_back({0.44 + r * std::cos(a), 0.43 + r * 0.9 * std::sin(a)});
    }
    p.poly(mane, c.belly);
  }
  // At 0.14 by 0.13 the face is smaller than the mane's inner radius, so a rim of mane stays
  // visible all the way round.
  p.ellipse(0.44, 0.44, 0.14, 0.13, c.body);
  p.ellipse(0.44, 0.5, 0.07, 0.05, c.body, 0.2);
  pairEyes(p, 0.055 + (0.5 - 0.44) * 0, 0.41, 0.028, c.eye);
  p.both([&](bool) { p.poly({{0.42, 0.54}, {0.44, 0.54}, {0.43, 0.58}}, RR(0xF8F8F8)); });
}

}  // namespace imggen
