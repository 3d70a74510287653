// The layout of the status allocation panel, built from code-drawn pictures.
// The screen fills the fields and switches the buttons; the art only places them.
#pragma once
#include <string>

#include "platform/Node.h"

namespace sc::art {

// The status allocation panel. Children (all direct): Base (the dimmed backdrop), Panel,
// Title, PointsLabel, for each stat i of 0..4 Row<i>, Icon<i>, Name<i>, the fields Num<i>,
// Inc<i>, About<i> and the buttons M<i>, P<i>; then AutoBtn, ResetBtn, OkBtn, HelpBtn and the
// overlay Help (Base, Panel, Title, one Icon<i>/Name<i> pair and HpField .. LuckField, CloseBtn).
// The remaining-points number goes at STATUSUP_POINTS_X, STATUSUP_POINTS_Y.
constexpr double STATUSUP_POINTS_X = 70, STATUSUP_POINTS_Y = -338;
// A stat's value (Num<i>) and its preview (Inc<i>) share their row from STATUSUP_VALUE_X up
// to STATUSUP_VALUE_END, short of the minus button; the preview's own column starts at
// STATUSUP_INC_X. Their type sizes, before the largest numbers make them smaller:
constexpr double STATUSUP_VALUE_X = -192, STATUSUP_INC_X = -22, STATUSUP_VALUE_END = 86;
constexpr double STATUSUP_VALUE_SIZE = 36, STATUSUP_INC_SIZE = 32;
// The speed tip sits between the last row and the buttons.
constexpr double STATUSUP_TIP_Y = 341;
NodePtr buildStatusUpLayout();

// A small picture of a stat (0 HP, 1 attack, 2 defence, 3 speed, 4 luck), centred.
NodePtr makeStatIcon(const std::string& name, int stat, double size);

}  // namespace sc::art
