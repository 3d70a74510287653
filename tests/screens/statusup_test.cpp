// The status allocation panel: steps, holds, the even split, reset, OK, help and the back key.
#include <gtest/gtest.h>

#include "../app/harness.h"
#include "widgets/Num.h"

using namespace sc;

namespace {

struct StatusUpTest : ::testing::Test {
  test::GameHarness h;
  int closed = 0;

  // Opens the panel for `levels` levels gained, wearing `gear` and `accessory` (expedition lists).
  void open(int levels, Record gear = Record::parse("[[0, 0], [0, 0], [0, 0]]"),
            Record acc = Record::parse("[[0, 0], [-1, -1], [-1, -1], [-1, -1], [-1, -1], [-1, -1]]")) {
    Record& p = h.player();
    p["playing"] = true;
    p["gear_playing"] = gear;
    p["accessory_playing"] = acc;
    p["old_level"] = 3;
    p["level"] = 3 + levels;
    p["hp"] = 100;
    p["offense"] = 10;
    p["defense"] = 10;
    p["speed"] = 5;
    p["luck"] = 1;
    h.game->openStatusUp([this] { ++closed; });
    h.wait(0.35);
    h.game->sounds().takeLog();
  }
  StatusUp& s() { return *h.game->statusup; }
  std::string text(const std::string& path) { return h.game->root()->childAs<Text>("StatusUp/" + path)->text(); }
  std::string points() { return h.game->root()->childAs<Num>("StatusUp/pointNum")->text(); }
  bool on(const std::string& path) {
    auto n = h.node("StatusUp/" + path);
    return n && pointer::reaches(h.platform->stage, *n);
  }
  bool tap(const std::string& path) { return h.tap("StatusUp/" + path); }
  void press(const std::string& path) { pointer::tap(h.platform->stage, *h.node("StatusUp/" + path), true); }
  void release(const std::string& path) {
    Point c = pointer::centreOf(*h.node("StatusUp/" + path));
    h.platform->stage.pointerUp(c.x, c.y);
  }
  std::vector<std::string> soundKinds() {
    std::vector<std::string> out;
    for (auto& e : h.game->sounds().takeLog()) out.push_back(e.kind + " " + e.name);
    return out;
  }
};

}  // namespace

TEST_F(StatusUpTest, OneLevelMovesOnePointAPress) {
  open(1);
  EXPECT_EQ(s().pointMax(), 5u);
  EXPECT_EQ(s().step(), 1u);
  EXPECT_EQ(points(), "5");
  EXPECT_EQ(text("Num0"), "100");
  EXPECT_FALSE(on("OkBtn"));
  EXPECT_FALSE(on("ResetBtn"));
  EXPECT_FALSE(on("M0"));
  EXPECT_TRUE(on("AutoBtn"));
  EXPECT_EQ(h.node("StatusUp/OkBtn")->color.rm, 0.3) << "a disabled button is drawn dark";
  ASSERT_TRUE(tap("P0"));
  EXPECT_EQ(points(), "4");
  EXPECT_EQ(text("Inc0"), "+5");
  EXPECT_TRUE(on("M0"));
  EXPECT_TRUE(on("ResetBtn"));
  ASSERT_TRUE(tap("P0"));
  EXPECT_EQ(text("Inc0"), "+10");
  EXPECT_EQ(text("Num0"), "100") << "the values stay as they were at the opening";
  ASSERT_TRUE(tap("M0"));
  ASSERT_TRUE(tap("M0"));
  EXPECT_EQ(points(), "5");
  EXPECT_EQ(text("Inc0"), "");
  EXPECT_FALSE(on("M0"));
  EXPECT_FALSE(on("ResetBtn")) << "nothing allocated any more";
}

