// Texts and numbers at their largest, where they crowd their neighbours: each state is drawn
// into the build folder's shots/ and the boxes things are drawn in are checked, through the
// display tree, to lie inside their frames and clear of one another.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "harness/Expedition.h"
#include "art/CommonArt.h"
#include "home/Home.h"
#include "home/TowerScenes.h"
#include "platform/TextLayout.h"
#include "harness/Driven.h"
#include "widgets/Num.h"

using namespace sc;
using sc::test::C;
using sc::test::Floor;

namespace {

// Where a node draws on the stage: a text where its letters' ink lies (as the font draws
// them), anything else where it and its visible children draw.
Rect drawn(const Node& n, TtfText& ttf) {
  // Stays empty for a node that draws nothing, and the result is then a Rect of no size at 0, 0.
  std::optional<Rect> local;
  if (auto* t = dynamic_cast<const Text*>(&n)) {
    TtfText::Rendered pic = ttf.render(*t);
    if (!pic.canvas) return {};
    // The box starts inside out, so the first inked pixel sets all four sides. If no pixel is
    // inked, x1 is still -1 and the text counts as drawing nothing.
    int x0 = pic.canvas->width, y0 = pic.canvas->height, x1 = -1, y1 = -1;
    for (int y = 0; y < pic.canvas->height; ++y)
      for (int x = 0; x < pic.canvas->width; ++x)
        if ((pic.canvas->get(x, y) >> 24) > 40) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    // Both ends are inked pixels, hence the + 1: ink from column 3 to column 7 is 5 wide. The
    // origin moves the box from the picture's pixels to the text's own coordinates.
    local = Rect{pic.originX + x0, pic.originY + y0, double(x1 - x0 + 1), double(y1 - y0 + 1)};
  } else {
    local = n.bounds();
  }
  return local ? n.globalMatrix().mapRect(*local) : Rect{};
}

// The margin narrows the frame on all four sides: with a margin of 8, a frame from 0 to 100
// accepts a box from 8 to 92. With no margin, a box touching the edge is still inside.
bool inside(const Rect& a, const Rect& frame, double margin = 0) {
  return a.x >= frame.x + margin && a.y >= frame.y + margin && a.x + a.w <= frame.x + frame.w - margin &&
         a.y + a.h <= frame.y + frame.h - margin;
}
// One side that separates the boxes is enough, and boxes that only share an edge count as clear.
bool clear(const Rect& a, const Rect& b) {
  return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}
std::string str(const Rect& r) {
  std::ostringstream o;
  o << "[" << r.x << ", " << r.y << " to " << r.x + r.w << ", " << r.y + r.h << "]";
  return o.str();
}

constexpr int64_t KING = 110, DARK_CLAY = 702, MUSHY = 101;
const Rect STAGE{0, 0, 640, 1136};

struct FitShots : test::DrivenShots {
  void wait(double s) { run("wait " + std::to_string(s)); }
  // A missing path fails the test but yields an empty node, so the callers can dereference the
  // result and the remaining checks still run and report.
  NodePtr node(const std::string& path) {
    auto n = game->root()->find(path);
    EXPECT_TRUE(n) << path;
    return n ? n : std::make_shared<Node>();
  }
  Rect box(const std::string& path) { return drawn(*node(path), ttf); }
  bool showing(const std::string& path) {
    auto n = game->root()->find(path);
    if (!n || !n->effectivelyVisible()) return false;
    // Alpha is looked at on the node and on each ancestor, because a group faded to 0 hides its
    // children while their own alpha stays as it was.
    for (const Node* k = n.get(); k; k = k->parent())
      if (k->alpha <= 0) return false;
    return true;
  }
  void expectOnStage(const std::string& a, double margin = 0) {
    EXPECT_TRUE(inside(box(a), STAGE, margin)) << a << " " << str(box(a));
  }
  void expectInside(const std::string& a, const std::string& frame, double margin = 0) {
    EXPECT_TRUE(inside(box(a), box(frame), margin)) << a << " " << str(box(a)) << " in " << frame << " " << str(box(frame));
  }
  void expectClear(const std::string& a, const std::string& b) {
    EXPECT_TRUE(clear(box(a), box(b))) << a << " " << str(box(a)) << " and " << b << " " << str(box(b));
  }
  void expectClearOf(const std::string& a, std::initializer_list<const char*> others) {
    for (const char* b : others) expectClear(a, b);
  }

