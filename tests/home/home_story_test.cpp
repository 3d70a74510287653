// The tower's growth and the story: buying floors, the review offer, every scene change,
// the darkening with the last boss, the ending, and restarts in the middle of them.
#include <gtest/gtest.h>

#include "BuildConfig.h"
#include "rules/Story.h"
#include "home/Tower.h"
#include "home_harness.h"
#include "widgets/Coin.h"
#include "widgets/Monster.h"

using namespace sc;
using sc::test::contains;
using sc::test::HomeHarness;
using C = GameConstants;

namespace {
// Reads the text the board holds, open or shut. The screen must be built, as the node is not
// checked.
std::string boardText(HomeHarness& h) { return std::dynamic_pointer_cast<Text>(h.node("Board/field"))->text(); }

// Buys the next three floors and lets them fall into place.
// Floors 1-3 cleared and the coins in the bank: the tower offers floors 4-6.
void readyToAdd(HomeHarness& h, long long coins) {
  // Having cleared 3 of 3 floors is what turns the Add button on; the wait lets the start-up
  // finish so that it can be tapped.
  h.start([coins](Record& r) {
    r["record_floor_clear"] = 3;
    r["scene"] = C::SCENE_ADD2;
    r["total_coin"] = coins;
  });
  h.wait(3);
}

// Needs Add to be reachable and the coins to cover the price. Eight seconds outlast the whole
// building show, and a question that follows it, such as the review offer, is left open for the
// caller.
void buy(HomeHarness& h) {
  ASSERT_TRUE(h.tap("AddBtn"));
  h.wait(0.4);
  ASSERT_TRUE(h.tap("Textbox/YesBtn"));
  h.wait(8);
}
}  // namespace

// One coin short of the price. The question still opens and names it, but Yes cannot be pressed,
// and No has to leave floors and coins as they were.
TEST(HomeFloors, FourThousandNineHundredNinetyNineCoinsAreNotEnough) {
  HomeHarness h;
  readyToAdd(h, 4999);
  h.sounds();
  ASSERT_TRUE(h.tap("AddBtn"));
  EXPECT_TRUE(contains(h.sounds(), "play se_click:30"));
  h.wait(0.4);
  EXPECT_EQ(h.boxText(), "Add floors 4-6?");
  EXPECT_EQ(h.game->textbox->coinNum()->text(), "-5,000");
  EXPECT_FALSE(h.tap("Textbox/YesBtn"));
  ASSERT_TRUE(h.tap("Textbox/NoBtn"));
  h.wait(0.4);
  EXPECT_TRUE(h.home().isClickable());
  EXPECT_EQ(h.player()["floor_max"], 3);
  EXPECT_EQ(h.player()["total_coin"], 4999);
  EXPECT_FALSE(h.node("Base/F1"));
}

