// Monster pictures: figures standing on the bottom edge, with 5 % of the
// height left below the feet for the game's base line.
#pragma once

#include <vector>

#include "canvas.h"

namespace imggen {

bool hasMonster(int id);  // a figure is drawn for this id
bool isBoss(int id);
Canvas paintMonster(int id);

}  // namespace imggen
