// Walking a floor: flicks and keys, walls and doors, turns, chests, the tombstone, the exit
// room, resuming after a restart, and the map.
#include <gtest/gtest.h>

#include <algorithm>

#include "dungeon/Minimap.h"
#include "dungeon_fixture.h"
#include "widgets/Num.h"
#include "widgets/Treasure.h"

using namespace sc;
using namespace sc::test;

namespace {

// The entries have the form name:volume, as in "se_move:15", so a sound played at the wrong volume
// does not count as found.
bool contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

}  // namespace

// Dragging pulls the floor along, so the player goes the opposite way: a drag to the right leads
// west, to x 0. An axis has to pass 100, which is why 101 moves and 100 does not. On diagonals the
// order in the name decides: (-150, 150) counts as down and not left. The last case is about 108
// long but has no axis over 100, so nothing moves.
TEST(DungeonWalk, FlicksChooseTheWayByDistanceRightDownLeftUp) {
  struct Case {
    double dx, dy;
    int x, y;  // where the player ends up from (1, 1)
  };
  const Case cases[] = {
      {101, 0, 0, 1},    {100, 0, 1, 1},     {0, 101, 1, 0},     {-101, 0, 2, 1},   {0, -101, 1, 2},
      {150, 150, 0, 1},  {-150, 150, 1, 0},  {-150, -150, 2, 1}, {8, -8, 1, 1},     {60, -90, 1, 1},
  };
  for (const Case& c : cases) {
    Expedition h;
    h.begin(Floor::plus(), 1, 1);
    h.drag(c.dx, c.dy);
    h.wait(0.6);
    const bool moved = c.x != 1 || c.y != 1;
    EXPECT_EQ(h.at(), std::make_pair(int64_t(c.x), int64_t(c.y))) << c.dx << "," << c.dy;
    // A drag that leads nowhere must also be free: a move costs one of the 40 turns, a refused one
    // costs none.
    EXPECT_EQ(h.turn(), moved ? 39 : 40) << c.dx << "," << c.dy;
  }
}

// Keys name the direction of the walk itself, unlike drags, where the player goes against the
// finger. Rows count downwards, so Up leads from y 1 to y 0.
TEST(DungeonWalk, ArrowKeysWalkWestNorthEastSouth) {
  const std::pair<Key, std::pair<int64_t, int64_t>> cases[] = {
      {Key::Left, {0, 1}}, {Key::Up, {1, 0}}, {Key::Right, {2, 1}}, {Key::Down, {1, 2}}};
  for (auto& [k, where] : cases) {
    Expedition h;
    h.begin(Floor::plus(), 1, 1);
    // Reading the names also empties the log, so this call throws away the sounds made on entering
    // the floor.
    h.soundNames();
    h.walk(k);
    EXPECT_EQ(h.at(), where);
    EXPECT_TRUE(contains(h.soundNames(), "se_move:15"));
    // The entered room is on the map and saved before its event.
    EXPECT_TRUE(h.grid().at(int(where.second), int(where.first)).visited);
    // The store has to follow the step at once, so that a restart resumes in the room just
    // entered.
    EXPECT_EQ(h.stored("player")["x"], where.first);
  }
}

TEST(DungeonWalk, NoMovesWhileTheScreenIsBusyOrTheFlickSurfaceIsOff) {
  Expedition h;
  h.begin(Floor::plus(), 1, 1);
  // The surface governs keys as well as drags, so both are tried while it is off.
  h.dungeon().flickSurface(false);
  h.walk(Key::Left);
  h.drag(150, 0);
  h.wait(0.6);
  EXPECT_EQ(h.at(), std::make_pair(int64_t(1), int64_t(1)));
  h.dungeon().flickSurface(true);
  h.back();  // "Exit this application?" lies over the dungeon
  h.wait(0.5);
  ASSERT_TRUE(h.boxShown());
  h.walk(Key::Left);
  EXPECT_EQ(h.at(), std::make_pair(int64_t(1), int64_t(1)));
  EXPECT_TRUE(h.tap("Textbox/NoBtn"));
  h.wait(0.5);
  // The two keys are sent without a wait between them, so the second arrives while the first move
  // is running. If it were queued instead of dropped, the player would be back at x 1 with 38
  // turns.
  h.key(Key::Left);
  h.key(Key::Right);  // during the move: ignored
  h.wait(0.6);
  EXPECT_EQ(h.at(), std::make_pair(int64_t(0), int64_t(1)));
  EXPECT_EQ(h.turn(), 39);
}

