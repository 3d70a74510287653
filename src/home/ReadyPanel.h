#pragma once
// The expedition panel: the start floor, the potions bought for the way, and the way into the
// dungeon through the chosen tile.
#include <memory>
#include <utility>

#include "home/HomePanel.h"
#include "model/Constants.h"

namespace sc {

class Num;
class Tower;

class ReadyPanel : public HomePanel, public HomeConstants, public GameConstants {
 public:
  struct Roles {
    HomeFrame& frame;
    Sounds& sounds;
    Dialogs& dialogs;
    Pictures& pictures;
    Tower& tower;  // zoomed onto the chosen tile
  };
  // `ready` is the layout's Ready; `backdrop` covers the screen behind it; `addBtn` makes room
  // while it is open.
  ReadyPanel(const Roles& roles, NodePtr ready, NodePtr backdrop, NodePtr addBtn);

  // The start floor a tap on tile `tile` offers, and the tile the panel shows for it.
  static std::pair<int, int> startFloorFor(int tile);
  static long long drinkPrice(int64_t recordFloorClear, int64_t floorMax, int drink);

  // No potions and the record's start floor, as every return home begins.
  void reset();
  // The potion's picture, fetched once.
  void showPotion();
  // From a tap on tile `tile`; with three floors there is nothing to choose and it sets off.
  void open(int tile);
  // With `hide` into the dungeon through the start floor's tile (`py` the last zoom's height),
  // else back to the idle view.
  void close(bool hide = false, double py = 200);
  void plusClicked();
  void minusClicked();
  void upClicked();
  void downClicked();
  void yesClicked();
  void noClicked();

  void rest() override;
  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

 private:
  void updateStartFloorNum();
  void updateDrinkNum();
  void updateDrinkCoinNum(long long num);
  long long drinkCoin();
  void moveStartFloor();

  HomeFrame& frame_;
  Sounds& sounds_;
  Dialogs& dialogs_;
  Pictures& pictures_;
  Tower& tower_;
  NodePtr ready_, backdrop_, addBtn_, potion_;
  std::shared_ptr<Num> startFloorNum_, drinkNum_, drinkCoinNum_;
  int drink_ = 0;
  int startFloor_ = 1;
};

}  // namespace sc
