#pragma once
// What stands in a room besides the chest: the warp circle, the tomb, the flick hint and the
// sparkle.
#include <string>

#include "platform/Node.h"

namespace sc::art::dungeon {

// The warp circle on the floor (`Circle`) with its light (`Main`).
NodePtr buildCircle();
NodePtr buildTomb();
// The flick hint: a hand and the four ways, with a line of text.
NodePtr buildHint();
// The white glove pointing up, its palm's centre at (cx, cy) of the canvas: 100 wide, 125 high.
void drawGlove(Canvas& c, double cx, double cy);
NodePtr buildSparkle();

}  // namespace sc::art::dungeon
