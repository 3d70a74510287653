/*
 * Tests the equipment screen with its three gear slots, six accessory slots and status line. A
 * test edits the player record, opens the screen, taps through to the item list or a message box
 * and then compares the slot texts, the live record and the saved one. At home the slots work on
 * gear, accessory and item_box; during a run they work on the run's own copies and the bag. A
 * record edited by hand needs resetStatus before its modifiers are compared, since these are
 * derived from the equipment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../app/harness.h"
#include "rules/Items.h"
#include "rules/Status.h"
#include "widgets/Num.h"

using namespace sc;
using sc::test::GameHarness;

namespace {

// One game per test, with a count of how often the screen reported that it was closed.
struct SettingScreen : ::testing::Test {
  GameHarness h;
  int closed = 0;

  void open() {
    h.game->openSetting([this] { ++closed; });
    h.wait(0.4);
  }
  std::string text(const std::string& path) { return h.game->root()->childAs<Text>(path)->text(); }
  std::string num(const std::string& path) { return h.game->root()->childAs<Num>(path)->text(); }
  bool shown(const std::string& path) { return h.node(path)->effectivelyVisible(); }
  bool dimmed(const std::string& path) { return h.node(path)->color.rm == 0.3; }
  // The saved text is parsed and written out again, so the tests can search it for compact
  // fragments such as a key directly followed by its value. It is empty when nothing has been
  // saved yet.
  std::string stored() {
    auto raw = h.store.read("player");
    return raw ? parseRecord(*raw).dump() : "";
  }
  // Takes the log away while searching it, so a second call sees just the sounds made since. A
  // negative fade matches any fade.
  bool hasSound(const std::string& name, const std::string& kind = "play", double fade = -1) {
    auto log = h.game->sounds().takeLog();
    return std::any_of(log.begin(), log.end(), [&](const SoundLogEntry& s) {
      return s.name == name && s.kind == kind && (fade < 0 || s.fade == fade);
    });
  }
};

const char* const kAtk100 = "Atk. <font size='-2'>+</font>100<br>";

}  // namespace

TEST_F(SettingScreen, NewRecordShowsTheFirstRingAndTheLocksInOrder) {
  open();
  EXPECT_EQ(text("Setting/A0/field"), "Spd. <font size='-2'>+</font>5<br>");
  EXPECT_FALSE(shown("Setting/A0/Lock"));
  EXPECT_FALSE(shown("Setting/A0/coinNum"));
  // The slots open one after another. Only the first locked one invites a tap; the later ones show
  // their price, are dimmed and do not react.
  EXPECT_EQ(text("Setting/A1/field"), "<p align='center'>Tap to Unlock</p>");
  EXPECT_EQ(num("Setting/A1/coinNum"), "-10,000");
  EXPECT_TRUE(shown("Setting/A1/btn"));
  EXPECT_FALSE(dimmed("Setting/A1"));
  // Each price is five times the one before, starting from the 10,000 of slot 1.
  const char* prices[] = {"-50,000", "-250,000", "-1,250,000", "-6,250,000"};
  for (int i = 2; i <= 5; ++i) {
    std::string a = "Setting/A" + std::to_string(i);
    EXPECT_EQ(num(a + "/coinNum"), prices[i - 2]);
    EXPECT_TRUE(shown(a + "/Coin") && shown(a + "/Lock"));
    EXPECT_EQ(text(a + "/field"), "");
    EXPECT_TRUE(dimmed(a));
    EXPECT_FALSE(h.tap(a + "/btn"));
  }
  // The coin icon stands just left of the centred price.
  EXPECT_LT(h.node("Setting/A1/Coin")->x, h.node("Setting/A1/coinNum")->x);
  // Home: power-ups offered, no way to give up.
  EXPECT_TRUE(shown("Setting/G0/PowerUpBtn"));
  EXPECT_FALSE(shown("Setting/A0/PowerUpBtn"));
  EXPECT_FALSE(shown("Setting/RetireBtn") || shown("Setting/SoundOnBtn") || shown("Setting/SoundOffBtn"));
  // These are the final values with the base included, 10 + 100 for attack, while the slot texts
  // show what the item alone adds.
  EXPECT_EQ(text("Setting/StatusField"),
            "Atk:110  Def:110  Spd:10  Luck:1  Coin <font size='-2'>x</font>100<font size='-2'>%</font>");
  EXPECT_EQ(text("Setting/HpField"), "100");
}

TEST_F(SettingScreen, UnlockingPaysSavesAndMovesTheLockOn) {
  struct Case {
    int slot;
    long long price;
    const char* next;  // the slot that shows "Tap to Unlock" afterwards, if any
  };
  // The first lock has a successor to move on to, the last one has none.
  for (Case c : {Case{1, 10000, "A2"}, Case{5, 6250000, nullptr}}) {
    SCOPED_TRACE(c.slot);
    h.store.data.clear();
    h.start();
    Record acc = Record::array();
    // Slots below the tested one are open and empty. The tested slot holds its negated price as
    // its level, and the later ones hold five times that.
    for (int i = 0; i < 6; ++i)
      acc.push_back(i < c.slot ? Record::array({0, 0}) : Record::array({-1, -c.price * (i == c.slot ? 1 : 5)}));
    acc[0] = Record::array({1001, 1});
    h.player()["accessory"] = acc;
    // The 7 coins left over show that exactly the price was taken.
    h.player()["total_coin"] = c.price + 7;
    open();
    std::string a = "Setting/A" + std::to_string(c.slot);
    ASSERT_TRUE(h.tap(a + "/btn"));
    h.wait(0.4);
    EXPECT_EQ(h.fieldText(), "Unlock an accessory slot?");
    EXPECT_EQ(h.game->textbox->coinNum()->text(), Num::format(-c.price));
    EXPECT_TRUE(h.tap("Textbox/YesBtn"));
    h.wait(0.4);
    EXPECT_EQ(h.player()["accessory"][c.slot].dump(), "[0,0]");
    EXPECT_EQ(h.player()["total_coin"], 7);
    EXPECT_NE(stored().find("\"total_coin\":7"), std::string::npos) << "paid and saved";
    EXPECT_FALSE(shown(a + "/Lock") || shown(a + "/Coin") || shown(a + "/coinNum"));
    EXPECT_EQ(text(a + "/field"), "");
    if (c.next) {
      EXPECT_EQ(text(std::string("Setting/") + c.next + "/field"), "<p align='center'>Tap to Unlock</p>");
      EXPECT_FALSE(dimmed(std::string("Setting/") + c.next));
    }
    // Unlocking replaces the entry with an empty one; the number of slots stays at six.
    EXPECT_EQ(h.player()["accessory"].size(), 6u);
    // The screen takes input again and the back key closes it.
    h.back();
    h.wait(0.4);
    EXPECT_EQ(closed, 1);
    // The counter belongs to the fixture and would otherwise carry over into the next case.
    closed = 0;
  }
}

TEST_F(SettingScreen, ExpeditionUsesTheRunsCopiesAndHidesWhatOnlyHomeAllows) {
  h.game->launchDungeon();
  // Only the run's copy gets this weapon, so its text appearing in the slot shows which list the
  // screen reads.
  h.player()["gear_playing"][0] = Record::array({103, 2});
  h.player()["item"] = Record::parse("[[1, 1], [104, 1]]");
  h.player()["item_box"] = Record::parse("[[102, 1]]");
  open();
  EXPECT_EQ(text("Setting/G0/field"), "Lv.2<br>Atk. <font size='-2'>+</font>165<br>Atk. <font size='-2'>x</font>113"
                                       "<font size='-2'>%</font><br>");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(shown("Setting/G" + std::to_string(i) + "/PowerUpBtn"));
  for (int i = 1; i <= 5; ++i) {
    std::string a = "Setting/A" + std::to_string(i);
    // Locks cannot be opened during a run, so price, coin and button are hidden and all five stay
    // dimmed, the first included.
    EXPECT_FALSE(shown(a + "/coinNum") || shown(a + "/Coin") || shown(a + "/btn"));
    EXPECT_TRUE(dimmed(a));
  }
  EXPECT_TRUE(shown("Setting/RetireBtn"));
  EXPECT_TRUE(shown("Setting/SoundOnBtn"));
  EXPECT_FALSE(shown("Setting/SoundOffBtn"));

  // The sound switch saves and applies the setting.
  EXPECT_TRUE(h.tap("Setting/SoundOnBtn"));
  EXPECT_EQ(h.player()["sound"], false);
  EXPECT_NE(stored().find("\"sound\":false"), std::string::npos);
  EXPECT_TRUE(shown("Setting/SoundOffBtn"));
  EXPECT_EQ(h.platform->audio.masterVolume(), 0);
  // Emptied here so that the sound found below comes from switching back on.
  h.game->sounds().takeLog();
  EXPECT_TRUE(h.tap("Setting/SoundOffBtn"));
  EXPECT_EQ(h.player()["sound"], true);
  EXPECT_GT(h.platform->audio.masterVolume(), 0);
  EXPECT_TRUE(hasSound("se_count"));

  // Choosing from the bag swaps with the run's weapon; the box and the home gear stay.
  ASSERT_TRUE(h.tap("Setting/G0/btn"));
  h.wait(0.5);
  EXPECT_EQ(text("ItemList/TitleField"), "Select Weapon");
  ASSERT_TRUE(h.tap("ItemList/B1/btn"));
  h.wait(0.4);
  EXPECT_EQ(h.player()["gear_playing"][0].dump(), "[104,1]");
  // The weapon taken off goes to the place of the chosen one, so the potion before it keeps its
  // index.
  EXPECT_EQ(h.player()["item"].dump(), "[[1,1],[103,2]]");
  EXPECT_EQ(h.player()["gear"][0].dump(), "[101,1]");
  EXPECT_EQ(h.player()["item_box"].dump(), "[[102,1]]");
  // The status follows at once. The old weapon's 165 is replaced by 250 and not added to.
  EXPECT_EQ(h.player()["offense_i"], 250);
  EXPECT_EQ(text("Setting/G0/field"), "Atk. <font size='-2'>+</font>250<br>");
}

TEST_F(SettingScreen, ChoosingSwapsWithTheWornItemOrTakesItOutOfTheList) {
  struct Case {
    const char* name;
    bool run;
    const char* slot;
    const char* equip;  // the equipment list, as the record holds it
    const char* list;   // item or item_box
    const char* bar;
    const char* wornAfter;
    const char* listAfter;
  };
  // A worn item trades places with the chosen one. An empty slot has nothing to give back, so the
  // chosen entry is erased and the list gets shorter instead of holding an empty pair. Both are
  // tried at home and in a run.
  const Case cases[] = {
      {"home, worn weapon", false, "G0", "[[101,1],[301,1],[201,1]]", "[[104,1],[301,2]]", "B0", "[104,1]",
       "[[101,1],[301,2]]"},
      {"home, empty accessory", false, "A1", "[[1001,1],[0,0],[-1,-50000],[-1,-250000],[-1,-1250000],[-1,-6250000]]",
       "[[104,1],[1021,1]]", "B0", "[1021,1]", "[[104,1]]"},
      {"run, worn shield", true, "G2", "[[101,1],[301,1],[201,1]]", "[[1,1],[203,2]]", "B1", "[203,2]",
       "[[1,1],[201,1]]"},
      {"run, empty weapon slot", true, "G0", "[[0,0],[301,1],[201,1]]", "[[2,1],[104,1],[1,1]]", "B1", "[104,1]",
       "[[2,1],[1,1]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.store.data.clear();
    h.start();
    if (c.run) h.game->launchDungeon();
    // The slot name carries both the list and the index: A1 is accessory 1 and G2 is gear 2.
    const bool acc = c.slot[0] == 'A';
    const size_t idx = size_t(c.slot[1] - '0');
    std::string equipKey = std::string(acc ? "accessory" : "gear") + (c.run ? "_playing" : "");
    std::string listKey = c.run ? "item" : "item_box";
    h.player()[equipKey] = Record::parse(c.equip);
    h.player()[listKey] = Record::parse(c.list);
    // The lists were just written directly, so the modifiers have to be brought in line before the
    // screen opens.
    resetStatus(h.game->player());
    open();
    ASSERT_TRUE(h.tap(std::string("Setting/") + c.slot + "/btn"));
    h.wait(0.5);
    ASSERT_TRUE(h.tap(std::string("ItemList/") + c.bar + "/btn"));
    h.wait(0.4);
    EXPECT_EQ(h.player()[equipKey][idx].dump(), c.wornAfter);
    EXPECT_EQ(h.player()[listKey].dump(), c.listAfter);
    // A clone computed afresh gives the expected modifiers. If the screen changed the slot without
    // updating the status, the live values would differ from it.
    Record expected = cloneRecord(h.player());
    resetStatus(expected);
    for (const char* k : {"hp_i", "offense_i", "defense_i", "speed_i", "coin_m", "hp_m"})
      EXPECT_EQ(h.player()[k], expected[k]) << k;
    // Read from the store, because the choice has to be saved without waiting for the screen to
    // close.
    EXPECT_EQ(parseRecord(*h.store.read("player"))[equipKey][idx].dump(), c.wornAfter) << "saved";
    EXPECT_TRUE(h.game->setting->isClickable());
  }
}

TEST_F(SettingScreen, SlotTextsAndTheirPlace) {
  struct Case {
    const char* entry;
    const char* text;
    int lines;
  };
  // The level line appears from level 2 upwards. The field is placed by its number of lines, so
  // the level counts as one.
  const Case cases[] = {
      {"[101, 1]", kAtk100, 1},
      {"[101, 2]", "Lv.2<br>Atk. <font size='-2'>+</font>111<br>", 2},
      {"[107, 1]", "Atk. <font size='-2'>+</font>600<br>Spd. <font size='-2'>x</font>80<font size='-2'>%</font><br>", 2},
      {"[1030, 1]", "HP <font size='-2'>x</font>50<font size='-2'>%</font><br>Atk. <font size='-2'>x</font>150"
                    "<font size='-2'>%</font><br>", 2},
      {"[1021, 3]", "Lv.3<br>Coin <font size='-2'>x</font>125<font size='-2'>%</font><br>", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Record e = Record::parse(c.entry);
    EXPECT_EQ(Setting::gearText(getItemInfo(e[0], e[1]), e[1]), c.text);
  }
  h.player()["gear"][0] = Record::parse("[101, 2]");
  h.player()["accessory"][0] = Record::parse("[1021, 1]");
  // Without this the status line would still show the coin factor of the starting equipment.
  resetStatus(h.game->player());
  open();
  auto field = h.game->root()->childAs<Text>("Setting/G0/field");
  EXPECT_EQ(field->text(), cases[1].text);
  // The text grows upwards by 20 per line from 90, so two lines start at 50.
  EXPECT_EQ(field->y, 90 - 20 * 2);
  EXPECT_NE(text("Setting/StatusField").find("Coin <font size='-2'>x</font>120<font size='-2'>%</font>"),
            std::string::npos);
  EXPECT_EQ(h.game->setting->slotType(0), GameConstants::ITEM_TYPE_WEAPON);
}

TEST_F(SettingScreen, PowerUpAtHomeRaisesTheWornItemUpToLevelTen) {
  h.player()["total_coin"] = 100000;
  // One slot is at the top level and the starting sword is not, so one screen shows both states of
  // the button.
  h.player()["gear"][2] = Record::parse("[201, 10]");
  open();
  EXPECT_FALSE(h.tap("Setting/G2/PowerUpBtn")) << "level 10 is the top";
  EXPECT_EQ(h.node("Setting/G2/PowerUpBtn")->color.rm, 0.5);
  ASSERT_TRUE(h.tap("Setting/G0/PowerUpBtn"));
  h.wait(0.5);
  // The first 27 characters end right after the new level; the lines with the changed values are
  // left out.
  EXPECT_EQ(h.fieldText().substr(0, 27), "Power up Play Sword to Lv.2");
  h.game->sounds().takeLog();
  EXPECT_TRUE(h.tap("Textbox/YesBtn"));
  h.wait(0.3);
  EXPECT_TRUE(h.node("Setting/G0/LevelUp")) << "the label rises over the slot";
  // In total a second has passed since the confirmation, after which the label must have removed
  // itself.
  h.wait(0.7);
  EXPECT_FALSE(h.node("Setting/G0/LevelUp"));
  EXPECT_EQ(h.player()["gear"][0].dump(), "[101,2]");
  EXPECT_EQ(h.player()["total_coin"], 100000 - 800);
  EXPECT_EQ(h.player()["offense_i"], 111);
  EXPECT_EQ(text("Setting/G0/field"), "Lv.2<br>Atk. <font size='-2'>+</font>111<br>");
  // The base of 10 plus the raised 111.
  EXPECT_NE(text("Setting/StatusField").find("Atk:121"), std::string::npos);
  EXPECT_TRUE(hasSound("se_levelup"));
  EXPECT_TRUE(h.game->setting->isClickable());
}

TEST_F(SettingScreen, GivingUpKeepsTheCoinsAndDropsTheRun) {
  // Bank and run coins get different amounts, so that 1500 at the end can only be their sum.
  h.player()["total_coin"] = 1000;
  h.game->launchDungeon();
  h.player()["coin"] = 500;
  // The run's weapon differs from the home one, which makes it visible below that it is dropped
  // and not carried home.
  h.player()["gear_playing"][0] = Record::array({104, 1});
  h.player()["item"] = Record::parse("[[1, 1], [101, 1]]");
  open();
  ASSERT_TRUE(h.tap("Setting/RetireBtn"));
  h.wait(0.4);
  EXPECT_EQ(h.fieldText(),
            "Exit dungeon?<br>You'll lose the contents of your inventory and your equipment was reset.");
  // No: the box closes and the screen is back, its back key closing it.
  EXPECT_TRUE(h.tap("Textbox/NoBtn"));
  h.wait(0.4);
  EXPECT_TRUE(getBool(h.player(), "playing"));
  ASSERT_TRUE(h.tap("Setting/RetireBtn"));
  h.wait(0.4);
  // Cleared just before the answer, so the music stop found next, with its fade of 3, belongs to
  // giving up.
  h.game->sounds().takeLog();
  EXPECT_TRUE(h.tap("Textbox/YesBtn"));
  EXPECT_TRUE(hasSound("bgm_dungeon", "stop", 3));
  h.wait(1.5);
  EXPECT_EQ(closed, 1) << "the dungeon's callback ran";
  EXPECT_FALSE(getBool(h.player(), "playing"));
  EXPECT_EQ(h.player()["total_coin"], 1500);
  // The bag is emptied and not moved into the box.
  EXPECT_EQ(h.player()["item"].dump(), "[]");
  EXPECT_EQ(h.player()["gear"][0].dump(), "[101,1]");
  EXPECT_EQ(h.player()["offense_i"], 100) << "the status is the home equipment's again";
  EXPECT_FALSE(h.game->gameover && h.game->gameover->visible) << "no result screen";
  EXPECT_FALSE(h.game->setting->visible);
  EXPECT_TRUE(h.game->home->visible);
  // After a reload the coins must still be there and the run must not resume.
  h.restart();
  EXPECT_EQ(h.player()["total_coin"], 1500);
  EXPECT_FALSE(getBool(h.player(), "playing"));
}

TEST_F(SettingScreen, OpensAndClosesOnTheClockAndByTheKeys) {
  h.game->openSetting([this] { ++closed; });
  // Half of the opening time. Both keys are ignored at this point, so neither of them may count as
  // a close later.
  h.wait(0.2);
  h.back();  // still opening: the back key is off
  h.platform->stage.keyDown(Key::Enter);
  h.wait(0.2);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(h.game->setting->isClickable());
  EXPECT_TRUE(shown("Setting/StatusField"));
  h.game->sounds().takeLog();
  h.platform->stage.keyDown(Key::Enter);  // the close button
  // The back key is released as soon as closing starts, before the animation ends, so a second
  // press cannot close the screen twice.
  EXPECT_FALSE(h.game->messages().backKeyHasHandler());
  h.wait(0.1);
  EXPECT_TRUE(hasSound("se_close"));
  EXPECT_FALSE(shown("Setting/StatusField"));
  // A quarter of a second after the key the screen is hidden and the callback has run once.
  h.wait(0.15);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(h.game->setting->visible);
}

TEST_F(SettingScreen, OddEntriesShowAsUnknownAndStayAsTheyAre) {
  // An unknown id, a level of 0 and a string in place of a pair. The accessories add a lock with a
  // positive number, a potion in a slot and a list of four instead of six.
  h.player()["gear"] = Record::parse("[[999, 1], [301, 0], \"junk\"]");
  h.player()["accessory"] = Record::parse("[[1001, 1], [-1, 5], [2, 1], [-1, -50000]]");
  const std::string before = h.player().dump();
  open();
  EXPECT_EQ(text("Setting/G0/field"), "");
  EXPECT_EQ(text("Setting/G1/field"), "");
  EXPECT_FALSE(shown("Setting/G0/PowerUpBtn"));
  // The slot can still be tapped, so the player is able to replace the unknown item.
  EXPECT_TRUE(shown("Setting/G0/btn"));
  // Gives the icon time to arrive before its children are counted.
  h.wait(0.2);
  EXPECT_EQ(h.node("Setting/G0/Icon")->numChildren(), 1u) << "a stand-in picture";
  EXPECT_FALSE(shown("Setting/A4/btn") || shown("Setting/A5/btn")) << "missing slots are not offered";
  h.back();
  h.wait(0.4);
  EXPECT_EQ(closed, 1);
  // Opening and closing must not repair, pad or drop the odd entries.
  EXPECT_EQ(h.player().dump(), before);
}
