#pragma once
#include <optional>

#include "model/Record.h"
#include "app/Screen.h"

namespace sc {

class Tween;

// A panel over home or dungeon with a title, a message and an OK button; the status,
// equipment and inventory screens start from it and grow their own contents.
class PanelScreen : public Screen {
 public:
  PanelScreen(Host& host, std::string name, std::string title);
  void okClicked();
  bool defaultAction() override;

 protected:
  void show(const std::string& message, Callback callback);
  Callback callback_;
  std::shared_ptr<class Text> title_, body_;
  NodePtr ok_;
};

class StatusUp : public PanelScreen {
 public:
  explicit StatusUp(Host& host);
  void init(Record& player, Callback callback);
};

class Setting : public PanelScreen {
 public:
  explicit Setting(Host& host);
  void init(Record& player, Callback callback);
};

class ItemList : public PanelScreen {
 public:
  static constexpr int MODE_NORMAL = 0, MODE_GEAR_SELECT = 1, MODE_ACCESSORY_SELECT = 2;
  explicit ItemList(Host& host);
  void init(Record& player, int mode, SelectCallback callback, Callback callbackCancel, int itemType,
            std::optional<Record> itemArr);
};

}  // namespace sc
