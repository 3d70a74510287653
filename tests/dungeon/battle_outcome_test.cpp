// What follows a battle: the turn bonus, the victory message with its coins and levels, the
// status allocation, drops, the boss door, defeats, and a restart in the middle of a fight.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/Battle.h"
#include "screens/StatusUp.h"
#include "widgets/Treasure.h"

using namespace sc;
using namespace sc::test;

namespace {

constexpr int64_t KING = 110;    // a boss: 1800 HP, speed 60, 1000 EXP

// A level so high that one victory raises nothing: no status allocation in the way.
void seasoned(Record& p) {
  // The EXP equals (level - 1) x level, here 1499 x 1500. On the same pattern level 10 starts at
  // 90 and level 11 at 110, which fits the 100 EXP that take a level 1 hero to level 10 further
  // down. Level 1501 would then be 3000 EXP away, more than the 1000 the boss gives. Level and EXP
  // have to be changed together to stay consistent.
  p["level"] = 1500;
  p["old_level"] = 1500;
  p["exp"] = 1499 * 1500;
}

// Frames until the victory message takes taps.
void toMessage(Battle& h) { ASSERT_TRUE(h.until([&] { return h.messageUp(); }, 20)) << "no victory message"; }

}  // namespace

// Fixes the steps of the bonus: 3 turns for one or two exchanges, 2 for three or four, 1 for five
// or six, none at seven. Both sides' strikes add to the count. At equal speed three hero strikes
// have two of the monster's between them, which makes 5. At 1000 against 250 the monster first
// gets a strike in after the hero's fourth, so five hero strikes make 6 exchanges.
TEST(BattleVictory, TheTurnBonusFollowsTheNumberOfExchanges) {
  struct Case {
    int64_t speed;       // the hero's against the monster's 250
    int64_t heroStrikes;  // that kill it
    int exchanges, bonus;
  };
  const Case cases[] = {{1000, 1, 1, 3}, {1000, 2, 2, 3}, {1000, 3, 3, 2}, {1000, 4, 4, 2},
                        {250, 3, 5, 1},  {1000, 5, 6, 1}, {1000, 6, 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exchanges);
    Battle h;
    // Each blow deals ceil(2200 / strikes): the bonus (55 on a draw of 0.5) on top of the rest.
    const int64_t hit = (2200 + c.heroStrikes - 1) / c.heroStrikes;
    // The stored speed is 5 below the speed the case names, because the effective value in battle
    // is 5 higher. The high defense matters in the longer cases, where the monster strikes back
    // and the hero still has to win.
    h.enter(C::TYPE_MONSTER, STURDY, [&](Record& p) {
      Battle::setHero(p, {.offense = hit - 55 + 855 - 100, .defense = 3000, .speed = c.speed - 5});
      seasoned(p);
    });
    // The damage sum above counts on a bonus of 55, which belongs to a draw of 0.5. Another value
    // here would change the damage of a blow and with it the number of strikes in the table.
    h.queue(0.5, 40);
    h.tap("Dungeon/FightBtn");
    toMessage(h);
    EXPECT_EQ(h.player().attack_turn, c.exchanges);
    EXPECT_EQ(h.player().turn_bonus, c.bonus);
    // The hero starts with 40 turns and the step into the monster's room takes one, so 39 are left
    // before the bonus: 42 after the quickest fight, 39 after the seven-exchange one.
    EXPECT_EQ(h.turn(), 39 + c.bonus);
    EXPECT_NE(h.boxText().find("<br>Coins: +1,800<br>"), std::string::npos) << "coins carry commas, as the counter";
    // The clip is shared with defeats, which use frames 1 and 2. Victories follow on from there:
    // bonus 1 is frame 3, bonus 3 is frame 5. Without a bonus it is hidden, so its frame is not
    // checked.
    auto sub = h.game->root()->childAs<Clip>("Dungeon/Result/Sub");
    EXPECT_EQ(sub->effectivelyVisible(), c.bonus > 0);
    if (c.bonus > 0) {
      EXPECT_EQ(sub->frame(), c.bonus + 2);
    }
    // The turns line must close the message when there is a bonus, and be missing altogether at
    // zero instead of reading "+0".
    const std::string turns = "<br>Turns: +" + std::to_string(c.bonus);
    EXPECT_EQ(h.boxText().find("<br>Turns: +") != std::string::npos, c.bonus > 0);
    if (c.bonus > 0) {
      EXPECT_TRUE(h.boxText().ends_with(turns)) << h.boxText();
    }
  }
}

