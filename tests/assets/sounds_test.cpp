// The generated sounds: the exact samples the synthesiser made (kept beside the build as
// 16-bit WAV), and the Ogg Vorbis files the game ships, decoded and compared with them.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "assets/pcm.h"
#include "model/SoundNames.h"
#include "platform/headless/RecordingAudio.h"

namespace sc {
void PrintTo(const SoundAsset& s, std::ostream* os) { *os << s.name; }
}  // namespace sc

namespace {

using sc::SoundAsset;
using sc::SoundKind;
using sc::test::Pcm;

std::vector<SoundAsset> ofKind(bool loops) {
  std::vector<SoundAsset> v;
  for (const SoundAsset& e : sc::SOUND_ASSETS)
    if ((e.kind == SoundKind::Loop) == loops) v.push_back(e);
  return v;
}

constexpr int RATE = 44100;
constexpr int SKIP = RATE / 20;  // the game starts every sound 50 ms in
const int PEAK_LIMIT = static_cast<int>(32767 * std::pow(10.0, -1.0 / 20));  // -1 dBFS
const std::string BUILD = SC_BUILD_DIR;

std::string pcmPath(const std::string& name) { return BUILD + "/sound-pcm/" + name + ".wav"; }
std::string shippedPath(const std::string& name) { return BUILD + "/sound/" + name + ".ogg"; }

// Decodes a whole Ogg Vorbis file to 16-bit PCM; false when it does not decode.
bool readOgg(const std::string& path, Pcm& out) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return false;
  const vorbis_info* vi = ov_info(&vf, -1);
  out.channels = vi->channels;
  out.rate = static_cast<int>(vi->rate);
  out.bits = 16;
  out.samples.clear();
  char buf[8192];
  int section = 0;
  long n;
  while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0)
    for (long k = 0; k + 1 < n; k += 2)
      out.samples.push_back(static_cast<int16_t>(static_cast<unsigned char>(buf[k]) | buf[k + 1] << 8));
  ov_clear(&vf);
  return n == 0;
}

double rms(const Pcm& w, size_t from, size_t to) {
  double s = 0;
  for (size_t f = from; f < to; ++f)
    for (int c = 0; c < w.channels; ++c) s += static_cast<double>(w.at(f, c)) * w.at(f, c);
  return std::sqrt(s / ((to - from) * w.channels));
}

class SoundFile : public testing::TestWithParam<SoundAsset> {
 protected:
  void SetUp() override { ASSERT_TRUE(sc::test::readWav(pcmPath(GetParam().name), wav_)) << pcmPath(GetParam().name); }
  Pcm wav_;
};

TEST_P(SoundFile, IsOfSensibleLengthAndLevel) {
  EXPECT_EQ(wav_.format, 1);
  EXPECT_EQ(wav_.rate, RATE);
  EXPECT_TRUE(wav_.channels == 1 || wav_.channels == 2);
  double seconds = static_cast<double>(wav_.frames()) / RATE;
  const std::pair<double, double> range = GetParam().kind == SoundKind::Effect   ? std::pair{0.08, 3.0}
                                          : GetParam().kind == SoundKind::Jingle ? std::pair{2.0, 10.0}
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

// What ships is what was made: the Ogg decodes to the same frames, none added, none lost and
// none shifted (the game's 50 ms start offset lands on the same sample), and close to them.
TEST_P(SoundFile, ShipsAsOggThatDecodesToTheSameFrames) {
  Pcm ogg;
  ASSERT_TRUE(readOgg(shippedPath(GetParam().name), ogg)) << shippedPath(GetParam().name);
  EXPECT_EQ(ogg.rate, wav_.rate);
  ASSERT_EQ(ogg.channels, wav_.channels);
  ASSERT_EQ(ogg.frames(), wav_.frames());
  // Loudness, 10 ms at a time, wherever the sound is not near silence.
  const size_t win = RATE / 100;
  double worst = 0;
  for (size_t f = 0; f + win <= wav_.frames(); f += win) {
    double want = 20 * std::log10(rms(wav_, f, f + win) / 32768.0 + 1e-12);
    if (want < -45) continue;
    worst = std::max(worst, std::abs(20 * std::log10(rms(ogg, f, f + win) / 32768.0 + 1e-12) - want));
  }
  EXPECT_LT(worst, 3.0) << "the loudness of some 10 ms strays that far (dB)";
  for (int c = 0; c < wav_.channels; ++c) {
    double aligned = sc::test::agreementDb(wav_, c, ogg, c);
    EXPECT_GT(aligned, 6.0) << "channel " << c << ": the decoded wave hardly follows the made one";
    for (long lag : {-3L, -2L, -1L, 1L, 2L, 3L})
      EXPECT_GT(aligned, sc::test::agreementDb(wav_, c, ogg, c, lag)) << "channel " << c << " agrees better shifted by " << lag;
  }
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

auto byName = [](const testing::TestParamInfo<SoundAsset>& i) { return std::string(i.param.name); };
INSTANTIATE_TEST_SUITE_P(All, SoundFile, testing::ValuesIn(sc::SOUND_ASSETS), byName);
INSTANTIATE_TEST_SUITE_P(All, OneShotFile, testing::ValuesIn(ofKind(false)), byName);
INSTANTIATE_TEST_SUITE_P(All, LoopFile, testing::ValuesIn(ofKind(true)), byName);

// The folder the game reads holds the listed sounds and nothing else.
TEST(SoundFolder, HoldsExactlyTheListedSounds) {
  std::set<std::string> want, have;
  for (const SoundAsset& s : sc::SOUND_ASSETS) want.insert(std::string(s.name) + ".ogg");
  for (const auto& e : std::filesystem::directory_iterator(BUILD + "/sound"))
    if (e.path().filename().string()[0] != '.') have.insert(e.path().filename().string());
  EXPECT_EQ(have, want);
}

// The headless backend reads the same folder: it knows exactly these names and their lengths.
TEST(RecordingAudioOnSoundFolder, KnowsTheGeneratedNamesAndLengths) {
  sc::RecordingAudio audio(BUILD + "/sound");
  for (const SoundAsset& e : sc::SOUND_ASSETS) {
    Pcm w;
    ASSERT_TRUE(sc::test::readWav(pcmPath(e.name), w));
    EXPECT_GE(audio.load(e.name), 0) << e.name;
    ASSERT_TRUE(audio.length(e.name).has_value()) << e.name;
    EXPECT_NEAR(*audio.length(e.name), static_cast<double>(w.frames()) / RATE, 1e-9) << e.name;
  }
  EXPECT_EQ(audio.load("se_nothing"), -1);
}

// Files that are not finished Ogg Vorbis streams have no length.
TEST(RecordingAudioOnSoundFolder, UnreadableFilesHaveNoLength) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(testing::TempDir()) / ("sc-broken-sounds-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ifstream in(shippedPath("se_yes"), std::ios::binary);
  std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "not a sound at all, just words"},
      {"cut", whole.substr(0, whole.size() / 2)},  // the last page is missing
      {"wave", "RIFF\x24\0\0\0WAVEfmt "},
  };
  for (const auto& [name, bytes] : cases) {
    std::ofstream(dir / (std::string(name) + ".ogg"), std::ios::binary) << bytes;
    EXPECT_FALSE(sc::oggLength((dir / (std::string(name) + ".ogg")).string())) << name;
  }
  EXPECT_TRUE(sc::oggLength(shippedPath("se_yes")));
  fs::remove_all(dir);
}

}  // namespace
