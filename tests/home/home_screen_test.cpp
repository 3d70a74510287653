// The home screen itself: start-up, the tower, the notice board, the menu and the coin display.
#include <gtest/gtest.h>

#include "rules/Story.h"
#include "home_harness.h"

using namespace sc;
using sc::test::contains;
using sc::test::HomeHarness;
using C = GameConstants;

// The board opens between 2.4 and 2.9 seconds after the start, and three things hang on that
// moment: the install report, the saving of scene_update as false and the screen taking input
// again. Menu, Add and title stay hidden while the view is zoomed in on the board.
TEST(HomeStart, NewPlayerReadsTheBoardFirstAndTheInstallIsReportedOnceItIsOpen) {
  HomeHarness h;
  h.start([](Record& r) { r["scene_update"] = true; });
  h.wait(2.4);
  EXPECT_FALSE(h.shown("Board/CloseBtn"));
  EXPECT_TRUE(h.platform->install.starts.empty()) << "not before the board has opened";
  EXPECT_FALSE(h.home().isClickable());
  h.wait(0.5);
  EXPECT_TRUE(h.shown("Board/CloseBtn"));
  EXPECT_EQ(h.platform->install.starts.size(), 1u);
  EXPECT_DOUBLE_EQ(h.home().scaleX, 4.5);
  EXPECT_EQ(h.saved()["scene_update"], false) << "opening the board saves at once";
  EXPECT_TRUE(h.home().isClickable());
  EXPECT_FALSE(h.shown("MenuBtn"));
  EXPECT_FALSE(h.shown("AddBtn"));
  EXPECT_FALSE(h.shown("Title"));
  auto s = h.sounds();
  EXPECT_TRUE(contains(s, "play bgm_home:40"));
  EXPECT_FALSE(contains(s, "play bgm_home2:20")) << "the board opens instead of the second tune";
  h.back();  // closes the board
  EXPECT_TRUE(contains(h.sounds(), "play se_close:30"));
  h.wait(0.4);
  EXPECT_DOUBLE_EQ(h.home().scaleX, 1);
  EXPECT_TRUE(h.shown("Board/btn"));
  EXPECT_FALSE(h.shown("Board/Update"));
  // The restart reads the save again, so this holds only because opening the board had written
  // scene_update as false.
  h.restart();  // a read board stays read: the home tune plays and the board stays shut
  h.wait(3);
  EXPECT_TRUE(contains(h.sounds(), "play bgm_home2:20"));
  EXPECT_FALSE(h.shown("Board/CloseBtn"));
}

TEST(HomeStart, ThirtyFloorsStandAsTenTilesOfFourKinds) {
  HomeHarness h;
  h.start([](Record& r) {
    r["floor_max"] = 30;
    r["record_floor_clear"] = 30;
    r["scene"] = C::SCENE_EXTRA;
  });
  h.wait(3);
  // Frame 1 is the ground tile, 2 the seven tiles above it, 3 and 4 the two highest.
  const int kinds[10] = {1, 2, 2, 2, 2, 2, 2, 2, 3, 4};
  for (int i = 0; i < 10; ++i) {
    auto tile = std::dynamic_pointer_cast<Clip>(h.node("Base/F" + std::to_string(i)));
    ASSERT_TRUE(tile) << i;
    EXPECT_EQ(tile->frame(), kinds[i]) << i;
    EXPECT_DOUBLE_EQ(tile->y, 430 - 85 * i) << i;
  }
  EXPECT_FALSE(h.node("Base/F10"));
  auto flag = h.node("Base/Flag");
  ASSERT_TRUE(flag);
  // The top tile lies at 430 - 765 = -335 and the flag 75 above it, at -410. A lower child index
  // is drawn earlier, so the tile covers the foot of the flag.
  EXPECT_DOUBLE_EQ(flag->y, 430 - 85 * 9 - 75);
  auto base = h.node("Base");
  EXPECT_LT(base->childIndex(flag.get()), base->childIndex(h.node("Base/F9").get())) << "the flag stands behind";
}