// Yes pays, raises floor_max, moves the scene and saves in one go, and the show merely plays
// afterwards, so closing the game halfway costs neither coins nor floors. The new tile exists from
// the start but stays hidden, comes out of the portal behind a mask, and loses the mask once it
// has landed.
TEST(HomeFloors, FiveThousandCoinsBuildFloorsFourToSixOutOfThePortal) {
  HomeHarness h;
  readyToAdd(h, 5000);
  h.events();
  ASSERT_TRUE(h.tap("AddBtn"));
  h.wait(0.4);
  h.sounds();
  ASSERT_TRUE(h.tap("Textbox/YesBtn"));
  // Paid and saved before anything falls.
  Record saved = h.saved();
  EXPECT_EQ(saved["total_coin"], 0);
  EXPECT_EQ(saved["floor_max"], 6);
  EXPECT_EQ(saved["scene"], C::SCENE_SETTING);
  EXPECT_EQ(saved["scene_update"], true);
  EXPECT_EQ(h.events(), std::vector<std::string>{"floor/add/6F"});
  ASSERT_EQ(h.game->ltv.size(), 1u);
  EXPECT_EQ(h.game->ltv[0], std::make_tuple(14145u, std::optional<std::string>("floor"), 6LL));
  auto tile = h.node("Base/F1");
  ASSERT_TRUE(tile);
  EXPECT_FALSE(tile->visible) << "waits in the portal";
  h.wait(1.0);
  EXPECT_TRUE(h.shown("Base/Circle"));
  EXPECT_DOUBLE_EQ(h.node("Base/Circle")->scaleX, 0.55);
  // The portal stands at 430 - 400 = 30, well above the resting place of tile 1 at 430 - 85 = 345.
  // Larger y is lower on the screen, so a tile still falling has a y smaller than 345.
  EXPECT_DOUBLE_EQ(h.node("Base/Circle")->y, Tower::tileY(0) - 400);
  EXPECT_DOUBLE_EQ(h.node("Base")->scaleX, 2);
  auto burst = h.node("Base/Dead");
  ASSERT_TRUE(burst) << "the burst throbs in the portal";
  EXPECT_DOUBLE_EQ(burst->scaleX, 2.4);
  EXPECT_DOUBLE_EQ(burst->scaleY, 0.6);
  EXPECT_FALSE(h.shown("MenuBtn"));
  h.wait(0.5);
  EXPECT_TRUE(tile->visible);
  EXPECT_TRUE(tile->mask.has_value()) << "shows only below the portal";
  EXPECT_LT(tile->y, Tower::tileY(1));
  h.wait(2.5);
  EXPECT_DOUBLE_EQ(tile->y, Tower::tileY(1));
  EXPECT_FALSE(tile->mask.has_value());
  EXPECT_FALSE(h.node("Base/Smoke"));
  EXPECT_FALSE(h.node("Base/Dead"));
  EXPECT_FALSE(h.shown("Base/Circle"));
  EXPECT_DOUBLE_EQ(h.node("Base")->scaleX, 1);
  EXPECT_DOUBLE_EQ(h.node("Base")->y, 0) << "the jolt springs back into place";
  EXPECT_TRUE(h.shown("MenuBtn"));
  EXPECT_FALSE(h.shown("AddBtn"));
  EXPECT_EQ(boardText(h), story::boardText(C::SCENE_SETTING, 6));
  auto s = h.sounds();
  EXPECT_EQ(std::count(s.begin(), s.end(), "play se_warp2:40"), 2);
  EXPECT_TRUE(contains(s, "play se_floor:60"));
}

