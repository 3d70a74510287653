// Taps as the driver answers them beside the panel in front and off the stage: what a player
// reported as taps that went through.
#include <gtest/gtest.h>

#include "../dungeon/dungeon_fixture.h"
#include "app/Game.h"
#include "driver_fixture.h"

using namespace sc;
using sc::test::Floor;

namespace {

struct PanelTaps : test::DriverOnDisk {
  // A tower of six floors, three cleared, on the board's "I'm even taller now." scene.
  void home() {
    run("set floor_max 6");
    run("set record_floor_clear 3");
    run("set scene 4");
    run("set scene_update false");
    run("save");
    run("restart");
    run("wait 3");
  }
  Record tapat(double x, double y) { return run("tapat " + std::to_string(x) + " " + std::to_string(y)); }
  std::string hover(double x, double y) {
    return run("hover " + std::to_string(x) + " " + std::to_string(y)).value("cursor", "");
  }
  bool exitAsked() {
    Record f = run("get Textbox/Main/field");
    return f.value("visible", false) && f.value("text", "") == Game::EXIT_TEXT;
  }
};

}  // namespace

TEST_F(PanelTaps, TheZoomedBoardCoversTheTowerAndTheBackKeyClosesItFirst) {
  home();
  EXPECT_EQ(run("tap Home/Board/btn")["hit"], "Home/Board/btn");
  run("wait 0.5");
  EXPECT_EQ(hover(300, 450), "arrow");
  EXPECT_EQ(tapat(300, 450)["hit"], nullptr) << "the sliver of tower beside the zoomed board";
  run("wait 1");
  EXPECT_EQ(run("get Home/Ready")["visible"], false);
  run("key back");
  run("wait 1");
  EXPECT_FALSE(exitAsked());
  EXPECT_EQ(run("get Home")["scaleX"], 1) << "the board closed";
  run("key back");
  run("wait 1");
  EXPECT_TRUE(exitAsked());
}

TEST_F(PanelTaps, TheSharePanelCoversTheMenusButtonsAtItsSides) {
  home();
  run("tap Home/MenuBtn");
  run("wait 0.5");
  EXPECT_EQ(run("tap Home/Menu/SocialBtn")["hit"], "Home/Menu/SocialBtn");
  run("wait 0.5");
  EXPECT_EQ(hover(-235, -38), "arrow");
  EXPECT_EQ(tapat(-235, -38)["hit"], nullptr) << "the inventory button's edge";
  EXPECT_EQ(tapat(235, -38)["hit"], nullptr) << "and the equipment button's on the other side";
  run("wait 1");
  EXPECT_TRUE(run("get ItemList").contains("error")) << "the inventory never opened";
  EXPECT_TRUE(run("get Setting").contains("error"));
  EXPECT_EQ(run("tap Home/Menu/Social/CloseBtn")["hit"], "Home/Menu/Social/CloseBtn");
  run("wait 0.5");
  EXPECT_EQ(run("tap Home/Menu/BoxBtn")["hit"], "Home/Menu/BoxBtn") << "with the panel gone the button takes taps";
}

TEST_F(PanelTaps, AButtonMovedOffTheStageIsNotHit) {
  // A victory without a level gained: the fight button has left for below the stage.
  Floor f = Floor::snake().room(1, 0, test::C::TYPE_MONSTER, 0, 101);
  resume(gridToDriverJson(f.from(0, 0).g), 0, 0, [](Record& p) {
    p["floor_max"] = 6;
    p["offense"] = 1000;
    p["level"] = 50;
    p["exp"] = 2400;
  });
  run("key right");
  run("wait 1.4");
  EXPECT_EQ(run("tap Dungeon/FightBtn")["hit"], "Dungeon/FightBtn");
  run("wait 8");
  ASSERT_EQ(run("tap Textbox/Base")["hit"], "Textbox/Base");
  run("wait 3");
  Record btn = run("get Dungeon/FightBtn");
  ASSERT_EQ(btn["visible"], true);
  ASSERT_GT(btn["y"].get<double>(), Stage::HEIGHT / 2) << "below the stage's bottom edge";
  EXPECT_EQ(btn["enabled"], false);
  EXPECT_EQ(run("tap Dungeon/FightBtn")["hit"], nullptr);
  EXPECT_EQ(tapat(0, Stage::HEIGHT / 2 + 2)["hit"], nullptr) << "just below the stage";
  EXPECT_EQ(hover(0, Stage::HEIGHT / 2 + 2), "arrow");
  EXPECT_EQ(tapat(0, Stage::HEIGHT / 2 - 40)["hit"], "Dungeon/Background") << "just above, the flick surface";
}
