// Upright monster figures on two legs: scarecrows, golems, knights, brutes, devils, mages,
// sirens, the reaper, the vampire, the bird king and the demon lord.
#include <vector>

#include "monster_kit.h"

namespace imggen {

// Positions are fractions of the picture, u across and v down, with u = 0.5 as the middle line.
// Later shapes cover earlier ones, so the figure is built from back to front: frame, stuffing,
// head, hat, then face.
void imp(Painter& p, const Look& c) {
  // scarecrow: stick frame, stuffed body, patched hat
  p.limb({0.5, 0.55}, {0.5, 0.98}, 0.03, 0.03, c.acc);
  // The crossbar goes down before the body, which hides its middle and leaves the ends as arms.
  p.limb({0.1, 0.5}, {0.9, 0.5}, 0.025, 0.025, c.acc);
  p.ellipse(0.5, 0.62, 0.2, 0.22, c.belly);
  p.both([&](bool) {
    p.poly({{0.1, 0.46}, {0.02, 0.44}, {0.04, 0.5}, {0.0, 0.56}, {0.1, 0.55}}, c.body);
  });
  p.poly({{0.32, 0.78}, {0.68, 0.78}, {0.6, 0.9}, {0.5, 0.82}, {0.4, 0.9}}, c.belly);
  p.ellipse(0.5, 0.34, 0.19, 0.17, c.body);
  p.both([&](bool) { p.limb({0.38, 0.48}, {0.32, 0.53}, 0.02, 0.01, c.body); });
  // The brim is painted over the top of the head, and the crown of the hat over the brim, so the
  // hat sits on the head instead of behind it.
  p.ellipse(0.5, 0.22, 0.32, 0.05, c.extra);
  p.poly({{0.36, 0.22}, {0.64, 0.22}, {0.56, 0.02}, {0.44, 0.04}}, c.extra);
  p.dot(0.56, 0.14, 0.04, 0.03, c.acc.mid);
  pairEyes(p, 0.07, 0.34, 0.045, c.eye);
  p.poly({{0.42, 0.42}, {0.58, 0.42}, {0.5, 0.46}}, RR(0x2A1810));
}

// The legs start at v = 0.75 but the torso reaches 0.8, so painting the torso second hides the
// joint. The shoulders, head and weapon follow in the same way.
void golem(Painter& p, const Look& c) {
  p.both([&](bool) { p.poly({{0.28, 0.75}, {0.45, 0.75}, {0.45, 1.0}, {0.24, 1.0}}, c.body); });
  p.poly({{0.22, 0.3}, {0.78, 0.3}, {0.82, 0.62}, {0.7, 0.8}, {0.3, 0.8}, {0.18, 0.62}}, c.body);
  p.poly({{0.34, 0.45}, {0.66, 0.45}, {0.62, 0.7}, {0.38, 0.7}}, c.belly);
  p.both([&](bool) {
    p.ellipse(0.16, 0.36, 0.12, 0.1, c.body);
    p.limb({0.14, 0.42}, {0.1, 0.72}, 0.09, 0.11, c.body);
  });
  p.ellipse(0.5, 0.2, 0.14, 0.13, c.body);
  // The dark slot must come before the eyes. It spans v 0.17 to 0.22, and the eyes sit on its
  // middle at 0.195.
  p.poly({{0.38, 0.17}, {0.62, 0.17}, {0.62, 0.22}, {0.38, 0.22}}, RR(0x181018));
  pairEyes(p, 0.055, 0.195, 0.03, c.eye);
  // The chips are at fixed places, so the picture is the same on every run. Pt serves here only as
  // a pair of coordinates.
  for (auto [u, v] : std::vector<Pt>{{0.3, 0.35}, {0.7, 0.55}, {0.45, 0.62}, {0.6, 0.38}}) p.dot(u, v, 0.025, 0.015, c.body.dark);
  // Drawn outside both(), so only one hand holds it; it widens from 0.035 to 0.07 towards the top.
  p.limb({0.9, 0.72}, {0.98, 0.32}, 0.035, 0.07, c.acc);
}

// Rank shows in two places, a cape painted first so that everything else covers it, and a crown
// painted last so that nothing does.
void knight(Painter& p, const Look& c) {
  if (c.boss) p.poly({{0.3, 0.3}, {0.7, 0.3}, {0.9, 0.98}, {0.1, 0.98}}, c.extra);
  p.both([&](bool) { p.limb({0.42, 0.7}, {0.4, 0.96}, 0.075, 0.08, c.body); });
  p.poly({{0.3, 0.34}, {0.7, 0.34}, {0.68, 0.62}, {0.6, 0.74}, {0.4, 0.74}, {0.32, 0.62}}, c.body);
  p.poly({{0.4, 0.4}, {0.6, 0.4}, {0.58, 0.6}, {0.5, 0.66}, {0.42, 0.6}}, c.belly);
  // sword arm (viewer's right) and shield arm
  p.limb({0.72, 0.4}, {0.8, 0.6}, 0.07, 0.06, c.body);
  // The blade narrows towards its tip, and the guard is laid across its lower end afterwards.
  p.limb({0.84, 0.66}, {0.96, 0.06}, 0.035, 0.02, RR(0xD8E0EC));
  p.limb({0.76, 0.64}, {0.92, 0.68}, 0.025, 0.025, c.acc);
  p.limb({0.28, 0.4}, {0.2, 0.58}, 0.07, 0.06, c.body);
  // The shield is two nested shapes. The inner one is set in by 0.04 at the top and sides, which
  // leaves a rim in the belly colour.
  p.poly({{0.04, 0.42}, {0.34, 0.42}, {0.34, 0.7}, {0.19, 0.84}, {0.04, 0.7}}, c.belly);
  p.poly({{0.08, 0.46}, {0.3, 0.46}, {0.3, 0.68}, {0.19, 0.79}, {0.08, 0.68}}, c.acc);
  // The shoulder plates come after both arms and the shield, so they cover the tops of the arms.
  p.both([&](bool) { p.ellipse(0.3, 0.36, 0.09, 0.07, c.body); });
  // helmet with a visor slit and plume
  p.tube({{0.5, 0.1}, {0.58, 0.02}, {0.68, 0.04}, {0.74, 0.12}}, 0.05, 0.02, c.extra);
  // The plume is already painted, so the helmet hides its root. The slit and then the eyes must
  // follow, or the helmet would cover them.
  p.ellipse(0.5, 0.22, 0.14, 0.14, c.body);
  p.poly({{0.38, 0.2}, {0.62, 0.2}, {0.62, 0.25}, {0.38, 0.25}}, RR(0x100810));
  pairEyes(p, 0.055, 0.225, 0.022, c.eye);
  if (c.boss) crown(p, 0.5, 0.1, 0.1, RR(0xF0C040), hex(0xE02848));
}

// Brutes: goblin, ogre, berserker, madman, bigfoot, zombie.
namespace {

// Head and belly are sizes as fractions of the picture. The club is on by default, so a figure
// with an axe has to switch it off or it holds both in the same hand. Callers use designated
// initialisers, which C++ requires in declaration order; keep that order when adding a field.
struct BruteOpts {
  double head = 0.13, belly = 0.3;
  bool ears = false, hair = false, club = true, axe = false, tusks = false, hunch = false, helmet = false, vest = false;
};

// The shared body of the brutes, painted from back to front: cape, legs, trunk, clothes, arms,
// weapon, then the head with its extras. Parts added by a caller after this returns lie on top of
// everything here.
void brute(Painter& p, const Look& c, const BruteOpts& o) {
  // A hunch lowers the head by 0.1. The ears, hair, helmet, face and crown are placed from hy, so
  // they move with it.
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
    // The two mirrored panels leave a gap from u 0.44 to 0.56 at the top where the body shows. The
    // belt then crosses both panels, and the buckle sits on its middle line.
    p.both([&](bool) { p.poly({{0.26, 0.36}, {0.44, 0.36}, {0.4, 0.7}, {0.28, 0.7}, {0.22, 0.5}}, c.acc); });
    p.poly({{0.26, 0.64}, {0.74, 0.64}, {0.74, 0.7}, {0.26, 0.7}}, RR(0x5A3A20));
    p.ellipse(0.5, 0.67, 0.04, 0.035, RR(0xE8B838));
  }
  p.limb({0.26, 0.42}, {0.14, 0.74}, 0.08, 0.07, c.body);
  p.limb({0.74, 0.42}, {0.84, 0.66}, 0.08, 0.07, c.body);
  if (o.club) p.limb({0.86, 0.7}, {0.95, 0.18}, 0.035, 0.09, c.acc);
  if (o.axe) {
    p.limb({0.86, 0.74}, {0.9, 0.1}, 0.025, 0.025, RR(0x6A4428));
    // The two blades meet along the haft at u = 0.9, so the haft has to be painted before them.
    p.poly({{0.9, 0.12}, {1.0, 0.02}, {1.0, 0.36}, {0.9, 0.26}}, RR(0xB8C4D4));
    p.poly({{0.9, 0.12}, {0.8, 0.04}, {0.8, 0.3}, {0.9, 0.26}}, RR(0xB8C4D4));
  }
  if (o.ears) p.both([&](bool) { p.poly({{0.38, hy - 0.02}, {0.16, hy - 0.1}, {0.4, hy + 0.06}}, c.body); });
  // The hair is a larger ellipse behind the head, so only its rim shows: a head of 0.13 gets hair
  // 0.182 wide to each side, leaving 0.052 visible at the temples.
  if (o.hair) p.ellipse(0.5, hy - 0.05, o.head * 1.4, o.head * 1.1, c.acc);
  p.ellipse(0.5, hy, o.head, o.head * 1.05, c.body);
  if (o.helmet) {
    // The helmet must come after the head and before the eyes. With head 0.11 and hy 0.2 it
    // reaches down to about v 0.22, past the eyes at 0.19, and would hide them if it were painted
    // later.
    p.ellipse(0.5, hy - o.head * 0.45, o.head * 1.1, o.head * 0.65, RR(0x8A90A0));
    horns(p, o.head * 0.9, hy - o.head * 0.5, 0.16, RR(0xE8DCC0), 0.1);
  }
  // Eye spacing and size scale with the head, so the face keeps its proportions: a head of 0.14
  // gives a spacing of about 0.059 and a size of about 0.034.
  pairEyes(p, o.head * 0.42, hy - 0.01, o.head * 0.24, c.eye);
  p.limb({0.5 - o.head * 0.45, hy + o.head * 0.55}, {0.5 + o.head * 0.45, hy + o.head * 0.55}, 0.012, 0.012, RR(0x200810));
  // Each tusk stands on the mouth line with its point upwards, since the tip has the smaller v.
  if (o.tusks) p.both([&](bool) { p.poly({{0.44, hy + o.head * 0.5}, {0.47, hy + o.head * 0.5}, {0.44, hy + o.head * 0.1}}, RR(0xF0E8D8)); });
  // A helmet takes the crown's place, so a helmeted boss is marked by the cape alone.
  if (c.boss && !o.helmet) crown(p, 0.5, hy - o.head * 0.8, 0.09, RR(0xF0C040), hex(0x40C0F0));
}

}  // namespace

