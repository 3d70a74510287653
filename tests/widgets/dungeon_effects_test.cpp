// The room's effects: coin showers, the chest, the sparkles, and the room view around them.
#include <gtest/gtest.h>

#include "../app/harness.h"
#include "art/RoomArt.h"
#include "dungeon/Room.h"
#include "platform/Tween.h"
#include "widgets/Coin.h"
#include "widgets/Treasure.h"
#include "widgets/Twinkle.h"

using namespace sc;
using namespace sc::test;
using C = RoomConstants;

namespace {

// Each test gets a fresh game and an empty layer under the root, so the nodes a test adds are the
// layer's only children and a null parent() shows that an effect has left.
struct Effects : ::testing::Test {
  GameHarness h;
  NodePtr layer;
  void SetUp() override {
    h.homeIdle();  // the board a new player reads first is closed
    layer = h.game->root()->addChild(std::make_shared<Node>("Layer"));
    // Reading the names empties the log, so this drops the home screen's sounds before a test
    // compares the whole list.
    h.soundNames();
  }
  int count(const std::vector<Room::CoinFigure>& v, int type) {
    int n = 0;
    for (auto& f : v) n += f.type == type;
    return n;
  }
};

}  // namespace

TEST_F(Effects, ACoinShowerStandsForTheAmountDigitByDigit) {
  struct Case {
    uint64_t amount;
    int sacks, coins;
  };
  // Thousands and above become sacks, the three lowest digits coins, one figure for each unit of a
  // digit: 3456 gives 3 sacks and 4 + 5 + 6 = 15 coins. The shower stops at 30 figures and fills
  // from the highest digit, so 98765 gives 9 + 8 = 17 sacks and room for 13 of its 20 coins, and
  // 1,999,999,999 leaves no room for coins at all.
  const Case cases[] = {{1000, 1, 0}, {999, 0, 27}, {3456, 3, 15}, {130, 0, 4}, {7, 0, 7},
                        {1000000000, 1, 0}, {1999999999, 30, 0}, {98765, 17, 13}, {0, 0, 0}};
  for (const Case& c : cases) {
    auto plan = Room::coinFigures(c.amount);
    EXPECT_EQ(count(plan, Coin::TYPE_SACK), c.sacks) << c.amount;
    EXPECT_EQ(count(plan, Coin::TYPE_COIN), c.coins) << c.amount;
    EXPECT_LE(plan.size(), 30u);
  }
  // Sizes: a sack under 10,000 at 0.75, growing along the shower; coins by their worth.
  auto sack = Room::coinFigures(1000);
  EXPECT_DOUBLE_EQ(sack[0].scale, 0.7 * 0.75);
  auto big = Room::coinFigures(50000);
  EXPECT_DOUBLE_EQ(big[0].scale, 0.7 * 1.25);
  // The fifth sack has index 4: the growth adds 0.3 * 4 / 30 = 0.04 to the starting 0.7, while the
  // factor for the amount falls from 1.25 to 1.0.
  EXPECT_DOUBLE_EQ(big[4].scale, (0.7 + 0.3 * 4 / 30.0) * 1.0);  // 10,000 left: below 50,000
  EXPECT_DOUBLE_EQ(big[4].y, 16);
  auto small = Room::coinFigures(3);
  EXPECT_DOUBLE_EQ(small[0].scale, 0.7 * 0.5);
}