TEST_F(StatusUpTest, SevenLevelsStepByTwoAndTheLastPressTakesTheRest) {
  open(7);
  EXPECT_EQ(s().step(), 2u);
  for (int i = 0; i < 17; ++i) ASSERT_TRUE(tap("P1"));
  EXPECT_EQ(points(), "1");
  EXPECT_FALSE(on("OkBtn"));
  soundKinds();
  ASSERT_TRUE(tap("P1"));
  EXPECT_EQ(s().incArray()[1], 35u);
  EXPECT_EQ(points(), "0");
  EXPECT_EQ(text("Inc1"), "+105");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(on("P" + std::to_string(i))) << i;
  EXPECT_TRUE(on("OkBtn"));
  auto sounds = soundKinds();
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[0], "play se_count");
  EXPECT_EQ(sounds[1], "stop se_count") << "stopped when the points run out";

  // A minus press on a count below the step gives back only that count.
  ASSERT_TRUE(tap("ResetBtn"));
  for (int i = 0; i < 17; ++i) ASSERT_TRUE(tap("P1"));
  ASSERT_TRUE(tap("P2"));
  EXPECT_EQ(s().incArray()[2], 1u);
  soundKinds();
  ASSERT_TRUE(tap("M2"));
  EXPECT_EQ(s().incArray()[2], 0u);
  EXPECT_EQ(points(), "1");
  EXPECT_FALSE(on("OkBtn"));
  EXPECT_TRUE(on("P3")) << "plus buttons come back";
  sounds = soundKinds();
  EXPECT_EQ(sounds[1], "stop se_count") << "stopped when a stat is back to 0";
}

TEST_F(StatusUpTest, HoldingRepeatsUntilReleased) {
  open(7);
  press("P0");
  auto log = h.game->sounds().takeLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].name, "se_count");
  EXPECT_EQ(log[0].vol, 15);
  EXPECT_EQ(log[0].loop, 99999999);
  EXPECT_EQ(s().incArray()[0], 2u) << "the first step comes with the press";
  h.wait(0.3);
  // A step 0.05 s after the hold starts and then every 0.06 s.
  const unsigned held = s().incArray()[0];
  EXPECT_GE(held, 2u + 2 * 4);
  EXPECT_LE(held, 2u + 2 * 6);
  release("P0");
  EXPECT_EQ(soundKinds(), std::vector<std::string>{"stop se_count"});
  h.wait(0.3);
  EXPECT_EQ(s().incArray()[0], held);

  // Held past the last point: nothing more moves, the release still ends it.
  press("P4");
  h.wait(2);
  EXPECT_EQ(s().pointNum(), 0u);
  EXPECT_EQ(s().incArray()[0] + s().incArray()[4], 35u);
  release("P4");
  h.wait(0.2);
  EXPECT_EQ(s().incArray()[0] + s().incArray()[4], 35u);
  EXPECT_EQ(soundKinds().back(), "stop se_count");
}

