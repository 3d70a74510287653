#include "screens/StatusUp.h"

namespace sc {

StatusUp::StatusUp(Host& host) : PanelScreen(host, "StatusUp", "Level up!") {}
void StatusUp::init(Record& player, Callback callback) {
  long long points = (getInt(player, "level") - getInt(player, "old_level")) * 5;
  show("You have " + std::to_string(points) + " status points.", std::move(callback));
}

}  // namespace sc
