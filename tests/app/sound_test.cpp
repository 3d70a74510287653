#include <gtest/gtest.h>

#include "app/SoundWrapper.h"
#include "harness.h"

using namespace sc;
using sc::test::GameHarness;

struct SoundTest : ::testing::Test {
  GameHarness h;
  RecordingAudio& audio() { return h.platform->audio; }
  int channel(const std::string& name) { return h.game->sounds().wrapper(name)->channel(); }
};

TEST_F(SoundTest, FirstPlaybackStartsSilentAndIsSetAtOnce) {
  h.game->sounds().playSound("se_click", 30);
  auto play = audio().lastPlay("se_click");
  ASSERT_TRUE(play);
  EXPECT_EQ(play->volume, 0) << "a new wrapper remembers 0";
  EXPECT_DOUBLE_EQ(play->offset, 0.05);
  EXPECT_EQ(play->loops, 0);
  EXPECT_DOUBLE_EQ(audio().volume(channel("se_click")), 0.30);
  h.game->sounds().playSound("se_click", 30);
  EXPECT_DOUBLE_EQ(audio().lastPlay("se_click")->volume, 0.30) << "the next one starts at the remembered volume";
  EXPECT_EQ(audio().playCount("se_click"), 2);
  EXPECT_EQ(audio().playingChannels().size(), 1u) << "a name never has two channels";
}

TEST_F(SoundTest, FadeInFromSilenceBeginsNextFrame) {
  h.game->sounds().playSound("bgm_home2", 20, 0, 2);
  int ch = channel("bgm_home2");
  EXPECT_EQ(audio().volume(ch), 0);
  h.wait(1.0 / 60);
  EXPECT_GT(audio().volume(ch), 0);
  h.wait(1.0);
  EXPECT_NEAR(audio().volume(ch), 0.1, 0.002);
  h.wait(1.1);
  EXPECT_DOUBLE_EQ(audio().volume(ch), 0.2);
  EXPECT_EQ(h.game->sounds().wrapper("bgm_home2")->getvol(), 0) << "a fade leaves the remembered volume";
}

TEST_F(SoundTest, FadeOutStopsAndTheNextPlayStartsAtTheVolume) {
  h.game->sounds().playSound("bgm_dungeon", 70, 99999999);
  EXPECT_EQ(audio().lastPlay("bgm_dungeon")->loops, -1) << "99999999 repeats is endless";
  int ch = channel("bgm_dungeon");
  h.game->sounds().stopSound("bgm_dungeon", 3);
  h.wait(1.5);
  EXPECT_NEAR(audio().volume(ch), 0.35, 0.01);
  EXPECT_TRUE(audio().playing(ch));
  h.wait(1.6);
  EXPECT_FALSE(audio().playing(ch));
  h.game->sounds().playSound("bgm_dungeon", 70, 99999999);
  EXPECT_DOUBLE_EQ(audio().lastPlay("bgm_dungeon")->volume, 0.70);
}

TEST_F(SoundTest, SetVolumeZeroStopsAndUnknownNamesDoNothing) {
  h.game->sounds().playSound("se_count", 15, 99999999);
  int ch = channel("se_count");
  h.game->sounds().setSoundVolume("se_count", 0);
  EXPECT_FALSE(audio().playing(ch));
  size_t plays = audio().plays().size();
  h.game->sounds().stopSound("never_played");
  h.game->sounds().setSoundVolume("never_played", 50, 1);
  EXPECT_EQ(h.game->sounds().wrapper("never_played"), nullptr);
  EXPECT_EQ(audio().plays().size(), plays);
}

TEST(SoundFiles, MissingAssetIsSilent) {
  RecordingAudio audio(std::string(SC_BUILD_DIR) + "/no-such-folder");
  Clock clock;
  SoundWrapper w(audio, clock, audio.load("se_click"));
  w.playSound();
  w.setvol(50);
  w.fade(0, 1, true);
  clock.advance(2);
  EXPECT_EQ(w.channel(), -1);
  EXPECT_TRUE(audio.plays().empty());
}
