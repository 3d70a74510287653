// The game services' buttons: which one shows, signing in before the leaderboard or the
// achievements open, the records sent each time, and the message when the services fail.
#include "home/ServicesButtons.h"

#include "BuildConfig.h"
#include "home/RankingPanel.h"
#include "home/Share.h"
#include "platform/Platform.h"
#include "ui/Screen.h"

namespace sc {

// Members are built in the order the header declares them, so google_ must stay ahead of
// signinBtn_ and achievementBtn_, which are looked up through it after the parameter has been
// moved from. services_ may be null. The listener's callbacks capture this, so they must not run
// once this object is gone.
ServicesButtons::ServicesButtons(const Roles& roles, NodePtr google, NodePtr gameCenter)
    : frame_(roles.frame), keys_(roles.keys), sounds_(roles.sounds), dialogs_(roles.dialogs),
      telemetry_(roles.telemetry), saving_(roles.saving), ranking_(roles.ranking),
      services_(roles.outside.gameServices()), google_(std::move(google)),
      signinBtn_(google_->child("SigninBtn")), achievementBtn_(google_->child("AchievementBtn")),
      gameCenterBtn_(std::move(gameCenter)) {
  google_->visible = gameCenterBtn_->visible = false;
  frame_.listen(signinBtn_, [this] { signinClicked(); });
  frame_.listen(achievementBtn_, [this] { achievementClicked(); });
  frame_.listen(gameCenterBtn_, [this] { achievementClicked(); });
  if (services_ && services_->supported()) {
    GameServices::Listener l;
    l.signedIn = [this] { onSignedIn(); };
    l.failed = [this](const std::string& type, const std::string& reason) { onGamesError(type, reason); };
    l.viewDismissed = [this] { checkSignedIn(); };
    l.showViews = [this](bool) { ranking_.open(RankingPanel::of(*services_), [this] { checkSignedIn(); }); };
    l.keep = [this] { saving_.saveData("player", frame_.record()); };
    services_->create(std::move(l));
  }
}

void ServicesButtons::release() {
  if (services_ && services_->supported()) services_->release();
}

// Both holders are hidden first, so the early return for missing services leaves nothing on show.
// Past it, exactly one of the two buttons inside google_ is made visible.
bool ServicesButtons::checkSignedIn() {
  gameCenterBtn_->visible = false;
  google_->visible = false;
  if (!services_ || !services_->supported()) return false;
  const bool in = services_->signedIn();
  google_->visible = true;
  signinBtn_->visible = !in;
  achievementBtn_->visible = in;
  return in;
}

void ServicesButtons::afterSignIn(const char* event, void (ServicesButtons::*show)()) {
  sounds_.playSound("se_click", 30);
  if (!services_ || !services_->supported()) return;
  telemetry_.trackEvent("click", "button", event);
  if (checkSignedIn()) {
    if (show) (this->*show)();
  } else {
    // Stored before signIn(), so a sign-in that reports back at once already finds it. Each tap
    // replaces the pending step: after ranking and then the sign-in button, both while signed out,
    // nextFunc_ is null and signing in opens nothing.
    nextFunc_ = show ? Callback([this, show] { (this->*show)(); }) : nullptr;
    services_->signIn();
  }
}

void ServicesButtons::rankingClicked() { afterSignIn("ranking", &ServicesButtons::showLeaderboard); }
void ServicesButtons::achievementClicked() { afterSignIn("achievements", &ServicesButtons::showAchievements); }
void ServicesButtons::signinClicked() { afterSignIn("signin", nullptr); }

void ServicesButtons::onSignedIn() {
  checkSignedIn();
  // Runs a copy, because showLeaderboard and showAchievements clear nextFunc_ and would otherwise
  // destroy the callable while it is still running.
  if (auto next = nextFunc_) next();
}

void ServicesButtons::showLeaderboard() {
  // Cleared even when the check below fails, so a later sign-in doesn't bring the leaderboard up
  // unasked.
  nextFunc_ = nullptr;
  if (!checkSignedIn()) return;
  submitRecords();
  services_->showLeaderboard(config::LEADERBOARD_ANDROID_ID);
}

void ServicesButtons::showAchievements() {
  nextFunc_ = nullptr;
  if (!checkSignedIn()) return;
  submitRecords();
  services_->showAchievements();
}

void ServicesButtons::submitRecords() {
  if (!services_ || !services_->supported() || !services_->signedIn()) return;
  const Record& p = frame_.record();
  const int64_t coin = getInt(p, "record_coin");
  // A record of 0 coins is not sent, so a player without a result gets no entry from here.
  if (coin > 0) services_->submitScore(config::LEADERBOARD_ANDROID_ID, coin);
  // Every time, also for achievements already unlocked: the service keeps them once.
  for (int i : share::achievementsEarned(getInt(p, "floor_max", FLOOR_SEP), getInt(p, "record_floor_clear")))
    services_->unlockAchievement(config::ACHIEVEMENT_IDS[i]);
}

void ServicesButtons::onGamesError(const std::string& type, const std::string& reason) {
  telemetry_.trackException("ERROR: " + type + ": " + reason);
  BoxOptions o;
  o.text = "Connection to Google Play failed.";
  o.callback = [this] {
    // Closing a box leaves the back key bare; give it back as the screen had it.
    dialogs_.closeTextbox([this] {
      keys_.resetBackKeyFunc(frame_.back());
      // While the screen takes no taps, as during a panel's opening, the key gets its function
      // back but is not switched on here.
      if (frame_.screen().isClickable()) keys_.activateBackKey(true);
    });
  };
  dialogs_.openTextbox(std::move(o));
}

std::vector<Node*> ServicesButtons::focusOrder() const {
  std::vector<Node*> out;
  for (const NodePtr& n : {signinBtn_, achievementBtn_})
    if (n->effectivelyVisible() && n->mouseEnabled) out.push_back(n.get());
  return out;
}

}  // namespace sc
