// The result screen at the end of an expedition.
#include <gtest/gtest.h>

#include "../app/harness.h"
#include "screens/Gameover.h"
#include "widgets/Num.h"

using namespace sc;
using namespace sc::test;

namespace {

struct Result : ::testing::Test {
  GameHarness h;
  // Counts runs of the callback given to the panel; gtest builds a new fixture for each test, so
  // it starts at 0.
  int closed = 0;
  // Fills the player record before handing it to init, then returns the live panel. The first call
  // builds the panel if the game has none and later calls reuse it, so one test can open it
  // several times.
  Gameover& open(bool floorRecord, bool coinRecord, int64_t coin = 1234567) {
    if (!h.game->gameover) h.homeIdle();  // the board a new player reads first is closed
    Record& p = h.player();
    p["floor"] = 12;
    p["level"] = 7;
    p["coin"] = coin;
    if (!h.game->gameover) {
      h.game->gameover = std::make_shared<Gameover>(Gameover::Roles{.keys = h.game->messages(), .sounds = h.game->sounds()});
      h.game->root()->addChildBelow(h.game->gameover, h.game->cover.get());
    }
    h.game->gameover->init(p, floorRecord, coinRecord, "You were defeated.", [this] { ++closed; });
    return *h.game->gameover;
  }
  std::string num(const char* name) { return h.game->root()->childAs<Num>(std::string("Gameover/") + name)->text(); }
};

}  // namespace

TEST_F(Result, ShowsTheRunAndTheRecordsItSet) {
  struct Case {
    bool floor, coin;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    open(c.floor, c.coin);
    h.wait(1.2);
    EXPECT_EQ(num("floorNum"), "12F");
    EXPECT_EQ(num("levelNum"), "7");
    EXPECT_EQ(num("coinNum"), "1,234,567");
    EXPECT_EQ(h.game->root()->childAs<Text>("Gameover/field")->text(), "You were defeated.");
    EXPECT_EQ(h.node("Gameover/RecordFloor")->visible, c.floor);
    EXPECT_EQ(h.node("Gameover/RecordCoin")->visible, c.coin);
    if (c.floor) {
      EXPECT_DOUBLE_EQ(h.node("Gameover/RecordFloor")->scaleX, 1);
    }
    // Closes the panel and waits out the closing, so the next case opens it afresh.
    h.game->gameover->okClicked();
    h.wait(0.3);
  }
  open(false, false, 0);
  EXPECT_EQ(num("coinNum"), "0");
}

TEST_F(Result, OkAndTheBackKeyCloseOnlyOnceShownThenCallBack) {
  open(true, true);
  // Back is refused at 0.5 s after opening and accepted at 0.5 + 0.1 + 0.6 = 1.2 s.
  h.wait(0.5);
  h.back();  // still showing: nothing happens
  h.wait(0.1);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(h.game->gameover->visible);
  h.wait(0.6);
  // The result is dropped on purpose: the next call should list only the sound made by the back
  // key.
  h.soundNames();
  h.back();
  EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_yes:50"});
  h.wait(0.1);
  EXPECT_EQ(closed, 0) << "the panel shrinks away first";
  h.wait(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(h.game->gameover->visible);

  // The count carries on over reopenings of the same panel: back key 1, tap 2, default action 3.
  open(false, false);
  h.wait(1.2);
  EXPECT_TRUE(h.tap("Gameover/OkBtn"));
  EXPECT_FALSE(h.tap("Gameover/OkBtn")) << "one tap closes";
  h.wait(0.3);
  EXPECT_EQ(closed, 2);
  open(false, false);
  h.wait(1.2);
  EXPECT_TRUE(h.game->gameover->defaultAction());
  h.wait(0.3);
  EXPECT_EQ(closed, 3);
}