void goblin(Painter& p, const Look& c) { brute(p, c, {.head = 0.14, .belly = 0.28, .ears = true, .tusks = true}); }
// The horns are added after the body, at fixed heights that suit a head at v = 0.2. They would not
// follow if this figure were given a hunch.
void ogre(Painter& p, const Look& c) {
  brute(p, c, {.head = 0.13, .belly = 0.32, .hair = true, .tusks = true});
  horns(p, 0.05, 0.12, 0.12, RR(0xF0E8C8), 0.03);
}
void berserker(Painter& p, const Look& c) { brute(p, c, {.head = 0.11, .belly = 0.28, .hair = true, .club = false, .axe = true, .helmet = true, .vest = true}); }
void madman(Painter& p, const Look& c) { brute(p, c, {.head = 0.12, .belly = 0.22, .hair = true, .club = false, .axe = true, .hunch = true}); }
void bigfoot(Painter& p, const Look& c) {
  BruteOpts o{.head = 0.14, .belly = 0.34, .club = false};
  brute(p, c, o);
  // Nine tufts run from u 0.3 to 0.7 while their height cycles through 0.4, 0.48 and 0.56, so they
  // form slanting rows; i = 4 lands at (0.5, 0.48).
  for (int i = 0; i < 9; ++i) p.dot(0.3 + i * 0.05, 0.4 + (i % 3) * 0.08, 0.015, 0.03, c.body.dark);
}
// Has its own body instead of the brutes' one. The arms run almost level from shoulder to hand,
// from v 0.38 to 0.44, which gives the outstretched pose.
void zombie(Painter& p, const Look& c) {
  p.both([&](bool) { p.limb({0.42, 0.68}, {0.4, 0.97}, 0.06, 0.05, c.extra); });
  p.poly({{0.3, 0.34}, {0.7, 0.34}, {0.72, 0.72}, {0.28, 0.72}}, c.extra);
  // Hangs below the shirt on one side only, as a torn hem, so it stays outside both().
  p.poly({{0.3, 0.64}, {0.44, 0.72}, {0.36, 0.78}, {0.28, 0.72}}, c.extra);
  p.both([&](bool) { p.limb({0.32, 0.38}, {0.08, 0.44}, 0.055, 0.045, c.body); });
  p.both([&](bool) { p.ellipse(0.06, 0.45, 0.05, 0.04, c.body); });
  p.ellipse(0.52, 0.22, 0.14, 0.15, c.body);
  p.ellipse(0.48, 0.12, 0.12, 0.05, c.acc);
  // The face is lopsided on purpose of the shapes: one full eye and one flat dark dot, so
  // pairEyes, which paints a matching pair, does not fit here.
  eye(p, 0.46, 0.22, 0.035, c.eye);
  p.dot(0.58, 0.22, 0.03, 0.02, LINE);
  p.limb({0.44, 0.3}, {0.58, 0.31}, 0.012, 0.012, RR(0x200810));
  p.dot(0.4, 0.5, 0.04, 0.03, c.belly.mid);
}

