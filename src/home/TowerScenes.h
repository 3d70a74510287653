#pragma once
// The tower's growth and the story's scenes at home: new floors out of the portal, the
// one-time review offer, the darkening with the last boss, and the ending.
#include <memory>

#include "home/HomePanel.h"
#include "model/Constants.h"

namespace sc {

class Board;
class Monster;
class Random;
class Tower;

class TowerScenes : public GameConstants {
 public:
  struct Roles {
    HomeFrame& frame;
    Sounds& sounds;
    Dialogs& dialogs;
    Bank& bank;
    Saving& saving;
    Pictures& pictures;
    Telemetry& telemetry;
    Outside& outside;
    Random& cosmetic;
    Tower& tower;
    Board& board;  // tells of each scene
  };
  // `addBtn` asks for the next floors; `menuBtn` appears with the first ones added.
  TowerScenes(const Roles& roles, NodePtr addBtn, NodePtr menuBtn);

  // The add button: the price asked, and on Yes the floors built.
  void addClicked();
  // New tiles fall out of the portal onto the tower; `callback` once it has closed.
  void addFloor(Callback callback);
  void review();
  void turnDark();
  void ending();

 private:
  void lastBossComing();
  void lastBossLeave(const std::shared_ptr<Monster>& monster);

  HomeFrame& frame_;
  Sounds& sounds_;
  Dialogs& dialogs_;
  Bank& bank_;
  Saving& saving_;
  Pictures& pictures_;
  Telemetry& telemetry_;
  Outside& outside_;
  Random& cosmetic_;
  Tower& tower_;
  Board& board_;
  NodePtr addBtn_, menuBtn_;
  Anim portalTween_;
};

}  // namespace sc