  // Starts home again on the current player's record with some fields changed. `scene_update` is
  // cleared before `edit` runs, so a test may still set it. The record must be put before the
  // restart that reads it.
  void home(const std::function<void(Record&)>& edit) {
    wait(0.5);
    Record p = schema::toJson(game->player());
    p["scene_update"] = false;
    edit(p);
    run("put player " + p.dump());
    run("restart");
    wait(3.5);
  }
  // Frames until `done`, at most `limit` seconds.
  bool until(const std::function<bool()>& done, double limit = 10) {
    // Checks before each wait, so a condition that already holds costs no time; the default limit
    // is 600 frames. `done` is called once more for the result, so it runs twice on the frame that
    // ends the wait, and anything it counts is counted twice there.
    for (int i = 0; i < int(limit * 60) && !done(); ++i) wait(1.0 / 60);
    return done();
  }
};

// A hero who outlasts anything, at the largest numbers a long game reaches.
void mighty(Record& p) {
  p["hp"] = 99999999;
  p["offense"] = 99999999;
  p["defense"] = 99999999;
  p["floor_max"] = 30;
  p["record_floor_clear"] = 30;
  // Replaces the whole bag, so a test that needs other items must set them after calling this.
  p["item"] = Record::parse("[[1, 1]]");
}

}  // namespace

TEST_F(FitShots, TheBattleHeaderKeepsClearOfAFullMinimap) {
  struct Case {
    const char* name;
    int64_t monster, floor;
  };
  // King Knight under its banner; the longest name at the highest level, on the top floor.
  for (const Case& c : {Case{"boss", KING, 3}, Case{"boss_longest_name", DARK_CLAY, 9000000}}) {
    SCOPED_TRACE(c.name);
    // The hero starts at (2, 3), and the boss stands one step to the left at (1, 3). The goal lies
    // beyond it, behind a door, which puts a gate and an exit on the minimap too.
    Floor f = Floor::snake().room(1, 3, C::TYPE_BOSS, 0, c.monster).room(0, 3, C::TYPE_GOAL);
    f.link(0, 3, 1, 3, C::GATE_TYPE_DOOR1);
    // Marks all sixteen rooms as visited, so the minimap is at its fullest.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) f.visit(x, y);
    resume(f, 2, 3, [&](Record& p) {
      mighty(p);
      p["floor"] = c.floor;
    });
    run("key left");
    // Input is taken away during the walk and the boss's entrance; its return marks the stand-by.
    ASSERT_TRUE(until([&] { return game->dungeon->isClickable(); })) << "no stand-by";
    shot(std::string("fit_") + c.name + "_standby");
    // A name that wrapped could still pass the box checks, so the line count is checked by itself.
    EXPECT_EQ(game->root()->childAs<Text>("Dungeon/NameField")->numLines(), 1);
    for (const char* part : {"Dungeon/NameField", "Dungeon/Boss", "Dungeon/Bars/Bar0"}) {
      expectOnStage(part);
      expectClearOf(part, {"Dungeon/Map", "Dungeon/Turn", "Dungeon/Coin"});
    }
    expectClearOf("Dungeon/NameField", {"Dungeon/Boss", "Dungeon/Bars/Bar0"});
    run("tap Dungeon/FightBtn");
    wait(0.6);
    shot(std::string("fit_") + c.name + "_fight");
    // The bar is measured again because the fight has begun since the stand-by checks. The hero's
    // own gauge is measured here as well, with its eight-digit number.
    expectClearOf("Dungeon/Bars/Bar0", {"Dungeon/Map", "Dungeon/Turn", "Dungeon/Coin"});
    expectInside("Dungeon/HpBar/num", "Dungeon/HpBar/Frame");
  }
}