namespace {

// The big form has wider wings and belly and longer horns, and leaves out the trident. Wings and
// tail are painted first so the body covers their roots.
void devilWith(Painter& p, const Look& c, bool big) {
  p.both([&](bool) { wing(p, {0.38, 0.42}, big ? 0.38 : 0.3, 0.3, c.extra, c.body); });
  p.tube({{0.54, 0.82}, {0.72, 0.92}, {0.86, 0.84}, {0.9, 0.72}}, 0.025, 0.012, c.body);
  p.poly({{0.9, 0.66}, {0.86, 0.74}, {0.95, 0.74}}, c.body);
  p.both([&](bool) { p.limb({0.42, 0.74}, {0.4, 0.96}, 0.06, 0.05, c.body); });
  p.ellipse(0.5, 0.62, big ? 0.2 : 0.17, 0.18, c.body);
  p.ellipse(0.5, 0.64, 0.1, 0.11, c.belly);
  p.both([&](bool) { p.limb({0.36, 0.52}, {0.26, 0.68}, 0.045, 0.04, c.body); });
  // The horns start inside the outline of the head, which is painted next and hides where they
  // begin.
  horns(p, 0.1, 0.24, big ? 0.2 : 0.12, c.acc, 0.08);
  p.ellipse(0.5, 0.32, 0.16, 0.15, c.body);
  pairEyes(p, 0.065, 0.31, 0.04, c.eye);
  // The middle point is lower than the ends, 0.43 against 0.4, which bends the mouth into a grin.
  p.tube({{0.42, 0.4}, {0.5, 0.43}, {0.58, 0.4}}, 0.01, 0.01, RR(0x200810));
  if (!big) {
    p.limb({0.8, 0.96}, {0.8, 0.3}, 0.02, 0.02, RR(0x504050));
    p.poly({{0.72, 0.32}, {0.72, 0.2}, {0.76, 0.26}, {0.8, 0.14}, {0.84, 0.26}, {0.88, 0.2}, {0.88, 0.32}}, c.acc);
  }
}

}  // namespace

