#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalGames.h"
#include "platform/Platform.h"

namespace sc {

// Doubles of the platform services for tests and the driver: they record what the game
// asked for and answer like the real ones.

class HeadlessLifecycle : public Lifecycle {
 public:
  explicit HeadlessLifecycle(std::string appId = "spirecrawl") : appId_(std::move(appId)) {}
  void exit() override { exited = true; }
  std::string applicationId() const override { return appId_; }
  bool exited = false;

 private:
  std::string appId_;
};

struct RecordedReport {
  std::string kind;  // "event" or "exception"
  AnalyticsEvent event;
  std::string description;
  bool fatal = false;
};

class RecordingAnalytics : public Analytics {
 public:
  std::shared_ptr<AnalyticsTracker> getTracker(const std::string& propertyId) override;
  std::vector<RecordedReport> reports;
  std::vector<std::string> trackersRequested;
  bool refuse = false;  // answer like a service that rejects the property id

 private:
  class Tracker;
};

class RecordingInstall : public InstallTracking {
 public:
  struct Start {
    long long applicationNumber;
    std::string key;
    bool adOptimize = true;
  };
  std::unique_ptr<InstallTracker> makeClient() override;
  std::vector<Start> starts;
};

class RecordingBrowser : public Browser {
 public:
  void open(const std::string& address) override { opened.push_back(address); }
  std::vector<std::string> opened;
};

// What reached a games service since the last look.
struct ServicesSeen {
  std::vector<long long> scores;
  std::vector<std::string> achievements, views;
};

// The game-services double: sign-in answers on the next frame, succeeding or (when failing)
// reporting a failure, as do submissions; views are dismissed on the next frame.
class HeadlessServices : public GameServices, public ServicesSeen {
 public:
  HeadlessServices(Clock& clock, bool failing) : clock_(clock), failing_(failing) {}
  bool supported() const override { return true; }
  void create(Listener listener) override { listener_ = std::move(listener); created_ = true; }
  void release() override { created_ = false; }
  bool signedIn() const override { return signedIn_; }
  void signIn() override;
  void submitScore(const std::string& leaderboardId, long long score) override;
  void unlockAchievement(const std::string& id) override;
  void showLeaderboard(const std::string& leaderboardId) override;
  void showAchievements() override;

 private:
  void later(std::function<void()> fn);
  Clock& clock_;
  bool failing_;
  bool created_ = false, signedIn_ = false;
  Listener listener_;
};

// The desktop's own service, telling what reached it as the double does.
class RecordedLocalGames : public LocalGames, public ServicesSeen {
 public:
  using LocalGames::LocalGames;
  void submitScore(const std::string& leaderboardId, long long score) override {
    scores.push_back(score);
    LocalGames::submitScore(leaderboardId, score);
  }
  void unlockAchievement(const std::string& id) override {
    achievements.push_back(id);
    LocalGames::unlockAchievement(id);
  }
  void showLeaderboard(const std::string& leaderboardId) override {
    views.push_back("leaderboard");
    LocalGames::showLeaderboard(leaderboardId);
  }
  void showAchievements() override {
    views.push_back("achievements");
    LocalGames::showAchievements();
  }
};

}  // namespace sc
