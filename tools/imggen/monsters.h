// Monster pictures: figures standing on the bottom edge, with 5 % of the
// height left below the feet for the game's base line.
#pragma once

#include <vector>

#include "canvas.h"

namespace imggen {

std::vector<int> monsterIds();
bool isBoss(int id);
Image paintMonster(int id);

}  // namespace imggen