// Covers three ways to be refused. A wall and a DOOR1 gate hold even with a key in the bag; a
// DOOR2 gate holds because there is no key. The sound tells the player whether a wall or a door is
// in the way.
TEST(DungeonWalk, WallsAndClosedDoorsJoltWithoutSpendingATurn) {
  struct Case {
    int gate;
    bool key;
    const char* sound;
  };
  const Case cases[] = {{C::GATE_TYPE_WALL, true, "se_wall:20"},
                        {C::GATE_TYPE_DOOR1, true, "se_door_close:60"},
                        {C::GATE_TYPE_DOOR2, false, "se_door_close:60"}};
  for (const Case& c : cases) {
    Expedition h;
    Floor f = Floor::snake();
    f.link(1, 0, 2, 0, c.gate);  // east of the start
    h.begin(f, 1, 0, [&](Record& p) {
      if (c.key) p["item"] = Record::parse("[[2, 1]]");
    });
    h.soundNames();
    h.walk(Key::Right, 0.7);
    EXPECT_EQ(h.at(), std::make_pair(int64_t(1), int64_t(0))) << c.sound;
    EXPECT_EQ(h.turn(), 40) << c.sound;
    // Compares the whole list, so a step sound after the jolt would fail the test too.
    EXPECT_EQ(h.soundNames(), std::vector<std::string>{c.sound});
    // A key is spent only on a locked door.
    EXPECT_EQ(h.player()["item"].size(), c.key ? 1u : 0u);
    // Input is back once the jolt has settled.
    h.walk(Key::Left);
    // The way west is open, so this step shows that the refused move has given input back.
    EXPECT_EQ(h.at(), std::make_pair(int64_t(0), int64_t(0))) << c.sound;
  }
}

// One key press opens the door, spends one key and walks through for a single turn. The open gate
// must then be recorded in both rooms, on the map and in the store.
TEST(DungeonWalk, AKeyOpensALockedDoorForGoodFromBothSides) {
  Expedition h;
  Floor f = Floor::snake();
  f.link(1, 0, 2, 0, C::GATE_TYPE_DOOR2);
  // The two keys lie at different places among other items, so the remaining list shows which one
  // was used and that the rest kept its order.
  h.begin(f, 1, 0, [](Record& p) { p["item"] = Record::parse("[[1, 1], [2, 1], [104, 1], [2, 1]]"); });
  h.soundNames();
  h.walk(Key::Right, 2.0);  // the door slides away first
  EXPECT_EQ(h.at(), std::make_pair(int64_t(2), int64_t(0)));
  EXPECT_EQ(h.turn(), 39);
  EXPECT_EQ(h.player()["item"].dump(), "[[1,1],[104,1],[2,1]]") << "the first key of the list";
  auto sounds = h.soundNames();
  // The first two sounds are enough to fix the order: the door has to open before the step begins.
  EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 2),
            (std::vector<std::string>{"se_door_open:60", "se_move:15"}));
  EXPECT_EQ(h.grid().at(0, 1).gates[2], C::GATE_TYPE_NONE);
  EXPECT_EQ(h.grid().at(0, 2).gates[0], C::GATE_TYPE_NONE);
  EXPECT_EQ(h.game->root()->childAs<Clip>("Dungeon/Map/GateE1_0")->frame(), C::GATE_TYPE_NONE);

  // It stays open after a restart, both ways, and costs no second key.
  h.restart();
  h.enterDungeon();
  EXPECT_EQ(h.grid().at(0, 2).gates[0], C::GATE_TYPE_NONE);
  // Crosses the doorway west and then east again. A gate closed on either side would spend the
  // remaining key or stop the player, and the bag or the position would show it.
  h.walk(Key::Left);
  h.walk(Key::Right);
  EXPECT_EQ(h.at(), std::make_pair(int64_t(2), int64_t(0)));
  EXPECT_EQ(h.player()["item"].dump(), "[[1,1],[104,1],[2,1]]");
}