// Runs the same victory twice, once with a climb through nine levels and once with none, and
// follows it from the win banner through the message and the status allocation to the saved
// record. The second case shows that nothing of the level-up appears when the level stays put.
TEST(BattleVictory, TheMessageOneLevelLineAndOneStatusAllocation) {
  struct Case {
    int64_t level, exp;
    const char* text;
  };
  const Case cases[] = {
      // 100 EXP from level 1 reach level 10 in nine steps.
      {1, 0, "You defeated Mushy!<br>Coins: +168<br>EXP: +100<br>Level: 1 -> 10<br>Turns: +3"},
      {10, 0, "You defeated Mushy!<br>Coins: +168<br>EXP: +100<br>Turns: +3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Battle h;
    h.enter(C::TYPE_MONSTER, MUSHY, [&](Record& p) {
      Battle::setHero(p, {.offense = 1000, .luck = 9});
      p["level"] = c.level;
      p["old_level"] = c.level;
      p["exp"] = c.exp;
    });
    // Pre-emptive test, the blow's bonus, no combo; then the coins: luck 9 against 5 gives a
    // multiplier in [1, 1.8), here 1 + 0.5 x 0.8 = 1.4: ceil(120 x 1.4).
    h.queue({0.5, 0.5, 0.99, 0.5});
    h.forget();
    h.tap("Dungeon/FightBtn");
    ASSERT_TRUE(h.until([&] { return h.shown("Dungeon/Result/Win"); }, 5));
    EXPECT_EQ(h.num("Dungeon/Coin/coinNum"), "0") << "counted when the first coin arrives";
    EXPECT_TRUE(h.shown("Dungeon/Level"));
    if (c.level == 1) {
      EXPECT_TRUE(h.until([&] { return bool(h.node("Dungeon/Level/LevelUp")); }, 2)) << "the label over the level";
      size_t most = 0;
      // The wait doubles as a sampler: the condition counts the labels whenever it is evaluated
      // and keeps the highest count, until the message ends it. Looking once at the end would miss
      // two labels that overlapped for a moment in the middle of the climb.
      h.until([&] {
        size_t labels = 0;
        for (auto& n : h.node("Dungeon/Level")->children()) labels += n->name == "LevelUp";
        most = std::max(most, labels);
        return h.messageUp();
      });
      EXPECT_EQ(most, 1u) << "each step's label takes the place of the one before";
    }
    toMessage(h);
    EXPECT_EQ(h.boxText(), c.text);
    // The counter lags behind the message text, since it follows the coins as they arrive; hence a
    // short wait for the value instead of a direct comparison.
    EXPECT_TRUE(h.until([&] { return h.num("Dungeon/Coin/coinNum") == "168"; }, 1));
    EXPECT_EQ(h.num("Dungeon/Level/levelNum"), "10");
    // One sound per level gained: from 1 to 10 makes nine.
    EXPECT_EQ(h.played("se_levelup", 15), c.level == 1 ? 9 : 0);
    EXPECT_FALSE(h.node("Dungeon/Room1/monster")) << "the figure goes when the message opens";
    // The grid is indexed by row, then column, so (0, 1) is the room at x 1, y 0, where the fight
    // took place. The stored room_info is nested in the same order.
    EXPECT_EQ(h.grid().at(0, 1).type, C::TYPE_NONE);

    EXPECT_TRUE(h.tap("Textbox/Base"));
    h.wait(0.8);
    const bool rose = c.level == 1;
    // The status screen may not exist yet when no level was gained, so the pointer is tested
    // before its visibility.
    EXPECT_EQ(h.game->statusup && h.game->statusup->visible, rose);
    if (rose) {
      // Nine levels at five points each.
      EXPECT_EQ(h.game->root()->childAs<Num>("StatusUp/pointNum")->text(), "45");
      h.back();  // the even split, confirmed
      h.wait(0.5);
    }
    EXPECT_TRUE(h.until([&] { return h.dungeon().isClickable(); }, 3));
    EXPECT_FALSE(h.game->statusup && h.game->statusup->visible) << "opened once";
    // The message box opens with this sound and so does the status screen, which makes two after a
    // level-up. A third would mean that the allocation had opened again.
    EXPECT_EQ(h.played("se_open"), rose ? 2 : 1);
    EXPECT_TRUE(h.dungeon().flickSurfaceOn());
    EXPECT_TRUE(h.shown("Dungeon/ItemBtn"));
    // Reads the record back from the store, so these checks cover what a restart would find and
    // not just the state in memory. The 42 turns are 40, less the step in, plus the bonus of 3.
    Record saved = h.stored("player");
    EXPECT_EQ(saved["level"], 10);
    EXPECT_EQ(saved["coin"], 168);
    EXPECT_EQ(saved["turn"], 42);
    EXPECT_EQ(h.stored("room_info")[0][1]["type"], static_cast<int>(C::TYPE_NONE));
    if (rose) {
      EXPECT_EQ(saved["hp"], 1000 + 9 * 5) << "the allocation is saved with the victory";
    }
  }
}

// Runs the same fight with item 2, the door key, and with 0, which stands for no item. The room
// must have its new type by the time the message is up, before the player taps it away.
TEST(BattleVictory, ADropOrAKeyLeavesAClosedChestElseTheRoomIsEmpty) {
  for (int64_t item : {int64_t(2), int64_t(0)}) {
    SCOPED_TRACE(item);
    Battle h;
    h.enter(
        C::TYPE_MONSTER, MUSHY,
        [](Record& p) {
          Battle::setHero(p, {.offense = 1000});
          seasoned(p);
        },
        Floor::snake(), item);
    h.queue({0.5, 0.5, 0.99});
    h.tap("Dungeon/FightBtn");
    toMessage(h);
    EXPECT_EQ(h.grid().at(0, 1).type, item ? C::TYPE_TREASURE : C::TYPE_NONE);
    EXPECT_EQ(h.shown("Dungeon/Room1/treasure/Close_mc"), item > 0);
    EXPECT_TRUE(h.tap("Textbox/Base"));
    ASSERT_TRUE(h.until([&] { return h.dungeon().isClickable(); }, 3));
    // Without an item there is no chest to open, so the second pass ends here.
    if (!item) continue;
    h.tapAt("Dungeon/Room1/treasure");
    ASSERT_TRUE(h.until([&] { return h.messageUp(); }, 3));
    // A search backwards from position 0 can match just at the start, which makes this a prefix
    // test: the chest must hold the key the monster was given.
    EXPECT_EQ(h.boxText().rfind("Door Key<br>", 0), 0u) << h.boxText();
  }
}

TEST(BattleVictory, ABossOpensItsDoorBothWaysForGood) {
  Battle h;
  // The exit lies behind a DOOR1 gate, the kind that a door key does not open, so beating the boss
  // is what clears the way to it.
  Floor f = Floor::snake().room(2, 0, C::TYPE_GOAL);
  f.link(1, 0, 2, 0, C::GATE_TYPE_DOOR1);
  h.enter(
      C::TYPE_BOSS, KING,
      [](Record& p) {
        p["floor"] = 3;
        p["floor_max"] = 6;
        Battle::setHero(p, {.offense = 3000, .speed = 100});
        seasoned(p);
      },
      f);
  h.queue({0.9, 0.5, 0.99});
  h.forget();
  h.tap("Dungeon/FightBtn");
  toMessage(h);
  EXPECT_TRUE(h.stopped("bgm_battle"));
  EXPECT_EQ(h.played("me_win", 80), 1);
  EXPECT_EQ(h.played("bgm_dungeon", 70), 1);
  EXPECT_EQ(h.played("se_dead_boss", 40), 1);
  EXPECT_EQ(h.grid().at(0, 1).gates[Dir::East], C::GATE_TYPE_DOOR1) << "not before the battle's end";
  EXPECT_TRUE(h.tap("Textbox/Base"));
  // The door has its own step between the closing of the message and the return of input. The
  // sound is awaited first, so that the blocked state can be checked while the door is still
  // moving.
  EXPECT_TRUE(h.until([&] { return h.played("se_door_open", 60) == 1; }, 2));
  EXPECT_FALSE(h.dungeon().isClickable()) << "the door opens first";
  ASSERT_TRUE(h.until([&] { return h.dungeon().isClickable(); }, 3));
  EXPECT_EQ(h.grid().at(0, 1).gates[Dir::East], C::GATE_TYPE_NONE);
  EXPECT_EQ(h.grid().at(0, 2).gates[Dir::West], C::GATE_TYPE_NONE);
  // The map piece between columns 1 and 2 uses the gate type as its frame, so it must change
  // together with the gates of the two rooms. In the stored grid, index 2 is the east gate.
  EXPECT_EQ(h.game->root()->childAs<Clip>("Dungeon/Map/GateE1_0")->frame(), static_cast<int>(C::GATE_TYPE_NONE));
  EXPECT_EQ(h.stored("room_info")[0][1]["gates"][2], static_cast<int>(C::GATE_TYPE_NONE));

  h.restart();
  h.enterDungeon();
  EXPECT_EQ(h.grid().at(0, 2).gates[Dir::West], C::GATE_TYPE_NONE);
  EXPECT_FALSE(h.shown("Dungeon/FightBtn")) << "the boss stays beaten";
  // Walking east from the boss room proves that the saved door is passable. With floor 3 of 6 the
  // exit room then asks the question that offers to leave the tower.
  h.walk(Key::Right, 1.0);
  EXPECT_EQ(h.at(), std::make_pair(int64_t(2), int64_t(0)));
  EXPECT_EQ(h.boxText(), Dungeon::EXIT_FLOOR_TEXT);
}

// An ordinary defeat takes two turns, so 3 become 1 and 2 become 0, while a boss takes whatever is
// left, here all 19. The run goes on just when a turn remains.
TEST(BattleDefeat, TurnsLostAndWhetherTheRunGoesOn) {
  struct Case {
    RoomType type;
    int64_t turnsAtBattle;
    int64_t left;
    int sub;
  };
  const Case cases[] = {{C::TYPE_MONSTER, 3, 1, 1}, {C::TYPE_MONSTER, 2, 0, 1}, {C::TYPE_BOSS, 19, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.turnsAtBattle));
    Battle h;
    h.enter(c.type, c.type == C::TYPE_BOSS ? KING : MUSHY, [&](Record& p) {
      p["floor"] = 3;
      p["turn"] = c.turnsAtBattle + 1;  // the step in costs one
      p["item"] = Record::parse("[[104, 1]]");
      Battle::setHero(p, {.hp = 1});
    });
    h.forget();
    h.platform->analytics.reports.clear();
    h.queue(0.5, 10);
    h.tap("Dungeon/FightBtn");
    ASSERT_TRUE(h.until([&] { return h.shown("Dungeon/Result/Lose"); }, 10));
    EXPECT_FALSE(h.shown("Dungeon/Result/Win"));
    EXPECT_EQ(h.game->root()->childAs<Clip>("Dungeon/Result/Sub")->frame(), c.sub);
    const bool boss = c.type == C::TYPE_BOSS;
    EXPECT_EQ(h.stopped("bgm_battle"), boss);
    EXPECT_EQ(h.played("me_lose", 60), boss ? 1 : 0);
    // Counts the matching reports instead of looking for one, so a report sent twice fails as well
    // as a missing one. The label is the floor, 3 here, followed by F.
    int bossLose = 0;
    for (auto& r : h.platform->analytics.reports)
      bossLose += r.kind == "event" && r.event.category == "dungeon" && r.event.action == "bosslose" &&
                  r.event.label == std::optional<std::string>("3F");
    EXPECT_EQ(bossLose, boss ? 1 : 0);
    // The turns, the monster and the room change in memory during this first wait; the stored
    // record is read after the second one, when the defeat has run its course.
    h.wait(1.6);
    EXPECT_EQ(h.turn(), c.left);
    EXPECT_FALSE(h.node("Dungeon/Room1/monster"));
    EXPECT_EQ(h.grid().at(0, 1).type, C::TYPE_NONE);
    h.wait(1.6);
    EXPECT_EQ(h.stored("player")["turn"], c.left);
    EXPECT_EQ(h.stored("player")["item"].dump(), "[[104,1]]") << "a defeat keeps the bag";
    if (c.left > 0) {
      EXPECT_TRUE(h.dungeon().isClickable());
      EXPECT_FALSE(h.shown("Dungeon/Gameover"));
      h.walk(Key::Right);
      EXPECT_EQ(h.at(), std::make_pair(int64_t(2), int64_t(0))) << "play goes on";
    } else {
      EXPECT_TRUE(h.shown("Dungeon/Gameover"));
      // The banner names what ended the run: the boss, or the turns an ordinary defeat took.
      EXPECT_EQ(h.game->root()->childAs<Text>("Dungeon/Gameover/Label")->text(),
                boss ? Dungeon::BOSS_DEFEAT_TEXT : Dungeon::TURNS_OUT_TEXT);
      // The banner has to rise and fade before the game-over screen is there to be tested.
      h.wait(2.2);
      ASSERT_TRUE(h.game->gameover);
      EXPECT_TRUE(h.game->gameover->visible);
    }
  }
}

