#pragma once
#include "platform/Node.h"

namespace sc::art {

// Glyph strips of the number display: 15 glyphs ("0"-"9", "/", ",", "+", "-", "F") at a
// pitch of 76 units, 100 units tall, centred on y = 0. Kind 1 is the common white style
// (tinted by its users), kind 2 the blue counter style.
constexpr int NUM_PITCH = 76, NUM_GLYPHS = 15, NUM_HEIGHT = 100;
CanvasPtr numStrip(int kind);

// A row of `cells` character cells N0, N1, ... each holding a glyph strip `Main` with one
// frame per kind.
NodePtr buildNumRow(int cells);

}  // namespace sc::art