// Three runs that use up the last turn: into an ordinary room, into the exit room with a No, and
// into the exit room with a Yes. The room's event comes before the check for the end, which is
// what gives the player a last chance to go up.
TEST(DungeonTurns, TheLastTurnEndsTheRunAfterTheRoomsEvent) {
  {
    Expedition h;
    h.begin(Floor::snake(), 0, 0, [](Record& p) { p["turn"] = 1; });
    h.soundNames();
    h.walk(Key::Right, 0.6);
    EXPECT_EQ(h.turn(), 0);
    EXPECT_TRUE(h.node("Dungeon/Gameover")->visible);
    EXPECT_EQ(h.game->root()->childAs<Text>("Dungeon/Gameover/Label")->text(), Dungeon::TURNS_OUT_TEXT);
    EXPECT_FALSE(h.game->gameover && h.game->gameover->visible);
    // Takes the full log entries, because names and volumes alone do not tell a stop from a start
    // or show the fade of 3.
    auto sounds = h.game->sounds().takeLog();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const SoundLogEntry& s) {
      return s.name == "bgm_dungeon" && s.kind == "stop" && s.fade == 3;
    }));
    h.wait(2.2);  // the banner rises for a second and fades for another
    // The game-over screen follows the banner as a second stage, so its pointer is checked before
    // it is used. The expedition must be marked as over by then.
    ASSERT_TRUE(h.game->gameover);
    EXPECT_TRUE(h.game->gameover->visible);
    EXPECT_EQ(h.player()["playing"], false);
  }
  {
    // Into the exit room, the question comes first; staying ends the run.
    Expedition h;
    h.begin(Floor::snake().room(1, 0, C::TYPE_GOAL), 0, 0, [](Record& p) { p["turn"] = 1; });
    h.walk(Key::Right, 1.0);
    EXPECT_TRUE(h.boxShown());
    EXPECT_EQ(h.fieldText(), Dungeon::NEXT_FLOOR_TEXT);
    EXPECT_FALSE(h.node("Dungeon/Gameover")->visible);
    EXPECT_TRUE(h.tap("Textbox/NoBtn"));
    h.wait(0.5);
    EXPECT_TRUE(h.node("Dungeon/Gameover")->visible);
  }
  {
    // Going up instead brings ten turns and the run goes on.
    Expedition h;
    h.begin(Floor::snake().room(1, 0, C::TYPE_GOAL), 0, 0, [](Record& p) { p["turn"] = 1; });
    h.walk(Key::Right, 1.0);
    EXPECT_TRUE(h.tap("Textbox/YesBtn"));
    h.wait(4);
    // The last turn was spent on the step into the exit room, so the ten turns for going up are
    // the whole supply.
    EXPECT_EQ(h.turn(), 10);
    EXPECT_EQ(getInt(h.player(), "floor"), 2);
    EXPECT_FALSE(h.node("Dungeon/Gameover")->visible);
    // The layout of the new floor is not fixed by the test, so each direction is tried. A wall
    // costs nothing and a step does, so any drop below 10 shows that input works.
    h.walk(Key::Left);
    h.walk(Key::Right);
    h.walk(Key::Up);
    h.walk(Key::Down);
    EXPECT_LT(h.turn(), 10) << "input came back on the new floor";
  }
}

// Opens a chest on different floors and with different records, then takes the item. The sword
// comes at level 1 on floor 1 and at level 2, with 275 attack instead of 250, on floor 31 after a
// clear at 30. The potion stays at level 1 on floor 31.
TEST(DungeonChest, ItemTextsLevelsAndTheFrontOfTheBag) {
  struct Case {
    int64_t id, floor, clear;
    const char* text;
    int64_t level;
  };
  const Case cases[] = {
      {104, 1, 0, "Longsword<br>Attack <font size='-2'>+</font>250<br>This goes into your inventory.<br>You can equip it right away.", 1},
      {104, 31, 30, "Longsword Lv.2<br>Attack <font size='-2'>+</font>275<br>This goes into your inventory.", 2},
      {1, 31, 0, "HP Potion<br>Use in battle to recover HP. You can't leave the tower with it.<br>This goes into your inventory.", 1},
      {2, 1, 0, "Door Key<br>Opens locked doors. You can't leave the tower with it.<br>This goes into your inventory.", 1},
  };
  for (const Case& c : cases) {
    Expedition h;
    h.begin(Floor::snake().room(1, 0, C::TYPE_TREASURE, c.id), 0, 0, [&](Record& p) {
      p["floor"] = c.floor;
      p["floor_max"] = 39;
      p["record_floor_clear"] = c.clear;
      // The bag already holds one thing, so that the place of the new item can be seen: it goes in
      // front of 201.
      p["item"] = Record::parse("[[201, 1]]");
    });
    h.walk(Key::Right);
    // Drops the sounds of the walk, so that the first one left is the chest's.
    h.soundNames();
    // The room the player starts in is shown as Room0 and the first one walked into as Room1,
    // whatever their places on the floor.
    h.tapAt("Dungeon/Room1/treasure");
    h.wait(1.0);
    EXPECT_EQ(h.soundNames().front(), "se_treasure:50");
    ASSERT_TRUE(h.boxShown()) << c.id;
    EXPECT_EQ(h.fieldText(), c.text) << c.id;
    EXPECT_EQ(h.node("Textbox/Main")->y, 200);
    EXPECT_EQ(h.node("Textbox/Picture")->numChildren(), 1u);
    EXPECT_TRUE(h.tap("Textbox/Base"));
    h.wait(0.5);
    // The expected text goes through the parser and back, so the comparison does not depend on
    // spacing.
    EXPECT_EQ(h.player()["item"].dump(), Record::parse("[[" + std::to_string(c.id) + "," + std::to_string(c.level) + "],[201,1]]").dump());
    // The type changes when the item is taken and not when the lid opens, so an item that stays
    // behind leaves a closed chest.
    EXPECT_EQ(h.grid().at(0, 1).type, C::TYPE_TREASURE_OPENED);
    EXPECT_EQ(h.stored("player")["item"].size(), 2u) << "saved when taken";
    EXPECT_EQ(h.stored("room_info")[0][1]["type"], C::TYPE_TREASURE_OPENED);
    // The counter shows the bag's limit of eight, the number that the full bag below is filled to.
    EXPECT_EQ(h.game->root()->childAs<Num>("Dungeon/itemNum")->text(), "2/8");
  }
}