void devilTot(Painter& p, const Look& c) { devilWith(p, c, false); }
void demon(Painter& p, const Look& c) { devilWith(p, c, true); }

namespace {

// Without the hat the figure wears a hood. The skull changes only the top of the staff, so the two
// choices combine freely.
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
  // Painted after the staff, so the hand closes over it.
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
    // The dark face covers part of the brim and leaves the eyes alone in shadow. Both headgear
    // branches put their dark patch around v = 0.32, where the shared pairEyes call below expects
    // it.
    p.ellipse(0.5, 0.33, 0.12, 0.09, RR(0x140C18));
  } else {
    p.ellipse(0.5, 0.28, 0.16, 0.16, c.extra);
    p.poly({{0.4, 0.16}, {0.5, 0.04}, {0.6, 0.16}}, c.extra);
    p.ellipse(0.5, 0.31, 0.1, 0.1, RR(0x140C18));
  }
  pairEyes(p, 0.045, 0.32, 0.026, c.eye);
}

}  // namespace

void mage(Painter& p, const Look& c) { mageWith(p, c, {}); }
void conjurer(Painter& p, const Look& c) { mageWith(p, c, {.hat = false}); }
void necromancer(Painter& p, const Look& c) { mageWith(p, c, {.hat = false, .skull = true}); }

