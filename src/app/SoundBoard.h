#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/SoundWrapper.h"
#include "model/Record.h"
#include "ui/Roles.h"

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
// volume that follows the sound setting (the record's "sound") and the application's activation.
class SoundBoard : public Sounds {
 public:
  SoundBoard(Audio& audio, Clock& clock, const Record& player);
  SoundBoard(const SoundBoard&) = delete;
  SoundBoard& operator=(const SoundBoard&) = delete;

  void playSound(const std::string& name, int vol = 100, int loop = 0, double fadeIn = 0) override;
  void setSoundVolume(const std::string& name, int vol, double fade = 0) override;
  void stopSound(const std::string& name, double fadeOut = 0) override;
  // Global volume: full (as found at start) when on and the setting allows, else 0.
  void activateSound(bool flag = true) override;
  double startVolume() const { return startVolume_; }
  SoundWrapper* wrapper(const std::string& name);
  std::vector<SoundLogEntry> takeLog() { return std::exchange(log_, {}); }

 private:
  Audio& audio_;
  Clock& clock_;
  const Record& player_;
  double startVolume_;
  std::map<std::string, std::unique_ptr<SoundWrapper>> sounds_;
  std::vector<SoundLogEntry> log_;
};

}  // namespace sc
