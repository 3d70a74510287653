#pragma once
// The battle's pieces on the dungeon screen: the result banners, the boss banner, the level
// panel, the fight and potion buttons and the band behind a monster's name.
#include <memory>
#include <string>

#include "platform/Node.h"

namespace sc::art {

// ---- Pieces of the battle on the dungeon screen.
// `Result` with `Win`, `Lose` and `Sub` (5 frames: defeat, defeat by a boss, +1, +2, +3 turns).
NodePtr buildResultBanners();
// The boss banner.
NodePtr buildBossBanner();
// The level panel's art: Panel and the "LV" and "EXP" labels; the level number and the
// experience gauge are placed on it by the dungeon, on the rows given here.
constexpr double LEVEL_PANEL_W = 420, LEVEL_PANEL_H = 150;
constexpr double LEVEL_ROW_Y = -42, EXP_ROW_Y = 4, EXP_GAUGE_Y = 40;
NodePtr buildLevelPanel();
// The fight button and the potion button (a flask), both tap targets.
NodePtr buildFightBtn();
NodePtr buildCureBtn();
// A soft dark band behind the monster's name and gauges.
NodePtr buildNameBand();

}  // namespace sc::art
