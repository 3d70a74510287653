#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/Tween.h"
#include "ui/Roles.h"

namespace sc {

// The leaderboard and achievements of a games service that has no views of its own, as a
// panel of the home screen: the best coin results with their dates, and the eight
// achievements, each with a padlock, or a tick and the date it was reached.
class RankingPanel : public Node {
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

  RankingPanel();
  // Fills the panel and grows it in; `shown` when it has.
  void open(const Standings& standings, Callback shown);
  // Shrinks it away and hides it; `hidden` when it has.
  void close(Callback hidden);
  const NodePtr& closeButton() const { return close_; }

 private:
  void fill(const Standings& standings);
  NodePtr rows_;  // everything `fill` puts in, dropped at the next
  NodePtr close_;
  Anim anim_;
};

}  // namespace sc
