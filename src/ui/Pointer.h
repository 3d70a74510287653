#pragma once
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/Stage.h"

namespace sc::pointer {

// Stage coordinates of a node's centre: the middle of what it draws, else its origin.
Point centreOf(const Node& n);
// The node that reacts to a hit: the first one from the hit upwards with a tap or press handler.
const Node* taker(const Node* hit);
bool within(const Node* n, const Node* ancestor);
// What a tap at this stage point would set off: the node whose tap or press handler runs, or
// null over empty space, a covering panel, anything beside the panel in front, a disabled
// button, a screen that takes no input or anywhere off the stage (the stage's own hit test).
// The pointer shows a hand exactly where this is not null.
const Node* tapTaker(const Stage& stage, double sx, double sy);
// Whether a tap at the node's centre would reach the node (not covered, input enabled).
bool reaches(const Stage& stage, const Node& n);

struct Hit {
  const Node* took = nullptr;  // what reacts, or null
  bool inside = false;         // it lies within the aimed-at node
};
// What a press at a stage point would reach, without pressing.
Hit aim(const Stage& stage, double sx, double sy, const Node* aim = nullptr);
// Presses at a stage point, and releases too unless `hold`; answers what took it.
Hit at(Stage& stage, double sx, double sy, bool hold = false, const Node* aim = nullptr);
// A player's tap (or press) at the node's centre.
Hit tap(Stage& stage, const Node& n, bool hold = false);

}  // namespace sc::pointer
