#pragma once
#include <memory>

#include "model/Record.h"
#include "app/Screen.h"

namespace sc {

struct FloorGrid;

// One expedition, floor by floor. Until the rooms arrive it shows where the player stands
// and lets them leave the tower.
class Dungeon : public Screen {
 public:
  explicit Dungeon(Host& host);
  void init(Record& player);
  void hide(Callback callback);
  void leaveClicked();
  // The floor being played, or null before the first floor.
  const FloorGrid* currentGrid() const { return nullptr; }

 private:
  Record* player_ = nullptr;
  std::shared_ptr<class Text> label_;
};

}  // namespace sc