// Eight entries fill the bag. The message still describes the item but ends with the notice about
// the full bag, and tapping it away shuts the lid again without changing the room, so the sword
// can be fetched later.
TEST(DungeonChest, AFullBagLeavesTheChestClosedWithItsItem) {
  Expedition h;
  h.begin(Floor::snake().room(1, 0, C::TYPE_TREASURE, 104), 0, 0,
          [](Record& p) { p["item"] = Record::parse("[[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[2,1]]"); });
  h.walk(Key::Right);
  h.tapAt("Dungeon/Room1/treasure");
  h.wait(1.0);
  EXPECT_EQ(h.fieldText(), std::string("Longsword<br>Attack <font size='-2'>+</font>250<br>") + Dungeon::FULL_TEXT);
  EXPECT_TRUE(h.tap("Textbox/Base"));
  h.wait(0.6);
  EXPECT_TRUE(h.node("Dungeon/Room1/treasure/Close_mc")->visible);
  EXPECT_FALSE(h.node("Dungeon/Room1/treasure/Open_mc")->visible);
  EXPECT_EQ(h.grid().at(0, 1).type, C::TYPE_TREASURE);
  EXPECT_EQ(h.grid().at(0, 1).item_id, 104);
  EXPECT_EQ(h.player()["item"].size(), 8u);
  // After throwing something away the player can come back for it.
  h.player()["item"].erase(h.player()["item"].begin());
  // The same chest is tapped again without leaving the room, so closing it must also have made it
  // ready to be opened. The sword then lands at index 0.
  h.tapAt("Dungeon/Room1/treasure");
  h.wait(1.0);
  EXPECT_TRUE(h.tap("Textbox/Base"));
  h.wait(0.5);
  EXPECT_EQ(h.player()["item"][0].dump(), "[104,1]");
}

// Starts the press a little to the left of the chest and releases on its centre. The release point
// is the same in both runs, so it is the distance travelled that decides: 8 still counts as a tap,
// 40 does not. As 40 is also too short for a flick, no turn is spent either way.
TEST(DungeonChest, OnlyATapInsideTheDeadZoneOpensAChest) {
  for (double d : {8.0, 40.0}) {
    Expedition h;
    h.begin(Floor::snake().room(0, 0, C::TYPE_TREASURE, 104), 0, 0);
    auto chest = h.node("Dungeon/Room0/treasure");
    Point c = pointer::centreOf(*chest);
    Stage& st = h.platform->stage;
    st.pointerDown(c.x - d, c.y);
    st.pointerMove(c.x, c.y);
    st.pointerUp(c.x, c.y);
    h.wait(1.0);
    EXPECT_EQ(h.boxShown(), d < 10) << d;
    EXPECT_EQ(h.turn(), 40);
  }
}

// Runs one chest visit three times, by tap, Enter and Space, and requires the same block on input,
// the same item and the same sounds from each. The sounds are collected across the runs and
// compared at the end.
TEST(DungeonChest, EnterAndSpaceOpenTheChestTheWayATapDoes) {
  enum How { Tap, Enter, Space };
  std::vector<std::vector<std::string>> heard;
  for (How how : {Tap, Enter, Space}) {
    SCOPED_TRACE(how);
    Expedition h;
    h.begin(Floor::snake().room(1, 0, C::TYPE_TREASURE, 104), 0, 0);
    h.walk(Key::Right);
    // Where a tap could not reach the chest, neither does a key.
    h.dungeon().flickSurface(false);
    // With the surface off, the key and the tap are both tried, and neither may open the box.
    h.key(Key::Enter);
    h.tapAt("Dungeon/Room1/treasure");
    h.wait(1.0);
    EXPECT_FALSE(h.boxShown());
    h.dungeon().flickSurface(true);
    h.soundNames();
    if (how == Tap) h.tapAt("Dungeon/Room1/treasure");
    else h.key(how == Enter ? Key::Enter : Key::Space);
    // Checked without a wait after the press, so the block has to start in the same call.
    EXPECT_FALSE(h.dungeon().isClickable()) << "blocked while it opens";
    // Arrives while the chest is opening and has to be lost; the position check further down would
    // otherwise find the player at x 0.
    h.key(Key::Left);
    h.wait(1.0);
    ASSERT_TRUE(h.boxShown());
    heard.push_back(h.soundNames());
    h.key(Key::Enter);  // takes the item, as a tap on the message does
    h.wait(0.5);
    EXPECT_EQ(h.player()["item"].dump(), "[[104,1]]");
    EXPECT_EQ(h.at(), std::make_pair(int64_t(1), int64_t(0)));
    // An open chest gives nothing more, and the key leaves the screen as it was.
    h.soundNames();
    // The chest is empty by now. The key must not start the opening again, which would show as a
    // box, a sound or blocked input.
    h.key(Key::Space);
    h.wait(1.0);
    EXPECT_FALSE(h.boxShown());
    EXPECT_TRUE(h.soundNames().empty());
    EXPECT_TRUE(h.dungeon().isClickable());
  }
  // The tap's sounds are spelled out, and the runs with keys are measured against them.
  EXPECT_EQ(heard[0], (std::vector<std::string>{"se_treasure:50", "se_open:30"}));
  EXPECT_EQ(heard[1], heard[0]);
  EXPECT_EQ(heard[2], heard[0]);
}

