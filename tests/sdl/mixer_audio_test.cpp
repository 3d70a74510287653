// The two Audio backends: SDL_mixer on the dummy device, and the recording double.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "assets/pcm.h"
#include "model/SoundNames.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/sdl/MixerAudio.h"

namespace {

const std::string SOUND_DIR = std::string(SC_BUILD_DIR) + "/sound";

const std::vector<const char*> NAMES = [] {
  std::vector<const char*> v;
  for (const auto& s : sc::SOUND_ASSETS) v.push_back(s.name);
  return v;
}();

// Runs with the dummy driver also when started by hand, outside the test runner.
void useDummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

template <class T>
std::unique_ptr<sc::Audio> makeAudio(const std::string& dir);
template <>
std::unique_ptr<sc::Audio> makeAudio<sc::MixerAudio>(const std::string& dir) {
  useDummyDriver();
  auto a = std::make_unique<sc::MixerAudio>(dir);
  EXPECT_TRUE(a->opened()) << "the dummy audio device should open";
  return a;
}
template <>
std::unique_ptr<sc::Audio> makeAudio<sc::RecordingAudio>(const std::string& dir) {
  return std::make_unique<sc::RecordingAudio>(dir);
}

// What the game relies on, held by both backends alike.
template <class T>
class AudioContract : public testing::Test {
 protected:
  std::unique_ptr<sc::Audio> audio_ = makeAudio<T>(SOUND_DIR);
};
using Backends = testing::Types<sc::MixerAudio, sc::RecordingAudio>;
TYPED_TEST_SUITE(AudioContract, Backends);

TYPED_TEST(AudioContract, LoadsEachNameOnceAndMissingNamesAreSilent) {
  sc::Audio& a = *this->audio_;
  std::set<int> handles;
  for (const char* n : NAMES) {
    int h = a.load(n);
    EXPECT_GE(h, 0) << n;
    EXPECT_EQ(a.load(n), h) << n << " is loaded once and reused";
    handles.insert(h);
  }
  EXPECT_EQ(handles.size(), NAMES.size());
  EXPECT_EQ(a.load("se_no_such_sound"), -1);
  EXPECT_EQ(a.play(-1, 0, 1.0, 0.05), -1);
  EXPECT_EQ(a.play(100000, 0, 1.0, 0.05), -1);
}

TYPED_TEST(AudioContract, EachPlayHasItsOwnChannelUntilStopped) {
  sc::Audio& a = *this->audio_;
  int music = a.play(a.load("bgm_dungeon"), -1, 0.7, 0.05);
  int tick = a.play(a.load("se_count"), 99999998, 0.15, 0.05);
  ASSERT_GE(music, 0);
  ASSERT_GE(tick, 0);
  EXPECT_NE(music, tick);
  EXPECT_TRUE(a.playing(music));
  EXPECT_TRUE(a.playing(tick));
  a.setVolume(music, 0.3);
  a.stop(tick);
  EXPECT_FALSE(a.playing(tick));
  EXPECT_TRUE(a.playing(music)) << "stopping one channel leaves the others";
  a.stop(tick);  // twice is harmless
  a.setVolume(tick, 1.0);
  EXPECT_FALSE(a.playing(tick)) << "a volume change does not revive a stopped channel";
  int again = a.play(a.load("se_count"), -1, 0.15, 0.05);
  EXPECT_NE(again, tick) << "a new playback never reuses an old channel id";
  a.stop(tick);
  EXPECT_TRUE(a.playing(again)) << "stopping a stale id touches nothing";
  EXPECT_FALSE(a.playing(-1));
  EXPECT_FALSE(a.playing(123456));
}

TYPED_TEST(AudioContract, EveryNameAtOnce) {
  sc::Audio& a = *this->audio_;
  std::set<int> channels;
  for (const char* n : NAMES) {
    int c = a.play(a.load(n), -1, 0.5, 0.05);
    ASSERT_GE(c, 0) << n;
    channels.insert(c);
  }
  EXPECT_EQ(channels.size(), NAMES.size());
  for (int c : channels) EXPECT_TRUE(a.playing(c));
}

TYPED_TEST(AudioContract, OffsetPastTheEndPlaysNothing) {
  sc::Audio& a = *this->audio_;
  EXPECT_EQ(a.play(a.load("se_click"), 0, 1.0, 60.0), -1);
}

TYPED_TEST(AudioContract, MasterVolumeIsKeptWithinRange) {
  sc::Audio& a = *this->audio_;
  EXPECT_DOUBLE_EQ(a.masterVolume(), 1.0);
  const std::pair<double, double> cases[] = {{0.25, 0.25}, {0.0, 0.0}, {2.0, 1.0}, {-1.0, 0.0}, {1.0, 1.0}};
  for (auto [set, want] : cases) {
    a.setMasterVolume(set);
    EXPECT_DOUBLE_EQ(a.masterVolume(), want) << set;
  }
}

class MixerAudioTest : public testing::Test {
 protected:
  void SetUp() override { useDummyDriver(); }