// 30000 coins less 5000 for the floors leave 25000; Yes adds 20000 and gives 45000, No leaves
// them. In the Yes round the browser is broken as well, so the reward rests on the answer and not
// on the page opening.
TEST(HomeFloors, TheReviewOfferComesOnceAndPaysAtOnce) {
  for (bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "yes" : "no");
    HomeHarness h;
    h.pages[Outside::Page::Review] = "https://store.example/rate";
    h.browserBroken = accept;  // a store page that cannot open changes nothing
    readyToAdd(h, 30000);
    buy(h);
    ASSERT_TRUE(h.boxShown());
    EXPECT_EQ(h.boxText(),
              "Your exploration has just begun, but consider taking a moment to rate this game! You'll get coins as a "
              "reward.<br><font size='24' color='#DD0000'>(This is a one-time offer.)</font>");
    EXPECT_EQ(h.game->textbox->coinNum()->text(), "+20,000");
    EXPECT_FALSE(h.home().isClickable());
    // A sack of the reward pops up over the question.
    auto sack = h.game->root()->child("Sack");
    ASSERT_TRUE(sack);
    // A higher child index is drawn later, which puts the sack in front of the text box.
    EXPECT_GT(h.game->root()->childIndex(sack.get()), h.game->root()->childIndex(h.game->textbox.get()));
    EXPECT_LT(sack->y, 0) << "above the centre";
    EXPECT_DOUBLE_EQ(std::static_pointer_cast<Coin>(sack)->figure()->scaleX, 1);
    h.events();
    h.game->ltv.clear();
    ASSERT_TRUE(h.tap(accept ? "Textbox/YesBtn" : "Textbox/NoBtn"));
    EXPECT_EQ(h.saved()["total_coin"], accept ? 45000 : 25000);
    EXPECT_EQ(h.events(), std::vector<std::string>{accept ? "click/button/review_yes" : "click/button/review_no"});
    ASSERT_EQ(h.game->ltv.size(), 1u);
    EXPECT_EQ(std::get<0>(h.game->ltv[0]), accept ? 14146u : 14147u);
    EXPECT_FALSE(std::get<1>(h.game->ltv[0]));
    h.wait(0.4);
    EXPECT_TRUE(h.home().isClickable());
    EXPECT_FALSE(sack->parent()) << "the sack goes with the answer";
    if (accept) continue;
    // No second offer: floors 7-9 after clearing 6.
    h.player()["record_floor_clear"] = 6;
    h.player()["scene"] = C::SCENE_ADD3;
    h.player()["total_coin"] = 25000;
    // player() is the record in memory and restart loads the saved one, so without this line the
    // edits would be lost. 25000 is the price of floors 7-9, hence the balance of 0 afterwards.
    h.game->saves().saveData("player", h.player());
    h.restart();
    h.wait(3);
    buy(h);
    EXPECT_FALSE(h.boxShown());
    EXPECT_EQ(h.player()["floor_max"], 9);
    EXPECT_EQ(h.player()["total_coin"], 0);
    EXPECT_TRUE(h.game->ltv.empty()) << "only six floors are reported";
    EXPECT_TRUE(h.home().isClickable());
  }
}

// With a page the offer comes and Yes opens exactly that address. With an empty one the show ends
// on a free screen, without question, sack or reward, and the building itself is still reported.
TEST(HomeFloors, TheReviewOfferOnlyWithAPageToRateOn) {
  for (const char* page : {"https://store.example/rate", ""}) {
    SCOPED_TRACE(page);
    HomeHarness h;
    h.pages[Outside::Page::Review] = page;
    readyToAdd(h, 5000);
    h.events();
    buy(h);
    if (*page) {
      ASSERT_TRUE(h.tap("Textbox/YesBtn"));
      EXPECT_EQ(h.platform->browser.opened, std::vector<std::string>{page});
      continue;
    }
    // No question, no reward, no answer reported: the floors are built and the tower waits.
    EXPECT_FALSE(h.boxShown());
    EXPECT_FALSE(h.game->root()->child("Sack"));
    EXPECT_EQ(h.player()["total_coin"], 0);
    EXPECT_EQ(h.player()["scene"], C::SCENE_SETTING);
    EXPECT_TRUE(h.home().isClickable());
    EXPECT_EQ(h.events(), std::vector<std::string>{"floor/add/6F"});
    ASSERT_EQ(h.game->ltv.size(), 1u);
    EXPECT_EQ(std::get<0>(h.game->ltv[0]), 14145u) << "the six floors only";
    EXPECT_TRUE(h.platform->browser.opened.empty());
  }
}

