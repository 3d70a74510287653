#pragma once
// The leaderboard and achievements of a games service that has no views of its own, as a
// panel of the home screen: the best coin results with their dates, and the eight
// achievements, each with a padlock, or a tick and the date it was reached.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "home/HomePanel.h"
#include "platform/Platform.h"

namespace sc {

class RankingPanel : public HomePanel {
 public:
  static constexpr size_t SCORES_SHOWN = 10;
  struct Standings {
    std::vector<GameServices::Score> scores;          // best first
    std::array<std::optional<long long>, 8> reached;  // when each achievement was, if it was
  };
  // What the service keeps for the build's leaderboard and achievements.
  static Standings of(const GameServices& services);
  static const char* achievementName(int index);
  // The day of a time (seconds since 1970) where the player is, as 2025-05-12.
  static std::string date(long long time);

  struct Roles {
    HomeFrame& frame;
    Sounds& sounds;
  };
  // `ranking` is the layout's Ranking (art::buildRankingLayout), CloseBtn among it.
  RankingPanel(const Roles& roles, NodePtr ranking);

  // Opens over what is in front (the menu, or the idle view) and goes back to it on closing;
  // `closed` once it has.
  void open(const Standings& standings, Callback closed);
  void close();

  void rest() override;
  bool defaultAction() override;
  std::vector<Node*> focusOrder() override;

 private:
  void fill(const Standings& standings);
  HomeFrame& frame_;
  Sounds& sounds_;
  NodePtr node_, rows_;
  HomePanel* under_ = nullptr;  // what was in front, with its back key
  Callback underBack_, closed_;
  Anim tween_;
};

}  // namespace sc
