// An Audio that opens the real device off the main thread, so the first frame never waits
// for it.
#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"

namespace sc {

// A sound device that opens on a thread of its own, so that the first frame never waits
// for the sound system (which may probe several back ends first). Until it is ready every
// request is answered at once and kept: sounds get their handles, plays their channels,
// and once the device is there each kept play starts where it would be by then, with the
// volumes and stops asked for meanwhile.
class AsyncAudio : public Audio {
 public:
  using Open = std::function<std::unique_ptr<Audio>()>;  // runs on the thread; may return null
  using Now = std::function<double()>;                   // seconds, for the kept plays' offsets
  explicit AsyncAudio(Open open, Now now = nullptr);
  ~AsyncAudio() override;  // waits for the opening to end
  AsyncAudio(const AsyncAudio&) = delete;
  AsyncAudio& operator=(const AsyncAudio&) = delete;

  int load(const std::string& name) override;
  int play(int handle, int loops, double volume, double offsetSeconds) override;
  void setVolume(int channel, double volume) override;
  void stop(int channel) override;
  bool playing(int channel) const override;
  void setMasterVolume(double volume) override;
  double masterVolume() const override { return master_; }
  void setAmbient(bool ambient) override;

  // Takes the device over once it is open; every call does this too, the frame loop calls
  // it so that kept plays start even while the game asks nothing of the sound.
  void poll();
  bool ready() const { return adopted_; }
  Audio* device() const { return device_.get(); }  // null until ready, or when it failed

 private:
  struct Kept {
    int handle, loops;
    double volume, offset, askedAt;
  };
  void adopt();
  int channelOf(int channel) const;  // the device's channel for one handed out here

  Now now_;
  std::thread opener_;
  std::unique_ptr<Audio> opened_;  // written by the thread before `done_`
  std::atomic<bool> done_{false};
  bool adopted_ = false;
  std::unique_ptr<Audio> device_;
  std::vector<std::string> names_;      // by handle
  std::vector<int> deviceHandles_;      // by handle, once ready
  std::map<std::string, int> handles_;  // name -> handle
  std::map<int, Kept> kept_;            // channels handed out before the device was ready
  std::map<int, int> keptChannels_;     // those channels -> the device's, once ready
  int nextKept_ = 1 << 30;              // far above any channel a device hands out
  double master_ = 1.0;
  bool masterSet_ = false;
  std::optional<bool> ambient_;
};

}  // namespace sc
