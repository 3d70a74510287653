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
NodePtr buildSparkle();

}  // namespace sc::art::dungeon
