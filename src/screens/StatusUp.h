#pragma once
#include <optional>

#include "screens/Panels.h"
#include "model/Constants.h"

namespace sc {

// Spends the status points of a level-up (for now a panel that says how many).
class StatusUp : public PanelScreen, public StatusUpConstants {
 public:
  explicit StatusUp(Host& host);
  void init(Record& player, Callback callback);
};

}  // namespace sc
