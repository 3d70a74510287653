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

}  // namespace sc