// The step in costs one turn and the tombstone gives ten: 40 - 1 + 10 = 49. The room's type is
// saved as opened, which is what stops a second gift.
TEST(DungeonTomb, TheTombstoneGivesTenTurnsOnce) {
  Expedition h;
  h.begin(Floor::snake().room(1, 0, C::TYPE_TOMB), 0, 0);
  h.soundNames();
  // Stops partway through the visit, when the sound has been heard but the message is not up yet.
  h.walk(Key::Right, 0.6);
  EXPECT_TRUE(contains(h.soundNames(), "se_cure:30"));
  EXPECT_FALSE(h.boxShown()) << "the visit takes a second and a half";
  h.wait(1.5);
  ASSERT_TRUE(h.boxShown());
  EXPECT_EQ(h.fieldText(), "This is your tombstone. It appears on the floor where you last died.<br>Turn: +10");
  EXPECT_EQ(h.node("Textbox/Main")->y, 320);
  EXPECT_EQ(h.turn(), 49);
  EXPECT_EQ(h.stored("player")["turn"], 49);
  EXPECT_EQ(h.stored("room_info")[0][1]["type"], C::TYPE_TOMB_OPENED);
  // The red multiplier falls to 0.4, so a used tombstone is drawn darker than a fresh one.
  EXPECT_DOUBLE_EQ(h.node("Dungeon/Room1/Tomb")->color.rm, 0.4);
  EXPECT_TRUE(h.tap("Textbox/Base"));
  h.wait(0.5);
  h.walk(Key::Left);
  // The wait is longer than the whole first visit, so a repeated message would have appeared by
  // the end of it. Out and back costs two turns, 49 to 47, with nothing added.
  h.walk(Key::Right, 2.5);
  EXPECT_FALSE(h.boxShown()) << "a visited tombstone has nothing more to give";
  EXPECT_EQ(h.turn(), 47);
}

// The question depends on three numbers together. With 30 floors, floor 21 offers to leave while
// floor 24 asks just about going up. Floor 30 as the top of the tower has its own text until the
// record reaches 30; after that it offers to leave like floor 3 of 6.
TEST(DungeonExit, TheQuestionDependsOnTheFloorTheTowerAndTheRecord) {
  struct Case {
    int64_t floor, max, clear;
    const char* text;
    const char* yes;  // the button that goes on
  };
  const Case cases[] = {
      {3, 6, 0, Dungeon::EXIT_FLOOR_TEXT, "ContinueBtn"},   {21, 30, 0, Dungeon::EXIT_FLOOR_TEXT, "ContinueBtn"},
      {24, 30, 0, Dungeon::NEXT_FLOOR_TEXT, "YesBtn"},      {30, 30, 0, Dungeon::TOP_FLOOR_TEXT, "YesBtn"},
      {30, 30, 30, Dungeon::EXIT_FLOOR_TEXT, "ContinueBtn"}, {33, 39, 30, Dungeon::NEXT_FLOOR_TEXT, "YesBtn"},
      {39, 39, 30, Dungeon::EXIT_FLOOR_TEXT, "ContinueBtn"}, {3, 3, 0, Dungeon::TOP_FLOOR_TEXT, "YesBtn"},
  };
  for (const Case& c : cases) {
    Expedition h;
    // The player starts in the exit room itself, so its question opens on entering and no step is
    // needed.
    h.begin(Floor::snake().room(0, 0, C::TYPE_GOAL), 0, 0, [&](Record& p) {
      p["floor"] = c.floor;
      p["floor_max"] = c.max;
      p["record_floor_clear"] = c.clear;
    });
    ASSERT_TRUE(h.boxShown()) << c.floor;
    EXPECT_EQ(h.fieldText(), c.text) << c.floor << " " << c.max << " " << c.clear;
    EXPECT_TRUE(h.node(std::string("Textbox/") + c.yes)->visible) << c.floor;
    // The box sits higher than the messages of a chest (200) or a tombstone (320), and its Base
    // has alpha 0, so nothing is drawn of it over the room.
    EXPECT_EQ(h.node("Textbox/Main")->y, -100);
    EXPECT_EQ(h.node("Textbox/Base")->alpha, 0);
  }
}

