/*
 * Serialises a rendered track into a WAV file. The header and the samples, interleaved left then
 * right for stereo, are built in one memory buffer, which then goes to disk in a single write.
 * Multi-byte fields pass through the helpers that put the low byte first, as the format requires.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace sc::synth {

namespace {
void put16(std::vector<char>& b, uint16_t v) {
  b.push_back(static_cast<char>(v & 0xff));
  b.push_back(static_cast<char>(v >> 8));
}
void put32(std::vector<char>& b, uint32_t v) {
  put16(b, static_cast<uint16_t>(v & 0xffff));
  put16(b, static_cast<uint16_t>(v >> 16));
}
void tag(std::vector<char>& b, const char* s) { b.insert(b.end(), s, s + 4); }
}  // namespace

bool writeWav(const std::string& path, const Track& t) {
  const uint16_t channels = t.mono() ? 1 : 2;
  const uint32_t dataBytes = static_cast<uint32_t>(t.size() * channels * 2);
  std::vector<char> b;
  b.reserve(44 + dataBytes);
  tag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field, so it is the 44-byte header less 8, plus
  // the data.
  put32(b, 36 + dataBytes);
  tag(b, "WAVE");
  tag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, channels);
  put32(b, RATE);
  put32(b, RATE * channels * 2);
  put16(b, static_cast<uint16_t>(channels * 2));
  put16(b, 16);
  tag(b, "data");
  put32(b, dataBytes);
  auto sample = [](float x) {
    long v = std::lround(static_cast<double>(x) * 32767.0);
    // Clamping must come before the narrowing: 1.5 scales to 49151, which as 16 bits would wrap to
    // -16385.
    return static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32767L, 32767L)));
  };
  for (size_t i = 0; i < t.size(); ++i) {
    put16(b, sample(t.l[i]));
    if (channels == 2) put16(b, sample(t.r[i]));
  }
  std::ofstream out(path, std::ios::binary);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

}  // namespace sc::synth
