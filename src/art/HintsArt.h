#pragma once
#include "platform/Node.h"

namespace sc::art {

// The first start's hint on the tower: Hand (the glove pointing down at the tower's door,
// its fingertip on the origin) and Label on its Back, above it.
NodePtr buildHomeHint();
// The turn counter's note: Back (a bubble whose tail points left at the counter, its tip on
// the origin) and Label.
NodePtr buildTurnNote();

}  // namespace sc::art
