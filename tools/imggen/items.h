// Item pictures: 24 x 24, outlined in the colour the game keys to black.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace imggen {

enum class WeaponKind {
  Sword, Rapier, Flamberge, Serrated, Branched, Khopesh, Sickle, Axe, TwinAxe,
  Spear, Trident, Halberd, Lance, Saw, Chainsaw, Cleaver, Twin
};

struct WeaponLook {
  WeaponKind kind = WeaponKind::Sword;
  Argb blade = 0, guard = 0, grip = 0, gem = 0;
  double tip = 20, guard_at = -9, width = 2, taper = 5, guard_half = 5, curve = 0, shift = 0;
  bool curved_guard = false, gem_on_guard = false, rust = false;
};

Canvas paintWeapon(const WeaponLook& w);

Canvas paintItem(int id);  // any id of the item table

}  // namespace imggen
