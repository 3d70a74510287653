// The pointer's shape as the driver answers `hover`: a hand exactly where a tap would set
// something off, by the same hit test a tap takes.
#include <gtest/gtest.h>

#include "../dungeon/dungeon_fixture.h"
#include "app/Game.h"
#include "driver_fixture.h"
#include "ui/Pointer.h"

using namespace sc;
using sc::test::Floor;

namespace {

struct Hover : test::DriverOnDisk {
  // `hover` over the middle of a node, in the driver's units.
  std::string over(const std::string& path, double dx = 0, double dy = 0) {
    NodePtr n = d->game().root()->find(path);
    EXPECT_TRUE(n) << path;
    if (!n) return "";
    Point c = pointer::centreOf(*n);
    // Driver coordinates start from the middle of the stage, not its corner: a node centred on the
    // stage comes out as (0, 0). The offsets are added after that change.
    return at(c.x - Stage::WIDTH / 2 + dx, c.y - Stage::HEIGHT / 2 + dy);
  }
  // The reply must hold one field and nothing else. If `cursor` is missing the result is an empty
  // string, which matches neither "hand" nor "arrow", so the caller's check fails too.
  std::string at(double x, double y) {
    Record r = run("hover " + std::to_string(x) + " " + std::to_string(y));
    EXPECT_EQ(r.size(), 1u) << r.dump();
    return r.value("cursor", "");
  }
};

}  // namespace

TEST_F(Hover, AHandOverButtonsThatTakeATapOnlyWhereNothingCoversOrDisablesThem) {
  run("set floor_max 6");
  run("set record_floor_clear 6");
  run("set scene_update false");
  run("save");
  run("restart");
  run("wait 3");
  EXPECT_EQ(over("Home/MenuBtn"), "hand");
  EXPECT_EQ(over("Home/Base/F0"), "hand");
  EXPECT_EQ(at(0, -400), "arrow") << "the sky";
  // The stage reaches 320 to either side of its middle, so -400 lies outside it.
  EXPECT_EQ(at(-400, 0), "arrow") << "beside the stage";

  run("tap Home/Base/F0");
  run("wait 0.5");
  ASSERT_EQ(run("get Home/Ready")["visible"], true);
  EXPECT_EQ(over("Home/Ready/YesBtn"), "hand");
  EXPECT_EQ(over("Home/Ready/UpBtn"), "hand");
  EXPECT_EQ(over("Home/Ready/DownBtn"), "arrow") << "1F is the lowest start: the button is off";
  EXPECT_EQ(over("Home/Ready/TitleField"), "arrow") << "the panel itself takes no tap";
  EXPECT_EQ(over("Home/Base/F0"), "arrow") << "under the panel's cover";
  EXPECT_EQ(over("Home/MenuBtn"), "arrow") << "moved off the stage, where nothing is drawn";
  // Hovering changed nothing: what a tap there does is what the answers said.
  EXPECT_NE(run("tap Home/Ready/DownBtn")["hit"], "Home/Ready/DownBtn");
  EXPECT_NE(run("tap Home/Base/F0")["hit"], "Home/Base/F0");
  EXPECT_EQ(run("get Home/Ready/startFloorNum")["text"], "1F");
  EXPECT_EQ(run("tap Home/Ready/UpBtn")["hit"], "Home/Ready/UpBtn");
  run("wait 0.3");
  // One step up from 1F leads to 4F, and from there a way down exists again.
  EXPECT_EQ(over("Home/Ready/DownBtn"), "hand") << "on again at 4F";
}

TEST_F(Hover, InTheDungeonAClosedChestTakesATapAndTheFloorAroundItDoesNot) {
  Floor f = Floor::snake().room(0, 0, test::C::TYPE_TREASURE, 104);
  resume(gridToDriverJson(f.from(0, 0).g), 0, 0);
  EXPECT_EQ(over("Dungeon/Room0/treasure"), "hand");
  EXPECT_EQ(over("Dungeon/ItemBtn"), "hand");
  EXPECT_EQ(at(0, 380), "arrow") << "the floor before the chest: a flick starts there, a tap does nothing";
  EXPECT_EQ(at(0, -400), "arrow");

  // Opens the chest by key. There is no wait after it, so the next two answers come from the
  // middle of the opening.
  run("key enter");
  EXPECT_EQ(over("Dungeon/Room0/treasure"), "arrow") << "opening: the screen takes no input";
  EXPECT_EQ(over("Dungeon/ItemBtn"), "arrow");
  run("wait 1.2");
  ASSERT_EQ(run("get Textbox")["visible"], true);
  EXPECT_EQ(at(0, 380), "hand") << "the message goes away at a tap anywhere";
  // `tapat` takes the same units as `hover`, so this taps the very point that has just answered
  // "hand". Before the message came up, the same point gave "arrow".
  run("tapat 0 380");
  run("wait 0.6");
  // The chest's item, 104, is now in the bag, so the arrow over the chest below belongs to an
  // empty one and not to one still opening.
  EXPECT_EQ(run("record")["item"].dump(), "[[104,1]]");
  EXPECT_EQ(over("Dungeon/Room0/treasure"), "arrow") << "open and empty";
  EXPECT_EQ(over("Dungeon/ItemBtn"), "hand");
}
