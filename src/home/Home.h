#pragma once
#include <memory>

#include "model/Record.h"
#include "app/Screen.h"

namespace sc {

class Num;
class Tween;

// The home screen: the tower, the coin counter, the way into the dungeon. For now it shows
// the title, the first floor of the tower and the bank; the notice board, menu and start
// panel hang below it as they arrive.
class Home : public Screen {
 public:
  explicit Home(Host& host);
  void init(Record& player, bool first = false);
  // The bank's counter: adds a signed amount, clamped to the coin limit, and shows it.
  void updateCoinNum(long long num);
  void floorClicked();

 private:
  Record* player_ = nullptr;
  std::shared_ptr<Num> coinNum_;
  NodePtr title_, base_, coin_;
};

}  // namespace sc
