// The application icon: a lit tower on its hill under the night sky, in the game's palette,
// drawn with the game's shape painter at every size desktops ask for.
#pragma once

#include "platform/Canvas.h"

namespace imggen {

// The sizes desktops ask for, in pixels square.
constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};
// Its file name in the icon theme's folders, as the desktop entry names it.
constexpr const char* ICON_FILE = "spirecrawl.png";

sc::CanvasPtr paintIcon(int size);

}  // namespace imggen
