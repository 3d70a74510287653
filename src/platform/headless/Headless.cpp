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
  if (refuse || propertyId.empty()) throw std::invalid_argument("property id refused");
  return std::make_shared<Tracker>(*this);
}

namespace {
class RecordingClient : public InstallTracker {
 public:
  explicit RecordingClient(RecordingInstall& owner) : owner_(owner) {}
  void start(long long n, const std::string& key) override {
    owner_.starts.push_back({n, key, true});
    index_ = owner_.starts.size() - 1;
  }
  void setAdOptimize(bool on) override {
    if (index_ < owner_.starts.size()) owner_.starts[index_].adOptimize = on;
  }

 private:
  RecordingInstall& owner_;
  size_t index_ = size_t(-1);
};
}  // namespace

std::unique_ptr<InstallTracker> RecordingInstall::makeClient() { return std::make_unique<RecordingClient>(*this); }

void DeferredImageLoader::load(const std::string& relativePath, std::function<void(CanvasPtr)> done) {
  requested.push_back(relativePath);
  std::string path = dir_.empty() ? relativePath : dir_ + "/" + relativePath;
  CanvasPtr c = decode_ ? decode_(path) : nullptr;
  clock_.nextFrame([c, done = std::move(done)] { done(c); });
}

int SilentAudio::load(const std::string& name) {
  if (exists_ && !exists_(name)) return -1;
  names_.push_back(name);
  return int(names_.size()) - 1;
}

int SilentAudio::play(int handle, int loops, double volume, double offset) {
  if (handle < 0 || handle >= int(names_.size())) return -1;
  // One channel per sound, as the real device does it.
  if (channels_.size() <= size_t(handle)) channels_.resize(size_t(handle) + 1);
  channels_[size_t(handle)] = {names_[size_t(handle)], volume, true};
  plays.push_back({names_[size_t(handle)], loops, volume, offset, handle});
  return handle;
}

void SilentAudio::setVolume(int ch, double v) {
  if (ch >= 0 && size_t(ch) < channels_.size()) channels_[size_t(ch)].volume = v;
}

void SilentAudio::stop(int ch) {
  if (ch >= 0 && size_t(ch) < channels_.size()) channels_[size_t(ch)].playing = false;
}

bool SilentAudio::playing(int ch) const { return ch >= 0 && size_t(ch) < channels_.size() && channels_[size_t(ch)].playing; }

double SilentAudio::volume(int ch) const { return ch >= 0 && size_t(ch) < channels_.size() ? channels_[size_t(ch)].volume : 0; }

const std::string& SilentAudio::nameOf(int ch) const {
  static const std::string none;
  return ch >= 0 && size_t(ch) < channels_.size() ? channels_[size_t(ch)].name : none;
}

}  // namespace sc
