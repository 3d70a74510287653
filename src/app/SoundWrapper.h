// One sound name and its channel: playing once or looping, its remembered volume, and fades
// that change the channel without changing that volume.
#pragma once
#include <memory>
#include <string>

#include "platform/Audio.h"

namespace sc {

class Clock;
class Tween;

// One sound name: at most one channel, a remembered volume 0..100, fades on the clock.
class SoundWrapper {
 public:
  SoundWrapper(Audio& audio, Clock& clock, int handle);
  ~SoundWrapper();
  void setvol(int k);
  int getvol() const { return vol_; }
  void playSound();
  void loopSound(int k);
  void stopSound();
  // Glides to `target` over `seconds`, starting on the next frame; the remembered volume
  // stays as it was, so the next playback starts from it. With `stop` it ends silent.
  void fade(int target, double seconds, bool stop = false);
  int channel() const { return channel_; }

 private:
  void start(int loops);
  void applyVolume(double v);
  Audio& audio_;
  Clock& clock_;
  int handle_;
  int vol_ = 0;
  int channel_ = -1;
  double trans_ = 0;  // the volume a new playback starts at, 0..100
  std::shared_ptr<Tween> fade_;
};

}  // namespace sc
