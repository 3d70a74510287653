#pragma once
#include <memory>
#include <string>

#include "ui/Screen.h"
#include "model/Record.h"

namespace sc {

class Num;
class Text;

// The result of an expedition: the message of how it ended, the floor reached, the level,
// the coins brought home, a mark for each new record, and OK.
class Gameover : public Screen {
 public:
  // What the screen asks of the application.
  struct Roles {
    BackKey& keys;
    Sounds& sounds;
  };
  explicit Gameover(const Roles& roles);
  void init(Record& player, bool floorRecord, bool coinRecord, const std::string& message, Callback callback);
  void okClicked();
  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

 private:
  Sounds& sounds_;
  Callback holdBase(double bx, double by);
  Callback callback_;
  std::shared_ptr<Num> floorNum_, levelNum_, coinNum_;
  std::shared_ptr<Text> field_;
  NodePtr base_, recordFloor_, recordCoin_, ok_;
};

}  // namespace sc
