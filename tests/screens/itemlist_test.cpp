/*
 * Drives the item list screen by taps, the back key and clock steps, and checks what its four bars
 * show and what reaches the player record. A test writes a box or a bag as JSON, opens the list
 * directly or through the equipment screen, lets the animation finish and reads the bars back. The
 * live record and the saved one are checked apart, because a removed item leaves an empty place
 * while the list is open and disappears when it closes. Waiting matters throughout: input is
 * blocked while a page slides, and callbacks are checked after the closing animation.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../app/harness.h"
#include "rules/Items.h"

using namespace sc;
using sc::test::GameHarness;

namespace {

// Holds one game and the results of the list's two callbacks. The counters last for the whole
// test, also when a loop starts the game again.
struct ItemListScreen : ::testing::Test {
  GameHarness h;
  int done = 0, cancelled = 0;
  std::vector<size_t> chosen;

  void atHome(const char* box) { h.player()["item_box"] = Record::parse(box); }
  // The bag is written after the launch so that the list shows exactly these items, whatever the
  // launch itself puts there.
  void onARun(const char* items) {
    h.game->launchDungeon();
    h.player()["item"] = Record::parse(items);
  }
  // Opens the list and waits until it accepts input. Type -1 means no particular slot, and worn is
  // the item to compare with, passed as null when there is none.
  void open(int mode = ItemList::MODE_NORMAL, int type = -1, std::optional<Record> worn = std::nullopt) {
    h.game->openItemList(
        mode,
        [this](size_t i) {
          // This callback serves two purposes. It reports the chosen index when an item is picked
          // for a slot, and it also runs when a list in normal mode is closed.
          ++done;
          chosen.push_back(i);
        },
        [this] { ++cancelled; }, type, worn ? &*worn : nullptr);
    h.wait(0.4);
  }
  std::string bar(int b, const char* child) {
    return h.game->root()->childAs<Text>("ItemList/B" + std::to_string(b) + "/" + child)->text();
  }
  std::string name(int b) { return bar(b, "NameField"); }
  // What the four bars show: a name, "_" for an empty place, nothing for a hidden bar.
  std::vector<std::string> page() {
    std::vector<std::string> out;
    for (int b = 0; b < 4; ++b) {
      auto n = h.node("ItemList/B" + std::to_string(b));
      // Hidden bars are skipped, so the length of the result tells how many bars the page shows.
      if (!n->visible) continue;
      // Frame 1 of the base is the look of an empty place. The name is not read there.
      out.push_back(h.game->root()->childAs<Clip>("ItemList/B" + std::to_string(b) + "/Base")->frame() == 1 ? "_"
                                                                                                          : name(b));
    }
    return out;
  }
  bool enabled(const char* btn) { return h.node(std::string("ItemList/") + btn)->mouseEnabled; }
  // A failed ASSERT leaves only this helper, not the calling test. The wait covers the whole
  // slide, as taps during it are ignored.
  void next() {
    ASSERT_TRUE(h.tap("ItemList/NextBtn"));
    h.wait(0.45);
  }
  void prev() {
    ASSERT_TRUE(h.tap("ItemList/PrevBtn"));
    h.wait(0.45);
  }
  // A pressed filter is recognised by the red offset of its face being at full strength.
  bool lit(const char* btn) { return h.node(std::string("ItemList/") + btn + "/Face")->color.ro == 255; }
  // Reads the saved copy and not the live record, so it shows whether a change was really written.
  std::string stored(const char* key) { return parseRecord(*h.store.read("player"))[key].dump(); }
};

}  // namespace

TEST_F(ItemListScreen, PagesOfFourWithEmptyPlacesDuringARun) {
  struct Case {
    const char* name;
    bool run;
    const char* items;
    std::vector<std::vector<std::string>> pages;
  };
  // A bag is shown with all its 8 places, so there are two pages even when it is empty. The box
  // shows just what it holds: 9 items make pages of 4, 4 and 1, and the last page has a single
  // bar.
  const Case cases[] = {
      {"5 carried of 8", true, "[[104,1],[1,1],[203,1],[2,1],[301,1]]",
       {{"Longsword", "HP Potion", "Pirate Shield", "Door Key"}, {"Traveler's Tunic", "_", "_", "_"}}},
      {"nothing carried", true, "[]", {{"_", "_", "_", "_"}, {"_", "_", "_", "_"}}},
      {"4 in the box", false, "[[104,1],[203,1],[301,1],[1001,1]]",
       {{"Longsword", "Pirate Shield", "Traveler's Tunic", "Silver Ring"}}},
      {"9 in the box", false, "[[101,1],[102,1],[103,1],[104,1],[105,1],[106,1],[107,1],[108,1],[109,1]]",
       {{"Play Sword", "Rusty Sword", "Thief's Knife", "Longsword"},
        {"Khopesh", "Rapier", "Iron Axe", "Iron Spear"},
        {"Wynd Saber"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the store before the start gives each case a new record instead of the previous
    // one's.
    h.store.data.clear();
    h.start();
    if (c.run) onARun(c.items);
    else atHome(c.items);
    open();
    for (size_t p = 0; p < c.pages.size(); ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(page(), c.pages[p]);
      // The buttons are off exactly at the ends: no previous page at 0 and no next page at the
      // last.
      EXPECT_EQ(enabled("PrevBtn"), p > 0);
      EXPECT_EQ(enabled("NextBtn"), p + 1 < c.pages.size());
      if (p + 1 < c.pages.size()) next();
    }
    EXPECT_EQ(h.node("ItemList/NextBtn")->color.rm, 0.3) << "drawn dimmed on the last page";
    // After the loop the last page is showing, so one step back must give the page before it.
    if (c.pages.size() > 1) {
      prev();
      EXPECT_EQ(page(), c.pages[c.pages.size() - 2]);
    }
  }
}

TEST_F(ItemListScreen, TurningAPageSlidesAndHoldsInputUntilItHasArrived) {
  atHome("[[101,1],[102,1],[103,1],[104,1],[105,1]]");
  open();
  // Empties the log, so that the sound of opening the list is not mistaken for the page turn's.
  h.game->sounds().takeLog();
  ASSERT_TRUE(h.tap("ItemList/NextBtn"));
  EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_open:30"});
  EXPECT_FALSE(h.game->itemlist->isClickable());
  h.wait(0.05);
  // The texts are hidden for the slide and come back once the bars stand still at x = 0.
  EXPECT_FALSE(h.node("ItemList/B0/NameField")->visible);
  EXPECT_LT(h.node("ItemList/B0")->x, 0) << "the old page leaves to the left";
  h.wait(0.1);
  EXPECT_GT(h.node("ItemList/B0")->x, 0) << "the new one comes in from the right";
  h.back();  // blocked while sliding
  h.wait(0.3);
  // Had the back key been accepted during the slide, the list would have closed and counted here.
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(h.game->itemlist->isClickable());
  EXPECT_EQ(h.node("ItemList/B0")->x, 0);
  EXPECT_EQ(name(0), "Khopesh");
  EXPECT_TRUE(h.node("ItemList/B0/NameField")->visible);
}

TEST_F(ItemListScreen, PressingAFilterTwiceReturnsToAllItems) {
  atHome("[[104,1],[203,1],[301,1],[1030,1],[101,1]]");
  open();
  EXPECT_EQ(h.game->root()->childAs<Text>("ItemList/TitleField")->text(), "Manage Items");
  EXPECT_FALSE(lit("RefineWeaponBtn"));
  h.game->sounds().takeLog();
  ASSERT_TRUE(h.tap("ItemList/RefineWeaponBtn"));
  EXPECT_EQ(h.soundNames(), std::vector<std::string>{"se_count:15"});
  h.wait(0.4);
  // Filtering keeps the order of the box, so the sword from its end follows directly after the
  // first.
  EXPECT_EQ(page(), (std::vector<std::string>{"Longsword", "Play Sword"}));
  EXPECT_TRUE(lit("RefineWeaponBtn"));
  EXPECT_FALSE(lit("RefineShieldBtn"));
  // The second press clears the filter. The page again shows the first four of the five items, and
  // no button stays lit.
  ASSERT_TRUE(h.tap("ItemList/RefineWeaponBtn"));
  h.wait(0.4);
  EXPECT_EQ(page(), (std::vector<std::string>{"Longsword", "Pirate Shield", "Traveler's Tunic", "Demon Necklace"}));
  for (auto* b : {"RefineWeaponBtn", "RefineShieldBtn", "RefineArmorBtn", "RefineAccessoryBtn"}) EXPECT_FALSE(lit(b));
  ASSERT_TRUE(h.tap("ItemList/RefineAccessoryBtn"));
  h.wait(0.4);
  EXPECT_EQ(page(), std::vector<std::string>{"Demon Necklace"});
  // Pressing a different filter replaces the current one; the two are not combined.
  ASSERT_TRUE(h.tap("ItemList/RefineArmorBtn"));
  h.wait(0.4);
  EXPECT_EQ(page(), std::vector<std::string>{"Traveler's Tunic"});
  EXPECT_TRUE(lit("RefineArmorBtn") && !lit("RefineAccessoryBtn"));
}

TEST_F(ItemListScreen, TheShieldSlotOffersWeaponsAndShieldsAsSelectWeapon) {
  atHome("[[301,1],[104,1],[1030,1],[203,2],[224,1]]");
  h.game->openSetting([] {});
  h.wait(0.4);
  ASSERT_TRUE(h.tap("Setting/G2/btn"));
  h.wait(0.4);
  EXPECT_EQ(h.game->root()->childAs<Text>("ItemList/TitleField")->text(), "Select Weapon");
  // The bars are a filtered view of the box: bar 0 shows the entry with index 1, because the armor
  // at index 0 is left out.
  EXPECT_EQ(page(), (std::vector<std::string>{"Longsword", "Pirate Shield Lv.2", "Quenna's Shield"}));
  EXPECT_TRUE(lit("RefineWeaponBtn") && lit("RefineShieldBtn") && !lit("RefineArmorBtn"));
  EXPECT_FALSE(h.tap("ItemList/RefineArmorBtn")) << "filters take no presses while choosing";
  EXPECT_EQ(h.node("ItemList/RefineArmorBtn")->alpha, 0.5);
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(h.game->root()->childAs<Clip>("ItemList/B" + std::to_string(b) + "/Base")->frame(), 3);
    EXPECT_FALSE(h.node("ItemList/B" + std::to_string(b) + "/SellBtn")->visible);
  }
  // Wearing the Longsword in the shield slot makes it a weapon slot, still listing both.
  ASSERT_TRUE(h.tap("ItemList/B0/btn"));
  h.wait(0.4);
  EXPECT_EQ(h.player()["gear"][2].dump(), "[104,1]");
  // The slot's type follows what is worn in it, so it changes from shield to weapon here.
  EXPECT_EQ(h.game->setting->slotType(2), GameConstants::ITEM_TYPE_WEAPON);
  ASSERT_TRUE(h.tap("Setting/G1/btn"));
  h.wait(0.4);
  EXPECT_EQ(h.game->root()->childAs<Text>("ItemList/TitleField")->text(), "Select Armor");
  EXPECT_EQ(page(), std::vector<std::string>{"Traveler's Tunic"});
}

TEST_F(ItemListScreen, DuringARunTheWholeBagIsListedAndOnlyFittingItemsCanBeChosen) {
  onARun("[[1,1],[104,1],[2,1],[1030,1],[203,1]]");
  open(ItemList::MODE_GEAR_SELECT, GameConstants::ITEM_TYPE_WEAPON, Record::parse("[101,1]"));
  EXPECT_FALSE(h.node("ItemList/RefineWeaponBtn")->visible);
  // In a run nothing is filtered out, so the positions match the bag. Items that do not fit are
  // drawn at half strength and lose their button.
  const double alpha[] = {0.5, 1, 0.5, 0.5};
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    auto n = h.node("ItemList/B" + std::to_string(b));
    EXPECT_EQ(n->alpha, alpha[b]);
    EXPECT_EQ(h.node("ItemList/B" + std::to_string(b) + "/btn")->visible, alpha[b] == 1);
  }
  EXPECT_EQ(bar(0, "ParamField"), "Use in battle to recover HP. You can't leave the tower with it.<br>");
  EXPECT_FALSE(h.tap("ItemList/B0/btn"));
  next();
  EXPECT_EQ(h.node("ItemList/B0")->alpha, 1) << "a shield fits the weapon slot";
  EXPECT_EQ(page(), (std::vector<std::string>{"Pirate Shield", "_", "_", "_"}));
  ASSERT_TRUE(h.tap("ItemList/B0/btn"));
  h.wait(0.4);
  // The first bar of the second page is 4 + 0 = 4.
  EXPECT_EQ(chosen, std::vector<size_t>{4}) << "its index in the bag";
  EXPECT_EQ(cancelled, 0);
  EXPECT_TRUE(h.game->messages().backKeyHasHandler()) << "the caller installs its own";
}

TEST_F(ItemListScreen, ComparisonWithTheWornItem) {
  struct Case {
    const char* worn;
    const char* offered;
    const char* text;
  };
  // The text lists what changes between the worn and the offered item, gains in green and losses
  // in red. An empty slot counts as neutral. Percentages are differences of the displayed values:
  // 113% against 110% gives -3%. Equal items give an empty text.
  const Case cases[] = {
      {"[104,1]", "[104,1]", ""},
      {"[0,0]", "[101,1]", "<font size='-4'>(Equipped ->   <font color='#55FF00'>Atk.+100</font>)</font><br>"},
      {"[0,0]", "[1030,1]",
       "<font size='-4'>(Equipped ->   <font color='#EE0000'>HP-50%</font>  <font color='#55FF00'>Atk.+50%</font>)"
       "</font><br>"},
      {"[101,1]", "[107,1]",
       "<font size='-4'>(Equipped ->   <font color='#55FF00'>Atk.+500</font>  <font color='#EE0000'>Spd.-20%</font>)"
       "</font><br>"},
      {"[1021,1]", "[1080,1]", "<font size='-4'>(Equipped ->   <font color='#55FF00'>Coin+20%</font>)</font><br>"},
      {"[103,2]", "[103,1]",
       "<font size='-4'>(Equipped ->   <font color='#EE0000'>Atk.-15</font>  <font color='#EE0000'>Atk.-3%</font>)"
       "</font><br>"},
  };
  // Turns an entry written as [id, level] into the item's values at that level.
  auto info = [](const char* e) {
    Record r = Record::parse(e);
    return getItemInfo(r[0], r[1]);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.worn) + " -> " + c.offered);
    EXPECT_EQ(ItemList::getChangeParamStr(info(c.worn), info(c.offered)), c.text);
  }
  // On the screen: the detail text, then the comparison; an equal item gets none.
  atHome("[[104,1],[101,1]]");
  open(ItemList::MODE_GEAR_SELECT, GameConstants::ITEM_TYPE_WEAPON, Record::parse("[104,1]"));
  EXPECT_EQ(bar(0, "ParamField"), "Attack <font size='-2'>+</font>250<br>");
  EXPECT_EQ(bar(1, "ParamField"), "Attack <font size='-2'>+</font>100<br><font size='-4'>(Equipped ->   "
                                  "<font color='#EE0000'>Atk.-150</font>)</font><br>");
  // While choosing, the back key runs the cancel callback; in normal mode it ends in the other
  // one.
  h.back();
  h.wait(0.4);
  EXPECT_EQ(cancelled, 1);
}

TEST_F(ItemListScreen, DiscardingEmptiesThePlaceAndClosingSavesWithoutIt) {
  onARun("[[104,1],[203,1]]");
  open();
  // Selling and powering up belong to home. In a run the bars offer discarding instead.
  EXPECT_FALSE(h.node("ItemList/B0/SellBtn")->visible || h.node("ItemList/B0/PowerUpBtn")->visible);
  ASSERT_TRUE(h.tap("ItemList/B0/RemoveBtn"));
  h.wait(0.4);
  EXPECT_EQ(h.fieldText(), "Discard the Longsword?<br>Once discarded, it's gone forever.");
  auto pic = std::dynamic_pointer_cast<Picture>(h.node("Textbox/Picture")->children().at(0));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->canvas->width, 240);
  EXPECT_EQ(h.node("Textbox/Main")->y, 100);
  EXPECT_TRUE(h.tap("Textbox/YesBtn"));
  h.wait(0.4);
  // The place is emptied but kept, so the second item stays at its index while the list is open.
  EXPECT_EQ(h.player()["item"].dump(), "[[0,0],[203,1]]");
  EXPECT_EQ(page(), (std::vector<std::string>{"_", "Pirate Shield", "_", "_"}));
  EXPECT_FALSE(h.node("ItemList/B0/RemoveBtn")->visible);
  ASSERT_TRUE(h.tap("ItemList/CloseBtn"));
  h.wait(0.4);
  EXPECT_EQ(done, 1);
  // Closing removes the empty places before saving, so the shield moves to index 0 in both the
  // live and the saved record.
  EXPECT_EQ(h.player()["item"].dump(), "[[203,1]]");
  EXPECT_EQ(stored("item"), "[[203,1]]");
  EXPECT_FALSE(h.game->messages().backKeyHasHandler());
}

TEST_F(ItemListScreen, CancellingADiscardChangesNothingAndTheBackKeyClosesAgain) {
  onARun("[[104,1],[203,1]]");
  open();
  ASSERT_TRUE(h.tap("ItemList/B1/RemoveBtn"));
  h.wait(0.4);
  EXPECT_EQ(h.fieldText(), "Discard the Pirate Shield?<br>Once discarded, it's gone forever.");
  h.back();  // the box's No
  h.wait(0.4);
  EXPECT_EQ(h.player()["item"].dump(), "[[104,1],[203,1]]");
  EXPECT_EQ(name(1), "Pirate Shield");
  EXPECT_EQ(done, 0);
  // The first press was answered by the box. This one reaches the list, which has to take the back
  // key over again once the box is gone.
  h.back();
  h.wait(0.4);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(h.game->itemlist->visible);
}

TEST_F(ItemListScreen, ASoldItemLeavesAHoleUnderAllAndDropsOutUnderAFilter) {
  const char* box = "[[104,1],[203,1],[101,1],[102,1],[105,1],[106,1],[107,1]]";
  struct Case {
    bool filtered;
    std::vector<std::string> secondPage, firstPageAgain;
  };
  // Seven items, six of them weapons. Under the filter the sold sword drops out at the page turn
  // and the rest move up, leaving one on page two. Without a filter its place stays empty, so the
  // pages keep their division.
  const Case cases[] = {
      {true, {"Iron Axe"}, {"Play Sword", "Rusty Sword", "Khopesh", "Rapier"}},
      {false, {"Khopesh", "Rapier", "Iron Axe"}, {"_", "Pirate Shield", "Play Sword", "Rusty Sword"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filtered);
    h.store.data.clear();
    h.start();
    atHome(box);
    h.player()["total_coin"] = 0;
    open();
    if (c.filtered) {
      ASSERT_TRUE(h.tap("ItemList/RefineWeaponBtn"));
      h.wait(0.4);
    }
    ASSERT_TRUE(h.tap("ItemList/B0/SellBtn"));
    h.wait(0.4);
    EXPECT_EQ(h.fieldText(), "Sell the Longsword?");
    EXPECT_TRUE(h.tap("Textbox/YesBtn"));
    h.wait(0.4);
    EXPECT_EQ(h.player()["total_coin"], 500);
    // Right after the sale the current page shows the gap in both cases. The filtered view is
    // rebuilt only when a page is turned.
    EXPECT_EQ(page()[0], "_");
    EXPECT_EQ(h.player()["item_box"][0].dump(), "[0,0]");
    next();
    EXPECT_EQ(page(), c.secondPage);
    prev();
    EXPECT_EQ(page(), c.firstPageAgain);
    ASSERT_TRUE(h.tap("ItemList/CloseBtn"));
    h.wait(0.4);
    // Whichever view was used, closing saves the box without the gap and in its old order.
    EXPECT_EQ(stored("item_box"), "[[203,1],[101,1],[102,1],[105,1],[106,1],[107,1]]");
  }
}

TEST_F(ItemListScreen, PowerUpRaisesTheBoxEntryAndStopsAtLevelTen) {
  // One item just below the top level, one accessory and one already at level 10: the button
  // works, is hidden, and is dimmed without reacting.
  atHome("[[104,9],[1030,1],[301,10]]");
  h.player()["total_coin"] = 1000000;
  open();
  EXPECT_FALSE(h.node("ItemList/B1/PowerUpBtn")->visible) << "accessories are never powered up";
  EXPECT_EQ(h.node("ItemList/B2/PowerUpBtn")->alpha, 0.5);
  EXPECT_FALSE(h.tap("ItemList/B2/PowerUpBtn"));
  ASSERT_TRUE(h.tap("ItemList/B0/PowerUpBtn"));
  h.wait(0.4);
  h.game->sounds().takeLog();
  EXPECT_TRUE(h.tap("Textbox/YesBtn"));
  // The label exists only for the length of its animation, so it is looked up in the middle of it.
  h.wait(0.3);
  EXPECT_TRUE(h.node("ItemList/B0/LevelUp")) << "the label rises at the bar";
  h.wait(0.1);
  EXPECT_EQ(h.player()["item_box"][0].dump(), "[104,10]");
  EXPECT_EQ(name(0), "Longsword Lv.10");
  EXPECT_EQ(h.node("ItemList/B0/PowerUpBtn")->alpha, 0.5);
  auto sounds = h.soundNames();
  // Other sounds may be logged around the level-up, so the test searches for it instead of
  // comparing the whole list.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "se_levelup:15"), sounds.end());
  EXPECT_TRUE(h.game->itemlist->isClickable());
}

TEST_F(ItemListScreen, OddEntriesShowAsUnknownAndAreOfferedForNothing) {
  // An unknown id, a negative level, a string in place of a pair, a good entry and a negative id.
  // The first three take up a bar with a question mark and the last is dropped, which leaves
  // exactly one page.
  atHome("[[999,1],[104,-2],\"junk\",[104,1],[-3,1]]");
  // Taken before opening, so a repair or clean-up of the odd entries by the screen would show.
  const std::string before = h.player().dump();
  open();
  EXPECT_EQ(page(), (std::vector<std::string>{"?", "?", "?", "Longsword"}));
  for (int b = 0; b < 3; ++b) {
    std::string p = "ItemList/B" + std::to_string(b);
    EXPECT_FALSE(h.node(p + "/SellBtn")->visible || h.node(p + "/PowerUpBtn")->visible);
    EXPECT_EQ(bar(b, "ParamField"), "");
  }
  EXPECT_FALSE(enabled("NextBtn")) << "a locked-slot entry in the box is left out";
  EXPECT_EQ(h.player().dump(), before) << "looking changes nothing";
  h.back();
  h.wait(0.4);
  // Choosing: the odd weapon is listed by its id but cannot be worn; the worn unknown item
  // counts as nothing.
  open(ItemList::MODE_GEAR_SELECT, GameConstants::ITEM_TYPE_WEAPON, Record::parse("[999,1]"));
  // The entry with level -2 still has a weapon's id and passes the type filter. The unknown id and
  // the string have no type that fits.
  EXPECT_EQ(page(), (std::vector<std::string>{"?", "Longsword"}));
  EXPECT_FALSE(h.node("ItemList/B0/btn")->visible);
  EXPECT_EQ(bar(1, "ParamField"), "Attack <font size='-2'>+</font>250<br><font size='-4'>(Equipped ->   "
                                  "<font color='#55FF00'>Atk.+250</font>)</font><br>");
}