// Add needs the whole tower cleared and fewer than 21 floors, the most that can be bought; the
// menu needs 6 floors. So 6 built with 3 cleared gives the menu alone, and so does 21 of 21.
TEST(HomeStart, AddAndMenuButtonsFollowTheTower) {
  struct Case {
    int floorMax, cleared;
    bool add, menu;
  };
  const Case cases[] = {{3, 0, false, false}, {3, 3, true, false},  {6, 3, false, true},
                        {6, 6, true, true},   {18, 18, true, true}, {21, 21, false, true}};
  for (auto c : cases) {
    HomeHarness h;
    h.start([&](Record& r) {
      r["floor_max"] = c.floorMax;
      r["record_floor_clear"] = c.cleared;
      r["scene"] = C::SCENE_BOSS2;
    });
    h.wait(3);
    SCOPED_TRACE(std::to_string(c.floorMax) + "/" + std::to_string(c.cleared));
    EXPECT_EQ(h.reaches("AddBtn"), c.add);
    EXPECT_EQ(h.reaches("MenuBtn"), c.menu);
    // The integer division gives the number of tiles. With 6 floors the button stands at 420 - 85
    // * 2 = 250, ten above the place of the next tile at 260, and it follows the tower even while
    // it is off.
    EXPECT_DOUBLE_EQ(h.node("AddBtn")->y, 420 - 85 * ((c.floorMax + 2) / 3));
  }
}

// The scenes are plain numbers here, not constants, so a renumbering that would change the meaning
// of saved games shows up. Numbers outside the story, 18, 99 and -1, fall back to three dots
// instead of failing.
TEST(HomeBoard, TextOfEveryScene) {
  struct Case {
    int scene, floorMax;
    const char* text;
  };
  const std::string boss = "<font size='-8'>F</font> boss. ";
  const Case cases[] = {
      {0, 3, "Please explore me."},
      {1, 3, "Please add floors 4-6.<br>"},
      {2, 6, "Check your equipment before you go exploring."},
      {3, 6, "Please defeat the 6<font size='-8'>F</font> boss. You're better off starting from 1<font size='-8'>F</font>."},
      {4, 6, "Please add floors 7-9.<br>I'm even taller now."},
      {5, 9, "Please defeat the 9<font size='-8'>F</font> boss. Try using HP Drafts."},
      {6, 9, "Please add floors 10-12.<br>You'll need a lot of coins though."},
      {7, 12, "Please defeat the 12<font size='-8'>F</font> boss. You can find Door Keys along the way."},
      {8, 12, "Please add floors 13-15.<br>I can become even more tower-y!"},
      {9, 15, "Please defeat the 15<font size='-8'>F</font> boss. Don't forget to unlock accessory slots."},
      {10, 15, "Please add floors 16-18.<br>Sorry to be so needy."},
      {11, 18, "Please defeat the 18<font size='-8'>F</font> boss. It'll get tougher from here on."},
      {12, 18, "Please add floors 19-21.<br>You're approaching the endgame."},
      {13, 21, "Please defeat the 21<font size='-8'>F</font> boss. I have a bad feeling about this."},
      {14, 21, "......!"},
      {15, 30, "Please defeat the 30<font size='-8'>F</font> boss. There are no entrances from 22<font size='-10'>F</font> onward."},
      {16, 30, "......!"},
      {17, 30, "Thank you for restoring me to my true form.<br><font size='-2'>(You can go on to 30<font size='-10'>F</font> and beyond.)</font>"},
      {18, 30, "..."},
      {-1, 30, "..."},
      {99, 30, "..."},
  };
  for (auto& c : cases) EXPECT_EQ(story::boardText(c.scene, c.floorMax), c.text) << c.scene;
}

