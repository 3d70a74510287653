// An audio device that plays nothing: it keeps every load, play, volume and stop for the
// tests and the driver to read.
#include "platform/headless/RecordingAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace sc {

namespace {
// The top byte is widened to unsigned before the shift, since as an int a value of 128 or more
// would run into the sign bit. Bytes 44 AC 00 00 (hex) give 44100.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

}  // namespace

// Gives the length in seconds from the first and last pages without decoding: 88200 frames at a
// rate of 44100 give 2.0. A file that can't be opened reads as empty and gives nullopt.
std::optional<double> oggLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto pageAt = [&](size_t p) { return p + 27 <= b.size() && std::memcmp(&b[p], "OggS", 4) == 0 && b[p + 4] == 0; };
  // This also proves the file has at least 27 bytes, so the subtraction in the backward search
  // can't wrap.
  if (!pageAt(0)) return std::nullopt;
  // The first packet is the identification header: "\x01vorbis", version, channels, rate.
  const size_t head = 27 + b[26];
  // The packet starts after the 27 fixed bytes and the segment table, so at 28 for one segment.
  // The 16 bytes required reach to the end of the rate field.
  if (head + 16 > b.size() || b[head] != 1 || std::memcmp(&b[head + 1], "vorbis", 6) != 0) return std::nullopt;
  const uint32_t rate = le32(&b[head + 12]);
  if (rate == 0) return std::nullopt;
  // The last page ends the file; its granule position is the stream's length in frames.
  for (size_t p = b.size() - 27 + 1; p-- > 0;) {
    if (!pageAt(p)) continue;
    size_t end = p + 27 + b[p + 26];
    // The segment table must lie inside the file before its entries are added up. Two segments of
    // 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
    if (end > b.size()) continue;
    for (size_t k = 0; k < b[p + 26]; ++k) end += b[p + 27 + k];
    if (end != b.size()) continue;  // "OggS" inside the audio data, not a page
    if (!(b[p + 5] & 4)) return std::nullopt;  // not the end of the stream: the file was cut
    uint64_t frames = 0;
    // The position is stored low byte first, so the loop goes from the highest byte down.
    for (int k = 7; k >= 0; --k) frames = frames << 8 | b[p + 6 + k];
    if (frames >> 63) return std::nullopt;  // no packet ends on it: not a finished stream
    return static_cast<double>(frames) / rate;
  }
  return std::nullopt;
}

RecordingAudio::RecordingAudio(const std::string& soundDir) : anyName_(soundDir.empty()), dir_(soundDir) {}

int RecordingAudio::load(const std::string& name) {
  auto it = handles_.find(name);
  // Failures are remembered as -1 too, so a missing sound is looked for on disk only once by load.
  if (it != handles_.end()) return it->second;
  std::optional<double> len;
  if (!anyName_) {
    len = oggLength(dir_ + "/" + name + ".ogg");
    if (!len) return handles_[name] = -1;
  }
  // Handles are indexes into names_, which only grows when a load succeeds.
  int h = static_cast<int>(names_.size());
  names_.push_back(name);
  lengths_[name] = len;
  return handles_[name] = h;
}

int RecordingAudio::play(int handle, int loops, double volume, double offsetSeconds) {
  if (handle < 0 || handle >= static_cast<int>(names_.size())) return -1;
  const std::string& name = names_[handle];
  double t = now(), v = clampVolume(volume), offset = std::max(0.0, offsetSeconds);
  Channel c{handle, v, false, -1, {}};
  if (const auto& len = lengths_[name]) {
    // The offset shortens every pass, not just the first: a 3 s sound at offset 1 with loops 2
    // ends after 2 * 3 = 6 s. With negative loops or an unknown length endTime stays -1, and the
    // channel lasts until it is stopped.
    double once = *len - offset;
    if (once <= 0) return -1;  // nothing left to play, as the real backend
    if (loops >= 0) c.endTime = t + once * (static_cast<double>(loops) + 1.0);
  }
  c.history.push_back({t, v});
  // Ended channels keep their place in the vector, so an id is never reused and its history can
  // still be read.
  int id = static_cast<int>(channels_.size());
  channels_.push_back(std::move(c));
  plays_.push_back({name, handle, id, loops, v, offset, t});
  return id;
}

// Whether a channel has ended is worked out from the clock on each call; at exactly endTime it is
// already over. The pointer is good only until the next play, which may move the channels.
const RecordingAudio::Channel* RecordingAudio::live(int channel) const {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
  const Channel& c = channels_[channel];
  if (c.stopped || (c.endTime >= 0 && now() >= c.endTime)) return nullptr;
  return &c;
}

void RecordingAudio::setVolume(int channel, double volume) {
  // Changes to an ended channel leave no trace in its history.
  if (!live(channel)) return;
  Channel& c = channels_[channel];
  c.volume = clampVolume(volume);
  c.history.push_back({now(), c.volume});
}

void RecordingAudio::stop(int channel) {
  if (live(channel)) channels_[channel].stopped = true;
}

void RecordingAudio::finish(int channel) { stop(channel); }

bool RecordingAudio::playing(int channel) const { return live(channel) != nullptr; }

void RecordingAudio::setMasterVolume(double volume) {
  master_ = clampVolume(volume);
  masterHistory_.push_back({now(), master_});
}

std::vector<RecordingAudio::Play> RecordingAudio::takePlays() {
  // Hands out only the plays since the previous call. The full list stays, so lastPlay and
  // playCount are not affected.
  std::vector<Play> out(plays_.begin() + static_cast<long>(taken_), plays_.end());
  taken_ = plays_.size();
  return out;
}

std::optional<RecordingAudio::Play> RecordingAudio::lastPlay(const std::string& name) const {
  for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
    if (it->name == name) return *it;
  return std::nullopt;
}

int RecordingAudio::playCount(const std::string& name) const {
  return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.name == name; }));
}

// An ended or unknown channel reads 0, the same as one that plays silently.
double RecordingAudio::volume(int channel) const {
  const Channel* c = live(channel);
  return c ? c->volume : 0.0;
}

const std::vector<RecordingAudio::VolumeChange>& RecordingAudio::volumeHistory(int channel) const {
  // The result is a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<VolumeChange> none;
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return none;
  return channels_[channel].history;
}

std::string RecordingAudio::nameOf(int channel) const {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return {};
  return names_[channels_[channel].handle];
}

std::vector<int> RecordingAudio::playingChannels() const {
  std::vector<int> out;
  // Ids come out in ascending order, which is the order in which the channels were started.
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
    if (live(c)) out.push_back(c);
  return out;
}

bool RecordingAudio::isPlaying(const std::string& name) const {
  for (int c : playingChannels())
    if (nameOf(c) == name) return true;
  return false;
}

std::optional<double> RecordingAudio::length(const std::string& name) const {
  auto it = lengths_.find(name);
  if (it != lengths_.end()) return it->second;
  if (anyName_) return std::nullopt;
  // A name that was not loaded is measured from its file without getting a handle, and the result
  // is not kept.
  return oggLength(dir_ + "/" + name + ".ogg");
}

}  // namespace sc