// The form is chosen by comparing the mid tones of belly and extra, and nothing else. A palette
// change that makes them equal swaps the wings, legs, thin tail and horns for a coiled snake body.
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
  // The dress covers the top of the legs or of the snake's tail, so it must follow both branches.
  p.poly({{0.4, 0.44}, {0.6, 0.44}, {0.62, 0.66}, {0.38, 0.66}}, c.body);
  p.both([&](bool) { p.limb({0.4, 0.4}, {0.3, 0.56}, 0.03, 0.025, skin); });
  // The hair lies over the shoulders, and the face is then painted into it; the other order would
  // bury the face.
  p.ellipse(0.5, 0.24, 0.16, 0.16, c.acc);
  p.poly({{0.34, 0.24}, {0.66, 0.24}, {0.7, 0.48}, {0.3, 0.48}}, c.acc);
  p.ellipse(0.5, 0.27, 0.1, 0.11, skin);
  pairEyes(p, 0.04, 0.26, 0.022, c.eye);
  p.dot(0.5, 0.33, 0.02, 0.01, hex(0xC02040));
  if (!lamia) horns(p, 0.07, 0.14, 0.08, RR(0x302030), 0.03);
}

// The wings and legs go behind the trunk. The crown does not depend on c.boss, so this figure
// wears it in any look.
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