TEST_F(Effects, TheFirstCoinLandsInTimeAndCreditsBeforeItsClink) {
  auto coin = std::make_shared<Coin>(h.game->sounds(), h.game->platform().cosmetic);
  layer->addChild(coin);
  int credited = 0;
  std::vector<std::string> soundsAtCredit;
  coin->init(Coin::TYPE_COIN, 1, Coin::MODE_DROP, [&] {
    ++credited;
    // Taken inside the callback, this holds what had played up to the credit. It also empties the
    // log, so the clink found later must have come after it.
    soundsAtCredit = h.soundNames();
  });
  EXPECT_EQ(coin->name, "Coin");
  // It lands after 0.96 s and reaches the counter half a second later.
  h.wait(1.44);
  // 0.96 + 0.5 = 1.46 s, so 1.44 s is just short of the credit and the next 0.05 s passes it.
  EXPECT_EQ(credited, 0);
  h.wait(0.05);
  EXPECT_EQ(credited, 1);
  EXPECT_TRUE(soundsAtCredit.empty());
  auto after = h.soundNames();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(after[0] == "se_coin1:60" || after[0] == "se_coin2:60");
  EXPECT_EQ(coin->parent(), nullptr) << "removes itself";

  auto sack = std::make_shared<Coin>(h.game->sounds(), h.game->platform().cosmetic);
  layer->addChild(sack);
  int popped = 0;
  sack->init(Coin::TYPE_SACK, 1, Coin::MODE_APPEAR, [&] { ++popped; });
  EXPECT_EQ(sack->name, "Sack");
  h.wait(0.7);
  EXPECT_EQ(popped, 1);
  EXPECT_FALSE(sack->shadow()->visible);
  int gone = 0;
  // A sack that appears is taken away by remove(), with a callback of its own; the dropped coin
  // above left by itself.
  sack->remove([&] { ++gone; });
  h.wait(0.4);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(sack->parent(), nullptr);
}

TEST_F(Effects, AChestOpensOnAHitAndCanBeShutAgain) {
  int opened = 0;
  auto chest = std::make_shared<Treasure>(h.game->sounds(), false, [&] { ++opened; });
  layer->addChild(chest);
  EXPECT_FALSE(chest->isClicked(0, 10)) << "below its foot";
  EXPECT_FALSE(chest->isClicked(113, -10)) << "beside it";
  // A hit is more than a question: it starts the opening, which is why the same point misses on
  // the next call.
  EXPECT_TRUE(chest->isClicked(0, -10));
  EXPECT_FALSE(chest->isClicked(0, -10)) << "already opening";
  h.wait(1.0 / 60);
  EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_treasure:50"});
  h.wait(0.5);
  // About 0.52 s after the hit the lid is still not done; the next 0.15 s takes it past the end.
  EXPECT_EQ(opened, 0);
  h.wait(0.15);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(chest->child("Open_mc")->visible);
  chest->closeBox();
  h.wait(0.5);
  EXPECT_TRUE(chest->child("Close_mc")->visible);
  // Shutting the box makes it take hits again, and the callback given at construction fires a
  // second time.
  EXPECT_TRUE(chest->isClicked(-100, -150));
  h.wait(0.7);
  EXPECT_EQ(opened, 2);
  auto open = std::make_shared<Treasure>(h.game->sounds(), true);
  EXPECT_FALSE(open->isClicked(0, -10));
}

TEST_F(Effects, SparklesFreezeOnStopAndMoveOnANewStart) {
  auto t = std::make_shared<Twinkle>(h.game->platform().cosmetic);
  layer->addChild(t);
  t->init(240, 240, 1, 0.4);
  h.wait(1.0);
  for (auto& s : t->children()) {
    // The area is centred on the node: a width of 240 allows x from -120 to 120, and the height
    // does the same for y.
    EXPECT_LE(std::abs(s->x), 120);
    EXPECT_LE(std::abs(s->y), 120);
  }
  t->stopAll();
  std::vector<std::pair<double, double>> frozen;
  for (auto& s : t->children()) frozen.push_back({s->x, s->scaleX});
  h.wait(1.0);
  for (size_t i = 0; i < frozen.size(); ++i) {
    // Exact equality is meant here: after stopAll() no tween may write to a sparkle again, not
    // even by a tiny step.
    EXPECT_EQ(t->children()[i]->x, frozen[i].first);
    EXPECT_EQ(t->children()[i]->scaleX, frozen[i].second);
  }
  t->init(240, 240, 1, 0.4);
  h.wait(0.1);
  int moved = 0;
  for (size_t i = 0; i < frozen.size(); ++i) moved += t->children()[i]->x != frozen[i].first;
  EXPECT_GT(moved, 0);
  layer->removeChild(t.get());
  // The test's own pointer keeps the node alive after the layer lets go of it, so its state can
  // still be read.
  EXPECT_FALSE(t->running()) << "leaving the display stops them";
}

