#pragma once
// The credits, opened from the menu: the developer's and the publisher's pages.
#include "home/HomePanel.h"

namespace sc {

class MenuPanel;

class CreditPanel : public HomePanel {
 public:
  struct Roles {
    HomeFrame& frame;
    Sounds& sounds;
    Outside& outside;
    MenuPanel& menu;  // closed as the credits open
  };
  // `credit` is the layout's Credit (PandelBtn, VelmorBtn, CloseBtn); `backdrop` covers the
  // screen behind it.
  CreditPanel(const Roles& roles, NodePtr credit, NodePtr backdrop);

  void open();
  void close();

  void rest() override;
  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

 private:
  void visit(Outside::Page page);

  HomeFrame& frame_;
  Sounds& sounds_;
  Outside& outside_;
  MenuPanel& menu_;
  NodePtr credit_, backdrop_;
  Anim tween_;
};

}  // namespace sc
