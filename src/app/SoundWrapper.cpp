// One sound name on the audio device: start, loop, stop and the volume fades, which run on
// the game's clock.
#include "app/SoundWrapper.h"

#include "model/SoundNames.h"
#include "platform/Clock.h"
#include "platform/Tween.h"

namespace sc {

namespace {
constexpr double OFFSET = 0.05;  // the first 50 ms of every sound are skipped
}  // namespace

SoundWrapper::SoundWrapper(Audio& audio, Clock& clock, int handle) : audio_(audio), clock_(clock), handle_(handle) {}

SoundWrapper::~SoundWrapper() {
  if (fade_) fade_->stop();
}

void SoundWrapper::setvol(int k) {
  vol_ = k;
  if (channel_ >= 0) {
    trans_ = k;
    audio_.setVolume(channel_, k * 0.01);
    if (k == 0) audio_.stop(channel_);
  }
}

void SoundWrapper::start(int loops) {
  if (fade_) fade_->stop();
  stopSound();
  trans_ = vol_;
  channel_ = handle_ >= 0 ? audio_.play(handle_, loops, trans_ * 0.01, OFFSET) : -1;
}

void SoundWrapper::playSound() { start(0); }

void SoundWrapper::loopSound(int k) { start(k >= LOOP_ENDLESS ? -1 : (k > 0 ? k - 1 : 0)); }

void SoundWrapper::stopSound() {
  if (channel_ >= 0) audio_.stop(channel_);
}

void SoundWrapper::applyVolume(double v) {
  trans_ = v;
  if (channel_ >= 0) audio_.setVolume(channel_, v * 0.01);
}

void SoundWrapper::fade(int target, double seconds, bool stop) {
  if (channel_ < 0) return;
  if (fade_) fade_->stop();
  double from = trans_;
  int ch = channel_;
  fade_ = tween::value(seconds, from, target, [this, ch](double v) {
    if (channel_ == ch) applyVolume(v);
  });
  if (stop) fade_->onComplete([this, ch] {
    if (channel_ == ch) audio_.stop(ch);
  });
  clock_.tweens().play(fade_);
}

}  // namespace sc
