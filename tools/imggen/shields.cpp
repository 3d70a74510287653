// Shield pictures: a shape and colours per id of the rules' shield range, painted as the
// rim, a recessed face and up to two emblems.
#include "item_kit.h"

namespace imggen {
namespace {

// Paints a shield from a table row chosen by id. paintShield() passes the row from shieldLook() to
// shield(), which lays down the rim, a smaller face over it and then the emblems, so the order of
// the calls decides what covers what. The shape also sets cy, the height at which the emblems
// after the switch are centred. An id without a case gets a plain grey heater.
enum class ShieldShape { Heater, Round, SmallRound, Tower, PotLid };

struct ShieldLook {
  ShieldShape shape;
  std::uint32_t rim, face, accent;
  Emblem emblem;
  // Left out in most rows, which then get None and a single emblem.
  Emblem extra = Emblem::None;
};

Canvas shield(const ShieldLook& s) {
  Ctx c;
  auto& p = c.p;
  Ramp rim = R(s.rim), face = R(s.face), acc = R(s.accent);
  double cy = 11;
  // Horns go down before the body, so the shield covers whatever part of them it overlaps. They
  // use the starting cy of 11, even on a heater, whose other emblem sits at 10.5.
  if (s.extra == Emblem::Horns) emblem(p, Emblem::Horns, acc, cy, face);
  switch (s.shape) {
    case ShieldShape::Heater:
      p.poly({{2, 2}, {22, 2}, {22, 10}, {19, 17}, {12, 22.5}, {5, 17}, {2, 10}}, rim);
      // The face repeats the outline about two units further in; the strip left uncovered is the
      // visible rim.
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
      // The face centre sits half a unit above the rim's, so the rim shows 1.3 units at the top
      // (7.5 to 8.8) and 2.3 at the bottom (19.2 to 21.5).
      p.ellipse(12, 14, 8.5, 5.2, face);
      p.limb({12, 11}, {12, 8.5}, 1.2, 1.2, rim);
      p.ellipse(12, 7.5, 3.2, 2.2, acc);
      // Leaves before the emblem calls, as the knob takes their place; an emblem given to a pot
      // lid would not be drawn.
      return c.img;
  }
  emblem(p, s.emblem, acc, cy, face);
  // Horns are excluded because they were already painted behind the body.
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

}  // namespace

Canvas paintShield(int id) { return shield(shieldLook(id)); }

}  // namespace imggen
