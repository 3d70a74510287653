/*
 * Routes sound requests by name to their wrappers and logs every play, volume and stop request
 * with the clock's time. Only playing creates a wrapper; a volume or stop request for a name not
 * yet played is logged and then dropped. The start volume is read once in the constructor, before
 * activateSound can set the master volume to 0, and is what activation restores.
 */
#include "app/SoundBoard.h"

#include "platform/Audio.h"
#include "platform/Clock.h"

namespace sc {

SoundBoard::SoundBoard(Audio& audio, Clock& clock, const Record& player)
    : audio_(audio), clock_(clock), player_(player) {
  audio_.setAmbient(true);
  startVolume_ = audio_.masterVolume();
}

void SoundBoard::playSound(const std::string& name, int vol, int loop, double fadeIn) {
  log_.push_back({name, vol, loop, fadeIn, "play", clock_.time()});
  auto& w = sounds_[name];
  if (!w) w = std::make_unique<SoundWrapper>(audio_, clock_, audio_.load(name));
  if (loop == 0) w->playSound();
  else w->loopSound(loop);
  // Comes after the start because a fade does nothing without a channel; it glides from the
  // wrapper's remembered volume, which is 0 for a new one.
  if (fadeIn > 0) w->fade(vol, fadeIn);
  else if (w->getvol() != vol) w->setvol(vol);
}

void SoundBoard::setSoundVolume(const std::string& name, int vol, double fade) {
  log_.push_back({name, vol, 0, fade, "volume", clock_.time()});
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return;
  if (fade > 0) it->second->fade(vol, fade);
  else if (it->second->getvol() != vol) it->second->setvol(vol);
}

void SoundBoard::stopSound(const std::string& name, double fadeOut) {
  log_.push_back({name, 0, 0, fadeOut, "stop", clock_.time()});
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return;
  if (fadeOut > 0) it->second->fade(0, fadeOut, true);
  else it->second->stopSound();
}

void SoundBoard::activateSound(bool flag) {
  audio_.setMasterVolume(flag && getBool(player_, "sound", true) ? startVolume_ : 0);
}

SoundWrapper* SoundBoard::wrapper(const std::string& name) {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second.get();
}

}  // namespace sc
