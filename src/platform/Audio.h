// The sound service the game plays through: loading sounds, channels, volume and stopping.
// The mixer backend, the recording double and the threaded opener implement it.
#pragma once
#include <string>

namespace sc {

// A volume held to 0..1; NaN is silence.
inline double clampVolume(double v) { return v > 0 ? (v < 1 ? v : 1.0) : 0.0; }

// The sound device as the game sees it: assets by name, each played on a channel of its
// own from an offset, with a repeat count and a volume; plus a global volume.
class Audio {
 public:
  virtual ~Audio() = default;
  // A handle for the named asset, or -1 when it does not exist (a missing sound is silent).
  virtual int load(const std::string& name) = 0;
  // Starts the asset `offsetSeconds` in; loops = extra repeats (-1 for endless).
  // Returns the channel, or -1 when nothing plays.
  virtual int play(int handle, int loops, double volume /*0..1*/, double offsetSeconds) = 0;
  virtual void setVolume(int channel, double volume /*0..1*/) = 0;
  virtual void stop(int channel) = 0;
  virtual bool playing(int channel) const = 0;
  virtual void setMasterVolume(double volume /*0..1*/) = 0;
  virtual double masterVolume() const = 0;
  // Phones mix with other apps' audio when ambient; desktops ignore it.
  virtual void setAmbient(bool /*ambient*/) {}
};

}  // namespace sc