// Floor 3 of 6 is one that offers to leave. On the way out the coins are added to the total and
// the sword goes to the item box, while the door key is dropped, as its description in the chest
// warns.
TEST(DungeonExit, LeavingTheTowerLightsTheCircleOrangeAndSettles) {
  Expedition h;
  h.begin(Floor::snake().room(0, 0, C::TYPE_GOAL), 0, 0, [](Record& p) {
    p["floor"] = 3;
    p["floor_max"] = 6;
    p["coin"] = 700;
    p["item"] = Record::parse("[[104, 1], [2, 1]]");
  });
  h.soundNames();
  h.back();  // the escape box's back key leaves, like its escape button
  // The colour is read in the middle of the sequence, with the circle lit and the result screen
  // still to come, so this wait and the next one belong together.
  h.wait(1.2);
  EXPECT_GT(h.node("Dungeon/Room0/Circle")->color.ro, 200) << "orange";
  h.wait(1.0);
  auto sounds = h.soundNames();
  EXPECT_TRUE(contains(sounds, "se_no:50"));
  EXPECT_TRUE(contains(sounds, "se_warp1:40"));
  EXPECT_TRUE(contains(sounds, "se_warp2:40"));
  ASSERT_TRUE(h.game->gameover);
  EXPECT_TRUE(h.game->gameover->visible);
  EXPECT_EQ(h.player()["playing"], false);
  EXPECT_EQ(h.player()["total_coin"], 700);
  EXPECT_EQ(h.player()["item_box"].dump(), "[[104,1]]");
}

// Going up changes the record in memory first and the store last. In between, the store still
// describes the old floor, so a restart finds a complete floor and not half of a new one.
TEST(DungeonExit, GoingUpIsSavedOnlyOnArrival) {
  Expedition h;
  h.begin(Floor::snake().room(0, 0, C::TYPE_GOAL), 0, 0, [](Record& p) { p["turn"] = 7; });
  EXPECT_TRUE(h.tap("Textbox/YesBtn"));
  h.wait(1.5);  // the circle lights, the fall begins
  EXPECT_EQ(getInt(h.player(), "floor"), 2);
  EXPECT_EQ(h.stored("player")["floor"], 1) << "nothing of the new floor is saved mid-fall";
  // By now the fall is over and the new floor is written as a whole, with the turns at 7 + 10 =
  // 17.
  h.wait(0.8);
  EXPECT_EQ(h.stored("player")["floor"], 2);
  EXPECT_EQ(h.stored("player")["turn"], 17);
  // The arrival room is looked up from the player's new position, row first, and has to be empty
  // so that no event starts on landing.
  const RoomInfo& start = h.grid().at(int(getInt(h.player(), "y")), int(getInt(h.player(), "x")));
  EXPECT_EQ(start.type, C::TYPE_NONE);
  EXPECT_EQ(h.game->root()->childAs<Num>("Dungeon/floorNum")->text(), "2F");

  // A restart during the fall is back in the old exit room, asking again.
  Expedition k;
  k.begin(Floor::snake().room(0, 0, C::TYPE_GOAL), 0, 0);
  EXPECT_TRUE(k.tap("Textbox/YesBtn"));
  k.wait(1.6);
  // The restart falls between the two saves, so floor 1 and its exit room come back and the
  // question is asked anew.
  k.restart();
  k.enterDungeon();
  EXPECT_EQ(getInt(k.player(), "floor"), 1);
  EXPECT_EQ(k.fieldText(), Dungeon::NEXT_FLOOR_TEXT);
}

// For each kind of room, the restart comes before its event has taken effect. The saved room then
// still counts as untouched, and entering the dungeon runs the event from its beginning.
TEST(DungeonResume, TheRoomsEventRunsAgainAfterARestart) {
  struct Case {
    int type;
    int64_t item, monster;
  };
  const Case cases[] = {{C::TYPE_GOAL, 0, 0}, {C::TYPE_TOMB, 0, 0}, {C::TYPE_MONSTER, 0, 101}, {C::TYPE_TREASURE, 104, 0}};
  for (const Case& c : cases) {
    Expedition h;
    h.begin(Floor::snake().room(1, 0, c.type, c.item, c.monster), 0, 0);
    // Shorter than a visit to the tombstone, so its ten turns have not been given when the restart
    // comes.
    h.walk(Key::Right, 0.4);
    if (c.type == C::TYPE_TREASURE) {
      h.tapAt("Dungeon/Room1/treasure");
      h.wait(1.0);
      ASSERT_TRUE(h.boxShown());  // opened, not yet taken
    }
    // The raw text is compared with the grid as rebuilt and written out again, so loading must
    // neither lose nor alter a room.
    const std::string saved = h.store.data["room_info"];
    h.restart();
    h.enterDungeon();
    EXPECT_EQ(gridToRecord(h.grid()).dump(), saved) << "the floor as saved";
    h.wait(1.1);
    EXPECT_EQ(h.at(), std::make_pair(int64_t(1), int64_t(0)));
    switch (c.type) {
      case C::TYPE_GOAL: EXPECT_EQ(h.fieldText(), Dungeon::NEXT_FLOOR_TEXT); break;
      // The 39 turns after the step plus ten: the gift arrives once, not twice and not never.
      case C::TYPE_TOMB: EXPECT_EQ(h.turn(), 49); break;
      case C::TYPE_MONSTER: EXPECT_TRUE(h.node("Dungeon/FightBtn")->visible); break;
      default:
        // After the restart the player's room is the starting one and so is shown as Room0, though
        // its place on the floor is still x 1.
        EXPECT_TRUE(h.node("Dungeon/Room0/treasure/Close_mc")->visible) << "closed again";
        EXPECT_EQ(h.grid().at(0, 1).item_id, 104);
    }
  }
}

