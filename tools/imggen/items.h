// Item pictures: 24 x 24 for any id of the rules' item table, outlined in the colour the
// game keys to black.
#pragma once

#include "canvas.h"

namespace imggen {

Canvas paintItem(int id);

}  // namespace imggen
