/*
 * Keeps scores and achievements as rows in memory, loaded from the store's marks at construction,
 * and answers queries from those rows alone. A new row goes into memory and to the store together,
 * so queries see it at once. Opening either view first lets the listener keep whatever marks the
 * store still has waiting.
 */
#include "platform/LocalGames.h"

#include <algorithm>
#include <ctime>

namespace sc {

namespace {
const char* const SCORE = "score";
const char* const ACHIEVEMENT = "achievement";
}  // namespace

LocalGames::LocalGames(Store& store, std::function<long long()> now)
    : store_(store), now_(now ? std::move(now) : [] { return (long long)std::time(nullptr); }) {
  // Takes only rows of the shape the two senders make: a score above zero, or an achievement with
  // value 0.
  for (Store::Mark& r : store_.readMarks())
    if ((r.kind == SCORE && r.value > 0) || (r.kind == ACHIEVEMENT && r.value == 0)) rows_.push_back(std::move(r));
}

void LocalGames::create(Listener listener) { listener_ = std::move(listener); }

void LocalGames::signIn() {
  if (listener_.signedIn) listener_.signedIn();
}

void LocalGames::add(Store::Mark row) {
  // Time is left out of the comparison, so 500 sent twice to one leaderboard stays one row, while
  // 600 adds a second.
  auto same = [&](const Store::Mark& r) { return r.kind == row.kind && r.id == row.id && r.value == row.value; };
  if (std::any_of(rows_.begin(), rows_.end(), same)) return;  // sent again: it keeps its first time
  row.time = now_();
  rows_.push_back(row);
  store_.addMarks({row});
}

void LocalGames::submitScore(const std::string& leaderboardId, long long score) {
  if (score > 0) add({SCORE, leaderboardId, score});
}

void LocalGames::unlockAchievement(const std::string& id) { add({ACHIEVEMENT, id, 0}); }

// What was sent just before goes into the save with the record it came from, then shows.
void LocalGames::show(bool achievements) {
  if (store_.marksWaiting() && listener_.keep) listener_.keep();
  if (listener_.showViews) listener_.showViews(achievements);
}

void LocalGames::showLeaderboard(const std::string&) { show(false); }
void LocalGames::showAchievements() { show(true); }

std::vector<GameServices::Score> LocalGames::bestScores(const std::string& leaderboardId, size_t count) const {
  std::vector<Score> out;
  for (const auto& r : rows_)
    if (r.kind == SCORE && r.id == leaderboardId) out.push_back({r.value, r.time});
  std::sort(out.begin(), out.end(), [](const Score& a, const Score& b) {
    return a.value != b.value ? a.value > b.value : a.time < b.time;
  });
  // Only ever shortens: resizing upwards would pad the list with empty scores.
  if (out.size() > count) out.resize(count);
  return out;
}

std::optional<long long> LocalGames::unlockedAt(const std::string& achievementId) const {
  for (const auto& r : rows_)
    if (r.kind == ACHIEVEMENT && r.id == achievementId) return r.time;
  return std::nullopt;
}

}  // namespace sc
