// 16-bit PCM read back from WAV files, and how closely two recordings agree.
#pragma once
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sc::test {

struct Pcm {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / channels : 0; }
  int at(size_t frame, int ch) const { return samples[frame * channels + ch]; }
};

inline uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Parses RIFF/WAVE with its chunks in any order; false for a malformed file.
inline bool readWav(const std::string& path, Pcm& w) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return false;
  if (le32(&b[4]) + 8 != b.size()) return false;
  size_t p = 12;
  bool haveFmt = false;
  while (p + 8 <= b.size()) {
    std::string id(b.begin() + p, b.begin() + p + 4);
    uint32_t size = le32(&b[p + 4]);
    p += 8;
    if (p + size > b.size()) return false;
    if (id == "fmt ") {
      w.format = b[p] | b[p + 1] << 8;
      w.channels = b[p + 2] | b[p + 3] << 8;
      w.rate = static_cast<int>(le32(&b[p + 4]));
      w.bits = b[p + 14] | b[p + 15] << 8;
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt || w.bits != 16) return false;
      w.samples.resize(size / 2);
      for (size_t k = 0; k < w.samples.size(); ++k)
        w.samples[k] = static_cast<int16_t>(b[p + 2 * k] | b[p + 2 * k + 1] << 8);
      return true;
    }
    p += size + (size & 1);
  }
  return false;
}

// Signal to difference ratio in dB of `got` against `ref`, one channel each, with `got` read
// `lag` frames later. Frames that fall outside either are left out.
inline double agreementDb(const Pcm& ref, int refCh, const Pcm& got, int gotCh, long lag = 0) {
  double signal = 0, noise = 0;
  for (size_t f = 0; f < ref.frames(); ++f) {
    long g = static_cast<long>(f) + lag;
    if (g < 0 || g >= static_cast<long>(got.frames())) continue;
    double r = ref.at(f, refCh), d = r - got.at(static_cast<size_t>(g), gotCh);
    signal += r * r;
    noise += d * d;
  }
  return 10 * std::log10((signal + 1e-9) / (noise + 1e-9));
}

}  // namespace sc::test
