// Monster pictures by id: one row per monster of its figure recipe, size and colours, drawn
// large and cropped to the figure; bosses are their recipe drawn larger with trimmings.
#include "monsters.h"

#include <cmath>
#include <map>

#include "monster_kit.h"

namespace imggen {
namespace {

// Turns a monster id into a cropped picture. paintMonster() looks the id up in table(), lays a
// Painter over a large square canvas, turns the row's colours into ramps and lets the row's recipe
// draw; crop() then cuts the drawing down to the figure. Both steps must agree on the canvas's
// centre column, because crop() measures the width outwards from that column and not from the
// middle of the drawn pixels. An id without a row gives a 1 by 1 canvas.
struct Monster {
  Recipe recipe;
  double size;  // pixels of the unit frame
  // The table rows fill these by position. An extra of 0 means "no colour of its own":
  // paintMonster() then takes body instead, so pure black cannot be chosen for extra.
  std::uint32_t body, belly, acc, extra, eye;
};

// One row per monster: its recipe, size and colours.
const std::map<int, Monster>& table() {
  // Built on the first call and shared by later ones, so hasMonster() and paintMonster() see the
  // same rows. A map holds one row per key, so a repeated id would silently lose one of its rows.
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
  // The bounds start inside out, so the first opaque pixel sets all four, and x1 stays -1 when
  // there is none.
  int x0 = big.width, y0 = big.height, x1 = -1, y1 = -1;
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x)
      if (opaque(big, x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  // Nothing was drawn, so leave before the inverted bounds reach the size arithmetic below.
  if (x1 < 0) return Canvas(1, 1);
  // keep the figure centred on the column it was drawn around
  int cx = big.width / 2, half = std::max(cx - x0, x1 - cx + 1) + 1;
  int ch = y1 - y0 + 2;
  // With y0 = 150 and y1 = 231, ch is 83 (82 rows and one empty row above) and h is ceil(87.4) =
  // 88. The lowest figure row lands on 82, which leaves rows 83 to 87 empty.
  int h = int(std::ceil(ch / 0.95));  // the lowest 5 % stays below the feet
  // The side reaching farther from cx sets the width for both, plus a spare column. With cx = 120,
  // x0 = 95 and x1 = 140 the reaches are 25 and 21, so half is 26 and the picture 52 wide.
  Canvas out(2 * half, h);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.set(x - (cx - half), y - y0 + 1, big.get(x, y));
  return out;
}

}  // namespace

bool hasMonster(int id) { return table().count(id) != 0; }

// Judges by the number alone: 110 and 1010 both leave 10, and an id without a row can pass too.
bool isBoss(int id) { return id % 100 == 10; }

Canvas paintMonster(int id) {
  auto it = table().find(id);
  if (it == table().end()) return Canvas(1, 1);
  const Monster& m = it->second;
  // Has to hold the largest size plus what a recipe draws outside the unit frame, since
  // Painter::fill() clips at the canvas edge. Size 112 leaves 64 pixels on either side and 120
  // above.
  Canvas big(240, 240);
  Painter p{big};
  p.s = m.size;
  // Centres the unit frame: size 56 gives ox = 92, so u = 0.5 falls on 92 + 28 = 120, the column
  // crop() keeps in the middle.
  p.ox = (big.width - m.size) / 2;
  // Puts v = 1 at y = 232 whatever the size, with 8 rows left for shapes that reach below the
  // feet.
  p.oy = big.height - m.size - 8;
  // The mirror axis must be the frame's centre, or the second half of Painter::both() lands off
  // the figure. At size 56, u = 0.3 is x = 108.8 and mirrors to 131.2, which is u = 0.7.
  p.mx = big.width / 2.0;
  p.stroke = LINE;
  Look look{ramp(hex(m.body)), ramp(hex(m.belly)), ramp(hex(m.acc)), ramp(hex(m.extra ? m.extra : m.body)),
            hex(m.eye), isBoss(id)};
  m.recipe(p, look);
  return crop(big);
}

}  // namespace imggen