// Spoils the stored expedition in two ways, with a grid of the wrong shape and with a position
// that cannot be resumed. In both the run ends, its coins are credited, the player lands at home,
// and the old data is kept under a key of its own.
TEST(DungeonResume, AnUnreadableExpeditionEndsAtHomeAndIsKept) {
  for (int broken : {0, 1}) {
    Expedition h;
    h.begin(Floor::snake(), 0, 0);
    Record p = h.stored("player");
    p["coin"] = 250;
    p["item"] = Record::parse("[[104, 1]]");
    // Valid JSON whose contents are not rooms, so it passes the parser and is refused when the
    // floor is built from it.
    if (broken == 0) h.store.data["room_info"] = "[[1, 2], {\"x\": 3}]";
    else p["x"] = 7;
    h.store.data["player"] = p.dump();
    h.restart();
    h.enterDungeon();
    ASSERT_TRUE(h.boxShown()) << broken;
    EXPECT_EQ(h.fieldText(), Dungeon::RESUME_FAILED_TEXT);
    EXPECT_EQ(h.player()["playing"], false);
    EXPECT_EQ(h.player()["total_coin"], 250);
    EXPECT_EQ(h.stored("player")["playing"], false);
    ASSERT_TRUE(h.store.data.count(Dungeon::UNREADABLE_KEY));
    // The kept record is the player's with the grid inside it as room_info, which is why both
    // kinds of damage can be read back from the one entry.
    Record kept = h.stored(Dungeon::UNREADABLE_KEY);
    if (broken == 0) EXPECT_EQ(kept["room_info"].dump(), "[[1,2],{\"x\":3}]");
    else EXPECT_EQ(kept["x"], 7);
    EXPECT_TRUE(h.tap("Textbox/Base"));
    h.wait(0.5);
    EXPECT_TRUE(h.game->home->visible);
    EXPECT_FALSE(h.game->dungeon->visible);
    // The back key has to work again once the message is gone, or the player would be left at home
    // without it.
    EXPECT_TRUE(h.game->messages().backKeyEnabled());
  }
}

// A store that refuses to write must not hold up the game: the step counts, the message tells the
// player, and the next step works as usual.
TEST(DungeonResume, AFailedSaveIsShownAndPlayGoesOn) {
  Expedition h;
  h.begin(Floor::snake(), 0, 0);
  h.platform->store->failing = true;
  h.walk(Key::Right, 1.0);
  EXPECT_EQ(h.at(), std::make_pair(int64_t(1), int64_t(0)));
  ASSERT_TRUE(h.boxShown());
  EXPECT_EQ(h.fieldText(), Saves::SAVE_FAILED_TEXT);
  h.platform->store->failing = false;
  EXPECT_TRUE(h.tap("Textbox/Base"));
  h.wait(0.5);
  h.walk(Key::Right);
  EXPECT_EQ(h.at(), std::make_pair(int64_t(2), int64_t(0)));
  // The later save carries the current position, so it also makes up for the one that failed at x
  // 1.
  EXPECT_EQ(h.stored("player")["x"], 2);
}

// Starts a real run from the home screen, so the floor is not known in advance and the expected
// numbers are taken from the live grid.
TEST(DungeonMap, AFreshFloorShowsOneCellAnchoredTopRight) {
  GameHarness h;
  h.homeIdle();
  EXPECT_TRUE(h.tap("Home/Base/F0"));
  h.wait(2);
  auto map = h.node("Dungeon/Map");
  const FloorGrid& g = *h.game->dungeon->currentGrid();
  const int sx = int(getInt(h.player(), "x")), sy = int(getInt(h.player(), "y"));
  int cells = 0, gates = 0;
  for (auto& c : map->children()) {
    // The comparison gives 0 or 1, so the sum counts the children whose name begins that way.
    cells += c->name.rfind("Cell", 0) == 0;
    gates += c->name.rfind("Gate", 0) == 0;
  }
  // Doors count along with open passages; a wall gets no piece on the map.
  int open = 0;
  for (int gv : g.at(sy, sx).gates) open += gv != C::GATE_TYPE_WALL;
  EXPECT_EQ(cells, 1);
  EXPECT_EQ(gates, open);
  // The last child is drawn on top, which keeps the marker above the cells.
  EXPECT_EQ(map->children().back()->name, "Marker");
  auto cell = map->child(Minimap::cellName(sx, sy));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->x, 42 * sx);
  // The map is placed by its visited cells: the right edge stays at 320 and the top at -444. If
  // one cell in column 3 were 42 wide, minX would be 126 and the map's x 320 - 126 - 42 = 152, so
  // the cell would cover 278 to 320. As rooms are added, the map has to be moved to hold that
  // corner.
  auto check = [&](const char* when) {
    double minX = 1e9, minY = 1e9;
    for (auto& row : h.game->dungeon->currentGrid()->rooms)
      for (auto& r : row)
        if (r.visited) {
          minX = std::min(minX, 42.0 * r.x);
          minY = std::min(minY, 42.0 * r.y);
        }
    auto b = map->bounds();
    EXPECT_DOUBLE_EQ(map->x, 320 - minX - b->w) << when;
    EXPECT_DOUBLE_EQ(map->y, -444 - minY) << when;
  };
  check("fresh");
  // One step on: the map grows and keeps its anchor.
  for (int d = 0; d < 4; ++d)
    if (g.at(sy, sx).gates[d] == C::GATE_TYPE_NONE) {
      // Gates are numbered west, north, east, south, and the first free one is taken. Doors are
      // passed over, since a locked one would jolt and add no cell.
      h.platform->stage.keyUp(d == 0 ? Key::Left : d == 1 ? Key::Up : d == 2 ? Key::Right : Key::Down);
      break;
    }
  h.wait(1.0);
  check("after a step");
  EXPECT_EQ(h.game->root()->childAs<Clip>("Dungeon/Map/" + Minimap::cellName(sx, sy))->frame(),
            h.game->dungeon->currentGrid()->at(sy, sx).type + 1);
}