TEST_F(FitShots, TheLevelPanelTakesTheHeroGaugesPlace) {
  Floor f = Floor::snake().room(1, 0, C::TYPE_MONSTER, 0, MUSHY);
  resume(f, 0, 0, [](Record& p) {
    mighty(p);
    // One victory from the highest level: every number of the panel at its longest.
    p["level"] = 999999;
    p["old_level"] = 999999;
    // Level 1,000,000 begins at 999,999 * 1,000,000, and this is 20 short of it. The LL keeps the
    // product in 64 bits, as it is far beyond 32. The victory carries the total 80 past the mark,
    // which gives the "80/2000000" checked below.
    p["exp"] = 999999LL * 1000000 - 20;
  });
  run("key right");
  ASSERT_TRUE(until([&] { return game->dungeon->isClickable() && showing("Dungeon/FightBtn"); }));
  // The random values must be given before the tap that starts the fight.
  run("random 0.5 0.5 0.99");
  run("tap Dungeon/FightBtn");
  ASSERT_TRUE(until([&] { return showing("Dungeon/HpBar"); }));
  wait(0.1);
  expectInside("Dungeon/HpBar/num", "Dungeon/HpBar/Frame");
  // Frame by frame through the victory: the two panels never show over each other.
  int both = 0;
  bool shotMid = false;
  // The condition doubles as the check: it looks at the panels on each frame and ends the wait
  // only when the victory message shows.
  ASSERT_TRUE(until([&] {
    // This branch should not be entered at all. If it is, the checks inside tell whether the
    // panels touched or were merely in view together.
    if (showing("Dungeon/HpBar") && showing("Dungeon/Level")) {
      ++both;
      expectClear("Dungeon/HpBar", "Dungeon/Level/PartLevel/Panel");
      expectClear("Dungeon/CureBtn", "Dungeon/Level/PartLevel/Panel");
    }
    // Taken on the first frame where the level panel shows, and once only, since the condition
    // runs on each frame.
    if (showing("Dungeon/Level") && !shotMid) {
      shot("fit_victory_rising");
      shotMid = true;
    }
    return showing("Textbox/Main/field");
  }));
  EXPECT_EQ(both, 0) << "frames with the hero's gauge and the level panel both in view";
  shot("fit_victory_message");
  const char* panel = "Dungeon/Level/PartLevel/Panel";
  for (const char* n : {"Dungeon/Level/levelNum", "Dungeon/Level/ExpBar/num", "Dungeon/Level/ExpBar/PartBar/Frame",
                        "Dungeon/Level/PartLevel/LvLabel", "Dungeon/Level/PartLevel/ExpLabel"})
    expectInside(n, panel);
  EXPECT_EQ(game->root()->childAs<Num>("Dungeon/Level/levelNum")->text(), "1,000,000");
  // Ten characters, so the number has no thousands separators, unlike the level above it.
  EXPECT_EQ(game->root()->childAs<Num>("Dungeon/Level/ExpBar/num")->text().size(), 10u);  // "80/2000000"
  expectClearOf("Dungeon/Level/levelNum", {"Dungeon/Level/ExpBar/num", "Dungeon/Level/ExpBar/PartBar/Frame"});
  expectClearOf("Dungeon/Level/ExpBar/num", {"Dungeon/Level/ExpBar/PartBar/Frame", "Dungeon/Level/PartLevel/ExpLabel"});
  expectClear(panel, "Textbox/Main/Panel");
  expectInside("Textbox/Main/field", "Textbox/Main/Panel");
  // The gauge's number at its longest, a whole level's span.
  auto expNum = game->root()->childAs<Num>("Dungeon/Level/ExpBar/num");
  // A level spans 2,000,000 here, so 1,999,999 is the most the gauge can hold before the next one.
  // The text is set by hand and measured with no frame in between, so the game has no chance to
  // write its own number back.
  expNum->setText("1999999/2000000");
  expectInside("Dungeon/Level/ExpBar/num", panel);
  expectClearOf("Dungeon/Level/ExpBar/num",
                {"Dungeon/Level/levelNum", "Dungeon/Level/ExpBar/PartBar/Frame", "Dungeon/Level/PartLevel/ExpLabel"});
  shot("fit_victory_longest_exp");
}

TEST_F(FitShots, TheBankAndTheBestCoinsAtTheLimit) {
  home([](Record& p) {
    p["total_coin"] = 1999999999;
    p["record_coin"] = 1999999999;
    p["record_floor"] = 9000000;
    p["floor_max"] = 30;
    p["record_floor_clear"] = 30;
    p["scene"] = GameConstants::SCENE_EXTRA;
    // An empty box leaves its count on the menu at its shortest, while the coin and floor records
    // are at their longest.
    p["item_box"] = Record::array();
  });
  shot("fit_home_bank");
  expectInside("Home/Coin/coinNum", "Home/Coin/Back");
  expectClear("Home/Coin/coinNum", "Home/Base/Flag");
  run("tap Home/MenuBtn");
  wait(0.5);
  shot("fit_home_menu");
  // The margin of 8 keeps the numbers off the frame's border as well as within it.
  for (const char* n : {"Home/Menu/recordCoinNum", "Home/Menu/recordFloorNum", "Home/Menu/boxNum", "Home/Menu/Coin"})
    expectInside(n, "Home/Menu/Records", 8);
  expectClearOf("Home/Menu/Coin", {"Home/Menu/CoinLabel", "Home/Menu/recordCoinNum"});
}

