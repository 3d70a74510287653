#pragma once
// The tower's pictures: floor tiles and their decorations, the sky and ground behind it, the
// darkening and the portal over it, the flag on top and the dust of a landing tile.
#include <memory>
#include <string>

#include "platform/Node.h"

namespace sc::art {

// The sky behind the tower (Sky), the ground it stands on (Ground), the darkness of the last
// scenes (Dark) and the portal new floors fall out of (Circle, with Glow).
NodePtr buildSky();
NodePtr buildGround();
NodePtr buildDark();
NodePtr buildPortal();

// A floor tile of the tower: a clip with one frame per kind (1 the ground floor with its
// door, 2 the plain middle floors, 3 the upper floors, 4 the crown with its roof).
std::shared_ptr<Clip> makeFloorTile(const std::string& name);
// Something that sets one middle floor apart from the next: 1 ivy on the left, 2 ivy on the
// right, 3 a banner; null for 0.
NodePtr makeTileDeco(int variant);
// The flag that stands on the restored tower; its origin is where it stands on the top tile.
NodePtr makeFlag(const std::string& name = "Flag");
// A puff of dust where a new tile lands, centred on its origin.
NodePtr makeSmoke(const std::string& name = "Smoke");

}  // namespace sc::art
