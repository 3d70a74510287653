// What the monster figures share: the look a recipe is drawn in, the outline colour, and the
// eyes, crowns, horns and wings several figures wear.
#pragma once

#include <cstdint>

#include "paint.h"

namespace imggen {

// A monster's colours as ramps, and whether it is its group's boss.
struct Look {
  Ramp body, belly, acc, extra;
  Argb eye;
  bool boss;
};

// A figure recipe draws one kind in the unit frame: u across, v down, feet at v = 1.
using Figure = void(Painter&, const Look&);
using Recipe = Figure*;

constexpr Argb LINE = hex(0x1A1022);
inline Ramp RR(std::uint32_t c) { return ramp(hex(c)); }

void eye(Painter& p, double u, double v, double r, Argb c);
void googly(Painter& p, double u, double v, double r, Argb pupil);
void pairEyes(Painter& p, double du, double v, double r, Argb c, bool round = false);
void crown(Painter& p, double u, double v, double w, const Ramp& gold, Argb gem);
void horns(Painter& p, double du, double v, double len, const Ramp& r, double spread = 0.12);
void wing(Painter& p, Pt root, double span, double h, const Ramp& mem, const Ramp& bone);
void featherWing(Painter& p, Pt root, double span, double h, const Ramp& a, const Ramp& b);

// Upright figures (humanoids.cpp).
Figure imp, golem, knight, goblin, ogre, berserker, madman, bigfoot, zombie, devilTot, demon, mage,
    conjurer, necromancer, siren, garuda, reaper, vampire, zorc;
// Beasts and creatures (creatures.cpp).
Figure mushroom, dragonling, bird, butterfly, canine, catbat, tanuki, toad, insect, flame, serpent,
    octopus, elephant, feline, scorpion, jelly, lizard, hydra, sphinx, spider, wyvern, skeladon,
    chimera;

}  // namespace imggen