TEST_F(FitShots, TheGameServicesButtonsStandClearOfTheEdges) {
  for (const char* mode : {"on", "fail"}) {
    SCOPED_TRACE(mode);
    run(std::string("services ") + mode);
    home([](Record& p) { p["total_coin"] = 1999999999; });
    shot(std::string("fit_home_services_") + mode);
    // Counts the buttons that were really measured. Hidden ones are skipped, so without the count
    // a screen showing neither would pass; exactly one of the two must be up in each mode.
    int shown = 0;
    for (const char* b : {"Home/Google/SigninBtn", "Home/Google/AchievementBtn"}) {
      if (!showing(b)) continue;
      ++shown;
      expectOnStage(b, 12);
      expectClear(b, "Home/Coin");
    }
    EXPECT_EQ(shown, 1);
  }
}

TEST_F(FitShots, TheHomeCoinCounterStaysUnderEveryPanel) {
  // With the service off, the Home/Google group is hidden, and half of the checks below would have
  // nothing to measure.
  run("services on");
  home([](Record& p) {
    p["total_coin"] = 1999999999;
    p["floor_max"] = 30;
    p["record_floor_clear"] = 30;
    p["scene"] = GameConstants::SCENE_EXTRA;
  });
  // The stage-high panels cover it whole; the home screen's own leave it clear.
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    const char* panel;
    bool covers;
  };
  // `taps` is the way from the idle home screen to the panel, so each case must begin there.
  // `covers` says which rule holds: the counters lie wholly inside the panel, or wholly outside
  // it.
  const Case cases[] = {
      {"equipment", {"Home/MenuBtn", "Home/Menu/SettingBtn"}, "Setting/Panel", true},
      {"inventory", {"Home/MenuBtn", "Home/Menu/BoxBtn"}, "ItemList/Panel", true},
      {"menu", {"Home/MenuBtn"}, "Home/Menu/Panel", false},
      {"credits", {"Home/MenuBtn", "Home/Menu/InfoBtn"}, "Home/Credit/Panel", false},
      {"expedition", {"Home/Base/F0"}, "Home/Ready/Panel", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& t : c.taps) {
      run("tap " + t);
      wait(0.7);
    }
    ASSERT_TRUE(showing(c.panel));
    shot(std::string("fit_home_panel_") + c.name);
    for (const char* counter : {"Home/Coin", "Home/Google"}) {
      if (c.covers) expectInside(counter, c.panel);
      else expectClear(counter, c.panel);
    }
    // Panels reached through the menu may close back onto it, and then a second key press is
    // needed to get home.
    run("key back");
    wait(0.7);
    if (showing("Home/Menu/Panel")) {
      run("key back");
      wait(0.7);
    }
    // Stops the test here, because the next case's taps would otherwise land on the wrong screen.
    ASSERT_TRUE(game->home->isClickable()) << "back home, idle";
  }
}

TEST_F(FitShots, TheTombstoneMessageLeavesTheMenuButtonsFree) {
  Floor f = Floor::snake().room(1, 0, C::TYPE_TOMB);
  resume(f, 0, 0, [](Record& p) {
    mighty(p);
    p["floor"] = 22;
    // Set after `mighty`, which leaves a single item in the bag. Eight entries fill it, and that
    // state decides what the tombstone's message has to say.
    p["item"] = Record::parse("[[1, 1], [1, 1], [1, 1], [1, 1], [1, 1], [1, 1], [1, 1], [1, 1]]");
  });
  run("key right");
  ASSERT_TRUE(until([&] { return showing("Textbox/Main/field"); }));
  shot("fit_tomb_message");
  expectInside("Textbox/Main/field", "Textbox/Main/Panel");
  // The message stays up while the player may want to make room in the bag, so the buttons must
  // not lie under it.
  expectClearOf("Textbox/Main/Panel", {"Dungeon/ItemBtn", "Dungeon/SettingBtn"});
  for (const char* b : {"Dungeon/ItemBtn", "Dungeon/SettingBtn"}) expectOnStage(b);
}

