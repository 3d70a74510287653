#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Connection.h"
#include "platform/Random.h"
#include "platform/Stage.h"

namespace sc {

// The small persistent key-value store. Writes go to disk at once and can fail.
class Store {
 public:
  virtual ~Store() = default;
  virtual std::optional<std::string> read(const std::string& key) = 0;
  virtual bool write(const std::string& key, const std::string& value) = 0;
  // Several keys as one write: after a crash either all of them are new or none is.
  virtual bool writeAll(const std::vector<std::pair<std::string, std::string>>& entries) {
    for (auto& [k, v] : entries)
      if (!write(k, v)) return false;
    return true;
  }
  // Every key stored, and taking one away: a replay starts from a copy of the whole save.
  virtual std::vector<std::string> keys() = 0;
  virtual bool erase(const std::string& key) = 0;
  // Keeps a copy of everything stored under a new name (an unreadable save is never
  // overwritten without one). Returns the name of the copy, or empty on failure; after a
  // failure the store refuses every write, so the only copy stays as it is.
  virtual std::string keepAside() = 0;
  // How the store found its file when it opened.
  enum class Opening {
    Fine,          // opened, or created for a first start
    KeptAside,     // damaged: kept aside under a new name, a fresh one started
    Unavailable,   // the machine refused it (disk full, read-only, no permission, I/O error,
                   // held by another copy of the game): left untouched, nothing is written
    NotKeptAside,  // damaged, and no copy could be kept aside: left untouched, nothing is written
  };
  virtual Opening opening() const { return Opening::Fine; }

  // What the player has reached or seen, beside the record's keys: the local leaderboard's
  // scores, the achievements unlocked and the hints used, each with the time it was first
  // kept (seconds since 1970). A store without such a table keeps none.
  struct Mark {
    std::string kind;  // "score", "achievement" or "hint"
    std::string id;    // the leaderboard's, the achievement's or the hint's
    long long value = 0;
    long long time = 0;
    bool operator==(const Mark&) const = default;
  };
  virtual std::vector<Mark> readMarks() { return {}; }
  // Marks for that table, carried by the next write of keys in the same transaction. A fault
  // in the table never keeps the keys from being written: the marks are dropped instead.
  virtual void addMarks(const std::vector<Mark>& rows) { (void)rows; }
  virtual bool marksWaiting() const { return false; }
};

// PNG pictures from the application folder, delivered on a later frame; null when the file
// cannot be read.
class ImageLoader {
 public:
  virtual ~ImageLoader() = default;
  virtual void load(const std::string& relativePath, std::function<void(CanvasPtr)> done) = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(const std::string& address) = 0;
};

// Activation, deactivation and exit of the application, and its identifier.
class Lifecycle {
 public:
  virtual ~Lifecycle() = default;
  Connection onActivate(std::function<void()> fn) {
    activate_.emplace_back(++ids_, std::move(fn));
    return Connection(unhook_, ids_);
  }
  Connection onDeactivate(std::function<void()> fn) {
    deactivate_.emplace_back(++ids_, std::move(fn));
    return Connection(unhook_, ids_);
  }
  void activate() { fire(activate_); }
  void deactivate() { fire(deactivate_); }
  virtual void exit() = 0;
  virtual std::string applicationId() const = 0;

 private:
  static void fire(const std::vector<std::pair<int, std::function<void()>>>& l) {
    auto copy = l;
    for (auto& [id, fn] : copy) fn();
  }
  std::vector<std::pair<int, std::function<void()>>> activate_, deactivate_;
  int ids_ = 0;
  std::shared_ptr<const Connection::Unhook> unhook_ = std::make_shared<const Connection::Unhook>([this](int id) {
    for (auto* l : {&activate_, &deactivate_}) std::erase_if(*l, [&](auto& p) { return p.first == id; });
  });
};

struct AnalyticsEvent {
  std::string category, action;
  std::optional<std::string> label;
  std::optional<long long> value;
};

class AnalyticsTracker {
 public:
  virtual ~AnalyticsTracker() = default;
  virtual void send(const AnalyticsEvent& e) = 0;
  virtual void sendException(const std::string& description, bool fatal) = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Throws std::invalid_argument when the service refuses the property id.
  virtual std::shared_ptr<AnalyticsTracker> getTracker(const std::string& propertyId) = 0;
};

class InstallTracker {
 public:
  virtual ~InstallTracker() = default;
  virtual void start(long long applicationNumber, const std::string& key) = 0;
  virtual void setAdOptimize(bool on) = 0;
};

class InstallTracking {
 public:
  virtual ~InstallTracking() = default;
  virtual std::unique_ptr<InstallTracker> makeClient() = 0;
};

// The leaderboard and achievements service: the phone platforms' own, or the desktop's local
// one. Requests answer later, through the listener given at `create`.
class GameServices {
 public:
  struct Listener {
    std::function<void()> signedIn;
    // Sign-in, score submission or achievement unlock failed: the failure's type and reason.
    std::function<void(const std::string& type, const std::string& reason)> failed;
    std::function<void()> viewDismissed;  // the leaderboard or achievements view was closed
    // A service with no views of its own has the game draw them (the leaderboard, or the
    // achievements when `achievements` is true)...
    std::function<void(bool achievements)> showViews;
    // ...and, keeping what it was sent in the game's save, asks for a save point to carry it.
    std::function<void()> keep;
  };
  // What a service without views of its own was sent, for the game to show: the best scores
  // (highest first, each with its time in seconds since 1970), and when an achievement was
  // unlocked. A service with views of its own answers nothing.
  struct Score {
    long long value = 0, time = 0;
    bool operator==(const Score&) const = default;
  };
  virtual std::vector<Score> bestScores(const std::string& leaderboardId, size_t count) const {
    (void)leaderboardId, (void)count;
    return {};
  }
  virtual std::optional<long long> unlockedAt(const std::string& achievementId) const {
    (void)achievementId;
    return std::nullopt;
  }
  virtual ~GameServices() = default;
  virtual bool supported() const = 0;
  virtual void create(Listener listener) = 0;
  virtual void release() = 0;
  virtual bool signedIn() const = 0;
  virtual void signIn() = 0;
  virtual void submitScore(const std::string& leaderboardId, long long score) = 0;
  virtual void unlockAchievement(const std::string& id) = 0;
  virtual void showLeaderboard(const std::string& leaderboardId) = 0;
  virtual void showAchievements() = 0;
};

// Everything the game gets from the platform: what every platform has by reference, the
// services a device may lack as pointers that may be null.
struct Platform {
  Clock& clock;
  Stage& stage;
  Store& store;
  Audio& audio;
  ImageLoader& images;
  Lifecycle& lifecycle;
  Random& random;    // the rules' draws
  Random& cosmetic;  // effects only, never the rules
  Browser* browser = nullptr;
  Analytics* analytics = nullptr;
  InstallTracking* install = nullptr;
  GameServices* services = nullptr;
};

}  // namespace sc
