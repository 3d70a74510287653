#pragma once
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

// The warp circle on the floor (`Circle`) with its light (`Main`).
NodePtr buildCircle();
NodePtr buildTomb();
// The flick hint: a hand and the four ways, with a line of text.
NodePtr buildHint();
// The white glove pointing up, its palm's centre at (cx, cy) of the canvas: 100 wide, 125 high.
void drawGlove(Canvas& c, double cx, double cy);
NodePtr buildSparkle();

// Chest parts, standing on the origin at scale 1: Close_mc, Open_mc, BeamL, BeamR, Flash_mc.
NodePtr buildTreasure();
// One picture of the coin's spin (1 to 6), a coin sack and the round shadow, all standing
// on the origin (the shadow centred on it).
NodePtr buildCoinFrame(int frame);
NodePtr buildSack();
NodePtr buildCoinShadow();

// The minimap: a room cell (frame = room type + 1, 1 to 11) with its top-left corner on the
// origin, a gate piece centred on the origin (frame = gate value, 1 to 3), the marker.
constexpr double MAP_CELL = 42;
NodePtr buildMapCell(const std::string& name);
NodePtr buildMapGate(const std::string& name, bool southward);
NodePtr buildMapMarker();

// Screen parts: the flick surface, counter holders, menu buttons, banners.
NodePtr buildBackground();
enum class Icon { Hourglass, Coin, Bag, Gear };
// A dark plate with an icon on its left, for a counter; the number goes at x = 0.
NodePtr buildCounterPlate(const std::string& name, Icon icon, double width);
NodePtr buildMenuButton(const std::string& name, Icon icon, const std::string& label);
NodePtr buildFloorBanner();
NodePtr buildGameoverBanner();

}  // namespace sc::art::dungeon