TEST_F(FitShots, StatusValuesAndPreviewsShareTheirRowAtTheLargest) {
  wait(1.5);
  // The live player is edited here, not a save, so the values must be in place before the status
  // panel is opened and reads them.
  Player& p = player();
  p.playing = true;
  // The expedition's own copies of the gear and the accessory are filled from the ones at home, to
  // go with `playing`.
  p.gear_playing = p.gear;
  p.accessory_playing = p.accessory;
  p.hp = p.offense = p.defense = p.speed = p.luck = 99999999;
  p.old_level = 1;
  p.level = 1000000;
  game->openStatusUp([] {});
  wait(0.4);
  // The tap must come before the rows are measured, since each Inc text is expected to hold at
  // least six characters.
  run("tap StatusUp/AutoBtn");
  game->statusup->showSpeedTip();  // as after a defeat by a faster monster
  shot("fit_statusup");
  expectInside("StatusUp/Tip/Label", "StatusUp/Panel");
  expectClearOf("StatusUp/Tip/Label", {"StatusUp/Row4", "StatusUp/AutoBtn", "StatusUp/ResetBtn", "StatusUp/OkBtn"});
  expectClearOf("StatusUp/Tip/Icon", {"StatusUp/Row4", "StatusUp/AutoBtn", "StatusUp/Tip/Label"});
  // Rows 0 to 4 are the five values. In each one, the number, its preview and the name must fit
  // inside the row and keep clear of each other, and the number and preview must keep clear of the
  // M button too.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const std::string n = std::to_string(i), row = "StatusUp/Row" + n;
    auto value = game->root()->childAs<Text>("StatusUp/Num" + n);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->numLines(), 1) << value->text();
    EXPECT_GE(value->text().size(), 8u);
    EXPECT_GE(game->root()->childAs<Text>("StatusUp/Inc" + n)->text().size(), 6u);
    for (const std::string& part : {"StatusUp/Num" + n, "StatusUp/Inc" + n, "StatusUp/Name" + n})
      expectInside(part, row);
    expectClear("StatusUp/Num" + n, "StatusUp/Inc" + n);
    for (const std::string& part : {"StatusUp/Num" + n, "StatusUp/Inc" + n}) {
      expectClear(part, "StatusUp/M" + n);
      expectClear(part, "StatusUp/Name" + n);
    }
  }
}

TEST_F(FitShots, ColouredWordsReadOnTheMessageBox) {
  home([](Record& p) {
    p["total_coin"] = 1999999999;
    p["record_floor_clear"] = 3;
    p["scene"] = GameConstants::SCENE_ADD2;
  });
  // The offer itself: a build names the page it leads to, this one may not.
  game->home->scenes().review();
  auto field = game->root()->childAs<Text>("Textbox/Main/field");
  // Both conditions are needed: the field can hold the text before the box is in view, or be in
  // view with an earlier message.
  ASSERT_TRUE(until([&] { return field->text().find("one-time offer") != std::string::npos && showing("Textbox/Main/field"); }));
  shot("fit_review_offer");
  EXPECT_NE(field->text().find("<font size='24' color='#DD0000'>(This is a one-time offer.)</font>"), std::string::npos)
      << "the text itself keeps its colour";
  int red = 0;
  // The markup above still says #DD0000, but what the player sees is the colour of each laid-out
  // run, so those are checked. 4.5 is the usual minimum contrast for body text; the mask drops
  // alpha from the panel's colour.
  for (const PlacedRun& r : field->layout().runs) {
    EXPECT_GE(contrastRatio(r.rgb, art::theme::PANEL_TOP & 0xFFFFFF), 4.5) << r.text;
    // Counts runs whose red is more than twice their green: #DD0000 gives 221 against 0 and
    // counts, while white gives 255 against 510 and does not.
    red += (r.rgb >> 16) > 2 * ((r.rgb >> 8) & 255);
  }
  EXPECT_GT(red, 0) << "still red";
  // The message with its offer line must still fit the panel.
  expectInside("Textbox/Main/field", "Textbox/Main/Panel");
}
