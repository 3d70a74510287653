// The sound device opened on a thread of its own: calls before it is ready are kept and
// replayed in order once it is.
#include "platform/AsyncAudio.h"

#include <algorithm>
#include <chrono>

namespace sc {

AsyncAudio::AsyncAudio(Open open, Now now) : now_(std::move(now)) {
  if (!now_) {
    now_ = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
  }
  // The thread touches only `opened_` and `done_`. The release store comes last and pairs with the
  // acquire in poll(), so whoever sees the flag set also sees the finished device.
  opener_ = std::thread([this, open = std::move(open)] {
    opened_ = open ? open() : nullptr;
    done_.store(true, std::memory_order_release);
  });
}

AsyncAudio::~AsyncAudio() {
  // Joined before anything is torn down, because the thread still writes members. After adopt() it
  // is no longer joinable.
  if (opener_.joinable()) opener_.join();
  kept_.clear();
  device_.reset();
  opened_.reset();
}

void AsyncAudio::poll() {
  if (!adopted_ && done_.load(std::memory_order_acquire)) adopt();
}

void AsyncAudio::adopt() {
  opener_.join();
  adopted_ = true;
  device_ = std::move(opened_);
  if (!device_) {
    kept_.clear();  // no device: nothing will ever play
    return;
  }
  // Ambient mode and master volume go in before the replay, so no kept play starts without them.
  if (ambient_) device_->setAmbient(*ambient_);
  if (masterSet_) device_->setMasterVolume(master_);
  // Loaded in handle order, so `deviceHandles_[h]` belongs to `names_[h]`; a missing sound keeps
  // its place as -1.
  for (const std::string& name : names_) deviceHandles_.push_back(device_->load(name));
  const double t = now_();
  for (auto& [channel, k] : kept_) {
    int h = deviceHandles_[k.handle];
    // A play asked for at 2.0 with offset 0.5 and adopted at 3.5 starts 2.0 seconds in. The max
    // keeps a clock that ran backwards from reducing the offset.
    int c = h >= 0 ? device_->play(h, k.loops, k.volume, k.offset + std::max(0.0, t - k.askedAt)) : -1;
    if (c >= 0) keptChannels_[channel] = c;
  }
  kept_.clear();
}

int AsyncAudio::load(const std::string& name) {
  poll();
  // Before the device is ready a known name gets its handle unchecked; afterwards -1 if the device
  // lacks it.
  if (auto it = handles_.find(name); it != handles_.end())
    return adopted_ && (!device_ || deviceHandles_[it->second] < 0) ? -1 : it->second;
  int deviceHandle = -1;
  if (adopted_) {
    deviceHandle = device_ ? device_->load(name) : -1;
    if (deviceHandle < 0) return -1;  // known missing: not kept, asked again next time
  }
  int h = int(names_.size());
  names_.push_back(name);
  handles_[name] = h;
  if (adopted_) deviceHandles_.push_back(deviceHandle);
  return h;
}

int AsyncAudio::play(int handle, int loops, double volume, double offsetSeconds) {
  poll();
  if (handle < 0 || handle >= int(names_.size())) return -1;
  if (adopted_) return device_ && deviceHandles_[handle] >= 0 ? device_->play(deviceHandles_[handle], loops, volume, offsetSeconds) : -1;
  int c = nextKept_++;
  kept_[c] = {handle, loops, volume, offsetSeconds, now_()};
  return c;
}

// Channels the device handed out itself are not in the map and pass through unchanged.
int AsyncAudio::channelOf(int channel) const {
  auto it = keptChannels_.find(channel);
  return it != keptChannels_.end() ? it->second : channel;
}

void AsyncAudio::setVolume(int channel, double volume) {
  poll();
  if (auto it = kept_.find(channel); it != kept_.end()) {
    it->second.volume = volume;
    return;
  }
  if (device_) device_->setVolume(channelOf(channel), volume);
}

void AsyncAudio::stop(int channel) {
  poll();
  // A play stopped while still kept is dropped and never reaches the device.
  if (kept_.erase(channel)) return;
  if (device_) device_->stop(channelOf(channel));
}

bool AsyncAudio::playing(int channel) const {
  if (kept_.count(channel)) return true;  // will start when the device is ready
  if (!device_) return false;
  if (channel >= (1 << 30) && !keptChannels_.count(channel)) return false;  // kept, but never started
  return device_->playing(channelOf(channel));
}

void AsyncAudio::setMasterVolume(double volume) {
  poll();
  if (device_) {
    device_->setMasterVolume(volume);
    // Read back, so masterVolume() reports what the device settled on.
    master_ = device_->masterVolume();
  } else {
    master_ = clampVolume(volume);
    masterSet_ = true;
  }
}

void AsyncAudio::setAmbient(bool ambient) {
  poll();
  if (device_) device_->setAmbient(ambient);
  else ambient_ = ambient;
}

}  // namespace sc
