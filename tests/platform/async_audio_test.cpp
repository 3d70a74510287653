// The sound device opening beside the first frames: what the game asked for meanwhile
// happens once it is there.
#include <gtest/gtest.h>

#include <future>
#include <map>

#include "platform/AsyncAudio.h"

using namespace sc;

namespace {

// A device that knows a few sounds and records what it was asked.
struct FakeDevice : Audio {
  std::map<std::string, int> known{{"bgm", 7}, {"hit", 8}};
  struct Play {
    int handle, loops;
    double volume, offset;
  };
  std::map<int, Play> plays;
  std::vector<int> stopped;
  double master = 1;
  bool ambient = false;
  int load(const std::string& n) override { return known.count(n) ? known[n] : -1; }
  int play(int h, int loops, double v, double off) override {
    int c = int(plays.size()) + 100;
    plays[c] = {h, loops, v, off};
    return c;
  }
  void setVolume(int c, double v) override { plays.at(c).volume = v; }
  void stop(int c) override { stopped.push_back(c); }
  bool playing(int c) const override { return plays.count(c) && std::find(stopped.begin(), stopped.end(), c) == stopped.end(); }
  void setMasterVolume(double v) override { master = v; }
  double masterVolume() const override { return master; }
  void setAmbient(bool a) override { ambient = a; }
};

struct Opening {
  std::promise<void> release;
  FakeDevice* device = nullptr;
  double t = 10;
  std::unique_ptr<AsyncAudio> audio;
  explicit Opening(bool fails = false) {
    auto gate = release.get_future().share();
    audio = std::make_unique<AsyncAudio>(
        [this, gate, fails]() -> std::unique_ptr<Audio> {
          gate.wait();
          if (fails) return nullptr;
          auto d = std::make_unique<FakeDevice>();
          device = d.get();
          return d;
        },
        [this] { return t; });
  }
  void open() {
    release.set_value();
    while (!audio->ready()) audio->poll();
  }
};

}  // namespace

TEST(AsyncAudio, RequestsBeforeTheDeviceHappenWhenItOpens) {
  Opening o;
  AsyncAudio& a = *o.audio;
  a.setAmbient(true);
  a.setMasterVolume(0.5);
  int bgm = a.load("bgm"), hit = a.load("hit"), gone = a.load("missing");
  ASSERT_GE(bgm, 0);
  EXPECT_EQ(a.load("bgm"), bgm);
  int music = a.play(bgm, -1, 0.8, 0.25);
  int blip = a.play(hit, 0, 1, 0);
  int lost = a.play(gone, 0, 1, 0);
  ASSERT_GE(music, 0);
  EXPECT_TRUE(a.playing(music));
  a.setVolume(music, 0.4);
  a.stop(blip);
  EXPECT_FALSE(a.playing(blip));
  EXPECT_FALSE(a.ready());
  o.t = 11.5;  // the device took 1.5 s

  o.open();
  FakeDevice& d = *o.device;
  EXPECT_TRUE(d.ambient);
  EXPECT_DOUBLE_EQ(d.master, 0.5);
  ASSERT_EQ(d.plays.size(), 1u) << "the stopped sound and the missing one never start";
  const auto& p = d.plays.begin()->second;
  EXPECT_EQ(p.handle, 7);
  EXPECT_EQ(p.loops, -1);
  EXPECT_DOUBLE_EQ(p.volume, 0.4);
  EXPECT_DOUBLE_EQ(p.offset, 1.75) << "the music is where it would be by now";
  EXPECT_TRUE(a.playing(music));
  EXPECT_FALSE(a.playing(lost));
  a.setVolume(music, 0.1);
  EXPECT_DOUBLE_EQ(d.plays.begin()->second.volume, 0.1) << "the early channel reaches the device's";
  a.stop(music);
  EXPECT_FALSE(a.playing(music));

  // Once open, requests go straight through; unknown sounds are known to be missing.
  EXPECT_EQ(a.load("missing"), -1);
  EXPECT_EQ(a.load("nothing either"), -1);
  int again = a.play(a.load("hit"), 0, 1, 0);
  EXPECT_EQ(d.plays.at(again).handle, 8);
  a.setMasterVolume(0.9);
  EXPECT_DOUBLE_EQ(a.masterVolume(), 0.9);
}

TEST(AsyncAudio, NoDeviceIsSilence) {
  Opening o(true);
  AsyncAudio& a = *o.audio;
  int music = a.play(a.load("bgm"), -1, 1, 0);
  o.open();
  EXPECT_EQ(a.device(), nullptr);
  EXPECT_FALSE(a.playing(music));
  EXPECT_EQ(a.play(a.load("bgm"), 0, 1, 0), -1);
  a.setVolume(music, 1);
  a.stop(music);
  a.setMasterVolume(0.3);
  EXPECT_DOUBLE_EQ(a.masterVolume(), 0.3);
}

TEST(AsyncAudio, EndsWhileTheDeviceIsStillOpening) {
  Opening o;
  o.audio->play(o.audio->load("bgm"), -1, 1, 0);
  std::thread late([&] { o.release.set_value(); });
  o.audio.reset();  // waits for the opening, then closes the device it never used
  late.join();
}
