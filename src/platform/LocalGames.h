#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace sc {

// The games service of a machine without one: a leaderboard and achievements kept in the
// save's marks table, shown by the game itself. There is nobody to sign in to, so it is
// signed in from the start.
class LocalGames : public GameServices {
 public:
  // `now` gives the time in seconds since 1970 (the wall clock unless a test says otherwise).
  explicit LocalGames(Store& store, std::function<long long()> now = nullptr);
  bool supported() const override { return true; }
  void create(Listener listener) override;
  void release() override { listener_ = {}; }
  bool signedIn() const override { return true; }
  void signIn() override;
  void submitScore(const std::string& leaderboardId, long long score) override;
  void unlockAchievement(const std::string& id) override;
  void showLeaderboard(const std::string& leaderboardId) override;
  void showAchievements() override;
  std::vector<Score> bestScores(const std::string& leaderboardId, size_t count) const override;
  std::optional<long long> unlockedAt(const std::string& achievementId) const override;

 private:
  void add(Store::Mark row);
  void show(bool achievements);
  Store& store_;
  std::function<long long()> now_;
  Listener listener_;
  std::vector<Store::Mark> rows_;  // what the table holds, and what waits to join it
};

}  // namespace sc
