#pragma once
// The home screen's layout and where its parts stand.
#include <memory>
#include <string>

#include "platform/Node.h"

namespace sc::art {

// The home screen's layout, bottom to top:
//   Sky; Base (Ground, Dark, Circle); Title; Coin (Icon); Board (Art, field, Update, btn,
//   CloseBtn); AddBtn; MenuBtn; Google (SigninBtn, AchievementBtn); GameCenterAchievementBtn;
//   Background; Menu (Panel, records, buttons, Coin, Social (Base, FacebookBtn, TwitterBtn,
//   MailBtn, CloseBtn)); Credit (Panel, PandelBtn, VelmorBtn, CloseBtn); Ready (Panel, labels,
//   UpBtn, DownBtn, PlusBtn, MinusBtn, Potion, Coin, YesBtn, NoBtn).
// Number displays are the screen's own and are placed into it by the screen.
NodePtr buildHomeLayout();

// Where things stand, in screen units from the stage centre.
namespace home {
constexpr double TILE_BOTTOM_Y = 430, TILE_STEP = 85;  // tile i stands at 430 - 85 i
constexpr double BOARD_X = -236, BOARD_Y = 372;
constexpr double BOARD_TEXT_SCALE = 1 / 4.5;         // the board's text is sized for reading zoomed in
constexpr double BOARD_TEXT_W = 104, BOARD_TEXT_H = 70;
constexpr double FLAG_HEIGHT = 178;
constexpr double PORTAL_DROP = 400;                  // the portal opens this far above the top tile
}  // namespace home

}  // namespace sc::art
