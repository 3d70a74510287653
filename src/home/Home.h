#pragma once
#include <memory>

#include "app/Record.h"
#include "app/Screen.h"

namespace sc {

class Num;
class Tween;

// The home screen: the tower, the coin counter, the way into the dungeon. For now it shows
// the title, the first floor of the tower and the bank; the notice board, menu and start
// panel hang below it as they arrive.
class Home : public Screen {
 public:
  explicit Home(Game& game);
  void init(Record& player, bool first = false);
  // The bank's counter: adds a signed amount, clamped to the coin limit, and shows it.
  void addCoin(Record& player, long long num);
  // Story step after a floor was cleared for the first time; the scene machine lives here.
  void advanceSceneOnClear(Record& player);
  void floorClicked();

 protected:
  void removed() override;

 private:
  Record* player_ = nullptr;
  std::shared_ptr<Num> coinNum_;
  NodePtr title_, base_, coin_;
  std::shared_ptr<Tween> tween_;
};

}  // namespace sc