// Reading and progress are separate steps. Opening the board clears scene_update, while the scene
// stays at SCENE_SETTING until the menu is opened. That moves it to SCENE_BOSS2 and sets the flag
// again, so the marker returns and the field holds the next text before the board is opened.
TEST(HomeBoard, MarkerShowsUnreadNewsAndOpeningClearsItAtOnce) {
  HomeHarness h;
  h.start([](Record& r) {
    r["floor_max"] = 6;
    r["record_floor_clear"] = 3;
    r["scene"] = C::SCENE_SETTING;
    r["scene_update"] = true;
  });
  h.wait(3);
  EXPECT_TRUE(h.shown("Board/Update"));
  ASSERT_TRUE(h.tap("Board/btn"));
  EXPECT_FALSE(h.shown("Board/Update"));
  EXPECT_EQ(h.saved()["scene_update"], false);
  h.wait(0.4);
  EXPECT_EQ(std::dynamic_pointer_cast<Text>(h.node("Board/field"))->text(),
            "Check your equipment before you go exploring.");
  ASSERT_TRUE(h.tap("Board/CloseBtn"));
  h.wait(0.4);
  // The menu is what the board asked for: opening it moves the story on.
  ASSERT_TRUE(h.tap("MenuBtn"));
  EXPECT_EQ(h.saved()["scene"], C::SCENE_BOSS2);
  EXPECT_EQ(h.saved()["scene_update"], true);
  EXPECT_TRUE(h.shown("Board/Update"));
  EXPECT_EQ(std::dynamic_pointer_cast<Text>(h.node("Board/field"))->text(),
            story::boardText(C::SCENE_BOSS2, 6));
}

// Two counts on either side of the warning: 199 is plain, 200 is red, though a player with 200 may
// still set out and is stopped from 201 on. The round with 199 ends after the shared checks; the
// other goes on through sound, closing and the exit question.
TEST(HomeMenu, RecordsBoxCountAndSound) {
  for (int box : {199, 200}) {
    HomeHarness h;
    h.start([&](Record& r) {
      r["floor_max"] = 12;
      r["record_floor"] = 12;
      r["record_coin"] = 1234567;
      r["item_box"] = Record::array();
      for (int i = 0; i < box; ++i) r["item_box"].push_back(Record::array({101, 1}));
      r["scene"] = C::SCENE_BOSS4;
    });
    h.wait(3);
    h.sounds();
    ASSERT_TRUE(h.tap("MenuBtn"));
    EXPECT_TRUE(contains(h.sounds(), "play se_click:30"));
    // Taps are held back while the menu opens, hence the wait before anything in it is pressed.
    EXPECT_FALSE(h.home().isClickable());
    h.wait(0.4);
    EXPECT_TRUE(h.home().isClickable());
    EXPECT_EQ(h.num("Menu/recordFloorNum"), "12F");
    EXPECT_EQ(h.num("Menu/recordCoinNum"), "1,234,567");
    EXPECT_EQ(h.num("Menu/boxNum"), std::to_string(box));
    const double green = h.node("Menu/boxNum")->color.gm;
    EXPECT_EQ(green < 0.5, box == 200) << "red from 200 on";
    EXPECT_LT(h.node("Menu/Coin")->x, h.node("Menu/recordCoinNum")->x - 100) << "the coin sits left of the number";
    EXPECT_DOUBLE_EQ(h.node("Background")->alpha, 0.5);
    if (box == 199) continue;
    ASSERT_TRUE(h.tap("Menu/SoundOnBtn"));
    EXPECT_EQ(h.saved()["sound"], false);
    EXPECT_EQ(h.platform->audio.masterVolume(), 0);
    EXPECT_TRUE(h.shown("Menu/SoundOffBtn"));
    h.sounds();
    ASSERT_TRUE(h.tap("Menu/SoundOffBtn"));
    EXPECT_EQ(h.saved()["sound"], true);
    EXPECT_EQ(h.platform->audio.masterVolume(), 1);
    EXPECT_EQ(h.sounds(), std::vector<std::string>{"play se_count:15"});
    h.back();
    EXPECT_TRUE(contains(h.sounds(), "play se_close:30"));
    h.wait(0.3);
    EXPECT_FALSE(h.shown("Menu"));
    EXPECT_FALSE(h.shown("Background"));
    h.back();  // idle again: the application asks to be left
    h.wait(0.4);
    EXPECT_EQ(h.boxText(), Game::EXIT_TEXT);
  }
}

