#pragma once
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

// A floor tile of the tower: a clip with one frame per kind (1 the ground floor with its
// door, 2 the plain middle floors, 3 the upper floors, 4 the crown with its roof).
std::shared_ptr<Clip> makeFloorTile(const std::string& name);
// Something that sets one middle floor apart from the next: 1 ivy on the left, 2 ivy on the
// right, 3 a banner; null for 0.
NodePtr makeTileDeco(int variant);
// The flag that stands on the restored tower; its origin is where it stands on the top tile.
NodePtr makeFlag(const std::string& name = "Flag");
// A puff of dust where a new tile lands, centred on its origin.
NodePtr makeSmoke(const std::string& name = "Smoke");

}  // namespace sc::art
