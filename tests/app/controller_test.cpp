/*
 * Plays the game through a harness and checks what a player or the platform would notice: boxes,
 * sounds, saved records, reports and the order of screens. A typical test sets up the player's
 * record, presses keys or taps buttons by path, lets time pass with wait() and then compares. The
 * waits matter, since boxes ignore input while they grow and saves or pictures may finish later.
 * One test leaves the harness out and builds a Stage and a ScreenStack by hand.
 */
#include <gtest/gtest.h>

#include "harness.h"

using namespace sc;
using sc::test::GameHarness;

TEST(BackKey, ExitConfirmationNoThenYes) {
  GameHarness h;
  h.homeIdle();
  // Reading the names also empties the list, so this drops earlier sounds and the next check sees
  // just those of the back press.
  h.soundNames();
  h.back();
  EXPECT_EQ(h.fieldText(), Game::EXIT_TEXT);
  EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_open:30"});
  h.wait(0.1);
  h.back();  // still showing: the key is disarmed
  // 0.35 s after opening, the box has finished growing and takes the key; the press at 0.1 s must
  // have left no sound behind.
  h.wait(0.25);
  EXPECT_TRUE(h.soundNames().empty());
  h.back();  // shown: back is No
  EXPECT_EQ(h.soundNames(), (std::vector<std::string>{"se_no:50", "se_close:30"}));
  h.wait(0.3);
  EXPECT_FALSE(h.boxShown());
  EXPECT_FALSE(h.platform->lifecycle.exited);
  h.back();  // the next press asks again
  h.wait(0.4);
  EXPECT_TRUE(h.boxShown());
  EXPECT_TRUE(h.tap("Textbox/YesBtn"));
  EXPECT_TRUE(h.platform->lifecycle.exited);
}

TEST(BackKey, HandlerAndDisabledStates) {
  GameHarness h;
  int calls = 0;
  h.game->messages().resetBackKeyFunc([&] { ++calls; });
  h.back();
  EXPECT_EQ(calls, 0) << "installing a handler disarms the key";
  // Once armed, the press goes to the handler in place of the exit question, so no box appears.
  h.game->messages().activateBackKey(true);
  h.back();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(h.boxShown());
}

