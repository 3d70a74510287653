// The expedition panel: start floors, potions and their price, departures and resuming.
#include <gtest/gtest.h>

#include "home/ReadyPanel.h"
#include "home/Tower.h"
#include "home_harness.h"

using namespace sc;
using sc::test::contains;
using sc::test::HomeHarness;
using C = GameConstants;

namespace {
// Starts a game whose save has floorMax floors built and the given number cleared, then lets the
// start-up play out, since the home screen takes no taps before its opening has ended. Both scenes
// chosen here start without a story show that would hold the screen.
void tower(HomeHarness& h, int floorMax, int cleared, long long coins = 0) {
  h.start([&](Record& r) {
    r["floor_max"] = floorMax;
    r["record_floor_clear"] = cleared;
    r["total_coin"] = coins;
    r["scene"] = floorMax >= 30 ? C::SCENE_EXTRA : C::SCENE_BOSS2;
  });
  h.wait(3);
}
}  // namespace

// Tile i opens the panel at floor 3i + 1, held to the highest entrance of the tower and to tile 7,
// which is 22F. In a tower of 30, tile 9 would be 28F but gives 22F and shows tile 7. Up is on
// while a higher entrance exists, Down while a lower one does.
TEST(HomeReady, StartFloorsFromTheTileAndTheirButtons) {
  struct Case {
    int floorMax, tile;
    const char* start;
    int shown;
    bool up, down;
  };
  const Case cases[] = {{6, 0, "1F", 0, true, false},  {6, 1, "4F", 1, false, true},  {9, 0, "1F", 0, true, false},
                        {9, 1, "4F", 1, true, true},   {9, 2, "7F", 2, false, true},  {30, 6, "19F", 6, true, true},
                        {30, 7, "22F", 7, false, true}, {30, 8, "22F", 7, false, true}, {30, 9, "22F", 7, false, true}};
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.floorMax) + " tile " + std::to_string(c.tile));
    HomeHarness h;
    tower(h, c.floorMax, c.floorMax);
    ASSERT_TRUE(h.tap("Base/F" + std::to_string(c.tile)));
    EXPECT_TRUE(contains(h.sounds(), "play se_click:30"));
    h.wait(0.5);
    EXPECT_TRUE(h.shown("Ready"));
    EXPECT_EQ(h.num("Ready/startFloorNum"), c.start);
    EXPECT_EQ(h.reaches("Ready/UpBtn"), c.up);
    EXPECT_EQ(h.reaches("Ready/DownBtn"), c.down);
    EXPECT_DOUBLE_EQ(h.node("Ready/UpBtn")->alpha, c.up ? 1 : 0.4);
    // The shown tile is brought to the panel at twice its size.
    auto base = h.node("Base");
    EXPECT_DOUBLE_EQ(base->scaleX, 2);
    // Tower::tileY(i) is 430 - 85 * i, so tile 7 lies at -165 and the base has to move to 180, as
    // 180 - 330 is -150. The shown tile counts here, not the tapped one, or tiles 8 and 9 would
    // miss.
    EXPECT_DOUBLE_EQ(base->y + 2 * Tower::tileY(c.shown), -150);
    EXPECT_FALSE(h.tap("Base/F" + std::to_string(c.shown))) << "the panel's cover lies over the tower";
    h.back();
    EXPECT_TRUE(contains(h.sounds(), "play se_no:50"));
    h.wait(0.4);
    EXPECT_FALSE(h.shown("Ready"));
    EXPECT_DOUBLE_EQ(base->scaleX, 1);
    EXPECT_TRUE(h.home().isClickable());
  }
}

// Tile 6 starts at 19F, one step up reaches 22F, the last entrance, and seven steps of three
// floors lead from there to 1F.
TEST(HomeReady, UpAndDownStepThreeFloorsAndStopAtTheEnds) {
  HomeHarness h;
  tower(h, 30, 30);
  ASSERT_TRUE(h.tap("Base/F6"));
  h.wait(0.5);
  h.sounds();
  ASSERT_TRUE(h.tap("Ready/UpBtn"));
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"play se_count:15"});
  EXPECT_EQ(h.num("Ready/startFloorNum"), "22F");
  h.wait(0.3);
  EXPECT_FALSE(h.tap("Ready/UpBtn")) << "no entrance above 22";
  EXPECT_DOUBLE_EQ(h.node("Base")->y + 2 * Tower::tileY(7), -150);
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(h.tap("Ready/DownBtn")) << i;
    h.wait(0.3);
  }
  EXPECT_EQ(h.num("Ready/startFloorNum"), "1F");
  EXPECT_FALSE(h.tap("Ready/DownBtn"));
}