// The scythe is painted first and stays behind the robe. Its blade thins from 0.035 to 0.006 along
// the curve.
void reaper(Painter& p, const Look& c) {
  p.limb({0.14, 0.96}, {0.2, 0.06}, 0.02, 0.02, RR(0x5A4030));
  p.tube({{0.2, 0.08}, {0.46, 0.02}, {0.7, 0.1}, {0.82, 0.22}}, 0.035, 0.006, RR(0xC8D0E0));
  // The hem alternates between high points near v 0.8 and low ones from 0.9 to 0.96, which makes
  // it ragged.
  std::vector<Pt> robe{{0.34, 0.22}, {0.66, 0.22}, {0.76, 0.8}, {0.7, 0.9}, {0.62, 0.8}, {0.56, 0.94}, {0.48, 0.82}, {0.4, 0.96}, {0.34, 0.82}, {0.26, 0.9}, {0.24, 0.8}};
  p.poly(robe, c.body);
  p.both([&](bool) { p.poly({{0.36, 0.3}, {0.2, 0.5}, {0.3, 0.56}, {0.4, 0.42}}, c.body); });
  // The haft passes u = 0.17 at this height, so the hand lies over it and appears to hold it.
  p.ellipse(0.2, 0.52, 0.04, 0.035, RR(0xE8E0D0));
  p.ellipse(0.5, 0.22, 0.16, 0.16, c.body);
  // The skull is smaller than the hood around it, leaving a dark rim 0.06 wide at each side.
  p.ellipse(0.5, 0.25, 0.1, 0.1, RR(0xE8E0D0));
  pairEyes(p, 0.04, 0.24, 0.028, c.eye);
  p.dot(0.5, 0.3, 0.012, 0.012, LINE);
}

void vampire(Painter& p, const Look& c) {
  p.both([&](bool) { wing(p, {0.4, 0.32}, 0.4, 0.22, c.extra, c.body); });
  p.poly({{0.32, 0.3}, {0.68, 0.3}, {0.86, 0.98}, {0.14, 0.98}}, c.extra);
  p.poly({{0.4, 0.34}, {0.6, 0.34}, {0.66, 0.98}, {0.34, 0.98}}, c.body);
  Ramp skin = RR(0xE8E0EC);
  // The collar points rise beside the face to v = 0.14. They go before the head, so the head
  // stands in front of them.
  p.both([&](bool) { p.poly({{0.32, 0.3}, {0.22, 0.14}, {0.42, 0.26}}, c.extra); });
  p.ellipse(0.5, 0.2, 0.12, 0.13, skin);
  p.ellipse(0.5, 0.12, 0.14, 0.07, c.acc);
  p.both([&](bool) { p.limb({0.38, 0.1}, {0.34, 0.32}, 0.04, 0.03, c.acc); });
  pairEyes(p, 0.045, 0.2, 0.025, c.eye);
  p.both([&](bool) { p.poly({{0.47, 0.27}, {0.49, 0.27}, {0.48, 0.3}}, RR(0xFFFFFF)); });
  p.ellipse(0.5, 0.42, 0.04, 0.04, RR(0xE02040));
  crown(p, 0.5, 0.06, 0.06, RR(0xF0C040), hex(0xE02848));
}

void zorc(Painter& p, const Look& c) {
  // the demon lord: great wings, a gold-edged cape, spiked pauldrons, a crowned horned head
  p.both([&](bool) { wing(p, {0.36, 0.34}, 0.44, 0.36, c.extra, c.acc); });
  // The gold shape is slightly larger than the cape painted over it, so an edge shows: 0.04 at the
  // lower corners and 0.03 along the hem.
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
    // The claws are painted before the hand, which hides their roots; it ends at v 0.725 and their
    // tips reach 0.76.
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
  // The mouth has to be painted over the jaw and before the fangs, which would otherwise vanish
  // under it.
  p.poly({{0.43, 0.27}, {0.57, 0.27}, {0.54, 0.31}, {0.46, 0.31}}, RR(0x200810));
  p.both([&](bool) { p.poly({{0.45, 0.27}, {0.47, 0.27}, {0.46, 0.3}}, RR(0xF8F8F8)); });
  crown(p, 0.5, 0.09, 0.09, RR(0xF0C040), hex(0x60F0C0));
}

}  // namespace imggen
