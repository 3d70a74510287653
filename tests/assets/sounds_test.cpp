// The generated sound files, read back as plain 16-bit PCM.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/RecordingAudio.h"

namespace {

enum class Kind { Effect, Jingle, Loop };

struct Expect {
  const char* name;
  Kind kind;
};

// Every sound the game plays by name.
const Expect SOUNDS[] = {
    {"bgm_home", Kind::Loop},         {"bgm_home2", Kind::Loop},      {"me_clear", Kind::Jingle},
    {"bgm_dungeon", Kind::Loop},      {"bgm_battle", Kind::Loop},     {"se_boss", Kind::Effect},
    {"se_encounter", Kind::Effect},   {"se_move", Kind::Effect},      {"se_wall", Kind::Effect},
    {"se_door_close", Kind::Effect},  {"se_door_open", Kind::Effect}, {"se_warp1", Kind::Effect},
    {"se_warp2", Kind::Effect},       {"se_floor", Kind::Effect},     {"se_coins", Kind::Effect},
    {"se_coin1", Kind::Effect},       {"se_coin2", Kind::Effect},     {"se_treasure", Kind::Effect},
    {"se_cure", Kind::Effect},        {"se_hit1", Kind::Effect},      {"se_hit3", Kind::Effect},
    {"se_hit2", Kind::Effect},        {"se_sword1", Kind::Effect},    {"se_sword2", Kind::Effect},
    {"se_dead_normal", Kind::Effect}, {"se_dead_boss", Kind::Effect}, {"me_win", Kind::Jingle},
    {"me_lose", Kind::Jingle},        {"se_levelup", Kind::Effect},   {"se_open", Kind::Effect},
    {"se_close", Kind::Effect},       {"se_click", Kind::Effect},     {"se_yes", Kind::Effect},
    {"se_no", Kind::Effect},          {"se_count", Kind::Effect},
};

void PrintTo(const Expect& e, std::ostream* os) { *os << e.name; }

std::vector<Expect> ofKind(bool loops) {
  std::vector<Expect> v;
  for (const Expect& e : SOUNDS)
    if ((e.kind == Kind::Loop) == loops) v.push_back(e);
  return v;
}

constexpr int RATE = 44100;
constexpr int SKIP = RATE / 20;                // the game starts every sound 50 ms in
const int PEAK_LIMIT = static_cast<int>(32767 * std::pow(10.0, -1.0 / 20));  // -1 dBFS

std::string soundPath(const std::string& name) { return std::string(SC_BUILD_DIR) + "/sound/" + name + ".wav"; }

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / channels : 0; }
  int at(size_t frame, int ch) const { return samples[frame * channels + ch]; }
};

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Parses RIFF/WAVE with its chunks in any order; fails the test on a malformed file.
bool readWav(const std::string& path, Wav& w) {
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

double rms(const Wav& w, size_t from, size_t to) {
  double s = 0;
  for (size_t f = from; f < to; ++f)
    for (int c = 0; c < w.channels; ++c) s += static_cast<double>(w.at(f, c)) * w.at(f, c);
  return std::sqrt(s / ((to - from) * w.channels));
}

class SoundFile : public testing::TestWithParam<Expect> {
 protected:
  void SetUp() override { ASSERT_TRUE(readWav(soundPath(GetParam().name), wav_)) << soundPath(GetParam().name); }
  Wav wav_;
};

TEST_P(SoundFile, IsPcmOfSensibleLengthAndLevel) {
  EXPECT_EQ(wav_.format, 1);
  EXPECT_EQ(wav_.rate, RATE);
  EXPECT_TRUE(wav_.channels == 1 || wav_.channels == 2);
  double seconds = static_cast<double>(wav_.frames()) / RATE;
  const std::pair<double, double> range = GetParam().kind == Kind::Effect   ? std::pair{0.08, 3.0}
                                          : GetParam().kind == Kind::Jingle ? std::pair{2.0, 10.0}
                                                                            : std::pair{8.0, 25.0};
  EXPECT_GE(seconds, range.first);
  EXPECT_LE(seconds, range.second);
  int peak = 0;
  for (int16_t s : wav_.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LT(peak, PEAK_LIMIT) << "closer to full scale than -1 dBFS";
  EXPECT_GT(peak, PEAK_LIMIT / 4) << "far quieter than the other sounds";
  // Loudest 100 ms between -26 and -8 dBFS: no sound drowns or vanishes next to the others.
  size_t win = RATE / 10;
  double loudest = 0;
  for (size_t f = 0; f + win <= wav_.frames(); f += RATE / 100) loudest = std::max(loudest, rms(wav_, f, f + win));
  if (wav_.frames() < win) loudest = rms(wav_, 0, wav_.frames());
  double db = 20 * std::log10(loudest / 32768.0);
  EXPECT_GT(db, -26.0);
  EXPECT_LT(db, -8.0);
}

class OneShotFile : public SoundFile {};
class LoopFile : public SoundFile {};

// The first 50 ms are always skipped: an effect or jingle puts nothing there, and it ends at rest.
TEST_P(OneShotFile, StartsAfterTheSkipAndEndsAtRest) {
  ASSERT_GT(wav_.frames(), static_cast<size_t>(SKIP));
  int lead = 0;
  for (size_t f = 0; f < SKIP; ++f)
    for (int c = 0; c < wav_.channels; ++c) lead = std::max(lead, std::abs(wav_.at(f, c)));
  EXPECT_EQ(lead, 0);
  EXPECT_GT(rms(wav_, SKIP, std::min(wav_.frames(), static_cast<size_t>(SKIP + RATE / 10))), 100.0)
      << "the sound should start right after the skip";
  for (int c = 0; c < wav_.channels; ++c) EXPECT_LE(std::abs(wav_.at(wav_.frames() - 1, c)), 8);
}

// A loop is played from 50 ms in and repeated from there: the first 50 ms repeat the last 50 ms,
// the step across the seam is no bigger than the music's own steps around it, and nothing
// fades there.
TEST_P(LoopFile, HasNoSeam) {
  size_t n = wav_.frames();
  ASSERT_GT(n, static_cast<size_t>(4 * RATE));
  for (size_t f = 0; f < SKIP; ++f)
    for (int c = 0; c < wav_.channels; ++c) ASSERT_EQ(wav_.at(f, c), wav_.at(n - SKIP + f, c)) << "frame " << f;
  const size_t near = RATE / 100;
  for (int c = 0; c < wav_.channels; ++c) {
    int local = 0;
    for (size_t f = SKIP + 1; f < SKIP + near; ++f) local = std::max(local, std::abs(wav_.at(f, c) - wav_.at(f - 1, c)));
    for (size_t f = n - near; f < n; ++f) local = std::max(local, std::abs(wav_.at(f, c) - wav_.at(f - 1, c)));
    int seam = std::abs(wav_.at(SKIP, c) - wav_.at(n - 1, c));
    EXPECT_LE(seam, 1.5 * local + 32) << "channel " << c;
  }
  double whole = rms(wav_, SKIP, n);
  EXPECT_GT(rms(wav_, SKIP, SKIP + RATE), whole / 4) << "quiet start: a fade-in at the loop point";
  EXPECT_GT(rms(wav_, n - RATE, n), whole / 4) << "quiet end: a fade-out at the loop point";
}

auto byName = [](const testing::TestParamInfo<Expect>& i) { return std::string(i.param.name); };
INSTANTIATE_TEST_SUITE_P(All, SoundFile, testing::ValuesIn(SOUNDS), byName);
INSTANTIATE_TEST_SUITE_P(All, OneShotFile, testing::ValuesIn(ofKind(false)), byName);
INSTANTIATE_TEST_SUITE_P(All, LoopFile, testing::ValuesIn(ofKind(true)), byName);

// The headless backend reads the same folder: it knows exactly these names and their lengths.
TEST(RecordingAudioOnSoundFolder, KnowsTheGeneratedNamesAndLengths) {
  sc::RecordingAudio audio(std::string(SC_BUILD_DIR) + "/sound");
  for (const Expect& e : SOUNDS) {
    Wav w;
    ASSERT_TRUE(readWav(soundPath(e.name), w));
    EXPECT_GE(audio.load(e.name), 0) << e.name;
    ASSERT_TRUE(audio.length(e.name).has_value()) << e.name;
    EXPECT_NEAR(*audio.length(e.name), static_cast<double>(w.frames()) / RATE, 1e-9) << e.name;
  }
  EXPECT_EQ(audio.load("se_nothing"), -1);
}

}  // namespace
