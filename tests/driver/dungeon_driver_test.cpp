// The dungeon through the driver's command language: a saved expedition set up with `put`,
// resumed with `restart`, walked with `flick`, looked at with `grid`, `tree` and `sounds`.
#include <gtest/gtest.h>

#include "../dungeon/dungeon_fixture.h"
#include "driver_fixture.h"

using namespace sc;
using sc::test::Floor;

namespace {

struct DungeonDriver : test::DriverOnDisk {
  // A saved expedition at (x, y) of `floor`, as a hand-edited save would hold it.
  void resume(Floor& floor, int x, int y) { DriverOnDisk::resume(gridToDriverJson(floor.from(x, y).g), x, y); }
};

}  // namespace

TEST_F(DungeonDriver, PutRestartFlickAndGrid) {
  Floor f = Floor::snake().room(1, 0, sc::test::C::TYPE_TREASURE, 104);
  resume(f, 0, 0);
  Record g = run("grid");
  EXPECT_EQ(g.dump(), gridToDriverJson(f.g).dump()) << "resumed exactly as saved";
  run("sounds");
  run("flick -150 0");  // dragging left walks east
  run("wait 0.6");
  Record r = run("record");
  EXPECT_EQ(r["x"], 1);
  EXPECT_EQ(r["turn"], 39);
  Record s = run("sounds");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]["name"], "se_move");
  EXPECT_EQ(s[0]["kind"], "play");
  EXPECT_GT(s[0]["t"].get<double>(), 1.5);
  EXPECT_EQ(run("grid")["rooms"][0][1]["visited"], true);
  EXPECT_EQ(run("get Dungeon/Turn/turnNum")["text"], "39");
  EXPECT_EQ(run("get Dungeon/itemNum")["text"], "0/8");
  // A tap on the chest goes through the flick surface to the room.
  EXPECT_EQ(run("tap Dungeon/Room1/treasure")["hit"], "Dungeon/Background");
  run("wait 1");
  EXPECT_EQ(run("get Textbox/Main/field")["text"].get<std::string>().rfind("Longsword<br>", 0), 0u);
}

TEST_F(DungeonDriver, TheNamedPartsAreThere) {
  Floor f = Floor::snake();
  f.link(1, 0, 2, 0, sc::test::C::GATE_TYPE_DOOR2).room(2, 0, sc::test::C::TYPE_TREASURE, 104).visit(0, 0);
  resume(f, 1, 0);
  for (const char* path :
       {"Dungeon/Background", "Dungeon/Turn/turnNum", "Dungeon/Coin/coinNum", "Dungeon/ItemBtn", "Dungeon/itemNum",
        "Dungeon/SettingBtn", "Dungeon/floorNum", "Dungeon/Floor", "Dungeon/Gameover", "Dungeon/FightBtn",
        "Dungeon/Room0/Gate2/Door/Main", "Dungeon/Room0/Gate1", "Dungeon/Room1", "Dungeon/Map/Cell1_0",
        "Dungeon/Map/GateE1_0", "Dungeon/Map/GateE0_0", "Dungeon/Map/Marker"})
    EXPECT_FALSE(run(std::string("get ") + path).contains("error")) << path;
  EXPECT_EQ(run("get Dungeon/Room0/Gate2/Door/Main")["frame"], 2);
  EXPECT_EQ(run("get Dungeon/Room0/Gate1")["visible"], false);
  EXPECT_EQ(run("get Dungeon/Map/GateE1_0")["frame"], 3);
  EXPECT_EQ(run("get Dungeon/Map/Cell1_0")["frame"], 1) << "under the marker";
  EXPECT_EQ(run("get Dungeon/Map/Cell0_0")["frame"], 1) << "an empty visited room";
  EXPECT_TRUE(run("get Dungeon/Map/Cell2_0").contains("error")) << "not found yet";
  Record tree = run("tree Dungeon/Map");
  EXPECT_EQ(tree["children"].back()["name"], "Marker");
  EXPECT_EQ(run("grid")["rooms"][0][1]["gates"][2], 3);
}