// Loses to the knight, then beats two imps. The tip has to outlast the defeat until the next
// status screen, appear when the knight was the faster side, and be gone by the second screen.
// With a hero at speed 105 it stays away both times.
TEST(BattleDefeat, AFasterMonsterLeavesASpeedTipOnTheNextStatusScreen) {
  constexpr int64_t IRON_KNIGHT = 106;  // speed 100, and a blow that fells the hero
  constexpr int64_t STRAW_IMP = 102;    // speed 10, beaten in three strikes
  for (const int64_t speed : {5, 100}) {  // effective 10 (the knight is faster) or 105
    SCOPED_TRACE(speed);
    Battle h;
    Floor f = Floor::snake().room(2, 0, C::TYPE_MONSTER, 0, STRAW_IMP).room(3, 0, C::TYPE_MONSTER, 0, STRAW_IMP);
    h.enter(C::TYPE_MONSTER, IRON_KNIGHT, [&](Record& p) { Battle::setHero(p, {.hp = 100, .speed = speed}); }, f);
    h.queue(0.5, 80);
    h.tap("Dungeon/FightBtn");
    ASSERT_TRUE(h.until([&] { return h.shown("Dungeon/Result/Lose"); }, 10));
    ASSERT_TRUE(h.until([&] { return h.dungeon().isClickable(); }, 6));
    // Two victories in a row, each with a level-up: the tip comes with the first only.
    for (const bool tip : {speed == 5, false}) {
      h.walk(Key::Right, 0.4);
      h.standby();
      h.tap("Dungeon/FightBtn");
      ASSERT_TRUE(h.until([&] { return h.messageUp(); }, 20));
      EXPECT_TRUE(h.tap("Textbox/Base"));
      h.wait(0.8);
      ASSERT_TRUE(h.game->statusup && h.game->statusup->visible);
      EXPECT_EQ(h.shown("StatusUp/Tip"), tip);
      // The label carries its text even while the tip is hidden, so it is the visibility above
      // that tells the two cases apart.
      EXPECT_EQ(h.game->root()->childAs<Text>("StatusUp/Tip/Label")->text(), "Speed decides how often each side strikes.");
      h.back();
      ASSERT_TRUE(h.until([&] { return h.dungeon().isClickable(); }, 3));
    }
  }
}

