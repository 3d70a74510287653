// Sound through SDL_mixer: Ogg files loaded into chunks, channels played and looped, and
// volumes set.
#include "platform/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace sc {

namespace {
constexpr int START_CHANNELS = 64;  // every sound name at once, with room to spare
constexpr int MAX_CHANNELS = 512;

// Maps 0..1 onto the mixer's integer range, so 0.5 gives 64 of 128. Values above 1 are capped at
// full volume.
int mixVolume(double v) {
  if (!(v > 0)) return 0;  // also catches NaN
  return static_cast<int>(std::lround(std::min(v, 1.0) * MIX_MAX_VOLUME));
}
}  // namespace

struct MixerAudio::Decoder {
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::string> queue;           // not started
  std::string busy;                        // being decoded
  std::map<std::string, Mix_Chunk*> done;  // decoded and not taken yet; null: it would not decode
  bool stop = false;
  std::thread worker;

  // The thread starts in the body, once the queue and the other members exist. `dir` is captured
  // by copy because the parameter may be gone while the worker still runs.
  Decoder(const std::string& dir, std::deque<std::string> names) : queue(std::move(names)) {
    worker = std::thread([this, dir] { run(dir); });
  }
  // The worker looks at `stop` only between files, so the join can last as long as one decode.
  // After it no lock is needed, and the chunks left in `done` were never taken, so they are freed
  // here.
  ~Decoder() {
    {
      std::lock_guard<std::mutex> l(m);
      stop = true;
    }
    worker.join();
    for (auto& [name, chunk] : done)
      if (chunk) Mix_FreeChunk(chunk);
  }

  void run(const std::string& dir) {
    for (;;) {
      std::string name;
      {
        std::lock_guard<std::mutex> l(m);
        if (stop || queue.empty()) return;
        name = queue.front();
        queue.pop_front();
        // Set under the same lock as the pop, so take() finds an untaken name in `queue`, `busy`
        // or `done` at any moment.
        busy = name;
      }
      SDL_RWops* file = SDL_RWFromFile((dir + "/" + name + MixerAudio::FILE_EXT).c_str(), "rb");
      // Decoded without the lock, so take() can reorder the queue meanwhile. The 1 makes the mixer
      // close `file`.
      Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
      {
        std::lock_guard<std::mutex> l(m);
        // A failed decode is stored as null too; otherwise a take() waiting for this name would
        // never wake.
        done[name] = chunk;
        busy.clear();
      }
      cv.notify_all();
    }
  }

  // The chunk of `name`, decoded next if it was still waiting its turn; nothing when the
  // folder has no such sound.
  std::optional<Mix_Chunk*> take(const std::string& name) {
    std::unique_lock<std::mutex> l(m);
    auto waiting = std::find(queue.begin(), queue.end(), name);
    if (waiting == queue.end() && busy != name && !done.count(name)) return std::nullopt;
    if (waiting != queue.end()) {
      queue.erase(waiting);
      queue.push_front(name);
    }
    cv.wait(l, [&] { return done.count(name) != 0; });
    Mix_Chunk* chunk = done[name];
    // Ownership passes to the caller. A second take() of the same name gives nothing, which is why
    // load() remembers its handles.
    done.erase(name);
    return chunk;
  }
};

MixerAudio::MixerAudio(std::string soundDir) : dir_(std::move(soundDir)) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    ownsSubsystem_ = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error_ = Mix_GetError();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  rate_ = freq;
  // Bytes in one frame across all channels: 16-bit stereo gives 16 / 8 * 2 = 4. play() turns
  // offsets into bytes with it.
  frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  slots_.resize(static_cast<size_t>(Mix_AllocateChannels(START_CHANNELS)));
  Mix_MasterVolume(MIX_MAX_VOLUME);
  open_ = true;
  startDecoding();
}

