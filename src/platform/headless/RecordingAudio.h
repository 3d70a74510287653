// The recording audio double of the headless platform.
// It plays nothing and remembers everything.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace sc {

// An Audio that plays nothing and remembers everything, for tests and the headless driver.
//
// Names: by default every name exists. Constructed with a sound folder, a name exists when
// "<dir>/<name>.ogg" does, and its length is read from the file.
// Time: read from the time source (see setTimeSource); without one it stays 0 unless
// advanced by setTime.
// Ending: a playback of known length ends by itself once its time is up (loops + 1 times
// the length after the offset; endless loops never end). A playback of unknown length
// (the default "any name" mode) plays until stopped or finished by hand with finish().
// Channels are playback ids counting up from 0 and never reused.
class RecordingAudio : public Audio {
 public:
  struct Play {
    std::string name;
    int handle;
    int channel;
    int loops;
    double volume;
    double offset;
    double time;  // when it started
  };
  struct VolumeChange {
    double time;
    double volume;
  };

  RecordingAudio() = default;
  explicit RecordingAudio(const std::string& soundDir);

  int load(const std::string& name) override;
  int play(int handle, int loops, double volume, double offsetSeconds) override;
  void setVolume(int channel, double volume) override;
  void stop(int channel) override;
  bool playing(int channel) const override;
  void setMasterVolume(double volume) override;
  double masterVolume() const override { return master_; }
  void setAmbient(bool ambient) override { ambient_ = ambient; }

  void setTimeSource(std::function<double()> now) { now_ = std::move(now); }
  void setTime(double seconds) { manualTime_ = seconds; }
  double now() const { return now_ ? now_() : manualTime_; }

  // Ends a playback as if its sound had run out.
  void finish(int channel);

  const std::vector<Play>& plays() const { return plays_; }
  // The plays since the last call (the driver reports sounds started since it last asked).
  std::vector<Play> takePlays();
  std::optional<Play> lastPlay(const std::string& name) const;
  int playCount(const std::string& name) const;
  // The channel's volume now (0 once stopped or ended), and every value it was given.
  double volume(int channel) const;
  const std::vector<VolumeChange>& volumeHistory(int channel) const;
  std::string nameOf(int channel) const;        // empty for an unknown channel
  std::vector<int> playingChannels() const;     // in start order
  bool isPlaying(const std::string& name) const;
  // The length in seconds of a name read from its file, if known.
  std::optional<double> length(const std::string& name) const;
  bool ambient() const { return ambient_; }
  const std::vector<VolumeChange>& masterHistory() const { return masterHistory_; }

 private:
  struct Channel {
    int handle;
    double volume;
    bool stopped = false;
    double endTime = -1;  // < 0: no end of its own
    std::vector<VolumeChange> history;
  };
  const Channel* live(int channel) const;

  bool anyName_ = true;
  std::string dir_;
  std::vector<std::string> names_;              // by handle
  std::map<std::string, int> handles_;
  std::map<std::string, std::optional<double>> lengths_;
  std::vector<Channel> channels_;               // by channel id
  std::vector<Play> plays_;
  size_t taken_ = 0;
  double master_ = 1.0;
  bool ambient_ = false;
  std::vector<VolumeChange> masterHistory_;
  std::function<double()> now_;
  double manualTime_ = 0;
};

// The length in seconds of an Ogg Vorbis file, or nothing when it cannot be read as one.
std::optional<double> oggLength(const std::string& path);

}  // namespace sc
