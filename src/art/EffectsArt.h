#pragma once
// The battle's effects in light: the hit burst, the slashes, the death burst and the banners
// of a level up, a combo and a first strike.
#include <memory>
#include <string>

#include "platform/Node.h"

namespace sc::art {

// ---- Effects (all centred on their origin).
// Hit burst, 3 frames, drawn for additive blending.
std::shared_ptr<Clip> buildHitBurst();
// Six single slashes of 5 frames each.
std::shared_ptr<Clip> buildSlashes();
// Three combo slashes of 5 frames (1 to 15), then the closing sweep (16 to 30).
std::shared_ptr<Clip> buildComboSlashes();
// Death burst, 24 frames: a gathering glow (1 to 6, loops cleanly), then the blast.
std::shared_ptr<Clip> buildDeathBurst();
// "LEVEL UP!" in light, for additive blending.
NodePtr buildLevelUpBanner();
// The combo banner's word; the hit count above it is a number display of the effect.
NodePtr buildComboBanner();
NodePtr buildPreemptiveBanner();

}  // namespace sc::art
