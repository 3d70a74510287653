#pragma once
// The treasure chest and the coins it drops: the chest's parts, the spinning coin, the sack
// and their shadow.
#include <string>

#include "platform/Node.h"

namespace sc::art::dungeon {

// Chest parts, standing on the origin at scale 1: Close_mc, Open_mc, BeamL, BeamR, Flash_mc.
NodePtr buildTreasure();
// One picture of the coin's spin (1 to 6), a coin sack and the round shadow, all standing
// on the origin (the shadow centred on it).
NodePtr buildCoinFrame(int frame);
NodePtr buildSack();
NodePtr buildCoinShadow();

}  // namespace sc::art::dungeon
