// Every panel and message box of the game, opened in turn: while it is in front, no point of
// the stage (nor one off it) reaches anything behind it, for a tap or for the pointer's hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../dungeon/battle_fixture.h"
#include "app/SaveSchema.h"

using namespace sc;
using sc::test::Battle;
using sc::test::C;
using sc::test::Floor;

namespace {

using Steps = std::function<void(Battle&)>;

struct PanelCase {
  const char* what;
  const char* panel;  // the node in front once the steps are done
  Steps start;
  std::vector<const char*> taps;  // then, each reaching its node
  bool takesTaps = true;          // a message waiting for its caller takes none
};

// The home screen idle on a tower of six floors, all cleared, with coins and a few items.
void atHome(Battle& h, const std::function<void(Record&)>& edit = nullptr) {
  Record r = schema::firstStartRecord();
  r["scene"] = GameConstants::SCENE_ADD3;
  r["scene_update"] = false;
  r["floor_max"] = 6;
  r["record_floor_clear"] = 6;
  r["total_coin"] = 10000000;
  r["item_box"] = Record::parse("[[102, 1], [202, 1], [302, 1]]");
  if (edit) edit(r);
  h.store.data["player"] = r.dump();
  h.restart();
  h.wait(3);
}
void home(Battle& h) { atHome(h); }
void homeFull(Battle& h) {
  atHome(h, [](Record& r) {
    r["item_box"] = Record::array();
    for (int i = 0; i < 201; ++i) r["item_box"].push_back(Record::array({102, 1}));
  });
}
Steps box(BoxMode mode, double baseAlpha, bool callback) {
  return [=](Battle& h) {
    atHome(h);
    h.game->messages().openTextbox(test::boxOf("Well?", 0, baseAlpha, mode, callback ? [] {} : Callback{}, [] {}));
  };
}
Steps back(const Steps& first) {
  return [=](Battle& h) {
    first(h);
    h.back();
  };
}

// A floor laid in a row from the start room (0, 0); `room` is what stands at (1, 0).
Steps dungeon(int room = C::TYPE_NONE, int64_t item = 0) {
  return [=](Battle& h) {
    h.begin(Floor::snake().room(1, 0, room, item), 0, 0, [](Record& p) { p["item"] = Record::parse("[[1, 1], [102, 1]]"); });
    if (room != C::TYPE_NONE) h.walk(Key::Right, 2.1);
  };
}
Steps chest() {
  return [](Battle& h) {
    dungeon(C::TYPE_TREASURE, 102)(h);
    h.tapAt("Dungeon/Room1/treasure");  // under the flick surface, which lets a tap on it through
  };
}
Steps exitRoom(int64_t floor) {
  return [=](Battle& h) {
    h.begin(Floor::snake().room(0, 0, C::TYPE_GOAL), 0, 0, [=](Record& p) {
      p["floor"] = floor;
      p["floor_max"] = 6;
    });
  };
}

// A battle's stand-by against Mushy, with a hero who wins at one blow (no level gained
// unless `levelUp`) or loses at one (with no turn left after it when `last`).
Steps fight(bool strong, bool levelUp = false, bool last = false) {
  return [=](Battle& h) {
    h.enter(C::TYPE_MONSTER, test::MUSHY, [&](Record& p) {
      p["floor_max"] = 6;
      Battle::setHero(p, strong ? Battle::Hero{.offense = 1000} : Battle::Hero{.hp = 1});
      if (strong && !levelUp) {
        p["level"] = 50;
        p["exp"] = 2400;  // Mushy's hundred stays short of level 51
      }
      if (last) p["turn"] = 1;
    });
    h.queue(0.5, 20);
  };
}
Steps fighting() {
  return [](Battle& h) {
    fight(false)(h);
    ASSERT_TRUE(h.tap("Dungeon/FightBtn"));
    h.wait(0.3);
  };
}
Steps fought(bool strong, bool levelUp = false, bool last = false) {
  return [=](Battle& h) {
    fight(strong, levelUp, last)(h);
    ASSERT_TRUE(h.tap("Dungeon/FightBtn"));
    ASSERT_TRUE(h.until([&] { return h.messageUp() || (h.game->gameover && h.game->gameover->isClickable()); }, 15));
  };
}

const PanelCase HOME[] = {
    {"the notice board, zoomed", "Home/Board", home, {"Home/Board/btn"}},
    {"the menu", "Home/Menu", home, {"Home/MenuBtn"}},
    {"the share panel", "Home/Menu/Social", home, {"Home/MenuBtn", "Home/Menu/SocialBtn"}},
    {"the credits", "Home/Credit", home, {"Home/MenuBtn", "Home/Menu/InfoBtn"}},
    {"the expedition panel", "Home/Ready", home, {"Home/Base/F1"}},
    {"adding floors", "Textbox", home, {"Home/AddBtn"}},
    {"too many items to go", "Textbox", homeFull, {"Home/Base/F0"}},
    {"the exit question at home", "Textbox", back(home), {}},
    {"the equipment screen", "Setting", home, {"Home/MenuBtn", "Home/Menu/SettingBtn"}},
    {"choosing gear over it", "ItemList", home, {"Home/MenuBtn", "Home/Menu/SettingBtn", "Setting/G0/btn"}},
    {"a power-up's question", "Textbox", home, {"Home/MenuBtn", "Home/Menu/SettingBtn", "Setting/G0/PowerUpBtn"}},
    {"unlocking a slot", "Textbox", home, {"Home/MenuBtn", "Home/Menu/SettingBtn", "Setting/A1/btn"}},
    {"the inventory", "ItemList", home, {"Home/MenuBtn", "Home/Menu/BoxBtn"}},
    {"a sale's question", "Textbox", home, {"Home/MenuBtn", "Home/Menu/BoxBtn", "ItemList/B0/SellBtn"}},
};

const PanelCase BOXES[] = {
    {"a notice", "Textbox", box(BoxMode::Normal, 0.5, true), {}},
    {"a message that waits for its caller", "Textbox", box(BoxMode::Normal, 0, false), {}, false},
    {"a question", "Textbox", box(BoxMode::Confirm, 0.5, true), {}},
    {"continue or leave, on a clear backdrop", "Textbox", box(BoxMode::Escape, 0, true), {}},
};

const PanelCase DUNGEON[] = {
    {"an item found", "Textbox", chest(), {}},
    {"the tombstone", "Textbox", dungeon(C::TYPE_TOMB), {}},
    {"leaving from an exit floor", "Textbox", exitRoom(3), {}},
    {"the next floor", "Textbox", exitRoom(1), {}},
    {"the equipment screen over the dungeon", "Setting", dungeon(), {"Dungeon/SettingBtn"}},
    {"giving up", "Textbox", dungeon(), {"Dungeon/SettingBtn", "Setting/RetireBtn"}},
    {"the bag", "ItemList", dungeon(), {"Dungeon/ItemBtn"}},
    {"the exit question in the dungeon", "Textbox", back(dungeon()), {}},
};

const PanelCase BATTLE[] = {
    {"the exit question during a fight", "Textbox", back(fighting()), {}},
    {"the victory's message", "Textbox", fought(true), {}},
    {"the status allocation", "StatusUp", fought(true, true), {"Textbox/Base"}},
    {"its help", "StatusUp/Help", fought(true, true), {"Textbox/Base", "StatusUp/HelpBtn"}},
    {"the result screen", "Gameover", fought(false, false, true), {}},
};

struct PanelsCover : ::testing::Test {
  // A grid over the stage and a band around it, every `STEP` units.
  static constexpr double STEP = 24, MARGIN = 48;