// A cell shows what its room holds as frame type + 1, but changes to frame 1 once the player
// stands there. The two runs cover a cell created by the step and one that was on the map already.
TEST(DungeonMap, TheRoomEnteredTurnsIntoThePlainCellWhenTheMoveEnds) {
  for (bool seen : {false, true}) {
    SCOPED_TRACE(seen ? "a room seen before" : "a new room");
    Expedition h;
    Floor f = Floor::snake().room(1, 0, C::TYPE_TREASURE, 104);
    if (seen) f.visit(1, 0);
    h.begin(f, 0, 0);
    auto cell = h.game->root()->childAs<Clip>("Dungeon/Map/" + Minimap::cellName(1, 0));
    ASSERT_EQ(bool(cell), seen);
    h.key(Key::Right);
    h.wait(0.15);
    // Looked up again because, for a new room, the cell did not exist before the key was pressed.
    cell = h.game->root()->childAs<Clip>("Dungeon/Map/" + Minimap::cellName(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame(), C::TYPE_TREASURE + 1) << "what the room holds, while the marker slides there";
    h.wait(0.3);
    EXPECT_EQ(cell->frame(), 1) << "under the marker once the move has ended";
  }
}

TEST(DungeonSound, MusicAndTheRoomsOwnSounds) {
  Expedition h;
  Floor f = Floor::snake().room(1, 0, C::TYPE_BOSS, 0, 1001).room(0, 1, C::TYPE_MONSTER, 0, 101);
  h.begin(f, 0, 0);
  // The complete entries are needed here, since the loop count and the kind of the entry are
  // checked as well as the volume.
  auto log = h.game->sounds().takeLog();
  auto start = std::find_if(log.begin(), log.end(), [](const SoundLogEntry& e) { return e.name == "bgm_dungeon"; });
  ASSERT_NE(start, log.end());
  EXPECT_EQ(start->kind, "play");
  EXPECT_EQ(start->vol, 70);
  EXPECT_EQ(start->loop, 99999999);
  h.walk(Key::Right);
  // The whole sequence is fixed: the step, then the dungeon music's entry at volume 0, and after
  // it the battle music and the boss's own sound.
  EXPECT_EQ(h.soundNames(), (std::vector<std::string>{"se_move:15", "bgm_dungeon:0", "bgm_battle:60", "se_boss:70"}));
}

// A menu over the dungeon must hold back walking and give it back on closing. Both menus are
// opened in turn, and the single step at the end costs the one turn that is missing from 40.
TEST(DungeonMenu, MenuButtonsOpenTheirScreensAndGiveInputBack) {
  Expedition h;
  h.begin(Floor::snake(), 0, 0);
  h.soundNames();
  EXPECT_TRUE(h.tap("Dungeon/ItemBtn"));
  EXPECT_EQ(h.soundNames().front(), "se_click:50");
  h.wait(0.5);
  EXPECT_TRUE(h.game->itemlist->visible);
  h.walk(Key::Right);
  EXPECT_EQ(h.turn(), 40) << "no walking behind a menu";
  EXPECT_TRUE(h.tap("ItemList/CloseBtn"));
  h.wait(0.5);
  EXPECT_TRUE(h.tap("Dungeon/SettingBtn"));
  h.wait(0.5);
  // The settings screen is tested for existence first, as it may not have been built before its
  // button is used.
  ASSERT_TRUE(h.game->setting && h.game->setting->visible);
  EXPECT_TRUE(h.tap("Setting/CloseBtn"));
  h.wait(0.5);
  h.walk(Key::Right);
  EXPECT_EQ(h.turn(), 39);
}