  // The chunk now playing on the mixer channel whose chunk has this many bytes, if any.
  static bool playingChunkOfLength(Uint32 alen) {
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) && Mix_GetChunk(ch)->alen == alen) return true;
    return false;
  }
};

// A loaded sound is the whole Ogg decoded into the device format: every frame the sound tool
// made, none added or shifted, so the 50 ms start offset lands on the same sample as ever.
TEST_F(MixerAudioTest, ChunksHoldEveryFrameOfTheDecodedSound) {
  sc::MixerAudio audio(SOUND_DIR);
  ASSERT_TRUE(audio.opened());
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
  if (freq != 44100 || format != AUDIO_S16SYS || channels != 2) GTEST_SKIP() << "the device resamples";
  for (const char* name : {"bgm_home", "se_yes"}) {  // stereo, and mono spread to both sides
    sc::test::Pcm made, chunk;
    ASSERT_TRUE(sc::test::readWav(std::string(SC_BUILD_DIR) + "/sound-pcm/" + name + ".wav", made)) << name;
    Mix_Chunk* c = Mix_LoadWAV((SOUND_DIR + "/" + name + ".ogg").c_str());
    ASSERT_NE(c, nullptr) << name << ": " << Mix_GetError();
    chunk.channels = 2;
    chunk.samples.assign(reinterpret_cast<const int16_t*>(c->abuf), reinterpret_cast<const int16_t*>(c->abuf + c->alen));
    Mix_FreeChunk(c);
    ASSERT_EQ(chunk.frames(), made.frames()) << name;
    for (int ch = 0; ch < 2; ++ch) {
      const int src = made.channels == 1 ? 0 : ch;
      double aligned = sc::test::agreementDb(made, src, chunk, ch);
      EXPECT_GT(aligned, 15.0) << name << " channel " << ch;
      for (long lag : {-2L, -1L, 1L, 2L})
        EXPECT_GT(aligned, sc::test::agreementDb(made, src, chunk, ch, lag)) << name << " shifted by " << lag;
    }
  }
}

// The start offset is cut on whole frames of the device format.
TEST_F(MixerAudioTest, OffsetStartsOnTheExactFrame) {
  sc::MixerAudio audio(SOUND_DIR);
  ASSERT_TRUE(audio.opened());
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
  const Uint32 frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  Mix_Chunk* whole = Mix_LoadWAV((SOUND_DIR + "/bgm_home.ogg").c_str());
  ASSERT_NE(whole, nullptr);
  const Uint32 alen = whole->alen;
  Mix_FreeChunk(whole);
  int h = audio.load("bgm_home");
  const std::pair<double, Uint32> cases[] = {{0.05, 2205}, {0.0123, 542}, {0.0, 0}};  // seconds, frames at 44100
  for (auto [offset, frames] : cases) {
    Uint32 skip = static_cast<Uint32>(std::lround(frames * (freq / 44100.0))) * frameBytes;
    int c = audio.play(h, 0, 1.0, offset);
    ASSERT_GE(c, 0);
    EXPECT_TRUE(playingChunkOfLength(alen - skip)) << "offset " << offset;
    audio.stop(c);
  }
}

// Sounds decode on their own thread: one asked for out of turn comes whole, and closing while
// the rest are still decoding leaves nothing behind.
TEST_F(MixerAudioTest, DecodingInTheBackgroundStopsCleanly) {
  for (const char* first : std::initializer_list<const char*>{"bgm_home2", "se_click", nullptr}) {
    sc::MixerAudio audio(SOUND_DIR);
    ASSERT_TRUE(audio.opened());
    if (!first) continue;  // closed before anything was asked for
    int h = audio.load(first);
    ASSERT_GE(h, 0) << first;
    EXPECT_EQ(audio.load(first), h);
    int c = audio.play(h, 0, 0.1, 0.05);
    EXPECT_GE(c, 0) << first;
  }
}

// A file that is there but does not decode is silent like a missing one.
TEST_F(MixerAudioTest, UndecodableFileIsSilent) {
  std::string dir = testing::TempDir() + "sc-bad-sounds-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/se_yes.ogg") << "OggS but nothing after it";
  sc::MixerAudio audio(dir);
  ASSERT_TRUE(audio.opened());
  EXPECT_EQ(audio.load("se_yes"), -1);
  EXPECT_EQ(audio.play(audio.load("se_yes"), 0, 1.0, 0.05), -1);
  std::filesystem::remove_all(dir);
}