// The balance starts seven coins above the price, so a price off by a single coin shows in what
// remains. The new tile has the index (floorMax + 3) / 3 - 1: for 6 floors that is 9 / 3 - 1 = 2,
// the third tile.
TEST(HomeFloors, EveryBlockHasItsPriceAndStoryStep) {
  struct Case {
    int floorMax, scene;
    long long price;
    int next;
  };
  const Case cases[] = {{6, C::SCENE_ADD3, 25000, C::SCENE_BOSS3},       {9, C::SCENE_ADD4, 125000, C::SCENE_BOSS4},
                        {12, C::SCENE_ADD5, 625000, C::SCENE_BOSS5},     {15, C::SCENE_ADD6, 1525000, C::SCENE_BOSS6},
                        {18, C::SCENE_ADD7, 10000000, C::SCENE_BOSS7}};
  for (auto c : cases) {
    SCOPED_TRACE(c.floorMax);
    HomeHarness h;
    h.start([&](Record& r) {
      r["floor_max"] = c.floorMax;
      r["record_floor_clear"] = c.floorMax;
      r["scene"] = c.scene;
      r["total_coin"] = c.price + 7;
    });
    h.wait(3);
    buy(h);
    EXPECT_EQ(h.saved()["total_coin"], 7);
    EXPECT_EQ(h.saved()["floor_max"], c.floorMax + 3);
    EXPECT_EQ(h.saved()["scene"], c.next);
    EXPECT_TRUE(h.node("Base/F" + std::to_string((c.floorMax + 3) / 3 - 1)));
    EXPECT_FALSE(h.shown("AddBtn"));
    // 21 floors are the most that can be bought; the rise from there to 30 belongs to the
    // darkening scene. Clearing 21 therefore must not bring the button back as clearing a lower
    // tower does.
    if (c.floorMax == 18) {
      // The last block bought: the button is gone for good, also once 21 is cleared.
      h.player()["record_floor_clear"] = 21;
      h.player()["scene"] = C::SCENE_BOSS7;
      h.game->saves().saveData("player", h.player());
      h.restart();
      h.wait(3);
      EXPECT_FALSE(h.shown("AddBtn"));
    }
  }
}

// An escape from a floor above record_floor_clear raises the record, moves the scene and marks the
// board unread, all in the save. SCENE_SETTING and SCENE_BOSS2 lead to the same step, since floor
// 6 may be cleared before the menu was ever opened. In the last two rows the scene stays, yet the
// board is marked all the same.
TEST(HomeStory, LeavingTheTowerWithANewRecordMovesTheStory) {
  struct Case {
    int scene, floorMax, floor, next;
  };
  const Case cases[] = {{C::SCENE_BEGIN, 3, 3, C::SCENE_ADD2},     {C::SCENE_SETTING, 6, 6, C::SCENE_ADD3},
                        {C::SCENE_BOSS2, 6, 6, C::SCENE_ADD3},     {C::SCENE_BOSS3, 9, 9, C::SCENE_ADD4},
                        {C::SCENE_BOSS4, 12, 12, C::SCENE_ADD5},   {C::SCENE_BOSS5, 15, 15, C::SCENE_ADD6},
                        {C::SCENE_BOSS6, 18, 18, C::SCENE_ADD7},   {C::SCENE_BOSS7, 21, 21, C::SCENE_DARK},
                        {C::SCENE_FINAL, 30, 30, C::SCENE_ENDING}, {C::SCENE_EXTRA, 30, 39, C::SCENE_EXTRA},
                        {C::SCENE_ADD3, 6, 9, C::SCENE_ADD3}};
  for (auto c : cases) {
    SCOPED_TRACE(c.scene);
    HomeHarness h;
    h.start([&](Record& r) {
      r["floor_max"] = c.floorMax;
      // Three below the floor reached, so each row is a new record; the first one starts from 0.
      r["record_floor_clear"] = c.floor - 3;
      r["scene"] = c.scene;
    });
    h.game->launchDungeon();
    h.player()["floor"] = c.floor;
    h.game->openGameover(true);
    EXPECT_EQ(h.saved()["scene"], c.next);
    EXPECT_EQ(h.saved()["scene_update"], true);
    EXPECT_EQ(h.saved()["record_floor_clear"], c.floor);
  }
  // Not above the record, or a defeat: the story stands still.
  for (bool escaped : {true, false}) {
    HomeHarness h;
    h.start([](Record& r) {
      r["floor_max"] = 21;
      r["record_floor_clear"] = 18;
      r["scene"] = C::SCENE_BOSS7;
    });
    h.game->launchDungeon();
    h.player()["floor"] = escaped ? 18 : 21;
    h.game->openGameover(escaped);
    EXPECT_EQ(h.saved()["scene"], C::SCENE_BOSS7);
    EXPECT_EQ(h.saved()["scene_update"], false);
  }
}