TEST(HomeReady, PotionPrices) {
  struct Case {
    int cleared, floorMax, drink;
    long long price;
  };
  // Each row fits 50 * n * n * n * drink, where n is the smaller of cleared + 3 and floorMax. For
  // 21 cleared of 30, n is 24 and 50 * 13824 gives 691200. For 3 of 3 and 48 of 30 the height of
  // the tower caps n, at 3 and at 30.
  const Case cases[] = {{3, 6, 1, 10800},      {9, 12, 1, 86400},      {21, 30, 1, 691200},   {30, 30, 1, 1350000},
                        {30, 30, 5, 6750000},  {48, 30, 1, 1350000},   {3, 3, 1, 1350},       {6, 6, 0, 0}};
  for (auto c : cases) EXPECT_EQ(ReadyPanel::drinkPrice(c.cleared, c.floorMax, c.drink), c.price) << c.cleared << "/" << c.floorMax;
}

TEST(HomeReady, PotionsArePricedPaidForAndHandedOver) {
  HomeHarness h;
  // With 3 of 6 floors cleared a potion costs 50 * 216 = 10800, so the coins pay for exactly one:
  // the first tap on Plus leaves Yes on, the second turns it off at 21,600.
  tower(h, 6, 3, 10800);
  ASSERT_TRUE(h.tap("Base/F1"));
  h.wait(0.5);
  EXPECT_EQ(h.num("Ready/drinkCoinNum"), "0");
  EXPECT_FALSE(h.reaches("Ready/MinusBtn"));
  ASSERT_TRUE(h.tap("Ready/PlusBtn"));
  EXPECT_EQ(h.num("Ready/drinkNum"), "1");
  EXPECT_EQ(h.num("Ready/drinkCoinNum"), "-10,800");
  EXPECT_TRUE(h.reaches("Ready/YesBtn")) << "exactly affordable";
  ASSERT_TRUE(h.tap("Ready/PlusBtn"));
  EXPECT_EQ(h.num("Ready/drinkCoinNum"), "-21,600");
  EXPECT_FALSE(h.reaches("Ready/YesBtn"));
  EXPECT_DOUBLE_EQ(h.node("Ready/YesBtn")->alpha, 0.5);
  EXPECT_LT(h.node("Ready/drinkCoinNum")->color.gm, 0.5) << "red";
  h.platform->stage.keyDown(Key::Enter);
  EXPECT_TRUE(h.shown("Ready")) << "Enter does not press a Yes that is off";
  for (int i = 0; i < 3; ++i) h.tap("Ready/PlusBtn");
  EXPECT_EQ(h.num("Ready/drinkNum"), "5");
  EXPECT_FALSE(h.reaches("Ready/PlusBtn"));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(h.tap("Ready/MinusBtn"));
  // Cancelled and opened again from another tile: the count stays, the floor is new.
  ASSERT_TRUE(h.tap("Ready/NoBtn"));
  h.wait(0.4);
  ASSERT_TRUE(h.tap("Base/F0"));
  h.wait(0.5);
  EXPECT_EQ(h.num("Ready/drinkNum"), "1");
  EXPECT_EQ(h.num("Ready/startFloorNum"), "1F");
  ASSERT_TRUE(h.tap("Ready/UpBtn"));
  h.wait(0.3);
  h.sounds();
  ASSERT_TRUE(h.tap("Ready/YesBtn"));
  EXPECT_EQ(h.player()["total_coin"], 0);
  EXPECT_EQ(h.player()["floor"], 4);
  EXPECT_EQ(h.player()["item"].dump(), "[[1,1]]");
  h.wait(0.6);
  EXPECT_FALSE(h.game->dungeon) << "the zoom into the tile plays first";
  h.wait(0.3);
  ASSERT_TRUE(h.game->dungeon && h.game->dungeon->visible);
  // An expedition sets out with the equipment worn at home; one that is resumed keeps its own, as
  // the last test here shows.
  EXPECT_EQ(h.player()["gear_playing"], h.player()["gear"]);
  auto s = h.sounds();
  EXPECT_TRUE(contains(s, "play se_yes:50"));
  EXPECT_TRUE(contains(s, "stop bgm_home:0"));
  EXPECT_TRUE(contains(s, "stop bgm_home2:0"));
  EXPECT_DOUBLE_EQ(h.home().alpha, 0);
}

