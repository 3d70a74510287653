/*
 * Calls made on these doubles are written straight into public vectors, where a test or the driver
 * can look them up. Trackers and install clients keep only a reference to the recorder that made
 * them, so the recorder has to outlive them. The games service records first and then answers
 * through the clock, so its listener is not called from inside the request itself.
 */
#include "platform/headless/Headless.h"

namespace sc {

class RecordingAnalytics::Tracker : public AnalyticsTracker {
 public:
  explicit Tracker(RecordingAnalytics& owner) : owner_(owner) {}
  void send(const AnalyticsEvent& e) override { owner_.reports.push_back({"event", e, "", false}); }
  void sendException(const std::string& d, bool fatal) override { owner_.reports.push_back({"exception", {}, d, fatal}); }

 private:
  RecordingAnalytics& owner_;
};

std::shared_ptr<AnalyticsTracker> RecordingAnalytics::getTracker(const std::string& propertyId) {
  trackersRequested.push_back(propertyId);
  // The id is already in the list by now, so a refused request still shows up in
  // trackersRequested.
  if (refuse || propertyId.empty()) throw std::invalid_argument("property id refused");
  return std::make_shared<Tracker>(*this);
}

namespace {
class RecordingClient : public InstallTracker {
 public:
  explicit RecordingClient(RecordingInstall& owner) : owner_(owner) {}
  void start(long long n, const std::string& key) override {
    owner_.starts.push_back({n, key, true});
    // An index stays valid when a later start makes the vector reallocate; a pointer or reference
    // to the entry would not.
    index_ = owner_.starts.size() - 1;
  }
  void setAdOptimize(bool on) override {
    // Before start the index is size_t(-1), which fails this test, so an early setting is dropped.
    if (index_ < owner_.starts.size()) owner_.starts[index_].adOptimize = on;
  }

 private:
  RecordingInstall& owner_;
  size_t index_ = size_t(-1);
};
}  // namespace

std::unique_ptr<InstallTracker> RecordingInstall::makeClient() { return std::make_unique<RecordingClient>(*this); }

}  // namespace sc

namespace sc {

void HeadlessServices::later(std::function<void()> fn) { clock_.nextFrame(std::move(fn)); }

void HeadlessServices::signIn() {
  // The outcome and the listener are looked up when the callback runs, so this object must still
  // exist then.
  later([this] {
    if (failing_) {
      if (listener_.failed) listener_.failed("SIGN_IN_FAILED", "The service did not answer.");
      return;
    }
    // Set before the listener is told, so a listener that asks signedIn() already gets true.
    signedIn_ = true;
    if (listener_.signedIn) listener_.signedIn();
  });
}

void HeadlessServices::submitScore(const std::string&, long long score) {
  scores.push_back(score);
  // A submission that succeeds gives no callback; only a failing service answers.
  if (failing_) later([this] {
      if (listener_.failed) listener_.failed("SUBMIT_SCORE_FAILED", "The score was not sent.");
    });
}

void HeadlessServices::unlockAchievement(const std::string& id) {
  achievements.push_back(id);
  if (failing_) later([this] {
      if (listener_.failed) listener_.failed("UNLOCK_ACHIEVEMENT_FAILED", "The achievement was not sent.");
    });
}

void HeadlessServices::showLeaderboard(const std::string&) {
  views.push_back("leaderboard");
  later([this] {
    if (listener_.viewDismissed) listener_.viewDismissed();
  });
}

void HeadlessServices::showAchievements() {
  views.push_back("achievements");
  later([this] {
    if (listener_.viewDismissed) listener_.viewDismissed();
  });
}

}  // namespace sc