TEST_F(StatusUpTest, AutoSplitsEvenlyAndPreviewsCountTheMultiplier) {
  // Thief's Knife: +150 and x110 % attack; Rose Corsage Lv.3: x120 % HP and +55 luck.
  open(3, Record::parse("[[103, 1], [0, 0], [0, 0]]"),
       Record::parse("[[1023, 3], [-1, -1], [-1, -1], [-1, -1], [-1, -1], [-1, -1]]"));
  EXPECT_EQ(text("About0"), "Equipment: x120%");
  EXPECT_EQ(text("About1"), "Equipment: +150  x110%");
  EXPECT_EQ(text("About2"), "");
  EXPECT_EQ(text("About4"), "Equipment: +55  ") << "ceil(45 x 1.2) in doubles; the two spaces stay";
  EXPECT_EQ(text("Num1"), "176") << "ceil((10 + 150) x 1.1)";
  ASSERT_TRUE(tap("AutoBtn"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s().incArray()[size_t(i)], 3u) << i;
  EXPECT_EQ(text("Inc0"), "+18") << "ceil(3 x 1.2 x 5)";
  EXPECT_EQ(text("Inc1"), "+10") << "ceil(3 x 1.1 x 3)";
  EXPECT_EQ(text("Inc2"), "+9");
  EXPECT_EQ(text("Inc4"), "+3") << "a flat bonus alone: points x gain";
  EXPECT_EQ(points(), "0");
  EXPECT_TRUE(on("OkBtn"));
  EXPECT_FALSE(on("P0"));
  EXPECT_TRUE(on("M0"));
  EXPECT_EQ(soundKinds(), std::vector<std::string>{"play se_click"});
  ASSERT_TRUE(tap("ResetBtn"));
  EXPECT_EQ(points(), "15");
  EXPECT_FALSE(on("OkBtn"));
  EXPECT_TRUE(on("P0"));

  // The preview counts the HP multiplier (30); OK adds the plain gain (25).
  h.player()["level"] = 4;
  s().clickable(false);
  h.game->openStatusUp([this] { ++closed; });
  h.wait(0.35);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(tap("P0"));
  EXPECT_EQ(text("Inc0"), "+30");
  ASSERT_TRUE(tap("OkBtn"));
  EXPECT_EQ(getInt(h.player(), "hp"), 125);
  EXPECT_EQ(getInt(h.player(), "offense"), 10);
  EXPECT_EQ(closed, 0);
  h.wait(0.25);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(h.node("StatusUp")->visible);
  EXPECT_FALSE(h.game->messages().backKeyHasHandler()) << "the caller sets the back key next";
  EXPECT_FALSE(h.game->messages().backKeyEnabled());

  // A later opening without equipment bonuses clears the lines.
  h.player()["level"] = 5;
  h.player()["old_level"] = 4;
  h.player()["gear_playing"] = Record::parse("[[0, 0], [0, 0], [0, 0]]");
  h.player()["accessory_playing"] = Record::parse("[[0, 0], [-1, -1], [-1, -1], [-1, -1], [-1, -1], [-1, -1]]");
  h.game->openStatusUp([this] { ++closed; });
  h.wait(0.35);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(text("About" + std::to_string(i)), "") << i;
  EXPECT_EQ(text("Inc0"), "");
}

TEST_F(StatusUpTest, BackKeySplitsEvenlyAndConfirms) {
  open(2);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(tap("P1"));
  ASSERT_TRUE(on("OkBtn"));
  soundKinds();
  h.back();
  EXPECT_EQ(getInt(h.player(), "hp"), 110);
  EXPECT_EQ(getInt(h.player(), "offense"), 16) << "the hand-made choice is replaced";
  EXPECT_EQ(getInt(h.player(), "defense"), 16);
  EXPECT_EQ(getInt(h.player(), "speed"), 9);
  EXPECT_EQ(getInt(h.player(), "luck"), 3);
  EXPECT_EQ(soundKinds(), std::vector<std::string>{"play se_yes"}) << "no click from the back key";
  h.wait(0.25);
  EXPECT_EQ(closed, 1);
}

TEST_F(StatusUpTest, TheBackKeyUnderAHeldButtonClosesWithTheCountingSound) {
  open(7);
  press("P0");
  h.wait(0.2);
  ASSERT_TRUE(h.platform->audio.isPlaying("se_count"));
  soundKinds();
  h.back();
  EXPECT_EQ(soundKinds(), (std::vector<std::string>{"stop se_count", "play se_yes"}));
  h.wait(0.25);
  EXPECT_EQ(closed, 1);
  release("P0");  // the finger comes up on a closed panel
  h.wait(0.5);
  EXPECT_FALSE(h.platform->audio.isPlaying("se_count"));
  EXPECT_TRUE(soundKinds().empty());
}

TEST_F(StatusUpTest, HelpOverlayTakesTheBackKeyFirst) {
  open(1);
  ASSERT_TRUE(tap("HelpBtn"));
  EXPECT_TRUE(h.node("StatusUp/Help")->visible);
  EXPECT_EQ(text("Help/HpField"), "Your maximum hit points in battle.");
  EXPECT_FALSE(tap("P0")) << "the overlay covers the panel";
  h.back();
  EXPECT_FALSE(h.node("StatusUp/Help")->visible);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(getInt(h.player(), "hp"), 100);
  ASSERT_TRUE(tap("HelpBtn"));
  ASSERT_TRUE(tap("Help/CloseBtn"));
  EXPECT_EQ(soundKinds(), std::vector<std::string>(4, "play se_click"));
  h.back();
  h.wait(0.25);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(getInt(h.player(), "hp"), 105);
}

TEST_F(StatusUpTest, NoLevelGainedCallsBackAtOnce) {
  h.player()["level"] = 4;
  h.player()["old_level"] = 4;
  h.game->sounds().takeLog();
  h.game->openStatusUp([this] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(!h.game->statusup || !h.game->statusup->visible);
  EXPECT_TRUE(h.soundNames().empty());
}
