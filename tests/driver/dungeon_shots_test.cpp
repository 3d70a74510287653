// The dungeon in its states, drawn by the real renderer into the build folder's shots/ for
// people to look at; a few pixels are checked where a state must read at a glance.
#include <gtest/gtest.h>

#include "shots_fixture.h"

#include <filesystem>

#include "../dungeon/dungeon_fixture.h"
#include "driver/Driver.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"

using namespace sc;
using sc::test::C;
using sc::test::Floor;

namespace {

struct DungeonShots : test::DrivenShots {
  void SetUp() override {
    DrivenShots::SetUp();
    prefix = "dungeon_";
  }
  void wait(double s) { run("wait " + std::to_string(s)); }
  // The pixel in the middle of what a node draws.
  uint32_t centreOf(const CanvasPtr& c, const std::string& path) {
    // The path must name a node already in the tree, since the result of `find` is dereferenced at
    // once.
    Point p = pointer::centreOf(*game().root()->find(path));
    return c->get(int(p.x), int(p.y));
  }
  // Saves the expedition first and restarts second, because the game picks up the saved state as
  // it starts again. `edit` lets a test change the player's record, such as the floor or the turns
  // left, before it is stored.
  void resume(Floor floor, int x, int y, const std::function<void(Record&)>& edit = nullptr) {
    wait(1.5);
    sc::test::storeExpedition(store, game().player(), floor, x, y, edit);
    run("restart");
    wait(4.2);  // home's short start, then the dungeon fades in and the room's event runs
  }
  // A new player closes the board that greets them, as they would.
  void homeIdle() {
    wait(3);
    // The key goes out only when home takes input and the board's close button is showing, so a
    // home screen with no open board is left alone.
    if (game().home->isClickable() && game().root()->find("Home/Board/CloseBtn")->visible) {
      run("key back");
      wait(0.5);
    }
  }
};

// Adds up the three channels and leaves alpha out; the sum serves to compare two pixels of one
// picture.
int light(uint32_t c) { return test::red(c) + test::green(c) + test::blue(c); }

}  // namespace

TEST_F(DungeonShots, StartCorridorAndDoors) {
  homeIdle();
  run("tap Home/Base/F0");
  wait(2);
  auto start = shot("start_hint");
  // The hint's arrows are gold.
  uint32_t arrow = pixelAt(start, "Dungeon/Room0/Hint", 108, 0);
  EXPECT_GT(test::red(arrow), 200);
  EXPECT_LT(test::blue(arrow), 150);

  Floor f = Floor::snake();
  // The door goes on the side towards (2, 0), which is Gate2 of the room at (1, 0). Gate0, sampled
  // below, is the open way back to (0, 0).
  f.link(1, 0, 2, 0, C::GATE_TYPE_DOOR2);
  resume(f, 1, 0, [](Record& p) { p["item"] = Record::parse("[[2, 1]]"); });
  auto corridor = shot("corridor_locked_door");
  // The locked door reads as wood, the open doorway opposite as darkness.
  uint32_t door = centreOf(corridor, "Dungeon/Room0/Gate2/Door/Main");
  uint32_t hole = centreOf(corridor, "Dungeon/Room0/Gate0/Hole");
  // A margin of 30 keeps a neutral grey, whose red and blue are equal, from passing as wood.
  EXPECT_GT(test::red(door), test::blue(door) + 30);
  EXPECT_LT(light(hole), light(door));
  run("key right");
  wait(0.7);
  shot("door_opening");
  wait(1.3);
  shot("corridor_after_door");
}

TEST_F(DungeonShots, ChestAndFullBag) {
  resume(Floor::snake().room(1, 0, C::TYPE_TREASURE, 1030), 0, 0);
  run("key right");
  wait(0.6);
  shot("chest_closed");
  // One step has been walked, so the room in view is now Room1. The second half of the test starts
  // in the chest's own room, which is Room0.
  run("tap Dungeon/Room1/treasure");
  wait(0.3);
  shot("chest_opening");
  wait(0.8);
  auto msg = shot("chest_item_message");
  // The point at (-300, -500) shows the bare backdrop; a different colour at the picture's place
  // means the item was drawn there. The mask drops alpha from both.
  EXPECT_NE(pixelAt(msg, "Textbox/Picture") & 0xFFFFFF, pixelAt(msg, "Textbox/Base", -300, -500) & 0xFFFFFF);
  resume(Floor::snake().room(0, 0, C::TYPE_TREASURE, 104), 0, 0,
         [](Record& p) { p["item"] = Record::parse("[[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]]"); });
  run("tap Dungeon/Room0/treasure");
  wait(1.1);
  shot("full_bag_message");
}

