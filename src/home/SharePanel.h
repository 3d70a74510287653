#pragma once
// The menu's share panel: the best floor and coins sent on through a social site or a mail.
#include <string>

#include "home/HomePanel.h"

namespace sc {

class MenuPanel;

class SharePanel : public HomePanel {
 public:
  struct Roles {
    HomeFrame& frame;
    Sounds& sounds;
    Telemetry& telemetry;
    Outside& outside;
    MenuPanel& menu;  // what it goes back to
  };
  // `share` is the menu's Social (Base, FacebookBtn, TwitterBtn, MailBtn, CloseBtn).
  SharePanel(const Roles& roles, NodePtr share);

  void open();
  // A site's button (FacebookBtn, TwitterBtn, MailBtn): its address opens and the panel closes.
  void clicked(const std::string& button);
  void close(bool withSound = false);

  void rest() override;
  std::vector<Node*> focusOrder() override;

 private:
  HomeFrame& frame_;
  Sounds& sounds_;
  Telemetry& telemetry_;
  Outside& outside_;
  MenuPanel& menu_;
  NodePtr share_, base_;
  double twitterX_, twitterY_, mailX_, mailY_;  // where the buttons fan out to
};

}  // namespace sc