  static void check(const PanelCase& c) {
    SCOPED_TRACE(c.what);
    Battle h;
    c.start(h);
    h.wait(1);
    for (const char* p : c.taps) {
      ASSERT_TRUE(h.tap(p)) << p;
      h.wait(1);
    }
    if (::testing::Test::HasFatalFailure()) return;
    NodePtr panel = h.node(c.panel);
    ASSERT_TRUE(panel && panel->effectivelyVisible()) << c.panel << " is not open";
    Stage& stage = h.platform->stage;
    ASSERT_EQ(stage.frontPanel(), panel.get()) << "in front: " << (stage.frontPanel() ? stage.frontPanel()->path() : "none");
    std::vector<std::string> behind;
    int onPanel = 0, hands = 0;
    for (double y = -MARGIN; y < Stage::HEIGHT + MARGIN; y += STEP)
      for (double x = -MARGIN; x < Stage::WIDTH + MARGIN; x += STEP) {
        const Node* hit = stage.hitTest(x, y);
        const Node* hand = pointer::tapTaker(stage, x, y);
        onPanel += hit != nullptr;
        hands += hand != nullptr;
        for (const Node* n : {hit, hand})
          if (n && !pointer::within(n, panel.get()))
            behind.push_back(n->path() + " at " + std::to_string(int(x)) + ", " + std::to_string(int(y)));
      }
    EXPECT_TRUE(behind.empty()) << behind.size() << " hits behind, the first: " << behind.front();
    EXPECT_EQ(onPanel > 0, c.takesTaps) << "the panel itself takes taps";
    EXPECT_EQ(hands > 0, c.takesTaps) << "and shows the hand over what it sets off";
  }
};

TEST_F(PanelsCover, Home) {
  for (const PanelCase& c : HOME) check(c);
}

TEST_F(PanelsCover, MessageBoxModes) {
  for (const PanelCase& c : BOXES) check(c);
}

TEST_F(PanelsCover, Dungeon) {
  for (const PanelCase& c : DUNGEON) check(c);
}

TEST_F(PanelsCover, Battle) {
  for (const PanelCase& c : BATTLE) check(c);
}

}  // namespace