// Hurts the hero, uses up a potion, then restarts in mid-fight. The store must hold the state from
// before the fight, so that the restart brings back the monster's HP, the hero's HP and the
// potion.
TEST(BattleRestart, ABattleUnderWayStartsAgainFromStandbyWithFullHp) {
  Battle h;
  h.enter(C::TYPE_MONSTER, STURDY, [](Record& p) {
    p["floor_max"] = 6;
    p["item"] = Record::parse("[[1, 1]]");
    Battle::setHero(p, {.defense = 3000, .speed = 245});
  });
  // Keeps the raw stored text, so that the comparison after the potion catches a change in any
  // field.
  const std::string saved = h.store.data["player"], grid = h.store.data["room_info"];
  h.queue(0.9, 10);
  h.tap("Dungeon/FightBtn");
  h.play(2);
  ASSERT_LT(h.bar("Dungeon/HpBar")->current(), h.heroHp());
  EXPECT_TRUE(h.tap("Dungeon/CureBtn"));
  ASSERT_TRUE(h.until([&] { return h.played("se_cure") == 1; }, 3));
  EXPECT_EQ(h.player().item.size(), 0u);
  EXPECT_EQ(h.store.data["player"], saved) << "nothing of a battle is saved while it runs";
  EXPECT_EQ(h.store.data["room_info"], grid);

  h.restart();
  h.enterDungeon();
  h.standby();
  EXPECT_TRUE(h.fightBtnInPlace());
  EXPECT_FALSE(h.shown("Dungeon/HpBar"));
  EXPECT_EQ(h.bar("Dungeon/Bars/Bar0")->current(), 2200) << "the monster is whole again";
  EXPECT_EQ(h.player().item, (ItemEntries{{1, 1}})) << "and so is the bag";
  EXPECT_TRUE(h.tap("Dungeon/FightBtn"));
  // Short enough to read the bar before a blow lands, so a full bar shows that the damage from
  // before the restart is gone.
  h.wait(0.3);
  EXPECT_EQ(h.bar("Dungeon/HpBar")->current(), h.heroHp());
  EXPECT_EQ(h.num("Dungeon/HpBar/num"), "1000/1000");
}
