#pragma once
// The dungeon screen's frame: the flick surface, the counters' plates, the menu buttons and
// the floor and game-over banners.
#include <string>

#include "platform/Node.h"

namespace sc::art::dungeon {

// Screen parts: the flick surface, counter holders, menu buttons, banners.
NodePtr buildBackground();
enum class Icon { Hourglass, Coin, Bag, Gear };
// A dark plate with an icon on its left, for a counter; the number goes at x = 0.
NodePtr buildCounterPlate(const std::string& name, Icon icon, double width);
NodePtr buildMenuButton(const std::string& name, Icon icon, const std::string& label);
NodePtr buildFloorBanner();
NodePtr buildGameoverBanner();

}  // namespace sc::art::dungeon
