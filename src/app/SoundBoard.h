#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/SoundWrapper.h"

namespace sc {

class Audio;
class Clock;

// What the driver and tests see of every playback the game asked for.
struct SoundLogEntry {
  std::string name;
  int vol;
  int loop;
  double fade;
  std::string kind;  // "play", "volume" or "stop"
  double t;          // clock time of the request
};

// Every sound by name: one wrapper per name, made on first use and kept, and the global
// volume that follows the sound setting and the application's activation.
class SoundBoard {
 public:
  SoundBoard(Audio& audio, Clock& clock);
  SoundBoard(const SoundBoard&) = delete;
  SoundBoard& operator=(const SoundBoard&) = delete;

  void play(const std::string& name, int vol, int loop, double fadeIn);
  void setVolume(const std::string& name, int vol, double fade);
  void stop(const std::string& name, double fadeOut);
  // Global volume: full (as found at start) when on, 0 when off.
  void activate(bool on);
  double startVolume() const { return startVolume_; }
  SoundWrapper* wrapper(const std::string& name);
  std::vector<SoundLogEntry> takeLog() { return std::exchange(log_, {}); }

 private:
  Audio& audio_;
  Clock& clock_;
  double startVolume_;
  std::map<std::string, std::unique_ptr<SoundWrapper>> sounds_;
  std::vector<SoundLogEntry> log_;
};

}  // namespace sc
