/*
 * Runs the power-up and sale dialogs without the screens that normally open them. A trade names a
 * list in the record and an index; confirming changes that entry and the bank together, and one of
 * two callbacks reports the outcome.
 */
#include <gtest/gtest.h>

#include "../app/harness.h"
#include "widgets/Num.h"

using namespace sc;
using sc::test::GameHarness;

TEST(PowerUp, PaysAndRaisesTheEntryInPlace) {
  struct Case {
    long long bank;
    bool paid;
  };
  // The price is 800, so these are the exact amount and one coin less.
  for (Case c : {Case{800, true}, Case{799, false}}) {
    GameHarness h;
    h.player()["total_coin"] = c.bank;
    int done = 0, cancelled = 0;
    h.game->trades().itemPowerUp({"gear", 0}, [&] { ++done; }, [&] { ++cancelled; });
    EXPECT_FALSE(h.boxShown()) << "the dialog waits for the picture";
    h.wait(0.5);
    ASSERT_TRUE(h.boxShown());
    EXPECT_EQ(h.fieldText(),
              "Power up Play Sword to Lv.2?<br>Attack <font size='-2'>+</font>100 → <font size='-2'>+</font>111<br>");
    EXPECT_EQ(h.game->textbox->coinNum()->text(), "-800");
    auto pic = std::dynamic_pointer_cast<Picture>(h.node("Textbox/Picture")->children().at(0));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->canvas->width, 240);
    EXPECT_EQ(pic->originX, -120);
    // The tap fails when the bank is too small, so the box stays open and has to be closed with
    // No.
    EXPECT_EQ(h.tap("Textbox/YesBtn"), c.paid);
    if (!c.paid) h.tap("Textbox/NoBtn");
    h.wait(0.5);
    EXPECT_EQ(h.player()["gear"][0].dump(), c.paid ? "[101,2]" : "[101,1]");
    EXPECT_EQ(h.player()["total_coin"], c.paid ? 0 : 799);
    EXPECT_EQ(done, c.paid ? 1 : 0);
    EXPECT_EQ(cancelled, c.paid ? 0 : 1);
    EXPECT_FALSE(h.boxShown());
    if (c.paid) {
      // Loading the record again shows that the payment reached the store.
      h.restart();
      EXPECT_EQ(h.player()["total_coin"], 0) << "the bank change was saved";
    }
  }
}

TEST(Sale, LeavesAHoleAndPaysTheBank) {
  GameHarness h;
  h.player()["item_box"] = Record::parse("[[104, 1], [203, 2]]");
  h.player()["total_coin"] = 1000;
  int done = 0;
  h.game->trades().itemSell({"item_box", 1}, [&] { ++done; }, nullptr);
  h.wait(0.5);
  EXPECT_EQ(h.fieldText(), "Sell the Pirate Shield Lv.2?");
  EXPECT_EQ(h.game->textbox->coinNum()->text(), "+600");
  EXPECT_TRUE(h.tap("Textbox/YesBtn"));
  h.wait(0.5);
  EXPECT_EQ(done, 1);
  // The sold entry is blanked in place, so the list keeps its length.
  EXPECT_EQ(h.player()["item_box"].dump(), "[[104,1],[0,0]]");
  EXPECT_EQ(h.player()["total_coin"], 1600);
}