// The dark fades in, floors 22-30 fall, the boss speaks and then leaves. Height and scene are
// saved early in the show, so a restart needs nothing that comes later. Home stays locked past the
// end of the speech, until the boss has gone.
TEST(HomeStory, TheTowerDarkensRisesToThirtyAndTheLastBossSpeaks) {
  HomeHarness h;
  h.start([](Record& r) {
    r["floor_max"] = 21;
    r["record_floor_clear"] = 21;
    r["scene"] = C::SCENE_DARK;
    r["scene_update"] = true;
  });
  auto dark = h.node("Base/Dark");
  EXPECT_TRUE(dark->visible);
  EXPECT_DOUBLE_EQ(dark->alpha, 0);
  h.wait(2.6);
  // Saved as it begins, so a restart from here on finds the dark tower.
  EXPECT_EQ(h.saved()["floor_max"], 30);
  EXPECT_EQ(h.saved()["scene"], C::SCENE_FINAL);
  EXPECT_EQ(h.saved()["scene_update"], true);
  h.wait(1.0);
  EXPECT_DOUBLE_EQ(dark->alpha, 1);
  EXPECT_TRUE(contains(h.events(), "floor/add/30F"));
  h.wait(8);
  // 21 floors are tiles 0 to 6, so the new ones are 7, 8 and 9, resting at -165, -250 and -335.
  for (int i = 7; i <= 9; ++i) EXPECT_DOUBLE_EQ(h.node("Base/F" + std::to_string(i))->y, Tower::tileY(i)) << i;
  EXPECT_EQ(boardText(h), "Please defeat the 30<font size='-8'>F</font> boss. There are no entrances from 22<font size='-10'>F</font> onward.");
  ASSERT_TRUE(h.boxShown());
  EXPECT_EQ(h.boxText(),
            "You dare disturb my slumber!? You'll need to fight me if you want to return light to the world. Find me on "
            "30F.<br>Gwah hah hah!");
  EXPECT_DOUBLE_EQ(h.game->textbox->child("Base")->alpha, 0);
  EXPECT_TRUE(contains(h.sounds(), "play se_boss:70"));
  auto boss = std::dynamic_pointer_cast<Monster>(h.node("Base/LastBoss"));
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->param.id, C::LAST_BOSS_ID);
  EXPECT_DOUBLE_EQ(boss->alpha, 0.7);
  EXPECT_DOUBLE_EQ(boss->scaleX, 0.8);
  EXPECT_FALSE(h.home().isClickable());
  h.back();  // as a tap on the speech
  h.wait(0.5);
  EXPECT_FALSE(h.home().isClickable()) << "until the boss has gone";
  h.wait(0.6);
  EXPECT_FALSE(h.node("Base/LastBoss"));
  EXPECT_TRUE(h.home().isClickable());
  EXPECT_TRUE(dark->visible);
  EXPECT_FALSE(contains(h.sounds(), "play bgm_home2:20"));
}

// Five seconds in, the save already says SCENE_FINAL, and that scene builds the tower at full
// height and dark from the start. The show belongs to SCENE_DARK, so neither the falling tiles nor
// the speech come a second time.
TEST(HomeStory, ClosedDuringTheDarkeningTheDarkTowerWaitsWithoutTheSpeech) {
  HomeHarness h;
  h.start([](Record& r) {
    r["floor_max"] = 21;
    r["record_floor_clear"] = 21;
    r["scene"] = C::SCENE_DARK;
  });
  h.wait(5);  // tiles are falling
  h.restart();
  h.wait(3);
  EXPECT_EQ(h.player()["scene"], C::SCENE_FINAL);
  EXPECT_TRUE(h.node("Base/F9"));
  EXPECT_DOUBLE_EQ(h.node("Base/F9")->y, Tower::tileY(9));
  EXPECT_TRUE(h.shown("Base/Dark"));
  EXPECT_DOUBLE_EQ(h.node("Base/Dark")->alpha, 1);
  EXPECT_FALSE(h.boxShown());
  EXPECT_TRUE(h.home().isClickable());
  EXPECT_FALSE(contains(h.sounds(), "play bgm_home2:20")) << "no second tune on the dark tower";
}

