// The real audio device of the window program, on SDL_mixer.
// Every sound, music included, is an Ogg Vorbis file loaded whole.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace sc {

// Audio through SDL_mixer. Every sound, music included, is an Ogg Vorbis file
// "<dir>/<name>.ogg" decoded whole into a chunk in the device's format and played on a mixer
// channel of its own, so a start offset is exact to the frame. Once the device is open the
// folder's sounds are decoded on a thread of their own, smallest first, so a sound is ready
// when first played; load() of one not decoded yet has it decoded next and waits for it.
// When the device cannot be opened the object stays usable and silent: load and play
// return -1. Channels returned by play() are playback ids that are never reused, so a
// stale id (its sound ended and the mixer channel went to another sound) is ignored.
class MixerAudio : public Audio {
 public:
  explicit MixerAudio(std::string soundDir);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  static constexpr const char* FILE_EXT = ".ogg";

  int load(const std::string& name) override;
  int play(int handle, int loops, double volume, double offsetSeconds) override;
  void setVolume(int channel, double volume) override;
  void stop(int channel) override;
  bool playing(int channel) const override;
  void setMasterVolume(double volume) override;
  double masterVolume() const override { return master_; }

  bool opened() const { return open_; }
  const std::string& error() const { return error_; }  // why the device did not open
  int mixerChannels() const { return static_cast<int>(slots_.size()); }

 private:
  struct Slot {
    int id = -1;                // playback id now on this mixer channel
    Mix_Chunk* tail = nullptr;  // the offset view played there, owned until the slot is reused
  };
  struct Decoder;
  void startDecoding();         // once the device is open: its format is the chunks' format
  int slotOf(int id) const;     // the mixer channel still running playback `id`, or -1
  int freeSlot();
  void release(int slot);

  std::string dir_;
  std::string error_;
  bool open_ = false;
  bool ownsSubsystem_ = false;
  int frameBytes_ = 4;
  int rate_ = 44100;
  double master_ = 1.0;
  int nextId_ = 0;
  std::map<std::string, int> handles_;  // name -> handle, -1 remembered for missing files
  std::vector<Mix_Chunk*> chunks_;      // by handle
  std::vector<Slot> slots_;             // by mixer channel
  std::unique_ptr<Decoder> decoder_;
};

}  // namespace sc
