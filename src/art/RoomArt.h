#pragma once
// The room seen from its south side: walls, floor and ceiling, the doorways with their doors
// and arches, and the torches' glow.
#include <string>

#include "platform/Node.h"

namespace sc::art::dungeon {

// A room is seen from its south side in one-point perspective. A room view's origin is the
// eye point on the far wall (the centre of the north doorway's upper half); things in the
// room stand on the floor line STAND below it.
constexpr double ROOM_Y = -185;  // where a room view sits on the screen
constexpr double STAND = 245;    // the floor line things stand on, in the view's units
constexpr double ROOM_HEIGHT = 1136;

// "Gate" and 2 make "Gate2": the names of numbered parts.
std::string numbered(const char* prefix, int n);

// The walls, floor and ceiling of a room without doorways ("Base").
NodePtr buildRoomBase();
// One doorway, direction 0 west, 1 north, 2 east, 3 south: `Gate<d>` holding the passage
// beyond (`Hole`), the door (`Door`, masked, with `Main`: frame 1 boss door, 2 locked door)
// and the stone arch in front (`Frame`).
NodePtr buildGate(int dir);
// Height of a door's picture: an opening door slides up by this much.
double doorHeight(int dir);
// A warm additive glow over torch i (0 left, 1 right) of the far wall, placed on its flame.
NodePtr buildTorchGlow(int i);
// The arch stones of the north doorway alone, drawn in front of the room views while the
// player walks through it.
NodePtr buildDoorway();

}  // namespace sc::art::dungeon
