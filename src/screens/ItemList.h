#pragma once
#include <optional>

#include "screens/Panels.h"

namespace sc {

// The item list (for now a panel that counts the box).
class ItemList : public PanelScreen {
 public:
  static constexpr int MODE_NORMAL = 0, MODE_GEAR_SELECT = 1, MODE_ACCESSORY_SELECT = 2;
  explicit ItemList(Host& host);
  void init(Record& player, int mode, SelectCallback callback, Callback callbackCancel, int itemType,
            std::optional<Record> itemArr);
};

}  // namespace sc
