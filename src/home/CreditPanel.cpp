// The credits: they grow out of the menu's place over the menu's backdrop, and their two
// buttons open the makers' pages.
#include "home/CreditPanel.h"

#include "home/MenuPanel.h"
#include "ui/Screen.h"

namespace sc {

namespace {
constexpr OffLook NO_PAGE{.dim = 1, .alpha = 0.45};  // faded, its name still read
}  // namespace

CreditPanel::CreditPanel(const Roles& roles, NodePtr credit, NodePtr backdrop)
    : frame_(roles.frame), sounds_(roles.sounds), outside_(roles.outside), menu_(roles.menu), credit_(std::move(credit)),
      backdrop_(std::move(backdrop)) {
  credit_->visible = false;
  credit_->modal = true;
  frame_.listen(credit_->child("CloseBtn"), [this] { close(); });
  frame_.listen(credit_->child("PandelBtn"), [this] { visit(Outside::Page::Developer); });
  frame_.listen(credit_->child("VelmorBtn"), [this] { visit(Outside::Page::Publisher); });
}

// The address is asked for at the time of the tap, and an empty one opens nothing.
void CreditPanel::visit(Outside::Page page) {
  if (std::string address = outside_.page(page); !address.empty()) outside_.openAddress(address);
}

void CreditPanel::open() {
  frame_.screen().clickable(false);
  // The menu is closed first, so that the back key, front panel and backdrop set below end up as
  // the credits need them.
  menu_.closeMenu(false);
  frame_.setBack([this] { close(); });
  // Stops a closing tween that may still be running, whose completion would hide the credits just
  // opened.
  tween_.stop();
  frame_.front(this);
  backdrop_->visible = true;
  backdrop_->alpha = 0;
  credit_->visible = true;
  // A name without a page stays as the credit it is, and leads nowhere.
  Screen::activateBtn(credit_->child("PandelBtn"), !outside_.page(Outside::Page::Developer).empty(), NO_PAGE);
  Screen::activateBtn(credit_->child("VelmorBtn"), !outside_.page(Outside::Page::Publisher).empty(), NO_PAGE);
  auto show = tween::fromTo(credit_, 0.3, Props().setScale(0), Props().setScale(1), ease::backOut);
  // Input was turned off at the top and returns only when the panel has finished growing.
  show->onComplete([this] { frame_.screen().clickable(true); });
  sounds_.playSound("se_click", 30);
  tween_.play(frame_.screen(), show);
}

void CreditPanel::close() {
  frame_.screen().clickable(false);
  frame_.setBack(nullptr);
  tween_.stop();
  frame_.front(nullptr);
  // The backdrop goes at once, but the credits stay visible until they have shrunk to nothing.
  backdrop_->visible = false;
  auto hide = tween::to(credit_, 0.2, Props().setScale(0), ease::quadIn);
  hide->onComplete([this] {
    credit_->visible = false;
    frame_.screen().clickable(true);
  });
  sounds_.playSound("se_close", 30);
  tween_.play(frame_.screen(), hide);
}

// Only hides the panel; its scale needs no reset because open always grows it from 0.
void CreditPanel::rest() { credit_->visible = false; }

bool CreditPanel::defaultAction() {
  close();
  return true;
}

std::vector<Node*> CreditPanel::focusOrder() { return takingTaps(*credit_, {"PandelBtn", "VelmorBtn", "CloseBtn"}); }

}  // namespace sc
