// Sharing the best results, the credits, and the leaderboard and achievements.
#include "BuildConfig.h"
#include "home/Home.h"
#include "home/Share.h"
#include "platform/Platform.h"
#include "platform/Tween.h"

namespace sc {

// ---------------------------------------------------------------- share panel

void Home::openSocial() {
  // Every opening and closing here follows one pattern: taps off, back key reassigned, running
  // animation stopped, panel_ updated, and taps on again in onComplete. Leaving out the last step
  // would lock the screen.
  clickable(false);
  setBack([this] { closeSocial(true); });
  stopAnimation();
  panel_ = Panel::Social;
  auto fb = social_->child("FacebookBtn"), tw = social_->child("TwitterBtn"), mail = social_->child("MailBtn");
  social_->visible = true;
  social_->alpha = 0;
  socialBase_->scaleY = 0;
  // Stacks the two buttons on the Facebook one, so the tweens below fan them out to twitterHome_
  // and mailHome_.
  tw->setPos(fb->x, fb->y);
  mail->setPos(fb->x, fb->y);
  auto show = tween::parallel({tween::to(social_, 0.1, Props().setAlpha(1)),
                               tween::to(socialBase_, 0.5, Props().setScaleY(1), ease::expoOut),
                               tween::to(tw, 0.3, Props().setPos(twitterHome_.x, twitterHome_.y), ease::backOut),
                               tween::to(mail, 0.5, Props().setPos(mailHome_.x, mailHome_.y), ease::backOut)});
  show->onComplete([this] { clickable(true); });
  sounds_.playSound("se_click", 30);
  animate(show);
}

void Home::socialClicked(const std::string& button) {
  sounds_.playSound("se_click", 30);
  const Record& p = rec();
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
  // facebookAddress returns an empty string without an application number, and then the tap merely
  // closes the panel.
  if (!address.empty()) outside_.openAddress(address);
  closeSocial(false);
}

void Home::closeSocial(bool withSound) {
  clickable(false);
  // The share panel lies over the menu, so the back key goes to the menu's own closing and panel_
  // returns to Menu rather than None.
  setBack([this] { closeClicked(); });
  stopAnimation();
  panel_ = Panel::Menu;
  auto hide = tween::parallel({tween::to(social_, 0.2, Props().setAlpha(0)),
                               tween::to(socialBase_, 0.2, Props().setScaleY(0), ease::quadIn)});
  hide->onComplete([this] {
    social_->visible = false;
    clickable(true);
  });
  if (withSound) sounds_.playSound("se_close", 30);
  animate(hide);
}

// ---------------------------------------------------------------- credits

void Home::openCredit() {
  clickable(false);
  // The menu closes before the credits set their back action and panel_, so the credits' values
  // are the ones that remain.
  closeMenu(false);
  setBack([this] { closeCredit(); });
  // The credits animate in creditTween_, a slot apart from the one the share panel uses, so
  // stopping one leaves the other running.
  creditTween_.stop();
  panel_ = Panel::Credit;
  background_->visible = true;
  background_->alpha = 0;
  credit_->visible = true;
  // Starts from scale 0 whatever an interrupted closing left behind.
  auto show = tween::fromTo(credit_, 0.3, Props().setScale(0), Props().setScale(1), ease::backOut);
  show->onComplete([this] { clickable(true); });
  sounds_.playSound("se_click", 30);
  animate(creditTween_, show);
}

void Home::closeCredit() {
  clickable(false);
  // The menu was closed when the credits opened, so there is no panel to go back to: the back
  // action is emptied and panel_ becomes None.
  setBack(nullptr);
  creditTween_.stop();
  panel_ = Panel::None;
  background_->visible = false;
  // Shrinks from the current scale, not from 1, so a closing that cuts in on other movement
  // doesn't jump.
  auto hide = tween::to(credit_, 0.2, Props().setScale(0), ease::quadIn);
  hide->onComplete([this] {
    credit_->visible = false;
    clickable(true);
  });
  sounds_.playSound("se_close", 30);
  animate(creditTween_, hide);
}

void Home::pandelClicked() { outside_.openAddress(config::DEVELOPER_PAGE_URL); }
void Home::velmorClicked() { outside_.openAddress(config::PUBLISHER_PAGE_URL); }

// ---------------------------------------------------------------- game services

bool Home::checkSignedIn() {
  // Starts from everything hidden, which is also the final state where services are missing.
  // Otherwise google_ shows with either the sign-in or the achievement button, never both.
  gcAchievementBtn_->visible = false;
  google_->visible = false;
  if (!services_ || !services_->supported()) return false;
  const bool in = services_->signedIn();
  google_->visible = true;
  signinBtn_->visible = !in;
  achievementBtn_->visible = in;
  return in;
}

// A services button: signs in first where needed, then shows what it is for (if anything).
void Home::afterSignIn(const char* event, void (Home::*show)()) {
  // The click sounds even without services, while telemetry counts only taps that can lead
  // somewhere.
  sounds_.playSound("se_click", 30);
  if (!services_ || !services_->supported()) return;
  telemetry_.trackEvent("click", "button", event);
  if (checkSignedIn()) {
    if (show) (this->*show)();
  } else {
    // Must be set before signIn(), whose answer may come straight away. The sign-in button passes
    // null, which also drops a view still waiting from an earlier tap.
    nextFunc_ = show ? Callback([this, show] { (this->*show)(); }) : nullptr;
    services_->signIn();
  }
}

void Home::rankingClicked() { afterSignIn("ranking", &Home::showLeaderboard); }
void Home::achievementClicked() { afterSignIn("achievements", &Home::showAchievements); }
void Home::signinClicked() { afterSignIn("signin", nullptr); }

void Home::onSignedIn() {
  checkSignedIn();
  // The copy outlives the reset of nextFunc_ inside the function it calls.
  if (auto next = nextFunc_) next();
}

void Home::showLeaderboard() {
  // Used up here, so one tap leads to one opening. The state is then checked again, since this
  // also runs later, from the sign-in callback.
  nextFunc_ = nullptr;
  if (!checkSignedIn()) return;
  submitRecords();
  services_->showLeaderboard(config::LEADERBOARD_ANDROID_ID);
}

void Home::showAchievements() {
  nextFunc_ = nullptr;
  if (!checkSignedIn()) return;
  submitRecords();
  services_->showAchievements();
}

void Home::submitRecords() {
  // Repeats the callers' check, so it stays harmless if called from elsewhere while signed out.
  if (!services_ || !services_->supported() || !services_->signedIn()) return;
  const Record& p = rec();
  const int64_t coin = getInt(p, "record_coin");
  if (coin > 0) services_->submitScore(config::LEADERBOARD_ANDROID_ID, coin);
  // Every time, also for achievements already unlocked: the service keeps them once.
  for (int i : share::achievementsEarned(getInt(p, "floor_max", FLOOR_SEP), getInt(p, "record_floor_clear")))
    services_->unlockAchievement(config::ACHIEVEMENT_IDS[i]);
}

// The sign-in state may have changed while the services' view was up, so the buttons are matched
// to it again.
void Home::onViewDismissed() { checkSignedIn(); }

void Home::onGamesError(const std::string& type, const std::string& reason) {
  telemetry_.trackException("ERROR: " + type + ": " + reason);
  BoxOptions o;
  o.text = "Connection to Google Play failed.";
  o.callback = [this] {
    // Closing a box leaves the back key bare; give it back as the screen had it.
    dialogs_.closeTextbox([this] {
      // Runs after the box has closed, since the closing would undo it. The function is restored
      // in any case, but the key is switched on only if the screen takes taps, so it can't
      // interrupt a running transition.
      keys_.resetBackKeyFunc(backFunc_);
      if (isClickable()) keys_.activateBackKey(true);
    });
  };
  dialogs_.openTextbox(std::move(o));
}

}  // namespace sc
