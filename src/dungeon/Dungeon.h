#pragma once
#include <memory>

#include "app/Record.h"
#include "app/Screen.h"

namespace sc {

class Tween;

// One expedition, floor by floor. Until the rooms arrive it shows where the player stands
// and lets them leave the tower.
class Dungeon : public Screen {
 public:
  explicit Dungeon(Game& game);
  void init(Record& player);
  void hide(Callback callback);
  void leaveClicked();

 protected:
  void removed() override;

 private:
  Record* player_ = nullptr;
  std::shared_ptr<class Text> label_;
  std::shared_ptr<Tween> tween_;
};

}  // namespace sc
