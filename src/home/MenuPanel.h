#pragma once
// The home screen's menu: the best floor and coins, the item box's count, the sound switch,
// and the ways on to the item box, the equipment, the share panel, the ranking and the credits.
#include <memory>

#include "home/HomePanel.h"
#include "model/Constants.h"

namespace sc {

class Board;
class Num;

class MenuPanel : public HomePanel, public HomeConstants, public GameConstants {
 public:
  struct Roles {
    HomeFrame& frame;
    Sounds& sounds;
    Navigation& nav;
    Saving& saving;
    Board& board;  // a scene the menu's first opening moves on
  };
  // `menu` is the layout's Menu, with its share panel `Social`; `backdrop` dims the screen
  // behind it. Its ways on to other panels (SocialBtn, RankingBtn, InfoBtn) are the screen's to
  // connect.
  MenuPanel(const Roles& roles, NodePtr menu, NodePtr backdrop);

  void openMenu();
  // With `activate` the idle view takes input again once the menu has gone.
  void closeMenu(bool activate = false);
  void closeClicked();
  void boxClicked();
  void settingClicked();
  void soundOnClicked();
  void soundOffClicked();
  // The button shows the state it is in; a tap switches to the other one.
  void setSound(bool on);
  const NodePtr& node() const { return menu_; }

  void rest() override;
  std::vector<Node*> focusOrder() override;

 private:
  HomeFrame& frame_;
  Sounds& sounds_;
  Navigation& nav_;
  Saving& saving_;
  Board& board_;
  NodePtr menu_, social_, socialBase_, backdrop_;
  std::shared_ptr<Num> recordFloorNum_, recordCoinNum_, boxNum_;
};

}  // namespace sc
