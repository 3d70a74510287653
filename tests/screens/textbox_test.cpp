#include <gtest/gtest.h>

#include "../app/harness.h"
#include "widgets/Num.h"

using namespace sc;
using sc::test::GameHarness;

struct TextboxTest : ::testing::Test {
  GameHarness h;
  int yes = 0, no = 0;
  void SetUp() override { h.soundNames(); }
  Callback onYes() { return [this] { ++yes; }; }
  Callback onNo() { return [this] { ++no; }; }
  NodePtr n(const std::string& p) { return h.node("Textbox/" + p); }
};

TEST_F(TextboxTest, CoinPreviewTable) {
  struct Case {
    long long bank, coin;
    const char* shown;
    bool yesEnabled;
  };
  const Case cases[] = {{4999, -5000, "-5,000", false}, {5000, -5000, "-5,000", true}, {0, 20000, "+20,000", true}};
  for (auto& c : cases) {
    h.player()["total_coin"] = c.bank;
    h.game->messages().openTextbox(test::boxOf("Buy?", 0, 0.5, Textbox::MODE_CONFIRM, onYes(), onNo(), nullptr, c.coin));
    h.wait(0.4);
    auto num = h.game->textbox->coinNum();
    ASSERT_TRUE(num);
    EXPECT_EQ(num->text(), c.shown);
    EXPECT_TRUE(n("Main/Coin")->visible);
    EXPECT_EQ(num->color.gm < 0.5, !c.yesEnabled) << "red when the bank cannot pay";
    EXPECT_EQ(n("YesBtn")->alpha, c.yesEnabled ? 1.0 : 0.5);
    int before = yes;
    h.tap("Textbox/YesBtn");
    EXPECT_EQ(yes - before, c.yesEnabled ? 1 : 0) << c.shown;
    h.game->messages().closeTextbox();
    h.wait(0.3);
  }
  h.game->messages().openTextbox(test::boxOf("Free", 0, 0.5, Textbox::MODE_CONFIRM, onYes(), onNo()));
  h.wait(0.4);
  EXPECT_FALSE(n("Main/Coin")->visible);
  EXPECT_FALSE(h.game->textbox->coinNum()->visible);
}

TEST_F(TextboxTest, BackKeyPerMode) {
  // Escape prompt: back is the negative action, with its sound.
  h.game->messages().openTextbox(test::boxOf("Go on?", -100, 0, Textbox::MODE_ESCAPE, onYes(), onNo()));
  h.back();
  EXPECT_EQ(no, 0) << "disarmed while showing";
  h.wait(0.35);
  EXPECT_TRUE(n("ContinueBtn")->visible);
  EXPECT_FALSE(n("YesBtn")->visible);
  EXPECT_EQ(n("EscapeBtn")->y, -100 + 210);
  h.soundNames();
  h.back();
  EXPECT_EQ(no, 1);
  EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_no:50"});
  // Normal notice: back acts as a tap on the backdrop, silently.
  h.game->messages().openTextbox(test::boxOf("Found!", 200, 0.7, Textbox::MODE_NORMAL, onYes()));
  h.wait(0.35);
  EXPECT_TRUE(n("Main/Arrow")->visible);
  h.soundNames();
  h.back();
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(h.soundNames().empty());
  // Without a callback: no arrow, taps and back do nothing.
  h.game->messages().openTextbox(test::boxOf("Wait", 0, 0.5, Textbox::MODE_NORMAL));
  h.wait(0.5);
  EXPECT_FALSE(n("Main/Arrow")->visible);
  h.back();
  h.tap("Textbox/Base");
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(h.boxShown());
}

TEST_F(TextboxTest, ShowTimingAndBackdrop) {
  h.game->messages().openTextbox(test::boxOf("Hello", 50, 0.7, Textbox::MODE_NORMAL, onYes()));
  EXPECT_FALSE(h.boxShown()) << "shown from the next frame";
  h.wait(1.0 / 60);
  EXPECT_TRUE(h.boxShown());
  EXPECT_FALSE(n("Main/field")->visible);
  h.wait(0.15);
  EXPECT_GT(n("Base")->alpha, 0.0);
  EXPECT_LT(n("Base")->alpha, 0.7);
  h.wait(0.2);
  EXPECT_EQ(n("Base")->alpha, 0.7);
  EXPECT_EQ(n("Main")->scaleX, 1.0);
  EXPECT_EQ(n("Main")->y, 50);
  EXPECT_TRUE(n("Main/field")->visible);
  double y0 = n("Main/Arrow")->y;
  h.wait(0.2);
  EXPECT_NE(n("Main/Arrow")->y, y0) << "the arrow bobs";
  EXPECT_TRUE(h.tap("Textbox/Base"));
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(h.tap("Textbox/Base") && yes == 2) << "the tap handler is one-shot";
}

TEST_F(TextboxTest, CloseCallbackAndReopenFromIt) {
  h.game->messages().openTextbox(test::boxOf("One", 0, 0.5, Textbox::MODE_NORMAL, [&] {
    h.game->messages().closeTextbox([&] { h.game->messages().openTextbox(test::boxOf("Two", 0, 0.5, Textbox::MODE_NORMAL, onYes())); });
  }));
  h.wait(0.4);
  h.tap("Textbox/Base");
  h.wait(0.15);
  EXPECT_TRUE(h.boxShown()) << "still hiding";
  h.wait(0.6);
  EXPECT_TRUE(h.boxShown());
  EXPECT_EQ(h.fieldText(), "Two");
  EXPECT_EQ(n("Main")->scaleX, 1.0);
  EXPECT_TRUE(n("Main")->visible);
  h.tap("Textbox/Base");
  EXPECT_EQ(yes, 1);
}

TEST_F(TextboxTest, OpenDuringHideCancelsItsCallback) {
  int closed = 0;
  h.game->messages().openTextbox(test::boxOf("A", 0, 0.5, Textbox::MODE_CONFIRM, onYes(), onNo()));
  h.wait(0.4);
  h.game->messages().closeTextbox([&] { ++closed; });
  h.wait(0.1);
  auto pic = std::make_shared<Picture>(std::make_shared<Canvas>(240, 240, 0xFFFF0000));
  pic->centre();
  h.game->messages().openTextbox(test::boxOf("B", 100, 0.5, Textbox::MODE_CONFIRM, onYes(), onNo(), pic, -800));
  h.wait(0.5);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(h.boxShown());
  EXPECT_EQ(pic->y, 100 - 120 - 130);
  EXPECT_EQ(pic->scaleX, 1.0);
  // The next message without a picture shows none.
  h.game->messages().openTextbox(test::boxOf("C", 0, 0.5, Textbox::MODE_CONFIRM, onYes(), onNo()));
  h.wait(0.5);
  EXPECT_EQ(n("Picture")->numChildren(), 0u);
  EXPECT_EQ(pic->parent(), nullptr);
}
