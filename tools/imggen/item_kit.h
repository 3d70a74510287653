// What the item painters share: the palette, the 24 x 24 canvas whose pen outlines every
// shape in the key colour, the emblems of shields and armour, and each family's painter.
#pragma once

#include <cstdint>

#include "paint.h"
#include "rules/ItemPicture.h"

namespace imggen {

// Outlines are drawn in the low end of the game's colour key, which turns them black.
constexpr Argb KEY_OUTLINE = sc::ITEM_COLOR_KEY_MIN;

// The metals, stones and cloths several items share (0xRRGGBB).
constexpr std::uint32_t STEEL = 0x9CA8BA, IRON = 0x7C8494, GOLD = 0xE8B838, BRONZE = 0xC8803C,
                        WOOD = 0xA06A3A, DARKWOOD = 0x6A4428, LEATHER = 0x8A5030, RUBY = 0xE02848,
                        SAPPHIRE = 0x3870E8, EMERALD = 0x30B860, AMETHYST = 0x9A48D8, TEAL = 0x38B8B0,
                        SILVER = 0xC8D0DC, BONE = 0xE6DCC0, BLACK = 0x3C3650, PINK = 0xF088B8,
                        WHITE = 0xF0F0F8, ORANGE = 0xF08830, SKY = 0x90D0F0, PURPLE = 0x7040A8,
                        YELLOW = 0xF0D848, CREAM = 0xF4E8C8, GREY = 0x8A8A96;

inline Ramp R(std::uint32_t c) { return ramp(hex(c)); }

// One item picture and its painter.
struct Ctx {
  Canvas img{24, 24};
  Painter p{img};
  Ctx() { p.stroke = KEY_OUTLINE; }
};

// Marks on shields and armour, centred on the line y = cy; some recolour the face's own pixels.
enum class Emblem { None, Boss, Cross, Star, Skull, Eye, Chevron, Hex, Mirror, Heart, Quarters, Studs, Gem, Horns };
void emblem(Painter& p, Emblem e, const Ramp& a, double cy, const Ramp& face);

// The families, each for any id of its range in the rules' table.
Canvas paintWeapon(int id);
Canvas paintShield(int id);
Canvas paintArmour(int id);
Canvas paintAccessory(int id);
Canvas paintPotion();
Canvas paintKey();

// Kinds of accessory that several ids share, each in its own colours.
Canvas ringItem(std::uint32_t band, std::uint32_t gem, bool big = false);
Canvas pendant(std::uint32_t chain, std::uint32_t gem, int shape);
Canvas earrings(std::uint32_t metal, std::uint32_t gem);
Canvas tiara(std::uint32_t metal, std::uint32_t gem, bool crown);
Canvas gem(std::uint32_t col, int cut);
Canvas boots(std::uint32_t col, std::uint32_t trim, bool wings);
Canvas fan(std::uint32_t col, bool feather);
Canvas bookItem(std::uint32_t col, std::uint32_t letter);
Canvas mask(int kind);

}  // namespace imggen
