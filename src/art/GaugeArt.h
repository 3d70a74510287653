#pragma once
// The gauges of a battle: the enemy's layered strips, the hero's HP and the experience bar.
#include <memory>
#include <string>

#include "platform/Node.h"

namespace sc::art {

// ---- Gauges. Enemy gauges stack BAR_SEGMENTS full-width strips B0 (bottom) .. B3 (top) in
// their own colours, so the strip in view tells how many layers are left; the hero's HP uses
// BP and the experience gauge B1. Every strip starts at the left inner edge and fills by its
// horizontal scale. Children: Frame, B0 .. B3, BP, Gloss.
constexpr int BAR_SEGMENTS = 4;
NodePtr buildGauge(int type);
// Inner (fill) size of a gauge kind, in its own units (the experience gauge draws its art at
// EXP_ART_SCALE).
constexpr double EXP_ART_SCALE = 0.8;
double barInnerWidth(int type);
double barInnerHeight(int type);

}  // namespace sc::art
