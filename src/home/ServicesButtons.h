#pragma once
// The game services at home: the sign-in and achievement buttons, the leaderboard behind the
// menu's ranking button, the records sent there, and a failed connection's message.
#include <string>
#include <vector>

#include "home/HomePanel.h"
#include "model/Constants.h"

namespace sc {

class GameServices;
class RankingPanel;

class ServicesButtons : public GameConstants {
 public:
  struct Roles {
    HomeFrame& frame;
    BackKey& keys;
    Sounds& sounds;
    Dialogs& dialogs;
    Telemetry& telemetry;
    Outside& outside;
    // Where a service without views of its own shows them, and keeps what it was sent.
    Saving& saving;
    RankingPanel& ranking;
  };
  // `google` holds SigninBtn and AchievementBtn; `gameCenter` is the other platform's
  // achievement button. Both stay hidden where the device has no services.
  ServicesButtons(const Roles& roles, NodePtr google, NodePtr gameCenter);

  // Shows the button that fits the sign-in state; false when not signed in.
  bool checkSignedIn();
  void rankingClicked();
  void achievementClicked();
  void signinClicked();
  // The screen leaves the display tree: the services let go of it.
  void release();
  // The buttons of the idle view's focus order, in reading order.
  std::vector<Node*> focusOrder() const;

 private:
  // A services button: signs in first where needed, then shows what it is for (if anything).
  void afterSignIn(const char* event, void (ServicesButtons::*show)());
  void onSignedIn();
  void showLeaderboard();
  void showAchievements();
  void submitRecords();
  void onGamesError(const std::string& type, const std::string& reason);

  HomeFrame& frame_;
  BackKey& keys_;
  Sounds& sounds_;
  Dialogs& dialogs_;
  Telemetry& telemetry_;
  Saving& saving_;
  RankingPanel& ranking_;
  GameServices* services_;
  NodePtr google_, signinBtn_, achievementBtn_, gameCenterBtn_;
  Callback nextFunc_;
};

}  // namespace sc