TEST_F(MixerAudioTest, ShortSoundEndsByItselfAndFreesItsChannel) {
  sc::MixerAudio audio(SOUND_DIR);
  ASSERT_TRUE(audio.opened());
  int click = audio.play(audio.load("se_click"), 0, 0.3, 0.05);
  ASSERT_GE(click, 0);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (audio.playing(click) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(audio.playing(click)) << "a 60 ms click should be over within 5 s";
  int next = audio.play(audio.load("se_count"), -1, 0.3, 0.05);
  ASSERT_GE(next, 0);
  audio.stop(click);
  audio.setVolume(click, 0.0);
  EXPECT_TRUE(audio.playing(next)) << "the ended click's id must not reach the channel's new sound";
}

TEST_F(MixerAudioTest, GrowsPastItsFirstChannels) {
  sc::MixerAudio audio(SOUND_DIR);
  ASSERT_TRUE(audio.opened());
  int h = audio.load("bgm_battle");
  for (int k = 0; k < 100; ++k) ASSERT_GE(audio.play(h, -1, 0.01, 0.05), 0) << k;
  EXPECT_GE(audio.mixerChannels(), 100);
}

TEST_F(MixerAudioTest, MissingFolderIsSilent) {
  sc::MixerAudio audio(std::string(SC_BUILD_DIR) + "/no-such-folder");
  EXPECT_TRUE(audio.opened());
  for (const char* n : NAMES) EXPECT_EQ(audio.load(n), -1) << n;
  EXPECT_EQ(audio.play(audio.load("se_click"), 0, 1.0, 0.05), -1);
}

// No usable device: everything answers as silence and nothing fails.
TEST_F(MixerAudioTest, NoDeviceIsSilentAndHarmless) {
  std::string saved = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    sc::MixerAudio audio(SOUND_DIR);
    EXPECT_FALSE(audio.opened());
    EXPECT_EQ(audio.load("se_click"), -1);
    EXPECT_EQ(audio.play(0, 0, 1.0, 0.05), -1);
    audio.setVolume(0, 0.5);
    audio.stop(0);
    EXPECT_FALSE(audio.playing(0));
    audio.setMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(audio.masterVolume(), 0.5);
    audio.setAmbient(true);
  }
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  sc::MixerAudio after(SOUND_DIR);
  EXPECT_TRUE(after.opened()) << "a failed start leaves nothing behind";
}

// The double's own bookkeeping, which scenario tests read.
TEST(RecordingAudio, AnyNameRecordsPlaysAndVolumesOverTime) {
  sc::RecordingAudio audio;
  double t = 0;
  audio.setTimeSource([&] { return t; });
  int h = audio.load("anything");
  ASSERT_GE(h, 0);
  int c = audio.play(h, 2, 0.4, 0.05);
  t = 1.5;
  audio.setVolume(c, 0.2);
  t = 3.0;
  audio.setVolume(c, 7.0);
  EXPECT_TRUE(audio.playing(c)) << "with no known length a playback never ends by itself";
  EXPECT_DOUBLE_EQ(audio.volume(c), 1.0);
  const auto& hist = audio.volumeHistory(c);
  ASSERT_EQ(hist.size(), 3u);
  EXPECT_DOUBLE_EQ(hist[0].time, 0.0);
  EXPECT_DOUBLE_EQ(hist[0].volume, 0.4);
  EXPECT_DOUBLE_EQ(hist[1].time, 1.5);
  EXPECT_DOUBLE_EQ(hist[1].volume, 0.2);
  EXPECT_DOUBLE_EQ(hist[2].volume, 1.0);
  audio.finish(c);
  EXPECT_FALSE(audio.playing(c));
  EXPECT_DOUBLE_EQ(audio.volume(c), 0.0);

  auto first = audio.takePlays();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].name, "anything");
  EXPECT_EQ(first[0].loops, 2);
  EXPECT_DOUBLE_EQ(first[0].offset, 0.05);
  audio.play(audio.load("other"), 0, 1.0, 0.05);
  auto second = audio.takePlays();
  ASSERT_EQ(second.size(), 1u) << "only the plays since the last call";
  EXPECT_EQ(second[0].name, "other");
  EXPECT_EQ(audio.playCount("anything"), 1);
  EXPECT_EQ(audio.nameOf(second[0].channel), "other");
  EXPECT_TRUE(audio.isPlaying("other"));
  EXPECT_FALSE(audio.isPlaying("anything"));

  audio.setMasterVolume(0.0);
  audio.setAmbient(true);
  EXPECT_DOUBLE_EQ(audio.masterVolume(), 0.0);
  EXPECT_TRUE(audio.ambient());
}

TEST(RecordingAudio, KnownLengthEndsOnceAndRepeatedPlaysOnTime) {
  sc::RecordingAudio audio(SOUND_DIR);
  double t = 10;
  audio.setTimeSource([&] { return t; });
  int h = audio.load("se_yes");
  ASSERT_GE(h, 0);
  const double len = *audio.length("se_yes") - 0.05;
  struct Case {
    int loops;
    double end;  // seconds after the start, < 0 for never
  } cases[] = {{0, len}, {2, 3 * len}, {-1, -1}, {99999998, 99999999 * len}};
  for (const Case& k : cases) {
    t = 10;
    int c = audio.play(h, k.loops, 0.5, 0.05);
    ASSERT_GE(c, 0);
    double end = k.end < 0 ? 1e9 : k.end;
    t = 10 + end * (1 - 1e-9);
    EXPECT_TRUE(audio.playing(c)) << "loops " << k.loops;
    t = 10 + end * (1 + 1e-9);
    EXPECT_EQ(audio.playing(c), k.end < 0) << "loops " << k.loops;
    audio.stop(c);
  }
}

}  // namespace
