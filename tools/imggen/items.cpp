// An item's picture by its id: the family by the rules' id ranges, then its fill colours
// kept out of the game's colour key, so only the outlines turn black.
#include "items.h"

#include "item_kit.h"
#include "model/Constants.h"
#include "rules/Items.h"

namespace imggen {
namespace {

Canvas paintRaw(int id) {
  using K = sc::GameConstants;
  switch (sc::itemTypeOfId(id).value_or(0)) {
    case K::ITEM_TYPE_WEAPON: return paintWeapon(id);
    case K::ITEM_TYPE_SHIELD: return paintShield(id);
    case K::ITEM_TYPE_ARMOR: return paintArmour(id);
    case K::ITEM_TYPE_ACCESSORY: return paintAccessory(id);
    case K::ITEM_TYPE_OTHER: return id == K::DRINK_ID ? paintPotion() : paintKey();
  }
  return Canvas(24, 24);
}

}  // namespace

Canvas paintItem(int id) {
  Canvas img = paintRaw(id);
  // The key is a numeric range, so some fill colours (red 0x50 with a high
  // green) would turn black too; nudge them out of it.
  for (auto& px : img.pixels)
    if (px != KEY_OUTLINE && sc::applyColorKey(px) != px) px -= 0x00020000u;
  return img;
}

}  // namespace imggen