void MixerAudio::startDecoding() {
  namespace fs = std::filesystem;
  std::vector<std::pair<uintmax_t, std::string>> files;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir_, ec))
    if (e.path().extension() == FILE_EXT) files.push_back({e.file_size(ec), e.path().stem().string()});
  // The short effects first, so the first clicks never wait behind the music.
  std::sort(files.begin(), files.end());
  std::deque<std::string> names;
  for (auto& f : files) names.push_back(std::move(f.second));
  decoder_ = std::make_unique<Decoder>(dir_, std::move(names));
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  decoder_.reset();  // its thread ends before the device closes
  // Playback stops before any chunk is freed, since the mixer reads straight from their buffers.
  Mix_HaltChannel(-1);
  for (size_t s = 0; s < slots_.size(); ++s) release(static_cast<int>(s));
  for (Mix_Chunk* c : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::load(const std::string& name) {
  if (!open_) return -1;
  auto it = handles_.find(name);
  if (it != handles_.end()) return it->second;
  Mix_Chunk* chunk = decoder_ ? decoder_->take(name).value_or(nullptr) : nullptr;
  int handle = -1;
  if (chunk) {
    handle = static_cast<int>(chunks_.size());
    chunks_.push_back(chunk);
  }
  // Failures are remembered as -1 as well, so a missing sound is looked up only once.
  handles_[name] = handle;
  return handle;
}

int MixerAudio::play(int handle, int loops, double volume, double offsetSeconds) {
  if (!open_ || handle < 0 || handle >= static_cast<int>(chunks_.size())) return -1;
  Mix_Chunk* base = chunks_[handle];
  // Whole frames only: a cut inside a frame would swap the channels.
  double skipFrames = offsetSeconds > 0 ? std::floor(offsetSeconds * rate_ + 0.5) : 0.0;
  // For example, 0.5 s at 44100 Hz is 22050 frames, or 88200 bytes at 4 bytes a frame.
  double skipBytes = skipFrames * frameBytes_;
  // Compared as doubles before the cast, so a huge offset cannot overflow Uint32. An offset at or
  // past the end starts nothing.
  if (skipBytes >= base->alen) return -1;
  Uint32 skip = static_cast<Uint32>(skipBytes);
  int slot = freeSlot();
  if (slot < 0) return -1;
  // The slot's last playback has ended, but its view may still be held.
  release(slot);
  Mix_Chunk* tail = nullptr;
  if (skip > 0) {
    tail = Mix_QuickLoad_RAW(base->abuf + skip, base->alen - skip);  // a view into `base`, no copy
    if (!tail) return -1;
  }
  Mix_Volume(slot, mixVolume(volume));
  // `loops` counts repeats after the first pass: 0 plays once, 2 three times, and any negative
  // value is endless. With an offset, each repeat starts at the offset too, since only the view is
  // played.
  if (Mix_PlayChannel(slot, tail ? tail : base, std::max(loops, -1)) < 0) {
    if (tail) Mix_FreeChunk(tail);
    return -1;
  }
  // Wraps before the increment could overflow, keeping ids non-negative; -1 means failure.
  if (nextId_ == INT_MAX) nextId_ = 0;
  slots_[slot] = {nextId_++, tail};
  return slots_[slot].id;
}

void MixerAudio::setVolume(int channel, double volume) {
  int slot = slotOf(channel);
  if (slot >= 0) Mix_Volume(slot, mixVolume(volume));
}

void MixerAudio::stop(int channel) {
  int slot = slotOf(channel);
  if (slot < 0) return;
  Mix_HaltChannel(slot);
  release(slot);
}

bool MixerAudio::playing(int channel) const { return slotOf(channel) >= 0; }

void MixerAudio::setMasterVolume(double volume) {
  master_ = clampVolume(volume);
  if (open_) Mix_MasterVolume(mixVolume(master_));
}

// A slot keeps its id after its sound ends, so a match counts only while the mixer channel is
// still playing.
int MixerAudio::slotOf(int id) const {
  if (!open_ || id < 0) return -1;
  for (size_t s = 0; s < slots_.size(); ++s)
    if (slots_[s].id == id) return Mix_Playing(static_cast<int>(s)) ? static_cast<int>(s) : -1;
  return -1;
}

// Takes the lowest idle channel, or doubles the pool (64, 128, 256, 512) and returns the first new
// one, whose index is the old count. At the limit with all busy it returns -1.
int MixerAudio::freeSlot() {
  for (size_t s = 0; s < slots_.size(); ++s)
    if (!Mix_Playing(static_cast<int>(s))) return static_cast<int>(s);
  int have = static_cast<int>(slots_.size());
  if (have >= MAX_CHANNELS) return -1;
  int now = Mix_AllocateChannels(std::min(have * 2, MAX_CHANNELS));
  if (now <= have) return -1;
  slots_.resize(static_cast<size_t>(now));
  return have;
}

// Only for a channel that is not playing: the mixer no longer reads the view.
void MixerAudio::release(int slot) {
  Slot& s = slots_[slot];
  if (s.tail) Mix_FreeChunk(s.tail);
  s.tail = nullptr;
}

}  // namespace sc