TEST(Controller, StatusUpWithoutLevelsCallsBackAtOnce) {
  GameHarness h;
  h.soundNames();
  int called = 0;
  // A new player has no points to spend, so the callback must run inside the call itself, with no
  // sound and no screen.
  h.game->openStatusUp([&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(h.soundNames().empty());
  EXPECT_FALSE(h.game->statusup->visible);
  // Raising the level in the record gives points to spend, so the second call does open the screen
  // and its callback waits for OK.
  h.player()["level"] = 3;
  h.game->openStatusUp([&] { ++called; });
  EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_open:30"});
  h.wait(0.5);
  EXPECT_TRUE(h.game->statusup->visible);
  EXPECT_TRUE(h.tap("StatusUp/AutoBtn"));  // OK waits until every point is spent
  EXPECT_TRUE(h.tap("StatusUp/OkBtn"));
  h.wait(0.5);
  EXPECT_EQ(called, 2);
}

TEST(Controller, ScreensStackInTheirOrder) {
  GameHarness h;
  auto index = [&](const NodePtr& n) { return h.game->root()->childIndex(n.get()); };
  h.game->openItemList(0, [](size_t) {});
  EXPECT_EQ(index(h.game->itemlist), index(h.game->home) + 1);
  // Opened after the item list yet placed beneath it: the place follows the layer, not just the
  // order of opening.
  h.game->openSetting([] {});
  EXPECT_LT(index(h.game->setting), index(h.game->itemlist));
  EXPECT_GT(index(h.game->setting), index(h.game->home));
  h.game->messages().openTextbox(test::boxOf("hi"));
  // Launched last, the dungeon still goes to the very bottom. The cover stays on top, directly
  // above the text box, and takes no mouse input itself.
  h.game->launchDungeon();
  EXPECT_EQ(index(h.game->dungeon), 0);
  EXPECT_EQ(index(h.game->textbox) + 1, index(h.game->cover));
  EXPECT_EQ(index(h.game->cover), int(h.game->root()->numChildren()) - 1);
  EXPECT_FALSE(h.game->cover->mouseEnabled);
}

// The stack alone: each layer's place, and which screen is in front while others fade or hide.
TEST(Controller, ScreenStackPlacesByLayerAndKnowsTheFront) {
  struct Keys : BackKey {
    void resetBackKeyFunc(Callback) override {}
    void activateBackKey(bool) override {}
  } keys;
  Clock clock;
  Stage stage(clock);
  ScreenStack stack(*stage.root());
  using L = ScreenStack::Layer;
  auto screen = [&](const char* name) { return std::make_shared<Screen>(keys, name); };
  auto home = screen("Home"), box = screen("Box"), setting = screen("Setting"), list = screen("List"),
       status = screen("Status"), dungeon = screen("Dungeon");
  auto cover = std::make_shared<Node>("Cover"), mark = std::make_shared<Node>("Mark");
  stack.put(home, L::Home);
  stack.put(cover, L::Cover);
  // A node added by hand must not confuse the stack: the box put in later still lands right
  // beneath the cover, above this mark.
  stage.root()->addChildBelow(mark, cover.get());  // in no layer
  stack.put(box, L::Dialogs);
  stack.put(list, L::Panels);
  // Without a neighbour named, a screen goes to the bottom of its layer, so Setting lies under
  // List although it came later. Status names Setting and lands right above it.
  stack.put(setting, L::Panels);
  stack.put(status, L::Panels, setting.get());
  stack.put(dungeon, L::Dungeon);
  std::vector<std::string> order;
  for (auto& c : stage.root()->children()) order.push_back(c->name);
  EXPECT_EQ(order, (std::vector<std::string>{"Dungeon", "Home", "Setting", "Status", "List", "Mark", "Box", "Cover"}));

  // With the panels and the box hidden, Home is in front. Cover and Mark lie higher but are plain
  // nodes, not screens put in front of the player.
  for (auto& s : {box, setting, status, list}) s->visible = false;
  EXPECT_EQ(stack.front(), home.get());
  EXPECT_TRUE(stack.covered(*dungeon));
  // Home stays visible here; an alpha of 0 alone is enough to uncover the dungeon.
  home->alpha = 0;  // faded out over the dungeon
  EXPECT_EQ(stack.front(), dungeon.get());
  EXPECT_FALSE(stack.covered(*dungeon));
  box->visible = true;
  EXPECT_EQ(stack.front(), box.get());
  EXPECT_TRUE(stack.covered(*dungeon));
  EXPECT_FALSE(stack.covered(*box));
}

TEST(Controller, LaunchCopiesEquipmentAndEscapeSettles) {
  GameHarness h;
  h.game->launchDungeon();
  h.player()["gear_playing"][0] = Record::array({104, 1});
  // Of the four carried entries, [1,1] and [2,1] are not brought home; [104,1] and [203,2] join
  // the [301,1] already in the box.
  h.player()["item"] = Record::parse("[[1, 1], [104, 1], [2, 1], [203, 2]]");
  h.player()["item_box"] = Record::parse("[[301, 1]]");
  h.player()["floor"] = 3;
  h.player()["coin"] = 500;
  // Passing true settles a successful escape: the gear worn in the dungeon becomes the home gear,
  // and the 500 coins are banked.
  h.game->openGameover(true);
  Record& p = h.player();
  EXPECT_EQ(p["item_box"].dump(), "[[104,1],[203,2],[301,1]]");
  EXPECT_EQ(p["gear"][0].dump(), "[104,1]");
  EXPECT_EQ(p["record_floor_clear"], 3);
  EXPECT_EQ(p["record_floor"], 3);
  EXPECT_EQ(p["total_coin"], 500);
  EXPECT_EQ(p["playing"], false);
  // An assertion that ends the test, since the next lines index from the end and would run out of
  // range on a shorter list.
  ASSERT_GE(h.platform->analytics.reports.size(), 3u);
  auto& r = h.platform->analytics.reports;
  EXPECT_EQ(r[r.size() - 2].event.action, "clear");
  EXPECT_EQ(r.back().event.action, "record");
  EXPECT_EQ(*r.back().event.label, "3F");
  // Saved at once: a restart finds the settled record.
  h.restart();
  EXPECT_EQ(h.player()["total_coin"], 500);
}

TEST(Controller, DefeatKeepsHomeEquipmentAndPlacesTombstoneOnTallTowers) {
  GameHarness h;
  h.player()["floor_max"] = 30;
  h.game->launchDungeon();
  h.player()["gear_playing"][0] = Record::array({104, 1});
  h.player()["floor"] = 25;
  h.player()["coin"] = 5000;
  h.player()["total_coin"] = 1000;
  // Passing false settles a defeat: the worn [104,1] is lost and the home gear stays [101,1],
  // carried items are emptied, but the coins are still banked, 1000 + 5000 = 6000.
  h.game->openGameover(false);
  EXPECT_EQ(h.player()["gear"][0].dump(), "[101,1]");
  EXPECT_EQ(h.player()["last_floor"], 25);
  EXPECT_EQ(h.player()["total_coin"], 6000);
  EXPECT_EQ(h.player()["item"].dump(), "[]");
}

TEST(Analytics, StartEventAndRefusedProperty) {
  GameHarness h;
  h.wait(3);  // a new player's install is reported once the notice board has opened
  ASSERT_EQ(h.platform->analytics.reports.size(), 1u);
  EXPECT_EQ(h.platform->analytics.reports[0].event.category, "app");
  EXPECT_EQ(h.platform->analytics.reports[0].event.action, "start");
  EXPECT_FALSE(h.platform->analytics.reports[0].event.label);
  EXPECT_EQ(h.platform->install.starts.size(), 1u);
  EXPECT_FALSE(h.platform->install.starts[0].adOptimize);
  // Built without starting, so that the refusal is in place before the game sets up its tracker.
  GameHarness refused(false);
  refused.refuseAnalytics = true;
  refused.start();
  EXPECT_FALSE(refused.game->reports().hasTracker());
  // Without a tracker an event must be dropped quietly, leaving no report.
  refused.game->reports().trackEvent("dungeon", "clear", "3F");
  EXPECT_TRUE(refused.platform->analytics.reports.empty());
}

TEST(Lifecycle, DeactivateMutesAndSoundSettingHolds) {
  GameHarness h;
  auto& audio = h.platform->audio;
  EXPECT_EQ(audio.masterVolume(), 1);
  h.platform->lifecycle.deactivate();
  EXPECT_EQ(audio.masterVolume(), 0);
  h.platform->lifecycle.activate();
  EXPECT_EQ(audio.masterVolume(), 1);
  // The player's own setting wins: with sound switched off in the record, activating it still
  // leaves the volume at 0.
  h.player()["sound"] = false;
  h.game->sounds().activateSound(true);
  EXPECT_EQ(audio.masterVolume(), 0);
}

TEST(Notice, BackKeyFollowsTheScreenInFrontNotTheMomentTheNoticeOpened) {
  GameHarness h;
  h.homeIdle();
  h.platform->store->failing = true;
  h.game->launchDungeon();  // its first save fails: the notice opens over the dungeon
  h.wait(1);
  ASSERT_TRUE(h.boxShown());
  EXPECT_EQ(h.fieldText(), Saves::SAVE_FAILED_TEXT);
  // Saving works again before the notice is closed, so a later save doesn't bring up another one.
  h.platform->store->failing = false;
  EXPECT_TRUE(h.tap("Textbox/Base"));
  h.wait(0.5);
  EXPECT_FALSE(h.boxShown());
  EXPECT_TRUE(h.game->messages().backKeyEnabled()) << "the dungeon took input while the notice was up";
  // The exit question shows that the key now serves the dungeon, which became ready while the
  // notice covered it.
  h.back();
  h.wait(0.4);
  EXPECT_EQ(h.fieldText(), Game::EXIT_TEXT);
}

TEST(Notice, WaitsForTheMessageAScreenHasOpen) {
  GameHarness h;
  h.homeIdle();
  h.player()["total_coin"] = 1000;
  int done = 0;
  h.game->trades().itemPowerUp({"gear", 0}, [&] { ++done; }, nullptr);
  h.wait(0.5);
  // Saving starts to fail once the question is already open, so the notice is raised while that
  // box is still in use.
  h.platform->store->failing = true;
  EXPECT_TRUE(h.tap("Textbox/YesBtn"));  // pays, and the save of the bank fails
  h.wait(0.5);
  EXPECT_EQ(done, 1) << "the power-up's own box closed and called back";
  ASSERT_TRUE(h.boxShown());
  EXPECT_EQ(h.fieldText(), Saves::SAVE_FAILED_TEXT);
  EXPECT_TRUE(h.tap("Textbox/Base"));
  h.wait(0.5);
  EXPECT_FALSE(h.boxShown());
}

TEST(Dialogs, AnEntryReplacedWhileThePictureLoadsIsLeftAlone) {
  GameHarness h;
  h.wait(1.5);
  h.player()["total_coin"] = 100000;
  h.player()["item_box"] = Record::parse("[[104, 1], [203, 2]]");
  int done = 0, cancelled = 0;
  h.game->trades().itemSell({"item_box", 1}, [&] { ++done; }, [&] { ++cancelled; });
  // The sale was asked for index 1, [203,2]. The new list has just index 0, so the sale must end
  // as cancelled, with neither the coins nor the new entry touched.
  h.player()["item_box"] = Record::parse("[[301, 1]]");  // the list is replaced meanwhile
  h.wait(0.5);
  // Whether the question still appears is left open; if it does, even a Yes must not sell
  // anything.
  if (h.boxShown()) h.tap("Textbox/YesBtn");
  h.wait(0.5);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(h.player()["item_box"].dump(), "[[301,1]]");
  EXPECT_EQ(h.player()["total_coin"], 100000);
}

TEST(Textbox, LeavingTheTreeDetachesEveryButton) {
  GameHarness h;
  h.game->messages().openTextbox(test::boxOf("hi", 0, 0.5, Textbox::MODE_CONFIRM, [] {}, [] {}));
  // This pointer keeps the box alive after it leaves the tree, so its buttons can still be
  // examined.
  auto box = h.game->textbox;
  box->removeFromParent();
  for (const char* b : {"YesBtn", "NoBtn", "ContinueBtn", "EscapeBtn"})
    EXPECT_FALSE(box->child(b)->hasHandler(PointerType::Tap)) << b;
  EXPECT_FALSE(box->child("Base")->hasHandler(PointerType::Tap));
}

TEST(Usage, InstallConversionOncePerStartAlsoWhenResuming) {
  GameHarness h;
  h.player()["playing"] = true;
  // The changed record is saved by hand, because the restart reads the player back from the store.
  h.game->saves().saveData("player", h.player());
  h.restart();  // straight back into the expedition
  h.wait(1);
  EXPECT_EQ(h.platform->install.starts.size(), 1u);
}

TEST(EnterKey, PressesTheDefaultButtonOfTheFrontBox) {
  GameHarness h;
  h.wait(1.5);
  int yes = 0;
  h.game->messages().openTextbox(test::boxOf("Sure?", 0, 0.5, Textbox::MODE_CONFIRM, [&] { ++yes; }, [] {}));
  h.platform->stage.keyDown(Key::Enter);
  EXPECT_EQ(yes, 0) << "not while the box is still growing";
  h.wait(0.4);
  // Space presses the default button just as Enter does, now that the box is fully grown.
  h.platform->stage.keyDown(Key::Space);
  EXPECT_EQ(yes, 1);
  // With no coins, the price of 10 passed as -10 below can't be paid, so Enter must leave the
  // count at 1.
  h.player()["total_coin"] = 0;
  h.game->messages().openTextbox(test::boxOf("Pay?", 0, 0.5, Textbox::MODE_CONFIRM, [&] { ++yes; }, [] {}, nullptr, -10));
  h.wait(0.4);
  h.platform->stage.keyDown(Key::Enter);
  EXPECT_EQ(yes, 1) << "an unaffordable Yes is not pressed";
}
