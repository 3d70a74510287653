#pragma once
#include "screens/Panels.h"

namespace sc {

class Num;

// The result of an expedition: the floor reached, the coins brought home, and OK.
class Gameover : public PanelScreen {
 public:
  explicit Gameover(Host& host);
  void init(Record& player, bool floorRecord, bool coinRecord, const std::string& message, Callback callback);

 private:
  std::shared_ptr<Num> floorNum_, coinNum_;
};

}  // namespace sc