TEST_F(DungeonShots, TombstoneCoinsAndBoss) {
  resume(Floor::snake().room(1, 0, C::TYPE_TOMB), 0, 0);
  run("key right");
  wait(0.9);
  shot("tomb_visit");
  wait(1.3);
  shot("tomb_message");
  resume(Floor::snake().room(1, 0, C::TYPE_BOSS, 0, 1003), 0, 0);
  run("key right");
  wait(1.6);
  shot("boss_standby");
  // Coins are dropped straight into the view, so the shower can be drawn without winning the
  // fight.
  game().dungeon->currentView().dropCoins(3456);
  wait(0.5);
  auto coins = shot("coin_shower");
  bool gold = false;
  // Samples the middle of each coin or sack as it lies on the stage at this moment. One gold pixel
  // is enough, as pieces in flight may cover one another.
  for (auto& n : game().dungeon->currentView().children())
    if (n->name == "Coin" || n->name == "Sack") {
      auto b = n->bounds();
      Point p = n->localToGlobal(b->x + b->w / 2, b->y + b->h / 2);
      uint32_t px = coins->get(int(p.x), int(p.y));
      gold = gold || (test::red(px) > 180 && test::green(px) > 120 && test::blue(px) < 120);
    }
  EXPECT_TRUE(gold);
  wait(0.85);
  shot("coins_to_counter");
}

TEST_F(DungeonShots, ExitQuestionsFloorChangeGameOverAndResult) {
  struct Q {
    int64_t floor, max;
    const char* name;
  };
  // The three saves differ only in `floor` and `floor_max`, so those two numbers alone choose the
  // question: 3 of 6 asks to leave or go on, 2 of 6 offers the next floor, 3 of 3 is the top.
  for (Q q : {Q{3, 6, "exit_leave_or_go_on"}, Q{2, 6, "exit_next_floor"}, Q{3, 3, "exit_top_floor"}}) {
    resume(Floor::snake().room(0, 0, C::TYPE_GOAL), 0, 0, [&](Record& p) {
      p["floor"] = q.floor;
      p["floor_max"] = q.max;
    });
    shot(q.name);
  }
  // The question still open is the loop's last, floor 3 of 3.
  EXPECT_EQ(run("tap Textbox/YesBtn")["hit"], "Textbox/YesBtn");
  wait(0.8);
  auto orange = shot("circle_orange");
  uint32_t ring = pixelAt(orange, "Dungeon/Room0/Circle", 0, 46);
  EXPECT_GT(test::red(ring), 2 * test::blue(ring));

  resume(Floor::snake().room(0, 0, C::TYPE_GOAL), 0, 0, [](Record& p) {
    p["floor"] = 1;
    p["floor_max"] = 6;
  });
  EXPECT_EQ(run("tap Textbox/YesBtn")["hit"], "Textbox/YesBtn");
  wait(1.7);
  shot("floor_change_fall");
  wait(0.8);
  shot("floor_change_banner");
  wait(1.5);
  shot("new_floor");

  resume(Floor::snake(), 0, 0, [](Record& p) {
    // With one turn left, the single step to the right uses it up and ends the expedition.
    p["turn"] = 1;
    p["coin"] = 1234567;
    p["floor"] = 5;
  });
  run("key right");
  wait(1.0);
  auto over = shot("gameover_banner");
  // The banner's big red letters.
  auto title = game().root()->find("Dungeon/Gameover/Title");
  // Only the height of this point is used: the loop scans the whole stage width along the title's
  // middle line and counts the red pixels, wherever the letters fall.
  Point mid = title->localToGlobal(0, title->bounds()->h / 2);
  int redInk = 0;
  for (int x = 0; x < 640; ++x) {
    uint32_t px = over->get(x, int(mid.y));
    redInk += test::red(px) > 180 && test::green(px) < 120;
  }
  EXPECT_GT(redInk, 40);
  wait(2.5);
  shot("result_after_defeat");
  EXPECT_TRUE(game().gameover && game().gameover->visible);
}