// The save moves to SCENE_EXTRA early in the show, as with the darkening. The flag climbs from
// behind the top tile to 75 above it, the dark goes, and home takes taps once both are done. The
// board is marked unread but does not open by itself.
TEST(HomeStory, TheEndingRaisesTheFlagAndLiftsTheDark) {
  HomeHarness h;
  h.start([](Record& r) {
    r["floor_max"] = 30;
    r["record_floor_clear"] = 30;
    r["scene"] = C::SCENE_ENDING;
    r["scene_update"] = true;
  });
  EXPECT_TRUE(h.node("Base/Dark")->visible);
  EXPECT_DOUBLE_EQ(h.node("Base/Dark")->alpha, 1);
  EXPECT_FALSE(h.node("Base/Flag"));
  h.wait(2.6);
  EXPECT_EQ(h.saved()["scene"], C::SCENE_EXTRA);
  EXPECT_EQ(h.saved()["scene_update"], true);
  auto flag = h.node("Base/Flag");
  ASSERT_TRUE(flag);
  const double top = Tower::tileY(9) - 75;
  // top is -335 - 75 = -410 and larger y is lower, so the flag still has more than 100 to climb.
  EXPECT_GT(flag->y, top + 100) << "still low behind the top tile";
  EXPECT_TRUE(contains(h.sounds(), "play me_clear:100"));
  EXPECT_FALSE(h.home().isClickable());
  h.wait(1.6);
  EXPECT_DOUBLE_EQ(flag->y, top);
  EXPECT_FALSE(h.node("Base/Dark")->visible);
  EXPECT_TRUE(h.home().isClickable());
  EXPECT_TRUE(h.shown("Board/Update"));
  EXPECT_EQ(boardText(h), story::boardText(C::SCENE_EXTRA, 30));
  // The log is read directly because its entries carry the fade, which the short play strings of
  // sounds() leave out.
  auto log = h.game->sounds().takeLog();
  auto tune = std::find_if(log.begin(), log.end(), [](auto& s) { return s.name == "bgm_home2"; });
  ASSERT_NE(tune, log.end());
  EXPECT_EQ(tune->vol, 20);
  EXPECT_EQ(tune->fade, 2);
}

// SCENE_EXTRA is in the save by 2.6 seconds, so a restart after three finds the story finished.
// The end state has to stand at once, flag up and dark gone, with no wait before the checks; a
// replay would be heard as me_clear.
TEST(HomeStory, ClosedDuringTheEndingTheRestoredTowerCarriesItsFlag) {
  HomeHarness h;
  h.start([](Record& r) {
    r["floor_max"] = 30;
    r["record_floor_clear"] = 30;
    r["scene"] = C::SCENE_ENDING;
  });
  h.wait(3);
  h.restart();
  EXPECT_FALSE(h.node("Base/Dark")->visible);
  ASSERT_TRUE(h.node("Base/Flag"));
  EXPECT_DOUBLE_EQ(h.node("Base/Flag")->y, Tower::tileY(9) - 75);
  h.wait(3);
  auto s = h.sounds();
  EXPECT_FALSE(contains(s, "play me_clear:100"));
  EXPECT_TRUE(contains(s, "play bgm_home2:20"));
  EXPECT_TRUE(h.home().isClickable());
}