// The menu goes as the panel opens, home stays locked while the panel is up, and closing the panel
// unlocks it. A back-key handler left behind would swallow the next press, which at idle has to
// bring the exit question. The second round runs in the same game, so it also shows that the first
// left the menu usable.
TEST(HomeMenu, InventoryAndEquipmentGiveTheScreenBackWhenTheyClose) {
  HomeHarness h;
  h.start([](Record& r) { r["floor_max"] = 6; });
  h.wait(3);
  for (const char* button : {"Menu/BoxBtn", "Menu/SettingBtn"}) {
    ASSERT_TRUE(h.tap("MenuBtn"));
    h.wait(0.4);
    ASSERT_TRUE(h.tap(button));
    h.wait(0.5);
    EXPECT_FALSE(h.shown("Menu"));
    EXPECT_FALSE(h.home().isClickable());
    Screen* panel = std::string(button) == "Menu/BoxBtn" ? static_cast<Screen*>(h.game->itemlist.get())
                                                         : static_cast<Screen*>(h.game->setting.get());
    ASSERT_TRUE(panel && panel->visible) << button;
    h.back();  // the panel closes itself
    h.wait(0.5);
    EXPECT_TRUE(h.home().isClickable()) << button;
    EXPECT_FALSE(h.game->messages().backKeyHasHandler());
  }
}

// The balance starts 5 below the limit, so adding 1000 has to stop at 1,999,999,999 in memory, in
// the save and on the display. The pulse is seen one frame after the change and has to end at
// exactly 1, or the display would stay enlarged.
TEST(HomeCoins, CounterClampsAtTheLimitAndPulsesOnChange) {
  HomeHarness h;
  h.start([](Record& r) { r["total_coin"] = C::COIN_MAX - 5; });
  h.wait(3);
  h.game->updateTotalCoinNum(1000);
  EXPECT_EQ(h.player()["total_coin"], C::COIN_MAX);
  EXPECT_EQ(h.saved()["total_coin"], C::COIN_MAX);
  EXPECT_EQ(h.num("Coin/coinNum"), "1,999,999,999");
  h.wait(1.0 / 60);
  EXPECT_GT(h.node("Coin")->scaleX, 1.1);
  h.wait(0.6);
  EXPECT_DOUBLE_EQ(h.node("Coin")->scaleX, 1);
}

// The way back runs in stages: the result screen, its closing, the fade of the dungeon, then the
// home screen's own start. Home must refuse taps 0.8 seconds after OK and accept them at 1.6, when
// it is fully opaque again.
TEST(HomeStart, ReturningFromAnExpeditionFadesInAndWaits) {
  HomeHarness h;
  h.start([](Record& r) { r["floor_max"] = 6; });
  h.wait(3);
  ASSERT_TRUE(h.tap("Base/F1"));
  h.wait(0.4);
  ASSERT_TRUE(h.tap("Ready/YesBtn"));
  h.wait(1);
  ASSERT_TRUE(h.game->dungeon && h.game->dungeon->visible);
  EXPECT_DOUBLE_EQ(h.home().alpha, 0);
  // Floor 6 with an escape counts as cleared, and with 6 floors built that is the whole tower,
  // which turns Add on.
  h.player()["floor"] = 6;
  h.game->openGameover(true);
  h.wait(1.2);  // the result screen shows its numbers and marks
  ASSERT_TRUE(h.game->root()->find("Gameover/OkBtn"));
  pointer::tap(h.platform->stage, *h.game->root()->find("Gameover/OkBtn"));
  // Emptied here so that the two tunes found below come from the return and not from the first
  // start.
  h.sounds();
  h.wait(0.8);  // the result closes, the dungeon fades out, then home begins
  EXPECT_FALSE(h.home().isClickable());
  h.wait(0.8);
  EXPECT_TRUE(h.home().isClickable());
  EXPECT_DOUBLE_EQ(h.home().alpha, 1);
  EXPECT_TRUE(h.shown("AddBtn")) << "floor 6 was cleared";
  auto s = h.sounds();
  EXPECT_TRUE(contains(s, "play bgm_home:40"));
  EXPECT_TRUE(contains(s, "play bgm_home2:20"));
}