// The limit is more than 200: with 200 items the panel still opens, with 201 a notice comes in its
// place. The items are added to the box of a new save, so the counts hold only while that box
// starts empty.
TEST(HomeReady, AFullItemBoxKeepsThePlayerHome) {
  for (int box : {200, 201}) {
    HomeHarness h;
    h.start([&](Record& r) {
      r["floor_max"] = 6;
      for (int i = 0; i < box; ++i) r["item_box"].push_back(Record::array({101, 1}));
    });
    h.wait(3);
    ASSERT_TRUE(h.tap("Base/F0"));
    h.wait(0.5);
    EXPECT_EQ(h.shown("Ready"), box == 200) << box;
    if (box == 200) continue;
    ASSERT_TRUE(h.boxShown());
    EXPECT_EQ(h.boxText(), "You can't go exploring with more than 200 items. Try selling what you don't need.");
    h.back();  // a tap, as on any notice
    h.wait(0.4);
    EXPECT_FALSE(h.boxShown());
    EXPECT_TRUE(h.home().isClickable());
    EXPECT_FALSE(h.game->dungeon);
  }
}

// One tile means one entrance and no floor to choose, so the tap departs without the panel. No
// potion can be bought on this way, hence the untouched 500 coins and the empty item list.
TEST(HomeReady, AThreeFloorTowerSetsOutAtOnce) {
  HomeHarness h;
  h.start([](Record& r) { r["total_coin"] = 500; });
  h.wait(3);
  h.sounds();
  ASSERT_TRUE(h.tap("Base/F0"));
  EXPECT_EQ(h.sounds(), std::vector<std::string>{"play se_yes:50"});
  EXPECT_EQ(h.player()["floor"], 1);
  h.wait(0.8);
  EXPECT_FALSE(h.shown("Ready"));
  ASSERT_TRUE(h.game->dungeon && h.game->dungeon->visible);
  EXPECT_EQ(h.player()["total_coin"], 500);
  EXPECT_EQ(h.player()["item"].dump(), "[]");
}

TEST(HomeReady, AnExpeditionUnderWayResumesWithoutHomeMusic) {
  HomeHarness h;
  // The playing flag sends the start straight into the dungeon. Floor 40 lies above the 30 built
  // floors, so the zoom has to make do with the top tile.
  h.start([](Record& r) {
    r["floor_max"] = 30;
    r["scene"] = C::SCENE_EXTRA;
    r["playing"] = true;
    r["floor"] = 40;
    r["gear_playing"] = Record::parse("[[104, 3], [301, 1], [201, 1]]");
  });
  h.wait(3);
  auto s = h.sounds();
  EXPECT_FALSE(contains(s, "play bgm_home:40"));
  EXPECT_FALSE(contains(s, "play bgm_home2:20"));
  EXPECT_LT(h.node("Board")->x, -400) << "no slide-in";
  EXPECT_FALSE(h.shown("Board/CloseBtn"));
  ASSERT_TRUE(h.game->dungeon && h.game->dungeon->visible);
  EXPECT_EQ(h.player()["floor"], 40);
  EXPECT_EQ(h.player()["gear_playing"][0].dump(), "[104,3]") << "the expedition's own equipment stays";
  EXPECT_EQ(h.player()["item"].dump(), "[]");
  EXPECT_EQ(h.platform->install.starts.size(), 1u);
  EXPECT_DOUBLE_EQ(h.node("Base")->scaleX, 4) << "the zoom went into the top tile";
  // tileY(9) is -335, so at four times the size the base stands at 1190: 1190 - 1340 is -150, the
  // height the panel uses too.
  EXPECT_DOUBLE_EQ(h.node("Base")->y + 4 * Tower::tileY(9), -150);
}
