#pragma once
#include <optional>

#include "screens/Panels.h"

namespace sc {

// The equipment screen (for now a panel with an OK button).
class Setting : public PanelScreen {
 public:
  explicit Setting(Host& host);
  void init(Record& player, Callback callback);
};

}  // namespace sc