TEST_F(Effects, TheRoomViewShowsWhatTheRoomHolds) {
  auto view = std::make_shared<Room>(h.game->sounds(), h.game->pictures(), h.game->platform().cosmetic, "View");
  layer->addChild(view);
  RoomInfo r;
  r.gates = {C::GATE_TYPE_NONE, C::GATE_TYPE_WALL, C::GATE_TYPE_DOOR1, C::GATE_TYPE_DOOR2};
  r.type = C::TYPE_FLICK_TUTORIAL;
  // init writes to the record passed in: it turns the tutorial type into the entrance, so the
  // second init with the same record builds no hint.
  view->init(r);
  EXPECT_TRUE(view->child("Hint"));
  EXPECT_EQ(r.type, C::TYPE_ENTRANCE) << "the hint is shown once";
  view->init(r);
  EXPECT_FALSE(view->child("Hint"));
  // Doorways only where there is a passage; doors by kind.
  EXPECT_TRUE(view->child("Gate0")->visible);
  // Two ways of having no door: an open passage shows its gate but hides the door inside it, while
  // a wall hides the whole gate.
  EXPECT_FALSE(view->child("Gate0")->find("Door/Main")->visible);
  EXPECT_FALSE(view->child("Gate1")->visible);
  EXPECT_EQ(view->childAs<Clip>("Gate2/Door/Main")->frame(), 1);
  EXPECT_EQ(view->childAs<Clip>("Gate3/Door/Main")->frame(), 2);
  int opened = 0;
  h.soundNames();
  auto door = view->childAs<Clip>("Gate3/Door/Main");
  const double rise = art::dungeon::doorHeight(3);
  view->openDoor(3, [&] { ++opened; });
  // Out, then in: a quick start, a slow middle, a quick end.
  for (double at : {0.35, 0.7, 1.05}) {
    h.wait(0.35);
    // The door moves up, towards negative y, so -y / rise is the part of the way done. The three
    // readings fall at a quarter, half and three quarters of 1.4 s.
    EXPECT_NEAR(-door->y / rise, ease::quadOutIn(at / 1.4), 0.01) << at;
  }
  h.wait(0.25);
  // 1.05 + 0.25 = 1.3 s, still short of the 1.4 s rise; the next wait ends at 1.5 s.
  EXPECT_EQ(opened, 0);
  h.wait(0.2);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_door_open:60"});

  // An emptied chest and a room without one take no taps.
  r.type = C::TYPE_TREASURE_OPENED;
  view->init(r);
  // The view takes taps in its parent's coordinates, so a point 40 above the chest's foot goes to
  // global ones and back down into the layer's.
  Point c = view->treasure->localToGlobal(0, -40);
  Point p = layer->globalToLocal(c.x, c.y);
  EXPECT_FALSE(view->isClicked(p.x, p.y));
  r.type = C::TYPE_TREASURE;
  view->init(r);
  EXPECT_TRUE(view->isClicked(p.x, p.y));

  // A shower of 999 coins: 27 figures in the view, one clatter, one credit.
  r.type = C::TYPE_NONE;
  view->init(r);
  int credited = 0;
  h.soundNames();
  view->dropCoins(999, [&] { ++credited; });
  int coins = 0;
  for (auto& n : view->children()) coins += n->name == "Coin";
  EXPECT_EQ(coins, 27);
  EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_coins:30"});
  h.wait(2.0);
  // The whole shower credits once, not once for each of its 27 figures.
  EXPECT_EQ(credited, 1);
  h.wait(0.6);
  coins = 0;
  for (auto& n : view->children()) coins += n->name == "Coin";
  EXPECT_EQ(coins, 0) << "all collected";

  // The tombstone darkens once visited.
  r.type = C::TYPE_TOMB;
  view->init(r);
  int visited = 0;
  view->openTomb([&] { ++visited; });
  h.wait(1.6);
  EXPECT_EQ(visited, 1);
  EXPECT_DOUBLE_EQ(view->tomb()->color.rm, 0.4);
  r.type = C::TYPE_TOMB_OPENED;
  view->init(r);
  // Entering a tomb already visited must give the same dark value as the visit did, with no
  // openTomb call.
  EXPECT_DOUBLE_EQ(view->tomb()->color.rm, 0.4);
}
