// The share panel: its buttons fan out of the first one as it opens, and each opens the
// address of its site with the records in it.
#include "home/SharePanel.h"

#include "home/MenuPanel.h"
#include "home/Share.h"
#include "model/Constants.h"
#include "ui/Screen.h"

namespace sc {

namespace {
constexpr OffLook NO_APP{.dim = 1, .alpha = 0.45};
}  // namespace

SharePanel::SharePanel(const Roles& roles, NodePtr share)
    : frame_(roles.frame), sounds_(roles.sounds), telemetry_(roles.telemetry), outside_(roles.outside),
      menu_(roles.menu), share_(std::move(share)), base_(share_->child("Base")) {
  auto tw = share_->child("TwitterBtn"), mail = share_->child("MailBtn");
  // The layout's places are read here, before open() first moves both buttons onto the Facebook
  // one; read any later, they could be the stacked positions.
  twitterX_ = tw->x;
  twitterY_ = tw->y;
  mailX_ = mail->x;
  mailY_ = mail->y;
  share_->visible = false;
  share_->modal = true;
  for (const char* b : {"FacebookBtn", "TwitterBtn", "MailBtn"})
    frame_.listen(share_->child(b), [this, b] { clicked(b); });
  frame_.listen(share_->child("CloseBtn"), [this] { close(true); });
}

// Taps are off from the first line until the longest tween ends, half a second later, so no button
// can be hit while it is still moving. The start values are set anew each time, because close()
// leaves the panel transparent and its base flat.
void SharePanel::open() {
  frame_.screen().clickable(false);
  frame_.setBack([this] { close(true); });
  frame_.stopPlaying();
  frame_.front(this);
  auto fb = share_->child("FacebookBtn"), tw = share_->child("TwitterBtn"), mail = share_->child("MailBtn");
  share_->visible = true;
  share_->alpha = 0;
  Screen::activateBtn(fb, !share::Links::fromBuild().appId.empty(), NO_APP);  // its dialog needs the build's application
  base_->scaleY = 0;
  // Both buttons start exactly on the Facebook button, and the different durations (0.3 and 0.5)
  // make the mail button arrive last.
  tw->setPos(fb->x, fb->y);
  mail->setPos(fb->x, fb->y);
  auto show = tween::parallel({tween::to(share_, 0.1, Props().setAlpha(1)),
                               tween::to(base_, 0.5, Props().setScaleY(1), ease::expoOut),
                               tween::to(tw, 0.3, Props().setPos(twitterX_, twitterY_), ease::backOut),
                               tween::to(mail, 0.5, Props().setPos(mailX_, mailY_), ease::backOut)});
  show->onComplete([this] { frame_.screen().clickable(true); });
  sounds_.playSound("se_click", 30);
  frame_.play(show);
}

void SharePanel::clicked(const std::string& button) {
  sounds_.playSound("se_click", 30);
  const Record& p = frame_.record();
  const int64_t floor = getInt(p, "record_floor"), coin = getInt(p, "record_coin");
  const share::Links links = share::Links::fromBuild();
  std::string address;
  if (button == "FacebookBtn") {
    address = share::facebookAddress(links, floor, coin);
    telemetry_.trackEvent("click", "button", "facebook");
  } else if (button == "TwitterBtn") {
    address = share::twitterAddress(links, floor, coin);
    telemetry_.trackEvent("click", "button", "twitter");
  } else if (button == "MailBtn") {
    address = share::mailAddress(links, floor, coin);
    telemetry_.trackEvent("click", "button", "mail");
  }
  // The address is empty when the build names no Facebook application; nothing opens then, but the
  // panel still closes.
  if (!address.empty()) outside_.openAddress(address);
  close(false);
}

// Hands the back key and the front place to the menu at once, before the fade has run, so the menu
// is already in charge when taps return. clicked() passes false because it has played its own
// click.
void SharePanel::close(bool withSound) {
  frame_.screen().clickable(false);
  frame_.setBack([this] { menu_.closeClicked(); });
  frame_.stopPlaying();
  frame_.front(&menu_);
  auto hide = tween::parallel(
      {tween::to(share_, 0.2, Props().setAlpha(0)), tween::to(base_, 0.2, Props().setScaleY(0), ease::quadIn)});
  // Hidden only when the tween ends, as hiding it earlier would cut the fade short.
  hide->onComplete([this] {
    share_->visible = false;
    frame_.screen().clickable(true);
  });
  if (withSound) sounds_.playSound("se_close", 30);
  frame_.play(hide);
}

// Goes straight to hidden without a tween. Alpha, scale and button places may be left midway,
// which does no harm since open() sets them all again.
void SharePanel::rest() { share_->visible = false; }

std::vector<Node*> SharePanel::focusOrder() {
  return takingTaps(*share_, {"FacebookBtn", "TwitterBtn", "MailBtn", "CloseBtn"});
}

}  // namespace sc
